// The notice of a titan upgrade track already at its last stage: it names the upgrade (not the
// titan), comes only when asked for, and the order AI's form of the test may raise it twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv::Testing {
namespace {

using S = ITitanUpgrade::CanUpgradeToNextStageStatus;

class TitanUpgradeMaxLevelTest : public LargeShipTest {
protected:
    Titan* Created() {
        auto* titan = static_cast<Titan*>(game.Create("TitanA"));
        titan->playerOwnerIndex = 0;
        titan->name = u"Colossus";
        {
            ReportRecorder quiet;
            titan->OnCreated();
        }
        game.ProcessCreated();
        return titan;
    }
};

TEST_F(TitanUpgradeMaxLevelTest, TheLastStageIsToldWithTheUpgradesNameAndOnlyWhenAsked) {
    Titan* titan = Created();
    Entity* upgrade = titan->GetUpgrade(0);
    ASSERT_NE(upgrade, nullptr);
    ITitanUpgrade& track = *upgrade->GetITitanUpgradePtr();
    for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(track.def)->stages) {
        stage.researchPrerequisites = ResearchPrerequisites();
        stage.levelRequirement = -1;
    }
    static const Entity* named[2] = {nullptr, nullptr};
    named[0] = titan;
    named[1] = upgrade;
    SetEntityDisplayNameSource([](const Entity* e) {
        return std::u16string(e == named[0] ? u"Colossus as known" : e == named[1] ? u"Hull Plating" : u"");
    });
    track.currentStage = static_cast<int>(track.def->stages.size()) - 1;
    titan->m_UnspentUpgradePoints = 1;
    RecordingGameEvents events;
    EXPECT_TRUE(track.IsAtLastStage(false));
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(track.IsAtLastStage(true));
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"TitanUpgradeAlreadyMaxLevel"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_TITANUPGRADEALREADYMAXLEVEL");
    EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Hull Plating"});
    // The buying form of the test tells it once; the order AI's form picks its stage with the
    // message too, so it tells it twice.
    events.events.clear();
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(true, false), S::LastStageUpgraded);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"TitanUpgradeAlreadyMaxLevel"});
    events.events.clear();
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(true, true), S::LastStageUpgraded);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"TitanUpgradeAlreadyMaxLevel", u"TitanUpgradeAlreadyMaxLevel"}));
    // Below the last stage nothing is said.
    events.events.clear();
    track.currentStage = 0;
    EXPECT_FALSE(track.IsAtLastStage(true));
    EXPECT_TRUE(events.events.empty());
    SetEntityDisplayNameSource(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
