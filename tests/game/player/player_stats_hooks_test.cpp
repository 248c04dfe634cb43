// The statistics' entity counts: the three count types of an entity, creations, losses and
// kills, the pirate kills, and an owner change booked as a loss and a creation.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

using CT = PlayerEntityCountType;
// Books units through the static hooks of PlayerStats and reads the results back from the players'
// own counts. A unit enters through OnEntityCreated or OnEntityDestroyed, GetCountTypes gives the
// list of up to three types it counts under, and the figures land with its owner or, for a kill,
// with the killer's owner. The hooks take the owner from the unit at the time of the call, so
// galaxy and owner index have to be set beforehand. The fixture supplies three players and a
// shared report recorder that has to be empty again when a test ends.
constexpr int kCurrent = PlayerEntityCounts::kCurrent;
constexpr int kCreated = PlayerEntityCounts::kCreated;
constexpr int kLost = PlayerEntityCounts::kLost;
constexpr int kKilled = PlayerEntityCounts::kKilled;

class PlayerStatsHooksTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("SquadA", "Squad.entity");
        game.AddSampleDefinition("FighterA", "Fighter.entity");
        // The definitions are added before the registry is loaded; Create then finds them by name.
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            // Each player's index equals its slot in normalPlayers, so the owner index 2 of a unit
            // and Count(2, ...) mean the same player.
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        // These definitions are filled in memory and handed straight to the units, so each test
        // knows the exact count type to expect.
        frigateDef.frigate.statCountType = CT::FrigateHeavy;
        constructorDef.frigate.statCountType = CT::FrigateConstructor;
        moduleDef.statCountType = CT::ModuleCannon;
        moduleDef.planetUpgradeSlotType = PlanetUpgradeModuleSlotType::Tactical;
        // Anything reported during the set-up is dropped here, or the check in TearDown would
        // blame the test for it.
        reports.Clear();
    }
    void TearDown() override {
        // A test that provokes a report on purpose has to clear the recorder itself before it
        // returns.
        EXPECT_TRUE(reports.IsEmpty());
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        // The loop variable is a reference to the pointer; with a copy the slots would keep their
        // old players.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // The caller owns the unit, while the hooks only get a raw pointer. An owner of -1 gives a
    // unit without a player. The parts come by value, so setting the owned flag leaves the
    // caller's parts as they were.
    std::unique_ptr<MotionTestEntity> Unit(int owner, MotionParts parts, const EntityDef* def = nullptr,
                                           const IPlanetModuleDefinition* module = nullptr) {
        parts.playerOwned = true;
        // The counter rises before it is added, so the first unit of a test gets identifier 701
        // and the second 702.
        auto unit = std::make_unique<MotionTestEntity>(700 + ++created, parts, module, 1.0f, def);
        unit->SetGalaxy(&game.GetGalaxy());
        unit->playerOwnerIndex = owner;
        return unit;
    }
    // Reads the array directly without a range check: the player must be 0 to 2, as the set-up
    // fills no other slot, and the type must not be the -1 of an empty place.
    int Count(int player, int array, int type) {
        return game.GetPlayerSystem().normalPlayers[player]->GetIPlayerPtr()->GetStats().playerEntityCounts.counts[array][type];
    }
    static MotionParts Frigate() {
        MotionParts p;
        p.frigate = true;
        return p;
    }

    // The units keep using these definitions by pointer. As fixture members they outlive the
    // units, which are locals of the test bodies.
    FrigateDef frigateDef;
    FrigateDef constructorDef;
    IPlanetModuleDefinition moduleDef;
    ReportRecorder reports;
    int created = 0;
};

