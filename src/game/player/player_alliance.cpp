/*
 * Keeps one player's side of its diplomatic agreements and works out from both sides what holds.
 * Each player stores only its own statuses; whether an alliance is mutual is found by asking the
 * other player's object the same question through the player system. Friendliness, hostility and
 * the block reasons are derived from those queries. ChangeAlliance writes a status first and then
 * refreshes the lists, galaxy, messages, counts and pact research, which depend on the new state.
 * UpdateAllianceCooldowns has to run as time passes, because no status changes at the moment a
 * cooldown ends.
 */
#include "game/player/player_alliance.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_event_sink.h"
#include "game/core/hud_player_screens.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/entity_display_name.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

bool IsValidType(int type) { return type >= 0 && type < AllianceType::Count; }
bool IsPact(int type) { return type >= PlayerAlliance::kFirstPactType && type < AllianceType::Count; }
bool IsTruce(int type) { return type == AllianceType::CeaseFire || type == AllianceType::PeaceTreaty; }

// Without a time system the clock reads 0, which still passes ChangeAlliance's check against the
// initial lastBrokenAllianceTime of -1.
float GameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

}  // namespace

void PlayerAlliance::PerPlayerInfo::ReadContents(Archive& archive) {
    // Reading and writing walk the types in the same order, one object per type under the type's
    // name. The queued pending values are not part of the stored form.
    for (int type = 0; type < AllianceType::Count; ++type) archive.ReadObject(AllianceType::ToString(type), statuses[type]);
}

void PlayerAlliance::PerPlayerInfo::WriteContents(Archive& archive) {
    for (int type = 0; type < AllianceType::Count; ++type) archive.WriteObject(AllianceType::ToString(type), statuses[type]);
}

void PlayerAlliance::SetPlayerCount(int count) { perPlayer.Resize(count); }

int PlayerAlliance::OwnIndex() const { return owner != nullptr ? owner->GetIndex() : -1; }

