// The bombing, fleet, formation, mission and statistics parts of capital ships and titans: the
// queries, their rows of the saved record with their checksum terms, and leaving the fleet and
// formation at death and at release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/player/player_state_parts.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/fleet.h"
#include "game/entity/types/ships/formation.h"
#include "game/player/hud_color.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Checks the roles a capital ship or titan takes on besides fighting: bombing planets, flying in a
// fleet and formation, serving a mission, keeping statistics and showing its engine exhaust. The
// record tests write a ship to text, patch in references, read it into a fresh ship and compare
// row order, values and checksum terms. The others let ships die, be released, score kills or be
// resurrected, and look at what is left in the objects that referred to them. The last one follows
// exhaust data shared by ships of one definition.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. A missing one fails the test, so a changed record layout
    // cannot leave the text silently unpatched.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class CapitalShipPartsTest : public Testing::LargeShipTest {
protected:
    // The fleet and formation that the leaving test creates by name need their definitions loaded
    // with the others.
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
    }
    // Gives the rows as Write puts them out, without the header that ReadRecord needs in front of
    // them.
    std::string Record(IArchive& ship) { return game.RecordText([&](Archive& a) { ship.Write(a); }); }
};

TEST_F(CapitalShipPartsTest, CapitalShipsAndTitansAnswerTheirWarshipParts) {
    CapitalShip* ship = NewCapitalShip();
    Titan* titan = NewTitan();
    // Asks through the Entity base, the way code that does not know the concrete type finds these
    // parts.
    for (Entity* entity : {static_cast<Entity*>(ship), static_cast<Entity*>(titan)}) {
        EXPECT_NE(entity->GetIBombPlanetPtr(), nullptr);
        EXPECT_NE(entity->GetIFleetMemberPtr(), nullptr);
        EXPECT_NE(entity->GetIFormationMemberPtr(), nullptr);
        EXPECT_NE(entity->GetIStatsPtr(), nullptr);
        // A ship is a member of a fleet and not a fleet itself, so this query has to stay null.
        EXPECT_EQ(entity->GetIFleetPtr(), nullptr);
    }
    // Comparing addresses shows that the bombing part refers to the section inside the ship's
    // definition and holds no copy of it.
    EXPECT_EQ(static_cast<Entity*>(ship)->GetIBombPlanetPtr()->GetDefinition(), &ship->GetShipDef()->bombing);
    // The formation weighs the ship by its supply slots.
    EXPECT_FLOAT_EQ(ship->IFormationMember::supplySlots, ship->GetShipDef()->shipSection.slotCount);
}

