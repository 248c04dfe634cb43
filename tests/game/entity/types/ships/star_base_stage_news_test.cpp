// A starbase upgrade track's notices of its last stage, bought or queued: each names the
// starbase as the local player knows it, comes only when asked for, and the queue test stops
// at the first of them.
#include <gtest/gtest.h>

#include "game/entity/support/entity_display_name.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/player/fleet_info.h"
#include "game/research/research_enums.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/motion_test_entity.h"
#include "support/star_base_test_entity.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::StarBaseTestEntity;
using S = IStarBaseUpgrade::CanQueueNextStageStatus;
using C = UISimulationContext;

// Puts one upgrade track below, one queued stage short of and at its last stage, and records the
// game events its tests raise in each position. SetUp gives the stages no research and a fixed
// time and the players ample resources, so the queue test meets no other obstacle. NewStarBase
// builds the starbase with its tracks and Track reaches one by index. The test writes the stage
// fields directly, asks quietly, then with messages, and compares names, arguments and text ids.
class StarBaseStageNewsTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity");
        game.AddSampleDefinition("UpgradeB", "StarBaseUpgrade.entity");
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        game.SetGameTick(1000);
        // Every stage free of research; 100 s per stage at scalar 1.
        for (const char* name : {"UpgradeA", "UpgradeB"}) {
            Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(name).c_str()), -1);
            // The stages are changed in the type's own definition, which tracks made later also
            // read.
            auto* def = const_cast<IStarBaseUpgradeDef*>(dummy->GetIStarBaseUpgradePtr()->def);
            for (StarBaseUpgradeStageDef& stage : def->stages) {
                stage.researchPrerequisites = ResearchPrerequisites();
                stage.upgradeTime = 100.0f;
            }
        }
        for (int i = 0; i < 3; ++i) Player(i).AddResources(Price(10000.0f, 10000.0f, 10000.0f));
    }
    std::unique_ptr<StarBaseTestEntity> NewStarBase(std::initializer_list<const char16_t*> types, int limit = 10) {
        auto base = std::make_unique<StarBaseTestEntity>(500 + next++);
        base->SetGalaxy(&game.GetGalaxy());
        for (const char16_t* type : types) base->starBaseDefinition.upgradeTypes.emplace_back(type);
        base->starBaseDefinition.maxUpgradeLevelCount = limit;
        base->playerOwnerIndex = 0;
        // The tracks are made from the type list in this call, so the list and the owner have to
        // be in place before it.
        base->IStarBase::Initialize(0, nullptr);
        game.ProcessCreated();
        // The maxima are worked out first because the hull and shield points are filled from them.
        base->RefreshMaxima();
        base->hullPoints = base->GetMaxHullPoints();
        base->shieldPoints = base->GetMaxShieldPoints();
        return base;
    }
    static IStarBaseUpgrade& Track(StarBaseTestEntity& base, int i) { return *base.GetUpgrade(i)->GetIStarBaseUpgradePtr(); }
    void Tick(int ticks) { game.SetGameTick(g_TimeSystem->GetGameTick() + ticks); }
    int next = 0;
};

TEST_F(StarBaseStageNewsTest, TheLastStageBoughtOrQueuedIsToldWithTheStarBasesName) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    const int last = a.GetStageCount() - 1;
    ASSERT_GE(last, 2);
    // The fixed name takes the place of the usual display name, so the events' argument can be
    // compared with a known text.
    SetEntityDisplayNameSource([](const Entity*) { return std::u16string(u"the shown starbase"); });
    struct Case {
        const char* what;
        int current;
        int queued;
        const char16_t* upgradedEvent;  // of IsLastStageUpgraded (true)
        const char16_t* queuedEvent;    // of IsLastStageQueued (true)
        S::Enum status;
        const char16_t* statusEvent;  // of the queue test with messages
    };
    // The second case holds last - 1 built and 1 queued, which together make the last stage: it is
    // queued but not bought. In the third the last stage is built and nothing is queued, and the
    // queued test is still true.
    const Case cases[] = {
        {"below the last stage", 0, 0, nullptr, nullptr, S::CanQueue, nullptr},
        {"the last stage queued", last - 1, 1, nullptr, u"StarBaseUpgradeMaxLevelQueued", S::LastStageQueued,
         u"StarBaseUpgradeMaxLevelQueued"},
        {"the last stage bought", last, 0, u"StarBaseUpgradeAlreadyMaxLevel", u"StarBaseUpgradeMaxLevelQueued",
         S::LastStageUpgraded, u"StarBaseUpgradeAlreadyMaxLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.currentStage = c.current;
        a.queuedStageCount = c.queued;
        // A new recorder for each case, so notices from the case before are not counted.
        RecordingGameEvents events;
        // Quiet tests say nothing.
        a.IsLastStageUpgraded(false);
        // The answers are ignored here: these two calls only have to raise no event.
        a.IsLastStageQueued(false, C::Simulation);
        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(a.IsLastStageUpgraded(true), c.upgradedEvent != nullptr);
        EXPECT_EQ(a.IsLastStageQueued(true, C::Simulation), c.queuedEvent != nullptr);
        std::vector<std::u16string> expected;
        // An event name in the table stands for a true answer and null for a false one, so the
        // same columns drive both the results and the expected notices.
        if (c.upgradedEvent != nullptr) expected.push_back(c.upgradedEvent);
        if (c.queuedEvent != nullptr) expected.push_back(c.queuedEvent);
        EXPECT_EQ(events.Names(), expected);
        for (const auto& e : events.events) {
            EXPECT_EQ(e.arguments, std::vector<std::u16string>{u"the shown starbase"});
            // Each event carries its own text id, chosen here by the event's name.
            EXPECT_EQ(e.textStringId, e.name == u"StarBaseUpgradeAlreadyMaxLevel"
                                          ? u"IDS_GAMEMESSAGE_STARBASEUPGRADEALREADYMAXLEVEL"
                                          : u"IDS_GAMEMESSAGE_STARBASEUPGRADEMAXLEVELQUEUED");
        }
        // Cleared so that the next comparison covers the status test alone. At the bought last
        // stage it gives one notice, where the two separate tests gave two.
        events.events.clear();
        EXPECT_EQ(a.GetCanQueueNextStageStatus(true, false, C::Simulation), c.status);
        expected.clear();
        if (c.statusEvent != nullptr) expected.push_back(c.statusEvent);
        EXPECT_EQ(events.Names(), expected);
    }
    a.currentStage = 0;
    a.queuedStageCount = 0;
    // The name source is set through a free function and not held by the fixture, so it is taken
    // away again at the end.
    SetEntityDisplayNameSource(nullptr);
}

}  // namespace
}  // namespace Zorv
