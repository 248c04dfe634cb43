/*
 * Gives the setup enumerations their names, reads and writes a setup with its ten slots, and
 * answers who is local and who hosts. A setup's archive form nests each slot's own form between
 * the setup type and the game type. Questions about the local player come down to the per-slot
 * test, which compares network identifiers on a connected client and otherwise looks for a Human
 * slot; the forms without a network argument ask the game's network system.
 */
#include "game/player/player_setup.h"

#include "engine/archive/archive_io.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"

namespace Zorv {

namespace {

// The range test relies on the count passed in, not on the table's length, so each table must hold
// one entry per enumerator, in enumerator order. For the slot statuses, 4 gives "Closed" while 5
// is reported and gives null.
const Char* NameOf(int value, const Char* const* names, int count) {
    if (value < 0 || value >= count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return names[value];
}

}  // namespace

const Char* PlayerSetupSlotStatus::ToString(int value) {
    static const Char* const kNames[] = {u"Available", u"AvailableForFriend", u"Human", u"AI", u"Closed"};
    return NameOf(value, kNames, Count);
}

const Char* PlayerAIStyle::ToString(int value) {
    static const Char* const kNames[] = {u"Random", u"Aggressive", u"Defensive", u"Research", u"Economic"};
    return NameOf(value, kNames, Count);
}

const Char* PlayerAIDifficulty::ToString(int value) {
    static const Char* const kNames[] = {u"Easy", u"Medium", u"Hard", u"Unfair", u"Nightmare", u"Impossible"};
    return NameOf(value, kNames, Count);
}

const Char* PlayerAIDifficulty::GetStringID(int value) {
    static const Char* const kIDs[] = {
        u"IDS_PLAYERAIDIFFICULTY_EASY",   u"IDS_PLAYERAIDIFFICULTY_MEDIUM",    u"IDS_PLAYERAIDIFFICULTY_HARD",
        u"IDS_PLAYERAIDIFFICULTY_UNFAIR", u"IDS_PLAYERAIDIFFICULTY_NIGHTMARE", u"IDS_PLAYERAIDIFFICULTY_IMPOSSIBLE"};
    return NameOf(value, kIDs, Count);
}

// One field list serves reading and writing, which keeps the two in step; adding, removing or
// moving an entry changes the stored form.
template <class Io>
void PlayerSetupSlot::Transfer(Io& io) {
    io.Bool(u"canBeAvailable", canBeAvailable);
    io.Int(u"status", status);
    io.Int(u"defaultAvailableStatus", defaultAvailableStatus);
    io.UnsignedInt(u"networkPlayerID", networkPlayerID);
    io.String(u"name", name);
    io.SingleLine(u"actualRace", actualRace);
    io.SingleLine(u"raceIfNotRandom", raceIfNotRandom);
    io.Bool(u"isRaceRandom", isRaceRandom);
    io.Bool(u"isReadyToStart", isReadyToStart);
    io.Int(u"colorIndex", colorIndex);
    io.Int(u"themeIndex", themeIndex);
    io.Int(u"pictureIndex", pictureIndex);
    io.Int(u"teamIndex", teamIndex);
    io.Int(u"aiDifficulty", aiDifficulty);
    io.Int(u"aiStyle", aiStyle);
}

void PlayerSetupSlot::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlayerSetupSlot::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

bool PlayerSetupSlot::IsLocalPlayer() const { return IsLocalPlayer(GetGameNetworkSystem()); }

bool PlayerSetupSlot::IsLocalPlayer(const NetworkSystem* network) const {
    if (network != nullptr && network->GetGameClient().GetConnectStatus() == GameClient::Connected) {
        // On a connected client no slot is local until one carries its identifier, even when Human
        // slots exist.
        return networkPlayerID == network->GetLocalNetworkPlayerID();
    }
    // Several Human slots can pass this test at once; FindLocalSlotIndex then settles on the
    // lowest.
    return status == PlayerSetupSlotStatus::Human;
}

void PlayerSetup::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"type", type);
    // A slot takes far more than a byte in either form, so the count check stays generous.
    io.FixedArray(u"slotCount", slots, [](ArchiveReader& each, PlayerSetupSlot& slot) { each.Object(u"slot", slot); }, 16);
    io.Int(u"gameType", gameType);
}

void PlayerSetup::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Int(u"type", type);
    io.FixedArray(u"slotCount", slots, [](ArchiveWriter& each, PlayerSetupSlot& slot) { each.Object(u"slot", slot); });
    io.Int(u"gameType", gameType);
}

int PlayerSetup::FindSlotIndexByNetworkPlayerID(NetworkPlayerID id) const {
    // Slots without a network player hold this same identifier by default, so a search for it
    // would return one of them.
    if (id == kInvalidNetworkPlayerID) return -1;
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        if (slots[i].networkPlayerID == id) return i;
    }
    return -1;
}

PlayerSetupSlot* PlayerSetup::GetSlotByNetworkPlayerID(NetworkPlayerID id) {
    const int i = FindSlotIndexByNetworkPlayerID(id);
    // Points into this setup's own slots, so writing through it changes the setup.
    return i < 0 ? nullptr : &slots[i];
}

int PlayerSetup::FindLocalSlotIndex() const { return FindLocalSlotIndex(GetGameNetworkSystem()); }

int PlayerSetup::FindLocalSlotIndex(const NetworkSystem* network) const {
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        if (slots[i].IsLocalPlayer(network)) return i;
    }
    return -1;
}

bool PlayerSetup::IsLocalPlayerReadyToStart() const {
    const int i = FindLocalSlotIndex();
    // Having no local slot counts as not ready, and the test keeps -1 from indexing the slots.
    return i >= 0 && slots[i].isReadyToStart;
}

bool PlayerSetup::IsHost() const {
    switch (type) {
        case PlayerSetupType::SinglePlayerNewGame:
        case PlayerSetupType::SinglePlayerLoadSavedGame:
        case PlayerSetupType::MultiPlayerLANHostSkirmish:
        case PlayerSetupType::MultiPlayerLANHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELHostSkirmish:
        case PlayerSetupType::MultiPlayerQELHostLoadSavedGame:
        case PlayerSetupType::MultiPlayerQELHostMatchedGame:
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
