// The planet upgrade card: a one-stage path is full at once (no cost or time, the maximum-stage
// form), a path with every stage queued or with a sent but unexecuted queue command is full too,
// a path with a stage to go shows its price, time and both values, a Population stage without a
// development penalty shows no penalty line, and the owner's artifact level rises from its
// highest reached stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/planet_upgrade_info_card.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv::Testing {
namespace {

using PathType = PlanetUpgradePathType;

// Draws the upgrade card for one path of a planet owned by the active player and compares its rows
// with expected texts and colours. SetUp makes the planet and its ownership record, Path gives
// access to the live path, and RunCard draws whatever state that path is in at the time. Several
// tests also edit the stage definitions behind a path, casting away const, and must put them back,
// either by hand or through TwoStages. The last test reaches the same rows through the user-input
// card, which takes its planet from the selection.
class PlanetUpgradeCardTest : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("PlanetA", "Planet.entity"); }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The maximum form takes a label and one value, the next-stage form a label, the current
        // value, a middle part and the next value. The middle part comes out empty in the rows
        // tested here, which is why the expected texts read "2>>4".
        return {
            {"IDS_PLANETUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS", "Status=*VALUE0*"},
            {"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_LASTSTAGEUPGRADED", "Done"},
            {"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_LASTSTAGEQUEUED", "AllQueued"},
            {"IDS_INFOCARD_STRINGINFO_COST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BUILDTIME", "Time=*VALUE0*"},
            {"IDS_PLANETUPGRADEINFOCARD_PATHVALUEITEM_MAXSTAGE", "Max=*VALUE0*:*VALUE1*"},
            {"IDS_PLANETUPGRADEINFOCARD_PATHVALUEITEM_NEXTSTAGE", "Next=*VALUE0*:*VALUE1*>*VALUE2*>*VALUE3*"},
            {"IDS_PLANETUPGRADEINFOCARD_MAXHEALTH", "Health"},
            {"IDS_PLANETUPGRADEINFOCARD_MAXTACTICALMODULESLOTCOUNT", "Tactical"},
            {"IDS_PLANETUPGRADEINFOCARD_MAXMODULECONSTRUCTORCOUNT", "Builders"},
            {"IDS_PLANETUPGRADEINFOCARD_MAXPOPULATION", "MaxPop"},
            {"IDS_PLANETUPGRADEINFOCARD_POPULATIONGROWTHRATE", "Growth"},
            {"IDS_PLANETUPGRADEINFOCARD_DEVELOPMENTPENALTY", "Penalty"},
            {"IDS_PLANETUPGRADEINFOCARD_UPGRADEARTIFACTLEVEL", "Artifact"},
            {"IDS_PLANETUPGRADEINFOCARD_CULTURESPREADMODIFIER", "Culture"},
            {"IDS_PLANETUPGRADEINFOCARD_TRADEINCOMEMODIFIER", "Trade"},
            {"IDS_PLANETUPGRADEINFOCARD_SHOPBUILDRATEMODIFIER", "Ships"},
            {"IDS_PLANETUPGRADEINFOCARD_CORRUPTIONPERCENT", "Corruption"},
            {"IDS_PLANETUPGRADEINFOCARD_SMUGGLINGPERCENT", "Smuggling"},
            {"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETTAXRATEBONUS", "Tax"},
            {"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETMETALRATEBONUS", "Metal"},
            {"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETCRYSTALRATEBONUS", "Crystal"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        planet = Make("PlanetA", 0);
        ASSERT_NE(planet, nullptr);
        // Path goes through this part without a check of its own, so the test stops here if the
        // planet has none.
        ASSERT_NE(planet->GetIPlanetPtr()->planetUpgrade, nullptr);
        // The active player knows its own planet: its record holds it as the owner.
        if (planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0) == nullptr) {
            // Called just when player 0 has no record yet, so an existing one is kept. The
            // assertion below stops the test if there is still none.
            planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        }
        PlayerOrbitBodyInfo* seen = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0);
        ASSERT_NE(seen, nullptr);
        seen->lastDetectedPlayerOwnerIndex = 0;
    }
    // Returns the planet's own path, not a copy, so a change made through it shows in the next
    // RunCard. The type is an int so that tests can loop over several types.
    PlanetUpgradePath& Path(int type) { return planet->GetIPlanetPtr()->planetUpgrade->GetPath(type); }
    CardPasses RunCard(int pathIndex) {
        // Copied to a local so that the factory captures the pointer by value and not the fixture.
        Entity* target = planet;
        return Run<PlanetUpgradeInfoCard>([](PlanetUpgradeInfoCard& card) { card.Paint(); },
                                          [target, pathIndex](InfoCardPaintContext* paint) {
                                              return PlanetUpgradeInfoCard{paint, target, pathIndex};
                                          });
    }

    Entity* planet = nullptr;
};

