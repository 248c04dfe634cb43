/*
 * Holds the rules for the slots of a game setup: filling them, seating players, keeping names and
 * colours distinct, and deciding who may change what. FillSlots comes first and deals each slot
 * its own colour and team; later colour changes go through SetSlotColorIndex, which swaps so that
 * the deal stays free of duplicates. The setup's type number selects both the start conditions and
 * the slot permissions. Slot changes from the network are judged by IsSlotChangeAllowed and
 * carried out by OnChangePlayerSetupSlotCommand, two separate steps.
 */
#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "game/core/game_session.h"
#include "game/player/player_setup.h"

namespace Zorv {

namespace {

// A random index below n from the presentation stream: r * n truncated, at most n - 1.
int PresentationIndex(int n) {
    // With nothing to choose from, or before the core exists, the answer is 0, so callers that
    // index with it must check for an empty list themselves.
    if (n <= 0 || g_Core == nullptr) return 0;
    const float r = g_Core->GetRandomStream(1).GetRandomFloat();
    // With r = 0.37 and n = 10 the product 3.7 gives 3; the min covers a product that rounds up to
    // n.
    return std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
}

bool IsOpen(const PlayerSetupSlot& slot, bool includeFriendSlots) {
    return slot.status == PlayerSetupSlotStatus::Available ||
           (includeFriendSlots && slot.status == PlayerSetupSlotStatus::AvailableForFriend);
}

bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

}  // namespace

// Resets the whole setup to a fresh deal, including checksum, game type and setup type. Callers
// therefore set their own type and apply a scenario after this call, not before it.
void PlayerSetup::FillSlots(int defaultAvailableStatus, const DynamicVector<EntityDefName>& selectableRaces) {
    ZV_ASSERT_MSG(PlayerSetupSlotStatus::IsAvailable(defaultAvailableStatus),
                  u"PlayerSetupSlotStatus::IsAvailable(defaultAvailableSlotStatus)");
    scenarioFileChecksum = 0;
    gameType = -1;
    type = PlayerSetupType::Invalid;
    ZV_ASSERT_MSG(selectableRaces.Size() > 0, u"players.Size() > 0");
    for (PlayerSetupSlot& slot : slots) {
        slot.canBeAvailable = true;
        slot.status = PlayerSetupSlotStatus::Available;
        slot.defaultAvailableStatus = defaultAvailableStatus;
        slot.networkPlayerID = 0;
        // The assert above does not replace this test: with an empty list the race fields are left
        // as they were instead of indexing past the end.
        if (selectableRaces.Size() > 0) {
            slot.isRaceRandom = true;
            slot.raceIfNotRandom = selectableRaces[0];
            slot.actualRace = selectableRaces[PresentationIndex(selectableRaces.Size())];
        }
        slot.themeIndex = PresentationIndex(100);
        slot.pictureIndex = PresentationIndex(100);
    }
    // Colours are drawn without putting them back, so the slots end up with a permutation of 0 to
    // MaxNormalPlayerCount - 1 and no colour appears twice.
    FixedVector<int, MaxNormalPlayerCount> colors;
    for (int i = 0; i < MaxNormalPlayerCount; ++i) colors.Add(i);
    for (PlayerSetupSlot& slot : slots) {
        const int k = PresentationIndex(colors.Size());
        slot.colorIndex = colors[k];
        // Erasing the drawn entry shrinks the range of the next draw. If 0, 1, 2, 3 remain and k
        // is 1, the slot gets colour 1 and the next one draws from 0, 2, 3.
        colors.Erase(colors.Begin() + k);
    }
    // One team per slot. Until teams are changed, FindSlotForNewPlayer therefore sees equal counts
    // and returns the first open slot.
    for (int i = 0; i < MaxNormalPlayerCount; ++i) slots[i].teamIndex = i;
}

// Gives the slot a colour by swapping with its present holder, which keeps colours distinct. If
// slot 2 has colour 5 and an AI in slot 7 has colour 3, asking colour 3 for slot 2 leaves slot 2
// with 3 and slot 7 with 5. A colour no slot holds, such as one out of range, changes nothing.
void PlayerSetup::SetSlotColorIndex(int slotIndex, int colorIndex) {
    if (!InRange(slotIndex, 0, MaxNormalPlayerCount - 1)) return;
    for (int j = 0; j < MaxNormalPlayerCount; ++j) {
        if (slots[j].colorIndex != colorIndex) continue;
        // A human's colour is not taken away; the request is dropped and the asking slot keeps its
        // own. This also ends the call when a human slot asks for the colour it already has.
        if (slots[j].status == PlayerSetupSlotStatus::Human) return;
        slots[j].colorIndex = slots[slotIndex].colorIndex;
        slots[slotIndex].colorIndex = colorIndex;
        return;
    }
}

// Chooses the team with the most open slots and returns its first open slot, or -1 when none is
// open. With one open slot on team 0 and two on team 1, the newcomer goes to team 1.
int PlayerSetup::FindSlotForNewPlayer(bool includeFriendSlots) const {
    FixedArray<int, MaxNormalPlayerCount> openPerTeam;
    for (int& n : openPerTeam) n = 0;
    for (const PlayerSetupSlot& slot : slots) {
        // The team is used as an array index below, so a slot whose team is out of range is left
        // out of the count.
        if (IsOpen(slot, includeFriendSlots) && InRange(slot.teamIndex, 0, MaxNormalPlayerCount - 1)) {
            ++openPerTeam[slot.teamIndex];
        }
    }
    int team = -1;
    for (int t = 0; t < MaxNormalPlayerCount; ++t) {
        // The strict comparison lets the lowest team number win a tie.
        if (openPerTeam[t] > 0 && (team == -1 || openPerTeam[t] > openPerTeam[team])) team = t;
    }
    if (team == -1) return -1;
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        if (IsOpen(slots[i], includeFriendSlots) && slots[i].teamIndex == team) return i;
    }
    return -1;
}

