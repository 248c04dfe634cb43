// The squad owner of a carrier: the request test and its order of answers, squads built for
// requests, fighters built over time at the antimatter cost, illusion fighters, hangar points,
// docking and launching, and the saved record with its checksum.
#include <gtest/gtest.h>

#include "game/galaxy/galaxy_tutorial.h"

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/research/research_debug_toggles.h"
#include "support/fake_render_scene.h"
#include "support/prim3d_record.h"
#include "support/recording_game_events.h"
#include "support/recording_focus_target.h"
#include "support/report_recorder.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class SquadOwnerTest : public Testing::CarrierTest {
protected:
    void SetUp() override {
        CarrierTest::SetUp();
        carrier = NewCapitalShip(0);
        definition = const_cast<ISquadOwnerDefinition*>(carrier->GetSquadOwnerDefinition());
        keptCost = definition->squadAntiMatterCosts[0];
    }
    void TearDown() override {
        definition->squadAntiMatterCosts[0] = keptCost;
        CarrierTest::TearDown();
    }
    int RealAndIllusionFighters(Entity* squad) { return squad->GetISquadPtr()->fighters.Size(); }
    int FirstOrder(Entity* squad) {
        const IOrder::OrderSegment* first = squad->GetIOrderPtr()->GetFirstOrderSegment();
        return first != nullptr ? first->m_order : OrderType::NONE;
    }

    CapitalShip* carrier = nullptr;
    ISquadOwnerDefinition* definition = nullptr;
    float keptCost = 0.0f;
};

TEST_F(SquadOwnerTest, AnUnavailableTypeIsRefusedBeforeAnyCount) {
    // Level 0: "CommandPoints" 1 allows one squad.
    ASSERT_EQ(carrier->GetMaxNumSquads(), 1);
    const auto sim = UISimulationContext::Simulation;
    EXPECT_EQ(carrier->GetCanAddSquadRequest(0, false, sim), CanAddSquadRequest::CanAdd);
    carrier->AddSquadRequest(0);
    EXPECT_EQ(carrier->GetCanAddSquadRequest(0, false, sim), CanAddSquadRequest::NotEnoughCommandPoints);
    // Type 2 has an empty name: unavailable, whatever the count.
    for (int type : {2, 3, -1, 4}) {
        EXPECT_EQ(carrier->GetCanAddSquadRequest(type, false, sim), CanAddSquadRequest::SquadTypeUnavailable) << type;
    }
    EXPECT_EQ(std::u16string(CanAddSquadRequest::GetStringID(CanAddSquadRequest::NotEnoughCommandPoints)),
              u"IDS_CANADDSQUADREQUEST_NOTENOUGHCOMMANDPOINTS");
}

// The squad passes ask for a squad type every tick: a type the game lacks is reported once,
// and nothing is built for it.
TEST_F(SquadOwnerTest, ASquadTypeTheGameLacksIsReportedOnceHoweverOftenItIsAsked) {
    const EntityDefName kept = definition->squadTypeEntityDefs[0];
    definition->squadTypeEntityDefs[0] = EntityDefName(u"SquadNowhere");
    ReportRecorder reports;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(carrier->CreateSquad(0), nullptr);
        EXPECT_EQ(carrier->GetSquadTypeTemplate(0), nullptr);
    }
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{
                  u"Required EntityDef not found: SquadNowhere. This could eventually crash the game.\n"}));
    EXPECT_EQ(carrier->GetSquadTypeInfo(0).squads.Size(), 0);
    definition->squadTypeEntityDefs[0] = kept;
    EXPECT_NE(carrier->GetSquadTypeTemplate(0), nullptr);
}

TEST_F(SquadOwnerTest, RequestsCountAgainstTheCommandPointsAndARefusedAddChangesNothing) {
    carrier->m_ExperienceLevel = 4;  // 1 + 4 x 0.5 = 3 squads
    ASSERT_EQ(carrier->GetMaxNumSquads(), 3);
    const auto sim = UISimulationContext::Simulation;
    carrier->AddSquadRequest(0);
    carrier->AddSquadRequest(0);
    carrier->AddSquadRequest(1);
    EXPECT_EQ(carrier->GetTotalNumRequested(sim), 3);
    EXPECT_EQ(carrier->GetCanAddSquadRequest(0, false, sim), CanAddSquadRequest::NotEnoughCommandPoints);
    ReportRecorder reports;
    carrier->AddSquadRequest(1);
    EXPECT_EQ(reports.CountAsserts(u"GetCanAddSquadRequest(squadTypeIndex, false, UISimulationContext::Simulation) == "
                                   u"CanAddSquadRequest::CanAdd"),
              1);
    EXPECT_EQ(carrier->GetNumRequested(1, sim), 1);
    // A sent, not yet executed removal counts only in the interface's view.
    carrier->GetSquadTypeInfo(1).pendingRequestChanges.Add(-1);
    EXPECT_EQ(carrier->GetNumRequested(1, UISimulationContext::UI), 0);
    EXPECT_EQ(carrier->GetNumRequested(1, sim), 1);
    EXPECT_TRUE(carrier->CanRemoveSquadRequest(1, sim));
    carrier->RemoveSquadRequest(1);
    carrier->RemoveSquadRequest(1);
    EXPECT_EQ(reports.CountAsserts(u"CanRemoveSquadRequest(squadTypeIndex, UISimulationContext::Simulation)"), 1);
    EXPECT_EQ(carrier->GetNumRequested(1, sim), 0);
}

