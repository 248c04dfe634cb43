// What a titan's level change tells and keeps: the owner's statistic of titan experience, the
// local player's level-up message with the new level shown from 1 and the titan in focus, and
// the shares of hull, shields and antimatter carried over to the new maxima (a hull above its
// maximum counts as full).
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/player/player_state_parts.h"
#include "game/session/game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

class TitanLevelUp : public Testing::LargeShipTest {
protected:
    // Returns a titan that has been through creation, at level 0. The recorder covers only
    // OnCreated, where the sample's mesh entries name research that is absent here; reports from
    // ProcessCreated are not caught by it.
    Titan* NewCreatedTitan(int owner = 0) {
        Titan* titan = NewTitan(owner);
        {
            ReportRecorder quiet;
            titan->OnCreated();
        }
        game.ProcessCreated();
        return titan;
    }
};

// Index into PlayerMiscStats::values. The entry after it, 22, holds the experience of capital
// ships and must stay untouched by a titan.
constexpr int kTitanExperienceStat = 21;

TEST_F(TitanLevelUp, GainedExperienceIsBookedForTheOwnerUntilLevelNine) {
    ASSERT_NE(g_Game, nullptr);
    // The flag is put back at the end. Only EXPECT checks stand in between, because a failing
    // ASSERT would leave the test early and skip the restore.
    const bool wasStarted = TheGame()->isSimulationStarted;
    TheGame()->isSimulationStarted = true;
    Titan* titan = NewCreatedTitan(0);
    const PlayerMiscStats& stats = Player(0).GetStats().playerMiscStats;
    const float before = stats.values[kTitanExperienceStat];
    const float capitalBefore = stats.values[22];
    titan->AddExperience(150.0f);
    EXPECT_FLOAT_EQ(stats.values[kTitanExperienceStat] - before, 150.0f);
    EXPECT_FLOAT_EQ(stats.values[22], capitalBefore) << "a titan's experience is not a capital ship's";
    titan->RaiseExperienceLevel(9);
    titan->AddExperience(500.0f);
    // The difference is still 150: neither the direct raise to level 9 nor the 500 points offered
    // there are booked.
    EXPECT_FLOAT_EQ(stats.values[kTitanExperienceStat] - before, 150.0f);
    TheGame()->isSimulationStarted = wasStarted;
}

TEST_F(TitanLevelUp, TheLocalOwnerHearsOfEachNewLevelShownFromOneWithTheTitanInFocus) {
    Titan* own = NewCreatedTitan(0);
    Titan* other = NewCreatedTitan(1);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    // Recording starts after both titans exist, so the list holds only what the two gains of
    // experience post.
    RecordingGameEvents events;
    own->AddExperience(250.0f);  // past 100 and 200: levels 1 and 2
    other->AddExperience(250.0f);
    // Both titans rise two levels, which would make four messages; only the two of the local
    // player's titan are posted. The level check on the other titan below proves that it did rise.
    ASSERT_EQ(events.events.size(), 2u);
    const char16_t* shown[] = {u"2", u"3"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events.events[i].name, u"CapitalShipLevelUp");
        EXPECT_EQ(events.events[i].textStringId, u"IDS_GAMEMESSAGE_TITANLEVELEDUP");
        EXPECT_EQ(events.events[i].arguments, std::vector<std::u16string>{shown[i]});
        EXPECT_EQ(events.events[i].focusEntity, own);
    }
    EXPECT_EQ(other->m_ExperienceLevel, 2);
    ReportRecorder quiet;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(TitanLevelUp, TheSharesOfHullShieldsAndAntimatterCarryOverToTheNewMaxima) {
    struct Row {
        const char* name;
        float hullShare;   // of the old maximum, as set
        float shieldShare;
        float antimatterShare;
        float hullKept;    // of the new maximum
        float shieldKept;
        float antimatterKept;
    };
    // For the hull, "half" turns 4000 of 8000 into 5200 of 10400 at level 4. In the second row
    // 12000 of 8000 is capped at the full 10400 and does not become 15600.
    const Row rows[] = {
        {"half", 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f},
        {"above the maximum counts as full", 1.5f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {"shields down", 0.8f, 0.0f, 0.0f, 0.8f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Titan* titan = NewCreatedTitan(0);
        titan->hullPoints = titan->GetMaxHullPoints() * row.hullShare;
        titan->shieldPoints = titan->GetMaxShieldPoints() * row.shieldShare;
        // Taken before the raise, because the maximum depends on the level and the share refers to
        // the old one.
        const float oldMaxAntimatter = titan->GetMaxAntiMatter(&research);
        titan->SetAntiMatter(oldMaxAntimatter * row.antimatterShare);
        titan->RaiseExperienceLevel(4);
        const float maxAntimatter = titan->GetMaxAntiMatter(&research);
        // Without growth, a kept share and a kept amount would look the same and the antimatter
        // check would prove nothing.
        ASSERT_GT(maxAntimatter, oldMaxAntimatter) << "the sample's antimatter grows with the level";
        EXPECT_NEAR(titan->hullPoints, titan->GetMaxHullPoints() * row.hullKept, 0.01f);
        EXPECT_NEAR(titan->shieldPoints, titan->GetMaxShieldPoints() * row.shieldKept, 0.01f);
        EXPECT_NEAR(titan->GetAntiMatter(), maxAntimatter * row.antimatterKept, 0.01f);
        EXPECT_FALSE(titan->IsDead);
    }
}

}  // namespace
}  // namespace Zorv
