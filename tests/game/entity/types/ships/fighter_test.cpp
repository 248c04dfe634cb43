// The fighter entity and its launch and dock geometry: hangar points by entity ID, the
// formation offset from the simulation stream, the launch offset, death, the saved record
// with its checksum line and the version rules of its outlaw keys.
#include <gtest/gtest.h>

#include "game/player/hud_color.h"

#include <string>

#include "engine/core/core.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/core/game_event_focus_target.h"
#include "game/core/user_selection_face.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_selection_answer.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "support/fake_render_scene.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The camera at a distance of the fighter (and of its squad) this frame, with fighters drawn
// up to 10 radii away and their meshes lost beyond 2000.
class CameraNear {
public:
    CameraNear(Fighter& fighter, float distance) {
        distances.m_fighterRadiusMultiplier = 10.0f;
        distances.m_maxFighterMeshDistanceToCamera = 2000.0f;
        SetVisibilityDistances(&distances);
        Place(fighter, distance);
        if (fighter.squad != nullptr) Place(*fighter.squad->GetIRenderPtr(), distance);
    }
    ~CameraNear() { SetVisibilityDistances(nullptr); }
    CameraNear(const CameraNear&) = delete;
    CameraNear& operator=(const CameraNear&) = delete;
    void Place(IRender& render, float distance) {
        RenderVisibility& seen = render.GetVisibility(0);
        seen.distanceStamp = scene.frameStamp;
        seen.distanceToCamera = distance;
    }

    Testing::FakeRenderScene scene;
    VisibilityDistanceData distances;
};

class FighterTest : public Testing::CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        game.AddSampleDefinition("FighterNoTrail", "Fighter.entity", {{"exhaustTrailWidth 3.500000", "exhaustTrailWidth 0.0"}});
    }
    void SetUp() override {
        CarrierTest::SetUp();
        carrier = NewCapitalShip(0);
        squad = NewSquad(*carrier);
    }
    void TearDown() override {
        if (carrier->GetMeshData() == &record) carrier->ReleaseMeshData();
        CarrierTest::TearDown();
    }
    // The carrier's mesh has four hangar points, at (0, 0, 0) .. (3, 0, 0).
    void GiveCarrierHangars() {
        carrier->SetMesh(LoadMeshWithPoints({"Hangar", "Hangar", "Hangar", "Hangar"}));
        carrier->radius = 40.0f;
        carrier->SetupMeshData(&record);
    }

    CapitalShip* carrier = nullptr;
    Squad* squad = nullptr;
    SquadOwnerMeshDefData record;
};

TEST_F(FighterTest, FightersSpreadOverTheHangarPointsByTheirIdentifiers) {
    GiveCarrierHangars();
    ASSERT_EQ(carrier->GetHangarPointCount(), 4);
    Fighter* fighter = AddFighter(*squad);
    const int id = fighter->GetEntityID();
    // Identifiers 9, 10 and 13 use the points 1, 2 and 1.
    for (const auto& [entityId, point] : {std::pair{9, 1}, std::pair{10, 2}, std::pair{13, 1}}) {
        fighter->SetEntityID(entityId);
        GalaxyBasis basis;
        ASSERT_TRUE(fighter->GetHangarBasis(basis));
        EXPECT_FLOAT_EQ(basis.Pos.SectorPosition.x, static_cast<float>(point)) << entityId;
    }
    // The carrier's place and heading carry the point into the galaxy.
    fighter->SetEntityID(9);
    carrier->basis.Pos.SetSectorPosition(Vector3(100.0f, 0.0f, 0.0f));
    carrier->basis.Rot.SetOrientation(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f));
    GalaxyBasis turned;
    ASSERT_TRUE(fighter->GetHangarBasis(turned));
    const Vector3 expected = Vector3(1.0f, 0.0f, 0.0f) * carrier->basis.Rot;
    EXPECT_NEAR(turned.Pos.SectorPosition.x, 100.0f + expected.x, 1e-4f);
    EXPECT_NEAR(turned.Pos.SectorPosition.z, expected.z, 1e-4f);
    // An identifier of -1 names no point.
    fighter->SetEntityID(-1);
    GalaxyBasis none;
    EXPECT_FALSE(fighter->GetHangarBasis(none));
    fighter->SetEntityID(id);
}

