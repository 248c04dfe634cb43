// The attacker's periodic evaluation: keep, drop or replace the automatic target (searching
// the well's attackable enemies at most once per evaluation period), mirror a valid taunt or
// user target, gather further candidates for the banks and fill the banks.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// A null entity, or one without a damage part, counts as alive.
bool IsDead(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// Null for a null entity or one without a child part.
Entity* WellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

bool IsGalaxyRunning(const Entity* owner) {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    return galaxy != nullptr && galaxy->IsStartedUp();
}

const IPlayer* OwnerPlayer(const Entity* entity) {
    const Entity* player = GetPlayerOwner(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// Beyond sitting at a friendly planet, the attacker must prefer neither strike craft nor
// structures. UpdateTarget asks this so that such a defender keeps on a bomber.
bool IsDefendingFriendlyPlanet(const Entity* entity) {
    if (entity == nullptr) return false;
    const IChild* child = entity->GetIChildPtr();
    const IPlayer* player = OwnerPlayer(entity);
    if (child == nullptr || player == nullptr) return false;
    const Entity* planet = child->GetParentOfKind(ParentKind::Planet, true);
    if (planet == nullptr || !player->GetAlliance().IsFriendlyToEntity(planet)) return false;
    return !PrefersStrikeCraftTargets(entity) && !PrefersStructureTargets(entity);
}

void IAttacker::EvaluateTargets() { EvaluateTargets(nullptr); }

void IAttacker::EvaluateTargets(const Entity** allowedTarget) {
    // Cleared before the early return below, so the caller finds null when the attacker has no
    // usable attack.
    if (allowedTarget != nullptr) *allowedTarget = nullptr;
    ValidateTauntTarget();
    if (!HasUsableAttack(m_owner)) return;
    std::vector<Entity*> candidates;
    const Entity* allowed = nullptr;
    if (m_owner->GetIFighterPtr() != nullptr) {
        UpdateFighterTarget();
    } else if (m_owner->GetISquadPtr() != nullptr) {
        // A squad's banks are its fighters': it never gathers candidates.
        UpdateTarget(nullptr, allowed);
    } else {
        UpdateTarget(&candidates, allowed);
    }
    // The candidates are still empty here for a fighter or a squad, and allowed is still null for
    // a fighter.
    EvaluateBankTargets(&candidates, allowed, allowedTarget);
}

void CheckKeptTargetPermission([[maybe_unused]] const Entity* target, [[maybe_unused]] const Entity* attacker) {
#ifndef NDEBUG
    // Holds back reports of this extra asking; if there were any, the answers are not compared.
    const ReportHold hold;
    const int fresh = CanAttackTarget(target, attacker);
    ZV_ASSERT_MSG(hold.HeldCount() > 0 || fresh == AttackTargetStatus::Allowed, u"a kept target permission is the one asked afresh");
#endif
}

// allowed works both ways: on entry it names a target already known to be permitted, which is then
// not asked again; on return it names this target if it was permitted without a report, else null.
int IAttacker::AskTargetPermission(const Entity* target, const Entity*& allowed) const {
    if (target != nullptr && target == allowed) {
        CheckKeptTargetPermission(target, m_owner);
        return AttackTargetStatus::Allowed;
    }
    int status = AttackTargetStatus::Allowed;
    bool reported = false;
    {
        // The first asking holds its reports only to learn whether there are any; the hold must
        // end before the second asking, or that one could not report in the open.
        const ReportHold hold;
        status = CanAttackTarget(target, m_owner);
        reported = hold.HeldCount() > 0;
    }
    // A report is made in the open, as always, and nothing is kept.
    if (reported) status = CanAttackTarget(target, m_owner);
    allowed = !reported && status == AttackTargetStatus::Allowed ? target : nullptr;
    return status;
}

void IAttacker::UpdateTarget(std::vector<Entity*>* list) {
    const Entity* allowed = nullptr;
    UpdateTarget(list, allowed);
}

void IAttacker::UpdateTarget(std::vector<Entity*>* list, const Entity*& allowed) {
    allowed = nullptr;
    // A user target that may no longer be attacked is cleared before the nested EvaluateTargets,
    // whose own UpdateTarget would otherwise fail the same test and recurse again.
    if (m_UserTarget != nullptr && CanAttackTarget(m_UserTarget, m_owner) != AttackTargetStatus::Allowed) {
        m_UserTarget = nullptr;
        if (IsGalaxyRunning(m_owner) && !IsDead(m_owner)) {
            EvaluateTargets();
            UpdateSquadFighterTargets();
        }
    }
    // Read only now, as the nested evaluation above may have set another automatic target.
    Entity* c = GetCurrentTarget();
    bool evaluated = false;
    // Between the first search and the second nothing that a search tests changes: the second
    // files the first one's answers.
    KeptAnswers kept;
    const float period = GetEvaluationPeriod();
    if (m_UserTarget == nullptr && IsAutoAttackEnabled()) {
        // A doomed target counts as none, which makes the search below run at once instead of
        // waiting for the period.
        if (c != nullptr && IDamage::IsDoomed(c)) c = nullptr;
        bool replace = false;
        // The period limits only the replacing of a target that still stands. With a period of 5
        // and 2 elapsed, a live target is kept without a search, while a missing one is searched
        // for anyway.
        if (EvalTargetsTimer.GetElapsedTime() > period) {
            // A defender of a friendly planet keeps on a bomber whatever turns up.
            replace = !(IsDefendingFriendlyPlanet(m_owner) && IsBomber(c)) && !IsPreferredTarget(m_owner, c);
            EvalTargetsTimer.Start();
            // Remembers that the period had passed, since the timer just restarted no longer shows
            // it when the bank candidates are gathered below.
            evaluated = true;
        }
        if (c == nullptr || replace) {
            Entity* x = FindAutoTarget(list, &kept, &allowed);
            // A standing target yields only to a preferred one. If it stays, allowed may name the
            // rejected find; AskTargetPermission then sees a different target and asks afresh.
            if (x != nullptr && (c == nullptr || IsPreferredTarget(m_owner, x))) c = x;
        }
    }
    // Kept and newly found targets pass the same tests on every evaluation, so one that leaves the
    // well or the area is dropped even between searches.
    if (IsAutoAttackEnabled() && c != nullptr && AskTargetPermission(c, allowed) == AttackTargetStatus::Allowed &&
        WellOf(c) == WellOf(m_owner) && IsWithinAutoAttackArea(c, GetTargetingRange())) {
        SetAITarget(c);
    } else {
        m_aiTarget = nullptr;
        UpdateSquadFighterTargets();
    }
    if (!IsAutoAttackEnabled() && m_UserTarget == nullptr) return;
    // A list the first search filled is left as it is, and a squad, which passes no list, ends
    // here.
    if (!UsesSecondaryTargets() || list == nullptr || !list->empty() || m_owner->GetIWeaponOwnerPtr() == nullptr) return;
    if (EvalTargetsTimer.GetElapsedTime() > period || evaluated) {
        // Run for its list alone; the target it returns is ignored. If the first search ran and
        // left the list empty, kept can spare the tests; if a standing target made that search
        // unnecessary, this is the first one.
        FindAutoTarget(list, &kept);
        EvalTargetsTimer.Start();
    } else {
        // Between periods the targets the banks already hold stand in for a search.
        RefillFromBankTargets(list);
    }
}

Entity* IAttacker::FindAutoTarget(std::vector<Entity*>* list) { return FindAutoTarget(list, nullptr); }

// Returns null without touching list or allowed when there is no well, player, record, candidate
// or weapon to search with. UpdateTarget therefore nulls allowed beforehand.
Entity* IAttacker::FindAutoTarget(std::vector<Entity*>* list, KeptAnswers* kept, const Entity** allowed) {
    const Entity* well = WellOf(m_owner);
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr || playerIndex < 0) return nullptr;
    // A well without a record for the player offers nothing.
    const PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfos().Find(playerIndex);
    if (record == nullptr) return nullptr;
    // The search changes no list of the record: the array stays as it is while it runs.
    const std::vector<Entity*>& candidates = record->GetAttackableEnemyArray();
    if (candidates.empty()) return nullptr;
    // A squad is exempt from the weapon count, as it fires with its fighters' weapons.
    if (m_owner->GetISquadPtr() == nullptr && GetWeaponCount(m_owner) <= 0) return nullptr;
    Entity* r = FindBestTarget(candidates, list, false, kept);
    if (r == nullptr) return r;
    // Starts null so that the permission is really asked, and stays null if the asking reports.
    const Entity* found = nullptr;
    const int status = AskTargetPermission(r, found);
    ZV_ASSERT_MSG(status == AttackTargetStatus::Allowed, u"target == NULL || CanAttackTarget(target)");
    if (allowed != nullptr) *allowed = found;
    return r;
}

void IAttacker::RefillFromBankTargets(std::vector<Entity*>* list) {
    if (!UsesSecondaryTargets() || list == nullptr || !list->empty() || m_owner->GetIWeaponOwnerPtr() == nullptr) return;
    const float range = GetTargetingRange();
    // Refilling changes nothing a permission asks of the attacker: its side is asked once. A
    // target whose asking reports is asked again in the open, reporting as always.
    std::optional<AttackPermission> permission;
    const auto allowed = [&](const Entity* target) {
        int status = AttackTargetStatus::Allowed;
        bool reported = false;
        // Built at the first target asked, so empty banks cost nothing, and outside the hold, so
        // reports from building it are not held back.
        if (!permission.has_value()) permission.emplace(m_owner);
        {
            const ReportHold hold;
            status = permission->Status(target);
            reported = hold.HeldCount() > 0;
        }
        if (reported) return CanAttackTarget(target, m_owner) == AttackTargetStatus::Allowed;
#ifndef NDEBUG
        const ReportHold hold;
        const int fresh = CanAttackTarget(target, m_owner);
        ZV_ASSERT_MSG(hold.HeldCount() > 0 || fresh == status, u"a bank permission is the one asked afresh");
#endif
        return status == AttackTargetStatus::Allowed;
    };
    for (const Galaxy::EntityList& bank : m_bankTargets) {
        for (Entity* target : bank) {
            // A target shared by several banks is listed once: banks holding A, B and B, C give A,
            // B, C if all pass. This cheap test also spares asking its permission again.
            if (std::find(list->begin(), list->end(), target) != list->end()) continue;
            if (!allowed(target)) continue;
            // A target exactly at the range still counts.
            if (GetDistanceBetweenEntities(m_owner, target, true) > range) continue;
            list->push_back(target);
        }
    }
}

}  // namespace Zorv
