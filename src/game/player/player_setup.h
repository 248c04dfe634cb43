// Who plays a game: ten slots, each open, taken by a human or a computer player, or closed,
// with its race, team, colour, theme, picture and computer-player settings; the kind of
// setup; the lobby service's game type. Slot n becomes normal player n. Stored in saved
// games and sent in setup commands; the enumerations are stored as numbers.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/network/network_types.h"
#include "game/core/game_options.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class GalaxyScenario;
class NetworkSystem;

// What the setup window may show and change in one slot.
struct PlayerSetupSlotPermissions {
    bool isVisible = false;
    bool isInUse = false;
    bool canChangeRace = false;
    bool canChangeStatus = false;
    bool canChangeReadyToStart = false;
    bool isHuman = false;
    bool canChangeTeam = false;
    bool canChangeTheme = false;
    bool isAIDifficultyShown = false;
    bool canChangeAIDifficulty = false;
    bool isAIStyleShown = false;
    bool canChangeAIStyle = false;
    bool isPlayerInfoShown = false;
    FixedVector<int, 5> selectableStatuses;
    FixedVector<int, 10> selectableColorIndices;
};

// The slot counts the lobby service shows for a hosted game, with the game's options.
struct PlayerSetupSlotCounts {
    bool isSetup = false;
    bool isStarted = false;
    int humanCount = 0;
    int aiCount = 0;
    int availableCount = 0;
    int availableForFriendCount = 0;
    GameOptions gameOptions;
};

struct PlayerSetupSlotStatus {
    enum Enum : int { Available = 0, AvailableForFriend = 1, Human = 2, AI = 3, Closed = 4, Count };
    // The name of a value; null, after reporting "false", for any other.
    static const Char* ToString(int value);
    static bool IsAvailable(int value) { return value == Available || value == AvailableForFriend; }
};

struct PlayerAIStyle {
    enum Enum : int { Random = 0, Aggressive = 1, Defensive = 2, Research = 3, Economic = 4, Count };
    static const Char* ToString(int value);
};

struct PlayerAIDifficulty {
    enum Enum : int { Easy = 0, Medium = 1, Hard = 2, Unfair = 3, Nightmare = 4, Impossible = 5, Count };
    static const Char* ToString(int value);
    // "IDS_PLAYERAIDIFFICULTY_" and the name in capitals; null for a value without a name.
    static const Char* GetStringID(int value);
};

// No text form: stored and sent as a number.
struct PlayerSetupType {
    enum Enum : int {
        Invalid = -1,
        SinglePlayerTutorial = 0,
        SinglePlayerNewGame = 1,
        SinglePlayerGalaxyTest = 2,
        SinglePlayerLoadSavedGame = 3,
        Playback = 4,
        MultiPlayerLANHostSkirmish = 5,
        MultiPlayerLANClientSkirmish = 6,
        MultiPlayerLANHostLoadSavedGame = 7,
        MultiPlayerLANClientLoadSavedGame = 8,
        MultiPlayerQELHostSkirmish = 9,
        MultiPlayerQELClientSkirmish = 10,
        MultiPlayerQELHostLoadSavedGame = 11,
        MultiPlayerQELClientLoadSavedGame = 12,
        MultiPlayerQELHostMatchedGame = 13,
        MultiPlayerQELClientMatchedGame = 14,
    };
};

class PlayerSetupSlot : public Archivable {
public:
    PlayerSetupSlot() = default;
    PlayerSetupSlot(const PlayerSetupSlot&) = default;
    PlayerSetupSlot& operator=(const PlayerSetupSlot&) = default;
    virtual ~PlayerSetupSlot() = default;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // Human or AI.
    bool IsPlayer() const { return status == PlayerSetupSlotStatus::Human || status == PlayerSetupSlotStatus::AI; }
    // Whether the slot belongs to this machine's user: on a client connected to a server, the
    // slot holding this machine's network player identifier (whatever its status); otherwise
    // (host or single player) every Human slot. The first form asks the game's network system.
    bool IsLocalPlayer() const;
    bool IsLocalPlayer(const NetworkSystem* network) const;
    // The race choice: a random race also draws the actual race at once among the game
    // registry's selectable races (presentation stream); the race stays as it was without one.
    void SetRace(bool random, const EntityDefName& race);