// A selected carrier's panel is refreshed when its requests change.
TEST_F(SquadOwnerTest, AChangedRequestRefreshesTheSelectedCarrier) {
    carrier->m_ExperienceLevel = 4;  // room for 3 squads
    Testing::RecordingFocusTarget selection;
    carrier->AddSquadRequest(0);
    EXPECT_TRUE(selection.refreshed.empty()) << "not selected";
    carrier->m_IsSelected = true;
    carrier->AddSquadRequest(0);
    carrier->RemoveSquadRequest(0);
    carrier->m_IsSelected = false;
    EXPECT_EQ(selection.refreshed, (std::vector<Entity*>{carrier, carrier}));
}

// A fighter built is counted by its squad and by the squad's carrier.
TEST_F(SquadOwnerTest, AFighterBuiltIsCountedByItsSquadAndItsCarrier) {
    definition->squadAntiMatterCosts[0] = 0.0f;
    carrier->AddSquadRequest(0);
    for (int pass = 0; pass < 16; ++pass) carrier->ISquadOwner::Update(0.5f);
    ASSERT_EQ(carrier->GetSquadTypeInfo(0).squads.Size(), 1);
    Entity* squad = *carrier->GetSquadTypeInfo(0).squads.Begin();
    ASSERT_EQ(squad->GetISquadPtr()->fighters.Size(), 1);
    EXPECT_FLOAT_EQ(squad->GetIStatsPtr()->GetStat(IStats::StatType::NumFightersBuilt), 1.0f);
    EXPECT_FLOAT_EQ(carrier->GetStat(IStats::StatType::NumFightersBuilt), 1.0f);
}

TEST_F(SquadOwnerTest, EachFighterTakesItsShareOfTheAntimatterAtItsStart) {
    definition->squadAntiMatterCosts[0] = 60.0f;
    carrier->SetAntiMatter(25.0f);
    carrier->AddSquadRequest(0);
    // The first pass makes the squad and starts its first fighter: 60 / 6 = 10.
    carrier->ISquadOwner::Update(0.5f);
    ASSERT_EQ(carrier->GetSquadTypeInfo(0).squads.Size(), 1);
    Entity* squad = *carrier->GetSquadTypeInfo(0).squads.Begin();
    ISquad* part = squad->GetISquadPtr();
    EXPECT_FLOAT_EQ(carrier->GetAntiMatter(), 15.0f);
    EXPECT_FLOAT_EQ(part->fighterConstructionPerc, 0.0625f);  // 0.5 / 8 s
    for (int pass = 1; pass < 16; ++pass) carrier->ISquadOwner::Update(0.5f);
    EXPECT_EQ(part->fighters.Size(), 1);
    EXPECT_FLOAT_EQ(part->fighterConstructionPerc, 0.0f);
    EXPECT_FLOAT_EQ(squad->GetIStatsPtr()->GetStat(IStats::StatType::NumFightersBuilt), 1.0f);
    for (int pass = 0; pass < 16; ++pass) carrier->ISquadOwner::Update(0.5f);
    EXPECT_EQ(part->fighters.Size(), 2);
    EXPECT_FLOAT_EQ(carrier->GetAntiMatter(), 5.0f);
    // 5 is less than a share: the squad waits without progress.
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_FLOAT_EQ(part->fighterConstructionPerc, 0.0f);
    EXPECT_FLOAT_EQ(carrier->GetAntiMatter(), 5.0f);
    carrier->SetAntiMatter(20.0f);
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_FLOAT_EQ(carrier->GetAntiMatter(), 10.0f);
    // The instant-build switch completes the fighter in the pass.
    GetInstantBuildTimesToggle().value = true;
    carrier->ISquadOwner::Update(0.5f);
    GetInstantBuildTimesToggle().value = false;
    EXPECT_EQ(part->fighters.Size(), 3);
    // A dead carrier builds nothing.
    carrier->IsDead = true;
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_FLOAT_EQ(part->fighterConstructionPerc, 0.0f);
    carrier->IsDead = false;
}

