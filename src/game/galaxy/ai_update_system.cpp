// The AI update system's callbacks, its step and its saved record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/parallel_loop.h"

#include "game/ai/computer_player_steps.h"
#include "game/ai/order_routines.h"
#include "game/core/hud_chat_window.h"
#include "game/core/game_save_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

bool IsDead(Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    return damage != nullptr && damage->IsDead;
}

// Prefetch hints (they read nothing the simulation decides on): every cache line of an
// object, and a list's sentinel node, whose link leads to the first node.
constexpr uintptr_t kCacheLine = 64;

void PrefetchBytes(const void* begin, size_t bytes) {
    const uintptr_t end = reinterpret_cast<uintptr_t>(begin) + bytes;
    for (uintptr_t line = reinterpret_cast<uintptr_t>(begin) & ~(kCacheLine - 1); line < end; line += kCacheLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

template <class T>
void PrefetchWhole(const T* object) {
    if (object != nullptr) PrefetchBytes(object, sizeof(T));
}

template <class L>
void PrefetchListSentinel(const L& list) {
    if (!list.IsEmpty()) __builtin_prefetch(list.End().GetInternalNodePtr());
}

// The order the galaxy update steps the updaters in, which is also their saved order.
constexpr AIUpdateSystem::Updater kStepOrder[] = {
    AIUpdateSystem::ModuleUpdater,       AIUpdateSystem::StarBaseUpdater,      AIUpdateSystem::CapitalShipUpdater,
    AIUpdateSystem::TitanUpdater,        AIUpdateSystem::FrigateUpdater,       AIUpdateSystem::SpaceMineUpdater,
    AIUpdateSystem::SquadUpdater,        AIUpdateSystem::FighterUpdater,       AIUpdateSystem::PlanetAIUpdater,
    AIUpdateSystem::PlanetOrderAIUpdater, AIUpdateSystem::NormalPlayerUpdater, AIUpdateSystem::AllPlayerUpdater,
};
// The saved order: the ship and structure updaters first, then the planets, squads,
// fighters and players.
constexpr AIUpdateSystem::Updater kSavedOrder[] = {
    AIUpdateSystem::ModuleUpdater,       AIUpdateSystem::StarBaseUpdater,      AIUpdateSystem::TitanUpdater,
    AIUpdateSystem::SpaceMineUpdater,    AIUpdateSystem::CapitalShipUpdater,   AIUpdateSystem::FrigateUpdater,
    AIUpdateSystem::PlanetAIUpdater,     AIUpdateSystem::PlanetOrderAIUpdater, AIUpdateSystem::SquadUpdater,
    AIUpdateSystem::FighterUpdater,      AIUpdateSystem::NormalPlayerUpdater,  AIUpdateSystem::AllPlayerUpdater,
};
constexpr int kPlanetUpdaterRenamedVersion = 193;

}  // namespace

void AIUpdateSystem::FastOrderAIUpdateCallback::Update(Entity* entity) {
    if (IsDead(entity)) return;
    IOrder* order = entity->GetIOrderPtr();
    if (order == nullptr) return;
    IComputerPlayerSteps* steps = GetComputerPlayerSteps();
    // Without a computer player the commanded orders still run their routines.
    const bool mayAct = steps == nullptr || steps->MayAct(entity, false);
    order->FastUpdate(0.0f, mayAct);
}

void AIUpdateSystem::FastOrderAIUpdateCallback::Prefetch(Entity* entity, int stage) {
    if (entity == nullptr) return;
    switch (stage) {
        case 4:
            // Its type's table and first members.
            __builtin_prefetch(entity);
            return;
        case 3: {
            // The parts the order's step reads: the death flag, the order with its routines,
            // the mover, the ship's steering state, the buffs and jump state the order AI's
            // test reads, the parent link the well searches start from, the attacker and the
            // formation membership.
            if (const IDamage* damage = entity->GetIDamagePtr()) __builtin_prefetch(&damage->IsDead);
            PrefetchWhole(entity->GetIOrderPtr());
            PrefetchWhole(entity->GetIMovePtr());
            if (const IShipPhysics* physics = entity->GetIShipPhysicsPtr()) PrefetchWhole(&physics->state);
            if (const IBuffContainer* buffs = entity->GetIBuffContainerPtr()) __builtin_prefetch(&buffs->GetBuffs());
            if (const IHyperspace* hyperspace = entity->GetIHyperspacePtr()) __builtin_prefetch(&hyperspace->m_state);
            if (const IChild* child = entity->GetIChildPtr()) PrefetchWhole(child);
            PrefetchWhole(entity->GetIAttackerPtr());
            PrefetchWhole(entity->GetIFormationMemberPtr());
            return;
        }
        case 2:
            // The sentinels of the order and move lists (their first nodes' links), and the
            // formation the unit keeps station in.
            if (const IOrder* order = entity->GetIOrderPtr()) PrefetchListSentinel(order->GetSegments());
            if (const IMove* move = entity->GetIMovePtr()) PrefetchListSentinel(move->GetMoveSegments());
            if (const IFormationMember* member = entity->GetIFormationMemberPtr()) {
                if (const Entity* formation = member->GetFormation()) __builtin_prefetch(formation);
            }
            return;
        case 1:
            // The current order and move segments, and the formation's own part.
            if (const IOrder* order = entity->GetIOrderPtr()) {
                if (const IOrder::OrderSegment* head = order->GetFirstOrderSegment()) __builtin_prefetch(head);
            }
            if (const IMove* move = entity->GetIMovePtr()) {
                if (const IMove::MoveSegment* current = move->GetCurrentMoveSegment()) PrefetchWhole(current);
            }
            if (const IFormationMember* member = entity->GetIFormationMemberPtr()) {
                if (Entity* formation = member->GetFormation()) PrefetchWhole(formation->GetIFormationPtr());
            }
            return;
        default:
            // The head order's target (its routine asks whether it is gone), the move segment
            // after the current one (the step reads it as the next goal), and the current
            // one's target.
            if (const IOrder* order = entity->GetIOrderPtr()) {
                const IOrder::OrderSegment* head = order->GetFirstOrderSegment();
                if (head != nullptr && head->m_target != nullptr) __builtin_prefetch(head->m_target);
            }
            if (const IMove* move = entity->GetIMovePtr()) {
                const IMove::MoveSegment* current = move->GetCurrentMoveSegment();
                if (const IMove::MoveSegment* next = move->GetNextMoveSegment()) PrefetchWhole(next);
                if (current != nullptr && current->target != nullptr) __builtin_prefetch(current->target);
            }
            return;
    }
}

void AIUpdateSystem::FastFighterAIUpdateCallback::Prefetch(Entity* fighter, int stage) {
    if (fighter == nullptr) return;
    const IFighter* part = stage < 5 ? fighter->GetIFighterPtr() : nullptr;
    // The squad's head order, whose type picks the fighter's routine, three links behind the
    // squad's order part.
    const IOrder* squadOrder = stage < 3 && part != nullptr && part->squad != nullptr ? part->squad->GetIOrderPtr() : nullptr;
    switch (stage) {
        case 5:
            __builtin_prefetch(fighter);
            return;
        case 4:
            // The parts the fighter's routines and weapons read: its fighter part with the
            // routines, the death flag, the attacker with its bank targets, the weapons, the
            // buffs, the steering state and the mover.
            PrefetchWhole(part);
            if (const IDamage* damage = fighter->GetIDamagePtr()) __builtin_prefetch(&damage->IsDead);
            PrefetchWhole(fighter->GetIAttackerPtr());
            PrefetchWhole(fighter->GetIWeaponOwnerPtr());
            if (const IBuffContainer* buffs = fighter->GetIBuffContainerPtr()) __builtin_prefetch(&buffs->GetBuffs());
            if (const IShipPhysics* physics = fighter->GetIShipPhysicsPtr()) PrefetchWhole(&physics->state);
            PrefetchWhole(fighter->GetIMovePtr());
            return;
        case 3:
            // Its squad, the sentinels of its bank target lists and its weapon table.
            if (part != nullptr && part->squad != nullptr) __builtin_prefetch(part->squad);
            if (const IAttacker* attacker = fighter->GetIAttackerPtr()) {
                for (const Galaxy::EntityList& targets : attacker->GetBankTargets()) PrefetchListSentinel(targets);
            }
            if (const IWeaponOwner* weapons = fighter->GetIWeaponOwnerPtr()) {
                if (!weapons->GetWeapons().empty()) __builtin_prefetch(weapons->GetWeapons().data());
            }
            return;
        case 2:
            if (squadOrder != nullptr) __builtin_prefetch(&squadOrder->GetSegments());
            return;
        case 1:
            if (squadOrder != nullptr) PrefetchListSentinel(squadOrder->GetSegments());
            return;
        default:
            if (squadOrder != nullptr) {
                if (const IOrder::OrderSegment* head = squadOrder->GetFirstOrderSegment()) __builtin_prefetch(head);
            }
            return;
    }
}

void AIUpdateSystem::SlowOrderAIUpdateCallback::Update(Entity* entity) {
    if (IsDead(entity)) return;
    const IChild* child = entity->GetIChildPtr();
    // In hyperspace: nothing.
    if (child == nullptr || child->GetParentOfKind(ParentKind::OrbitBody, true) == nullptr) return;
    IComputerPlayerSteps* steps = GetComputerPlayerSteps();
    IOrder* order = entity->GetIOrderPtr();
    // Without installed steps the unit's own order AI decides (human and computer players'
    // units alike).
    const bool mayAct = steps != nullptr ? steps->MayAct(entity, true)
                                         : order != nullptr && order->GetOrderAI().CanUpdate(true);
    if (mayAct) {
        if (steps != nullptr) {
            steps->AutomaticAction(entity);
        } else {
            order->GetOrderAI().SlowUpdate();
        }
        return;
    }
    // A structure disabled by a buff still casts and switches off its abilities.
    const bool mayCast = steps != nullptr ? steps->MayAct(entity, false)
                                          : order != nullptr && order->GetOrderAI().CanUpdate(false);
    if (!mayCast || IsCargoShipEntity(entity)) return;
    if (order != nullptr && order->GetCurrentOrderType() == OrderType::AUTODOCK) return;
    if (steps != nullptr) {
        steps->IdleSteps(entity);
    } else if (order != nullptr) {
        order->GetOrderAI().UseRandomAutoCastAbility();
        order->GetOrderAI().SwitchOffToggleAbilities();
    }
}

void AIUpdateSystem::SlowPlanetAIUpdateCallback::Update(Entity* planet) {
    if (IsDead(planet)) return;
    IComputerPlayerSteps* steps = GetComputerPlayerSteps();
    const Galaxy* galaxy = planet->GetGalaxy();
    if (steps != nullptr && galaxy != nullptr) {
        for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
            const IPlayer* part = player->GetIPlayerPtr();
            if (part != nullptr && part->GetIndex() > 9) steps->PlanetAIPerPlayer(planet, player);
        }
        steps->PlanetAIOwnStep(planet);
    }
    // The planet's own staggered step: envoy bonuses past their timeout decay, with or
    // without a computer player.
    if (IPlanet* part = planet->GetIPlanetPtr()) part->DecayPlanetaryEnvoyBonuses();
}

