// The starbase part on a small starbase: its upgrade tracks, the sums over them, the build
// time, the progress pass, and the tracks' queue, price, progress, cancel and refund.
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

// Drives starbase upgrade tracks through queueing, paying, progressing, completing and cancelling,
// and checks what they do to the starbase and its owner. SetUp rewrites the two sample upgrade
// definitions so that time and resources are predictable, NewStarBase builds a starbase with one
// track for each named type, and Track reaches a track by its index. Time has two sides that tests
// move together: Tick sets the game clock and UpdateUpgrades is told the seconds passed, 2500
// ticks going with 25 s. Tracks of the same type share one definition, so an edit to its stages
// reaches all of them.
class StarBasePartTest : public Testing::LargeShipTest {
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
            // The definition is reached through the type's dummy entity. Its pointer is to const,
            // hence the cast before the stages are changed.
            Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(name).c_str()), -1);
            auto* def = const_cast<IStarBaseUpgradeDef*>(dummy->GetIStarBaseUpgradePtr()->def);
            for (StarBaseUpgradeStageDef& stage : def->stages) {
                stage.researchPrerequisites = ResearchPrerequisites();
                stage.upgradeTime = 100.0f;
            }
        }
        // With 10000 of each resource no player runs short unless a test takes resources away.
        for (int i = 0; i < 3; ++i) Player(i).AddResources(Price(10000.0f, 10000.0f, 10000.0f));
    }
    std::unique_ptr<StarBaseTestEntity> NewStarBase(std::initializer_list<const char16_t*> types, int limit = 10) {
        // The id grows with each call, so two starbases in one test never share one. The caller
        // owns the starbase; the galaxy is merely set on it.
        auto base = std::make_unique<StarBaseTestEntity>(500 + next++);
        base->SetGalaxy(&game.GetGalaxy());
        for (const char16_t* type : types) base->starBaseDefinition.upgradeTypes.emplace_back(type);
        base->starBaseDefinition.maxUpgradeLevelCount = limit;
        base->playerOwnerIndex = 0;
        // The qualified call runs IStarBase's own Initialize without virtual dispatch. The types,
        // limit and owner are set before it, since the tracks are made from that list and the name
        // from the owner's.
        base->IStarBase::Initialize(0, nullptr);
        game.ProcessCreated();
        base->RefreshMaxima();
        // The points are copied from the maxima, so these have to be refreshed first; the starbase
        // then starts with full hull and shields.
        base->hullPoints = base->GetMaxHullPoints();
        base->shieldPoints = base->GetMaxShieldPoints();
        return base;
    }
    static IStarBaseUpgrade& Track(StarBaseTestEntity& base, int i) { return *base.GetUpgrade(i)->GetIStarBaseUpgradePtr(); }
    // Moves the clock relative to the present tick. A negative count moves it back, which the
    // halfway cancel uses to land between two steps.
    void Tick(int ticks) { game.SetGameTick(g_TimeSystem->GetGameTick() + ticks); }
    int next = 0;
};

TEST_F(StarBasePartTest, AnEmptyTypeNameMakesNoTrackAndTheTracksKnowTheirStarBase) {
    auto base = NewStarBase({u"UpgradeA", u"", u"UpgradeB"});
    // Three list entries give two tracks, and the indexes close up: UpgradeB is third in the list
    // but second among the tracks.
    ASSERT_EQ(base->upgrades.Size(), 2);
    EXPECT_EQ(std::u16string(base->GetUpgrade(0)->GetDef()->name.GetName()), u"UpgradeA");
    EXPECT_EQ(std::u16string(base->GetUpgrade(1)->GetDef()->name.GetName()), u"UpgradeB");
    // An index past the last track gives null, so callers can test the result.
    EXPECT_EQ(base->GetUpgrade(2), nullptr);
    EXPECT_EQ(Track(*base, 0).starBase, base.get());
    // The checksum is the plain sum of the tracks' entity ids as an unsigned 32-bit value.
    EXPECT_EQ(base->GetUpgradesCheckSum(),
              static_cast<uint32_t>(base->GetUpgrade(0)->GetEntityID() + base->GetUpgrade(1)->GetEntityID()));
}

