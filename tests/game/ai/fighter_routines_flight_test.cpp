// Carriers' fighters on the sample game as its computer players play it: a squad ordered to
// attack launches, forms up, flies to its target, fires, books the damage on its statistics and
// docks when the target is dead; a bomber squad damages a planet's module; a squad recalled in
// flight docks in its two stages; a carrier that jumps has its fighters in the hangar first.
// None of these games raises an assertion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/ai/order_routines.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "support/report_recorder.h"
#include "game/ai/player_ai.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/player/player_system.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 3;
constexpr int kStartTick = 50;
// The squad's fight against the scout: the flight out, its attack runs against the scout's
// shields, and the kill take some 70 game seconds.
constexpr int kFightTicks = 9000;

// A carrier of player 0 with one full squad of the type at a planet, and ships of player 1 set
// there as the tests need them. Automatic attacks are off for every ship set out here, so only
// the squads' orders fight.
class FighterFlight {
public:
    // The carrier at the planet, a neutral one by default, 8,000 units from the given spot
    // of the planet's well (its centre by default).
    explicit FighterFlight(int squadType, bool atEnemyModule = false) {
        if (!fight.Start(kSeed)) return;
        // The computer players stand still: what they build and research (and the draws
        // their steps take) is not what these tests look at, and their fleets stay away.
        for (int i = 0; i < kSampleComputerPlayers; ++i) {
            if (Entity* player = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(i)) {
                player->GetIPlayerPtr()->GetPlayerAI().isPlayerAIControlActive = false;
            }
        }
        fight.headless->RunGlobalGameTicks(kStartTick - g_TimeSystem->GetGameTick());
        Galaxy& galaxy = g_Game->GetGalaxy();
        Vector3 spot;
        if (atEnemyModule) {
            module = FindEnemyModule(galaxy);
            const IChild* child = module != nullptr ? module->GetIChildPtr() : nullptr;
            planet = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
            if (planet == nullptr) return;
            spot = planet->GetISpatialPtr()->basis.Pos.GetVectorTo(module->GetISpatialPtr()->basis.Pos);
        } else {
            // A planet nobody holds, away from the players' fleets and defences.
            for (Entity* candidate : galaxy.GetEntityListOfType(EntityType::Planet)) {
                if (IPlayerOwned::GetEntityPlayerOwnerIndex(candidate) < 0) {
                    planet = candidate;
                    break;
                }
            }
        }
        if (planet == nullptr) return;
        carrier = Place(u"CapitalShipVellCarrier", 0, spot + Vector3(0.0f, 0.0f, 8000.0f));
        squad = GiveFullSquad(carrier, squadType);
        galaxy.ProcessCreatedEntities();
        started = squad != nullptr;
    }

    // A module of another player than player 0 that can be damaged.
    static Entity* FindEnemyModule(Galaxy& galaxy) {
        for (EntityType::Enum type : {EntityType::PlanetModuleStandard, EntityType::PlanetModuleShipFactory,
                                      EntityType::PlanetModuleRefinery, EntityType::PlanetModuleTradePort}) {
            for (Entity* entity : galaxy.GetEntityListOfType(type)) {
                const IDamage* damage = entity->GetIDamagePtr();
                const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
                // A finished one: a module still being built gains hit points as it goes.
                if (build != nullptr && !build->IsConstructionFinished()) continue;
                if (damage != nullptr && !damage->IsDead && IPlayerOwned::GetEntityPlayerOwnerIndex(entity) > 0) return entity;
            }
        }
        return nullptr;
    }

    Entity* Place(const Char* name, int player, const Vector3& offset) {
        Galaxy& galaxy = g_Game->GetGalaxy();
        Entity* ship = IShipBuilder::CreateShip(EntityDefName(name), player, -1, false, &galaxy, 0);
        if (ship == nullptr) return nullptr;
        if (IParent* parent = planet->GetIParentPtr()) parent->AddChild(ship);
        GalaxyPosition position = planet->GetISpatialPtr()->basis.Pos;
        position += offset;
        ship->GetISpatialPtr()->basis.Pos = position;
        if (IAttacker* attacker = ship->GetIAttackerPtr()) attacker->SetAutoAttackEnabled(false);
        galaxy.ProcessCreatedEntities();
        return ship;
    }

    void Order(int type, Entity* target) {
        IOrder::OrderSegment segment;
        segment.m_owner = squad;
        segment.m_order = type;
        segment.m_target = target;
        squad->GetIOrderPtr()->PushNewOrder(segment, true, 0);
    }

