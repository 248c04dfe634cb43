// The planet upgrade card: a one-stage path is full at once (no cost or time, the maximum-stage
// form), a path with every stage queued or with a sent but unexecuted queue command is full too,
// a path with a stage to go shows its price, time and both values, a Population stage without a
// development penalty shows no penalty line, and the owner's artifact level rises from its
// highest reached stage.
#include <gtest/gtest.h>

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

class PlanetUpgradeCardTest : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("PlanetA", "Planet.entity"); }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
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
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        planet = Make("PlanetA", 0);
        ASSERT_NE(planet, nullptr);
        ASSERT_NE(planet->GetIPlanetPtr()->planetUpgrade, nullptr);
    }
    PlanetUpgradePath& Path(int type) { return planet->GetIPlanetPtr()->planetUpgrade->GetPath(type); }
    CardPasses RunCard(int pathIndex) {
        Entity* target = planet;
        return Run<PlanetUpgradeInfoCard>([](PlanetUpgradeInfoCard& card) { card.Paint(); },
                                          [target, pathIndex](InfoCardPaintContext* paint) {
                                              return PlanetUpgradeInfoCard{paint, target, pathIndex};
                                          });
    }

    Entity* planet = nullptr;
};

TEST_F(PlanetUpgradeCardTest, AOneStagePathIsFullFromTheStart) {
    const CardPasses passes = RunCard(PathType::Infrastructure);
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Status=Done", u"Max=Health:2000"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Done"), g_HUDColor->negative));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"2000"), g_HUDColor->highlight));
}

TEST_F(PlanetUpgradeCardTest, AStageToGoShowsItsPriceTimeAndBothValues) {
    const CardPasses passes = RunCard(PathType::TacticalModules);
    ASSERT_GE(passes.rows.size(), 5u);
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Status=", 0), 0u);
    EXPECT_NE(passes.Find(u"Cost="), nullptr);
    EXPECT_NE(passes.Find(u"Time="), nullptr);
    const CardRow* slots = passes.Find(u"Next=Tactical");
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->Text(), u"Next=Tactical:2>>4") << "4.5 slots shown without decimals";
    EXPECT_TRUE(SameColour(slots->ColourOf(u"2"), g_HUDColor->positive));
    const CardRow* builders = passes.Find(u"Next=Builders");
    ASSERT_NE(builders, nullptr);
    EXPECT_EQ(builders->Text(), u"Next=Builders:1>>2");
}

TEST_F(PlanetUpgradeCardTest, QueuedOrSentStagesMakeThePathFull) {
    for (const bool sent : {false, true}) {
        PlanetUpgradePath& path = Path(PathType::TacticalModules);
        if (sent) {
            path.pendingChanges.Add(1);
        } else {
            path.queuedStageCount = 1;
        }
        const CardPasses passes = RunCard(PathType::TacticalModules);
        EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Status=AllQueued", u"Max=Tactical:4", u"Max=Builders:2"}))
            << (sent ? "a sent command" : "a queued stage");
        path.pendingChanges.Clear();
        path.queuedStageCount = 0;
    }
}

TEST_F(PlanetUpgradeCardTest, APopulationStageWithoutAPenaltyShowsNoPenaltyLine) {
    const CardPasses passes = RunCard(PathType::Population);
    EXPECT_EQ(passes.Find(u"Next=Penalty"), nullptr) << "the next stage's penalty alone shows nothing";
    const CardRow* growth = passes.Find(u"Next=Growth");
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->Text(), u"Next=Growth:0.1>>0.2");
}

TEST_F(PlanetUpgradeCardTest, TheOwnersArtifactLevelGoesFromItsHighestReachedStageToTheNext) {
    const CardPasses passes = RunCard(PathType::ArtifactLevel);
    const CardRow* artifact = passes.Find(u"Next=Artifact");
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(artifact->Text(), u"Next=Artifact:0%>>100%") << "no level reached yet; the one stage of two to go";
    EXPECT_TRUE(SameColour(artifact->ColourOf(u"100%"), g_HUDColor->positive));
}

TEST_F(PlanetUpgradeCardTest, AnUpgradeActionsCardShowsThePathOfTheSelectedPlanet) {
    g_Selection.SelectOnly(planet);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::PlanetUpgrade), planet);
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
    EXPECT_EQ(run(UserInputID::ActionPlanetOpenUpgradeManagement).Find(u"Max=Health"), nullptr);
    g_Selection.SelectOnly(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
