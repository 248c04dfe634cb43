#include "game/entity/interfaces/combat/attacker.h"

#include <algorithm>
#include <array>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "game/core/simulation_debug_values.h"
#include "engine/string/string_library.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/core/hud_chat_window.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/reference_watch.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

bool IsDamageableOrSquad(const Entity* entity) {
    return entity != nullptr && (entity->GetIDamagePtr() != nullptr || entity->GetISquadPtr() != nullptr);
}

namespace {

bool IsDeadEntity(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// Whether any of the squad's children is a fighter.
bool HasFighters(const Entity* squad) {
    const IParent* parent = squad != nullptr ? squad->GetIParentPtr() : nullptr;
    if (parent == nullptr) return false;
    for (Entity* child : parent->GetChildren()) {
        if (child != nullptr && child->GetIFighterPtr() != nullptr) return true;
    }
    return false;
}

const IPlayer* PlayerOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    Entity* player = index >= 0 ? galaxy->GetPlayerSystem()->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// An owned entity whose owner the attacker's player is not friendly to; unowned entities and
// attackers without a player count no enemies.
bool IsEnemyOf(const Entity* attacker, const Entity* target) {
    const int targetOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(target);
    if (targetOwner == -1) return false;
    const IPlayer* player = PlayerOf(attacker);
    return player != nullptr && player->GetAlliance().IsHostileToPlayer(targetOwner);
}

bool IsStructure(const Entity* entity) {
    return entity->GetIPlanetModulePtr() != nullptr || IsSpaceMineEntity(entity) || entity->GetIStarBasePtr() != nullptr;
}

bool CanMove(const Entity* entity) { return entity->GetIMovePtr() != nullptr && IShipPhysics::CanEntityMove(entity); }

bool IsBank(int bank) { return bank >= 0 && bank < IAttacker::kNumBanks; }

// Whether a bank of one of the owner's weapons last fired at this game time.
bool HasFiredNow(const IWeaponOwner& owner) {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    for (const Entity* entity : owner.GetWeapons()) {
        const IWeapon* weapon = entity != nullptr ? const_cast<Entity*>(entity)->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        for (const IWeapon::BankInfo& bank : weapon->banks) {
            if (bank.lastFireTime == now) return true;
        }
    }
    return false;
}

}  // namespace

const Char* AttackTargetStatus::GetEventName(int status) {
    switch (status) {
        case 1:
        case InvalidWithNoReason:
        case TargetIsDead:
        case SquadWithoutFighters:
        case NotDetected:
        case TargetIsReleased:
            return u"AttackTargetInvalidWithNoReason";
        case NotDamagableDueToBuffs:
            return u"AttackTargetInvalidAsNotDamagableDueToBuffs";
        case NotEnemy:
            return u"AttackTargetInvalidAsNotEnemy";
        case CantFireAtFighters:
            return u"AttackTargetInvalidAsCantFireAtFighters";
        case CantMoveAndTargetNotInRange:
            return u"AttackTargetInvalidAsCantMoveAndTargetNotInRange";
        case CantMoveToTarget:
            return u"AttackTargetInvalidAsCantMoveToTarget";
        case CanOnlyAttackStructures:
            return u"AttackTargetInvalidAsCanOnlyAttackStructures";
        default:
            return nullptr;
    }
}

const Char* AttackTargetStatus::GetMessage(int status) {
    switch (status) {
        case 1:
        case InvalidWithNoReason:
        case TargetIsDead:
        case SquadWithoutFighters:
        case NotDetected:
        case TargetIsReleased:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON";
        case NotDamagableDueToBuffs:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTDAMAGABLEDUETOBUFFS";
        case NotEnemy:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY";
        case CantFireAtFighters:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTFIREATFIGHTERS";
        case CantMoveAndTargetNotInRange:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVEANDTARGETNOTINRANGE";
        case CantMoveToTarget:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVETOTARGET";
        case CanOnlyAttackStructures:
            return u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANONLYATTACKSTRUCTURES";
        default:
            return nullptr;
    }
}

IAttacker::IAttacker(Entity* owner, const IAttackerDefinition* definition, const IWeaponOwnerDefinition* weapons,
                     bool canMoveToAttack)
    : m_owner(owner),
      m_definition(definition),
      m_weapons(weapons),
      m_canMoveToAttack(canMoveToAttack),
      m_autoAttackRange(definition != nullptr ? definition->defaultAutoAttackRange : AutoAttackRange::GravityWell),
      autoAttackEnabled(definition != nullptr ? definition->defaultAutoAttackOn : true) {
    if (!m_canMoveToAttack) m_autoAttackRange = AutoAttackRange::None;
    EvalTargetsTimer.Start();
}

int IAttacker::GetAttackType() const { return m_weapons != nullptr ? m_weapons->mainAttackType : -1; }

Entity* IAttacker::GetCurrentTarget() const {
    if (tauntTarget != nullptr) return tauntTarget;
    if (m_UserTarget != nullptr) return m_UserTarget;
    return m_aiTarget;
}

bool IAttacker::IsSafeToAttachTarget(const Entity* target) const {
    if (!IsDamageableOrSquad(target) || IsDeadEntity(m_owner)) return false;
    const Galaxy* galaxy = target->GetGalaxy();
    return galaxy == nullptr || !galaxy->IsEntityReleased(target);
}

namespace {

// Reports a new target that is no fit one, and answers whether it is safe to attach (asked
// once: taking the target's reference between the check and the attaching changes nothing it
// asks).
bool CheckNewTarget(const IAttacker& attacker, const Entity* target) {
    ZV_ASSERT_MSG(IsDamageableOrSquad(target),
                  u"target == NULL || target->GetIDamagePtr() != NULL || target->GetISquadPtr() != NULL");
    ZV_ASSERT_MSG(target != attacker.GetOwner(), u"target != m_owner");
    const bool safe = attacker.IsSafeToAttachTarget(target);
    ZV_ASSERT_MSG(safe, u"IsSafeToAttachTarget(target)");
    return safe;
}

}  // namespace

namespace {

// While an attacker fills its banks anew: the targets they held before (the first ones, as
// many as fit), each reported when it was added. Per thread, and for that attacker only (a
// fill may make another attacker take targets).
struct FormerBankTargets {
    const IAttacker* attacker = nullptr;
    std::array<const Entity*, 32> targets{};
    size_t count = 0;
    const FormerBankTargets* outer = nullptr;