TEST_F(PlayerStatsHooksTest, AFrigateCountsUnderItsTypeAndAllFrigatesAndItsKillerBooksTheKill) {
    // The victim's owner must be a pirate raider before the loss is booked, for the additional
    // figure checked at the end.
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
    auto frigate = Unit(0, Frigate(), &frigateDef);
    MotionParts fighterParts;
    fighterParts.fighter = true;
    // The killer has no definition. The kill is booked under the victim's types, so only the
    // fighter's owner matters here.
    auto fighter = Unit(1, fighterParts);
    PlayerStats::OnEntityCreated(frigate.get());
    for (int type : {CT::FrigateHeavy, CT::AllFrigates}) {
        EXPECT_EQ(Count(0, kCreated, type), 1);
        EXPECT_EQ(Count(0, kCurrent, type), 1);
    }
    PlayerStats::OnEntityDestroyed(frigate.get(), fighter.get());
    for (int type : {CT::FrigateHeavy, CT::AllFrigates}) {
        EXPECT_EQ(Count(0, kLost, type), 1);
        EXPECT_EQ(Count(0, kCurrent, type), 0);
        EXPECT_EQ(Count(1, kKilled, type), 1);
    }
    // One destroyed frigate raises two kill counts, one per type, but this figure only once: 1 and
    // not 2.
    EXPECT_EQ(game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr()->GetStats().playerMiscStats.values[12], 1.0f);
}

TEST_F(PlayerStatsHooksTest, ATacticalModuleCountsThreeTimesAndAConstructorOnlyUnderItsOwnType) {
    MotionParts moduleParts;
    moduleParts.planetModule = true;
    // A module's type comes from the module definition in the fourth argument; the entity
    // definition stays null.
    auto module = Unit(0, moduleParts, nullptr, &moduleDef);
    const PlayerStats::CountTypes types = PlayerStats::GetCountTypes(module.get());
    EXPECT_EQ(types[0], CT::ModuleCannon);
    EXPECT_EQ(types[1], CT::AllModules);
    EXPECT_EQ(types[2], CT::AllTacticalModules);

    MotionParts cargoParts = Frigate();
    cargoParts.cargoShip = true;
    auto cargo = Unit(0, cargoParts, &constructorDef);
    cargo->ICargoShip::cargoType = 0;
    const PlayerStats::CountTypes cargoTypes = PlayerStats::GetCountTypes(cargo.get());
    // A place that is not used holds -1. The module above fills all three places, while this list
    // reads FrigateConstructor, -1, -1, so the ship is missing from AllFrigates although it has
    // the frigate part.
    EXPECT_EQ(cargoTypes[0], CT::FrigateConstructor);
    EXPECT_EQ(cargoTypes[1], -1);
    EXPECT_EQ(cargoTypes[2], -1);
}

// Squads and fighters are counted under their definitions' own types too.
TEST_F(PlayerStatsHooksTest, ASquadAndAFighterCountUnderTheirDefinitionsTypesAndTheirGroups) {
    struct Case {
        const char* name;
        int specific, group;
    };
    for (const Case& c : {Case{"SquadA", CT::SquadMineLayer, CT::AllSquads}, Case{"FighterA", CT::FighterCombat, CT::AllFighters}}) {
        // These units come from the registry by name, so their specific types are read from the
        // sample definitions. They need no owner, because GetCountTypes is asked directly and
        // nothing is booked.
        Entity* unit = game.Create(c.name);
        ASSERT_NE(unit, nullptr) << c.name;
        const PlayerStats::CountTypes types = PlayerStats::GetCountTypes(unit);
        EXPECT_EQ(types[0], c.specific) << c.name;
        EXPECT_EQ(types[1], c.group) << c.name;
        EXPECT_EQ(types[2], -1) << c.name;
    }
    // Creating the sample units may leave reports that have no bearing on the count types; they
    // must not reach the check in TearDown.
    reports.Clear();
}