TEST_F(SquadOwnerTest, SquadsBeyondTheRequestsAreScuttledInListOrderAndCancelledWhenRequestedAgain) {
    definition->squadAntiMatterCosts[0] = 0.0f;
    carrier->m_ExperienceLevel = 4;  // three squads
    std::vector<Entity*> squads;
    for (int i = 0; i < 3; ++i) squads.push_back(carrier->CreateSquad(0));
    carrier->AddSquadRequest(0);
    auto scuttling = [&]() {
        std::vector<bool> flags;
        for (Entity* squad : squads) flags.push_back(squad->GetIScuttlePtr()->IsScuttled());
        return flags;
    };
    // Three squads for one request: two in excess, the first two in the list.
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_EQ(scuttling(), (std::vector<bool>{true, true, false}));
    // Scuttling squads build no fighters.
    EXPECT_FLOAT_EQ(squads[0]->GetISquadPtr()->fighterConstructionPerc, 0.0f);
    EXPECT_FLOAT_EQ(squads[1]->GetISquadPtr()->fighterConstructionPerc, 0.0f);
    EXPECT_GT(squads[2]->GetISquadPtr()->fighterConstructionPerc, 0.0f);
    // A pass with nothing changed leaves the count-downs alone.
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_EQ(scuttling(), (std::vector<bool>{true, true, false}));
    // One more request: one squad too many is scuttling, the first of them is kept.
    carrier->AddSquadRequest(0);
    carrier->ISquadOwner::Update(0.5f);
    EXPECT_EQ(scuttling(), (std::vector<bool>{false, true, false}));
    // Called directly with as many requests as squads, every count-down is cancelled.
    carrier->AddSquadRequest(0);
    carrier->ScuttleExcessSquads(0);
    EXPECT_EQ(scuttling(), (std::vector<bool>{false, false, false}));
    // Types outside the four are ignored.
    carrier->ScuttleExcessSquads(-1);
    carrier->ScuttleExcessSquads(4);
}

TEST_F(SquadOwnerTest, IllusionFightersSpreadOverTheSquadsInListOrder) {
    std::vector<Entity*> squads;
    for (int i = 0; i < 3; ++i) squads.push_back(carrier->CreateSquad(0));
    carrier->SpawnIllusionFighters(7, 10.0f);
    EXPECT_EQ(RealAndIllusionFighters(squads[0]), 3);
    EXPECT_EQ(RealAndIllusionFighters(squads[1]), 2);
    EXPECT_EQ(RealAndIllusionFighters(squads[2]), 2);
    const IFighter* illusion = (*squads[0]->GetISquadPtr()->fighters.Begin())->GetIFighterPtr();
    EXPECT_TRUE(illusion->isIllusion);
    EXPECT_FLOAT_EQ(illusion->illusionExpiryTime, 10.0f);
    EXPECT_FALSE(squads[0]->GetISquadPtr()->IsFull());
    carrier->SpawnIllusionFighters(2, 10.0f);
    EXPECT_EQ(RealAndIllusionFighters(squads[0]), 4);
    EXPECT_EQ(RealAndIllusionFighters(squads[1]), 3);
    EXPECT_EQ(RealAndIllusionFighters(squads[2]), 2);
}

TEST_F(SquadOwnerTest, ACarrierWithoutSquadsGetsOneOfTheSecondTypeForItsIllusions) {
    carrier->SpawnIllusionFighters(2, 5.0f);
    ASSERT_EQ(carrier->squads.Size(), 1);
    EXPECT_EQ(carrier->GetSquadTypeInfo(1).squads.Size(), 1);
    EXPECT_EQ(carrier->GetNumRequested(1, UISimulationContext::Simulation), 1);
    EXPECT_EQ(RealAndIllusionFighters(*carrier->squads.Begin()), 2);
}

