#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/mesh/mesh_system.h"
#include "mesh_test_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::MeshText;
using Testing::ReportRecorder;
using Testing::TempFolder;

const MeshCreationParams kAllOff;

class MeshSystemTest : public testing::Test {
protected:
    void TearDown() override { meshes.ReleaseAllMeshes(); }

    std::u16string WriteMesh(const std::string& name, float radius = 1.0f) {
        folder.WriteBytes(name, MeshText(radius, {{{0, 0, 0}, {0, 1, 0}}}));
        return folder.Wide(name);
    }

    TempFolder folder;
    MeshSystem meshes;
};

TEST_F(MeshSystemTest, OneMeshPerResolvedPathWithAReferenceEach) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    Mesh* a = meshes.GetMesh(path.c_str(), kAllOff);
    Mesh* b = meshes.GetMesh(path.c_str(), {true, true, 19, 20, 21});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(meshes.GetMeshes().Size(), 1);
    EXPECT_FLOAT_EQ(a->GetData().GetBoundingRadius(), 4.0f);
    // The first request's parameters stay with the mesh.
    EXPECT_FALSE(a->GetCreationParams().textureLoadOption);
    EXPECT_EQ(a->GetCreationParams().diffuseQualitySettingIndex, -1);
    meshes.ReleaseMesh(a);
    meshes.ReleaseMesh(b);
}

TEST_F(MeshSystemTest, PathsThatDifferInCaseAreTwoMeshes) {
    WriteMesh("ship.mesh");
    // The platform finds the file whatever the case; the registry compares the paths as given.
    Mesh* lower = meshes.GetMesh(folder.Wide("ship.mesh").c_str(), kAllOff);
    Mesh* upper = meshes.GetMesh(folder.Wide("SHIP.MESH").c_str(), kAllOff);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(meshes.GetMeshes().Size(), 2);
    meshes.ReleaseMesh(lower);
    meshes.ReleaseMesh(upper);
}

TEST_F(MeshSystemTest, AReleasedMeshStaysRegisteredAndIsNotReadAgain) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    Mesh* mesh = meshes.GetMesh(path.c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    EXPECT_EQ(mesh->GetRefCount(), 0);
    EXPECT_EQ(meshes.GetMeshes().Size(), 1);

    WriteMesh("ship.mesh", 9.0f);  // changed on disk: the registered data is kept
    const float loadTime = meshes.GetLoadTime();
    Mesh* again = meshes.GetMesh(path.c_str(), kAllOff);
    EXPECT_EQ(again, mesh);
    EXPECT_FLOAT_EQ(again->GetData().GetBoundingRadius(), 4.0f);
    EXPECT_EQ(meshes.GetLoadTime(), loadTime);
    meshes.ReleaseMesh(again);
}

TEST_F(MeshSystemTest, WithoutLoadImmediatelyMeshesAreOnlyRegistered) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    meshes.SetLoadImmediately(false);
    Mesh* mesh = meshes.GetMesh(path.c_str(), kAllOff);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->GetData().IsLoaded());
    EXPECT_FLOAT_EQ(mesh->GetData().GetBoundingRadius(), -1.0f);
    EXPECT_EQ(mesh->GetData().GetVertices().Size(), 0);
    EXPECT_EQ(meshes.GetLoadTime(), 0.0f);
    EXPECT_EQ(StringConvert::ToUtf8(mesh->GetData().GetFileName()), StringConvert::ToUtf8(path));

    // A later request with loading on reads it.
    meshes.SetLoadImmediately(true);
    EXPECT_EQ(meshes.GetMesh(path.c_str(), kAllOff), mesh);
    EXPECT_TRUE(mesh->GetData().IsLoaded());
    EXPECT_FLOAT_EQ(mesh->GetData().GetBoundingRadius(), 4.0f);
    meshes.ReleaseMesh(mesh);
    meshes.ReleaseMesh(mesh);
}