void AIUpdateSystem::FastFighterAIUpdateCallback::Update(Entity* fighter) {
    if (IsDead(fighter)) return;
    // Without a computer player every player's fighters still fly their squads' orders.
    if (IComputerPlayerSteps* steps = GetComputerPlayerSteps()) {
        steps->FighterStep(fighter);
    } else {
        UpdateFighterAI(fighter);
    }
}

void AIUpdateSystem::SlowFighterAIUpdateCallback::Update(Entity* fighter) {
    if (IsDead(fighter)) return;
    // The fighter's own target evaluation (it follows its squad's target).
    if (IAttacker* attacker = fighter->GetIAttackerPtr()) attacker->EvaluateTargets();
}

void AIUpdateSystem::PlayerAIUpdateCallback::Update(Entity* player) {
    // Every player's AI update recounts its sensor summary (human players' too); the computer
    // player's update does so itself before its own steps.
    if (IComputerPlayerSteps* steps = GetComputerPlayerSteps()) {
        steps->PlayerAIUpdate(player);
        return;
    }
    IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part != nullptr && player->GetGalaxy() != nullptr) part->GetSensorInfo().Update(*player->GetGalaxy());
}

void AIUpdateSystem::PlayerAIUpdateAllianceOffersCallback::Update(Entity* player) {
    if (IsSimulationDebugSwitchOn(GetAIDisabledToggle())) return;
    IComputerPlayerSteps* steps = GetComputerPlayerSteps();
    const IPlayer* part = player->GetIPlayerPtr();
    if (steps == nullptr || part == nullptr) return;
    if (part->GetVictoryStatus() == IPlayer::kVictoryStatusLost || !part->IsPlayerAIControlActive()) return;
    std::vector<int> others;
    steps->GetPlayersToConsider(player, others);
    for (int other : others) {
        for (int type = 0; type < AllianceType::Count; ++type) {
            // As an offer: both sides' relationships must meet the type's requirement.
            const int code = part->GetAlliance().GetAllianceChangeBlockReason(other, type, true, false);
            if (code == 0 || code == 4) steps->HandleAlliancePair(player, other, type);
        }
    }
}