    bool canBeAvailable = true;
    int status = PlayerSetupSlotStatus::Available;
    int defaultAvailableStatus = PlayerSetupSlotStatus::Available;
    NetworkPlayerID networkPlayerID = kInvalidNetworkPlayerID;
    FixedString<50> name;
    EntityDefName actualRace;
    EntityDefName raceIfNotRandom;
    bool isRaceRandom = true;
    bool isReadyToStart = false;
    int colorIndex = 0;
    int themeIndex = 0;
    int pictureIndex = 0;
    // Set by the preparation of a setup before any use; 0 until then.
    int teamIndex = 0;
    int aiDifficulty = PlayerAIDifficulty::Medium;
    int aiStyle = PlayerAIStyle::Random;
};

class PlayerSetup : public Archivable {
public:
    static constexpr int MaxNormalPlayerCount = 10;

    PlayerSetup() = default;
    PlayerSetup(const PlayerSetup&) = default;
    PlayerSetup& operator=(const PlayerSetup&) = default;
    virtual ~PlayerSetup() = default;

    // "type", "slotCount" (always written as 10), that many "slot", "gameType". A stored
    // count other than 10 is reported; at most ten slots are read, in order, and a smaller
    // count leaves the later slots as they were.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The first slot 0..9 holding the identifier, or -1 (also for the invalid identifier).
    int FindSlotIndexByNetworkPlayerID(NetworkPlayerID id) const;
    PlayerSetupSlot* GetSlotByNetworkPlayerID(NetworkPlayerID id);
    // The first slot that is the local player's, or -1.
    int FindLocalSlotIndex() const;
    int FindLocalSlotIndex(const NetworkSystem* network) const;
    bool IsLocalPlayerReadyToStart() const;
    // A theme (picture) index for the slot: drawn among the entries of its race's group that
    // no other Human or AI slot uses (that slot's index modulo the entry count); with none, or
    // without the race or its group, a random value 0..100.
    int ChooseRandomThemeIndex(int slotIndex) const;
    int ChooseRandomPictureIndex(int slotIndex) const;
    // Types 1, 3, 5, 7, 9, 11 and 13.
    bool IsHost() const;

    // Prepares all ten slots: open (with the default available status, Available or
    // AvailableForFriend), the first selectable race drawn at random, random themes and
    // pictures in 0..99, colours a random permutation of 0..9, team = slot. All draws come
    // from the presentation stream. selectableRaces is the registry's list of selectable
    // player races, highest priority first; it must not be empty.
    void FillSlots(int defaultAvailableStatus, const DynamicVector<EntityDefName>& selectableRaces);
    // The preview game of the random-galaxy editor (type SinglePlayerGalaxyTest): the slots
    // filled as FillSlots does, no scenario applied, the user (name cut to 49 characters,
    // theme, picture, colour) in the slot FindSlotForNewPlayer gives and every other open
    // slot a computer player with a theme and picture chosen for it.
    void SetUpGalaxyTestGame(const Char* name, int themeIndex, int pictureIndex, int colorIndex,
                             const DynamicVector<EntityDefName>& selectableRaces);
    // Gives slot i the colour; the slot that held it takes slot i's colour, unless that slot
    // is Human (then nothing changes).
    void SetSlotColorIndex(int slotIndex, int colorIndex);
    // The lowest open slot of the team with the most open slots (the lowest team on a tie);
    // -1 when none is open.
    int FindSlotForNewPlayer(bool includeFriendSlots) const;
    // The lowest open slot holding the name, else FindSlotForNewPlayer.
    int FindSlotForJoiningPlayer(const Char* name, bool includeFriendSlots) const;
    // The wanted name, or (when a Human slot has it, letter case aside) the name cut to leave
    // room for a number within 20 characters and followed by 0, 1, ...
    void MakeUniquePlayerName(FixedString<256>& result, const Char* wanted) const;
    // Whether a game of this setup may start (by the type and the lobby game type).
    bool CanStartGame() const;
    // The humans a lobby game type needs; another type is reported and needs 1.
    static int GetHumansNeededForLobbyGameType(int gameType);
    PlayerSetupSlotCounts GetSlotStatusCounts(bool isSetup, bool isStarted, const GameOptions& gameOptions) const;
    // What the setup window may show and change in the slot, the local machine and the lobby
    // service's client found in the game's network system (or the one given).
    PlayerSetupSlotPermissions GetSlotPermissions(int slotIndex) const;
    PlayerSetupSlotPermissions GetSlotPermissions(int slotIndex, const NetworkSystem* network) const;
    // Whether a slot change sent by the connection with the network identifier may be made
    // on the host: its own slot, or an open one while it holds none, only in what the slot's
    // permissions allow, with every value in range. A refused change is reported.
    bool IsSlotChangeAllowed(NetworkPlayerID sender, int slotIndex, const PlayerSetupSlot& newSlot) const;
    // Slot i takes the new contents (its colour through SetSlotColorIndex); in a single-player
    // loaded game a slot that becomes Human turns every other open slot into AI.
    void OnChangePlayerSetupSlotCommand(int slotIndex, const PlayerSetupSlot& newSlot);
    // The setup that loads a saved game: the file's stored setup (type: loaded saved game)
    // in which the local player's slot stays human: the first human slot whose name equals
    // the local name exactly, else the last human slot; every other human slot becomes a
    // computer player and the closed slots can no longer be opened. Without any human slot
    // slot 0 becomes the human player and nothing else changes.
    void ReadForLoadedGame(const Char* fileName, int saveType, const Char* localName);