TEST_F(StarBasePartTest, MitigationTakesTheLargestAndOtherPropertiesAdd) {
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"});
    auto* defA = const_cast<IStarBaseUpgradeDef*>(Track(*base, 0).def);
    // Both tracks share the sample's stages; give the second its own values through stage 2.
    defA->stages[1].propertyValues[StarBaseUpgradePropertyType::MaxShieldMitigation] = 0.2f;
    defA->stages[1].propertyValues[StarBaseUpgradePropertyType::WeaponDamage] = 0.1f;
    auto* defB = const_cast<IStarBaseUpgradeDef*>(Track(*base, 1).def);
    defB->stages[2].propertyValues[StarBaseUpgradePropertyType::MaxShieldMitigation] = 0.35f;
    defB->stages[2].propertyValues[StarBaseUpgradePropertyType::WeaponDamage] = 0.15f;
    // The stages are set directly, with no payment or time spent. Each track then adds the values
    // of the stage it stands at, here stage 1 of A and stage 2 of B.
    Track(*base, 0).currentStage = 1;
    Track(*base, 1).currentStage = 2;
    // Mitigation gives the larger of 0.2 and 0.35, not their sum of 0.55, while weapon damage
    // below gives 0.1 + 0.15 = 0.25.
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxShieldMitigation), 0.35f);
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::WeaponDamage), 0.25f);
    // The levels are summed over the tracks: 1 + 2 = 3.
    EXPECT_EQ(base->GetUpgradeLevelCount(false, C::Simulation), 3);
    EXPECT_TRUE(base->HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing));
    // All negative mitigations give 0.
    defA->stages[1].propertyValues[StarBaseUpgradePropertyType::MaxShieldMitigation] = -0.2f;
    defB->stages[2].propertyValues[StarBaseUpgradePropertyType::MaxShieldMitigation] = -0.1f;
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxShieldMitigation), 0.0f);
}

TEST_F(StarBasePartTest, AHardComputerOwnerWithResearchHasALimitOfNine) {
    // The definition itself allows 5 levels, fewer than the 8 held below, so the further room
    // comes from the owner's research and computer control.
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"}, 5);
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::StarBaseUpgradeMaxAdjustment] = 1.5f;
    Player(0).SetPlayerAIControlActive(true);
    PlayerSetup& setup = game.GetPlayerSystem().GetPlayerSetup();
    setup.slots[0].aiDifficulty = PlayerAIDifficulty::Hard;
    // 8 levels held: one more fits, the ninth does not.
    Track(*base, 0).currentStage = 2;
    // Queued stages use up points as built ones do: 2 built and 6 queued make 8. The question is
    // put to the other track, which shows that the points belong to the starbase as a whole.
    Track(*base, 0).queuedStageCount = 6;
    EXPECT_TRUE(Track(*base, 1).HasUpgradePointAvailable(false, C::Simulation));
    // Now 2 + 7 = 9 levels are held and no point is left.
    Track(*base, 0).queuedStageCount = 7;
    RecordingGameEvents events;
    // The message names the starbase as the local player knows it.
    SetEntityDisplayNameSource([](const Entity*) { return std::u16string(u"the shown starbase"); });
    // True asks for the message as well as the answer; the same test above passed false.
    EXPECT_FALSE(Track(*base, 1).HasUpgradePointAvailable(true, C::Simulation));
    SetEntityDisplayNameSource(nullptr);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"StarBaseUpgradeNotEnoughUpgradePoints");
    EXPECT_EQ(events.events[0].argument, u"the shown starbase");
    // The toggle lifts the limit: the nine levels are still held, yet a point is available.
    GetUnlimitedStarBaseUpgradesToggle().value = true;
    EXPECT_TRUE(Track(*base, 1).HasUpgradePointAvailable(false, C::Simulation));
    // The toggle is reached through a free function, not the fixture, so it is put back by hand.
    GetUnlimitedStarBaseUpgradesToggle().value = false;
    Track(*base, 0).queuedStageCount = 0;
    Player(0).SetPlayerAIControlActive(false);
}

