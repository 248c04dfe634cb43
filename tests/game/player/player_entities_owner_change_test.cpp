// The owned lists after owner changes: each player's lists follow the entity, the gravity
// wells of refineries and extractors stay listed while any of the player's others is there,
// and giving an entity to its owner again keeps one entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Drives two players' entity lists through owner changes, releases and sensor detections and
// checks the lists after each step. The fixture's Give sets the owner on the entity and then hands
// the previous owner to the player system, which updates the lists on both sides. Modules share
// one parent well, so whether a player lists that well depends on which other modules there are
// his. This helper asks for exactly one entry, so a duplicate fails it just as a missing entry
// does. A single recorder collects asserts for a whole test; the two tests that provoke some clear
// it themselves.
bool Holds(const PlayerEntities::EntityList& list, const Entity* entity) {
    int n = 0;
    for (const Entity* e : list) n += e == entity ? 1 : 0;
    return n == 1;
}

class PlayerEntitiesOwnerChangeTest : public HeadlessGameTest {
protected:
    // The definition must be added before the registry loads, and the player entities are created
    // from it afterwards. Both players go into normalPlayers, which Player reads, and into
    // allPlayers.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        // Only these two definitions get a role, and the role decides whether a module's well
        // enters the refinery or the extractor planets.
        refineryDef.planetModuleRoleType = PlanetModuleRoleType::REFINERY;
        extractorDef.planetModuleRoleType = PlanetModuleRoleType::METALEXTRACTOR;
        MotionParts wellParts;
        wellParts.orbitBody = true;
        wellParts.planet = true;
        // The well needs an owner of its own because one test gives the planet itself to a player.
        wellParts.playerOwned = true;
        // 900 lies below the 1000 at which Module and Ship start numbering, so the well shares no
        // number with them.
        well = std::make_unique<MotionTestEntity>(900, wellParts);
    }
    // The order matters: modules leave the well while both still exist, then the lists drop their
    // entries, and only then are the player slots set to null, since Player goes through those
    // slots to reach the lists.
    void TearDown() override {
        for (auto& e : entities) e->SetParent(nullptr);
        for (int i = 0; i < 2; ++i) Player(i).GetEntities().Clear();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlayerEntities& Owned(int i) { return Player(i).GetEntities(); }
    // Builds a module inside the shared well, without an owner change; a test calls Give for that.
    // The number comes from the size of the vector shared with Ship, so the first entity gets 1000
    // and the next 1001, whichever kind it is. The returned pointer stays good when the vector
    // grows, because the vector moves the owning pointers and not the entities.
    MotionTestEntity* Module(const IPlanetModuleDefinition* def) {
        MotionParts parts;
        parts.planetModule = true;
        parts.playerOwned = true;
        entities.push_back(std::make_unique<MotionTestEntity>(1000 + static_cast<int>(entities.size()), parts, def));
        entities.back()->SetParent(well.get());
        return entities.back().get();
    }
    // Unlike a module, a ship gets no parent, so it cannot bring a well into any list.
    MotionTestEntity* Ship() {
        MotionParts parts;
        parts.frigate = true;
        parts.playerOwned = true;
        entities.push_back(std::make_unique<MotionTestEntity>(1000 + static_cast<int>(entities.size()), parts));
        return entities.back().get();
    }
    // The owner change as the entity makes it, then the player system's walk.
    void Give(MotionTestEntity* entity, int owner) {
        // Must be read before SetPlayerOwner overwrites it, as the player system needs the old
        // owner to know whose lists to clean. An owner of -1 means nobody.
        const int previous = entity->GetPlayerIndex();
        entity->SetPlayerOwner(owner, 0, false);
        game.GetPlayerSystem().OnEntityOwnerChanged(entity, previous);
    }

    // The definitions are declared ahead of the entities built from them, so they are destroyed
    // after them.
    IPlanetModuleDefinition refineryDef;
    IPlanetModuleDefinition extractorDef;
    // A module of no special role, and one that spreads culture.
    IPlanetModuleDefinition plainDef;
    IPlanetModuleDefinition spreadingDef;
    // Declared before the entities, so the modules that were parented to it are destroyed first.
    std::unique_ptr<MotionTestEntity> well;
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    ReportRecorder reports;
};

