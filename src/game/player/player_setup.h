// Who plays a game: ten slots, each open, taken by a human or a computer player, or closed,
// with its race, team, colour, theme, picture and computer-player settings; the kind of
// setup; the lobby service's game type. Slot n becomes normal player n. Stored in saved
// games and sent in setup commands; the enumerations are stored as numbers.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/network/network_types.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class NetworkSystem;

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
    // Types 1, 3, 5, 7, 9, 11 and 13.
    bool IsHost() const;

    int type = PlayerSetupType::Invalid;
    FixedArray<PlayerSetupSlot, MaxNormalPlayerCount> slots;
    int gameType = -1;
    // The checksum of the scenario file the galaxy is built from; never stored here, it is
    // sent with the galaxy creation command.
    int scenarioFileChecksum = 0;
};

}  // namespace Zorv