// The launch and dock steps steer by the hangar basis's place and forward row alone: they are
// those of the whole basis, bit for bit, however the carrier stands.
TEST_F(FighterTest, TheHangarPlaceIsTheHangarBasissPlaceAndForwardRow) {
    GiveCarrierHangars();
    Fighter* fighter = AddFighter(*squad);
    Matrix33 skewed;
    skewed.SetOrientation(Vector3(0.4f, -0.3f, 1.0f), Vector3(0.2f, 1.0f, 0.1f));
    skewed.m[2] += 0.004f;
    skewed.m[4] -= 0.003f;
    struct Case {
        const char* what;
        Vector3 position;
        Matrix33 rot;
    };
    const Case cases[] = {
        {"at rest", Vector3(0.0f, 0.0f, 0.0f), Matrix33::Identity()},
        {"turned", Vector3(100.0f, -20.0f, 7.5f), Matrix33().SetOrientation(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f))},
        {"turned and not quite orthonormal", Vector3(-3.25f, 1.0e4f, 55.0f), skewed},
    };
    for (const Case& c : cases) {
        carrier->basis.Pos.SetSectorPosition(c.position);
        carrier->basis.Rot = c.rot;
        GalaxyBasis basis;
        ASSERT_TRUE(fighter->GetHangarBasis(basis)) << c.what;
        GalaxyPosition place;
        Vector3 forward;
        ASSERT_TRUE(fighter->GetHangarPlace(*carrier, *carrier, place, forward)) << c.what;
        EXPECT_TRUE(place == basis.Pos) << c.what;
        EXPECT_EQ(forward, basis.Rot.GetRow(2)) << c.what;
    }
    // Where the basis names no point, neither does the place.
    const int id = fighter->GetEntityID();
    fighter->SetEntityID(-1);
    GalaxyPosition place;
    Vector3 forward;
    EXPECT_FALSE(fighter->GetHangarPlace(*carrier, *carrier, place, forward));
    fighter->SetEntityID(id);
}

TEST_F(FighterTest, TheLaunchOffsetLeadsOutOfTheHangarPastTheCarriersRadius) {
    GiveCarrierHangars();
    Fighter* lead = AddFighter(*squad);
    Fighter* wing = AddFighter(*squad);
    Vector3 offset;
    // The lead fighter flies to its own spot; its stored offset does not count.
    EXPECT_GT(lead->formationOffset.GetLength(), 0.0f);
    lead->GetFormationOffset(offset);
    EXPECT_FLOAT_EQ(offset.GetLength(), 0.0f);
    wing->GetFormationOffset(offset);
    EXPECT_FLOAT_EQ(offset.x, wing->formationOffset.x);
    const float point = static_cast<float>(lead->GetEntityID() % 4);
    lead->GetLaunchOffset(offset);
    EXPECT_NEAR(offset.x, point, 1e-4f);
    EXPECT_NEAR(offset.z, 40.0f, 1e-4f);
    const float wingPoint = static_cast<float>(wing->GetEntityID() % 4);
    wing->GetLaunchOffset(offset);
    EXPECT_NEAR(offset.x, wingPoint + wing->formationOffset.x, 1e-4f);
    EXPECT_NEAR(offset.z, 40.0f + wing->formationOffset.z, 1e-4f);
}

TEST_F(FighterTest, WithoutCarrierOrHangarsThereIsNoHangarBasis) {
    Fighter* fighter = AddFighter(*squad);
    GalaxyBasis basis;
    Vector3 offset{1.0f, 1.0f, 1.0f};
    {
        // A carrier without a mesh holds no hangar record: reported, no basis.
        ReportRecorder reports;
        EXPECT_FALSE(fighter->GetHangarBasis(basis));
        fighter->GetLaunchOffset(offset);
        EXPECT_FLOAT_EQ(offset.GetLength(), 0.0f);
        EXPECT_GE(reports.CountAsserts(u"dockPointCount > 0"), 1);
    }
    auto* loose = static_cast<Fighter*>(game.Create("FighterA"));
    EXPECT_FALSE(loose->GetHangarBasis(basis));
    EXPECT_EQ(loose->GetSquadOwner(), nullptr);
    EXPECT_EQ(fighter->GetSquadOwner(), carrier);
}