TEST_F(StarBasePartTest, QueuedStagesProgressInTheOrderTheyWereQueued) {
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"});
    IStarBaseUpgrade& a = Track(*base, 0);
    IStarBaseUpgrade& b = Track(*base, 1);
    ASSERT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::CanQueue);
    a.QueueNextStage();
    // The ticks between the calls give every request its own queue time: A at 1000 and 1010, B at
    // 1020.
    Tick(10);
    a.QueueNextStage();
    Tick(10);
    b.QueueNextStage();
    EXPECT_EQ(a.queuedStageCount, 2);
    // Nothing is built yet, so the 3 comes from queued stages alone, two of A and one of B.
    EXPECT_EQ(base->GetUpgradeLevelCount(true, C::Simulation), 3);
    // 100 s per stage: four steps of 25 s complete A's first stage.
    for (int i = 0; i < 4; ++i) {
        // The clock moves before the pass, so the step is booked at its own end. Each one adds 25
        // / 100 = 0.25.
        Tick(2500);
        base->UpdateUpgrades(25.0f);
    }
    EXPECT_EQ(a.currentStage, 1);
    EXPECT_EQ(a.queuedStageCount, 1);
    // After 100 s B has not moved: the pass works on one track at a time and does not share the
    // seconds between them.
    EXPECT_FLOAT_EQ(b.nextQueuedPerc, 0.0f);
    // Its next stage now has queue time 0 and goes before B.
    Tick(2500);
    base->UpdateUpgrades(25.0f);
    EXPECT_FLOAT_EQ(a.nextQueuedPerc, 0.25f);
    EXPECT_FLOAT_EQ(b.nextQueuedPerc, 0.0f);
}

TEST_F(StarBasePartTest, TheCostAdjustmentIsPaidButTheRefundComesFromTheListedPrice) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    // An adjustment of 0.2 raises the listed 100 credits to 100 × 1.2 = 120.
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::StarBaseUpgradeCostAdjustment] = 0.2f;
    const float before = Player(0).GetResource(0);
    a.QueueNextStage();
    EXPECT_FLOAT_EQ(before - Player(0).GetResource(0), 120.0f);
    // Nothing built yet: the whole listed price comes back.
    a.CancelQueue(0);
    // 120 went out and 100 came back, so the owner remains 20 short: the adjustment is not
    // refunded.
    EXPECT_FLOAT_EQ(before - Player(0).GetResource(0), 20.0f);
    EXPECT_EQ(a.queuedStageCount, 0);
}

TEST_F(StarBasePartTest, CancellingHalfwayRefundsTheBuiltPartAtTheSalvageFraction) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    a.QueueNextStage();
    // Two steps of 25 s: 0.25 and 0.5 done; the present time halfway between them.
    Tick(2500);
    base->UpdateUpgrades(25.0f);
    Tick(2500);
    base->UpdateUpgrades(25.0f);
    // Going back 1250 of the last 2500 ticks puts the present midway between the steps. The
    // progress is read between prevQueuedPerc and nextQueuedPerc: (0.25 + 0.5) / 2 = 0.375.
    Tick(-1250);
    // Read after the stage was paid for, so the difference below is the refund alone, 81.25.
    const float before = Player(0).GetResource(0);
    a.CancelQueue(0);
    // 0.375 built: 100 × (0.625 + 0.375 × 0.5).
    EXPECT_NEAR(Player(0).GetResource(0) - before, 100.0f * (0.625f + 0.375f * 0.5f), 0.01f);
    // With the queue empty both ends of the progress go back to 0, so no share of the cancelled
    // stage is left for the next one.
    EXPECT_FLOAT_EQ(a.nextQueuedPerc, 0.0f);
    EXPECT_FLOAT_EQ(a.prevQueuedPerc, 0.0f);
}

TEST_F(StarBasePartTest, CancellingTheSecondOfTwoKeepsTheFirstStagesProgress) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    a.QueueNextStage();
    a.QueueNextStage();
    Tick(2500);
    base->UpdateUpgrades(25.0f);
    const float before = Player(0).GetResource(0);
    // The stage taken off is the one queued last. Nothing is built on it, so its 200 credits come
    // back whole, while the 0.25 built on the first stage stays.
    a.CancelQueue(0);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before, 200.0f);
    EXPECT_FLOAT_EQ(a.nextQueuedPerc, 0.25f);
}