TEST_F(SquadOwnerTest, OnlyPointsNamedExactlyHangarCountAndAtMostTen) {
    std::vector<std::string> names = {"hangar", "Weapon-0"};
    for (int i = 0; i < 12; ++i) names.push_back("Hangar");
    Mesh* mesh = LoadMeshWithPoints(names);
    carrier->SetMesh(mesh);
    CapitalShip* second = NewCapitalShip(1);
    second->SetMesh(mesh);
    SquadOwnerMeshDefData record;
    carrier->SetupMeshData(&record);
    ASSERT_EQ(record.hangarPointIndices.Size(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(record.hangarPointIndices[i], i + 2);
    HangarPoint point;
    ASSERT_TRUE(carrier->GetHangarPoint(9, point));
    EXPECT_FLOAT_EQ(point.position.x, 11.0f);
    // A second carrier on the mesh adds nothing; the list goes with the last one.
    second->SetupMeshData(&record);
    EXPECT_EQ(record.hangarPointIndices.Size(), 10);
    EXPECT_EQ(record.setupReferenceCount, 2);
    carrier->ReleaseMeshData();
    EXPECT_EQ(record.hangarPointIndices.Size(), 10);
    second->ReleaseMeshData();
    EXPECT_EQ(record.hangarPointIndices.Size(), 0);
    EXPECT_EQ(record.setupReferenceCount, 0);
    second->SetMesh(nullptr);
    // Outside its preconditions a hangar point is reported and none is given.
    ReportRecorder reports;
    EXPECT_FALSE(carrier->GetHangarPoint(0, point));
    EXPECT_EQ(reports.CountAsserts(
                  u"iSquadOwnerMeshDefData != NULL && (iSquadOwnerMeshDefData->setupReferenceCount > 0)"),
              1);
    carrier->SetupMeshData(&record);
    EXPECT_FALSE(carrier->GetHangarPoint(10, point));
    EXPECT_EQ(reports.CountAsserts(u"index < iSquadOwnerMeshDefData->hangarPointIndices.Size()"), 1);
    carrier->ReleaseMeshData();
}

// The debug overlay's hangar points: the count as a line, and where the carrier is drawn in
// this frame an axis triad of 50 at each point, turned and placed with the carrier.
TEST_F(SquadOwnerTest, TheOverlayCountsTheHangarPointsAndDrawsEachAsATriadWhereTheCarrierIsDrawn) {
    Testing::FakeRenderScene scene;
    Mesh* mesh = LoadMeshWithPoints({"Exhaust", "Hangar", "Hangar"});
    carrier->SetMesh(mesh);
    SquadOwnerMeshDefData record;
    carrier->SetupMeshData(&record);
    DebugTextRender::StringInfoVector lines;
    carrier->ShowHangarPointCount(lines);
    ASSERT_EQ(lines.Size(), 1);
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"Hangar Points : 2");
    {
        Testing::Prim3DRecord drawn;
        carrier->DrawHangarPoints(GalaxyPosition());
        EXPECT_TRUE(drawn.batches.empty()) << "the carrier is not drawn in this frame";
    }
    GalaxyBasis basis;
    basis.Pos.SetSectorPosition(Vector3(1000.0f, 0.0f, 0.0f));
    basis.Rot.SetOrientation(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    carrier->GetIRenderPtr()->SetRenderBasis(0, basis);
    Testing::Prim3DRecord drawn;
    carrier->DrawHangarPoints(GalaxyPosition());
    ASSERT_EQ(drawn.batches.size(), 1u);
    ASSERT_EQ(drawn.batches[0].lines.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        HangarPoint point;
        ASSERT_TRUE(carrier->GetHangarPoint(i, point));
        const Vector3 at = Vector3(1000.0f, 0.0f, 0.0f) + point.position * basis.Rot;
        const Matrix33 orientation = point.orientation * basis.Rot;
        for (int row = 0; row < 3; ++row) {
            const Testing::Prim3DRecord::Line& line = drawn.batches[0].lines[static_cast<size_t>(i * 3 + row)];
            EXPECT_EQ(line.start, at);
            EXPECT_EQ(line.end, at + orientation.GetRow(row) * 50.0f);
        }
    }
    EXPECT_EQ(drawn.batches[0].lines[0].startColor, Color(NamedColor::Red, 1.0f));
    carrier->ReleaseMeshData();
    // Without its hangar-point record the drawing is reported and draws nothing.
    ReportRecorder reports;
    Testing::Prim3DRecord none;
    carrier->DrawHangarPoints(GalaxyPosition());
    EXPECT_TRUE(none.batches.empty());
    EXPECT_EQ(reports.CountAsserts(u"iSquadOwnerMeshDefData != NULL && (iSquadOwnerMeshDefData->setupReferenceCount > 0)"), 1);
    carrier->SetMesh(nullptr);
}

TEST_F(SquadOwnerTest, ANewShipFindsTheHangarPointsOfItsMesh) {
    // The ship's first mesh entry, as a loaded mesh with three hangar points.
    WriteMeshWithPoints("CapitalMesh0.mesh", {"Hangar", "Exhaust", "Hangar", "Hangar"});
    meshes.ClearMock();
    CapitalShip* ship = NewCapitalShip(0);
    {
        ReportRecorder quiet;
        ship->InitializeNewShip();
    }
    ASSERT_EQ(ship->GetHangarPointCount(), 3);
    EXPECT_EQ(ship->GetMeshData()->hangarPointIndices[1], 2);
    // A mesh given back and taken again takes its hangar points along.
    ship->RebuildMesh();
    ASSERT_EQ(ship->GetHangarPointCount(), 3);
    EXPECT_EQ(ship->GetMeshData()->setupReferenceCount, 1);
    MeshSystem::MockInfo mock;
    mock.boundingRadius = 40.0f;
    meshes.SetMock(mock);
}

// A stand-in mesh is not loaded, so the ship's setup does not take the record its mesh got;
// the record still goes with the mesh, or every game would leave one behind per ship.
TEST_F(SquadOwnerTest, TheRecordOfAMeshWhoseSetupDidNotTakeGoesWithTheMesh) {
    const int before = GetHangarPointRecordCount();
    CapitalShip* ship = NewCapitalShip(0);
    {
        ReportRecorder quiet;
        ship->InitializeNewShip();
    }
    ASSERT_NE(ship->GetMesh(), nullptr);
    EXPECT_EQ(ship->GetMeshData(), nullptr);
    EXPECT_EQ(GetHangarPointRecordCount(), before + 1);
    for (int i = 0; i < 3; ++i) ship->RebuildMesh();
    EXPECT_EQ(GetHangarPointRecordCount(), before + 1);
    game.Release(ship);
    EXPECT_EQ(GetHangarPointRecordCount(), before);
}

TEST_F(SquadOwnerTest, WithLaunchesDisabledEverySquadIsDockedAndAutoDockedSquadsLaunchAgain) {
    Entity* a = carrier->CreateSquad(0);
    Entity* b = carrier->CreateSquad(1);
    EXPECT_TRUE(carrier->CanLaunchSquads(false));
    EXPECT_FALSE(carrier->UpdateSquadDocking());
    carrier->boolModifiers[BuffEntityBoolModifierType::DisableFighterLaunch] = true;
    EXPECT_FALSE(carrier->CanLaunchSquads(false));
    EXPECT_TRUE(carrier->UpdateSquadDocking());
    EXPECT_EQ(FirstOrder(a), OrderType::AUTODOCK);
    EXPECT_EQ(FirstOrder(b), OrderType::AUTODOCK);
    carrier->boolModifiers[BuffEntityBoolModifierType::DisableFighterLaunch] = false;
    carrier->LaunchAutoDockedSquads();
    EXPECT_EQ(FirstOrder(a), OrderType::LAUNCH);
    EXPECT_EQ(FirstOrder(b), OrderType::LAUNCH);
}

// Asked to tell the user, a carrier whose launches a debuff forbids raises the message once;
// the computer player's silent question raises nothing, and a free carrier tells nothing.
TEST_F(SquadOwnerTest, AForbiddenLaunchTellsTheUserOnlyWhenAskedTo) {
    Testing::RecordingGameEvents events;
    EXPECT_TRUE(carrier->CanLaunchSquads(true));
    EXPECT_TRUE(events.events.empty());
    carrier->boolModifiers[BuffEntityBoolModifierType::DisableFighterLaunch] = true;
    EXPECT_FALSE(carrier->CanLaunchSquads(false));
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(carrier->CanLaunchSquads(true));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"LaunchSquadsDisabledByDebuff");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_LAUNCHSQUADSDISABLEDBYDEBUFF");
    carrier->boolModifiers[BuffEntityBoolModifierType::DisableFighterLaunch] = false;
}

TEST_F(SquadOwnerTest, ACarrierLeavingByPhaseJumpCallsItsSquadsHome) {
    Entity* out = carrier->CreateSquad(0);
    Entity* empty = carrier->CreateSquad(1);
    Entity* docking = carrier->CreateSquad(0);
    AddFighter(*static_cast<Squad*>(out->GetISquadPtr()));
    AddFighter(*static_cast<Squad*>(docking->GetISquadPtr()));
    IOrder::OrderSegment dock;
    dock.m_owner = docking;
    dock.m_order = OrderType::DOCK;
    docking->GetIOrderPtr()->PushNewOrder(dock, true, 0);
    // Turning to charge for a jump, with the time to the destination all used up.
    IMove::MoveSegment charge;
    charge.owner = carrier;
    charge.m_rotateToCharge = true;
    carrier->AddMoveSegment(charge, true, false);
    ASSERT_NE(carrier->GetCurrentMoveSegment(), nullptr);
    EXPECT_TRUE(carrier->UpdateSquadDocking());
    EXPECT_EQ(FirstOrder(out), OrderType::AUTODOCK);
    // A squad without fighters has nobody to call home; a docking one keeps its order.
    EXPECT_EQ(FirstOrder(empty), OrderType::NONE);
    EXPECT_EQ(FirstOrder(docking), OrderType::DOCK);
    carrier->ClearMoveSegments();
}

TEST_F(SquadOwnerTest, ASquadLetGoWithoutFightersIsReleasedAndTheCarrierPassesItsOwnerOn) {
    Entity* kept = carrier->CreateSquad(0);
    Entity* empty = carrier->CreateSquad(1);
    AddFighter(*static_cast<Squad*>(kept->GetISquadPtr()));
    carrier->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(kept->GetIPlayerOwnedPtr()->GetPlayerIndex(), 2);
    Entity* fighter = *kept->GetISquadPtr()->fighters.Begin();
    EXPECT_EQ(fighter->GetIPlayerOwnedPtr()->GetPlayerIndex(), 2);
    carrier->RemoveSquad(empty);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(empty));
    carrier->RemoveSquad(kept);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(kept));
    EXPECT_EQ(carrier->squads.Size(), 0);
    EXPECT_EQ(carrier->GetSquadTypeInfo(0).squads.Size(), 0);
}