    bool Holds(const IAttacker* a, const Entity* target) const {
        if (a != attacker) return false;
        const auto end = targets.begin() + static_cast<std::ptrdiff_t>(count);
        return std::find(targets.begin(), end, target) != end;
    }
};

thread_local const FormerBankTargets* t_FormerBankTargets = nullptr;

// Keeps the banks' targets before they are emptied, for the fill that follows.
class FormerBankTargetsScope {
public:
    FormerBankTargetsScope(const IAttacker* attacker, const IWeapon::BankTargets& banks) {
        m_former.attacker = attacker;
        for (const Galaxy::EntityList& bank : banks) {
            for (const Entity* target : bank) {
                if (m_former.count < m_former.targets.size()) m_former.targets[m_former.count++] = target;
            }
        }
        m_former.outer = t_FormerBankTargets;
        t_FormerBankTargets = &m_former;
    }
    ~FormerBankTargetsScope() { t_FormerBankTargets = m_former.outer; }
    FormerBankTargetsScope(const FormerBankTargetsScope&) = delete;
    FormerBankTargetsScope& operator=(const FormerBankTargetsScope&) = delete;

private:
    FormerBankTargets m_former;
};

}  // namespace

void IAttacker::NoteTargetReference(const Entity* target) const {
    // The same target taken again (the automatic target kept, the current target filling the
    // banks, or a target the banks held before the fill) was reported when it was first taken,
    // with this owner as its referrer.
    if (target != nullptr && (target == m_aiTarget || target == m_UserTarget || target == tauntTarget ||
                              (t_FormerBankTargets != nullptr && t_FormerBankTargets->Holds(this, target)))) {
        ReferenceWatch::NoteHeldReference(target, ReferenceWatch::AttackerReference);
        return;
    }
    ReferenceWatch::NoteReference(target, ReferenceWatch::AttackerReference, m_owner);
}

void IAttacker::SetUserTarget(Entity* target) {
    if (target == nullptr) {
        m_UserTarget = nullptr;
        return;
    }
    const bool safe = CheckNewTarget(*this, target);
    ReferenceWatch::NoteReference(target, ReferenceWatch::AttackerReference, m_owner);
    if (target != m_owner && safe) m_UserTarget = target;
    // A new order is acted on at once while the galaxy runs.
    const Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    if (galaxy != nullptr && galaxy->IsStartedUp() && !IsDeadEntity(m_owner)) {
        EvaluateTargets();
        UpdateSquadFighterTargets();
    }
}

void IAttacker::SetAITarget(Entity* target) {
    if (target == nullptr) {
        m_aiTarget = nullptr;
    } else {
        const bool safe = CheckNewTarget(*this, target);
        NoteTargetReference(target);
        if (target != m_owner && safe) m_aiTarget = target;
    }
    UpdateSquadFighterTargets();
}

void IAttacker::SetTauntTarget(Entity* target) {
    if (target == nullptr) {
        tauntTarget = nullptr;
    } else {
        const bool safe = CheckNewTarget(*this, target);
        ReferenceWatch::NoteReference(target, ReferenceWatch::AttackerReference, m_owner);
        if (target != m_owner && safe) tauntTarget = target;
    }
    UpdateSquadFighterTargets();
}

void IAttacker::UpdateFighterTarget() {
    const IFighter* fighter = m_owner != nullptr ? m_owner->GetIFighterPtr() : nullptr;
    Entity* squad = fighter != nullptr ? fighter->squad : nullptr;
    const IAttacker* squadAttacker = squad != nullptr ? squad->GetIAttackerPtr() : nullptr;
    Entity* t = squadAttacker != nullptr ? squadAttacker->GetCurrentTarget() : nullptr;
    if (t == nullptr || t->GetISquadPtr() == nullptr) {
        SetAITarget(t);
        return;
    }
    // The target squad's fighters (its children that are fighters, in the children's order),
    // walked in place: whether the own target is among them, and how many there are.
    const IParent* parent = t->GetIParentPtr();
    Entity* own = GetCurrentTarget();
    int count = 0;
    if (parent != nullptr) {
        for (Entity* child : parent->GetChildren()) {
            if (child == nullptr || child->GetIFighterPtr() == nullptr) continue;
            if (own != nullptr && child == own) {
                SetAITarget(own);
                return;
            }
            ++count;
        }
    }
    if (count == 0) {
        SetAITarget(nullptr);
        return;
    }
    RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr;
    int index = stream != nullptr ? stream->GetRandomIndex(count) : 0;
    // The index-th fighter in the same order; drawing changes no child list.
    for (Entity* child : parent->GetChildren()) {
        if (child == nullptr || child->GetIFighterPtr() == nullptr) continue;
        if (index == 0) {
            SetAITarget(child);
            return;
        }
        --index;
    }
}

void IAttacker::UpdateSquadFighterTargets() {
    if (m_owner == nullptr || m_owner->GetISquadPtr() == nullptr) return;
    // The squad's children walked in place: a fighter taking its target changes no child list.
    const IParent* parent = m_owner->GetIParentPtr();
    if (parent == nullptr) return;
    for (Entity* child : parent->GetChildren()) {
        if (child == nullptr || child->GetIFighterPtr() == nullptr) continue;
        if (IAttacker* attacker = child->GetIAttackerPtr()) attacker->UpdateFighterTarget();
    }
}

void IAttacker::ValidateTauntTarget() {
    if (tauntTarget == nullptr) return;
    const IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr || !buffs->GetBoolModifier(BuffEntityBoolModifierType::HasTauntTarget)) {
        SetTauntTarget(nullptr);
        return;
    }
    const auto wellOf = [](const Entity* e) {
        const IChild* child = e != nullptr ? e->GetIChildPtr() : nullptr;
        return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    };
    if (wellOf(m_owner) != wellOf(tauntTarget)) SetTauntTarget(nullptr);
}

