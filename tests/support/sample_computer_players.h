// The new game most tests and benchmarks of the sample game (samples/game) start: four
// computer players, one of each style (Aggressive, Defensive, Research, Economic), the two races
// in turn, on the four-player random galaxy the generator builds.
#pragma once

#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/ai/player_ai.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"

namespace Zorv::Testing {

constexpr int kSampleComputerPlayers = 4;

// The race of the sample game's player of that index.
inline const Char* SampleRaceOf(int player) { return player % 2 == 0 ? u"RaceVell" : u"RaceKorr"; }

// The sample game's random galaxies are for two to six players.
constexpr int kSampleGalaxyMinPlayers = 2;
constexpr int kSampleGalaxyMaxPlayers = 6;

// The style of the sample game's computer player of that index: the four in turn.
inline int SampleStyleOf(int player) {
    static constexpr int kStyles[] = {PlayerAIStyle::Aggressive, PlayerAIStyle::Defensive, PlayerAIStyle::Research,
                                      PlayerAIStyle::Economic};
    return kStyles[player % 4];
}

// The galaxy setup of the sample game's new game of computer players on the random galaxy of
// that many players ("Random4Players" for four).
inline GalaxySetup SampleComputerPlayersGalaxySetup(int players = kSampleComputerPlayers) {
    GalaxySetup galaxySetup;
    galaxySetup.useRandomScenario = false;
    galaxySetup.scenarioFileName.Format(u"Random%dPlayers", players);
    galaxySetup.scenarioFileLocation = GalaxyScenarioFileLocation::BuiltInMedium;
    galaxySetup.gameOptions.useQuickStart = false;
    return galaxySetup;
}

// The slots of the sample game's computer players (four by default).
inline PlayerSetup SampleComputerPlayersSetup(int players = kSampleComputerPlayers) {
    PlayerSetup playerSetup;
    playerSetup.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        PlayerSetupSlot& slot = playerSetup.slots[i];
        slot.status = i < players ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Closed;
        const EntityDefName race(SampleRaceOf(i));
        slot.actualRace = race;
        slot.raceIfNotRandom = race;
        slot.isRaceRandom = false;
        slot.teamIndex = i;
        if (i < players) {
            slot.aiStyle = SampleStyleOf(i);
            slot.aiDifficulty = PlayerAIDifficulty::Medium;
        }
    }
    return playerSetup;
}

// The new game of the seed with that many of the sample game's computer players (four by
// default) on the random galaxy of their number; false when the game refused it.
inline bool StartSampleComputerPlayersGame(Game& game, int seed, int players = kSampleComputerPlayers) {
    return game.StartGame(seed, SampleComputerPlayersGalaxySetup(players), SampleComputerPlayersSetup(players));
}

// A game of the sample game's four computer players loaded from the named save or recording of
// the type, its slots as the file holds them (all still computer players), with the options the
// new game was started with; false when the game refused it.
inline bool StartSampleComputerPlayersSave(Game& game, const Char* name, int type) {
    GalaxySetup galaxySetup;
    galaxySetup.gameOptions = SampleComputerPlayersGalaxySetup().gameOptions;
    galaxySetup.savedGameType = type;
    galaxySetup.savedGameFileName = name;
    PlayerSetup playerSetup;
    if (!GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(name, type, playerSetup)) return false;
    playerSetup.type = GameSaveType::IsRecorded(type) ? PlayerSetupType::Playback : PlayerSetupType::SinglePlayerLoadSavedGame;
    return game.StartGame(1, galaxySetup, playerSetup);
}

}  // namespace Zorv::Testing
