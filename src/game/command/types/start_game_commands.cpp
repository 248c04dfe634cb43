/*
 * Carries the host's galaxy setup to the other machines and starts the game there. Each command
 * lists its fields once in Transfer, which both ReadContents and WriteContents use, so the two
 * directions cannot differ in keys or order. Both Execute methods ignore the galaxy they are given
 * and work through g_Game, doing nothing when it is null.
 */
#include "game/command/types/start_game_commands.h"

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// The setting that remembers the race the local player last played.
constexpr int kSettingLastUsedPlayerDefName = 98;

}  // namespace

// StartGameCommand

StartGameCommand::StartGameCommand(int randomStreamSeed_, const GalaxySetup& galaxySetup_,
                                   const PlayerSetup& playerSetup_)
    : Command(CommandId::StartGame),
      randomStreamSeed(randomStreamSeed_),
      galaxySetup(galaxySetup_),
      playerSetup(playerSetup_) {}

// The body stands in this source file, so it can be instantiated only here, through the
// TransferRead and TransferWrite calls below. A field added to the command needs its line here to
// reach the other machines.
template <class Io>
void StartGameCommand::Transfer(Io& io) {
    io.Int(u"randomStreamSeed", randomStreamSeed);
    io.Object(u"galaxySetup", galaxySetup);
    io.Object(u"playerSetup", playerSetup);
}

void StartGameCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void StartGameCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The steps depend on each other: the active player and the galaxy used further down are those of
// the game that StartGame sets up. When it fails, neither the settings nor the tutorial are
// touched.
void StartGameCommand::Execute(Galaxy*) {
    if (g_Game == nullptr) return;
    if (!g_Game->StartGame(randomStreamSeed, galaxySetup, playerSetup)) return;
    const PlayerSystem* players = g_Game->GetPlayerSystem();
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    if (active != nullptr && active->GetDef() != nullptr && g_Settings != nullptr) {
        // Stores the name of the player entity's definition. A machine without an active player
        // keeps the value it had.
        g_Settings->SetString(kSettingLastUsedPlayerDefName, active->GetDef()->name.GetName());
        // Before the settings are set up, the new value stays in memory and is not saved here.
        if (g_Settings->IsSetup()) g_Settings->Save();
    }
    // The tutorial's script is built on the machine whose player it leads.
    if (active != nullptr) {
        Galaxy& galaxy = g_Game->GetGalaxy();
        // The tutorial type is read from the running galaxy's setup and not from the setup carried
        // by this command.
        galaxy.GetTutorial().StartTutorial(galaxy.GetGalaxySetup().tutorialType);
    }
}

// SetGalaxyCreationInfoCommand

SetGalaxyCreationInfoCommand::SetGalaxyCreationInfoCommand(const GalaxySetup& galaxySetup_,
                                                           int32_t scenarioFileChecksum_)
    : Command(CommandId::SetGalaxyCreationInfo), galaxySetup(galaxySetup_), scenarioFileChecksum(scenarioFileChecksum_) {}

template <class Io>
void SetGalaxyCreationInfoCommand::Transfer(Io& io) {
    io.Object(u"galaxySetup", galaxySetup);
    io.Int(u"scenarioFileChecksum", scenarioFileChecksum);
}

void SetGalaxyCreationInfoCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SetGalaxyCreationInfoCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// A machine that has no game setup at this moment ignores the message. Otherwise the setup and the
// checksum are handed over together, so the receiver can tell which scenario file the host means.
void SetGalaxyCreationInfoCommand::Execute(Galaxy*) {
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return;
    g_Game->GetGameSetup()->ApplyHostGalaxySetup(galaxySetup, scenarioFileChecksum);
}

}  // namespace Zorv