    // The ticks; a held ship drops every order its computer player gives it, so that it stays
    // where the test set it.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // A dead ship is let go before the galaxy releases it.
            std::erase_if(held, [](Entity* ship) { return ship->GetIDamagePtr() == nullptr || ship->GetIDamagePtr()->IsDead; });
            for (Entity* ship : held) {
                if (IOrder* order = ship->GetIOrderPtr(); order != nullptr && order->GetFirstOrderSegment() != nullptr) {
                    order->ClearOrders(1, false);
                }
            }
            fight.headless->RunGlobalGameTicks(1);
        }
    }
    std::vector<Entity*> held;

    std::vector<IFighter*> Fighters() const {
        std::vector<IFighter*> all;
        for (Entity* fighter : squad->GetISquadPtr()->fighters) all.push_back(fighter->GetIFighterPtr());
        return all;
    }
    int Undocked() const {
        int out = 0;
        for (const IFighter* f : Fighters()) out += f->isDocked ? 0 : 1;
        return out;
    }
    float DamageDone() const {
        const IStats* stats = squad->GetIStatsPtr();
        return stats->GetStat(IStats::StatType::HullDamageDone) + stats->GetStat(IStats::StatType::ShieldDamageDone);
    }
    static float Distance(const Entity* a, const Entity* b) {
        return const_cast<Entity*>(a)->GetISpatialPtr()->basis.Pos.GetVectorTo(const_cast<Entity*>(b)->GetISpatialPtr()->basis.Pos).GetLength();
    }

    ReportRecorder reports;
    SampleFight fight;
    bool started = false;
    Entity* planet = nullptr;
    Entity* carrier = nullptr;
    Entity* squad = nullptr;
    Entity* module = nullptr;
};

void ExpectNoAssertions(const ReportRecorder& reports) {
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << "assertion: " << StringConvert::ToUtf8(text.c_str());
}

TEST(FighterFlightTest, ASquadOrderedToAttackLaunchesFormsUpFliesFiresAndDocksWhenItsTargetIsDead) {
    FighterFlight game(0);
    ASSERT_TRUE(game.started);
    ASSERT_NE(game.squad, nullptr);
    Entity* target = game.Place(u"FrigateKorrScout", 1, Vector3(0.0f, 0.0f, -4000.0f));
    ASSERT_NE(target, nullptr);
    game.held.push_back(target);
    const float startDistance = FighterFlight::Distance(game.carrier, target);
    ASSERT_EQ(game.Undocked(), 0);
    game.Order(OrderType::ATTACK, target);
    bool launched = false;
    bool formedUp = false;
    bool closedIn = false;
    float damageWhileAlive = 0.0f;
    int tick = 0;
    for (; tick < kFightTicks && !target->GetIDamagePtr()->IsDead; ++tick) {
        game.Tick();
        launched = launched || game.Undocked() == static_cast<int>(game.Fighters().size());
        const Entity* lead = game.squad->GetISquadPtr()->GetFirstUndockedFighter();
        for (Entity* fighter : game.squad->GetISquadPtr()->fighters) {
            const IFighter* part = fighter->GetIFighterPtr();
            if (part->isDocked || lead == nullptr || fighter == lead) continue;
            const OrderRoutine& attack = part->routines.Get(FighterRoutines::Attack);
            if (!attack.IsDone() && attack.fighterState == 0 && FighterFlight::Distance(fighter, lead) < 400.0f &&
                FighterFlight::Distance(lead, game.carrier) > 1500.0f) {
                formedUp = true;
            }
            if (FighterFlight::Distance(fighter, target) < 0.5f * startDistance) closedIn = true;
        }
        damageWhileAlive = game.DamageDone();
    }
    ASSERT_TRUE(target->GetIDamagePtr()->IsDead) << "the target lives after " << tick << " ticks";
    EXPECT_TRUE(launched);
    EXPECT_TRUE(formedUp) << "the fighters fly out on their places round the lead";
    EXPECT_TRUE(closedIn);
    EXPECT_GT(damageWhileAlive, 0.0f) << "the squad's statistics count its fighters' damage";
    // The order is carried out: the squad's fighters come home and dock.
    int docked = 0;
    for (int i = 0; i < 6000 && docked == 0; ++i) {
        game.Tick();
        if (!game.Fighters().empty() && game.Undocked() == 0) docked = i;
    }
    EXPECT_GT(docked, 0) << "every fighter is back in the hangar";
    for (const IFighter* f : game.Fighters()) {
        EXPECT_EQ(f->routines.GetCurrentRoutine(), nullptr);
        EXPECT_EQ(f->routines.Get(FighterRoutines::Dock).fighterState, 1) << "in the hangar";
    }
    ExpectNoAssertions(game.reports);
}