// Gives null when the owner, its player system or the entity at the index is absent, so callers
// have to test the result before using it.
IPlayer* PlayerAlliance::OtherPlayer(int index) const {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Entity* entity = players != nullptr ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

PlayerAlliance::AllianceStatus& PlayerAlliance::GetAllianceStatus(int otherIndex, int type) {
    static AllianceStatus scratch;
    ZV_ASSERT_MSG(perPlayer.IsIndexValid(otherIndex), u"IsIndexValid(i)");
    ZV_ASSERT_MSG(type >= 0, u"i >= 0");
    ZV_ASSERT_MSG(type < AllianceType::Count, u"i < MAX_SIZE");
    if (!perPlayer.IsIndexValid(otherIndex) || !IsValidType(type)) {
        // The scratch status is shared by all players and reset on every bad call, so nothing a
        // caller wrote into it earlier can show up as an alliance.
        scratch = AllianceStatus();
        return scratch;
    }
    return perPlayer[otherIndex].statuses[type];
}

const PlayerAlliance::AllianceStatus& PlayerAlliance::GetAllianceStatus(int otherIndex, int type) const {
    // The cast lets both forms share one lookup; the mutable form changes nothing in this object,
    // it only hands out a reference.
    return const_cast<PlayerAlliance*>(this)->GetAllianceStatus(otherIndex, type);
}

bool PlayerAlliance::HasOfferedAllianceWithPending(int otherIndex, int type, bool includePending) const {
    // Oneself and negative indices are answered before the lookup, so they raise no range report;
    // an index past the end still does. With includePending the newest queued value decides: a
    // kept alliance with a queued "off" counts as off.
    if (otherIndex < 0 || otherIndex == OwnIndex()) return false;
    return GetAllianceStatus(otherIndex, type).GetValue(includePending);
}

bool PlayerAlliance::HasAlliance(int otherIndex, int type, bool includePending) const {
    if (otherIndex < 0 || otherIndex == OwnIndex()) return false;
    if (!HasOfferedAllianceWithPending(otherIndex, type, includePending)) return false;
    const IPlayer* other = OtherPlayer(otherIndex);
    // The other side is asked only for its own offer, not for HasAlliance, which would ask back
    // here without end.
    return other != nullptr && other->GetAlliance().HasOfferedAllianceWithPending(OwnIndex(), type, includePending);
}

float PlayerAlliance::GetPeaceTreatyCooldownLeft(int otherIndex) const {
    const AllianceStatus& status = GetAllianceStatus(otherIndex, AllianceType::PeaceTreaty);
    // The result means something only after a break, as the initial time of -1 is a marker and not
    // a moment. Broken at 100 with a cooldown of 60, the treaty has 30 seconds left at 130 and -10
    // at 170, so callers compare the result with zero.
    ZV_ASSERT_MSG(status.HasBrokenAlliance(), u"status->HasBrokenAlliance()");
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const float cooldown = players != nullptr ? players->economyOptions.timeForPeaceTreatyCooldown : 0.0f;
    return status.lastBrokenAllianceTime + cooldown - GameSeconds();
}

bool PlayerAlliance::IsPeaceTreatyCooldownRunning(int otherIndex) const {
    // A truce that holds again hides the cooldown even if some of its time is left.
    if (HasAlliance(otherIndex, AllianceType::CeaseFire, false) || HasAlliance(otherIndex, AllianceType::PeaceTreaty, false)) {
        return false;
    }
    if (!perPlayer.IsIndexValid(otherIndex)) return false;
    if (!GetAllianceStatus(otherIndex, AllianceType::PeaceTreaty).HasBrokenAlliance()) return false;
    return GetPeaceTreatyCooldownLeft(otherIndex) > 0.0f;
}

bool PlayerAlliance::IsFriendlyToPlayer(int otherIndex) const {
    if (otherIndex < 0) return false;
    if (otherIndex == OwnIndex()) return true;
    if (perPlayer.IsIndexValid(otherIndex)) {
        // The same questions on this player's own statuses, read once: a truce this player does
        // not keep is no alliance, without a look at the other player.
        const FixedArray<AllianceStatus, AllianceType::Count>& own = perPlayer[otherIndex].statuses;
        if (own[AllianceType::CeaseFire].isAllied && HasAlliance(otherIndex, AllianceType::CeaseFire, false)) return true;
        if (own[AllianceType::PeaceTreaty].isAllied && HasAlliance(otherIndex, AllianceType::PeaceTreaty, false)) return true;
        // Once this player has switched its peace treaty off, it goes on treating the other as
        // friendly until the cooldown runs out. A cease-fire gives no such delay, since only the
        // treaty's time is looked at. The time comes from this player's own status; the other
        // side's view depends on the other's.
        if (!own[AllianceType::PeaceTreaty].HasBrokenAlliance()) return false;
        return GetPeaceTreatyCooldownLeft(otherIndex) > 0.0f;
    }
    if (HasAlliance(otherIndex, AllianceType::CeaseFire, false) || HasAlliance(otherIndex, AllianceType::PeaceTreaty, false)) {
        return true;
    }
    // The cooldown's own test of the two truces, already answered above, is not asked again:
    // this runs for every target a weapon weighs.
    if (!perPlayer.IsIndexValid(otherIndex)) return false;
    if (!GetAllianceStatus(otherIndex, AllianceType::PeaceTreaty).HasBrokenAlliance()) return false;
    return GetPeaceTreatyCooldownLeft(otherIndex) > 0.0f;
}

bool PlayerAlliance::IsFriendlyToOtherPlayer(int otherIndex) const {
    return otherIndex != OwnIndex() && IsFriendlyToPlayer(otherIndex);
}

bool PlayerAlliance::IsFriendlyToEntity(const Entity* entity) const {
    if (entity == nullptr) return false;
    if (const IPlayer* player = entity->GetIPlayerPtr()) return IsFriendlyToPlayer(player->GetIndex());
    if (entity->GetIPlayerOwnedPtr() == nullptr) return false;
    const int ownerIndex = GetPlayerOwnerIndex(entity);
    // Trade covers cargo ships even where no truce holds, so it is asked before the owner's
    // general friendliness. A negative owner index gets false from both questions.
    if (HasAlliance(ownerIndex, AllianceType::Trade, false) && IsCargoShipEntity(entity)) return true;
    return IsFriendlyToPlayer(ownerIndex);
}

bool PlayerAlliance::IsHostileToPlayer(int otherIndex) const {
    // The index -1 needs its own test: IsFriendlyToPlayer answers false for it, and negating that
    // alone would make no player at all hostile.
    const auto ask = [this, otherIndex] { return otherIndex != -1 && !IsFriendlyToPlayer(otherIndex); };
    // While a target search memo is current, the question goes through it together with the means
    // to compute the answer; otherwise the answer is computed directly.
    if (TargetSearchMemo* memo = TargetSearchMemo::Current()) return memo->IsHostile(this, otherIndex, ask);
    return ask();
}

bool PlayerAlliance::CanGoToWar(int otherIndex) const {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players != nullptr && players->economyOptions.areTeamsLocked) return false;
    // Only an existing truce can be ended by war; without one there is nothing to leave.
    return HasAlliance(otherIndex, AllianceType::CeaseFire, false) || HasAlliance(otherIndex, AllianceType::PeaceTreaty, false);
}