TEST_F(StarBasePartTest, ATrackOfOneStageIsAtItsLastAndNeverProgresses) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    auto* def = const_cast<IStarBaseUpgradeDef*>(a.def);
    // Stage 0 is what a track stands at before anything is bought, so a definition with that stage
    // alone has nothing to queue.
    def->stages.resize(1);
    EXPECT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::LastStageUpgraded);
    // Queue and cancel against their tests change nothing.
    const float before = Player(0).GetResource(0);
    {
        // The recorder lives for the two refused calls only. Both report their failed condition
        // and return without touching queue or resources.
        ReportRecorder reports;
        a.QueueNextStage();
        a.CancelQueue(0);
        // The asserts are found by the text of their condition, so rewording a condition in the
        // track means changing it here too.
        EXPECT_EQ(reports.CountAsserts(u"CanQueueNextStage(false, false, UISimulationContext::Simulation)"), 1);
        EXPECT_EQ(reports.CountAsserts(u"CanCancelQueue(false, UISimulationContext::Simulation)"), 1);
    }
    EXPECT_EQ(a.queuedStageCount, 0);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0), before);
    // A track with no stages at all answers the same and never progresses.
    def->stages.clear();
    EXPECT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::LastStageUpgraded);
    // With the list empty there is no stage to read, so both calls have to leave before indexing
    // it.
    a.Progress(0.5f);
    a.AdvanceStages(1);
    EXPECT_EQ(a.currentStage, 0);
}

TEST_F(StarBasePartTest, ShortResourcesAreNamedInTheirOrderAndTheLastStageQueuedIsSeen) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    // Takes all the credits and gives 50 back, less than the 100 the first stage costs.
    Player(0).AddResource(0, -1, -Player(0).GetResource(0) + 50.0f);
    EXPECT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::NotEnoughCredits);
    Player(0).AddResource(0, -1, 1000.0f);
    // Credits are plentiful again and crystal is at zero, so the status names the next resource
    // that falls short.
    Player(0).AddResource(2, -1, -Player(0).GetResource(2));
    EXPECT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::NotEnoughCrystal);
    Player(0).AddResource(2, -1, 1000.0f);
    a.QueueNextStage();
    a.QueueNextStage();
    // Two queued stages from stage 0 reach stage 2, the sample's last, though none is built yet.
    EXPECT_EQ(a.GetCanQueueNextStageStatus(false, false, C::Simulation), S::LastStageQueued);
    EXPECT_EQ(std::u16string(S::GetStringID(S::LastStageQueued)),
              u"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_LASTSTAGEQUEUED");
}

TEST_F(StarBasePartTest, AStageWithoutTimeCompletesInOneStepAndCounts) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    // Progress divides the step by the stage's time, so a time of 0 needs a path of its own.
    const_cast<IStarBaseUpgradeDef*>(a.def)->stages[1].upgradeTime = 0.0f;
    a.QueueNextStage();
    {
        ReportRecorder reports;
        // Half a second would give an ordinary 100 s stage just 0.005, so completion here comes
        // from the missing time and not from the step's length.
        base->UpdateUpgrades(0.5f);
        EXPECT_EQ(reports.CountAsserts(u"upgradeTime > 0.f"), 1);
    }
    EXPECT_EQ(a.currentStage, 1);
    EXPECT_EQ(a.queuedStageCount, 0);
}

TEST_F(StarBasePartTest, AStageKeepsTheHullShareAndFillsANewAntimatterPool) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    const_cast<IStarBaseUpgradeDef*>(a.def)->stages[1].propertyValues[StarBaseUpgradePropertyType::MaxAntiMatterPoints] =
        100.0f;
    base->hullPoints = 500.0f;  // half of 1000
    a.AdvanceStages(1);
    // The share is kept, not the points: 500 / 1000 = 0.5, and the stage raises the maximum to
    // 1500, so the hull goes to 750.
    EXPECT_FLOAT_EQ(base->hullPoints, 0.5f * 1500.0f);
    EXPECT_FLOAT_EQ(base->shieldPoints, 500.0f);
    // There was no antimatter pool before the stage and so no share to carry over; the new pool of
    // 100 starts full.
    EXPECT_FLOAT_EQ(base->GetAntiMatter(), 100.0f);
}

