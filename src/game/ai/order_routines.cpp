#include "game/ai/order_routines.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/support/orders/order_type.h"

namespace Zorv {

namespace {

IEnvoy* EnvoyOf(Entity* owner, OrderRoutine::Kind kind) {
    return kind == OrderRoutine::EnvoyEspionage && owner != nullptr ? owner->GetIEnvoyPtr() : nullptr;
}

}  // namespace

void OrderRoutine::Update(float) {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->Update();
}

void OrderRoutine::OnStart() {
    if (IEnvoy* envoy = EnvoyOf(owner, kind)) envoy->StartTrip();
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
    } else if (kind == FighterAttack) {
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
    } else if (kind == FighterAttack) {
        archive.WriteInt(u"state", fighterState);
    }
}

uint32_t OrderRoutine::GetCheckSum() const {
    uint32_t sum = isDone ? 1u : 0u;
    if (kind == BombPlanet) sum += static_cast<uint32_t>(bombState) + CheckSum::Fletcher32(lastRefreshTime);
    if (kind == UseTargetAbility) sum += usedAbility ? 1u : 0u;
    if (kind == FighterAttack) sum += static_cast<uint32_t>(fighterState);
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
}

void OrderAI::FinishAllRoutines() {
    for (OrderRoutine& routine : routines) routine.Finish();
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

}  // namespace Zorv