// The path's single stage is already built, so the value appears in the maximum form.
TEST_F(PlanetUpgradeCardTest, AOneStagePathIsFullFromTheStart) {
    const CardPasses passes = RunCard(PathType::Infrastructure);
    // The measuring pass must work out the height without queueing anything to be drawn.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    // The whole list of rows is compared, which also proves that there is no cost or time row.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Status=Done", u"Max=Health:2000"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Done"), g_HUDColor->negative));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"2000"), g_HUDColor->highlight));
}

TEST_F(PlanetUpgradeCardTest, AStageToGoShowsItsPriceTimeAndBothValues) {
    const CardPasses passes = RunCard(PathType::TacticalModules);
    // At least five rows: status, cost, time, and one for each of the two values this stage
    // changes.
    ASSERT_GE(passes.rows.size(), 5u);
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Status=", 0), 0u);
    EXPECT_NE(passes.Find(u"Cost="), nullptr);
    EXPECT_NE(passes.Find(u"Time="), nullptr);
    const CardRow* slots = passes.Find(u"Next=Tactical");
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->Text(), u"Next=Tactical:2>>4") << "4.5 slots shown without decimals";
    // The colour is looked up by the text of the piece, so this checks the current value, 2, and
    // not the 4.
    EXPECT_TRUE(SameColour(slots->ColourOf(u"2"), g_HUDColor->positive));
    const CardRow* builders = passes.Find(u"Next=Builders");
    ASSERT_NE(builders, nullptr);
    EXPECT_EQ(builders->Text(), u"Next=Builders:1>>2");
}

// The path has one stage to go. Either one queued stage or one pending change uses it up, and the
// card must read the same in both cases.
TEST_F(PlanetUpgradeCardTest, QueuedOrSentStagesMakeThePathFull) {
    for (const bool sent : {false, true}) {
        PlanetUpgradePath& path = Path(PathType::TacticalModules);
        if (sent) {
            path.pendingChanges.Add(1);
        } else {
            path.queuedStageCount = 1;
        }
        const CardPasses passes = RunCard(PathType::TacticalModules);
        // The maximum form already shows the values of the stage on its way, 4 slots and 2
        // builders, not the 2 and 1 that stand now.
        EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Status=AllQueued", u"Max=Tactical:4", u"Max=Builders:2"}))
            << (sent ? "a sent command" : "a queued stage");
        // Both are reset after each pass. Otherwise the stage queued in the first pass would fill
        // the path in the second, and the pending change would prove nothing.
        path.pendingChanges.Clear();
        path.queuedStageCount = 0;
    }
}