bool PlayerAlliance::IsAllianceTypeLocked(const IPlayer* player, int type) {
    if (!IsPact(type) || player == nullptr) return false;
    return !player->GetResearch().current.unlockedPacts[type];
}

int PlayerAlliance::GetAllianceChangeBlockReason(int otherIndex, int type, bool checkRelationship,
                                                 bool includePending) const {
    const IPlayer* other = OtherPlayer(otherIndex);
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    // The tests run in a fixed order and the first that applies gives the reason. A defeated
    // player asking for a locked pact therefore gets 2 and not 5, and moving a test changes which
    // reason is reported.
    if (players != nullptr && players->economyOptions.areTeamsLocked && type < kFirstPactType) return 1;
    if ((owner != nullptr && owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) ||
        (other != nullptr && other->GetVictoryStatus() == IPlayer::kVictoryStatusLost)) {
        return 2;
    }
    // A player whose own treaty offer is already on is let past, so it can withdraw the offer even
    // after the cease-fire has ended.
    if (type == AllianceType::PeaceTreaty && !HasOfferedAllianceWithPending(otherIndex, type, includePending) &&
        !HasAlliance(otherIndex, AllianceType::CeaseFire, includePending)) {
        return 3;
    }
    // This applies to truces alone; a trade or pact that holds stays open to change, so it can be
    // switched off.
    if (IsTruce(type) && HasAlliance(otherIndex, type, includePending)) return 4;
    const bool theirs = other != nullptr && other->GetAlliance().HasOfferedAlliance(OwnIndex(), type);
    // The research lock stops only a fresh proposal. Accepting the other's offer or withdrawing
    // one's own needs no unlocked pact.
    if (!theirs && !HasOfferedAlliance(otherIndex, type) && IsAllianceTypeLocked(owner, type)) return 5;
    if (IsPact(type)) {
        // A count above zero without an offer to this player means the pact is kept with someone
        // else. With the pact on towards player 2, asking about player 3 gives 7, while asking
        // about player 2 passes.
        if (allianceCounts[type] != 0 && !HasOfferedAlliance(otherIndex, type)) return 7;
        if (other != nullptr && other->GetAlliance().allianceCounts[type] != 0 && !theirs) return 8;
    }
    if (checkRelationship && owner != nullptr && other != nullptr && type >= 0 && type < AllianceType::Count) {
        // The requirement is this player's own, for both directions.
        const PlayerDiplomacyAIDef* def = owner->GetDiplomacyAI().GetDefinition();
        // Without a definition the requirement is 0, so a negative relationship still blocks; a
        // value equal to the requirement passes.
        const float required = def != nullptr ? def->relationshipRequirement[type] : 0.0f;
        if (other->GetDiplomacyAI().GetRelationship(OwnIndex(), false) < required) return 9;
        if (owner->GetDiplomacyAI().GetRelationship(otherIndex, false) < required) return 10;
    }
    return 0;
}

