// The titan's upgrade tracks at run time: the upgrade test in its order, buying a stage, the
// events of the test, and the titan part's creation and level events.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using S = ITitanUpgrade::CanUpgradeToNextStageStatus;

// Adds a titan without abilities and upgrades to the large ship fixture, and helpers that create
// an owned titan and lift the conditions on its first track. A test can then bring back just the
// condition it is about and know that no other one decides the status.
class TitanUpgradeTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        // Each pair is a piece of the sample's text and what replaces it. The five ability slots
        // and both upgrade types get an empty name, which leaves the titan with no upgrade tracks.
        game.AddSampleDefinition("TitanBare", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""},
                                  {"UpgradeType \"TitanUpgradeWeapons\"", "UpgradeType \"\""},
                                  {"UpgradeType \"TitanUpgradeHull\"", "UpgradeType \"\""}});
    }
    Titan* Created(const char* type = "TitanA") {
        // Owner and name are set before OnCreated, so the creation code already sees an owned
        // titan. The tests use the tracks only after ProcessCreated has run as well.
        auto* titan = static_cast<Titan*>(game.Create(type));
        titan->playerOwnerIndex = 0;
        titan->name = u"Colossus";
        {
            // The inner braces end the recorder before ProcessCreated, so it covers the reports of
            // OnCreated alone.
            ReportRecorder quiet;  // the sample's mesh entries name research absent here
            titan->OnCreated();
        }
        game.ProcessCreated();
        return titan;
    }
    // The first track, its stages freed of research and level requirements.
    ITitanUpgrade& FreeTrack(Titan& titan) {
        ITitanUpgrade& track = *titan.GetUpgrade(0)->GetITitanUpgradePtr();
        // The const_cast changes the definition itself and not a copy, so anything else that
        // points to the same definition sees the freed stages too.
        for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(track.def)->stages) {
            stage.researchPrerequisites = ResearchPrerequisites();
            stage.levelRequirement = -1;
        }
        return track;
    }
};

TEST_F(TitanUpgradeTest, OnePointBuysOneStageAndThenThePointsAreShort) {
    Titan* titan = Created();
    ITitanUpgrade& track = FreeTrack(*titan);
    titan->m_UnspentUpgradePoints = 1;
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, false), S::CanUpgrade);
    EXPECT_TRUE(track.CanUpgradeToNextStage(false, false));
    // Buying moves the track from stage 0 to 1 and takes the one point, which sets up the shortage
    // tested next.
    track.DoUpgrade();
    EXPECT_EQ(track.currentStage, 1);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 0);
    RecordingGameEvents events;
    // The first argument asks for the event. This one names the titan, since the points belong to
    // it and are shared by its tracks.
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(true, false), S::NotEnoughUpgradePoints);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"TitanUpgradeNotEnoughUpgradePoints");
    EXPECT_EQ(events.events[0].argument, u"Colossus");
    // The order AI's form goes on past the points to the later tests.
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, true), S::CanUpgrade);
    // The yes-or-no form follows the status: the second argument alone turns the same shortage of
    // points from a refusal into a pass.
    EXPECT_FALSE(track.CanUpgradeToNextStage(false, false));
    EXPECT_TRUE(track.CanUpgradeToNextStage(false, true));
    // The stage counts in the titan's totals at once: 100 more hull.
    EXPECT_FLOAT_EQ(titan->GetUpgradePropertyTotal(TitanUpgradePropertyType::MaxHullPoints), 100.0f);
    // The debug toggle waives the points.
    GetNoSlotRestrictionsToggle().value = true;
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, false), S::CanUpgrade);
    // The toggle is reached through a free function and does not go away with the titan. Left on,
    // it would waive the points in later tests of the same run.
    GetNoSlotRestrictionsToggle().value = false;
}

