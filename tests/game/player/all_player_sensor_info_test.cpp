// A player's summary of the other players as its sensors last saw them: planet counts by
// last seen owner, the star system with most of its own ships, the checksum and the saved
// form.
#include "game/player/all_player_sensor_info.h"

#include <functional>

#include "engine/archive/bit_stream_archive.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/command/simulation_command_fixture.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_orbit_body_info.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

// Gives the tests stars and planets whose sensor records for player 0 are filled in by hand, so
// that AllPlayerSensorInfo::Update can be checked against known numbers. Body creates an entity
// with its player records, PlanetOf hangs a planet under a star and writes player 0's record, and
// Refresh has the new entities processed before it runs the update. TearDown undoes these links
// before the entities are released.
class AllPlayerSensorInfoTest : public SimulationCommandTest {
protected:
    void AddDefinitions() override {
        // The fixture forgets the mock's reports with the others at the end of its set-up.
        MeshSystem::MockInfo mesh;
        mesh.boundingRadius = 500.0f;
        g_MeshSystem->SetMock(mesh);
        // Each pair gives a text of the sample and what stands in its place. The bonus names go
        // together with their counts, so that a count of 0 is not followed by bonus lines.
        game.AddSampleDefinition(
            "PlanetA", "Planet.entity",
            {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
              "possibleRandomPlanetBonusesCount 0"}});
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    }
    void TearDown() override {
        // The ship lists hold pointers to the planets themselves, so they are emptied while those
        // planets still exist.
        for (Entity* planet : planets) Record(planet).ownedCapitalShipsAndFrigates.Clear();
        // The planets leave their stars before ReleaseAll, so that no parent link leads to an
        // entity being released.
        for (Entity* planet : planets) planet->GetIChildPtr()->SetParent(nullptr);
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        SimulationCommandTest::TearDown();
    }
    // The player records must be set up here: Record dereferences the pointer to player 0's record
    // and has nothing to refer to without them.
    Entity* Body(const char* name) {
        Entity* body = game.Create(name);
        EXPECT_NE(body, nullptr) << Describe(reports);
        body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        return body;
    }
    // A planet of the star, last seen by player 0 owned by the given player, with that many of
    // player 0's ships.
    Entity* PlanetOf(Entity* star, int seenOwner, int ownShips) {
        Entity* planet = Body("PlanetA");
        planet->GetIChildPtr()->SetParent(star);
        PlayerOrbitBodyInfo& record = Record(planet);
        record.lastDetectedPlayerOwnerIndex = seenOwner;
        // The update goes by the length of this list, so the planet stands in for each ship. With
        // ownShips 2 the same pointer is in the list twice and counts twice.
        for (int i = 0; i < ownShips; ++i) record.ownedCapitalShipsAndFrigates.PushBack(planet);
        planets.push_back(planet);
        return planet;
    }
    PlayerOrbitBodyInfo& Record(Entity* body) {
        return *body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(game.GetPlayerSystem().normalPlayers[0]);
    }
    // The reports are cleared between the two calls, so whatever they hold afterwards comes from
    // Update alone. A test that has added no entity since may call Update directly.
    void Refresh() {
        game.ProcessCreated();
        reports.Clear();
        info.Update(game.GetGalaxy());
    }

    std::vector<Entity*> planets;
    AllPlayerSensorInfo info;
};

TEST_F(AllPlayerSensorInfoTest, PlanetsCountByTheirLastSeenOwnerAndTheStarWithMostShipsWins) {
    info.SetOwner(game.GetPlayerSystem().normalPlayers[0]);
    // Ten entries keep the owner indices 3 and 5 used below inside the array.
    info.playerSensorInfo.resize(10);
    info.playerSensorInfo[3].ownedPlanetCount = 9;  // counted again from nothing
    Entity* first = Body("StarA");
    Entity* second = Body("StarA");
    PlanetOf(first, 3, 1);
    // A planet seen as unowned adds to no player's count, but its ship still counts for the star:
    // 1 + 1 gives the first star 2, level with 2 + 0 for the second.
    PlanetOf(first, -1, 1);
    PlanetOf(second, 3, 2);
    PlanetOf(second, 5, 0);
    Refresh();
    EXPECT_EQ(info.playerSensorInfo[3].ownedPlanetCount, 2);
    EXPECT_EQ(info.playerSensorInfo[5].ownedPlanetCount, 1);
    EXPECT_EQ(info.playerSensorInfo[0].ownedPlanetCount, 0);
    EXPECT_EQ(Record(first).starShipCount, 2);
    EXPECT_EQ(Record(second).starShipCount, 2);
    // A tie keeps the earlier star.
    EXPECT_EQ(info.starWithMostShips, first);

    // planets[2] is the second star's first planet. One more ship there makes 3 against 2 and
    // breaks the tie.
    Record(planets[2]).ownedCapitalShipsAndFrigates.PushBack(planets[2]);
    info.Update(game.GetGalaxy());
    EXPECT_EQ(Record(second).starShipCount, 3);
    EXPECT_EQ(info.starWithMostShips, second);

    // No own ships anywhere: no star.
    for (Entity* planet : planets) Record(planet).ownedCapitalShipsAndFrigates.Clear();
    // The earlier winner is not kept: a star with 0 ships is not chosen, although second was the
    // result a moment ago.
    info.Update(game.GetGalaxy());
    EXPECT_EQ(info.starWithMostShips, nullptr);
}