PlayerAlliance::EntityList* PlayerAlliance::ListOfType(int type) {
    switch (type) {
        case AllianceType::Trade: return &tradePartnerPlayers;
        case AllianceType::ExternalVision: return &shareExternalVisionPlayers;
        case AllianceType::InternalVision: return &shareInternalVisionPlayers;
        case AllianceType::PeaceTreaty: return &peaceTreatyPlayers;
        // The remaining types have no derived list, and RebuildAllianceList leaves at once for
        // them.
        default: return nullptr;
    }
}

void PlayerAlliance::RebuildAllianceList(int type) {
    EntityList* list = ListOfType(type);
    if (list == nullptr) return;
    // Cleared before the player system is looked up, so without one the list ends empty instead of
    // keeping old partners.
    list->Clear();
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    for (Entity* player : players->allPlayers) {
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part != nullptr && HasAlliance(part->GetIndex(), type, false)) list->PushBack(player);
    }
}

void PlayerAlliance::PostMessage(int otherIndex, int type) const {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    // Only changes towards the active player are announced. The status must already be written,
    // because the two flags below describe the state after the change.
    if (players == nullptr || players->GetActivePlayerIndex() != otherIndex) return;
    const IPlayer* other = OtherPlayer(otherIndex);
    const bool a = HasOfferedAlliance(otherIndex, type);
    const bool b = other != nullptr && other->GetAlliance().HasOfferedAlliance(OwnIndex(), type);
    const bool truce = IsTruce(type);
    // The message is about this player, named with the type's display name: a click on it
    // opens this player's tab.
    const std::u16string typeName = GetLocalizedText(AllianceType::GetStringID(type));
    const auto post = [&](const Char* eventName, const Char* textStringId) {
        PostGameEventWithAction(eventName, textStringId, {owner != nullptr ? owner->name.CStr() : u"", typeName},
                                GameEventFocusActionType::OpenPlayerWindow, OwnIndex());
    };
    // With this player's side off and the other's still on, an alliance has just ended. When both
    // are off, an unanswered offer was withdrawn, and no branch posts anything.
    if (!a && b) {
        post(truce ? u"AllianceCeaseFireBroken" : u"AllianceOtherBroken", u"IDS_GAMEMESSAGE_ALLIANCEBROKEN");
    } else if (a && !b) {
        post(truce ? u"AllianceCeaseFireOffered" : u"AllianceOtherOffered", u"IDS_GAMEMESSAGE_ALLIANCEOFFERED");
        // The offer waits for an answer: this player's tab of the player screen asks for it.
        if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->FlagPlayerTab(OwnIndex());
    } else if (a && b) {
        post(truce ? u"AllianceCeaseFireFormed" : u"AllianceOtherFormed", u"IDS_GAMEMESSAGE_ALLIANCEFORMED");
    }
}

void PlayerAlliance::AdjustPactResearch(int type, const EntityDefName& name, bool gained) {
    if (owner == nullptr) return;
    PlayerResearch& research = owner->GetResearch();
    int count = 0;
    // Counted after the status change, so the bonus moves only with the first partner gained
    // (count 1) or the last one lost (count 0). Going from one partner to two changes nothing.
    for (int i = 0; i < perPlayer.Size(); ++i) count += HasAlliance(i, type, false) ? 1 : 0;
    if (!((gained && count == 1) || (!gained && count == 0))) return;
    Entity* entity = research.FindResearchSubject(name);
    IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
    if (subject == nullptr) {
        // A race whose research names a subject the player does not hold: nothing to adjust.
        Error(u"Pact research subject %s is missing for player %d.\n", name.GetName(), OwnIndex());
        return;
    }
    const IResearchSubjectDefinition* def = subject->GetDefinition();
    ZV_ASSERT_MSG(def != nullptr && def->m_ResearchField == ResearchField::PactBonus,
                  u"m_pDefinition->m_ResearchField == ResearchField::PactBonus");
    const int maxLevel = def != nullptr ? def->m_MaxNumResearchLevels : 0;
    int level = subject->m_CurrentLevel + (gained ? 1 : -1);
    // The level stays within 0 and the subject's maximum: a loss at level 0 remains 0, and a gain
    // at the maximum remains there. Without a definition the maximum is 0.
    if (level < 0) level = 0;
    if (level > maxLevel) level = maxLevel;
    subject->m_CurrentLevel = level;
    // The modifiers are recomputed only once the new level is stored.
    research.RecomputeModifiers(false);
    research.RecomputeModifiers(true);
}