void IAttacker::RemoveTargetReferences(const Entity* entity) {
    if (entity == nullptr) return;
    if (entity == m_owner) {
        m_UserTarget = nullptr;
        const Galaxy* galaxy = m_owner->GetGalaxy();
        if (galaxy != nullptr && galaxy->IsStartedUp() && !IsDeadEntity(m_owner)) {
            EvaluateTargets();
            UpdateSquadFighterTargets();
        }
        for (Galaxy::EntityList& bank : m_bankTargets) bank.Clear();
        m_aiTarget = nullptr;
        UpdateSquadFighterTargets();
        tauntTarget = nullptr;
        UpdateSquadFighterTargets();
        return;
    }
    if (!IsDamageableOrSquad(entity)) return;
    if (entity == m_UserTarget) SetUserTarget(nullptr);
    if (entity->GetIDamagePtr() != nullptr) {
        for (Galaxy::EntityList& bank : m_bankTargets) bank.RemoveIfPresent(const_cast<Entity*>(entity));
    }
    if (entity == m_aiTarget) {
        m_aiTarget = nullptr;
        UpdateSquadFighterTargets();
    }
    if (entity == tauntTarget) {
        tauntTarget = nullptr;
        UpdateSquadFighterTargets();
    }
}

bool IAttacker::RefersToTarget(const Entity* entity) const {
    if (entity == m_UserTarget || entity == m_aiTarget || entity == tauntTarget) return true;
    for (const Galaxy::EntityList& bank : m_bankTargets) {
        for (const Entity* target : bank) {
            if (target == entity) return true;
        }
    }
    return false;
}

void IAttacker::RemoveNonEnemyTargets() {
    for (Entity* target : {m_UserTarget, m_aiTarget, tauntTarget}) {
        if (target != nullptr && !IsEnemyOf(m_owner, target)) RemoveTargetReferences(target);
    }
}

bool IAttacker::IsAutoAttackEnabled(UISimulationContext::Enum context) const {
    if (g_DebugMenu != nullptr && !g_DebugMenu->GetBool(DebugMenu::EnableAutoAttack)) return false;
    if (GetAutoAttackDisabledToggle().value) return false;
    if (autoAttackEnabledQueue.GetValue(autoAttackEnabled, context)) return true;
    return IsAutoAttackForced(m_owner);
}

BoolDebugMenuItem& GetWeaponsDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Weapons Disabled", false);
    return toggle;
}

BoolDebugMenuItem& GetAutoAttackDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Auto Attack Disabled", false);
    return toggle;
}

bool IsAutoAttackForced(const Entity* owner) {
    if (!IsFrigateWithRole(owner, FrigateRoleType::AntiMine)) return false;
    const IAttacker* attacker = owner->GetIAttackerPtr();
    if (attacker != nullptr) {
        const Entity* target = attacker->GetCurrentTarget();
        if (target != nullptr && target->GetISpaceMinePtr() != nullptr) return true;
    }
    const IOrder* order = owner->GetIOrderPtr();
    if (order != nullptr) {
        const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
        if (first != nullptr && first->m_target != nullptr && first->m_target->GetISpaceMinePtr() != nullptr) return true;
    }
    // Mines its player last saw in its well, unless it is out exploring.
    if (order != nullptr && order->HasCurrentOrder() && order->GetCurrentOrderType() == OrderType::EXPLORE) return false;
    const IMissionRosterMember* member = owner->GetIMissionRosterMemberPtr();
    const Entity* missionEntity = member != nullptr ? member->m_pMission : nullptr;
    const IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
    if (mission != nullptr && mission->GetMissionType() == MissionType::Explore) return false;
    const IChild* child = owner->GetIChildPtr();
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const IPlayerOwned* owned = owner->GetIPlayerOwnedPtr();
    const Galaxy* galaxy = owner->GetGalaxy();
    const OrbitBodyKnowledge* knowledge = galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
    if (well == nullptr || owned == nullptr || knowledge == nullptr) return false;
    return knowledge->HasMinesLastDetected(well, owned->GetPlayerIndex());
}

void IAttacker::SetAutoAttackRange(int range) {
    ZV_ASSERT_MSG(range > AutoAttackRange::Invalid && range < AutoAttackRange::Count,
                  u"autoAttackRange > AutoAttackRange::Invalid && autoAttackRange < AutoAttackRange::EnumSize");
    m_autoAttackRange = range;
    if (range == AutoAttackRange::None && m_owner != nullptr &&
        (m_owner->GetISquadPtr() != nullptr || m_owner->GetIFighterPtr() != nullptr)) {
        m_autoAttackRange = AutoAttackRange::LocalArea;
    }
    SetupActionGridSlots();
    // A new range re-anchors the automatic targets at the owner's present place; a fleet
    // member that follows another leader keeps the anchor its fleet gave it.
    IOrder* order = m_owner != nullptr ? m_owner->GetIOrderPtr() : nullptr;
    const IFleetMember* member = m_owner != nullptr ? m_owner->GetIFleetMemberPtr() : nullptr;
    if (order != nullptr && !(member != nullptr && member->IsFollowingFleetLeader())) order->SetAttackAnchor();
}

float IAttacker::GetAutoAttackRangeDistance() const {
    // A fleet member that does not lead keeps to its fleet's cohesion range.
    const IFleetMember* member = m_owner != nullptr ? m_owner->GetIFleetMemberPtr() : nullptr;
    if (member != nullptr && member->IsFollowingFleetLeader()) {
        const Entity* fleet = member->GetFleet();
        const IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
        if (part != nullptr) return GetCohesionRangeDistance(part->cohesionRange);
    }
    switch (m_autoAttackRange) {
        case AutoAttackRange::None:
            return 0.0f;
        case AutoAttackRange::LocalArea:
            return kLocalAreaDistance;
        case AutoAttackRange::GravityWell:
            return kGravityWellDistance;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return -1.0f;
    }
}