// Two entries make 0 and 1 the valid indices, so the owner index 4 trips the bounds assert once.
// The update goes on after it, and the planet's ship still makes its star the winner.
TEST_F(AllPlayerSensorInfoTest, AnOwnerIndexOutsideTheArrayIsReportedAndCountsNowhere) {
    info.SetOwner(game.GetPlayerSystem().normalPlayers[0]);
    info.playerSensorInfo.resize(2);
    Entity* star = Body("StarA");
    PlanetOf(star, 4, 1);
    Refresh();
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1) << Describe(reports);
    reports.Clear();
    EXPECT_EQ(info.playerSensorInfo[0].ownedPlanetCount + info.playerSensorInfo[1].ownedPlanetCount, 0);
    EXPECT_EQ(info.starWithMostShips, star);
}

TEST_F(AllPlayerSensorInfoTest, TheChecksumAndTheSavedForm) {
    info.playerSensorInfo.resize(3);
    info.playerSensorInfo[0].ownedPlanetCount = 4;
    info.playerSensorInfo[2].ownedPlanetCount = 1;
    info.playerSensorInfo[2].isDiscovered = true;
    // 4 + 0 + 1 planets and 1 for the discovered player make 6; without a star nothing more is
    // added.
    EXPECT_EQ(info.ComputeCheckSum(), 6u);
    Entity* star = Body("StarA");
    game.ProcessCreated();
    reports.Clear();
    info.starWithMostShips = star;
    // The star enters the sum by its entity identifier, so the result does not depend on where the
    // entity lies in memory.
    EXPECT_EQ(info.ComputeCheckSum(), 6u + static_cast<uint32_t>(star->GetEntityID()));

    const std::string text = TextOf(info);
    EXPECT_EQ(text, "playerCount 3\n"
                    "playerSensorInfo\n\townedPlanetCount 4\n\tisDiscovered FALSE\n"
                    "playerSensorInfo\n\townedPlanetCount 0\n\tisDiscovered FALSE\n"
                    "playerSensorInfo\n\townedPlanetCount 1\n\tisDiscovered TRUE\n"
                    "starWithMostShips " + std::to_string(star->GetEntityID()) + "\n")
        << text;
    // Read back from text, binary and bit stream inside a map of the saved identifiers, as a
    // saved game is; the reference then names the star again.
    const auto readResolved = [&](AllPlayerSensorInfo& into, const std::function<bool()>& read) {
        // The map must exist and know the star before read runs, and ResolveFixups must follow it,
        // since the saved form holds a number and no pointer.
        EntityArchive::CreateUIDMap();
        EntityArchive::RegisterEntity(star, star->GetEntityID());
        const bool ok = read();
        EntityArchive::ResolveFixups();
        EXPECT_TRUE(ok);
        EXPECT_EQ(into.starWithMostShips, star);
        EXPECT_EQ(TextOf(into), text);
    };
    AllPlayerSensorInfo fromText;
    readResolved(fromText, [&] { return ReadRecordFromText(fromText, text); });
    // Each form is written from the object read just before, text to binary to bit stream, so a
    // field lost on the way shows in a later comparison with the first text.
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    AllPlayerSensorInfo fromBinary;
    readResolved(fromBinary, [&] { return ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a); }); });
    BitStreamArchive out;
    fromBinary.WriteContents(out);
    AllPlayerSensorInfo back;
    readResolved(back, [&] {
        BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
        back.ReadContents(in);
        return !in.HasFailed();
    });
    EXPECT_EQ(back.playerSensorInfo.size(), 3u);
}

}  // namespace
}  // namespace Zorv::Testing