void AIUpdateSystem::Update() {
    // The updaters run one entity at a time on this thread: their target searches may share
    // their candidates' tests out over the parallel loop.
    const IAttacker::SharedTargetSearches shared;
    // The first looks of the target walks of the units about to search, taken on the parallel
    // loop against the state at the step's start (each search takes its own only while nothing
    // it was taken from has changed).
    thread_local std::vector<PreparedTargetWalks::Unit> units;
    units.clear();
    if (ParallelLoop::GetWorkerCount() > 1) {
        thread_local std::vector<Entity*> fast;
        thread_local std::vector<Entity*> slow;
        for (Updater kind : kStepOrder) {
            const EntityStaggerUpdater& updater = updaters[kind];
            if (updater.fastCallback != &fastOrder) continue;
            fast.clear();
            slow.clear();
            updater.PeekVisits(fast, slow);
            for (Entity* entity : fast) units.push_back(PreparedTargetWalks::Unit{entity, true});
            for (Entity* entity : slow) units.push_back(PreparedTargetWalks::Unit{entity, false});
        }
    }
    const PreparedTargetWalks prepared(units);
    // The units' setting changes (automatic attack ranges given by the missions and the idle
    // frigates' step, a dozen a tick in a large game) rebuild the action grid once, after
    // the step.
    const ActionGridRebuildsHeld heldRebuilds;
    for (Updater kind : kStepOrder) updaters[kind].Update(false);
}

void AIUpdateSystem::ReadContents(Archive& archive) {
    for (Updater kind : kSavedOrder) {
        const Char* key = kUpdaterNames[kind];
        if (kind == PlanetAIUpdater && g_SaveGameVersion != -1 && g_SaveGameVersion < kPlanetUpdaterRenamedVersion) {
            key = u"planetUpdater";
        }
        archive.ReadObject(key, updaters[kind]);
    }
}

void AIUpdateSystem::WriteContents(Archive& archive) {
    for (Updater kind : kSavedOrder) archive.WriteObject(kUpdaterNames[kind], updaters[kind]);
}

void AIUpdateSystem::FixUpAfterLoad() {
    for (EntityStaggerUpdater& updater : updaters) updater.ResolveReadIndexes();
}

uint32_t AIUpdateSystem::GetCheckSum() const {
    uint32_t sum = 0;
    for (const EntityStaggerUpdater& updater : updaters) sum += updater.GetCheckSum();
    return sum;
}

}  // namespace Zorv