float IAttacker::GetCohesionRangeDistance(int cohesionRange) {
    switch (cohesionRange) {
        case CohesionRange::None:
            return 5000.0f;
        case CohesionRange::Near:
            return 7500.0f;
        case CohesionRange::Far:
            return 15000.0f;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return -1.0f;
    }
}

bool IAttacker::IsInCombat() const {
    if (m_owner == nullptr) return false;
    const IDamage* damage = m_owner->GetIDamagePtr();
    if (damage != nullptr && damage->WasRecentlyDamaged()) return true;
    const IWeaponOwner* weapons = m_owner->GetIWeaponOwnerPtr();
    return weapons != nullptr && weapons->IsAnyWeaponCoolingDown();
}

bool IAttacker::HasUsableAttack(const Entity* entity) {
    const IAttacker* attacker = entity != nullptr ? entity->GetIAttackerPtr() : nullptr;
    if (attacker == nullptr || attacker->GetAttackType() == -1) return false;
    const IWeaponOwner* owner = entity->GetIWeaponOwnerPtr();
    if (owner == nullptr) return true;
    const bool kept = owner->HoldsKeptAlwaysFiringWeapon();
#ifdef NDEBUG
    if (kept) return true;
#endif
    const std::vector<Entity*>& weapons = owner->GetWeapons();
    for (size_t slot = 0; slot < weapons.size(); ++slot) {
        const IWeapon* part = weapons[slot] != nullptr ? weapons[slot]->GetIWeaponPtr() : nullptr;
        if (part == nullptr || part->IsFireConstraintBlocked()) continue;
        if (!kept && part->m_def != nullptr && part->m_def->fireConstraintType == WeaponFireConstaintType::CanAlwaysFire) {
            owner->KeepAlwaysFiringWeapon(slot);
        }
        return true;
    }
    ZV_ASSERT_MSG(!kept, u"a kept always firing weapon is found afresh");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Bank targets.

Entity* IAttacker::GetTargetForBank(int index, Entity* target) {
    if (target == nullptr || target->GetISquadPtr() == nullptr) return target;
    // The i-th of the squad's fighters (in the children's order), counted in place.
    const IParent* parent = target->GetIParentPtr();
    if (parent == nullptr) return nullptr;
    const auto isFighter = [](Entity* child) { return child != nullptr && child->GetIFighterPtr() != nullptr; };
    int n = 0;
    for (Entity* child : parent->GetChildren()) n += isFighter(child) ? 1 : 0;
    if (n == 0) return nullptr;
    int i = ((index % n) + n) % n;
    for (Entity* child : parent->GetChildren()) {
        if (!isFighter(child)) continue;
        if (i == 0) return child;
        --i;
    }
    return nullptr;
}

bool IAttacker::IsBankFull(int bank) const {
    const IWeaponOwner* owner = m_owner != nullptr ? m_owner->GetIWeaponOwnerPtr() : nullptr;
    ZV_ASSERT_MSG(owner != nullptr, u"m_owner->GetIWeaponOwnerPtr() != 0");
    if (owner == nullptr || !IsBank(bank)) return true;
    return m_bankTargets[static_cast<size_t>(bank)].Size() >= owner->GetBankTargetLimit(bank);
}

bool IAttacker::DoesBankHaveTarget(const Entity* target, int bank) const {
    if (!IsBank(bank)) return false;
    return m_bankTargets[static_cast<size_t>(bank)].Contains(const_cast<Entity*>(target));
}

void IAttacker::ClearBankTargets(int bank) {
    if (IsBank(bank)) m_bankTargets[static_cast<size_t>(bank)].Clear();
}

void IAttacker::AddBankTarget(Entity* target, int bank) { AddBankTarget(target, bank, false); }

void IAttacker::AddAllowedBankTarget(Entity* target, int bank) { AddBankTarget(target, bank, true); }

void IAttacker::AddBankTarget(Entity* target, int bank, bool allowed) {
    ZV_ASSERT_MSG(target != nullptr && target != m_owner, u"(target != NULL) && (target != m_owner)");
    if (target == nullptr || !IsBank(bank)) return;
    ZV_ASSERT_MSG(target->GetIDamagePtr() != nullptr, u"target->GetIDamagePtr() != NULL");
    ZV_ASSERT_MSG(target->GetISquadPtr() == nullptr, u"target->GetISquadPtr() == NULL");
    // An add after a quiet allowed permission comes from the bank filling, which has just found
    // the bank with weapons, not full and without the target, and the target allowed (so alive
    // and attachable): those checks stay with debug builds, which ask them all again.
#ifdef NDEBUG
    if (!allowed)
#else
    static_cast<void>(allowed);
#endif
    {
        ZV_ASSERT_MSG(!IsBankFull(bank), u"!IsBankFull(iBank)");
        ZV_ASSERT_MSG(!DoesBankHaveTarget(target, bank), u"!DoesBankHaveTarget(target, static_cast< WeaponBank::Enum >(iBank))");
        const IWeaponOwner* owner = m_owner->GetIWeaponOwnerPtr();
        ZV_ASSERT_MSG(owner != nullptr && owner->BankHasWeapons(bank),
                      u"m_owner->GetIWeaponOwnerPtr()->BankHasWeapons(static_cast< WeaponBank::Enum >(iBank))");
        ZV_ASSERT_MSG(!IsDeadEntity(target), u"!target->GetIDamagePtr()->IsDead()");
        ZV_ASSERT_MSG(CanAttackTarget(target, m_owner) == AttackTargetStatus::Allowed, u"CanAttackTarget(target)");
        ZV_ASSERT_MSG(IsSafeToAttachTarget(target), u"IsSafeToAttachTarget(target)");
    }
    NoteTargetReference(target);
    // An allowed permission found the target attachable (damageable, not released) and the
    // fill runs for a living owner; debug builds ask again.
#ifdef NDEBUG
    if (allowed) {
        m_bankTargets[static_cast<size_t>(bank)].PushBack(target);
        return;
    }
#else
    ZV_ASSERT_MSG(!allowed || IsSafeToAttachTarget(target), u"an allowed bank target is safe to attach");
#endif
    if (IsSafeToAttachTarget(target)) m_bankTargets[static_cast<size_t>(bank)].PushBack(target);
}

namespace {

// The answer of ask, and whether asking reported anything (then it is asked again in each
// test, so that its reports come as they always did).
template <class Ask>
auto AskQuietly(Ask&& ask, bool& reported) {
    const ReportHold hold;
    auto answer = ask();
    reported = hold.HeldCount() > 0;
    return answer;
}

}  // namespace

// What filling the banks asks of the attacker's banks: whether each has weapons, its target
// limit and its direction, and the direction to the target last asked about. Asked at most
// once per evaluation (the primary target's fill and the further candidates' one): adding bank
// targets and asking permissions change none of them (nor move anything).
class IAttacker::BankFacts {
public:
    BankFacts(const Entity* owner, const IWeaponOwner* weapons)
        : m_owner(owner), m_weapons(weapons), m_spatial(owner->GetISpatialPtr()) {}

    // Inline in the fills, as they were while each fill had its own.
    [[gnu::always_inline]] bool HasWeapons(int bank) {
        Fact& fact = m_banks[static_cast<size_t>(bank)];
        if (!fact.hasWeaponsKnown) {
            fact.hasWeapons = m_weapons != nullptr && m_weapons->BankHasWeapons(bank);
            fact.hasWeaponsKnown = true;
        }
        return fact.hasWeapons;
    }

    // IAttacker::IsBankFull for a bank (in range) holding the list.
    [[gnu::always_inline]] bool IsFull(int bank, const Galaxy::EntityList& list) {
        Fact& fact = m_banks[static_cast<size_t>(bank)];
        if (!fact.limitKnown) {
            fact.limit = m_weapons->GetBankTargetLimit(bank);
            fact.limitKnown = true;
        }
        return list.Size() >= fact.limit;
    }

    // The bank has weapons and the target lies in its cone; the cosine of its angle off the
    // bank goes to the out value.
    [[gnu::always_inline]] bool Faces(const Entity* target, int bank, float* cosine) {
        if (m_spatial == nullptr || m_weapons == nullptr || !HasWeapons(bank)) return false;
        Fact& fact = m_banks[static_cast<size_t>(bank)];
        if (!fact.directionKnown) {
            fact.direction = GetWeaponBankDirection(m_spatial->basis.Rot, bank);
            fact.directionKnown = true;
        }
        if (target != m_target || !m_targetKnown) {
            m_unit = GetVectorBetweenEntities(m_owner, target);
            m_unit.Normalize();
            m_target = target;
            m_targetKnown = true;
        }
        const float c = GetWeaponBankConeCosineOfUnit(fact.direction, m_unit);
        if (cosine != nullptr) *cosine = c;
        return IsInWeaponBankConeByCosine(c);
    }

private:
    struct Fact {
        bool hasWeaponsKnown = false;
        bool hasWeapons = false;
        bool limitKnown = false;
        int limit = 0;
        bool directionKnown = false;
        Vector3 direction;
    };

    const Entity* m_owner;
    const IWeaponOwner* m_weapons;
    const ISpatial* m_spatial;
    std::array<Fact, IAttacker::kNumBanks> m_banks{};
    const Entity* m_target = nullptr;
    bool m_targetKnown = false;
    Vector3 m_unit;
};

namespace {

// A bank's angle to a target, from its cosine: worked out only when another bank's is too
// near to tell the nearer bank by the cosines alone.
struct BankAngle {
    float cosine = 1.0f;
    float angle = 0.0f;
    bool known = false;

    float Get() {
        if (!known) {
            angle = Math::ArcCosClamped(cosine);
            known = true;
        }
        return angle;
    }
};

// Whether the first angle is below the second. The arc cosine falls as the cosine rises, by at
// least as much, and its rounding is far below the margin: cosines further apart than it order
// the angles strictly the other way.
bool IsSmallerAngle(BankAngle& a, BankAngle& b) {
    constexpr float kCosineMargin = 1.0e-5f;
    bool smaller = false;
    if (a.cosine > b.cosine + kCosineMargin) {
        smaller = true;
    } else if (a.cosine < b.cosine - kCosineMargin) {
        smaller = false;
    } else {
        return a.Get() < b.Get();
    }
#ifndef NDEBUG
    ZV_ASSERT_MSG(smaller == (Math::ArcCosClamped(a.cosine) < Math::ArcCosClamped(b.cosine)),
                  u"the nearer bank by the cosines is the one by the angles");
#endif
    return smaller;
}

}  // namespace

void IAttacker::AssignPrimaryTarget(Entity* target) { AssignPrimaryTarget(target, nullptr); }

const Entity* IAttacker::AssignPrimaryTarget(Entity* target, const Entity* allowed) {
    std::optional<BankFacts> facts;
    return AssignPrimaryTarget(target, allowed, facts);
}

const Entity* IAttacker::AssignPrimaryTarget(Entity* target, const Entity* allowed, std::optional<BankFacts>& kept) {
    ZV_ASSERT_MSG(target != nullptr, u"target != NULL");
    if (target == nullptr || m_owner == nullptr) return nullptr;
    Entity* t = GetTargetForBank(m_owner->GetEntityID(), target);
    if (t == nullptr) return nullptr;
    // Asked quietly (or kept from the evaluation's ask), an allowed permission needs no asking
    // again in each bank's add; one whose asking reported is asked in the open, and again in
    // each add, as always.
    const int status = AskTargetPermission(t, allowed);
    const bool reported = status == AttackTargetStatus::Allowed && allowed != t;
    if (status != AttackTargetStatus::Allowed) return nullptr;
    if (!kept.has_value()) kept.emplace(m_owner, m_owner->GetIWeaponOwnerPtr());
    BankFacts& facts = *kept;
    for (int bank = 0; bank < kNumBanks; ++bank) {
        if (!facts.Faces(t, bank, nullptr)) continue;
        ClearBankTargets(bank);
        if (facts.IsFull(bank, m_bankTargets[static_cast<size_t>(bank)])) continue;
        if (reported) {
            AddBankTarget(t, bank);
        } else {
            AddAllowedBankTarget(t, bank);
        }
    }
    return reported ? nullptr : t;
}

void IAttacker::FillSecondaryBankTargets(const std::vector<Entity*>& candidates) {
    std::optional<BankFacts> facts;
    FillSecondaryBankTargets(candidates, facts);
}

void IAttacker::FillSecondaryBankTargets(const std::vector<Entity*>& candidates, std::optional<BankFacts>& kept) {
    if (candidates.empty() || m_owner == nullptr) return;
    const IChild* child = m_owner->GetIChildPtr();
    if (child == nullptr || child->GetParentOfKind(ParentKind::OrbitBody, true) == nullptr) return;
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner) == -1) return;
    const IWeaponOwner* weapons = m_owner->GetIWeaponOwnerPtr();
    if (weapons == nullptr) return;
    // Filling the banks changes nothing a permission asks of the attacker (its player, weapons,
    // orders and place): what it asks of the attacker alone is asked once for all candidates.
    const AttackPermission permission(m_owner);
    if (!kept.has_value()) kept.emplace(m_owner, weapons);
    BankFacts& facts = *kept;
    const auto isFull = [&](int bank) { return facts.IsFull(bank, m_bankTargets[static_cast<size_t>(bank)]); };
    for (Entity* candidate : candidates) {
        bool anyFree = false;
        for (int bank = 0; bank < kNumBanks; ++bank) anyFree = anyFree || (facts.HasWeapons(bank) && !isFull(bank));
        if (!anyFree) return;
        // Only a squad gives each bank its own target (one of its fighters).
        const bool squad = candidate != nullptr && candidate->GetISquadPtr() != nullptr;
        const auto bankTarget = [&](int bank) { return squad ? GetTargetForBank(bank, candidate) : candidate; };
        int best = -1;
        BankAngle bestAngle;
        bool bestQuiet = false;
        // The banks of one candidate ask the same target's permission (a squad's banks ask its
        // fighters in turn) and nothing changes until the candidate is filed: the answer is kept
        // while the target stays the same, unless asking it reported (then it is asked in every
        // bank, so its reports come as they always did).
        const Entity* asked = nullptr;
        int askedStatus = AttackTargetStatus::Allowed;
        for (int bank = 0; bank < kNumBanks; ++bank) {
            Entity* t = bankTarget(bank);
            BankAngle angle;
            if (t == nullptr) continue;
            if (t != asked) {
                bool reported = false;
                askedStatus = AskQuietly([&] { return permission.Status(t); }, reported);
                asked = t;
#ifndef NDEBUG
                if (!reported) {
                    const ReportHold hold;
                    const int fresh = CanAttackTarget(t, m_owner);
                    ZV_ASSERT_MSG(hold.HeldCount() > 0 || fresh == askedStatus, u"a bank permission is the one asked afresh");
                }
#endif
                if (reported) {
                    askedStatus = CanAttackTarget(t, m_owner);
                    asked = nullptr;
                }
            }
#ifndef NDEBUG
            else {
                const ReportHold hold;
                const int fresh = CanAttackTarget(t, m_owner);
                ZV_ASSERT_MSG(hold.HeldCount() > 0 || fresh == askedStatus, u"a kept bank permission is the one asked afresh");
            }
#endif
            if (askedStatus != AttackTargetStatus::Allowed || isFull(bank) || DoesBankHaveTarget(t, bank) ||
                !facts.Faces(t, bank, &angle.cosine)) {
                continue;
            }
            if (best == -1 || IsSmallerAngle(angle, bestAngle)) {
                best = bank;
                bestAngle = angle;
                bestQuiet = asked != nullptr;
            }
        }
        if (best == -1) continue;
        if (bestQuiet) {
            AddAllowedBankTarget(bankTarget(best), best);
        } else {
            AddBankTarget(bankTarget(best), best);
        }
    }
}

