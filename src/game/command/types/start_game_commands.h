// The host's two commands that carry the galaxy of a multiplayer game: the galaxy setup while
// the players prepare it, and the start that turns every machine from the lobby into the
// running game. They run before a game exists: the command system has no galaxy for them.
#pragma once

#include "game/command/command.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"

namespace Zorv {

class GameSetup;

// From the host to every machine: start the game with the carried seed and setups.
class StartGameCommand : public Command {
public:
    StartGameCommand() : Command(CommandId::StartGame) {}
    StartGameCommand(int randomStreamSeed_, const GalaxySetup& galaxySetup_, const PlayerSetup& playerSetup_);

    // "randomStreamSeed", "galaxySetup" (nested), "playerSetup" (nested).
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Starts the game on this machine (Game::StartGame), then remembers the active player's
    // race as "LastUsedPlayerDefName". A game that exists already is reported and left
    // running.
    void Execute(Galaxy* galaxy) override;

    int32_t randomStreamSeed = -1;
    GalaxySetup galaxySetup;
    PlayerSetup playerSetup;
};

// From the host to every machine: the galaxy setup being prepared and the checksum of the
// host's scenario file.
class SetGalaxyCreationInfoCommand : public Command {
public:
    SetGalaxyCreationInfoCommand() : Command(CommandId::SetGalaxyCreationInfo) {}
    SetGalaxyCreationInfoCommand(const GalaxySetup& galaxySetup_, int32_t scenarioFileChecksum_);

    // "galaxySetup" (nested), "scenarioFileChecksum".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // ApplyHostGalaxySetup on the game setup.
    void Execute(Galaxy* galaxy) override;

    GalaxySetup galaxySetup;
    int32_t scenarioFileChecksum = 0;
};

}  // namespace Zorv