// Every frigate carries the constructor part; only one whose roles build modules is counted
// under its own type alone.
class ConstructorPartFrigate : public MotionTestEntity {
public:
    ConstructorPartFrigate(int id, const MotionParts& parts, const EntityDef* def, std::vector<int> roles)
        : MotionTestEntity(id, parts, nullptr, 1.0f, def), roleDefinition(MakeDefinition(std::move(roles))),
          constructor(this, &roleDefinition) {}
    using Entity::GetIModuleConstructorPtr;
    // The part is returned whatever the roles are, so its mere presence cannot decide the count.
    // The using declaration above keeps other overloads of this name visible, which the override
    // would otherwise hide.
    IModuleConstructor* GetIModuleConstructorPtr() override { return &constructor; }

private:
    // Static, because it runs in the initialiser list, before the members of the object exist.
    static IFrigateDefinition MakeDefinition(std::vector<int> roles) {
        IFrigateDefinition definition;
        definition.roleTypes = std::move(roles);
        return definition;
    }
    // Must stay declared before the constructor part: members are built in order of declaration,
    // and the part is handed this one's address.
    IFrigateDefinition roleDefinition;
    RoleModuleConstructor constructor;
};

TEST_F(PlayerStatsHooksTest, AFrigateWithTheConstructorPartCountsUnderAllFrigatesUnlessItsRolesBuildModules) {
    struct Case {
        const char* what;
        std::vector<int> roles;
        int group;
    };
    // A group of -1 means that no group is counted. The last row shows that a single
    // module-building role is enough, even beside a light one.
    const Case cases[] = {
        {"a light frigate", {FrigateRoleType::Light}, CT::AllFrigates},
        {"a siege frigate", {FrigateRoleType::Siege}, CT::AllFrigates},
        {"a module constructor", {FrigateRoleType::ModuleConstructor}, -1},
        {"a module constructor among other roles", {FrigateRoleType::Light, FrigateRoleType::ModuleConstructor}, -1},
    };
    for (const Case& c : cases) {
        // All rows share one definition, so the first type stays FrigateHeavy throughout and only
        // the roles can change the second.
        ConstructorPartFrigate frigate(800 + ++created, Frigate(), &frigateDef, c.roles);
        frigate.SetGalaxy(&game.GetGalaxy());
        const PlayerStats::CountTypes types = PlayerStats::GetCountTypes(&frigate);
        EXPECT_EQ(types[0], CT::FrigateHeavy) << c.what;
        EXPECT_EQ(types[1], c.group) << c.what;
    }
    // A lost light frigate shows in the owner's frigates lost.
    MotionParts owned = Frigate();
    // This frigate is not made by Unit, so the owned flag, the galaxy and the owner index are set
    // by hand before anything is booked.
    owned.playerOwned = true;
    ConstructorPartFrigate light(900, owned, &frigateDef, {FrigateRoleType::Light});
    light.SetGalaxy(&game.GetGalaxy());
    light.playerOwnerIndex = 0;
    PlayerStats::OnEntityCreated(&light);
    PlayerStats::OnEntityDestroyed(&light, nullptr);
    EXPECT_EQ(Count(0, kLost, CT::AllFrigates), 1);
}

TEST_F(PlayerStatsHooksTest, AnOwnerChangeBooksALossAndACreationAndNoKill) {
    auto frigate = Unit(0, Frigate(), &frigateDef);
    PlayerStats::OnEntityCreated(frigate.get());
    // The loss has to be booked before the owner index changes, or it would land with player 2.
    // Player 0 ends with 1 lost and 0 current, player 2 with 1 created and 1 current. The null
    // killer keeps kills out of it.
    PlayerStats::OnEntityDestroyed(frigate.get(), nullptr);
    frigate->playerOwnerIndex = 2;
    PlayerStats::OnEntityCreated(frigate.get());
    EXPECT_EQ(Count(0, kCurrent, CT::AllFrigates), 0);
    EXPECT_EQ(Count(0, kLost, CT::AllFrigates), 1);
    EXPECT_EQ(Count(2, kCreated, CT::AllFrigates), 1);
    EXPECT_EQ(Count(2, kCurrent, CT::AllFrigates), 1);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Count(p, kKilled, CT::AllFrigates), 0);
}