void IAttacker::EvaluateBankTargets(const std::vector<Entity*>* candidates) { EvaluateBankTargets(candidates, nullptr); }

void IAttacker::EvaluateBankTargets(const std::vector<Entity*>* candidates, const Entity* allowed,
                                    const Entity** primaryAllowed) {
    if (primaryAllowed != nullptr) *primaryAllowed = nullptr;
    if (IsSimulationDebugSwitchOn(GetWeaponsDisabledToggle())) return;
    if (m_owner == nullptr || m_owner->GetIWeaponOwnerPtr() == nullptr || IsDeadEntity(m_owner)) return;
    Entity* current = GetCurrentTarget();
    const Entity* primary = nullptr;
    {
        const FormerBankTargetsScope former(this, m_bankTargets);
        for (Galaxy::EntityList& bank : m_bankTargets) {
            if (!bank.IsEmpty()) bank.Clear();
        }
        std::optional<BankFacts> facts;
        if (current != nullptr) primary = AssignPrimaryTarget(current, allowed, facts);
        if (UsesSecondaryTargets() && candidates != nullptr) FillSecondaryBankTargets(*candidates, facts);
    }
    if (current != nullptr) m_owner->GetIWeaponOwnerPtr()->FireWeapons(m_bankTargets);
    // Filling the banks changes nothing a permission asks; firing changes nothing either
    // unless a shot is fired (a shot's damage and buffs may), and each shot leaves its bank's
    // last fire time at now.
    if (primaryAllowed != nullptr && primary != nullptr && !HasFiredNow(*m_owner->GetIWeaponOwnerPtr())) {
        *primaryAllowed = primary;
    }
}