// Prefers an open slot that already carries the player's name, as the reopened slots of a saved
// game do, and otherwise falls back to the general choice.
int PlayerSetup::FindSlotForJoiningPlayer(const Char* name, bool includeFriendSlots) const {
    if (name != nullptr) {
        for (int i = 0; i < MaxNormalPlayerCount; ++i) {
            if (IsOpen(slots[i], includeFriendSlots) && slots[i].name == name) return i;
        }
    }
    return FindSlotForNewPlayer(includeFriendSlots);
}

// Tries the wanted name first and then appends 0, 1, 2 and so on until no human slot has the
// result, ignoring case. "Nova" becomes "Nova0" if taken, then "Nova1". Names in open or AI slots
// do not count as taken.
void PlayerSetup::MakeUniquePlayerName(FixedString<256>& result, const Char* wanted) const {
    if (wanted == nullptr) wanted = u"";
    // 255 characters plus the terminating zero fill the 256 of the result.
    const int wantedLength = std::min(StringLibrary::GetLength(wanted), 255);
    const auto copyPrefix = [&](int n) {
        Char* out = result.Data();
        for (int i = 0; i < n; ++i) out[i] = wanted[i];
        out[n] = 0;
    };
    copyPrefix(wantedLength);
    for (int k = 0;; ++k) {
        bool taken = false;
        for (const PlayerSetupSlot& slot : slots) {
            if (slot.status == PlayerSetupSlotStatus::Human && StringLibrary::IsEqualNoCase(slot.name.CStr(), result.CStr())) {
                taken = true;
                break;
            }
        }
        if (!taken) return;
        FixedString<16> suffix;
        suffix.Format(u"%d", k);
        // A numbered name is held to 20 characters by shortening the prefix: a 30-character name
        // keeps 19 characters before "0" and 18 before "10".
        const int n = std::min(20 - suffix.GetLength(), wantedLength);
        ZV_ASSERT_MSG(n > 0, u"copyNameLength > 0");
        if (n < 1) return;
        copyPrefix(n);
        result.Append(suffix.CStr());
    }
}