    // The scenario's players: the setup takes the scenario file's checksum; every slot closed
    // for good; on a fixed map each scenario player's team (-1 keeps the slot's) goes to the
    // slot of its index, a team outside -1..9 reported as an error and not taken; then the
    // first n slots (the map's player count, 1 to 10) open with the status.
    void ApplyGalaxyScenario(const GalaxyScenario& scenario, int availableStatus);
    // A new single-player game of the scenario: open slots filled, type 1, the scenario's
    // players applied, the slot for a new player the local human's (name cut to 50, theme,
    // picture, colour), and every slot still open a computer player with a theme and a
    // picture chosen for it.
    void SetUpSinglePlayerNewGame(const GalaxyScenario& scenario, const Char* localName, int themeIndex,
                                  int pictureIndex, int colorIndex);
    // A single-player saved game: open slots filled, then the file's setup as
    // ReadForLoadedGame prepares it for the local player.
    void SetUpSinglePlayerLoadSavedGame(const Char* fileName, int saveType, const Char* localName);
    // The local-network host's setups.
    // The first slot that is the local player's, or -1.
    int GetLocalPlayerSlotIndex() const { return FindLocalSlotIndex(); }
    // The hosting setup of a saved game: the slots filled, then the saved game's slots read;
    // the type set (7 or 11, asserted); no slot keeps a network player or a ready flag, and
    // every Human slot takes the default available status for a joining player.
    void SetUpHostLoadSavedGame(const Char* fileName, int saveType, int setupType, int defaultAvailableStatus,
                                const DynamicVector<EntityDefName>& selectableRaces);
    // On the host, a player who joined: the slot FindSlotForJoiningPlayer gives (none is
    // reported) takes the player's unique name and network identifier as a Human; in a new
    // game also the theme, the picture and the colour (through SetSlotColorIndex), while a
    // saved game's slot keeps those stored with it. Then the setup and every slot go to all
    // machines.
    void AddNetworkPlayer(NetworkPlayerID id, const Char* name, bool includeFriendSlots, int themeIndex,
                          int pictureIndex, int colorIndex);
    // On a host (the odd types) the game's galaxy setup, then the setup type with the host
    // program's identity and the game options, go to every machine; other types send nothing.
    void SendSetupToClients() const;

    int type = PlayerSetupType::Invalid;
    FixedArray<PlayerSetupSlot, MaxNormalPlayerCount> slots;
    int gameType = -1;
    // The checksum of the scenario file the galaxy is built from; never stored here, it is
    // sent with the galaxy creation command.
    int scenarioFileChecksum = 0;
};

namespace GameSaveSystem {

// Reads the header and the player setup that follows it (saved games and recordings alike)
// into setup; false, with setup as it was, when the file has no readable current header.
bool ReadGameSaveInfoAndPlayerSetup(const Char* name, int type, PlayerSetup& setup);

}  // namespace GameSaveSystem

}  // namespace Zorv