TEST_F(StarBasePartTest, ATradeIncomeStageJoinsTheTradePortsOnceAndAStageWithoutLeavesThem) {
    Testing::MotionParts parts;
    parts.planet = parts.orbitBody = true;
    Testing::MotionTestEntity well(900, parts);
    auto base = NewStarBase({u"UpgradeA"});
    well.AddChild(base.get());
    IStarBaseUpgrade& a = Track(*base, 0);
    auto* def = const_cast<IStarBaseUpgradeDef*>(a.def);
    def->stages[1].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 2.0f;
    def->stages[2].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 3.0f;
    a.AdvanceStages(1);
    // Advancing by 0 stages leaves the trade port list as it is. The track moves on to stage 2
    // below, which trades as well, and the starbase is still listed once.
    a.AdvanceStages(0);
    a.AdvanceStages(1);
    PlayerEntities& entities = Player(0).GetEntities();
    EXPECT_EQ(entities.ownedTradePorts.Size(), 1);
    ASSERT_EQ(entities.ownedTradePortOrbitBodies.Size(), 1) << "listed with its gravity well";
    EXPECT_EQ(*entities.ownedTradePortOrbitBodies.Begin(), &well);
    // A track whose next stage trades nothing takes it off the list again, with its well.
    auto other = NewStarBase({u"UpgradeA"});
    well.AddChild(other.get());
    // The second starbase's track uses the same definition, so its stage 1 trades at 2.0 without
    // further setting up.
    IStarBaseUpgrade& b = Track(*other, 0);
    b.AdvanceStages(1);
    EXPECT_EQ(entities.ownedTradePorts.Size(), 2);
    // The first track already stands at this stage, but its starbase stays listed: the list is
    // changed when a track advances, not when the definition is edited.
    def->stages[2].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 0.0f;
    b.AdvanceStages(1);
    EXPECT_EQ(entities.ownedTradePorts.Size(), 1);
    EXPECT_EQ(entities.ownedTradePortOrbitBodies.Size(), 1) << "the other port still lies in the well";
    // This was the last port in the well, so the well leaves its list along with it.
    entities.RemoveTradePort(base.get(), Player(0));
    EXPECT_TRUE(entities.ownedTradePorts.IsEmpty());
    EXPECT_TRUE(entities.ownedTradePortOrbitBodies.IsEmpty());
    // Both starbases are destroyed before the well, which was declared first, so they are taken
    // out while they still exist.
    well.RemoveChild(base.get());
    well.RemoveChild(other.get());
}

TEST_F(StarBasePartTest, TheRecordRoundTripsAndTheChecksumNamesItsFields) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    a.QueueNextStage();
    // The short step gives the stage 0.5 / 100 = 0.005 progress, so the record carries a progress
    // value other than 0.
    base->UpdateUpgrades(0.5f);
    const std::string text = game.RecordText([&](Archive& archive) { a.WriteContents(archive); });
    // The record writes ten queue times though a single stage is queued, so the count is not the
    // queue's length.
    EXPECT_NE(text.find("queuedTimesCount 10\n"), std::string::npos);
    auto* loaded = game.Create("UpgradeA")->GetIStarBaseUpgradePtr();
    // The text form is for comparing, the binary form for loading, so both kinds of archive are
    // exercised.
    game.ReadRecord(game.RecordText([&](Archive& archive) { a.WriteContents(archive); }, ArchiveType::Binary),
                    [&](Archive& archive) { loaded->ReadContents(archive); });
    // The test starbase is not one of the galaxy's entities, so its reference is not resolved.
    EXPECT_NE(text.find("entityID " + std::to_string(base->GetEntityID()) + "\n"), std::string::npos);
    EXPECT_EQ(loaded->starBase, nullptr);
    // The reference is set by hand so that the second record writes the same starbase id;
    // otherwise the texts would differ there.
    loaded->starBase = base.get();
    EXPECT_EQ(game.RecordText([&](Archive& archive) { loaded->WriteContents(archive); }), text);
    EXPECT_EQ(loaded->GetCheckSum(), a.GetCheckSum());
    EXPECT_EQ(loaded->queuedStageCount, 1);
    EXPECT_FLOAT_EQ(loaded->nextQueuedPerc, a.nextQueuedPerc);
}

TEST_F(StarBasePartTest, ReleasingTheStarBaseReleasesItsTracks) {
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"});
    // The tracks are fetched beforehand, as the starbase no longer lists them after the release.
    Entity* first = base->GetUpgrade(0);
    Entity* second = base->GetUpgrade(1);
    base->ReleaseUpgrades();
    EXPECT_EQ(base->upgrades.Size(), 0);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(first));
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(second));
}

// Stands in for the list of names. Index 7 gives a name of 31 characters, too long for the
// starbase, and every other index a short one.
const char16_t* StarBaseNameOf(const Entity*, int index) { return index == 7 ? u"Bastion Of The Long Watch Above" : u"Aegis"; }