TEST_F(CapitalShipPartsTest, TheWarshipRowsStandInTheirOrderAndReloadWithAnEqualChecksum) {
    // Serves as the target of every reference in the record, so a single id can be looked for in
    // the text and in the checksum terms.
    CapitalShip* other = NewCapitalShip(1);
    CapitalShip* source = NewCapitalShip();
    source->IBombPlanet::target = other;
    source->IBombPlanet::lastTimeBombed = 12.5f;
    source->stats[IStats::StatType::HullDamageDone] = 75.0f;
    source->IMissionRosterMember::isReleasable = false;
    // The fleet and formation references come in through a record (any saved entity resolves).
    const std::string id = std::to_string(other->GetEntityID());
    std::string text = Record(*source);
    // -1 stands for no entity. Replacing it with a real id makes the reader resolve a reference
    // that the source ship never had.
    text = Replace(text, "fleet\n\tentityID -1\n", "fleet\n\tentityID " + id + "\n");
    text = Replace(text, "formation\n\tentityID -1\nmoveWithFormation FALSE\noffset [ 0.000000 0.000000 0.000000 ]",
                   "formation\n\tentityID " + id + "\nmoveWithFormation TRUE\noffset [ 1.500000 -2.000000 3.250000 ]");
    CapitalShip* ship = NewCapitalShip();
    // Created before the first read, so the check for an empty recorder further down covers all
    // the loads of the capital ship.
    ReportRecorder reports;
    // The format and version lines go in front, because the reader takes them from the text before
    // it comes to the rows.
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { ship->Read(a); });
    ASSERT_EQ(ship->GetFleet(), other);
    ASSERT_EQ(ship->GetFormation(), other);
    EXPECT_TRUE(ship->moveWithFormation);
    EXPECT_EQ(ship->IBombPlanet::target, other);

    // From here on the text comes from the loaded ship, so the order checks also show that the
    // patched values survived the load.
    text = Record(*ship);
    const size_t antimatter = text.find("CurrentAntiMatter");
    // Searching for several rows as one string also proves that nothing stands between them.
    const size_t bombing = text.find("\ntarget " + id + "\nlastTimeBombed 12.500000\nbuffs 0\n");
    const size_t window = text.find("areChildrenVisible");
    const size_t fleet = text.find("fleet\n\tentityID " + id + "\nisAutoJoinFleetEnabled");
    const size_t formation = text.find("formation\n\tentityID " + id + "\nmoveWithFormation TRUE\n");
    const size_t hyperspace = text.find("\nm_state");
    const size_t mission = text.find("Mission\n\tentityID -1\nisNotNeededInCurrentRoster FALSE\n");
    const size_t physics = text.find("Roll ");
    const size_t stats = text.find("HullDamageDone 75.000000");
    const size_t squads = text.find("numSquads");
    for (size_t at : {bombing, window, fleet, formation, mission, physics, stats, squads}) {
        ASSERT_NE(at, std::string::npos) << text;
    }
    // The antimatter position is missing from the check above, but a failed search gives the
    // largest possible value and would fail this comparison.
    EXPECT_LT(antimatter, bombing);
    EXPECT_LT(window, fleet);
    EXPECT_LT(fleet, formation);
    // This row may be absent from the text; its place is checked when it is there.
    if (hyperspace != std::string::npos) {
        EXPECT_LT(formation, hyperspace);
    }
    EXPECT_LT(formation, mission);
    EXPECT_LT(physics, stats);
    EXPECT_LT(stats, squads);

    // The terms of the line: bombing, fleet, formation, mission and statistics.
    uint32_t terms[CapitalShip::kCheckSumTerms];
    ship->GetCheckSumTerms(terms);
    const uint32_t otherId = static_cast<uint32_t>(other->GetEntityID());
    // The term is the plain sum of the target's id and the checksum of the bombing time, so a
    // change in either one shows.
    EXPECT_EQ(terms[4], otherId + CheckSum::Fletcher32(12.5f));
    // The flag for joining fleets adds 1 to the id when it is set.
    EXPECT_EQ(terms[8], otherId + (ship->isAutoJoinFleetEnabled ? 1u : 0u));
    const float offset[3] = {1.5f, -2.0f, 3.25f};
    // The 1 is moveWithFormation, set to TRUE in the patched text. The three offset values are
    // summed as one array, in the order x, y, z.
    EXPECT_EQ(terms[9], otherId + 1u + CheckSum::Fletcher32(offset, 3));
    // The ship has no mission and isReleasable is false, and with that the term comes to 0.
    EXPECT_EQ(terms[11], 0u);
    EXPECT_EQ(terms[23], ship->IStats::GetCheckSum());
    EXPECT_NE(terms[23], source->IStats::GetCheckSum() - 1u);

    CapitalShip* second = NewCapitalShip();
    CapitalShip* third = NewCapitalShip();
    // Works on three ships of the same definition, so that no loaded state hides in the one that
    // was written.
    EXPECT_TRUE(game.RecordRoundTrips(*ship, *second, *third));
    CapitalShip* loaded = NewCapitalShip();
    // The same ship goes through the binary form as well, since it does not share the text parser
    // that the checks above relied on.
    game.ReadRecord(game.RecordText([&](Archive& a) { ship->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), ship->ComputeCheckSum());
    // Compares the whole printed line, so if two differences cancelled out in the total they would
    // still show here.
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*ship));
    CapitalShip* savedText = NewCapitalShip();
    ReloadAsSavedText(*ship, *savedText);
    EXPECT_EQ(savedText->ComputeCheckSum(), ship->ComputeCheckSum());
    EXPECT_FLOAT_EQ(savedText->stats[IStats::StatType::HullDamageDone], 75.0f);
    // The source ship set this flag to false. A lost row would leave the new ship's own value in
    // its place.
    EXPECT_FALSE(savedText->isReleasable);
    EXPECT_TRUE(reports.IsEmpty());

    // A titan keeps the same rows.
    Titan* titan = NewTitan();
    // Two values unlike those of the capital ship, one from the bombing rows and one from the
    // statistics.
    titan->IBombPlanet::lastTimeBombed = 3.0f;
    titan->stats[IStats::StatType::HullDamageDone] = 5.0f;
    Titan* titanSecond = NewTitan();
    Titan* titanThird = NewTitan();
    EXPECT_TRUE(game.RecordRoundTrips(*titan, *titanSecond, *titanThird));
    // Read from the third ship, so the values have come through the round trip and not from the
    // titan that was set up.
    EXPECT_FLOAT_EQ(titanThird->lastTimeBombed, 3.0f);
    EXPECT_FLOAT_EQ(titanThird->stats[IStats::StatType::HullDamageDone], 5.0f);
    Titan* titanSaved = NewTitan();
    ReloadAsSavedText(*titan, *titanSaved);
    EXPECT_EQ(titanSaved->ComputeCheckSum(), titan->ComputeCheckSum());
}