TEST_F(MeshSystemTest, AMissingMeshIsReportedAndNothingIsRegistered) {
    ReportRecorder reports;
    const std::u16string path = folder.Wide("absent.mesh");
    EXPECT_EQ(meshes.GetMesh(path.c_str(), kAllOff), nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Could not find Mesh: " + path + u"\n"), 1);
    EXPECT_EQ(meshes.GetMeshes().Size(), 0);
}

// A name that is not an existing path is looked for as its file name plus ".mesh" in the
// data folders; the search ends in the source-data tree two levels above the working folder.
TEST_F(MeshSystemTest, ABareNameIsSearchedInTheDataTree) {
    folder.MakeFolder("work/bin");
    folder.WriteBytes("DataSource/Mesh/Frigate.mesh", MeshText(7.0f, {}));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path() / "work" / "bin");
    Mesh* mesh = meshes.GetMesh(u"units\\Frigate", kAllOff);
    std::filesystem::current_path(previous);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->GetData().GetBoundingRadius(), 7.0f);
    meshes.ReleaseMesh(mesh);
}

TEST_F(MeshSystemTest, MockMeshesAreNewEveryTimeAndTouchNoFile) {
    MeshSystem::MockInfo info;
    info.boundingRadius = 12.0f;
    info.pointNames.Add(u"Weapon:0");
    info.pointNames.Add(u"Exhaust");
    ReportRecorder reports;
    meshes.SetMock(info);
    EXPECT_TRUE(meshes.IsMock());
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"MeshSystem Mock: TRUE\n"});

    Mesh* a = meshes.GetMesh(u"no\\such\\file.mesh", kAllOff);
    Mesh* b = meshes.GetMesh(u"no\\such\\file.mesh", kAllOff);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsMock());
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(meshes.GetMeshes().Size(), 0);
    EXPECT_FALSE(a->GetData().IsLoaded());
    EXPECT_EQ(StringConvert::ToUtf8(a->GetData().GetFileName()), "no\\such\\file.mesh");
    EXPECT_FLOAT_EQ(a->GetData().GetBoundingRadius(), 12.0f);
    ASSERT_EQ(a->GetData().GetPoints().Size(), 2);
    EXPECT_EQ(StringConvert::ToUtf8(a->GetData().GetPoint(1).DataString.CStr()), "Exhaust");
    EXPECT_EQ(a->GetData().GetPoint(1).Orientation, Matrix33::Identity());
    EXPECT_TRUE(reports.Errors().empty());
    meshes.ReleaseMesh(a);  // destroyed at once (ASan would see a leak otherwise)
    meshes.ReleaseMesh(b);
}

TEST_F(MeshSystemTest, ReleaseAllDestroysMeshesStillReferencedAfterReporting) {
    Mesh* mesh = meshes.GetMesh(WriteMesh("a.mesh").c_str(), kAllOff);
    meshes.GetMesh(WriteMesh("b.mesh").c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    ReportRecorder reports;
    meshes.ReleaseAllMeshes();
    EXPECT_EQ(meshes.GetMeshes().Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"pMesh->GetRefCount() == 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_RefCount == 0"), 1);
}

TEST_F(MeshSystemTest, ReleasingBelowZeroAndNullAreReported) {
    Mesh* mesh = meshes.GetMesh(WriteMesh("a.mesh").c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    ReportRecorder reports;
    meshes.ReleaseMesh(mesh);
    meshes.ReleaseMesh(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_RefCount >= 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"mesh != NULL"), 1);
    mesh->IncrementRefCount();  // back to 0 for the clean-up
}

TEST_F(MeshSystemTest, NoMoreThanEightHundredMeshesAreRegistered) {
    meshes.SetLoadImmediately(false);
    for (int i = 0; i < MeshSystem::kMaxMeshes; ++i) {
        folder.WriteBytes("m" + std::to_string(i) + ".mesh", "TXT2\n");
        Mesh* mesh = meshes.GetMesh(folder.Wide("m" + std::to_string(i) + ".mesh").c_str(), kAllOff);
        ASSERT_NE(mesh, nullptr);
        meshes.ReleaseMesh(mesh);
    }
    folder.WriteBytes("one-too-many.mesh", "TXT2\n");
    ReportRecorder reports;
    EXPECT_EQ(meshes.GetMesh(folder.Wide("one-too-many.mesh").c_str(), kAllOff), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    EXPECT_EQ(meshes.GetMeshes().Size(), MeshSystem::kMaxMeshes);
}

}  // namespace
}  // namespace Zorv