TEST_F(StarBasePartTest, NamesComeFromTheOwnersListInTurnAndAreCut) {
    IStarBase::SetNameSource(&StarBaseNameOf);
    PlayerEntities& entities = Player(0).GetEntities();
    // The owner's list holds indexes into the names. Starbases take them in turn, so the first
    // gets 7 and the second 3.
    entities.starBaseRandomNameIndex.Add(7);
    entities.starBaseRandomNameIndex.Add(3);
    // Declared outside the block so that the starbase is still there after the recorder has gone.
    std::unique_ptr<StarBaseTestEntity> first;
    {
        ReportRecorder reports;  // the long name is cut to 24 characters
        first = NewStarBase({u"UpgradeA"});
        EXPECT_FALSE(reports.IsEmpty());
    }
    EXPECT_EQ(std::u16string(first->name.CStr()), u"Bastion Of The Long Watc");
    auto second = NewStarBase({u"UpgradeA"});
    EXPECT_EQ(std::u16string(second->name.CStr()), u"Aegis");
    // The counter moved on once for each starbase named.
    EXPECT_EQ(entities.starBaseNameIndex, 2);
    // An empty list leaves the default name and the counter.
    entities.starBaseRandomNameIndex.Clear();
    auto third = NewStarBase({u"UpgradeA"});
    EXPECT_EQ(std::u16string(third->name.CStr()), u"");
    EXPECT_EQ(entities.starBaseNameIndex, 2);
    IStarBase::SetNameSource(nullptr);
}