// The property lines follow the stage's own path type: a stage of another path's type shows
// that path's lines, a stage whose type names no path shows none.
TEST_F(PlanetUpgradeCardTest, TheStagesPathTypeChoosesThePropertyLines) {
    PlanetUpgradePath& path = Path(PathType::Infrastructure);
    ASSERT_NE(path.def, nullptr);
    // With a single stage the path stays full whatever type the stage is given, so the property
    // rows come in the maximum form.
    ASSERT_EQ(path.def->stages.size(), 1u);
    // This is the stage inside the path's definition, not a copy, so its type has to be saved
    // first and restored at the end.
    auto& stage = const_cast<PlanetUpgradePathStageDef&>(path.def->stages[0]);
    const PlanetUpgradePathType::Enum saved = stage.pathType;
    struct Case {
        int type;
        std::vector<std::u16string> texts;
    };
    // The three types that name no path lie below the range, just past its end and far past it.
    const Case cases[] = {
        {PathType::Smuggler, {u"Status=Done", u"Max=Corruption:0%", u"Max=Smuggling:0%"}},
        {-1, {u"Status=Done"}},
        {PathType::Count, {u"Status=Done"}},
        {100, {u"Status=Done"}},
    };
    for (const Case& c : cases) {
        stage.pathType = static_cast<PlanetUpgradePathType::Enum>(c.type);
        // The card is still opened for the Infrastructure path and just the stage's own type
        // differs, so the status row stays the same in each case.
        EXPECT_EQ(RunCard(PathType::Infrastructure).Texts(), c.texts) << c.type;
    }
    // The loop uses EXPECT and not ASSERT, so a mismatch does not skip this restoring step.
    stage.pathType = saved;
}

// The next stage does have a penalty, but that is not enough for a row. The growth row proves that
// the stage's other values are still shown.
TEST_F(PlanetUpgradeCardTest, APopulationStageWithoutAPenaltyShowsNoPenaltyLine) {
    const CardPasses passes = RunCard(PathType::Population);
    EXPECT_EQ(passes.Find(u"Next=Penalty"), nullptr) << "the next stage's penalty alone shows nothing";
    const CardRow* growth = passes.Find(u"Next=Growth");
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->Text(), u"Next=Growth:0.1>>0.2");
}

// Both ends of the row are percentages. With no level reached the current value is 0%, and the
// higher next value takes the positive colour.
TEST_F(PlanetUpgradeCardTest, TheOwnersArtifactLevelGoesFromItsHighestReachedStageToTheNext) {
    const CardPasses passes = RunCard(PathType::ArtifactLevel);
    const CardRow* artifact = passes.Find(u"Next=Artifact");
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(artifact->Text(), u"Next=Artifact:0%>>100%") << "no level reached yet; the one stage of two to go";
    EXPECT_TRUE(SameColour(artifact->ColourOf(u"100%"), g_HUDColor->positive));
}

// Two stages of the path, the first built: stage values the test sets.
struct TwoStages {
    // Gives the path exactly two stages and marks the first as built, so one stage is left and
    // rows take the next-stage form. A one-stage path gets a copy of its first stage as the
    // second. Keep the object alive while the card is drawn, since its destructor puts the old
    // stages back.
    explicit TwoStages(PlanetUpgradePath& path_) : path(path_) {
        def = const_cast<PlanetUpgradePathDef*>(path.def);
        // A full copy, taken before the list is touched.
        saved = def->stages;
        while (def->stages.size() < 2) def->stages.push_back(def->stages.empty() ? PlanetUpgradePathStageDef() : def->stages[0]);
        // Cuts a longer path down: of four stages the first two remain.
        def->stages.resize(2);
        // The index of the stage reached, so 0 means that the first is built. With nothing queued,
        // the next is stage 1.
        path.currentStage = 0;
        path.queuedStageCount = 0;
    }
    // Restores the stage list but not the path's current stage and queue count, which stay at 0.
    // References from Cur and Next must not be used after this.
    ~TwoStages() { def->stages = saved; }
    PlanetUpgradePathStageDef& Cur() { return def->stages[0]; }
    PlanetUpgradePathStageDef& Next() { return def->stages[1]; }
    PlanetUpgradePath& path;
    PlanetUpgradePathDef* def = nullptr;
    std::vector<PlanetUpgradePathStageDef> saved;
};