TEST_F(CapitalShipPartsTest, ADyingShipLeavesItsFormationAndFleetAndAReleasedOneToo) {
    CapitalShip* ship = NewCapitalShip();
    CapitalShip* wingman = NewCapitalShip();
    CapitalShip* third = NewCapitalShip();
    Galaxy::EntityList ships;
    ships.PushBack(ship);
    ships.PushBack(wingman);
    ships.PushBack(third);
    auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
    // The first argument is the leader. Making the ship that dies the leader also tests that the
    // lead is given up.
    fleet->SetShips(ship, ships, false);
    auto* formation = static_cast<Formation*>(game.Create("FormationA"));
    formation->SetShips(ship, ships);
    ASSERT_EQ(ship->GetFleet(), fleet);
    ASSERT_EQ(ship->GetFormation(), formation);
    // Three members now, so the 2 after the kill means that exactly one ship has left.
    ASSERT_EQ(fleet->GetShips().Size(), 3);

    // No killer is needed for leaving; the ship drops its own references and is taken off both
    // lists.
    ship->Kill(nullptr, false);
    EXPECT_EQ(ship->GetFleet(), nullptr);
    EXPECT_EQ(ship->GetFormation(), nullptr);
    EXPECT_EQ(fleet->GetShips().Size(), 2);
    EXPECT_FALSE(fleet->GetShips().Contains(ship));
    EXPECT_FALSE(formation->GetShips().Contains(ship));
    // A fleet that still named the dead ship as its leader would point at something on its way
    // out.
    EXPECT_NE(fleet->GetLeader(), ship);

    // Released from the galaxy, a ship leaves both too.
    ASSERT_EQ(wingman->GetFleet(), fleet);
    game.GetGalaxy().ReleaseEntity(wingman);
    // A release is carried out in two steps, and the lists are checked after the second.
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(fleet->GetShips().Contains(wingman));
    EXPECT_FALSE(formation->GetShips().Contains(wingman));
}

// The killer of a capital ship, a capital ship or a titan, counts it among its capital-ship
// kills; the victim and a death without a killer book nothing.
TEST_F(CapitalShipPartsTest, ACapitalShipsKillIsBookedOnItsKillersStatistics) {
    // The killers belong to player 1 and the victims to player 2, so the kills are made between
    // different owners.
    CapitalShip* killer = NewCapitalShip(1);
    Titan* titan = NewTitan(1);
    CapitalShip* victim = NewCapitalShip(2);
    CapitalShip* second = NewCapitalShip(2);
    CapitalShip* lost = NewCapitalShip(2);
    victim->Kill(killer, false);
    second->Kill(titan, false);
    lost->Kill(nullptr, false);
    EXPECT_FLOAT_EQ(killer->GetStat(IStats::StatType::NumCapitalShipsKilled), 1.0f);
    EXPECT_FLOAT_EQ(titan->GetStat(IStats::StatType::NumCapitalShipsKilled), 1.0f);
    // The kill goes under the victim's class, so the frigate count must not move along with it.
    EXPECT_FLOAT_EQ(titan->GetStat(IStats::StatType::NumFrigatesKilled), 0.0f);
    for (CapitalShip* ship : {victim, second, lost}) {
        EXPECT_FLOAT_EQ(ship->GetStat(IStats::StatType::NumCapitalShipsKilled), 0.0f);
    }
}