void IAttacker::UpdateWeapons() {
    IWeaponOwner* weapons = m_owner != nullptr ? m_owner->GetIWeaponOwnerPtr() : nullptr;
    if (weapons != nullptr && GetCurrentTarget() != nullptr) weapons->FireWeapons(m_bankTargets);
}

// ---------------------------------------------------------------------------------------------
// Saved record and checksum.

void IAttacker::ReadContents(Archive& archive) {
    for (int bank = 0; bank < kNumBanks; ++bank) {
        FixedString<32> label;
        label.Format(u"BankTargets:%d", bank);
        Galaxy::EntityList& list = m_bankTargets[static_cast<size_t>(bank)];
        list.Clear();
        ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &list);
        archive.ReadObject(label.CStr(), reference);
    }
    ArchivableEntityPtr user(u"entityID", &m_UserTarget);
    archive.ReadObject(u"m_UserTarget", user);
    archive.ReadObject(u"EvalTargetsTimer", EvalTargetsTimer);
    ArchivableEntityPtr ai(u"entityID", &m_aiTarget);
    archive.ReadObject(u"m_aiTarget", ai);
    ArchivableEntityPtr(u"tauntTarget", &tauntTarget).ReadContents(archive);
    archive.ReadBool(u"autoAttackEnabled", autoAttackEnabled);
    ArchiveReader io(archive);
    io.Enum(u"m_autoAttackRange", m_autoAttackRange, AutoAttackRange::kNames);
    archive.ReadBool(u"m_canMoveToAttack", m_canMoveToAttack);
}

