// The lines a planet's neighbours add to the entity card and the module-slot card: a resource
// asteroid's rate for the active player, an extractor's draw, refinery usage and focus (shown
// only to its owner, nobody's or a player sharing internal vision), and the modules that take
// a planet's slots of one type.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv::Testing {
namespace {

// Draws the entity card and the module-slot card through the fixture's measuring and painting
// passes, then checks the texts, colours and heights of the resulting rows. SetUp finds one
// setting by its key, saves it and turns it off. Extractor joins a module, a planet and an
// asteroid by plain pointers and records them in three lists, from which TearDown undoes the links
// before the base class tears down. A test that fills a planet's module pages itself must add that
// planet to the list too. The slot card finds its planet through the global selection, so the
// planet is selected before the card runs.
class PlanetModuleCardLines : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("AsteroidA", "ResourceAsteroid.entity");
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
    }
    // Each format opens with its own word and an equals sign, so a row is found by its prefix and
    // the values put into it can be read from the rest of the text.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_ENTITYINFOCARD_RESOURCEASTEROID_RATE", "Rate=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_FROMEXTRACTOR", "Draw=*VALUE0*|*VALUE1*"},
            {"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_REFINERYUSAGE", "Usage=*VALUE0*"},
            {"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_RESOURCEFOCUSRATE", "Focus=*VALUE0*"},
            {"IDS_RESOURCENAME_METAL", "Metal"},
            {"IDS_RESOURCENAME_CRYSTAL", "Crystal"},
            {"IDS_USERINPUTINFOCARD_PLANETMODULEMAXSLOTCOUNT", "Slots=*VALUE0*|*VALUE1*"},
            {"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN", "Civilian"},
            {"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL", "Tactical"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHOUTCOUNT", "Item=*VALUE1*|*VALUE2*"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "Items=*VALUE1*x*VALUE2*|*VALUE3*"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The setting's index is looked up by key, as the test has no constant for it. Indexes
        // without a key name are passed over, and if no key matches the index stays -1.
        for (int i = 0; i < Settings::MAX_SIZE; ++i) {
            const Char* key = Settings::GetKeyName(i);
            if (key != nullptr && std::u16string(key) == u"ShowUserInputOnInfoCards") mappingsSetting = i;
        }
        ASSERT_NE(mappingsSetting, -1);
        // The settings object is global, so the old value is read before it is overwritten and put
        // back in TearDown.
        savedShowMappings = g_Settings->GetBool(mappingsSetting);
        g_Settings->SetBool(mappingsSetting, false);
    }
    void TearDown() override {
        // A module still standing on its planet and asteroid would be reported when released.
        for (Entity* module : attached) {
            module->GetIPlanetModulePtr()->m_pPlanet = nullptr;
            module->GetIPlanetModulePtr()->resourceAsteroid = nullptr;
        }
        // The link runs both ways: the loop above clears the module's pointers, this one the
        // asteroid's pointer back to its extractor.
        for (Entity* asteroid : asteroids) asteroid->GetIResourceAsteroidPtr()->extractor = nullptr;
        for (Entity* planet : planets) {
            IPlanet* part = planet->GetIPlanetPtr();
            // A planet without a modules part has no pages to clear.
            if (part->modules == nullptr) continue;
            for (int page = 0; page < PlanetModules::kPageCount; ++page) part->modules->modulesOwnedByPlanetOnPage[page].Clear();
        }
        // A test may have left its planet selected, so the global selection is dropped while that
        // planet still exists.
        g_Selection.SelectOnly(nullptr);
        g_Settings->SetBool(mappingsSetting, savedShowMappings);
        // The base class goes last because the loops above still reach into the entities.
        EntityCardFixture::TearDown();
    }
    // Run takes a painter and a factory. The factory builds a card for the paint context it is
    // handed, with the entity pointer captured by value.
    CardPasses Card(Entity* entity) {
        return Run<EntityInfoCard>([](EntityInfoCard& card) { card.Paint(); },
                                   [=](InfoCardPaintContext* paint) {
                                       return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
                                   });
    }
    // An extractor of the owner on a new planet's new asteroid, finished.
    Entity* Extractor(int owner) {
        // Planet and asteroid belong to nobody (-1), so the module's owner is the one ownership
        // that differs between cases.
        Entity* planet = Make("PlanetA", -1);
        Entity* asteroid = Make("AsteroidA", -1);
        Entity* module = Make("ModuleA", owner);
        // Nothing is recorded until all three exist, so TearDown meets no null pointer in the
        // lists. Callers must check the result for null.
        if (planet == nullptr || asteroid == nullptr || module == nullptr) return nullptr;
        planets.push_back(planet);
        asteroids.push_back(asteroid);
        attached.push_back(module);
        module->GetIPlanetModulePtr()->m_pPlanet = planet;
        module->GetIPlanetModulePtr()->resourceAsteroid = asteroid;
        asteroid->GetIResourceAsteroidPtr()->extractor = module;
        // A construction share of 1.0 counts as finished. The test of a module not begun lowers it
        // again after this call.
        if (IBuildOverTime* build = module->GetIBuildOverTimePtr()) build->prevConstructionPerc = 1.0f;
        return module;
    }

    std::vector<Entity*> attached, asteroids, planets;
    int mappingsSetting = -1;
    bool savedShowMappings = false;
};