void PlayerAlliance::RefreshGalaxyAlliances() const {
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr) galaxy->OnAllianceChanged();
}

void PlayerAlliance::ChangeAlliance(int otherIndex, int type, bool newValue) {
    if (!perPlayer.IsIndexValid(otherIndex) || !IsValidType(type)) {
        GetAllianceStatus(otherIndex, type);  // the range reports
        return;
    }
    AllianceStatus& status = GetAllianceStatus(otherIndex, type);
    // Leaving on an unchanged value keeps the counts from moving twice and ends the nested calls
    // made further down.
    if (status.isAllied == newValue) return;
    // Has to be read before the write below, since it depends on the status about to change.
    const bool wasAllied = HasAlliance(otherIndex, type, false);
    const float now = GameSeconds();
    ZV_ASSERT_MSG(now >= 0.0f, u"time >= 0.f");
    ZV_ASSERT_MSG(now >= status.lastBrokenAllianceTime, u"time >= lastBrokenAllianceTime");
    status.isAllied = newValue;
    if (!newValue) {
        // The time and flag are set for every type, but the cooldown functions read only those of
        // the peace treaty.
        status.lastBrokenAllianceTime = now;
        status.forceHandleAllianceChangedWhenTimeExpired = true;
    }
    IPlayer* other = OtherPlayer(otherIndex);
    // An alliance is mutual, so one side's change can add or remove an entry in both players'
    // lists.
    RebuildAllianceList(type);
    if (other != nullptr) other->GetAlliance().RebuildAllianceList(type);
    RefreshGalaxyAlliances();
    PostMessage(otherIndex, type);
    const bool isAllied = HasAlliance(otherIndex, type, false);
    // Switching on while the other's side is on forms the alliance, and with the other's side off
    // it is a mere offer, leaving all three flags false. Switching off breaks the alliance if it
    // held and otherwise revokes an offer.
    const bool formed = isAllied && !wasAllied;
    const bool broken = wasAllied && !isAllied;
    const bool revoked = !formed && !broken && !newValue;
    // The diplomacy part keeps the per-type counts and what follows a formed or broken one.
    if (owner != nullptr) {
        owner->GetDiplomacyAI().OnAllianceChanged(otherIndex, type, revoked, broken, isAllied);
    } else {
        allianceCounts[type] += (!revoked && !broken) ? 1 : -1;
    }
    if (IsPact(type)) {
        PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
        // Runs after the counts are updated. An offer by this player is enough to raise its count,
        // so rival offers go without waiting for an acceptance.
        if (allianceCounts[type] > 0 && players != nullptr) {
            // A pact has one partner: every other player's offer of it to this player goes.
            for (Entity* player : players->allPlayers) {
                IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
                if (part == nullptr || part == owner || part->GetIndex() == otherIndex) continue;
                // The nested calls come to an end because each either switches one more status off
                // or returns at once on one already off.
                part->GetAlliance().ChangeAlliance(OwnIndex(), type, false);
            }
        }
        // Either flag implies an owner, as HasAlliance cannot reach the other player without one;
        // that is why owner is used untested here.
        if (formed || broken) {
            // The pact's subject as this player's research names it, else as the other's.
            EntityDefName name = owner->GetResearch().current.pactUnlockEntityDefNames[type];
            if (!name.IsValid() && other != nullptr) name = other->GetResearch().current.pactUnlockEntityDefNames[type];
            if (name.IsValid()) {
                // Both players' research is moved from this one call, because the other side's
                // status does not change and no call of its own would do it.
                if (other != nullptr) other->GetAlliance().AdjustPactResearch(type, name, formed);
                AdjustPactResearch(type, name, formed);
            }
        }
    }
    const bool accepted = other != nullptr && other->GetAlliance().HasOfferedAlliance(OwnIndex(), type);
    // An alliance that held had this player's status on, so a change from there can only be a
    // break; that case is tested first.
    const Char* verb = wasAllied ? u"Broke" : !newValue ? u"Revoked" : accepted ? u"Accept" : u"Offer";
    ZV_LOG(u"DIPLOMACY: Player %d %s %s w/r to Player %d at %f\n", OwnIndex(), verb, AllianceType::ToString(type),
           otherIndex, static_cast<double>(now));
}