void IAttacker::WriteContents(Archive& archive) const {
    for (int bank = 0; bank < kNumBanks; ++bank) {
        FixedString<32> label;
        label.Format(u"BankTargets:%d", bank);
        ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &m_bankTargets[static_cast<size_t>(bank)]);
        archive.WriteObject(label.CStr(), reference);
    }
    const Entity* const user = m_UserTarget;
    ArchivableEntityPtr userReference(u"entityID", &user);
    archive.WriteObject(u"m_UserTarget", userReference);
    archive.WriteObject(u"EvalTargetsTimer", const_cast<Timer<1>&>(EvalTargetsTimer));
    const Entity* const ai = m_aiTarget;
    ArchivableEntityPtr aiReference(u"entityID", &ai);
    archive.WriteObject(u"m_aiTarget", aiReference);
    const Entity* const taunt = tauntTarget;
    ArchivableEntityPtr(u"tauntTarget", &taunt).WriteContents(archive);
    archive.WriteBool(u"autoAttackEnabled", autoAttackEnabled);
    ArchiveWriter io(archive);
    int range = m_autoAttackRange;
    io.Enum(u"m_autoAttackRange", range, AutoAttackRange::kNames);
    archive.WriteBool(u"m_canMoveToAttack", m_canMoveToAttack);
}

void IAttacker::CheckTargetsAfterLoad() {
    for (Entity** slot : {&m_UserTarget, &m_aiTarget, &tauntTarget}) {
        if (*slot != nullptr && !IsDamageableOrSquad(*slot)) {
            ZV_ASSERT_MSG(false, u"target->GetIDamagePtr() != NULL || target->GetISquadPtr() != NULL");
            *slot = nullptr;
        }
    }
    for (Galaxy::EntityList& bank : m_bankTargets) {
        std::vector<Entity*> invalid;
        for (Entity* e : bank) {
            if (e == nullptr || e->GetIDamagePtr() == nullptr) invalid.push_back(e);
        }
        if (invalid.empty()) continue;
        ZV_ASSERT_MSG(false, u"target->GetIDamagePtr() != NULL");
        for (Entity* e : invalid) bank.RemoveIfPresent(e);
    }
}

uint32_t IAttacker::GetCheckSum() const {
    const auto id = [](const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; };
    uint32_t sum = id(m_UserTarget);
    sum += CheckSum::Fletcher32(EvalTargetsTimer.IsValid() ? EvalTargetsTimer.GetElapsedTime() : 0.0f);
    sum += id(m_aiTarget) + id(tauntTarget);
    if (autoAttackEnabled) sum += 1;
    if (m_canMoveToAttack) sum += 1;
    return sum + static_cast<uint32_t>(m_autoAttackRange);
}

// ---------------------------------------------------------------------------------------------
// Attack permission.

namespace {

// GetAttackTargetStatus, telling also whether the target is a squad (when it got as far as
// asking).
int TargetStatus(const Entity* target, bool& squad) {
    // IsDamageableOrSquad and IsDeadEntity with the parts asked once.
    squad = false;
    if (target == nullptr) return AttackTargetStatus::InvalidWithNoReason;
    const IDamage* damage = target->GetIDamagePtr();
    squad = target->GetISquadPtr() != nullptr;
    if (damage == nullptr && !squad) return AttackTargetStatus::InvalidWithNoReason;
    // A fighter in its carrier's hangar is not out in space: nothing can reach it there (its
    // place is the carrier's, or where it docked when the carrier jumped away).
    if (const IFighter* fighter = const_cast<Entity*>(target)->GetIFighterPtr(); fighter != nullptr && fighter->isDocked) {
        return AttackTargetStatus::InvalidWithNoReason;
    }
    const IBuffContainer* buffs = const_cast<Entity*>(target)->GetIBuffContainerPtr();
    if (buffs != nullptr && buffs->IsImmuneToDamage()) return AttackTargetStatus::NotDamagableDueToBuffs;
    if (damage != nullptr && damage->IsDead) return AttackTargetStatus::TargetIsDead;
    if (squad && !HasFighters(target)) return AttackTargetStatus::SquadWithoutFighters;
    if (const Galaxy* galaxy = target->GetGalaxy(); galaxy != nullptr && galaxy->IsEntityReleased(target)) {
        ZV_ASSERT_MSG(false, u"!target->GetGalaxy()->IsEntityReleased(target)");
        return AttackTargetStatus::TargetIsReleased;
    }
    return AttackTargetStatus::Allowed;
}

}  // namespace

int GetAttackTargetStatus(const Entity* target) {
    bool squad = false;
    return TargetStatus(target, squad);
}

