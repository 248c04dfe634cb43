// The star entity: its radii from the mesh, the mesh band and the main-view icon, the zoom
// distance, the saved record with its optional user-interface value, the checksum and its
// log line, and a star whose mesh does not load.
#include "game/entity/types/planets/star.h"

#include <gtest/gtest.h>

#include "game/core/game_event_id.h"

#include <string>
#include <utility>

#include "engine/archive/checksum.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/userinput/user_interface.h"
#include "game/render/move_to_renderer.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/planets/star_def.h"
#include "game/render/skybox_renderer.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The bounding radius the mocked mesh system reports. Expected values are written as multiples of
// it, so the star radius of 1.5 times this comes to 150.
constexpr float kMeshRadius = 100.0f;

// Fixture for a star built without mesh files: the mesh mock supplies the radius, and the
// definition is the sample with two values replaced. The mock and the radius multipliers are
// shared by all stars and outlive a single test, so TearDown puts both back.
class StarEntity : public Testing::HeadlessGameTest {
protected:
    // The order matters. The mock goes in before the registry loads, because the registry makes a
    // dummy star of the type, and definitions must be added before that load to be found by
    // Create.
    void SetUp() override {
        MeshSystem::MockInfo info;
        info.boundingRadius = kMeshRadius;
        {
            ReportRecorder quiet;  // the mock mode's log line
            g_MeshSystem->SetMock(info);
        }
        // The zoom multiplier is changed from 2 to 3 so that the expected zoom distance, 1.5 × 100
        // × 3 = 450, can only come from this definition; the unchanged sample would give 300.
        game.AddSampleDefinition("StarYellow", "Star.entity", {{"minZoomDistanceMult 2.000000", "minZoomDistanceMult 3.000000"},
                                                              {"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        AddDefinitions();
        game.LoadRegistry();
        // Two different multipliers keep the derived distances apart: with a mesh radius of 100
        // the first gives 200 and the second 400, so a mix-up of the two shows.
        Star::SetRadiusMultipliers(2.0f, 4.0f);
    }
    void TearDown() override {
        g_MeshSystem->ClearMock();
        Star::SetRadiusMultipliers(1.0f, 1.0f);
    }
    // Hook for derived fixtures, called from SetUp just before the registry loads. It runs there
    // and not in a constructor, so the derived override is the one reached.
    virtual void AddDefinitions() {}
    // Makes a new star on each call. The cast is unchecked and relies on "StarYellow" being a star
    // definition; a null result stays null through it, so tests can check for that.
    Star* MakeStar() { return static_cast<Star*>(game.Create("StarYellow")); }
};

// Stars whose definitions name meshes outside the data folders.
class StarMeshNames : public StarEntity {
protected:
    void AddDefinitions() override {
        for (const char* name : {"StarUp", "StarRoot", "StarDrive"}) {
            // One name for each way out of a folder: climbing to the parent, an absolute path, and
            // a drive prefix. The comparison goes through std::string because comparing two char
            // pointers would compare addresses, not text.
            const std::string bad = name == std::string("StarUp") ? "../Star_Yellow"
                                    : name == std::string("StarRoot") ? "/tmp/Star_Yellow"
                                                                      : "C:Star_Yellow";
            game.AddSampleDefinition(name, "Star.entity", {{"MeshName \"Star_Yellow\"", "MeshName \"" + bad + "\""}});
        }
    }
};

TEST_F(StarEntity, TheStarIsItsOwnRootWithEveryRadiusFromItsMesh) {
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    Entity* entity = star;
    // The casts turn the star into the address of its own interface base, so each check proves
    // that the query hands back that part of this same object.
    EXPECT_EQ(entity->GetIStarPtr(), static_cast<IStar*>(star));
    EXPECT_EQ(entity->GetIOrbitBodyPtr(), static_cast<IOrbitBody*>(star));
    EXPECT_EQ(entity->GetIPipCloudContainerPtr(), static_cast<IPipCloudContainer*>(star));
    EXPECT_EQ(entity->GetIPlayerOwnedPtr(), nullptr);  // a star has no owner
    EXPECT_EQ(star->GetMeshRenderKind(), 4);
    EXPECT_EQ(star->GetRenderStar(), entity);
    EXPECT_FLOAT_EQ(star->GetRenderRadius(), kMeshRadius);
    EXPECT_FLOAT_EQ(star->radius, 1.5f * kMeshRadius);
    EXPECT_FLOAT_EQ(star->GetPipCloudCameraDistance(), 2.0f * kMeshRadius);
    EXPECT_FLOAT_EQ(star->GetMainViewIconChildrenRadius(), 4.0f * kMeshRadius);
    // 1.5 × radius × "minZoomDistanceMult", whatever the selection.
    EXPECT_FLOAT_EQ(star->GetMinZoomDistance(), 1.5f * kMeshRadius * 3.0f);
    star->m_IsSelected = true;
    EXPECT_FLOAT_EQ(star->GetMinZoomDistance(), 1.5f * kMeshRadius * 3.0f);
    // The constructor chose the skybox from the definition's lists and loaded it.
    const std::u16string chosen = star->skyboxMeshName.CStr();
    // The choice among the listed skyboxes is not fixed by the test, so any of the names passes;
    // the checks that follow hold the other skybox members to whichever was chosen.
    EXPECT_TRUE(chosen == u"Skybox_Yellow0" || chosen == u"Skybox_Yellow1" || chosen == u"Skybox_DeepSpace0")
        << std::string(chosen.begin(), chosen.end());
    EXPECT_EQ(std::u16string(star->skyboxMeshNameForProperties.CStr()), chosen);
    EXPECT_NE(star->GetSkyboxMesh(), nullptr);
    ASSERT_NE(star->GetSkyboxProperties(), nullptr);
    EXPECT_EQ(std::u16string(star->GetSkyboxProperties()->meshName.CStr()), chosen);
    // Until it is set, the extents radius is -1. The far-view test relies on this, as a negative
    // value always loses against the 1.5 million minimum.
    EXPECT_EQ(star->planetExtentsRadius, -1.0f);
}

TEST_F(StarEntity, TheMeshShowsInsideTheBandAndTheIconOnlyWhileNoDistanceIsMeasured) {
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    // No distance measured in this frame: no mesh, the icon shows, the camera is not near.
    EXPECT_FALSE(star->IsMeshShown(0));
    EXPECT_TRUE(star->IsIconVisible(0));
    EXPECT_FALSE(star->IsCameraNear(0));

    // The band lies 10 either side of L = radius × "starRadiusMultiplier" = 200.
    struct Case {
        float distance;
        bool shown;
    };
    // The order of the cases is the test, since inside 190 to 210 the former state stays. Hidden
    // at first, the mesh stays hidden at 195, shows at 189, stays shown at 205, hides at 211,
    // stays hidden at 200 and shows again at 100.
    const Case cases[] = {{195.0f, false}, {189.0f, true}, {205.0f, true}, {211.0f, false}, {200.0f, false},
                          {100.0f, true}};
    for (const Case& c : cases) {
        // A distance counts only in the frame in which it was set, so the stamp moves on before
        // the new distance is given. Advancing it afterwards would make the distance stale and the
        // icon visible.
        ++scene.frameStamp;
        star->SetDistanceToCamera(0, c.distance);
        EXPECT_EQ(star->IsMeshShown(0), c.shown) << c.distance;
        EXPECT_EQ(star->IsCameraNear(0), c.shown) << c.distance;
        EXPECT_FALSE(star->IsIconVisible(0)) << c.distance;
    }
    ++scene.frameStamp;  // the measured distance is of the frame before
    EXPECT_TRUE(star->IsIconVisible(0));

    // Never painted in camera pass 1.
    EXPECT_TRUE(star->IsPaintedInPass(0));
    EXPECT_FALSE(star->IsPaintedInPass(1));
}

TEST_F(StarEntity, TheIconIsTheDefinitionsBrushInWhiteAndOtherModesLayOutNothing) {
    game.AddBrushes({"StarYellowMainViewIcon"});
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    WindowPainter::LayeredItem item;
    star->PaintIcon(item, Rectangle{0, 0, 16, 16}, 0.0f, 0.0f, 0.5f, 0);
    EXPECT_EQ(item.key, Star::kMainViewIconKind);

    WindowPainter::LayeredItem other;
    ReportRecorder reports;
    star->PaintIcon(other, Rectangle{0, 0, 16, 16}, 0.0f, 0.0f, 0.5f, 2);
    // Mode 2 runs into an assertion whose text is simply "false". It is reported once, and the
    // item keeps the key -1, the sign that nothing was laid out.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(other.key, -1);
}

TEST_F(StarEntity, TheRecordKeepsTheGameEventTimesAndASnapshotWritesZeros) {
    Star* star = MakeStar();
    star->SetLastTime(GameEventId::QuestFailed, 42.5f);
    // 226 is the last valid index, as the record holds 227 times; together with the named event
    // this checks that the end of the array is saved as well.
    star->SetLastTime(226, 7.0f);
    Star* second = MakeStar();
    Star* third = MakeStar();
    EXPECT_TRUE(game.RecordRoundTrips(*star, *second, *third));
    // The third star got these times only through the record, since SetLastTime was called on the
    // first star alone.
    EXPECT_EQ(third->GetLastTime(GameEventId::QuestFailed), 42.5f);
    EXPECT_EQ(third->GetLastTime(226), 7.0f);
    const std::string record = game.RecordText([&](Archive& a) { star->Write(a); });
    EXPECT_NE(record.find("areChildrenVisible FALSE\nlastGameEventTimeCount 227\nlastGameEventTime 0"), std::string::npos);
    // This switch is global, so it is turned back on right after the snapshot is written;
    // otherwise later records would leave out user-interface state too.
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = game.RecordText([&](Archive& a) { star->Write(a); });
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_EQ(snapshot.find("lastGameEventTime 42.5"), std::string::npos);
    // Guards the check before it: the same search text is found in the full record, so its absence
    // from the snapshot is not just a matter of number formatting.
    EXPECT_NE(record.find("lastGameEventTime 42.5"), std::string::npos);
}

TEST_F(StarEntity, TheRecordRoundTripsAndLeavesOutTheChildrenFlagWithoutUserInterfaceState) {
    Star* parent = MakeStar();
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    star->name = u"Sol";
    star->m_avoidanceAcceleration = Vector3(1.0f, 2.0f, 3.0f);
    star->rows[0].areChildrenVisible = true;
    star->skyboxMeshName = u"Skybox_Yellow1";
    // The two skybox names differ on purpose, so a record that swapped them or wrote one twice
    // would be noticed.
    star->skyboxMeshNameForProperties = u"Skybox_Yellow0";
    star->planetExtentsRadius = 12000.0f;
    star->basis.Pos.SectorPosition = Vector3(5.0f, 6.0f, 7.0f);
    star->SetParent(parent);

    ReportRecorder reports;
    Star* second = MakeStar();
    Star* third = MakeStar();
    EXPECT_TRUE(game.RecordRoundTrips(*star, *second, *third));
    // The parent comes back as the same live object, not as a copy of it.
    EXPECT_EQ(third->GetParent(), parent);
    EXPECT_EQ(std::u16string(third->name.CStr()), u"Sol");
    EXPECT_TRUE(third->rows[0].areChildrenVisible);
    EXPECT_EQ(std::u16string(third->skyboxMeshName.CStr()), u"Skybox_Yellow1");
    EXPECT_EQ(third->planetExtentsRadius, 12000.0f);
    EXPECT_EQ(third->ComputeCheckSum(), star->ComputeCheckSum());

    const std::string withFlag = game.RecordText([&](Archive& a) { star->Write(a); });
    EXPECT_NE(withFlag.find("areChildrenVisible TRUE\n"), std::string::npos);
    // The buffs' record stands between the abilities and the parent.
    const size_t buffs = withFlag.find("buffs");
    ASSERT_NE(buffs, std::string::npos);
    EXPECT_LT(buffs, withFlag.find("\nparent "));
    // If the cached state were not in the record at all, find would return npos, the largest
    // value, and the comparison would fail as well.
    EXPECT_LT(withFlag.find("cachedPlayerOrbitBodyInfoState"), withFlag.find("\nparent "));
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string withoutFlag = game.RecordText([&](Archive& a) { star->Write(a); });
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_EQ(withoutFlag.find("areChildrenVisible"), std::string::npos);
    // The records differ by exactly the 24 characters of the flag's line, so nothing else was
    // dropped. This works because no event time was set on this star: a snapshot writes those as
    // zeros and would otherwise change the length further.
    EXPECT_EQ(withFlag.size() - withoutFlag.size(), std::string("areChildrenVisible TRUE\n").size());
    EXPECT_TRUE(reports.IsEmpty());
    star->SetParent(nullptr);
    third->SetParent(nullptr);
}

TEST_F(StarEntity, AVersion192SavedGameRecordHasNoAbilitySourceTypeAndReadsOnRight) {
    Star* source = MakeStar();
    ASSERT_NE(source, nullptr);
    source->name = u"Sol";
    source->planetExtentsRadius = 12000.0f;
    source->skyboxMeshName = u"Skybox_Yellow1";
    const std::string full = game.RecordText([&](Archive& a) { source->Write(a); }, ArchiveType::Binary);
    // The old record is made from the current one by cutting out the stored source type, the
    // string "Internal". That is the one value a version 192 record lacks.
    const std::string old = Testing::WithoutBinaryValue(full, Testing::BinaryString(u"Internal"));
    // 192 is the last version without the value and 193 the first with it. The value -1, which the
    // test also restores after each read, is read like the newest layout.
    for (const auto& [version, bytes] : {std::pair{192, old}, std::pair{193, full}, std::pair{-1, full}}) {
        ReportRecorder reports;
        g_SaveGameVersion = version;
        Star* star = MakeStar();
        // Starts from a value other than the stored "Internal", so that a field left alone can be
        // told from one that was read.
        star->abilitySourceType = AbilitySourceType::MinorFactionPlanet;
        game.ReadRecord(bytes, [&](Archive& a) { star->Read(a); });
        g_SaveGameVersion = -1;
        // An older saved game leaves the constructed source as it is.
        EXPECT_EQ(star->abilitySourceType,
                  version == 192 ? AbilitySourceType::MinorFactionPlanet : AbilitySourceType::Internal)
            << version;
        // Correct values here show that the reader stayed in step with the bytes: expecting the
        // missing value at 192, or passing over it at 193, would shift what follows.
        EXPECT_EQ(std::u16string(star->name.CStr()), u"Sol") << version;
        EXPECT_EQ(star->planetExtentsRadius, 12000.0f) << version;
        EXPECT_EQ(std::u16string(star->skyboxMeshName.CStr()), u"Skybox_Yellow1") << version;
        EXPECT_TRUE(reports.Errors().empty()) << version;
    }
}

TEST_F(StarEntity, SkyboxNamesFromASaveThatLeaveTheDataFoldersAreDropped) {
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    for (const char* bad : {"..\\..\\secret", "C:evil", "/etc/passwd", ".."}) {
        Star* source = MakeStar();
        source->skyboxMeshName = StringConvert::FromUtf8(bad).c_str();
        // The second name is a valid one, which shows that a bad name costs only its own field and
        // not the rest of the record.
        source->skyboxMeshNameForProperties = u"Skybox_DeepSpace0";
        const std::string text = "TXT\n" + game.RecordText([&](Archive& a) { source->Write(a); });
        ReportRecorder reports;
        game.ReadRecord(text, [&](Archive& a) { star->Read(a); });
        EXPECT_EQ(star->skyboxMeshName.CStr()[0], 0) << bad;
        EXPECT_EQ(std::u16string(star->skyboxMeshNameForProperties.CStr()), u"Skybox_DeepSpace0") << bad;
        EXPECT_EQ(reports.Errors().size(), 1u) << bad;
    }
}

TEST_F(StarEntity, TheChecksumSumsBasisAbilitiesParentAvoidanceNameAndChildren) {
    Star* parent = MakeStar();
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    star->name = u"AB";
    star->m_avoidanceAcceleration = Vector3(0.5f, 0.0f, -1.0f);
    const float words[3] = {0.5f, 0.0f, -1.0f};
    // The expected sum is built by hand from its parts. The name adds its character codes, 65 + 66
    // = 131 for "AB". GetCheckSum is called with the base named because several bases of the star
    // have one. The unsigned sum wraps on overflow.
    uint32_t expected = CheckSum::FromGalaxyBasis(star->basis) + CheckSum::Fletcher32(words, 3) + 65U + 66U +
                        star->IBuffContainer::GetCheckSum() + star->IOrbitBody::GetCheckSum() +
                        star->IShipBuilder::GetCheckSum();
    EXPECT_EQ(star->ComputeCheckSum(), expected);
    // The buffs' modifiers count.
    star->boolModifiers[BuffEntityBoolModifierType::Boarded] = true;
    // A modifier that is set adds exactly 1. It is cleared again before the parent is added, so
    // that each step changes a single term.
    EXPECT_EQ(star->ComputeCheckSum(), expected + 1U);
    star->boolModifiers[BuffEntityBoolModifierType::Boarded] = false;
    star->SetParent(parent);
    // A parent counts through its entity ID, not through its own checksum, so changes inside the
    // parent do not alter this sum.
    expected += static_cast<uint32_t>(parent->GetEntityID());
    EXPECT_EQ(star->ComputeCheckSum(), expected);
    EXPECT_EQ(game.CheckSumLine(*star),
              u"Star:" + StringConvert::FromUtf8(std::to_string(static_cast<int>(star->ComputeCheckSum()))) + u"\n");
    star->SetParent(nullptr);
}

// The definition's mesh name is a bare name in the data folders: one that could reach another
// folder is reported and loads nothing, so the star is as one whose mesh did not load.
TEST_F(StarMeshNames, AMeshNameThatLeavesTheDataFoldersIsReportedAndLoadsNothing) {
    for (const char* name : {"StarUp", "StarRoot", "StarDrive"}) {
        ReportRecorder reports;
        Star* star = static_cast<Star*>(game.Create(name));
        ASSERT_NE(star, nullptr) << name;
        EXPECT_EQ(reports.Errors().size(), 1u) << name;
        // The mock is still installed here and would supply a mesh of radius 100, so the null mesh
        // and the zero radius come from the refused name and not from an absent file.
        EXPECT_EQ(star->GetMesh(), nullptr) << name;
        EXPECT_EQ(star->radius, 0.0f) << name;
        game.Release(star);
        reports.Clear();
    }
}

TEST_F(StarEntity, AStarWhoseMeshDoesNotLoadHasRadiusZeroAndGivesNothingBack) {
    // The mock is removed only now, after the registry has loaded with it, so just the star made
    // below goes without a mesh. The recorder has to exist before that star, because the assertion
    // is raised during its creation.
    g_MeshSystem->ClearMock();
    ReportRecorder reports;
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_pMesh != NULL"), 1);
    EXPECT_EQ(star->GetMesh(), nullptr);
    EXPECT_EQ(star->GetMeshBoundingRadius(), 0.0f);
    EXPECT_EQ(star->radius, 0.0f);
    EXPECT_EQ(star->GetMinZoomDistance(), 0.0f);
    game.Release(star);
    // Releasing a star without a mesh must not try to hand a null mesh back, which would raise
    // this assertion.
    EXPECT_EQ(reports.CountAsserts(u"mesh != NULL"), 0);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST_F(StarEntity, BeyondTenTimesTheFarRadiusTheStarIsInFarViewAndShowsItsIcon) {
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    Star* star = MakeStar();
    ASSERT_NE(star, nullptr);
    // No distance of this frame: not far.
    EXPECT_FALSE(star->IsBeyondMeshRange(0));
    // The extents radius is still -1 here, so the larger of the two is the fixed 1.5 million.
    EXPECT_FLOAT_EQ(star->GetFarRadius(), 1500000.0f);
    struct Case {
        float planetExtents;
        float distance;
        bool far;
    };
    // The band lies 10 either side of 10 × max(1.5e6, planetExtentsRadius).
    const Case cases[] = {{-1.0f, 16000000.0f, true},  {-1.0f, 15000005.0f, true}, {-1.0f, 14999985.0f, false},
                          {-1.0f, 15000005.0f, false}, {-1.0f, 15000011.0f, true}, {2000000.0f, 16000000.0f, false},
                          {2000000.0f, 20000020.0f, true}};
    // The cases run in order and carry state. With extents -1 the band is 14,999,990 to
    // 15,000,010: 15,000,005 stays far after 16,000,000 but stays near after 14,999,985. Extents
    // of 2,000,000 move the limit to 20,000,000, so 16,000,000 is no longer far. Floats near 15
    // million are still 1 apart, fine enough for a band of 10.
    for (const Case& c : cases) {
        ++scene.frameStamp;
        star->planetExtentsRadius = c.planetExtents;
        star->SetDistanceToCamera(0, c.distance);
        EXPECT_EQ(star->IsBeyondMeshRange(0), c.far) << c.planetExtents << " " << c.distance;
        // The move-to lines ask the same of the installed user interface.
        EXPECT_EQ(GetUserInterfaceMoveToQueries()->IsSeenFromAfar(star), c.far) << c.distance;
        // In far view the icon shows although the distance of this frame is measured.
        EXPECT_EQ(star->IsIconVisible(0), c.far) << c.distance;
    }
}

TEST_F(StarEntity, StarsOfOneTypeShareTheirMeshsFlairPointsWhileAnyOfThemLives) {
    const auto* def = static_cast<const StarDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"StarYellow")));
    ASSERT_NE(def, nullptr);
    // The registry's dummy star of the type holds its reference too.
    const int base = def->flairEffectsDef.setupReferenceCount;
    Star* first = MakeStar();
    Star* second = MakeStar();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(def->flairEffectsDef.setupReferenceCount, base + 2);
    first->UpdateMeshEffects(0);  // nothing to start on a mesh without flair points
    game.Release(first);
    EXPECT_EQ(def->flairEffectsDef.setupReferenceCount, base + 1);
    game.Release(second);
    // The definition belongs to the registry, so this is the last time its count may be read; the
    // pointer must not be used after the unload below.
    EXPECT_EQ(def->flairEffectsDef.setupReferenceCount, base);
    // With the registry gone the last reference goes too.
    game.UnloadRegistry();
}

}  // namespace
}  // namespace Zorv