TEST_F(PlayerEntitiesOwnerChangeTest, TwoRefineriesInOneWellListItOnceUntilBothGo) {
    MotionTestEntity* a = Module(&refineryDef);
    MotionTestEntity* b = Module(&refineryDef);
    Give(a, 0);
    Give(b, 0);
    EXPECT_EQ(Owned(0).ownedRefineries.Size(), 2);
    EXPECT_EQ(Owned(0).ownedPlanetModules.Size(), 2);
    // Two modules but one well entry: the planets list counts wells, not the refineries in them.
    ASSERT_EQ(Owned(0).ownedRefineryPlanets.Size(), 1);
    // The well is never given to a player in this test, so its entry comes from the refineries
    // alone.
    EXPECT_TRUE(Holds(Owned(0).ownedRefineryPlanets, well.get()));
    EXPECT_TRUE(Owned(0).ownedResourceExtractorPlanets.IsEmpty());

    // The other player captures one: the well stays with the first, and is the second's too.
    Give(a, 1);
    // Refinery b still stands in the well for player 0 and keeps the entry alive, while a alone is
    // enough to list the same well for player 1.
    EXPECT_TRUE(Holds(Owned(0).ownedRefineryPlanets, well.get()));
    EXPECT_TRUE(Holds(Owned(0).ownedRefineries, b));
    EXPECT_EQ(Owned(0).ownedRefineries.Size(), 1);
    EXPECT_TRUE(Holds(Owned(1).ownedRefineries, a));
    EXPECT_TRUE(Holds(Owned(1).ownedRefineryPlanets, well.get()));

    // With the second gone as well the first player no longer lists the well.
    Give(b, 1);
    EXPECT_TRUE(Owned(0).ownedRefineryPlanets.IsEmpty());
    EXPECT_TRUE(Owned(0).ownedRefineries.IsEmpty());
    EXPECT_TRUE(Owned(0).ownedPlanetModules.IsEmpty());
    EXPECT_EQ(Owned(1).ownedRefineries.Size(), 2);
    // Player 1 already listed the well through a, so gaining b adds a refinery but no second well
    // entry.
    EXPECT_EQ(Owned(1).ownedRefineryPlanets.Size(), 1);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, ExtractorsPlanetsAndShipsFollowTheirOwner) {
    MotionTestEntity* extractor = Module(&extractorDef);
    MotionTestEntity* ship = Ship();
    Give(extractor, 1);
    Give(ship, 1);
    // The well is an owned entity too, so it can stand in ownedPlanets and, through its extractor,
    // in ownedResourceExtractorPlanets at once.
    Give(well.get(), 1);
    EXPECT_TRUE(Holds(Owned(1).ownedResourceExtractors, extractor));
    EXPECT_TRUE(Holds(Owned(1).ownedResourceExtractorPlanets, well.get()));
    EXPECT_TRUE(Owned(1).ownedRefineryPlanets.IsEmpty());
    EXPECT_TRUE(Holds(Owned(1).ownedFrigates, ship));
    EXPECT_TRUE(Holds(Owned(1).ownedPlanets, well.get()));
    EXPECT_EQ(Owned(1).maxOwnedPlanetsCount, 1);
    // Walks every list by index, so an entity put into the wrong player's list shows up whatever
    // its kind, with the list's index in the message.
    for (int i = 0; i < PlayerEntities::kListCount; ++i) EXPECT_TRUE(Owned(0).GetList(i).IsEmpty()) << i;

    // Giving up the planet keeps the largest count seen; owned by nobody, nobody lists it.
    Give(well.get(), -1);
    EXPECT_TRUE(Owned(1).ownedPlanets.IsEmpty());
    EXPECT_EQ(Owned(1).maxOwnedPlanetsCount, 1);
    // With the only extractor gone, nothing is left to keep the well among the extractor planets.
    Give(extractor, -1);
    EXPECT_TRUE(Owned(1).ownedResourceExtractors.IsEmpty());
    EXPECT_TRUE(Owned(1).ownedResourceExtractorPlanets.IsEmpty());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, ReleasedRefineriesTakeTheirWellOnlyWithTheLastOne) {
    MotionTestEntity* a = Module(&refineryDef);
    MotionTestEntity* b = Module(&refineryDef);
    Give(a, 0);
    Give(b, 0);
    game.GetPlayerSystem().OnEntityReleased(a, 0);
    // Of the two refineries only a has been released by now, so b must keep the well listed.
    game.GetPlayerSystem().OnEntityReleased(a, 1);
    EXPECT_TRUE(Holds(Owned(0).ownedRefineryPlanets, well.get()));
    EXPECT_EQ(Owned(0).ownedRefineries.Size(), 1);
    // b goes straight to the call with 1, without one with 0 before it, and that is enough to
    // empty the lists.
    game.GetPlayerSystem().OnEntityReleased(b, 1);
    EXPECT_TRUE(Owned(0).ownedRefineryPlanets.IsEmpty());
    EXPECT_TRUE(Owned(0).ownedRefineries.IsEmpty());
    EXPECT_TRUE(Owned(0).ownedPlanetModules.IsEmpty());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, ExtractorsAndRefineriesRecomputeTheirRatesAtOnce) {
    // Stale values that only a recomputation clears; the other rates wait for the update.
    auto stale = [&](int i) {
        PlayerEconomyRates& rates = Player(i).GetRates();
        rates.metalExtractionRate = rates.crystalExtractionRate = 9.0f;
        rates.metalRefineryIncomeRate = rates.crystalRefineryIncomeRate = 9.0f;
        // The tax rate is the control value: the immediate recomputation must not touch it.
        rates.planetTaxIncomeRate = 5.0f;
    };
    // True only if all four module rates fell from 9 to 0 and the tax rate is still 5. A
    // recomputation of everything that also changed the tax rate would fail here as well.
    auto recomputed = [&](int i) {
        const PlayerEconomyRates& rates = Player(i).GetRates();
        return rates.metalExtractionRate == 0.0f && rates.crystalExtractionRate == 0.0f &&
               rates.metalRefineryIncomeRate == 0.0f && rates.crystalRefineryIncomeRate == 0.0f &&
               rates.planetTaxIncomeRate == 5.0f;
    };
    struct Case {
        const IPlanetModuleDefinition* def;
        bool recomputes;
    };
    // Modules of earlier rounds stay in the well and belong to player 1, so later rounds run with
    // them in place.
    for (const Case& c : {Case{&extractorDef, true}, Case{&refineryDef, true}, Case{&plainDef, false}}) {
        stale(0);
        stale(1);
        MotionTestEntity* module = Module(c.def);
        Give(module, 0);
        EXPECT_EQ(recomputed(0), c.recomputes);
        EXPECT_FALSE(recomputed(1));
        // Only player 0 may have been recomputed by the first gift; player 1 is still stale, as
        // the check above shows.
        stale(0);
        Give(module, 1);
        // The change concerns both sides: the player who loses the module and the one who gains
        // it.
        EXPECT_EQ(recomputed(0), c.recomputes);
        EXPECT_EQ(recomputed(1), c.recomputes);
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, AModuleSpreadingCultureRecomputesItsWellsCulture) {
    OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(well.get());
    ASSERT_NE(culture, nullptr);
    spreadingDef.cultureSpreadRate = 0.5f;
    MotionTestEntity* quiet = Module(&refineryDef);
    MotionTestEntity* loud = Module(&spreadingDef);
    // A planted value in a slot that belongs to neither of the two players. It survives until the
    // culture is recomputed, which brings it to 0.
    culture->cultureRatePerConnectionPerPlayer[3] = 7.0f;
    Give(quiet, 0);
    // The quiet module has no spread rate set, so its gift must leave the culture alone.
    EXPECT_EQ(culture->cultureRatePerConnectionPerPlayer[3], 7.0f);
    Give(loud, 0);
    EXPECT_EQ(culture->cultureRatePerConnectionPerPlayer[3], 0.0f);
    // Planted again, so that losing the module is tested apart from gaining it.
    culture->cultureRatePerConnectionPerPlayer[3] = 7.0f;
    Give(loud, -1);
    EXPECT_EQ(culture->cultureRatePerConnectionPerPlayer[3], 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, GivingAnEntityToItsOwnerAgainKeepsOneEntry) {
    MotionTestEntity* refinery = Module(&refineryDef);
    MotionTestEntity* ship = Ship();
    Give(refinery, 0);
    Give(ship, 0);
    // Previous and new owner are both 0 here, so the entity leaves and re-enters the same lists
    // and must end up with one entry in each.
    Give(refinery, 0);
    Give(ship, 0);
    EXPECT_TRUE(Holds(Owned(0).ownedRefineries, refinery));
    EXPECT_TRUE(Holds(Owned(0).ownedPlanetModules, refinery));
    EXPECT_TRUE(Holds(Owned(0).ownedRefineryPlanets, well.get()));
    EXPECT_TRUE(Holds(Owned(0).ownedFrigates, ship));
    EXPECT_TRUE(reports.Asserts().empty());

    // A notice for what was never listed is reported and changes nothing; a second add of
    // what is listed is reported and keeps the one entry.
    MotionTestEntity* stranger = Ship();
    // Sets the owner without telling the player system, so the ship belongs to player 0 but stands
    // in none of his lists.
    stranger->SetPlayerOwner(0, 0, false);
    // Player 0 is named as previous owner and is also the present one. The removal finds nothing,
    // which gives the first assert, and the add then lists the ship without the second.
    Owned(0).OnEntityOwnerChanged(stranger, 0, Player(0));
    EXPECT_EQ(reports.CountAsserts(u"i != End()"), 1);
    EXPECT_EQ(reports.CountAsserts(u"ownedFrigates.Find(entity) == ownedFrigates.ConstEnd()"), 0);
    // With -1 as previous owner there is no removal, only an add, which now meets the entry made
    // by the call before.
    Owned(0).OnEntityOwnerChanged(stranger, -1, Player(0));
    EXPECT_EQ(reports.CountAsserts(u"ownedFrigates.Find(entity) == ownedFrigates.ConstEnd()"), 1);
    EXPECT_TRUE(Holds(Owned(0).ownedFrigates, stranger));
    reports.Clear();
}

TEST_F(PlayerEntitiesOwnerChangeTest, OwnedModulesAreCountedByRoleAndSlotWithoutTheDeadAndFrigatesByRole) {
    extractorDef.planetUpgradeSlotType = 1;
    refineryDef.planetUpgradeSlotType = 0;
    MotionTestEntity* extractors[] = {Module(&extractorDef), Module(&extractorDef)};
    MotionTestEntity* refinery = Module(&refineryDef);
    for (MotionTestEntity* m : {extractors[0], extractors[1], refinery}) Give(m, 0);
    // Module gives no damage part, so the part is switched on along with the death flag. The
    // extractor was given before it died and remains player 0's; two owned less one dead makes the
    // expected 1.
    extractors[1]->parts.damage = true;
    extractors[1]->IsDead = true;
    struct ModuleCase {
        int roleType;
        bool functionalOnly;
        int expected;
    };
    for (const ModuleCase& c : {ModuleCase{PlanetModuleRoleType::METALEXTRACTOR, false, 1},
                                ModuleCase{PlanetModuleRoleType::METALEXTRACTOR, true, 1},
                                ModuleCase{PlanetModuleRoleType::REFINERY, true, 1},
                                ModuleCase{PlanetModuleRoleType::CRYSTALEXTRACTOR, false, 0},
                                ModuleCase{PlanetModuleRoleType::Invalid, false, 0}}) {
        EXPECT_EQ(Owned(0).GetOwnedPlanetModuleCount(c.roleType, c.functionalOnly, true), c.expected) << c.roleType;
        // Player 1 was given nothing, so the same questions must yield 0 for him.
        EXPECT_EQ(Owned(1).GetOwnedPlanetModuleCount(c.roleType, c.functionalOnly, true), 0) << c.roleType;
    }
    EXPECT_EQ(Owned(0).GetFunctionalPlanetModuleCountOfSlotType(1), 1) << "the dead extractor is not counted";
    EXPECT_EQ(Owned(0).GetFunctionalPlanetModuleCountOfSlotType(0), 1);
    // Slot type -1 matches neither slot 0 nor slot 1, so no module counts for it.
    EXPECT_EQ(Owned(0).GetFunctionalPlanetModuleCountOfSlotType(-1), 0);

    IFrigateDefinition scoutDef;
    // A definition can carry several roles; the scout is later found through its second one,
    // Envoy.
    scoutDef.roleTypes = {FrigateRoleType::Scout, FrigateRoleType::Envoy};
    IFrigateDefinition lightDef;
    lightDef.roleTypes = {FrigateRoleType::Light};
    MotionTestEntity* scout = Ship();
    scout->frigateDefinition = &scoutDef;
    MotionTestEntity* light = Ship();
    light->frigateDefinition = &lightDef;
    Give(scout, 0);
    Give(light, 0);
    PlayerEntities::EntityList found;
    found.PushBack(refinery);  // the list is added to, not emptied
    Owned(0).GetOwnedFrigatesOfRoleType(found, FrigateRoleType::Envoy);
    // One entry is the refinery placed there beforehand, the other is the scout; the light frigate
    // does not match.
    ASSERT_EQ(found.Size(), 2);
    EXPECT_TRUE(Holds(found, scout));
    PlayerEntities::EntityList none;
    // No ship has this role, and player 1 in the next call owns no scout, so neither call adds
    // anything to the shared list.
    Owned(0).GetOwnedFrigatesOfRoleType(none, FrigateRoleType::Lrm);
    Owned(1).GetOwnedFrigatesOfRoleType(none, FrigateRoleType::Scout);
    EXPECT_TRUE(none.IsEmpty());
    // The test ships have no attacker part: none can fight.
    Owned(0).GetOwnedAttackCapableFrigates(none);
    EXPECT_TRUE(none.IsEmpty());
    // The two definitions are locals while the ships live on in the fixture, so the pointers must
    // go before this scope ends.
    scout->frigateDefinition = nullptr;
    light->frigateDefinition = nullptr;
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PlayerEntitiesOwnerChangeTest, TheSensorPassListsEachDetectedWellAndShipOnce) {
    MotionParts shipParts;
    shipParts.hyperspace = true;
    // Ship and hull are locals outside the fixture's vector, so the list that refers to the ship
    // has to be cleared before the test returns.
    MotionTestEntity ship(77, shipParts);
    MotionTestEntity hull(78);  // no hyperspace part
    PlayerEntities& seen = Owned(0);
    seen.AddDetectedOrbitBody(well.get());
    seen.AddDetectedShip(&ship);
    EXPECT_TRUE(reports.Asserts().empty());
    seen.AddDetectedOrbitBody(well.get());
    seen.AddDetectedShip(&ship);
    EXPECT_EQ(reports.Asserts().size(), 2u) << "a second entry is a fault of the pass";
    // The second add is reported but not carried out, which the exactly-one check proves.
    EXPECT_TRUE(Holds(seen.detectedOrbitBodies, well.get()));
    EXPECT_TRUE(Holds(seen.detectedShips, &ship));
    seen.AddDetectedShip(&hull);
    // Two asserts from the duplicates plus one for the hull without a hyperspace part.
    EXPECT_EQ(reports.Asserts().size(), 3u);
    reports.Clear();
    seen.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