TEST_F(PlanetUpgradeCardTest, SocialAndIndustryStagesChangeTheModifiedPopulationAndAreColouredByWhereTheyGo) {
    for (int type : {int(PathType::Social), int(PathType::Industry)}) {
        // Lives for one turn of the loop, so the stages of one type are restored before the next
        // type is set up.
        TwoStages stages(Path(type));
        // Both stages start from the same values. The second is then changed field by field, so
        // each row has a known step, such as culture from 10% to -10%.
        for (PlanetUpgradePathStageDef* stage : {&stages.Cur(), &stages.Next()}) {
            stage->maxPopulation = 10.0f;
            stage->populationGrowthRate = 0.2f;
            stage->cultureSpreadRateModifier = stage->tradeIncomeModifier = stage->shipBuildRateModifier = 0.1f;
        }
        stages.Next().maxPopulation = 5.0f;
        stages.Next().populationGrowthRate = 0.3f;
        stages.Next().cultureSpreadRateModifier = -0.1f;
        stages.Next().tradeIncomeModifier = 0.2f;
        stages.Next().shipBuildRateModifier = -0.2f;
        const CardPasses passes = RunCard(type);
        std::vector<std::u16string> lines;
        for (const std::u16string& text : passes.Texts()) {
            // Drops the status, cost and time rows and keeps the value rows in the order they were
            // drawn.
            if (text.rfind(u"Next=", 0) == 0) lines.push_back(text);
        }
        // Social has population, growth, culture, trade and ships. Industry lacks the growth row.
        ASSERT_EQ(lines.size(), type == PathType::Social ? 5u : 4u) << type;
        // The planet's modified maximum now, and that less the five the next stage loses.
        const CardRow* population = passes.Find(u"Next=MaxPop:");
        ASSERT_NE(population, nullptr);
        const std::u16string text = population->Text();
        // The current maximum depends on more than the stage, so it is read from the row itself.
        // In "Next=MaxPop:60>>55" the colon is at 11 and the arrow at 14, which leaves the two
        // characters "60".
        const size_t colon = text.find(u':'), arrow = text.find(u">>");
        const int now = std::stoi(StringConvert::ToUtf8(text.substr(colon + 1, arrow - colon - 1).c_str()));
        // The stage value falls from 10 to 5, so the second number must be five below the first,
        // whatever the first is.
        EXPECT_EQ(text, u"Next=MaxPop:" + StringConvert::FromUtf8(std::to_string(now)) + u">>" +
                            StringConvert::FromUtf8(std::to_string(now - 5)));
        EXPECT_EQ(lines[0], text) << "the population line first";
        EXPECT_TRUE(SameColour(&population->pieces.back().colour, g_HUDColor->negative)) << "a lower maximum";
        std::vector<std::u16string> rest(lines.begin() + 1, lines.end());
        std::vector<std::u16string> expected = {u"Next=Culture:10%>>-10%", u"Next=Trade:10%>>20%", u"Next=Ships:10%>>-20%"};
        // Growth comes straight after the population row, ahead of culture.
        if (type == PathType::Social) expected.insert(expected.begin(), u"Next=Growth:0.2>>0.3");
        EXPECT_EQ(rest, expected) << type;
        EXPECT_TRUE(SameColour(passes.Find(u"Next=Culture")->ColourOf(u"-10%"), g_HUDColor->negative));
        EXPECT_TRUE(SameColour(passes.Find(u"Next=Trade")->ColourOf(u"20%"), g_HUDColor->positive));
        EXPECT_TRUE(SameColour(passes.Find(u"Next=Ships")->ColourOf(u"-20%"), g_HUDColor->negative));
    }
}