TEST_F(FighterTest, TheFormationOffsetComesFromTheSimulationStream) {
    auto* a = static_cast<Fighter*>(game.Create("FighterA"));
    auto* b = static_cast<Fighter*>(game.Create("FighterA"));
    const RandomStream kept = g_Core->GetRandomStream(0);
    a->SetSquad(squad);
    g_Core->GetRandomStream(0) = kept;
    b->SetSquad(squad);
    EXPECT_EQ(a->formationOffset.x, b->formationOffset.x);
    EXPECT_EQ(a->formationOffset.y, b->formationOffset.y);
    EXPECT_EQ(a->formationOffset.z, b->formationOffset.z);
    EXPECT_NEAR(a->formationOffset.GetLength(), 40.0f, 1e-3f);
    // Linking twice or unlinking an unlinked fighter is reported and done anyway.
    ReportRecorder reports;
    a->SetSquad(squad);
    EXPECT_EQ(reports.CountAsserts(u"m_squad == NULL"), 1);
    a->SetSquad(nullptr);
    b->SetSquad(nullptr);
    b->SetSquad(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_squad != NULL"), 1);
}

TEST_F(FighterTest, TheExhaustTrailTakesTheDefinitionsWidthAndTheOwnersColour) {
    auto* fighter = static_cast<Fighter*>(game.Create("FighterA"));
    EXPECT_FLOAT_EQ(fighter->GetTrail().GetWidth(), 3.5f);
    EXPECT_EQ(fighter->GetTrail().GetOwner(), fighter);
    // The velocity the trail reads is the rigid body's.
    fighter->IRigidBody::linearVelocity = Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(fighter->GetILinearVelocityPtr()->GetVelocity().y, 2.0f);
    // A definition without a width sets no trail up and reports nothing.
    auto* plain = static_cast<Fighter*>(game.Create("FighterNoTrail"));
    EXPECT_FLOAT_EQ(plain->GetTrail().GetWidth(), 0.0f);
    EXPECT_EQ(plain->GetTrail().GetNumTrailRefs(), 0);
    // The owner's player colour at full alpha; without the colour table nothing changes.
    HUDColor colors;
    colors.playerColorNPC = Color(0.25f, 0.5f, 0.75f, 0.5f);
    for (Color& c : colors.playerColors) c = colors.playerColorNPC;
    fighter->playerOwnerIndex = 7;
    fighter->UpdatePlayerColor();
    EXPECT_FLOAT_EQ(fighter->GetTrail().GetColor().a, 0.0f);
    HUDColor* kept = g_HUDColor;
    g_HUDColor = &colors;
    fighter->UpdatePlayerColor();
    g_HUDColor = kept;
    const Color expected = colors.GetPlayerColor(7, 1.0f);
    EXPECT_FLOAT_EQ(fighter->GetTrail().GetColor().r, expected.r);
    EXPECT_FLOAT_EQ(fighter->GetTrail().GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(fighter->GetTrail().GetColor().a, expected.a);
}

TEST_F(FighterTest, ADockedFighterShowsNoMeshAndAnIllusionGivesNoExperience) {
    Fighter* fighter = AddFighter(*squad);
    EXPECT_TRUE(fighter->isDocked);
    EXPECT_FALSE(fighter->IsMeshShown(0));
    EXPECT_EQ(fighter->GetCurrentSound(), nullptr);
    fighter->SetIsDocked(false);
    {
        CameraNear near(*fighter, 10.0f);
        EXPECT_TRUE(fighter->IsMeshShown(0));
    }
    ASSERT_NE(fighter->GetCurrentSound(), nullptr);
    EXPECT_EQ(std::u16string(fighter->GetCurrentSound()->GetSound().GetName()), u"FighterEngine");
    EXPECT_FLOAT_EQ(fighter->GetArrivalDistance(), 80.0f);
    EXPECT_FLOAT_EQ(fighter->GetMinZoomDistance(), 200.0f);
    EXPECT_GT(fighter->GetExperienceLevelConstant(), 0.0f);
    fighter->isIllusion = true;
    EXPECT_FLOAT_EQ(fighter->GetExperienceLevelConstant(), 0.0f);
}

// The main camera following a fighter into its hangar goes on to the carrier; a fighter the
// camera does not follow leaves it where it is.
TEST_F(FighterTest, TheCameraFollowingADockingFighterGoesToItsCarrier) {
    Fighter* followed = AddFighter(*squad);
    Fighter* other = AddFighter(*squad);
    followed->SetIsDocked(false);
    other->SetIsDocked(false);
    struct Installed {
        Installed() : view(GetGameEventCameraView()), face(GetUserSelectionFace()) {
            SetGameEventCameraView(&g_CameraSystem);
            InstallUserSelectionAnswer(true);
        }
        ~Installed() {
            g_CameraSystem.GetCameraController(0).zoomFocusPosition = CameraController::ZoomFocusPos();
            SetGameEventCameraView(view);
            SetUserSelectionFace(face);
        }
        IGameEventCameraView* view;
        IUserSelectionFace* face;
    } installed;
    auto focus = [] { return g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget; };
    // The local player's ships: its camera may follow them.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    ReportRecorder reports;
    GetUserSelectionFace()->FocusCameraOnEntity(0, followed);
    ASSERT_EQ(focus(), followed);
    other->DockInHangar();
    EXPECT_EQ(focus(), followed) << "an unfollowed fighter leaves the camera alone";
    followed->DockInHangar();
    EXPECT_EQ(focus(), carrier);
    EXPECT_TRUE(reports.IsEmpty());
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// Near the camera the fighters out of their hangar are drawn within ten radii of it; beyond
// the fighters' mesh distance the squad shows its icon instead, and no fighter is drawn.
TEST_F(FighterTest, FarFromTheCameraTheSquadShowsItsIconInsteadOfItsFighters) {
    Fighter* fighter = AddFighter(*squad);
    fighter->SetIsDocked(false);
    const float radius = fighter->GetRenderRadius();
    ASSERT_GT(radius, 0.0f);
    IMainViewIcon* icon = static_cast<Entity*>(squad)->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    {
        CameraNear near(*fighter, 5.0f * radius);
        EXPECT_TRUE(fighter->IsMeshShown(0));
        EXPECT_FALSE(icon->IsIconVisible(0));
    }
    {
        CameraNear near(*fighter, 20.0f * radius);
        EXPECT_FALSE(fighter->IsMeshShown(0)) << "beyond ten radii";
    }
    {
        CameraNear far(*fighter, 5000.0f);
        EXPECT_TRUE(icon->IsIconVisible(0));
        EXPECT_FALSE(fighter->IsMeshShown(0));
    }
    // Without fighters the squad has no icon.
    squad->RemoveFighter(fighter, nullptr);
    CameraNear far(*fighter, 5000.0f);
    EXPECT_FALSE(icon->IsIconVisible(0));
}

// The main camera following a fighter that dies goes on to a fighter of its squad still out.
TEST_F(FighterTest, TheCameraFollowingADyingFighterGoesToAnotherFighterOut) {
    Fighter* followed = AddFighter(*squad);
    Fighter* docked = AddFighter(*squad);
    Fighter* out = AddFighter(*squad);
    followed->SetIsDocked(false);
    out->SetIsDocked(false);
    struct Installed {
        Installed() : view(GetGameEventCameraView()), face(GetUserSelectionFace()) {
            SetGameEventCameraView(&g_CameraSystem);
            InstallUserSelectionAnswer(true);
        }
        ~Installed() {
            g_CameraSystem.GetCameraController(0).zoomFocusPosition = CameraController::ZoomFocusPos();
            SetGameEventCameraView(view);
            SetUserSelectionFace(face);
        }
        IGameEventCameraView* view;
        IUserSelectionFace* face;
    } installed;
    auto focus = [] { return g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget; };
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    GetUserSelectionFace()->FocusCameraOnEntity(0, followed);
    ASSERT_EQ(focus(), followed);
    docked->Kill(nullptr, false);
    EXPECT_EQ(focus(), followed) << "an unfollowed fighter leaves the camera alone";
    followed->Kill(nullptr, false);
    EXPECT_EQ(focus(), out);
    EXPECT_NE(focus(), docked);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(FighterTest, ADeadFighterLeavesItsSquadAndWithoutAnExplosionTheGalaxyAtOnce) {
    Fighter* fighter = AddFighter(*squad);
    Fighter* killer = AddFighter(*squad);
    // The sample's explosion group is not among the effects: there is nothing to run.
    fighter->Kill(killer, true);
    EXPECT_EQ(fighter->squad, nullptr);
    EXPECT_EQ(squad->fighters.Size(), 1);
    EXPECT_FLOAT_EQ(squad->GetStat(IStats::StatType::NumFightersKilled), 1.0f);
    EXPECT_FLOAT_EQ(squad->GetStat(IStats::StatType::NumFightersLost), 1.0f);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(fighter));
    fighter->OnDeathFinished(0.1f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(fighter));
    // Without death effects the first pass releases it too.
    killer->Kill(nullptr, false);
    killer->OnDeathFinished(0.1f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(killer));
}

TEST_F(FighterTest, AFighterCaughtByAMagnetizingShipDiesAndIsReleased) {
    // An enemy carrier's fighter beside the magnetizing ship, both in a planet's well.
    Testing::MotionParts planetParts;
    planetParts.planet = planetParts.orbitBody = true;
    Testing::MotionTestEntity planet(9000, planetParts);
    planet.SetGalaxy(&game.GetGalaxy());
    for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
    CapitalShip* enemy = NewCapitalShip(1);
    Squad* enemySquad = NewSquad(*enemy);
    Fighter* fighter = AddFighter(*enemySquad);
    Fighter* farAway = AddFighter(*enemySquad);
    for (Entity* e : {static_cast<Entity*>(carrier), static_cast<Entity*>(fighter), static_cast<Entity*>(farAway)}) {
        e->GetIChildPtr()->SetParent(&planet);
    }
    carrier->ISpatial::basis.Pos.SetSectorPosition(Vector3());
    fighter->ISpatial::basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 30.0f));
    farAway->ISpatial::basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 900.0f));
    ASSERT_LT(GetDistanceBetweenEntities(carrier, fighter, true), 0.0f);

    BuffOverTimeAction magnetize;
    magnetize.buffOverTimeActionType = BuffOverTimeActionType::Magnetize;
    magnetize.targetFilter.objects.Add(TargetObject::Fighter);
    magnetize.targetFilter.spaces.Add(TargetSpace::Normal);
    magnetize.range.SetAll(2000.0f);
    magnetize.maxNumTargets.SetAll(5.0f);
    magnetize.damagePerImpact.SetAll(0.0f);
    magnetize.pullForceMagnitude = 10.0f;
    BuffOverTimeActionParams params;
    params.owner = carrier;
    params.firstSpawner = carrier;
    params.level = 0;
    ReportRecorder reports;
    magnetize.Perform(params);
    EXPECT_TRUE(fighter->IsDead);
    EXPECT_FALSE(farAway->IsDead) << "pulled, not caught";
    EXPECT_EQ(fighter->squad, nullptr);
    EXPECT_FLOAT_EQ(carrier->GetStat(IStats::StatType::NumFightersKilled), 1.0f);
    EXPECT_FLOAT_EQ(enemySquad->GetStat(IStats::StatType::NumFightersLost), 1.0f);
    fighter->OnDeathFinished(0.1f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(fighter));
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(farAway));
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << StringConvert::ToUtf8(a);
    for (Entity* e : {static_cast<Entity*>(carrier), static_cast<Entity*>(farAway), static_cast<Entity*>(enemy)}) {
        if (e->GetIChildPtr()->GetParent() != nullptr) e->GetIChildPtr()->SetParent(nullptr);
    }
}

