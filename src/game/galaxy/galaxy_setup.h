// The setup of the galaxy of a game: the scenario it is made from, the saved game or
// recording it is loaded from (a new galaxy has no saved-game type), the tutorial (-1 none)
// and the game options; and, while the game runs, the game-end rules that declare defeats
// and victories every 100 ticks.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/string/string_library.h"
#include "game/core/game_options.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario.h"

namespace Zorv {

class Entity;
class Galaxy;
class IPlayer;

struct VictoryStatus {
    enum Enum : int32_t { None = 0, Won = 1, Lost = 2 };
};

struct VictoryType {
    enum Enum : int32_t { None = 0, Military = 1, Diplomatic = 2, Flagship = 3, Homeworld = 4, Research = 5, Occupation = 6 };
};

// Where the game-end rules tell the players: the chat window's lines and the game-over
// window of the local player. Installed by the heads-up display; nothing is shown without.
class IGameEndNotices {
public:
    // One line of text for the chat window; the text id and its one formatted value.
    virtual void AddChatMessage(const Char* textStringId, const Char* argument) = 0;
    virtual void OpenGameOverWindow() = 0;

protected:
    ~IGameEndNotices() = default;
};
IGameEndNotices* GetGameEndNotices();
void SetGameEndNotices(IGameEndNotices* notices);

// What the diplomatic victory reads of the players' diplomacy: a player's diplomatic points
// and the threshold for a number of occupied slots (2 to 10). Unless another is set (tests),
// the players' own diplomacy parts and the gameplay constants' diplomacy definition answer.
class IDiplomaticVictoryPoints {
public:
    virtual float GetDiplomaticPoints(const Entity* player) const = 0;
    virtual float GetThreshold(int occupiedSlotCount) const = 0;

protected:
    ~IDiplomaticVictoryPoints() = default;
};
void SetDiplomaticVictoryPoints(const IDiplomaticVictoryPoints* points);
// The points the check reads: the one set, else the players' own diplomacy.
const IDiplomaticVictoryPoints& GetDiplomaticVictoryPoints();

// The scripted tutorial a game plays (-1 none); each type has its built-in scenario.
struct GalaxyTutorialType {
    enum Enum : int32_t {
        None = -1,
        BasicGameplay = 0,
        Resourcing,
        AdvancedResourcing,
        AdvancedInterface,
        AdvancedDefense,
        Diplomacy,
        Count
    };
    // The built-in scenario of a type; null for another value.
    static const Char* GetScenarioFileName(int type);
};

class GalaxySetup : public Archivable {
public:
    static constexpr int32_t kNewGame = GameSaveType::Invalid;

    GalaxySetup() = default;
    // The setup of a tutorial game: its built-in scenario at the small built-in location,
    // players in slot order, pirates only for Diplomacy, and no quick start and no
    // diplomatic or allied victory. Another type is reported and names no scenario.
    explicit GalaxySetup(GalaxyTutorialType::Enum type);
    GalaxySetup(const GalaxySetup&) = default;
    GalaxySetup& operator=(const GalaxySetup&) = default;
    virtual ~GalaxySetup() = default;

    bool IsRecording() const { return savedGameType >= 4 && savedGameType <= 7; }

    // The stored keys in declaration order ("enableColonizationDuringGeneration" read only
    // from saved games of version 193 on); the enumerations read into -1 first.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The scenario a new galaxy is made from: the random scenario when useRandomScenario,
    // else the file of scenarioFileName at its location. Asserts a saved game
    // ("savedGameType == GameSaveType::Invalid"), and leaves out untouched (with an
    // assertion) when there is neither a random scenario nor a location.
    void GetScenario(GalaxyScenario& out) const;

    // The game-end checks, in the order the galaxy runs them.
    void CheckPlayerDefeats(Galaxy& galaxy);
    // The defeat of player i by conquest: no planet left (counting a locked team's treaty
    // partners' planets), unless its research lets its large ships hold its place.
    void CheckConquestDefeat(Galaxy& galaxy, int i);
    void CheckDiplomaticVictory(Galaxy& galaxy);
    void CheckLastAllianceStanding(Galaxy& galaxy);
    void CheckOccupationVictory(Galaxy& galaxy);
    void SetPlayerWon(Galaxy& galaxy, int playerIndex, int victoryType, bool spreadToAllies);
    void SetPlayerDefeated(Galaxy& galaxy, int playerIndex, int reason);
    // An occupied slot, not lost, and (a connected human) still in the game.
    static bool CanPlayerStillWin(const Galaxy& galaxy, const IPlayer& player);

    bool isPreview = false;
    bool useRandomScenario = false;
    // The map of a random game: a scenario that asks for the randomizer, with its parameters.
    GalaxyScenario randomScenario;
    FixedString<256> scenarioFileName;
    int32_t scenarioFileLocation = -1;
    // The saved game the galaxy is loaded from; empty for a new game.
    FixedString<256> savedGameFileName;
    int32_t savedGameType = GameSaveType::Invalid;
    int32_t tutorialType = -1;
    GameOptions gameOptions;
    bool arePlayerIndicesRandomized = true;
    bool isFullVisibilityEnabledWhenLost = true;
    bool isChatEnabledWhenLost = false;
    bool enableColonizationDuringGeneration = true;
    // Two flags copied with the record and never stored.
    bool unstoredFlag0 = true;
    bool unstoredFlag1 = false;
    // What the two flags decide: whether a tactical grid's height counts for move and
    // rally-point orders (the first), and for module placement (the second).
    bool IsGridHeightAllowedForMoves() const { return unstoredFlag0; }
    bool IsGridHeightAllowedForModules() const { return unstoredFlag1; }
    Entity* occupationVictoryPlanet = nullptr;
    float lastOccupationProgress = 0.0f;
    int32_t lastDefeatReason = VictoryType::Military;
    int32_t hostScenarioCheckSum = 0;
    // The checksum the saved game's header holds; the loader compares the rebuilt galaxy
    // with it. It is never written to a file.
    int32_t savedGameCheckSum = 0;

    template <class Io>
    void Transfer(Io& io);
};

}  // namespace Zorv