TEST_F(SquadOwnerTest, TheRecordRoundTripsAndTheChecksumCountsSquadsAndRequests) {
    carrier->m_ExperienceLevel = 4;
    carrier->AddSquadRequest(0);
    carrier->AddSquadRequest(1);
    carrier->AddSquadRequest(1);
    Entity* a = carrier->CreateSquad(0);
    Entity* b = carrier->CreateSquad(1);
    carrier->autoSquadBuildEnabled = true;
    // 2 squads + (1 + 1) + (2 + 1) + 1.
    EXPECT_EQ(carrier->ISquadOwner::GetCheckSum(), 2u + 2u + 3u + 1u);
    const std::string text = game.RecordText([&](Archive& archive) { carrier->ISquadOwner::WriteContents(archive); });
    const std::string ids = "id " + std::to_string(a->GetEntityID()) + "\nid " + std::to_string(b->GetEntityID()) + "\n";
    EXPECT_EQ(text.rfind("numSquads 2\n" + ids + "numSquadTypes 4\nsquadTypeInfo\n\tnumSquads 1\n", 0), 0u) << text;
    EXPECT_NE(text.find("\tnumRequested 2\n"), std::string::npos);
    EXPECT_NE(text.find("autoSquadBuildEnabled TRUE\n"), std::string::npos);

    CapitalShip* loaded = NewCapitalShip(0);
    ReportRecorder reports;
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text,
                    [&](Archive& archive) { loaded->ISquadOwner::ReadContents(archive); });
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(loaded->ISquadOwner::GetCheckSum(), carrier->ISquadOwner::GetCheckSum());
    EXPECT_EQ(*loaded->squads.Begin(), a);
    // The loaded lists only name the squads; they are the first carrier's.
    for (int i = 0; i < 4; ++i) loaded->GetSquadTypeInfo(i).squads.Clear();
    loaded->squads.Clear();

    // A record of five types reads the fifth in step and drops it; before 193 there is no
    // automatic-build flag.
    std::string five = text;
    five.replace(five.find("numSquadTypes 4"), 15, "numSquadTypes 5");
    five.replace(five.find("autoSquadBuildEnabled TRUE\n"), 27,
                 "squadTypeInfo\n\tnumSquads 0\n\tnumRequested 7\nautoSquadBuildEnabled TRUE\n");
    CapitalShip* other = NewCapitalShip(0);
    g_SaveGameVersion = 192;
    five.replace(five.find("autoSquadBuildEnabled TRUE\n"), 27, "");
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + five,
                    [&](Archive& archive) { other->ISquadOwner::ReadContents(archive); });
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_FALSE(other->autoSquadBuildEnabled);
    EXPECT_EQ(other->GetTotalNumRequested(UISimulationContext::Simulation), 3);
    for (int i = 0; i < 4; ++i) other->GetSquadTypeInfo(i).squads.Clear();
    other->squads.Clear();
}