TEST_F(TitanUpgradeTest, TheLastStageComesAfterTheResearchTest) {
    Titan* titan = Created();
    ITitanUpgrade& track = FreeTrack(*titan);
    // The track has three stages, so index 2 is the last one.
    track.currentStage = 2;
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, false), S::LastStageUpgraded);
    EXPECT_TRUE(track.IsAtLastStage(false));
    // Research the owner lacks on the last stage: research is named first.
    ResearchPrerequisite needed;
    needed.Subject = EntityDefName(u"ResearchNobodyHas");
    needed.Level = 1;
    // No stage follows index 2, so the research test looks at the last stage itself. That is why a
    // requirement placed there is found, and why ResearchNeeded comes back where LastStageUpgraded
    // came before.
    const_cast<ITitanUpgradeDef*>(track.def)->stages[2].researchPrerequisites.entries.Add(needed);
    ReportRecorder reports;
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, false), S::ResearchNeeded);
}

TEST_F(TitanUpgradeTest, ALevelRequirementShowsTheLevelCountedFromOne) {
    Titan* titan = Created();
    ITitanUpgrade& track = FreeTrack(*titan);
    // Level requirements are stored counting from 0 and shown counting from 1: the 3 set here must
    // appear as "4" in the message. Only stage 1 is changed, because it is the one the track at
    // stage 0 would buy.
    const_cast<ITitanUpgradeDef*>(track.def)->stages[1].levelRequirement = 3;
    titan->RaiseExperienceLevel(2);
    RecordingGameEvents events;
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(true, false), S::LevelRequirementNotMet);
    ASSERT_EQ(events.events.size(), 1u);
    // The refusal is announced by an event with an ability's name, unlike the points event, which
    // has a titan upgrade's name.
    EXPECT_EQ(events.events[0].name, u"AbilityUpgradeRequiresHigherLevel");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ABILITYUPGRADEREQUIRESHIGHERLEVEL");
    // The titan's name, the level needed counted from 1 and the stage's name.
    ASSERT_EQ(events.events[0].arguments.size(), 3u);
    // The comparison alone would also pass if both names were empty, so the next check rules that
    // out.
    EXPECT_EQ(events.events[0].arguments[0], GetEntityDisplayName(titan));
    EXPECT_FALSE(events.events[0].arguments[0].empty());
    EXPECT_EQ(events.events[0].arguments[1], u"4");
    titan->RaiseExperienceLevel(3);
    EXPECT_EQ(track.GetCanUpgradeToNextStageStatus(false, false), S::CanUpgrade);
    // The text id joins the names of the class, the status type and the value in capitals, so
    // renaming one of them has to keep the existing text ids in mind.
    EXPECT_EQ(std::u16string(S::GetStringID(S::LevelRequirementNotMet)),
              u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_LEVELREQUIREMENTNOTMET");
}

TEST_F(TitanUpgradeTest, BuyingWithoutAPointOrAtTheLastStageChangesNothing) {
    Titan* titan = Created();
    ITitanUpgrade& track = FreeTrack(*titan);
    titan->m_UnspentUpgradePoints = 0;
    {
        // CountAsserts looks for the text of the asserted condition, so rewording that condition
        // in DoUpgrade also changes what this test must look for.
        ReportRecorder reports;
        track.DoUpgrade();
        EXPECT_EQ(reports.CountAsserts(u"m_UnspentUpgradePoints > 0"), 1);
    }
    EXPECT_EQ(track.currentStage, 0);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 0);
    // With three points in hand the missing next stage is the only obstacle. The points must still
    // be 3 afterwards: nothing may be spent when there is no stage to buy.
    titan->m_UnspentUpgradePoints = 3;
    track.currentStage = 2;
    {
        ReportRecorder reports;
        track.DoUpgrade();
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    EXPECT_EQ(track.currentStage, 2);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 3);
}

