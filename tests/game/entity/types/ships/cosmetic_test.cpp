// The cosmetic entity: a titan-like ship with the titan part and the titan's changeable mesh,
// without bombing, culture repel and squads; its death tells nobody and clears its owner's
// titan mark; its record round-trips with an equal checksum.
#include <gtest/gtest.h>

#include "game/entity/types/ships/cosmetic.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

class CosmeticTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("CosmeticA", "Cosmetic.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
    }
    Cosmetic* NewCosmetic(int owner = 0) {
        auto* ship = static_cast<Cosmetic*>(game.Create("CosmeticA"));
        ship->playerOwnerIndex = owner;
        ship->name = u"Parade";
        return ship;
    }
};

TEST_F(CosmeticTest, AnswersTheTitanPartsButNoSquadsBombingOrCultureRepel) {
    Entity* ship = NewCosmetic();
    EXPECT_NE(ship->GetITitanPtr(), nullptr);
    EXPECT_NE(ship->GetITitanChangeMeshPtr(), nullptr);
    EXPECT_NE(ship->GetIExperiencePtr(), nullptr);
    EXPECT_NE(ship->GetINamePtr(), nullptr);
    EXPECT_EQ(ship->GetISquadOwnerPtr(), nullptr);
    EXPECT_EQ(ship->GetIBombPlanetPtr(), nullptr);
    EXPECT_EQ(ship->GetICultureRepelPtr(), nullptr);
    EXPECT_EQ(ship->GetICapitalShipPtr(), nullptr);
    EXPECT_EQ(ship->GetIFrigatePtr(), nullptr);
    EXPECT_EQ(ship->GetINamePtr()->GetMaxNameLength(), 13);
}

TEST_F(CosmeticTest, ItsDeathPostsNoEventAndClearsTheOwnersTitanMark) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Cosmetic* ship = NewCosmetic(0);
    Titan* titan = NewTitan(0);
    Player(0).hasTitan = true;
    RecordingGameEvents events;
    ship->Kill(nullptr, true);
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(Player(0).hasTitan);
    EXPECT_TRUE(ship->GetExplosion().IsActive() || ship->GetExplosion().GetDefinition() == nullptr);
    // A titan's death still tells its owner.
    titan->Kill(nullptr, true);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"PlayerTitanLost");
}

TEST_F(CosmeticTest, WithoutAnExplosionToPlayItLeavesInTheFirstDyingPass) {
    // The test data has no explosion group of the definition's name.
    Cosmetic* ship = NewCosmetic(0);
    ship->Kill(nullptr, true);
    ASSERT_EQ(ship->GetExplosion().GetDefinition(), nullptr);
    ship->OnDeathFinished(0.01f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(ship));
}

TEST_F(CosmeticTest, TheRecordRoundTripsAndGivesTheSameChecksum) {
    Cosmetic* ship = NewCosmetic();
    {
        ReportRecorder quiet;
        ship->OnCreated();
    }
    ship->ExperiencePoints = 120.0f;
    ship->m_ExperienceLevel = 1;
    ship->isOutlaw = true;
    Cosmetic* second = NewCosmetic(1);
    Cosmetic* third = NewCosmetic(1);
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*ship, *second, *third));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(third->name, ship->name);
    EXPECT_EQ(third->m_ExperienceLevel, 1);
    // A saved game is binary: every value comes back bit for bit, and so does the checksum.
    Cosmetic* loaded = NewCosmetic(1);
    game.ReadRecord(game.RecordText([&](Archive& a) { ship->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), ship->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*ship));
}

}  // namespace
}  // namespace Zorv