int PlayerSetup::GetHumansNeededForLobbyGameType(int lobbyGameType) {
    static const int kNeeded[] = {2, 4, 8, 6, 8, 10, 4, 8, 4, 8, 6, 8, 10};
    // The upper bound 12 is the last index of the 13-entry table, so the two must change together.
    // The -1 that FillSlots leaves in gameType takes this branch.
    if (!InRange(lobbyGameType, 0, 12)) {
        ZV_ASSERT_MSG(false, u"false");
        return 1;
    }
    return kNeeded[lobbyGameType];
}

// Counts the occupied slots and humans once, then applies the condition for the setup's type.
// Types without a case, among them the client types 6, 8, 10 and 12, cannot start a game.
bool PlayerSetup::CanStartGame() const {
    int occupied = 0;
    int humans = 0;
    bool allReady = true;
    for (const PlayerSetupSlot& slot : slots) {
        occupied += slot.IsPlayer() ? 1 : 0;
        if (slot.status == PlayerSetupSlotStatus::Human) {
            ++humans;
            allReady = allReady && slot.isReadyToStart;
        }
    }
    switch (type) {
        case 0:
        case 2: return true;
        case 1:
        case 3:
        case 4: return occupied >= 1;
        case 5:
        case 7:
        case 9:
        // Only human slots have to be ready, but at least two slots must be occupied.
        case 11: return allReady && occupied >= 2;
        // Here the exact number of humans decides, and the ready flags are not consulted.
        case 13: return humans == GetHumansNeededForLobbyGameType(gameType);
        default: return false;
    }
}

// Tallies the slots by status. Closed slots enter none of the counts, so the sum can be less than
// the number of slots.
PlayerSetupSlotCounts PlayerSetup::GetSlotStatusCounts(bool isSetup, bool isStarted,
                                                       const GameOptions& gameOptions) const {
    PlayerSetupSlotCounts counts;
    counts.isSetup = isSetup;
    counts.isStarted = isStarted;
    counts.gameOptions = gameOptions;
    for (const PlayerSetupSlot& slot : slots) {
        counts.humanCount += slot.status == PlayerSetupSlotStatus::Human ? 1 : 0;
        counts.aiCount += slot.status == PlayerSetupSlotStatus::AI ? 1 : 0;
        counts.availableCount += slot.status == PlayerSetupSlotStatus::Available ? 1 : 0;
        counts.availableForFriendCount += slot.status == PlayerSetupSlotStatus::AvailableForFriend ? 1 : 0;
    }
    return counts;
}

PlayerSetupSlotPermissions PlayerSetup::GetSlotPermissions(int slotIndex) const {
    return GetSlotPermissions(slotIndex, GetGameNetworkSystem());
}