TEST_F(TitanUpgradeTest, OnlyTheAbilityLevelsOfTheNextStageRaiseAbilities) {
    Titan* titan = Created();
    ITitanUpgrade& track = FreeTrack(*titan);
    // The track is at stage 0, so stage 1 decides. It already gives hull points, which do not
    // count as raising an ability; only after an ability level is added to it does the answer
    // change.
    EXPECT_FALSE(track.DoesNextStageRaiseAbilityLevel());
    const_cast<ITitanUpgradeDef*>(track.def)->stages[1].propertyValues[TitanUpgradePropertyType::AbilityCLevel] = 1.0f;
    EXPECT_TRUE(track.DoesNextStageRaiseAbilityLevel());
}

TEST_F(TitanUpgradeTest, ATitanWithoutUpgradesStartsWithTwoPointsAndChecksumOne) {
    Titan* titan = Created("TitanBare");
    EXPECT_EQ(titan->upgrades.Size(), 0);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 2);
    // Fletcher-32 of no experience is all ones; with the two points it wraps to 1.
    EXPECT_EQ(titan->ITitan::GetCheckSum(), 1u);
    // With no tracks to add up, the total is 0.
    EXPECT_FLOAT_EQ(titan->GetUpgradePropertyTotal(TitanUpgradePropertyType::WeaponDamage), 0.0f);
}

TEST_F(TitanUpgradeTest, LevelEventsShowTheNewLevelCountedFromOne) {
    Titan* titan = Created();
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    titan->RaiseExperienceLevel(3);
    titan->ExperiencePoints = 399.0f;
    RecordingGameEvents events;
    // One gain takes the titan from 399 to 549 experience and across two levels. Each level gets
    // its own event in rising order: levels 4 and 5 counted from 0, shown as "5" and "6".
    titan->AddExperience(150.0f);
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].argument, u"5");
    EXPECT_EQ(events.events[1].argument, u"6");
    // Each focuses on the titan.
    EXPECT_EQ(events.events[0].focusEntity, titan);
    EXPECT_EQ(events.events[1].focusEntity, titan);
    // Puts the active player back to none, undoing the choice made at the start of the test.
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(TitanUpgradeTest, ATitanBelowLevelZeroStartsAtLevelZeroWithNoExperience) {
    // Created() is not used here because the level of -1 and the 55 experience must be in place
    // before OnCreated runs. The creation then lifts the level to 0 and discards the experience.
    auto* titan = static_cast<Titan*>(game.Create("TitanBare"));
    titan->playerOwnerIndex = 0;
    titan->m_ExperienceLevel = -1;
    titan->ExperiencePoints = 55.0f;
    {
        ReportRecorder quiet;
        titan->OnCreated();
    }
    EXPECT_EQ(titan->m_ExperienceLevel, 0);
    EXPECT_FLOAT_EQ(titan->ExperiencePoints, 0.0f);
    // Two for the level, two for the creation.
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 4);
}

TEST_F(TitanUpgradeTest, LargeShipsCollideAndSaveTheirAvoidanceAfterTheirParent) {
    Titan* titan = Created();
    Entity* entity = titan;
    ASSERT_NE(entity->GetICollidablePtr(), nullptr);
    EXPECT_NE(static_cast<Entity*>(NewCapitalShip())->GetICollidablePtr(), nullptr);
    titan->m_avoidanceAcceleration = Vector3(1.5f, 0.0f, -2.0f);
    // The text form is used to compare the positions of the keys; the binary form further down
    // carries the value into a second titan.
    const std::string text = game.RecordText([&](Archive& a) { titan->Write(a); });
    const size_t parent = text.find("parent\n");
    const size_t avoidance = text.find("avoidanceAcceleration");
    // This check has to come first: npos is the largest size_t, so a missing key would pass the
    // comparison of positions below.
    ASSERT_NE(avoidance, std::string::npos);
    EXPECT_LT(parent, avoidance);
    Titan* loaded = NewTitan(2);
    game.ReadRecord(game.RecordText([&](Archive& a) { titan->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->m_avoidanceAcceleration, Vector3(1.5f, 0.0f, -2.0f));
}

}  // namespace
}  // namespace Zorv
