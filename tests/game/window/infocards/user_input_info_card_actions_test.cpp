// The user-input card's lines about the selected capital ship, planet and the research queue:
// the level to buy (none at the last), the upgrade paths with their queued stages, the queue
// with the subject in research first, the range states and the rally point.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv::Testing {
namespace {

// Paints cards, or single sections of them, against the current selection. Tests select an entity,
// change its state directly and run the card again.
class UserInputCardActions : public EntityCardFixture {
protected:
    // The two subjects are cut loose from lab tiers, completed subjects and prerequisites, so that
    // none of these stands between them and research in the queue test.
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "CapitalShip.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        for (const char* name : {"ResearchA", "ResearchB"}) {
            game.AddSampleDefinition(name, "ResearchSubject.entity",
                                     {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
                                      {"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 0"},
                                      {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                       "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
                                       "NumResearchPrerequisites 0"}});
        }
    }
    // Bars and slashes separate the values, so an empty value stays visible: a path with nothing
    // queued has two bars in a row.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_CAPITALSHIPCURRENTLEVEL", "Level=*VALUE0*"},
            {"IDS_INFOCARD_CURRENTLYUPGRADING_STATUS", "Buying=*VALUE0*"},
            {"IDS_INFOCARD_UPGRADECOST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_UPGRADETIME", "Time=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPMAXLEVELREACHED", "Max"},
            {"IDS_USERINPUTINFOCARD_PLANETUPGRADEPATHSTATUS", "Path=*VALUE0*|*VALUE1*|*VALUE2*/*VALUE3*"},
            {"IDS_PLANETUPGRADEPATHTYPE_POPULATION", "Population"},
            {"IDS_RESEARCHINFOCARD_QUEUEDRESEARCHSUBJECTSTATUS", "Queued=*VALUE0*|*VALUE1*"},
            {"IDS_INFOCARD_CAPITALSHIPATTACK_AUTOATTACKRANGE", "Range=*VALUE0*"},
            {"IDS_CAPITALSHIPAUTOATTACKRANGESTATE_ALLNONE", "none"},
            {"IDS_INFOCARD_CURRENTRALLYPOINT", "Rally=*VALUE0*"},
            {"IDS_INFOCARD_NORALLYPOINT", "NoRally"},
            {"IDS_INFOCARD_NEEDCAPITALSHIPFACTORIES", "NeedFactories"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        for (int i = 0; i < Settings::MAX_SIZE; ++i) {
            const Char* key = Settings::GetKeyName(i);
            // The null test goes first, since an index may have no key and a string can't be built
            // from null.
            if (key != nullptr && std::u16string(key) == u"ShowUserInputOnInfoCards") mappingsSetting = i;
        }
        // Fatal, so the lines below never use -1 as an index.
        ASSERT_NE(mappingsSetting, -1);
        savedShowMappings = g_Settings->GetBool(mappingsSetting);
        // Keeps key mapping lines out of the cards, so that the rows come from the sections under
        // test.
        g_Settings->SetBool(mappingsSetting, false);
    }
    void TearDown() override {
        g_Settings->SetBool(mappingsSetting, savedShowMappings);
        // The selection is a global that outlives the test, so it is emptied before the base
        // fixture is taken down.
        g_Selection.SelectOnly(nullptr);
        EntityCardFixture::TearDown();
    }
    // Without a section the whole card is painted. Passing a single Paint method lets a test count
    // rows and height without the card's other parts.
    CardPasses RunCard(int id, const std::function<void(UserInputInfoCard&)>& section = Whole) {
        return Run<UserInputInfoCard>(section, [id](InfoCardPaintContext* paint) {
            UserInputInfoCard card;
            card.context = paint;
            card.alpha = paint->alpha;
            card.userInputId = id;
            return card;
        });
    }
    static void Whole(UserInputInfoCard& card) { card.Paint(); }
    // The research of the player with index 0, returned by reference so that tests can change its
    // queue and lab counts in place.
    PlayerResearch& Research() { return g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch(); }

    int mappingsSetting = -1;
    bool savedShowMappings = true;
};