// The expected rate is worked out by the same income function for the same player, so the test
// covers the two-decimal form and not the income itself: an income of 1.234 must read "Rate=1.23".
TEST_F(PlanetModuleCardLines, AnAsteroidShowsItsRateForTheActivePlayerLiveOrDummy) {
    Entity* asteroid = Make("AsteroidA", -1);
    ASSERT_NE(asteroid, nullptr);
    const Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    FixedString<64> expected;
    expected.Format(u"Rate=%.2f", static_cast<double>(GetResourceAsteroidIncome(asteroid, active)));
    const std::u16string rate = expected.CStr();
    const CardPasses live = Card(asteroid);
    const CardRow* row = live.Find(u"Rate=");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Text(), rate);
    // The last piece of the row is the value that was put in, here the rate after "Rate=".
    EXPECT_TRUE(SameColour(&row->pieces.back().colour, g_HUDColor->subValue));
    // Both passes must come to the same height, so a row counted in one pass but missing from the
    // other fails here.
    EXPECT_EQ(live.measuredHeight, live.paintedHeight);

    // The definition's dummy entity stands for an asteroid that is not in play. For it the test
    // asks that the rate line is there, not what it says.
    Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"AsteroidA"), 0);
    ASSERT_NE(dummy, nullptr);
    const CardPasses dummyCard = Card(dummy);
    EXPECT_NE(dummyCard.Find(u"Rate="), nullptr);
}