// Works out what the setup window may offer for one slot. The type's case sets the basic rights,
// and the steps after the switch narrow or extend them, so they depend on canChangeTheme and
// canChangeStatus being final by then. A bad index or a slot that cannot be available returns the
// default permissions, apart from visibility.
PlayerSetupSlotPermissions PlayerSetup::GetSlotPermissions(int slotIndex, const NetworkSystem* network) const {
    using S = PlayerSetupSlotStatus;
    PlayerSetupSlotPermissions p;
    if (!InRange(slotIndex, 0, MaxNormalPlayerCount - 1)) return p;
    const PlayerSetupSlot& slot = slots[slotIndex];
    p.isVisible = slot.canBeAvailable;
    if (!p.isVisible) return p;
    const bool local = slot.IsLocalPlayer(network);
    const bool human = slot.status == S::Human;
    switch (type) {
        case 1:
            p.isInUse = slot.IsPlayer();
            p.canChangeRace = p.canChangeTeam = p.canChangeTheme = true;
            p.canChangeStatus = !local;
            if (p.canChangeStatus) {
                p.selectableStatuses.Add(S::Closed);
                p.selectableStatuses.Add(S::AI);
            }
            break;
        case 3:
            p.isInUse = slot.IsPlayer();
            p.canChangeStatus = !local && slot.status != S::Closed;
            if (p.canChangeStatus) {
                p.selectableStatuses.Add(S::Human);
                p.selectableStatuses.Add(S::AI);
            }
            break;
        case 5:
        case 9:
            p.isInUse = slot.IsPlayer();
            p.isHuman = human;
            p.canChangeReadyToStart = local;
            // Once a slot is ready its race, team and theme are locked; the flag has to be
            // withdrawn before they can be changed again.
            if (!slot.isReadyToStart) p.canChangeRace = p.canChangeTeam = p.canChangeTheme = local || slot.status == S::AI;
            p.canChangeStatus = !local;
            if (p.canChangeStatus) {
                p.selectableStatuses.Add(S::AI);
                p.selectableStatuses.Add(S::Closed);
                p.selectableStatuses.Add(S::Available);
                if (type == 9) p.selectableStatuses.Add(S::AvailableForFriend);
            }
            break;
        case 6:
        case 10:
            p.isInUse = slot.IsPlayer();
            p.isHuman = human;
            p.canChangeReadyToStart = local;
            if (!slot.isReadyToStart) p.canChangeRace = p.canChangeTeam = p.canChangeTheme = local;
            break;
        case 7:
        case 11:
            p.isInUse = slot.status != S::Closed;
            p.isHuman = human;
            p.canChangeReadyToStart = local;
            p.canChangeStatus = !local && slot.status != S::Closed;
            if (p.canChangeStatus) {
                p.selectableStatuses.Add(S::AI);
                p.selectableStatuses.Add(S::Available);
                if (type == 11) p.selectableStatuses.Add(S::AvailableForFriend);
            }
            break;
        case 8:
        case 12:
            p.isInUse = slot.status != S::Closed;
            p.isHuman = human;
            p.canChangeReadyToStart = local;
            break;
        default: break;
    }
    if (p.canChangeTheme) {
        for (const PlayerSetupSlot& other : slots) {
            // The choices are the colours SetSlotColorIndex would grant, namely those not held by
            // a human. With humans in all slots the list is empty and the theme is closed as well.
            if (other.status != S::Human) p.selectableColorIndices.Add(other.colorIndex);
        }
        if (p.selectableColorIndices.IsEmpty()) p.canChangeTheme = false;
    }
    if (slot.status == S::AI) {
        p.isAIDifficultyShown = p.isAIStyleShown = true;
        // The AI settings follow the right to change the status, so the types whose case does not
        // grant it show them as read-only.
        p.canChangeAIDifficulty = p.canChangeAIStyle = p.canChangeStatus;
    }
    if (human) {
        const QELClient* lobby = network != nullptr ? network->GetLobbyClient() : nullptr;
        p.isPlayerInfoShown = lobby != nullptr && lobby->IsConnected();
    }
    return p;
}