TEST_F(CapitalShipPartsTest, ResurrectionRaisesANewShipToItsKindsRecordedLevelOnce) {
    CapitalShip* ship = NewCapitalShip();
    // Starts above 0 to tell the two readings apart: raising to the recorded level gives 5, adding
    // it would give 6.
    ship->m_ExperienceLevel = 1;
    PlayerShipResurrection& records = Player(0).GetShipResurrection();
    // The record is filed under the definition's name, so it applies to another ship of the same
    // kind.
    ASSERT_TRUE(records.RecordDeadShipLevel(ship->GetDef()->name, 5, 1234.0f));
    BuffInstantAction resurrect;
    resurrect.buffInstantActionType = BuffInstantActionType::ResurrectCapitalShip;
    BuffInstantActionRunState state;
    Vector3 offset;
    BuffInstantActionParams params;
    params.owner = ship;
    params.level = 0;
    // The parameters hold a pointer to this local, which therefore has to outlive both uses of the
    // action.
    params.offset = &offset;
    ReportRecorder reports;
    resurrect.Perform(state, params);
    EXPECT_EQ(ship->GetExperienceLevel(), 5);
    const PlayerShipResurrection::DeadShipLevelInfo* record = records.FindDeadShipLevelInfo(ship->GetDef()->name);
    ASSERT_NE(record, nullptr);
    // Using the record sets its level to 0 but keeps the entry and its experience, and this is how
    // a second use knows that there is nothing to give.
    EXPECT_EQ(record->level, 0);
    EXPECT_FLOAT_EQ(record->experiencePoints, 1234.0f);
    // A second use finds level 0 and changes nothing; nor does a kind without a record.
    resurrect.Perform(state, params);
    EXPECT_EQ(ship->GetExperienceLevel(), 5);
    // A ship without an owner has no player whose records could be searched, and it has to pass
    // through without a report.
    CapitalShip* unowned = NewCapitalShip(-1);
    params.owner = unowned;
    resurrect.Perform(state, params);
    EXPECT_EQ(unowned->GetExperienceLevel(), 0);
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The engine exhaust binds to the "Exhaust" points of the current mesh entry, found once for
// every ship of the definition, takes the owner's colour, and gives the shared points back
// with the mesh.
TEST_F(CapitalShipPartsTest, TheEngineExhaustSitsAtTheMeshEntrysExhaustPointsInTheOwnersColour) {
    // A loaded mesh with two exhaust points among three (stand-in meshes are never loaded).
    std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n"
                    "\tBoundingRadius 40.000000\n\tMaxBoundingExtents [ 1.0 1.0 1.0 ]\n"
                    "\tMinBoundingExtents [ -1.0 -1.0 -1.0 ]\n\tNumMaterials 0\n\tNumPoints 3\n";
    // The points get the indexes 0, 1 and 2 in this order. The weapon point in the middle makes
    // the expected result 0 and 2, which a mere count of matches would not give.
    for (const char* name : {"Exhaust", "Weapon", "Exhaust"}) {
        t += std::string("\tPoint\n\t\tDataString \"") + name + "\"\n\t\tPosition [ 1.0 0.0 0.0 ]\n"
             "\t\tOrientation\n\t\t\t[ 1.0 0.0 0.0 ]\n\t\t\t[ 0.0 1.0 0.0 ]\n\t\t\t[ 0.0 0.0 1.0 ]\n";
    }
    t += "\tNumVertices 0\n\tNumTriangles 0\n";
    // The file lists an index count for each of the six directions, even though this mesh has no
    // triangles.
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    game.GetFolder().WriteBytes("exhausts.mesh", t);
    Mesh loaded{MeshCreationParams()};
    loaded.GetData().LoadFromFile(game.GetFolder().Wide("exhausts.mesh").c_str());
    // The exhaust takes its points from loaded mesh data, so nothing below would mean anything if
    // the file had not been read.
    ASSERT_TRUE(loaded.GetData().IsLoaded());

    HUDColor colors;
    colors.playerColorNPC = Color(0.25f, 0.5f, 0.75f, 0.5f);
    // All players get the same colour, so the test does not depend on which entry of the table the
    // owner is given.
    for (Color& c : colors.playerColors) c = colors.playerColorNPC;
    HUDColor* kept = g_HUDColor;
    // The global points at a local object for as long as the ships bind. It is put back right
    // after the loop, before that object can go away.
    g_HUDColor = &colors;
    CapitalShip* first = NewCapitalShip(1);
    CapitalShip* second = NewCapitalShip(2);
    std::vector<Mesh*> standIns;
    {
        ReportRecorder quiet;
        for (CapitalShip* ship : {first, second}) {
            ship->InitializeNewShip();
            // The entry's mesh swapped for the loaded one, bound again.
            ship->OnMeshReleasing();
            // Remembers the entry's own mesh before it is swapped out, in the same order as the
            // ships.
            standIns.push_back(ship->IMesh::GetMesh());
            ship->IMesh::SetMesh(&loaded);
            // Binding again with the new mesh makes the ship look up the exhaust points, and it
            // has to follow SetMesh.
            ship->OnMeshIndexApplied(ship->GetCurrentIndex());
        }
    }
    g_HUDColor = kept;
    const int entry = first->GetCurrentIndex();
    ASSERT_GE(entry, 0);
    // The shared data sits in the definition, which ships expose as const. The cast is there to
    // name it; the test does not write to it.
    ExhaustParticleEffectMeshDefData& shared =
        const_cast<CapitalShipDef*>(first->GetShipDef())->exhaustMeshData[static_cast<size_t>(entry)];
    ASSERT_EQ(shared.exhaustPointIndices.Size(), 2);
    EXPECT_EQ(shared.exhaustPointIndices[0], 0);
    EXPECT_EQ(shared.exhaustPointIndices[1], 2);
    // Two ships use the points, yet the list above has two entries and not four: the second ship
    // counted itself in without searching again.
    EXPECT_EQ(shared.setupReferenceCount, 2);
    EXPECT_EQ(first->GetExhaust().GetNumSlots(), 2);
    // Player 1 owns the first ship. The colour is asked from the local table, as the global one
    // has already been restored.
    const Color expected = colors.GetPlayerColor(1, 1.0f);
    EXPECT_FLOAT_EQ(first->GetExhaust().GetParticleColor().r, expected.r);
    EXPECT_FLOAT_EQ(first->GetExhaust().GetParticleColor().a, expected.a);
    // A frame without an effect system makes no effects and asserts nothing.
    {
        ReportRecorder reports;
        first->UpdateMeshEffects(0);
        EXPECT_TRUE(reports.Asserts().empty());
    }
    // Giving the mesh back lets the shared points go with the last ship.
    first->OnMeshReleasing();
    // The ship gives up its own slots at once, while the shared points stay, because the second
    // ship still uses them.
    EXPECT_EQ(first->GetExhaust().GetNumSlots(), 0);
    EXPECT_EQ(shared.setupReferenceCount, 1);
    second->OnMeshReleasing();
    EXPECT_EQ(shared.setupReferenceCount, 0);
    // With the count at 0 the list is emptied, so a later ship would have to look the points up
    // afresh.
    EXPECT_EQ(shared.exhaustPointIndices.Size(), 0);
    // The stand-ins go back for the ships' own release.
    first->IMesh::SetMesh(standIns[0]);
    // The loaded mesh is a local of this test and dies with it, so neither ship may keep pointing
    // at it.
    second->IMesh::SetMesh(standIns[1]);
}

}  // namespace
}  // namespace Zorv