TEST_F(FighterTest, TheRecordRoundTripsWithTheSameChecksum) {
    Fighter* fighter = AddFighter(*squad);
    fighter->basis.Pos.SetSectorPosition(Vector3(1.0f, 2.0f, 3.0f));
    fighter->isIllusion = true;
    fighter->illusionExpiryTime = 12.5f;
    fighter->m_noOrderSinceLaunch = false;
    fighter->isOutlaw = true;
    fighter->minorFactionPlayerIndex = 5;
    fighter->hullPoints = 42.0f;
    fighter->linearVelocity = Vector3(3.0f, 0.0f, 1.0f);
    auto* second = static_cast<Fighter*>(game.Create("FighterA"));
    auto* third = static_cast<Fighter*>(game.Create("FighterA"));
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*fighter, *second, *third));
    EXPECT_EQ(third->squad, squad);
    // A saved game is binary: every value comes back bit for bit, and so does the checksum,
    // the weapons with the rest: the loaded fighter names the saved weapons and is set up.
    auto* loaded = static_cast<Fighter*>(game.Create("FighterA"));
    game.ReadRecord(game.RecordText([&](Archive& a) { fighter->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    ASSERT_EQ(loaded->GetWeapons().size(), fighter->GetWeapons().size());
    ASSERT_EQ(fighter->GetWeapons().size(), 1u);
    EXPECT_EQ(loaded->GetWeapons()[0], fighter->GetWeapons()[0]);
    EXPECT_TRUE(loaded->m_IsSetup);
    EXPECT_EQ(loaded->ComputeCheckSum(), fighter->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*fighter));
    loaded->squad = nullptr;
    EXPECT_EQ(game.CheckSumLine(*fighter).rfind(u"Figher Ba=", 0), 0u);
    EXPECT_NE(game.CheckSumLine(*fighter).find(u" , IW=1\n"), std::u16string::npos);
    // The copies only read the squad link; they are not in the squad's list.
    second->squad = nullptr;
    third->squad = nullptr;
    EXPECT_TRUE(reports.IsEmpty());
    const std::string text = game.RecordText([&](Archive& a) { fighter->Write(a); });
    // The five routines (attack, dock, form up, launch, move) lie between the squad and the
    // fighter's own keys; the attack and dock routines keep a state.
    EXPECT_NE(text.find("squad " + std::to_string(squad->GetEntityID()) +
                        "\nisDone TRUE\nstate -1\nisDone TRUE\nstate -1\nisDone TRUE\nisDone TRUE\nisDone TRUE"
                        "\nm_noOrderSinceLaunch FALSE\nformationOffset [ "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("isIllusion TRUE\nillusionExpiryTime 12.500000\nminorFactionPlayerIndex 5\n"),
              std::string::npos);
}

TEST_F(FighterTest, ASave193ReadsTheMinorFactionButNotTheOutlawFlag) {
    Fighter* fighter = AddFighter(*squad);
    fighter->isOutlaw = true;
    fighter->minorFactionPlayerIndex = 6;
    std::string text = game.RecordText([&](Archive& a) { fighter->Write(a); });
    const std::string outlaw = "isOutlaw TRUE\n";
    ASSERT_NE(text.find(outlaw), std::string::npos);
    text.erase(text.find(outlaw), outlaw.size());
    auto* loaded = static_cast<Fighter*>(game.Create("FighterA"));
    g_SaveGameVersion = 193;
    ReportRecorder reports;
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { loaded->Read(a); });
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(loaded->minorFactionPlayerIndex, 6);
    EXPECT_FALSE(loaded->isOutlaw);
    EXPECT_TRUE(loaded->isDocked);
    // A saved "squad" that is no squad is dropped.
    loaded->squad = carrier;
    loaded->CheckReferencesAfterLoad();
    EXPECT_EQ(reports.CountAsserts(u"m_squad->GetISquadPtr() != NULL"), 1);
    EXPECT_EQ(loaded->squad, nullptr);
    // The galaxy's pass after a saved game's references are resolved runs the same check.
    loaded->squad = carrier;
    loaded->GetIArchivePtr()->OnSavedReferencesResolved();
    EXPECT_EQ(reports.CountAsserts(u"m_squad->GetISquadPtr() != NULL"), 2);
    EXPECT_EQ(loaded->squad, nullptr);
}

}  // namespace
}  // namespace Zorv