void PlayerAlliance::GoToWar(int otherIndex) {
    IPlayer* other = OtherPlayer(otherIndex);
    for (int type = 0; type < AllianceType::Count; ++type) {
        // Both directions are cleared so that no one-sided offer remains. For an alliance that
        // held, the first call breaks it and the second counts as revoking; statuses already off
        // are skipped. Locked teams are not tested here but in CanGoToWar.
        ChangeAlliance(otherIndex, type, false);
        if (other != nullptr) other->GetAlliance().ChangeAlliance(OwnIndex(), type, false);
    }
}

void PlayerAlliance::UpdateAllianceCooldowns() {
    for (int i = 0; i < perPlayer.Size(); ++i) {
        AllianceStatus& status = perPlayer[i].statuses[AllianceType::PeaceTreaty];
        // The flag makes the galaxy refresh once per break, when the cooldown has run out or a
        // truce holds again. Without this check, friendliness would end by the clock while the
        // galaxy was never told.
        if (status.forceHandleAllianceChangedWhenTimeExpired && !IsPeaceTreatyCooldownRunning(i)) {
            status.forceHandleAllianceChangedWhenTimeExpired = false;
            RefreshGalaxyAlliances();
        }
    }
}

void PlayerAlliance::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    int count = 0;
    // Every entry holds 23 statuses of at least a bool, a float and a bool each.
    io.Count(u"playerCount", count, AllianceType::Count * 6);
    perPlayer.Resize(count);
    // Stops at the first failure, leaving the entries after it unread.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) archive.ReadObject(u"player", perPlayer[i]);
    for (EntityList* list : {&tradePartnerPlayers, &shareExternalVisionPlayers, &shareInternalVisionPlayers,
                             &peaceTreatyPlayers}) {
        list->Clear();
    }
    ArchivableEntityPtrList<EntityList>(u"tradePartnerPlayers", &tradePartnerPlayers).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"shareExternalVisionPlayers", &shareExternalVisionPlayers).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"shareInternalVisionPlayers", &shareInternalVisionPlayers).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"peaceTreatyPlayers", &peaceTreatyPlayers).ReadContents(archive);
}

void PlayerAlliance::WriteContents(Archive& archive) {
    // The count, the entries and the four lists must keep the order and keys that ReadContents
    // uses.
    archive.WriteInt(u"playerCount", perPlayer.Size());
    for (int i = 0; i < perPlayer.Size(); ++i) archive.WriteObject(u"player", perPlayer[i]);
    const EntityList* lists[] = {&tradePartnerPlayers, &shareExternalVisionPlayers, &shareInternalVisionPlayers,
                                 &peaceTreatyPlayers};
    const Char* keys[] = {u"tradePartnerPlayers", u"shareExternalVisionPlayers", u"shareInternalVisionPlayers",
                          u"peaceTreatyPlayers"};
    // Keys and lists pair up by position, so another list needs an entry in both arrays, a higher
    // bound here and a matching read.
    for (int i = 0; i < 4; ++i) ArchivableEntityPtrList<EntityList>(keys[i], lists[i]).WriteContents(archive);
}

}  // namespace Zorv