// Takes one ship through four cases: a level to buy, a purchase under way, the last level and no
// ship.
TEST_F(UserInputCardActions, ACapitalShipBelowTheLastLevelShowsTheNextLevelItsCostAndTime) {
    Entity* ship = Make("ShipA", 0);
    ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
    ASSERT_NE(part, nullptr);
    g_Selection.SelectOnly(ship);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::CapitalShip), ship);

    // Stored levels are one behind the number shown: 8 is painted as 9. A stored 9 is the last
    // level, tested further down.
    part->m_ExperienceLevel = 8;
    CardPasses passes = RunCard(UserInputID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL,
                                [](UserInputInfoCard& card) { card.PaintCapitalShipLevel(); });
    ASSERT_EQ(passes.rows.size(), 3u);
    EXPECT_EQ(passes.rows[0].Text(), u"Level=9");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"9"), g_HUDColor->highlight));
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    // The amounts depend on the sample definition and are left open.
    EXPECT_EQ(passes.rows[1].Text().rfind(u"Cost=", 0), 0u);
    EXPECT_EQ(passes.rows[2].Text().rfind(u"Time=", 0), 0u);
    EXPECT_EQ(passes.Find(u"Buying="), nullptr) << "nothing bought";
    // Three rows of 16 and two gaps.
    EXPECT_EQ(passes.paintedHeight, 48 + 2 * kGap);

    // A queued purchase adds its status as the second row, straight below the level.
    part->m_QueuedPurchasedLevels = 1;
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL,
                     [](UserInputInfoCard& card) { card.PaintCapitalShipLevel(); });
    EXPECT_EQ(passes.Texts().at(1).rfind(u"Buying=", 0), 0u);
    // Put back to zero so that the last-level case starts with nothing queued.
    part->m_QueuedPurchasedLevels = 0;

    part->m_ExperienceLevel = 9;
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL,
                     [](UserInputInfoCard& card) { card.PaintCapitalShipLevel(); });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Max"}));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    // Without a ship only the gap.
    g_Selection.SelectOnly(nullptr);
    // The section does nothing but add its gap, and must cope with the ship being absent.
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL,
                     [](UserInputInfoCard& card) { card.PaintCapitalShipLevel(); });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, kGap);
}

// Checks the population path twice: at its first stage with two queued, then at its last with
// none.
TEST_F(UserInputCardActions, UpgradePathsShowQueuedStagesAndTheLastStageInHighlight) {
    Entity* planetEntity = Make("PlanetA", 0);
    IPlanet* planet = planetEntity != nullptr ? planetEntity->GetIPlanetPtr() : nullptr;
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->planetUpgrade, nullptr);
    g_Selection.SelectOnly(planetEntity);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::PlanetUpgrade), planetEntity);

    PlanetUpgradePath& population = planet->planetUpgrade->GetPath(PlanetUpgradePathType::Population);
    const int last = population.GetStageCount() - 1;
    // With a single stage, stage 0 would also be the last, and the normal colour expected below
    // would not apply.
    ASSERT_GT(last, 0);
    population.queuedStageCount = 2;
    const auto paths = [](UserInputInfoCard& card) { card.PaintPlanetUpgradePaths(); };
    CardPasses passes = RunCard(UserInputID::ActionPlanetOpenUpgradeManagement, paths);
    ASSERT_EQ(passes.rows.size(), size_t(PlanetUpgradePathType::Count));
    const std::u16string lastText = std::u16string(IntToString(last));
    // Two queued stages read "2 + " in front of the current stage. If the last stage is 4, the row
    // ends in "|2 + |0/4".
    EXPECT_EQ(passes.rows[0].Text(), u"Path=Population|2 + |0/" + lastText);
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"2 + "), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"0"), g_HUDColor->normal));

    population.queuedStageCount = 0;
    population.currentStage = last;
    passes = RunCard(UserInputID::ActionPlanetOpenUpgradeManagement, paths);
    // Nothing queued leaves the second value empty, not "0 + ", hence the two bars.
    EXPECT_EQ(passes.rows[0].Text(), u"Path=Population||" + lastText + u"/" + lastText);
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(lastText), g_HUDColor->highlight));
}