TEST_F(PlanetUpgradeCardTest, CorruptionAlwaysHarmsSmugglingAlwaysHelpsAndHomeBonusesShowTheirSize) {
    {
        // The inner block ends the life of this object, and so restores the Smuggler stages,
        // before the Home path is set up.
        TwoStages stages(Path(PathType::Smuggler));
        stages.Cur().corruptionPercent = 0.3f;
        stages.Next().corruptionPercent = 0.1f;
        stages.Cur().smugglingPercent = 0.5f;
        stages.Next().smugglingPercent = 0.2f;
        const CardPasses passes = RunCard(PathType::Smuggler);
        const CardRow* corruption = passes.Find(u"Next=Corruption");
        const CardRow* smuggling = passes.Find(u"Next=Smuggling");
        ASSERT_NE(corruption, nullptr);
        ASSERT_NE(smuggling, nullptr);
        EXPECT_EQ(corruption->Text(), u"Next=Corruption:30%>>10%");
        // The colour follows the kind of value and not its direction: corruption falling from 30%
        // to 10% is still negative, smuggling falling from 50% to 20% still positive.
        EXPECT_TRUE(SameColour(corruption->ColourOf(u"10%"), g_HUDColor->negative)) << "even when it falls";
        EXPECT_EQ(smuggling->Text(), u"Next=Smuggling:50%>>20%");
        EXPECT_TRUE(SameColour(smuggling->ColourOf(u"20%"), g_HUDColor->positive)) << "even when it falls";
    }
    {
        TwoStages stages(Path(PathType::Home));
        // Negative bonuses on either side of the row test that the sign is dropped: -1.5 must read
        // 1.5, and -0.7 must read 0.7.
        stages.Cur().taxRateBonus = -1.5f;
        stages.Next().taxRateBonus = 2.5f;
        stages.Cur().homePlanetMetalIncomeBonus = 0.5f;
        stages.Next().homePlanetMetalIncomeBonus = -0.7f;
        stages.Cur().homePlanetCrystalIncomeBonus = stages.Next().homePlanetCrystalIncomeBonus = 0.25f;
        std::vector<std::u16string> lines;
        for (const std::u16string& text : RunCard(PathType::Home).Texts()) {
            if (text.rfind(u"Next=", 0) == 0) lines.push_back(text);
        }
        // Bonuses have one decimal, and 0.25 reads 0.2, not 0.3.
        EXPECT_EQ(lines, (std::vector<std::u16string>{u"Next=Tax:1.5>>2.5", u"Next=Metal:0.5>>0.7",
                                                      u"Next=Crystal:0.2>>0.2"}));
    }
}

TEST_F(PlanetUpgradeCardTest, AnUpgradeActionsCardShowsThePathOfTheSelectedPlanet) {
    g_Selection.SelectOnly(planet);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::PlanetUpgrade), planet);
    // The card gets just an action id, which must lead it to the right path, while the planet
    // comes from the selection made above.
    const auto run = [this](int id) {
        return Run<UserInputInfoCard>([](UserInputInfoCard& card) { card.Paint(); },
                                      [id](InfoCardPaintContext* paint) {
                                          UserInputInfoCard card;
                                          card.context = paint;
                                          card.alpha = paint->alpha;
                                          card.userInputId = id;
                                          return card;
                                      });
    };
    EXPECT_NE(run(UserInputID::ActionPlanetUpgradeInfrastructure).Find(u"Max=Health:2000"), nullptr);
    EXPECT_NE(run(UserInputID::ActionPlanetUpgradeTacticalModules).Find(u"Next=Tactical:2>>4"), nullptr);
    // Opening the upgrade management names no single path, so the Health row must be missing
    // although the same planet is selected.
    EXPECT_EQ(run(UserInputID::ActionPlanetOpenUpgradeManagement).Find(u"Max=Health"), nullptr);
    // This fixture has no TearDown of its own to drop the selection, so the test does it before
    // its planet goes.
    g_Selection.SelectOnly(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