namespace {

// Whether a permission asks if the attacker's attack is usable: the answer counts only for an
// attacker that may attack structures only, but asking reports what it finds wrong with the
// weapons' fire constraints, so it is asked whenever it might report. It reports only while
// the owner has weapons and no kept always firing weapon answers for them; what else it asks
// (the attack type, the squad's fighter type) reports nothing, and keeping a weapon changes
// no answer.
bool AsksUsableAttack(const IWeaponOwner* weapons, bool structuresOnly) {
    return structuresOnly || (weapons != nullptr && !weapons->HoldsKeptAlwaysFiringWeapon());
}

int AttackStatus(const Entity* target, const Entity* attacker) {
    bool squad = false;
    const int status = TargetStatus(target, squad);
    if (status != AttackTargetStatus::Allowed) return status;
    if (attacker == nullptr) return AttackTargetStatus::Allowed;
    // The attacker's player, asked once for the enmity (IsEnemyOf) and the detection.
    const IPlayer* player = PlayerOf(attacker);
    if (const IPlayerOwned* owned = target->GetIPlayerOwnedPtr()) {
        const int targetOwner = owned->GetPlayerIndex();
        if (targetOwner == -1 || player == nullptr || !player->GetAlliance().IsHostileToPlayer(targetOwner)) {
            return AttackTargetStatus::NotEnemy;
        }
    }
    // What the attacker's player does not detect cannot be attacked; an attacker without a
    // player has been refused every owned target above.
    if (player != nullptr && !player->GetEntities().IsEntityDetected(target, IPlayerOwned::GetEntityPlayerOwnerIndex(attacker))) {
        return AttackTargetStatus::NotDetected;
    }
    const IWeaponOwner* weapons = attacker->GetIWeaponOwnerPtr();
    const IWeaponOwnerDefinition* definition = weapons != nullptr ? weapons->GetDefinition() : nullptr;
    if (squad && !CanHitStrikeCraft(attacker)) return AttackTargetStatus::CantFireAtFighters;
    const bool structuresOnly = definition != nullptr && definition->canOnlyTargetStructures;
    if (AsksUsableAttack(weapons, structuresOnly) && IAttacker::HasUsableAttack(attacker) && structuresOnly &&
        !IsStructure(target)) {
        return AttackTargetStatus::CanOnlyAttackStructures;
    }
    if (CanMove(attacker)) {
        if (attacker->GetIMovePtr()->CheckMoveToTarget(target, false, true) != 0) return AttackTargetStatus::CantMoveToTarget;
        return AttackTargetStatus::Allowed;
    }
    const float range = weapons != nullptr ? weapons->GetWeaponRange() : 0.0f;
    if (GetDistanceBetweenEntities(attacker, target, true) > range) return AttackTargetStatus::CantMoveAndTargetNotInRange;
    return AttackTargetStatus::Allowed;
}

}  // namespace

AttackPermission::AttackPermission(const Entity* attacker)
    : m_attacker(attacker),
      m_player(attacker != nullptr ? PlayerOf(attacker) : nullptr),
      m_ownedIndex(IPlayerOwned::GetEntityPlayerOwnerIndex(attacker)),
      m_definition(nullptr),
      m_canMove(attacker != nullptr && CanMove(attacker)) {
    if (attacker == nullptr) return;
    const IWeaponOwner* weapons = attacker->GetIWeaponOwnerPtr();
    m_definition = weapons != nullptr ? weapons->GetDefinition() : nullptr;
    if (AsksUsableAttack(weapons, m_definition != nullptr && m_definition->canOnlyTargetStructures)) {
        m_usableAttack = AskQuietly([attacker] { return IAttacker::HasUsableAttack(attacker); }, m_askUsableEachTime);
    }
    if (m_canMove) {
        m_move.emplace(*attacker->GetIMovePtr());
        m_moveDetectsAsStatus = m_move->DetectsAs(m_player, m_ownedIndex);
    } else if (weapons != nullptr) {
        m_range = AskQuietly([weapons] { return weapons->GetWeaponRange(); }, m_askRangeEachTime);
    }
}

AttackPermission::~AttackPermission() = default;

// AttackStatus's tests in its order.
int AttackPermission::Status(const Entity* target) const {
    bool squad = false;
    const int status = TargetStatus(target, squad);
    if (status != AttackTargetStatus::Allowed) return status;
    if (m_attacker == nullptr) return AttackTargetStatus::Allowed;
    if (const IPlayerOwned* owned = target->GetIPlayerOwnedPtr()) {
        const int targetOwner = owned->GetPlayerIndex();
        if (targetOwner == -1 || m_player == nullptr || !m_player->GetAlliance().IsHostileToPlayer(targetOwner)) {
            return AttackTargetStatus::NotEnemy;
        }
    }
    if (m_player != nullptr && !m_player->GetEntities().IsEntityDetected(target, m_ownedIndex)) {
        return AttackTargetStatus::NotDetected;
    }
    if (squad && !CanHitStrikeCraft(m_attacker)) return AttackTargetStatus::CantFireAtFighters;
    const bool usable = m_askUsableEachTime ? IAttacker::HasUsableAttack(m_attacker) : m_usableAttack;
    if (usable && m_definition != nullptr && m_definition->canOnlyTargetStructures && !IsStructure(target)) {
        return AttackTargetStatus::CanOnlyAttackStructures;
    }
    if (m_canMove) {
        if (m_move->Check(target, m_moveDetectsAsStatus && m_player != nullptr) != 0) return AttackTargetStatus::CantMoveToTarget;
        return AttackTargetStatus::Allowed;
    }
    const IWeaponOwner* weapons = m_attacker->GetIWeaponOwnerPtr();
    const float range = m_askRangeEachTime && weapons != nullptr ? weapons->GetWeaponRange() : m_range;
    if (GetDistanceBetweenEntities(m_attacker, target, true) > range) return AttackTargetStatus::CantMoveAndTargetNotInRange;
    return AttackTargetStatus::Allowed;
}

int CanAttackTarget(const Entity* target, const Entity* attacker, bool showMessages) {
    const int status = AttackStatus(target, attacker);
    if (showMessages && status != AttackTargetStatus::Allowed) {
        const Char* event = AttackTargetStatus::GetEventName(status);
        if (event != nullptr) PostGameEvent(event, AttackTargetStatus::GetMessage(status));
    }
    return status;
}

int GetEntityMainAttackType(const Entity* entity) {
    const IAttacker* attacker = entity != nullptr ? entity->GetIAttackerPtr() : nullptr;
    return attacker != nullptr ? attacker->GetAttackType() : -1;
}

}  // namespace Zorv