TEST_F(UserInputCardActions, TheSubjectInResearchComesFirstAndItsSecondEntryPlainly) {
    // An entity the player already has for the subject is used first. A new one is made only if
    // none is found.
    Entity* a = Research().FindResearchSubject(EntityDefName(u"ResearchA"));
    Entity* b = Research().FindResearchSubject(EntityDefName(u"ResearchB"));
    if (a == nullptr) a = Make("ResearchA", 0);
    if (b == nullptr) b = Make("ResearchB", 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int field = a->GetIResearchSubjectPtr()->GetDefinition()->m_ResearchField;
    // Must be a reference: a copy would leave the queue that the card reads unchanged.
    auto& queue = Research().researchSubjectsQueuedForUpgrade[field];
    queue.Clear();
    queue.PushBack(a);
    queue.PushBack(b);
    // The same subject is queued twice, so the test can tell its entry in research from its later,
    // waiting one.
    queue.PushBack(a);
    // Labs enough for every tier.
    Research().fieldInfos[field].builtModuleCount = 10;
    Research().fieldInfos[field].builtAndQueuedModuleCount = 10;
    // Confirms that the card will find the first entry in research, before the percentage is
    // expected.
    ASSERT_EQ(Research().GetUpgradingSubject(field), a);

    CardPasses passes = RunCard(UserInputID::ActionOpenResearchScreen,
                                [](UserInputInfoCard& card) { card.PaintQueuedResearch(); });
    const std::u16string nameA = GetEntityDisplayName(a);
    const std::u16string nameB = GetEntityDisplayName(b);
    // Only the first row has progress. The second entry of the same subject ends in a bare bar
    // like any waiting one.
    EXPECT_EQ(passes.Texts(),
              (std::vector<std::u16string>{u"Queued=" + nameA + u"|0%", u"Queued=" + nameB + u"|",
                                           u"Queued=" + nameA + u"|"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"0%"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 48 + kGap) << "one gap for the field";
    queue.Clear();
}

TEST_F(UserInputCardActions, RangeStatesOfTheSelection) {
    // Nothing selected: no state, a blank value.
    CardPasses passes = RunCard(UserInputID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE);
    EXPECT_EQ(passes.Texts().at(0), u"Range=");

    Entity* ship = Make("ShipA", 0);
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);
    // The state is read, not assumed, because the test does not set the ship's range itself.
    const int state = UserActionSystem::GetAutoAttackRangeState();
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE);
    // State 1 is the one whose text this fixture supplies. For any other, only a value that isn't
    // blank is required.
    if (state == 1) {
        EXPECT_EQ(passes.Texts().at(0), u"Range=none");
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"none"), g_HUDColor->highlight));
    } else {
        EXPECT_NE(passes.Texts().at(0), u"Range=") << "state " << state;
    }
}

// Goes from a planet with no rally point to one with a target, using the same card for both.
TEST_F(UserInputCardActions, APlanetWithoutFactoriesOrRallyPointSaysSo) {
    Entity* planet = Make("PlanetA", 0);
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIShipBuilderPtr(), nullptr);
    g_Selection.SelectOnly(planet);

    CardPasses passes = RunCard(UserInputID::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT);
    const CardRow* need = passes.Find(u"NeedFactories");
    ASSERT_NE(need, nullptr);
    EXPECT_TRUE(SameColour(need->ColourOf(u"NeedFactories"), g_HUDColor->negative));

    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::SetRallyPoint), planet);
    passes = RunCard(UserInputID::ActionSetRallyPoint);
    EXPECT_NE(passes.Find(u"NoRally"), nullptr);

    Entity* target = Make("PlanetA", 0);
    ASSERT_NE(target, nullptr);
    // Set directly on the first rally point, which is enough for the card to show the target's
    // display name.
    planet->GetIShipBuilderPtr()->rallyPoints[0].rallyTarget = target;
    passes = RunCard(UserInputID::ActionSetRallyPoint);
    const CardRow* rally = passes.Find(u"Rally=");
    ASSERT_NE(rally, nullptr);
    EXPECT_EQ(rally->Text(), u"Rally=" + GetEntityDisplayName(target));
    // Cleared so that the planet doesn't keep pointing at the other entity after the test.
    planet->GetIShipBuilderPtr()->rallyPoints[0].rallyTarget = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