// Each case builds a new extractor for its owner and draws it twice: with one refinery place of
// two taken, and, where the lines are shown, with both taken.
TEST_F(PlanetModuleCardLines, AnExtractorsLinesAreShownToWhomItsOwnerLets) {
    struct Case {
        const char* name;
        // Player index of the module's owner: 0 is the active player's own, 1 another player, -1
        // nobody.
        int owner;
        bool visionShared;
        bool shown;
    };
    const Case cases[] = {
        {"own", 0, false, true},
        {"nobody's", -1, false, true},
        {"a stranger's", 1, false, false},
        {"a player sharing internal vision", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* module = Extractor(c.owner);
        ASSERT_NE(module, nullptr);
        IPlayer* active = g_Game->GetPlayerSystem()->GetActivePlayer()->GetIPlayerPtr();
        // Written in each case, even where the owner is not player 1, so that a flag from one case
        // cannot carry into the next. It is the active player's record about player 1 that is set.
        active->GetAlliance().GetAllianceStatus(1, AllianceType::InternalVision).isAllied = c.visionShared;
        IResourceAsteroid* asteroid = module->GetIPlanetModulePtr()->resourceAsteroid->GetIResourceAsteroidPtr();
        asteroid->refineryCount = 1;
        asteroid->maxRefineryCount = 2;
        const CardPasses passes = Card(module);
        const CardRow* draw = passes.Find(u"Draw=");
        EXPECT_EQ(draw != nullptr, c.shown);
        EXPECT_EQ(passes.Find(u"Usage=") != nullptr, c.shown);
        EXPECT_EQ(passes.Find(u"Focus="), nullptr) << "no focus research";
        // The hidden cases end here, since the checks below read the rows themselves.
        if (draw == nullptr) continue;
        // The sample definition decides the resource, so the expected name is taken from the
        // asteroid.
        const Char* resource = asteroid->GetResource() == Resource::Metal ? u"Metal" : u"Crystal";
        // Searching backwards from position 0 makes this a prefix test. The amount after the bar
        // is left open.
        EXPECT_EQ(draw->Text().rfind(u"Draw=" + std::u16string(resource) + u"|", 0), 0u) << "resource name first";
        // The resource name is in the plain value colour on nobody's extractor and in the positive
        // colour on one with an owner.
        EXPECT_TRUE(SameColour(draw->ColourOf(resource), c.owner == -1 ? g_HUDColor->subValue : g_HUDColor->positive));
        const CardRow* usage = passes.Find(u"Usage=");
        EXPECT_EQ(usage->Text(), u"Usage=1 / 2");
        EXPECT_TRUE(SameColour(usage->ColourOf(u"1 / 2"), g_HUDColor->normal));
        // Going from "1 / 2" to "2 / 2" turns the usage from the normal to the highlight colour.
        // The card is drawn anew to pick up the count.
        asteroid->refineryCount = 2;
        const CardPasses fullCard = Card(module);
        const CardRow* full = fullCard.Find(u"Usage=");
        ASSERT_NE(full, nullptr);
        EXPECT_TRUE(SameColour(full->ColourOf(u"2 / 2"), g_HUDColor->highlight)) << "every refinery place taken";
    }
    IPlayer* active = g_Game->GetPlayerSystem()->GetActivePlayer()->GetIPlayerPtr();
    // The last case leaves the flag on, so it is taken back here.
    active->GetAlliance().GetAllianceStatus(1, AllianceType::InternalVision).isAllied = false;
}

// The module is another player's with shared vision, so ownership does not hide its lines and the
// construction share is what changes between the first two cards.
TEST_F(PlanetModuleCardLines, AModuleNotBegunIsHiddenUntilItsConstructionShowsIt) {
    Entity* module = Extractor(1);
    ASSERT_NE(module, nullptr);
    IBuildOverTime* build = module->GetIBuildOverTimePtr();
    ASSERT_NE(build, nullptr);
    IPlayer* active = g_Game->GetPlayerSystem()->GetActivePlayer()->GetIPlayerPtr();
    active->GetAlliance().GetAllianceStatus(1, AllianceType::InternalVision).isAllied = true;
    build->prevConstructionPerc = 0.0f;
    const CardPasses notBegun = Card(module);
    // The module itself is asked whether it may be seen while pending, and the card must agree
    // whichever way the answer falls.
    EXPECT_EQ(build->IsPendingVisibleToActivePlayer(), notBegun.Find(u"Draw=") != nullptr);
    build->prevConstructionPerc = 0.5f;
    const CardPasses begun = Card(module);
    EXPECT_NE(begun.Find(u"Draw="), nullptr);
    active->GetAlliance().GetAllianceStatus(1, AllianceType::InternalVision).isAllied = false;
    // Without planet or asteroid there is nothing to draw from.
    module->GetIPlanetModulePtr()->m_pPlanet = nullptr;
    const CardPasses noPlanet = Card(module);
    EXPECT_EQ(noPlanet.Find(u"Draw="), nullptr);
    EXPECT_EQ(noPlanet.Find(u"Usage="), nullptr);
}

TEST_F(PlanetModuleCardLines, TheSlotCardListsTheModulesOfItsSlotTypeOnly) {
    Entity* planetEntity = Make("PlanetA", 0);
    ASSERT_NE(planetEntity, nullptr);
    IPlanet* planet = planetEntity->GetIPlanetPtr();
    ASSERT_NE(planet->modules, nullptr);
    // Recorded before a module goes onto its page, so that TearDown empties the pages even if a
    // later assertion ends the test.
    planets.push_back(planetEntity);
    Entity* module = Make("ModuleA", 0);
    ASSERT_NE(module, nullptr);
    // The module is put on page 0 directly. Its own planet pointer is not set here, so it need not
    // be in the attached list.
    planet->modules->modulesOwnedByPlanetOnPage[0].PushBack(module);
    g_Selection.SelectOnly(planetEntity);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::PlanetUpgrade), planetEntity);
    const auto slots = [](UserInputInfoCard& card) { card.PaintPlanetModuleSlots(); };
    // The card gets an action id but no planet. The slot painter is called directly, so rows from
    // the rest of the card do not enter the counts and heights below.
    const auto run = [&](int id) {
        return Run<UserInputInfoCard>(slots, [id](InfoCardPaintContext* paint) {
            UserInputInfoCard card;
            card.context = paint;
            card.alpha = paint->alpha;
            card.userInputId = id;
            return card;
        });
    };
    const std::u16string name = GetEntityDisplayName(module);
    CardPasses civilian = run(UserInputID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0);
    // One row for the slot count and one for the single module. The name is looked for anywhere in
    // the second row, so either group format would pass.
    ASSERT_EQ(civilian.rows.size(), 2u);
    EXPECT_EQ(civilian.rows[0].Text().rfind(u"Slots=Civilian|", 0), 0u);
    EXPECT_NE(civilian.rows[1].Text().find(name), std::u16string::npos);
    EXPECT_EQ(civilian.measuredHeight, civilian.paintedHeight);
    // A gap after the slot line; the group closes with its own gap, and the card adds one.
    EXPECT_EQ(civilian.rows[1].top - civilian.rows[0].top, 16 + kGap);
    EXPECT_EQ(civilian.paintedHeight, 2 * 16 + 3 * kGap);

    CardPasses tactical = run(UserInputID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1);
    ASSERT_EQ(tactical.rows.size(), 1u) << "no tactical modules: the slot line only";
    // With no modules there is no group, so its row and its closing gap both go: one row of 16 and
    // one gap remain.
    EXPECT_EQ(tactical.paintedHeight, 16 + kGap);
}

}  // namespace
}  // namespace Zorv::Testing