TEST_F(SquadOwnerTest, ASquadOfNoneOfTheFourTypesIsFiledUnderNone) {
    Entity* stranger = game.Create("SquadOther");
    ReportRecorder reports;
    carrier->AddSquad(stranger);
    EXPECT_EQ(reports.CountAsserts(u"squadTypeIndex != -1"), 1);
    EXPECT_EQ(carrier->squads.Size(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(carrier->GetSquadTypeInfo(i).squads.Size(), 0) << i;
    EXPECT_EQ(carrier->GetSquadTypeIndex(EntityDefName(u"SquadBombers")), 1);
    carrier->RemoveSquad(stranger);
    EXPECT_EQ(reports.CountAsserts(u"squadTypeIndex != -1"), 2);
    EXPECT_EQ(carrier->squads.Size(), 0);
}

TEST_F(SquadOwnerTest, AutomaticRequestsDrawOnlyWhenTheyRun) {
    carrier->m_ExperienceLevel = 4;
    const RandomStream before = g_Core->GetRandomStream(0);
    // A player's carrier without automatic building asks for nothing and draws nothing.
    carrier->UpdateAutoSquadBuild();
    RandomStream copy = before;
    EXPECT_EQ(copy.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
    EXPECT_EQ(carrier->GetTotalNumRequested(UISimulationContext::Simulation), 0);
    carrier->autoSquadBuildEnabled = true;
    for (int i = 0; i < 40; ++i) carrier->UpdateAutoSquadBuild();
    // Up to the three command points, of the two available types only.
    EXPECT_EQ(carrier->GetTotalNumRequested(UISimulationContext::Simulation), 3);
    EXPECT_EQ(carrier->GetNumRequested(0, UISimulationContext::Simulation) +
                  carrier->GetNumRequested(1, UISimulationContext::Simulation),
              3);
}

// The plan of a carrier with squads: a pass whose types' step would change nothing (as many
// squads as requests, each full) is told as one draw, asked further only while the requests
// are below the command points; the planned pass ends as the pass itself, also after a fighter
// is lost (its squad builds again) and a request is taken back (a squad is scuttled).
TEST_F(SquadOwnerTest, APlannedPassOfACarrierWithSquadsEndsAsThePassItself) {
    CapitalShip* whole = carrier;
    CapitalShip* planned = NewCapitalShip(0);
    for (CapitalShip* ship : {whole, planned}) {
        ship->m_ExperienceLevel = 4;
        ship->autoSquadBuildEnabled = true;
    }
    definition->squadAntiMatterCosts[0] = 0.0f;
    const float keptBomberCost = definition->squadAntiMatterCosts[1];
    definition->squadAntiMatterCosts[1] = 0.0f;
    GetInstantBuildTimesToggle().value = true;
    constexpr auto sim = UISimulationContext::Simulation;
    const auto fighterCounts = [](const CapitalShip* ship) {
        std::vector<int> counts;
        for (int type = 0; type < ISquadOwner::kNumSquadTypes; ++type) {
            counts.push_back(-1 - ship->GetNumRequested(type, sim));
            for (const Entity* squad : ship->GetSquadTypeInfo(type).squads) {
                const ISquad* part = squad->GetISquadPtr();
                const IScuttle* scuttle = squad->GetIScuttlePtr();
                counts.push_back(part->fighters.Size() * 2 + (scuttle->IsScuttled() ? 1 : 0));
            }
        }
        return counts;
    };
    int drawsAsking = 0;
    int drawsOnly = 0;
    int full = 0;
    const auto pass = [&](int seed) {
        g_Core->GetRandomStream(0).Seed(seed);
        whole->ISquadOwner::Update(0.5f);
        const int32_t afterWhole = g_Core->GetRandomStream(0).GetState();
        const ISquadOwner::UpdatePlan plan = planned->PlanUpdate();
        if (plan == ISquadOwner::UpdatePlan::Full) {
            ++full;
        } else if (static_cast<int>(plan) == static_cast<int>(ISquadOwner::UpdatePlan::OneDraw)) {
            ++drawsOnly;
        } else {
            ++drawsAsking;
        }
        g_Core->GetRandomStream(0).Seed(seed);
        planned->UpdateAsPlanned(plan, 0.5f);
        EXPECT_EQ(g_Core->GetRandomStream(0).GetState(), afterWhole) << "seed " << seed;
        EXPECT_EQ(fighterCounts(planned), fighterCounts(whole)) << "seed " << seed;
    };
    int seed = 1;
    for (int i = 0; i < 30; ++i) pass(seed++);
    // The three command points are taken and every squad is full: a draw asks nothing more.
    EXPECT_EQ(planned->GetTotalNumRequested(sim), 3);
    EXPECT_GT(full, 0);
    EXPECT_GT(drawsAsking, 0);
    EXPECT_GT(drawsOnly, 0);
    // A fighter lost: its squad is no longer full and builds again.
    for (CapitalShip* ship : {whole, planned}) {
        Entity* squad = *ship->squads.Begin();
        ISquad* part = squad->GetISquadPtr();
        part->RemoveFighter(*part->fighters.Begin(), nullptr);
    }
    EXPECT_EQ(planned->PlanUpdate(), ISquadOwner::UpdatePlan::Full);
    for (int i = 0; i < 4; ++i) pass(seed++);
    // A request taken back: the squad beyond the requests is scuttled; while it is listed the
    // whole pass is taken.
    for (CapitalShip* ship : {whole, planned}) {
        const int type = ship->GetNumRequested(0, sim) > 0 ? 0 : 1;
        ship->RemoveSquadRequest(type);
    }
    EXPECT_EQ(planned->PlanUpdate(), ISquadOwner::UpdatePlan::Full);
    for (int i = 0; i < 4; ++i) pass(seed++);
    EXPECT_EQ(planned->PlanUpdate(), ISquadOwner::UpdatePlan::Full);
    GetInstantBuildTimesToggle().value = false;
    definition->squadAntiMatterCosts[1] = keptBomberCost;
}

TEST_F(SquadOwnerTest, TheSquadActionGivesTheCarrierFullIllusionSquadsOfItsOwn) {
    game.SetGameTick(1000);  // 10 s
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::CreateSquad;
    action.entityTypeToCreate = EntityDefName(u"SquadFighters");
    action.spawnCount.SetAll(2.9f);
    action.expiryTime.SetAll(30.0f);
    BuffInstantActionParams params;
    params.owner = carrier;
    params.level = 0;
    BuffInstantActionRunState state;
    carrier->floatModifiers[BuffEntityModifierType::FightersPerSquadron][0] = 1.5f;
    action.Perform(state, params);
    game.ProcessCreated();
    // 2.9 makes two squads; the carrier's bonus does not count for a squad it does not own.
    const auto& squads = game.GetGalaxy().GetEntityListOfType(EntityType::Squad);
    ASSERT_EQ(squads.Size(), 2);
    EXPECT_EQ(carrier->squads.Size(), 0);
    for (Entity* entity : squads) {
        ISquad* squad = entity->GetISquadPtr();
        EXPECT_EQ(squad->m_owner, nullptr);
        EXPECT_EQ(squad->illusionOwner, carrier);
        EXPECT_EQ(entity->GetIPlayerOwnedPtr()->GetPlayerIndex(), 0);
        ASSERT_EQ(squad->fighters.Size(), 6);
        const IFighter* fighter = (*squad->fighters.Begin())->GetIFighterPtr();
        EXPECT_TRUE(fighter->isIllusion);
        EXPECT_FLOAT_EQ(fighter->illusionExpiryTime, 40.0f);
        EXPECT_EQ(fighter->GetSquadOwner(), carrier);
        // Illusions do not decay without an owner; they go when their time has passed.
        squad->Update(0.5f);
        EXPECT_FLOAT_EQ((*squad->fighters.Begin())->GetIDamagePtr()->hullPoints, 100.0f);
    }
    game.SetGameTick(4001);
    for (Entity* entity : squads) entity->GetISquadPtr()->Update(0.5f);
    for (Entity* entity : squads) {
        EXPECT_TRUE(entity->GetISquadPtr()->fighters.IsEmpty());
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(entity));
    }
    // Nothing for an owner that carries no squads.
    params.owner = game.GetPlayerSystem().GetPlayer(0);
    action.Perform(state, params);
    game.ProcessCreated();
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Squad).Size(), 2);
}