TEST(FighterFlightTest, ABomberSquadDamagesAPlanetsModule) {
    FighterFlight game(1, true);
    ASSERT_TRUE(game.started);
    EXPECT_EQ(game.squad->GetISquadPtr()->GetSquadDefinition()->role, SquadRole::Bomber);
    IDamage* damage = game.module->GetIDamagePtr();
    const float before = damage->hullPoints + damage->shieldPoints;
    game.Order(OrderType::ATTACK, game.module);
    for (int tick = 0; tick < 3000 && damage->hullPoints + damage->shieldPoints >= before && !damage->IsDead; ++tick) {
        game.Tick();
    }
    EXPECT_TRUE(damage->IsDead || damage->hullPoints + damage->shieldPoints < before) << "the module takes the bombers' damage";
    EXPECT_GT(game.DamageDone(), 0.0f);
    ExpectNoAssertions(game.reports);
}

TEST(FighterFlightTest, ASquadRecalledInFlightDocksInTwoStages) {
    FighterFlight game(0);
    ASSERT_TRUE(game.started);
    ASSERT_NE(game.squad, nullptr);
    Entity* target = game.Place(u"FrigateKorrScout", 1, Vector3(0.0f, 0.0f, -20000.0f));
    ASSERT_NE(target, nullptr);
    game.held.push_back(target);
    game.Order(OrderType::ATTACK, target);
    // Well on their way.
    for (int tick = 0; tick < 600; ++tick) game.Tick();
    ASSERT_EQ(game.Undocked(), static_cast<int>(game.Fighters().size()));
    game.Order(OrderType::DOCK, nullptr);
    bool approached = false;
    bool enteredHangar = false;
    for (int tick = 0; tick < 6000 && game.Undocked() > 0; ++tick) {
        game.Tick();
        for (const IFighter* f : game.Fighters()) {
            const OrderRoutine& dock = f->routines.Get(FighterRoutines::Dock);
            if (dock.IsDone()) continue;
            if (dock.fighterState == 0) approached = true;
            if (dock.fighterState == 1) enteredHangar = true;
            EXPECT_FALSE(f->isDocked);
        }
    }
    EXPECT_EQ(game.Undocked(), 0);
    EXPECT_TRUE(approached);
    EXPECT_TRUE(enteredHangar);
    EXPECT_EQ(game.squad->GetIOrderPtr()->GetCurrentOrderType(), OrderType::DOCK) << "a recalled squad stays docked";
    EXPECT_FALSE(target->GetIDamagePtr()->IsDead);
    ExpectNoAssertions(game.reports);
}

TEST(FighterFlightTest, ACarrierThatJumpsHasItsFightersInTheHangarFirst) {
    FighterFlight game(0);
    ASSERT_TRUE(game.started);
    ASSERT_NE(game.squad, nullptr);
    game.Order(OrderType::LAUNCH, nullptr);
    for (int tick = 0; tick < 600; ++tick) game.Tick();
    ASSERT_EQ(game.Undocked(), static_cast<int>(game.Fighters().size()));
    EXPECT_EQ(game.squad->GetIOrderPtr()->GetCurrentOrderType(), OrderType::NONE) << "the launch is carried out";
    Galaxy::EntityList neighbours;
    GetNeighbours(game.planet, neighbours, nullptr, IsPlanetAny(0));
    ASSERT_FALSE(neighbours.IsEmpty());
    game.carrier->GetIOrderPtr()->PushMoveToleranceOrder(*neighbours.Begin(), true, 0, false, 0.0f);
    bool jumped = false;
    for (int tick = 0; tick < 6000 && !jumped; ++tick) {
        game.Tick();
        if (IHyperspace::GetState(game.carrier) == HyperspaceState::Hyperspace) {
            jumped = true;
            EXPECT_EQ(game.Undocked(), 0);
            for (const IFighter* f : game.Fighters()) EXPECT_EQ(f->routines.GetCurrentRoutine(), nullptr);
        }
    }
    EXPECT_TRUE(jumped);
    ExpectNoAssertions(game.reports);
}

}  // namespace
}  // namespace Zorv::Testing