TEST_F(PlayerStatsHooksTest, MinorFactionAndOutlawEntitiesCountNowhere) {
    MotionParts parts = Frigate();
    parts.playerOwned = true;
    TargetParts minorParts;
    minorParts.minorFaction = true;
    TargetTestEntity minor(801, parts, minorParts);
    minor.minorFactionPlayerIndex = 5;
    TargetParts outlawParts;
    outlawParts.outlaw = true;
    TargetTestEntity outlaw(802, parts, outlawParts);
    outlaw.isOutlaw = true;
    // The victim belongs to player 1, whose figures this test does not look at; player 0 could
    // only gain a kill from it.
    auto victim = Unit(1, Frigate(), &frigateDef);
    for (TargetTestEntity* e : {&minor, &outlaw}) {
        e->SetGalaxy(&game.GetGalaxy());
        // Both get an existing player as owner, so a count of 0 comes from what they are and not
        // from a missing owner.
        e->SetOwner(0);
        PlayerStats::OnEntityCreated(e);
        // An uncounted killer books no kill of a counted victim either.
        PlayerStats::OnEntityDestroyed(victim.get(), e);
        PlayerStats::OnEntityDestroyed(e, nullptr);
    }
    // The created, lost and killed arrays carry the proof. The current count would be back at 0
    // after a creation and a loss even if the entities were counted.
    for (int array : {kCurrent, kCreated, kLost, kKilled}) {
        EXPECT_EQ(Count(0, array, CT::AllFrigates), 0) << array;
    }
}

TEST_F(PlayerStatsHooksTest, AnEntityWithoutOwnerIsReportedAndCountsNowhere) {
    auto frigate = Unit(-1, Frigate(), &frigateDef);
    PlayerStats::OnEntityCreated(frigate.get());
    EXPECT_EQ(reports.CountAsserts(u"playerOwner != nullptr"), 1);
    // The expected report is removed again, or TearDown would fail the test.
    reports.Clear();
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Count(p, kCreated, CT::AllFrigates), 0);
}

TEST_F(PlayerStatsHooksTest, SnapshotFiguresFollowThePlayerAndTheHighestLevelNeverFalls) {
    IPlayer& player = *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr();
    player.credits = 120.0f;
    player.crystal = 7.0f;
    player.population = 33.0f;
    player.shipSlots.maxSupplySlots = 50.0f;
    player.shipSlots.supplySlotsUsedByFrigates = 5.0f;
    player.shipSlots.supplySlotsUsedByCapitalShips = 8.0f;
    player.shipSlots.maxCapitalShipSlots = 4;
    MotionParts shipParts;
    shipParts.capitalShip = true;
    auto ship = Unit(0, shipParts);
    // The figure is one above the stored level: 3 shows as 4 in the snapshot below.
    ship->ICapitalShip::m_ExperienceLevel = 3;
    player.GetEntities().ownedCapitalShips.PushBack(ship.get());
    // The same ship stands in as the single entry of the planet list.
    player.GetEntities().ownedPlanets.PushBack(ship.get());
    player.GetStats().UpdateMiscStats();
    // Held by reference, so the second update further down is seen without fetching the values
    // again.
    const auto& v = player.GetStats().playerMiscStats.values;
    EXPECT_EQ(v[1], 120.0f);
    EXPECT_EQ(v[5], 7.0f);
    EXPECT_EQ(v[7], 1.0f);
    EXPECT_EQ(v[11], 33.0f);
    EXPECT_EQ(v[19], 4.0f);
    EXPECT_EQ(v[24], 50.0f);
    // The slots used by both kinds of ship are added up: 5 + 8 = 13.
    EXPECT_EQ(v[25], 13.0f);
    EXPECT_EQ(v[26], 4.0f);
    // Level 1 alone would give 2, but the figure keeps the highest value reached and stays at 4.
    ship->ICapitalShip::m_ExperienceLevel = 1;
    player.GetStats().UpdateMiscStats();
    EXPECT_EQ(v[19], 4.0f);
    // The lists hold plain pointers to a ship that dies with this test body, so they are emptied
    // before the players can meet a dangling entry.
    player.GetEntities().ownedCapitalShips.Clear();
    player.GetEntities().ownedPlanets.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
