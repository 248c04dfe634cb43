// The cosmetic entity: a titan-like ship with the titan part and the titan's changeable mesh,
// without bombing, culture repel and squads; its death tells nobody and clears its owner's
// titan mark; its record round-trips with an equal checksum.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/entity/types/ships/cosmetic.h"
#include "game/entity/types/ships/fleet.h"
#include "game/entity/types/ships/formation.h"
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
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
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
    // It joins fleets and formations, takes part in missions and counts its statistics.
    EXPECT_NE(ship->GetIFleetMemberPtr(), nullptr);
    EXPECT_NE(ship->GetIFormationMemberPtr(), nullptr);
    EXPECT_NE(ship->GetIStatsPtr(), nullptr);
    EXPECT_NE(ship->GetIMissionRosterMemberPtr(), nullptr);
}

// The record is the titan's without the bombing and squad keys; the fleet, formation, mission
// and statistics records stand at the titan's places.
TEST_F(CosmeticTest, TheRecordIsTheTitansWithoutBombingAndSquads) {
    Cosmetic* ship = NewCosmetic();
    Titan* titan = NewTitan();
    auto topKeys = [](const std::string& text) {
        std::vector<std::string> keys;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!line.empty() && line[0] != '\t') keys.push_back(line.substr(0, line.find(' ')));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return keys;
    };
    const std::vector<std::string> own = topKeys(game.RecordText([&](Archive& a) { ship->Write(a); }));
    // The titan's keys less those of its bombing and squad-owner records.
    const std::vector<std::string> bombing =
        topKeys(game.RecordText([&](Archive& a) { titan->IBombPlanet::WriteContents(a); }));
    const std::vector<std::string> squads =
        topKeys(game.RecordText([&](Archive& a) { titan->ISquadOwner::WriteContents(a); }));
    ASSERT_FALSE(bombing.empty());
    ASSERT_FALSE(squads.empty());
    std::vector<std::string> expected = topKeys(game.RecordText([&](Archive& a) { titan->Write(a); }));
    for (const auto* part : {&bombing, &squads}) {
        const auto first = std::search(expected.begin(), expected.end(), part->begin(), part->end());
        ASSERT_NE(first, expected.end());
        expected.erase(first, first + static_cast<std::ptrdiff_t>(part->size()));
    }
    EXPECT_EQ(own, expected);
    Cosmetic* second = NewCosmetic(1);
    Cosmetic* third = NewCosmetic(1);
    EXPECT_TRUE(game.RecordRoundTrips(*ship, *second, *third));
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

// Like a titan it flies in fleets and formations and leaves both when it dies.
TEST_F(CosmeticTest, ItFliesInAFleetAndAFormationAndLeavesBothWhenItDies) {
    Cosmetic* ship = NewCosmetic();
    Titan* titan = NewTitan();
    Galaxy::EntityList ships;
    ships.PushBack(titan);
    ships.PushBack(ship);
    auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
    fleet->SetShips(titan, ships, false);
    auto* formation = static_cast<Formation*>(game.Create("FormationA"));
    formation->SetShips(titan, ships);
    ASSERT_EQ(ship->GetFleet(), fleet);
    ASSERT_EQ(ship->GetFormation(), formation);
    ship->Kill(nullptr, false);
    EXPECT_EQ(ship->GetFleet(), nullptr);
    EXPECT_EQ(ship->GetFormation(), nullptr);
    EXPECT_FALSE(fleet->GetShips().Contains(ship));
    EXPECT_FALSE(formation->GetShips().Contains(ship));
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