// A carrier that may serve on a mine-laying mission.
class SquadOwnerOnMissionTest : public SquadOwnerTest {
protected:
    void AddMoreDefinitions() override {
        SquadOwnerTest::AddMoreDefinitions();
        game.AddSampleDefinition("MissionBuildMines", "MissionBuildMines.entity");
    }
};

TEST_F(SquadOwnerOnMissionTest, ACarrierOnAMineLayingMissionGivesUpItsOtherRequestsAndDrawsNothing) {
    carrier->m_ExperienceLevel = 4;
    carrier->autoSquadBuildEnabled = true;
    constexpr auto sim = UISimulationContext::Simulation;
    carrier->AddSquadRequest(0);
    carrier->AddSquadRequest(1);
    // The galaxy keeps the last request: its squad type and the requesting player.
    const Galaxy::SquadRequestRecord& record = game.GetGalaxy().lastSquadRequest;
    EXPECT_TRUE(record.isSet);
    EXPECT_EQ(std::u16string(record.squadDefName.CStr()), std::u16string(carrier->GetSquadTypeName(1)->GetName()));
    EXPECT_EQ(record.squadDefIndex, carrier->GetSquadTypeName(1)->GetIndex());
    EXPECT_EQ(record.playerIndex, 0);
    // The tutorial hears of it too: event 11 with the squad type and the carrier's owner.
    const GalaxyTutorial::Events& events = game.GetGalaxy().GetTutorial().GetEvents();
    EXPECT_TRUE(events.happened[11]);
    EXPECT_EQ(std::u16string(events.defName.GetName()), std::u16string(carrier->GetSquadTypeName(1)->GetName()));
    EXPECT_EQ(events.value, 0);

    Entity* mission;
    {
        ReportRecorder quiet;  // the sample mission names definitions this game lacks
        mission = game.Create("MissionBuildMines");
    }
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->GetIMissionPtr()->GetMissionType(), MissionType::BuildMines);
    carrier->IMissionRosterMember::m_pMission = mission;
    const RandomStream before = g_Core->GetRandomStream(0);
    carrier->UpdateAutoSquadBuild();
    // Neither of its types lays mines: every request goes, none is added and nothing is drawn.
    EXPECT_EQ(carrier->GetTotalNumRequested(sim), 0);
    RandomStream copy = before;
    EXPECT_EQ(copy.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
    // Off the mission it draws and asks again.
    carrier->IMissionRosterMember::m_pMission = nullptr;
    for (int i = 0; i < 40; ++i) carrier->UpdateAutoSquadBuild();
    EXPECT_EQ(carrier->GetTotalNumRequested(sim), 3);
}