TEST_F(StarBasePartTest, ACreatorsStarBaseStandsInItsWellFacingItsLevelledHeading) {
    Testing::MotionParts parts;
    parts.planet = parts.orbitBody = true;
    Testing::MotionTestEntity well(900, parts);
    StarBaseTestEntity creator(901);
    creator.playerOwnerIndex = 2;
    well.AddChild(&creator);
    creator.basis.Pos.SetSectorPosition({100.0f, 0.0f, 50.0f});
    Matrix33 tilted;
    // Forward points up at 45 degrees and up leans back to match. Levelling drops the height from
    // (1, 1, 0), which leaves a heading of (1, 0, 0) with up along y.
    tilted.SetOrientation(Vector3(1.0f, 1.0f, 0.0f), Vector3(-1.0f, 1.0f, 0.0f));
    creator.basis.Rot = tilted;
    StarBaseTestEntity base(902);
    base.SetGalaxy(&game.GetGalaxy());
    base.IStarBase::InitializeFromCreator(&creator);
    EXPECT_EQ(base.GetPlayerOwnerIndex(), 2);
    // The test never adds the new starbase to the well itself; the call takes the creator's
    // parent. That is also why it has to be removed at the end.
    EXPECT_EQ(base.GetParent(), &well);
    EXPECT_EQ(base.basis.Pos, creator.basis.Pos);
    EXPECT_NEAR(base.basis.Rot.GetForward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(base.basis.Rot.GetForward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(base.basis.Rot.GetUp().y, 1.0f, 1e-5f);
    well.RemoveChild(&base);
    well.RemoveChild(&creator);
}

// Three different scalars, so the value that comes back tells which kind of well was recognised.
IStarBase::BuildConstants TestBuildConstants(const Entity*) {
    IStarBase::BuildConstants constants;
    constants.friendlyOrbitBodyBuildTimeScalar = 1.0f;
    constants.neutralOrbitBodyBuildTimeScalar = 2.0f;
    constants.enemyOrbitBodyBuildTimeScalar = 3.0f;
    constants.moduleBuildRateGameSpeedScalar = 1.0f;
    return constants;
}

TEST_F(StarBasePartTest, TheBuildTimeFollowsTheWellsOwnerAndTheGameSpeed) {
    IStarBase::SetBuildConstantsSource(&TestBuildConstants);
    Testing::MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    Testing::MotionTestEntity well(900, parts);
    auto base = NewStarBase({u"UpgradeA"});
    well.AddChild(base.get());
    well.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(base->GetBuildTimeScalar(), 2.0f);
    well.playerOwnerIndex = 0;
    EXPECT_FLOAT_EQ(base->GetBuildTimeScalar(), 1.0f);
    // Player 1 is no ally of player 0, so the enemy scalar applies: 3 / (1 + 0.5) = 2.
    well.playerOwnerIndex = 1;
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::StarBaseBuildRateAtEnemyOrbitBodyAdjustment] =
        0.5f;
    EXPECT_FLOAT_EQ(base->GetBuildTimeScalar(), 2.0f);
    // 100 s at scalar 2, with the game speed's factor 2: 100 s.
    EXPECT_FLOAT_EQ(Track(*base, 0).GetStageUpgradeTime(1), 100.0f);
    well.RemoveChild(base.get());
    IStarBase::SetBuildConstantsSource(nullptr);
}

TEST_F(StarBasePartTest, TheTotalPriceHoldsWhatTheStagesCostLessTheUnbuiltPart) {
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"});
    Track(*base, 0).currentStage = 1;
    EXPECT_FLOAT_EQ(base->GetTotalPrice().credits, 100.0f);
    Track(*base, 1).QueueNextStage();
    Tick(2500);
    base->UpdateUpgrades(25.0f);
    // B's stage in progress is a quarter built at the step's own time.
    EXPECT_FLOAT_EQ(base->GetTotalPrice().credits, 100.0f + 100.0f * 0.75f);
}

// A starbase weighs 40 plus 10 for every upgrade stage it holds in a strength summary.
TEST_F(StarBasePartTest, AStarBaseWeighsFortyAndTenPerHeldUpgradeStage) {
    auto base = NewStarBase({u"UpgradeA", u"UpgradeB"});
    EXPECT_FLOAT_EQ(FleetInfo::GetEntityWeight(base.get(), game.GetPlayerSystem().GetPlayer(0)), 40.0f);
    Track(*base, 0).currentStage = 1;
    Track(*base, 1).currentStage = 2;
    // The stages of both tracks count together: 40 + 10 × (1 + 2) = 70.
    EXPECT_FLOAT_EQ(FleetInfo::GetEntityWeight(base.get(), game.GetPlayerSystem().GetPlayer(0)), 70.0f);
}


// A starbase upgrade track's notices of its last stage, bought or queued: each names the
// starbase as the local player knows it, comes only when asked for, and the queue test stops
// at the first of them.


TEST_F(StarBasePartTest, TheLastStageBoughtOrQueuedIsToldWithTheStarBasesName) {
    auto base = NewStarBase({u"UpgradeA"});
    IStarBaseUpgrade& a = Track(*base, 0);
    const int last = a.GetStageCount() - 1;
    // With a last stage of at least 2, the first case at stage 0 is truly below it and differs
    // from the second case at last - 1.
    ASSERT_GE(last, 2);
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
    // A bought last stage also counts as queued, since the built and queued stages together reach
    // the end. Asked one by one, both tests therefore speak in the third case, while the status
    // test gives just the first notice.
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
        RecordingGameEvents events;
        // Quiet tests say nothing.
        a.IsLastStageUpgraded(false);
        a.IsLastStageQueued(false, C::Simulation);
        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(a.IsLastStageUpgraded(true), c.upgradedEvent != nullptr);
        EXPECT_EQ(a.IsLastStageQueued(true, C::Simulation), c.queuedEvent != nullptr);
        // The expected names follow the order of the two calls above: the bought notice, then the
        // queued one.
        std::vector<std::u16string> expected;
        if (c.upgradedEvent != nullptr) expected.push_back(c.upgradedEvent);
        if (c.queuedEvent != nullptr) expected.push_back(c.queuedEvent);
        EXPECT_EQ(events.Names(), expected);
        for (const auto& e : events.events) {
            EXPECT_EQ(e.arguments, std::vector<std::u16string>{u"the shown starbase"});
            EXPECT_EQ(e.textStringId, e.name == u"StarBaseUpgradeAlreadyMaxLevel"
                                          ? u"IDS_GAMEMESSAGE_STARBASEUPGRADEALREADYMAXLEVEL"
                                          : u"IDS_GAMEMESSAGE_STARBASEUPGRADEMAXLEVELQUEUED");
        }
        // The earlier notices are dropped so that those of the status test are seen alone.
        events.events.clear();
        EXPECT_EQ(a.GetCanQueueNextStageStatus(true, false, C::Simulation), c.status);
        expected.clear();
        if (c.statusEvent != nullptr) expected.push_back(c.statusEvent);
        EXPECT_EQ(events.Names(), expected);
    }
    a.currentStage = 0;
    a.queuedStageCount = 0;
    SetEntityDisplayNameSource(nullptr);
}

}  // namespace
}  // namespace Zorv