// Judges a requested slot change without applying it. A sender may either take an open slot or
// edit the slot it already holds; a refusal is logged with its reason.
bool PlayerSetup::IsSlotChangeAllowed(NetworkPlayerID sender, int slotIndex, const PlayerSetupSlot& newSlot) const {
    using S = PlayerSetupSlotStatus;
    const auto refuse = [&](const Char* why) {
        Error(u"Refused a slot change of slot %d from network player %d: %s.\n", slotIndex, static_cast<int>(sender), why);
        return false;
    };
    if (!InRange(slotIndex, 0, MaxNormalPlayerCount - 1)) return refuse(u"no such slot");
    if (!InRange(newSlot.status, 0, S::Count - 1) || !InRange(newSlot.colorIndex, 0, 9) ||
        !InRange(newSlot.teamIndex, 0, 9) || !InRange(newSlot.aiDifficulty, 0, PlayerAIDifficulty::Count - 1) ||
        !InRange(newSlot.aiStyle, 0, PlayerAIStyle::Count - 1)) {
        return refuse(u"a value out of range");
    }
    const PlayerSetupSlot& slot = slots[slotIndex];
    // Unoccupied slots of a loaded game carry the invalid id, so without the first test a sender
    // with that id would match them as its own.
    const bool own = sender != kInvalidNetworkPlayerID && slot.networkPlayerID == sender;
    const bool takesOpenSlot = IsOpen(slot, true) && newSlot.status == S::Human && newSlot.networkPlayerID == sender;
    if (!own && !takesOpenSlot) return refuse(u"not the sender's slot");
    // One seat per machine: a seated machine takes no second slot.
    if (takesOpenSlot && FindSlotIndexByNetworkPlayerID(sender) >= 0) return refuse(u"the sender holds a slot already");
    if (takesOpenSlot) return true;
    // Its own slot: it stays the sender's, and only the fields its permissions open change.
    if (newSlot.networkPlayerID != sender || newSlot.status != slot.status ||
        newSlot.canBeAvailable != slot.canBeAvailable || !(newSlot.name == slot.name.CStr())) {
        return refuse(u"the slot's owner, status or name");
    }
    const bool raceChange = newSlot.isRaceRandom != slot.isRaceRandom || !(newSlot.raceIfNotRandom == slot.raceIfNotRandom);
    const bool themeChange = newSlot.themeIndex != slot.themeIndex || newSlot.pictureIndex != slot.pictureIndex ||
                             newSlot.colorIndex != slot.colorIndex;
    const bool aiChange = newSlot.aiDifficulty != slot.aiDifficulty || newSlot.aiStyle != slot.aiStyle;
    // The host judges a connection's own slot as that connection's setup window does.
    PlayerSetup asClient = *this;
    // The type is raised on the copy alone: a type 5 setup is judged as type 6, and 9 as 10. The
    // copy still holds the stored ready flag, so a command that withdraws readiness and changes
    // the race at once is refused.
    asClient.type = type + 1;
    const PlayerSetupSlotPermissions p = asClient.GetSlotPermissions(slotIndex);
    // One AI flag is enough for both difficulty and style, because GetSlotPermissions sets the two
    // together.
    if ((raceChange && !p.canChangeRace) || (newSlot.teamIndex != slot.teamIndex && !p.canChangeTeam) ||
        (themeChange && !p.canChangeTheme) || (aiChange && !p.canChangeAIDifficulty)) {
        return refuse(u"a field it may not change");
    }
    return true;
}

void PlayerSetup::OnChangePlayerSetupSlotCommand(int slotIndex, const PlayerSetupSlot& newSlot) {
    if (!InRange(slotIndex, 0, MaxNormalPlayerCount - 1)) {
        ZV_ASSERT_MSG(false, u"i < MAX_SIZE");
        return;
    }
    const Char* statusName = PlayerSetupSlotStatus::ToString(newSlot.status);
    FixedString<128> text;
    text.Format(u"%s Status:%s PlayerId:%d", newSlot.name.CStr(), statusName != nullptr ? statusName : u"",
                static_cast<int>(newSlot.networkPlayerID));
    ZV_LOG(u"OnChangePlayerSetupSlotCommand: %d = %s\n", slotIndex, text.CStr());
    // Copying the new slot whole would leave two slots with one colour. The old colour is put back
    // first so that SetSlotColorIndex can swap: if slot 1 has 4 and asks for the 6 of an AI in
    // slot 3, slot 1 ends with 6 and slot 3 with 4.
    const int keptColor = slots[slotIndex].colorIndex;
    slots[slotIndex] = newSlot;
    slots[slotIndex].colorIndex = keptColor;
    SetSlotColorIndex(slotIndex, newSlot.colorIndex);
    // A loaded single-player game has one human, so moving the human to this slot turns the others
    // into AI. Closed slots stay closed.
    if (type == PlayerSetupType::SinglePlayerLoadSavedGame && newSlot.status == PlayerSetupSlotStatus::Human) {
        for (int i = 0; i < MaxNormalPlayerCount; ++i) {
            if (i != slotIndex && slots[i].status != PlayerSetupSlotStatus::Closed) slots[i].status = PlayerSetupSlotStatus::AI;
        }
    }
}

}  // namespace Zorv