TEST_F(SquadOwnerTest, TheIllusionActionGivesTheCarrierItsTruncatedCountOfFightersForTheirTime) {
    game.SetGameTick(1000);  // 10 s
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::CreateIllusionFighters;
    action.numFighters.SetAll(2.9f);
    action.expiryTime.SetAll(20.0f);
    BuffInstantActionParams params;
    params.owner = params.firstSpawner = params.lastSpawner = carrier;
    params.level = 0;
    BuffInstantActionRunState state;
    action.Perform(state, params);
    game.ProcessCreated();
    // 2.9 makes two illusions, in a squad of the second type made for them.
    ASSERT_EQ(carrier->squads.Size(), 1);
    EXPECT_EQ(carrier->GetSquadTypeInfo(1).squads.Size(), 1);
    Entity* squad = *carrier->squads.Begin();
    ASSERT_EQ(RealAndIllusionFighters(squad), 2);
    for (Entity* fighter : squad->GetISquadPtr()->fighters) {
        EXPECT_TRUE(fighter->GetIFighterPtr()->isIllusion);
        EXPECT_FLOAT_EQ(fighter->GetIFighterPtr()->illusionExpiryTime, 30.0f);
    }
    // No level gives no fighters; an owner without squads gets none.
    params.level = -1;
    action.Perform(state, params);
    EXPECT_EQ(RealAndIllusionFighters(squad), 2);
    params.level = 0;
    params.owner = game.GetPlayerSystem().GetPlayer(0);
    action.Perform(state, params);
    game.ProcessCreated();
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Squad).Size(), 1);
}

}  // namespace
}  // namespace Zorv
