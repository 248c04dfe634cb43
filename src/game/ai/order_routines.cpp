#include "game/ai/order_routines.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

IEnvoy* EnvoyOf(Entity* owner, OrderRoutine::Kind kind) {
    return kind == OrderRoutine::EnvoyEspionage && owner != nullptr ? owner->GetIEnvoyPtr() : nullptr;
}

// The fighters of a squad owner, in the order they joined; null for other owners.
const List<Entity*>* SquadFightersOf(Entity* owner) {
    const ISquad* squad = owner != nullptr ? owner->GetISquadPtr() : nullptr;
    return squad != nullptr ? &squad->fighters : nullptr;
}

FighterRoutines* FighterRoutinesOf(Entity* fighter) {
    IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    return part != nullptr ? &part->routines : nullptr;
}

// The launch: out of the hangar at the fighter's hangar point, with the carrier's velocity,
// towards the carrier's position plus the fighter's launch offset.
void StartLaunch(Entity* fighter) {
    IFighter* part = fighter->GetIFighterPtr();
    part->SetIsDocked(false);
    GalaxyBasis hangar;
    if (!part->GetHangarBasis(hangar)) return;
    if (ISpatial* spatial = fighter->GetISpatialPtr()) spatial->basis = hangar;
    Entity* carrier = part->GetSquadOwner();
    const IRigidBody* carrierBody = carrier != nullptr ? carrier->GetIRigidBodyPtr() : nullptr;
    if (IRigidBody* body = fighter->GetIRigidBodyPtr()) {
        const Vector3 velocity = carrierBody != nullptr ? carrierBody->linearVelocity : Vector3();
        body->linearVelocity = velocity;
        body->linearMomentum = velocity * body->GetEffectiveMass();
    }
    Vector3 offset;
    part->GetLaunchOffset(offset);
    if (IMove* mover = fighter->GetIMovePtr()) mover->MoveToTargetWithOffset(carrier, offset);
}

}  // namespace

void OrderRoutine::Update(float) {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->Update();
    if (kind == FighterAttack && owner != nullptr && owner->GetIFighterPtr() != nullptr) {
        if (IAttacker* attacker = owner->GetIAttackerPtr()) attacker->EvaluateTargets();
    }
}

void OrderRoutine::OnStart() {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->StartTrip();
    IFighter* fighter = owner != nullptr ? owner->GetIFighterPtr() : nullptr;
    if (fighter == nullptr) return;
    if (kind == FighterLaunch) StartLaunch(owner);
    if (kind == FighterDock && (fighter->isDocked || fighter->GetSquadOwner() == nullptr)) Finish();
}

void OrderRoutine::OnFinish() {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->EndTrip();
}

void OrderRoutine::ReadState(Archive& archive) {
    Routine::ReadState(archive);
    if (kind == BombPlanet) {
        archive.ReadInt(u"State", bombState);
        archive.ReadFloat(u"lastRefreshTime", lastRefreshTime);
    } else if (kind == UseTargetAbility) {
        archive.ReadBool(u"usedAbility", usedAbility);
    } else if (kind == FighterAttack || kind == FighterDock) {
        archive.ReadInt(u"state", fighterState);
    }
}

void OrderRoutine::WriteState(Archive& archive) {
    Routine::WriteState(archive);
    if (kind == BombPlanet) {
        archive.WriteInt(u"State", bombState);
        archive.WriteFloat(u"lastRefreshTime", lastRefreshTime);
    } else if (kind == UseTargetAbility) {
        archive.WriteBool(u"usedAbility", usedAbility);
    } else if (kind == FighterAttack || kind == FighterDock) {
        archive.WriteInt(u"state", fighterState);
    }
}

uint32_t OrderRoutine::GetCheckSum() const {
    uint32_t sum = isDone ? 1u : 0u;
    if (kind == BombPlanet) sum += static_cast<uint32_t>(bombState) + CheckSum::Fletcher32(lastRefreshTime);
    if (kind == UseTargetAbility) sum += usedAbility ? 1u : 0u;
    if (kind == FighterAttack || kind == FighterDock) sum += static_cast<uint32_t>(fighterState);
    return sum;
}

OrderAI::OrderAI(Entity* owner_)
    : owner(owner_),
      routines{{owner_, OrderRoutine::AttackTarget},     {owner_, OrderRoutine::BombPlanet},
               {owner_, OrderRoutine::Explore},          {owner_, OrderRoutine::MoveToTarget},
               {owner_, OrderRoutine::UseTargetAbility}, {owner_, OrderRoutine::FighterAttack},
               {owner_, OrderRoutine::EnvoyEspionage}} {}

OrderRoutine* OrderAI::GetRoutineForOrderType(int orderType, bool usesFighterAttack) {
    switch (orderType) {
        case OrderType::NONE:
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
        case OrderType::LAUNCH:
            return nullptr;
        case OrderType::ATTACK:
        case OrderType::ATTACKAUTO:
            return &routines[usesFighterAttack ? OrderRoutine::FighterAttack : OrderRoutine::AttackTarget];
        case OrderType::BOMB:
        case OrderType::BOMBAUTO:
            return &routines[OrderRoutine::BombPlanet];
        case OrderType::EXPLORE:
            return &routines[OrderRoutine::Explore];
        case OrderType::MOVETOLERANCE:
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::FORCEHYPERSPACE:
        case OrderType::EXITGRAVITYWELL:
        case OrderType::Retreat:
            return &routines[OrderRoutine::MoveToTarget];
        case OrderType::USETARGETABILITY:
        case OrderType::USETARGETABILITYAUTO:
            return &routines[OrderRoutine::UseTargetAbility];
        case OrderType::ENVOYESPIONAGE:
            return &routines[OrderRoutine::EnvoyEspionage];
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

void OrderAI::StartRoutineForCurrentOrder(int orderType, bool usesFighterAttack) {
    OrderRoutine* routine = GetRoutineForOrderType(orderType, usesFighterAttack);
    if (routine != nullptr) routine->Start();
    const List<Entity*>* fighters = SquadFightersOf(owner);
    if (fighters == nullptr) return;
    for (Entity* fighter : *fighters) {
        const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        if (part == nullptr || part->squad == nullptr) continue;
        const IOrder* squadOrders = part->squad->GetIOrderPtr();
        FighterRoutinesOf(fighter)->StartRoutineForOrderType(squadOrders != nullptr ? squadOrders->GetCurrentOrderType()
                                                                                    : static_cast<int>(OrderType::NONE));
    }
}

void OrderAI::FinishAllRoutines() {
    for (OrderRoutine& routine : routines) routine.Finish();
    // A channelled ability lasts only as long as the order that cast it.
    if (IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr) {
        buffs->FinishChannellingBuffs();
    }
    const List<Entity*>* fighters = SquadFightersOf(owner);
    if (fighters == nullptr) return;
    for (Entity* fighter : *fighters) {
        if (FighterRoutines* set = FighterRoutinesOf(fighter)) set->FinishAll();
    }
}

// ---- A fighter's routines ----

FighterRoutines::FighterRoutines(Entity* owner_)
    : routines{{owner_, OrderRoutine::FighterAttack},
               {owner_, OrderRoutine::FighterDock},
               {owner_, OrderRoutine::FighterFormUp},
               {owner_, OrderRoutine::FighterLaunch},
               {owner_, OrderRoutine::FighterMove}} {}

OrderRoutine* FighterRoutines::GetRoutineForOrderType(int squadOrderType) {
    switch (squadOrderType) {
        case OrderType::NONE:
            return &routines[FormUp];
        case OrderType::ATTACK:
        case OrderType::ATTACKAUTO:
            return &routines[Attack];
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
            return &routines[Dock];
        case OrderType::LAUNCH:
            return &routines[Launch];
        case OrderType::MOVETOLERANCE:
        case OrderType::MOVEARBITRARY:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::FORCEHYPERSPACE:
        case OrderType::EXITGRAVITYWELL:
        case OrderType::Retreat:
            return &routines[Move];
        default:
            return nullptr;
    }
}

void FighterRoutines::StartRoutineForOrderType(int squadOrderType) {
    current = GetRoutineForOrderType(squadOrderType);
    if (current != nullptr) current->Start();
}

void FighterRoutines::FinishAll() {
    for (OrderRoutine& routine : routines) routine.Finish();
    current = nullptr;
}

void FighterRoutines::ReadState(Archive& archive) {
    for (OrderRoutine& routine : routines) routine.ReadState(archive);
    current = nullptr;
}

void FighterRoutines::WriteState(Archive& archive) {
    for (OrderRoutine& routine : routines) routine.WriteState(archive);
}

uint32_t FighterRoutines::GetCheckSum() const {
    uint32_t sum = 0;
    for (const OrderRoutine& routine : routines) sum += routine.IsDone() ? 1u : 0u;
    return sum;
}

uint32_t OrderAI::GetCheckSum() const {
    uint32_t sum = 0;
    for (const OrderRoutine& routine : routines) sum += routine.GetCheckSum();
    return sum;
}

void OrderAI::ReadState(Archive& archive) {
    for (OrderRoutine& routine : routines) routine.ReadState(archive);
}

void OrderAI::WriteState(Archive& archive) {
    for (OrderRoutine& routine : routines) routine.WriteState(archive);
}

bool OrderAI::CanUpdate(bool requireAbilityOrderWhenDisabled) const {
    if (owner == nullptr) return false;
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr(); buffs != nullptr && buffs->IsChannelling()) return false;
    if (owner->GetIHyperspacePtr() != nullptr && IHyperspace::GetState(owner) != 0) return false;
    const IBuildOverTime* build = owner->GetIBuildOverTimePtr();
    if (build == nullptr) return true;
    switch (build->GetFunctionalState()) {
        case IBuildOverTime::FunctionalState::Functional: return true;
        case IBuildOverTime::FunctionalState::Disabled: {
            if (!requireAbilityOrderWhenDisabled) return true;
            const IOrder* order = owner->GetIOrderPtr();
            const int type = order != nullptr ? order->GetCurrentOrderType() : static_cast<int>(OrderType::NONE);
            return type == OrderType::USETARGETABILITY || type == OrderType::USETARGETABILITYAUTO;
        }
        default: return false;
    }
}

bool OrderAI::UsesFastTargetEvaluation() const {
    if (!CanHitStrikeCraft(owner)) return false;
    if (owner->GetIFrigatePtr() != nullptr) return IsFrigateWithRole(owner, FrigateRoleType::AntiFighter);
    const IPlanetModule* module = owner->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* definition = module != nullptr ? module->GetDefinition() : nullptr;
    return definition != nullptr && definition->planetModuleRoleType == PlanetModuleRoleType::HANGARDEFENSE;
}

void OrderAI::UpdateAttacker() {
    IAttacker* attacker = owner != nullptr ? owner->GetIAttackerPtr() : nullptr;
    if (attacker == nullptr) return;
    if (UsesFastTargetEvaluation()) attacker->EvaluateTargets();
    attacker->FireAtBankTargets();
}

void OrderAI::SlowUpdate() {
    if (owner == nullptr || IsCargoShipEntity(owner)) return;
    const IOrder* order = owner->GetIOrderPtr();
    if (order != nullptr && order->GetCurrentOrderType() == OrderType::AUTODOCK) return;
    IAttacker* attacker = owner->GetIAttackerPtr();
    if (attacker != nullptr && !UsesFastTargetEvaluation()) attacker->EvaluateTargets();
}

}  // namespace Zorv
