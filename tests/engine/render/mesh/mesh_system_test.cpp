/*
 * Drives the mesh registry with real files in a temporary folder: look-up by path or bare name,
 * reference counts, deferred loading, mock meshes and the remembered answers of the name search. A
 * request resolves its name to a path and then shares the mesh registered under that path or
 * registers a new one. Releasing a registered mesh only lowers its count; it stays until it is
 * destroyed or all meshes are released. Some tests change the current directory or the global data
 * folders, which the whole process shares, and have to restore them before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/file.h"
#include "engine/platform/file_operations.h"
#include "engine/render/mesh/mesh_system.h"
#include "mesh_test_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::MeshText;
using Testing::ReportRecorder;
using Testing::TempFolder;

// Default parameters: the first test relies on the texture load option being off and the diffuse
// quality index being -1.
const MeshCreationParams kAllOff;

// Makes engine text comparable with plain char literals and printable in failure messages.
std::string U8(const Char* text) { return StringConvert::ToUtf8(text); }

class MeshSystemTest : public testing::Test {
protected:
    // Tests bring their counts back to 0 before this runs, because ReleaseAllMeshes asserts on a
    // mesh that is still referenced.
    void TearDown() override { meshes.ReleaseAllMeshes(); }

    // Writes a mesh with a single vertex and returns its full path. The radius comes back as the
    // bounding radius, so a test can tell by it which content was read; a second call with the
    // same name overwrites the file.
    std::u16string WriteMesh(const std::string& name, float radius = 1.0f) {
        folder.WriteBytes(name, MeshText(radius, {{{0, 0, 0}, {0, 1, 0}}}));
        return folder.Wide(name);
    }

    // Declared before the mesh system, so the files outlive the meshes.
    TempFolder folder;
    MeshSystem meshes;
};

TEST_F(MeshSystemTest, OneMeshPerResolvedPathWithAReferenceEach) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    Mesh* a = meshes.GetMesh(path.c_str(), kAllOff);
    // Different parameters on purpose: they are not part of what identifies a mesh, so this still
    // has to return the first one.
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

// Within a look-up hold a file's registered mesh is kept once found: asked again it is the
// same mesh with one more reference; one destroyed within the hold is not handed out again;
// once the last hold ends, a changed working folder is seen at the next look-up.
TEST_F(MeshSystemTest, AHoldKeepsTheFoundMeshesUntilItEnds) {
    ReportRecorder reports;
    // From work/bin, two levels up is the temporary folder with its DataSource tree. From
    // elsewhere, two levels up lies outside it, so the same bare name is not found there.
    folder.MakeFolder("work/bin");
    folder.MakeFolder("elsewhere");
    folder.WriteBytes("DataSource/Mesh/Frigate.mesh", MeshText(7.0f, {}));
    const std::u16string loose = WriteMesh("loose.mesh", 2.0f);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path() / "work" / "bin");
    {
        const MeshSystem::LookupHold outer(&meshes);
        Mesh* first = meshes.GetMesh(u"Frigate", kAllOff);
        ASSERT_NE(first, nullptr);
        {
            // The end of this inner hold must not drop what the outer one keeps; only the last
            // hold to end does that.
            const MeshSystem::LookupHold inner(&meshes);
            EXPECT_EQ(meshes.GetMesh(u"Frigate", kAllOff), first);
        }
        EXPECT_EQ(meshes.GetMesh(u"Frigate", kAllOff), first) << "the outer hold still keeps it";
        EXPECT_EQ(first->GetRefCount(), 3);
        Mesh* other = meshes.GetMesh(loose.c_str(), kAllOff);
        ASSERT_NE(other, nullptr);
        meshes.ReleaseMesh(other);
        // The hold has already remembered this mesh, so destroying it has to remove it from the
        // hold as well, or the next request would return a dangling pointer.
        meshes.DestroyMesh(other);
        Mesh* again = meshes.GetMesh(loose.c_str(), kAllOff);
        ASSERT_NE(again, nullptr);
        // The new mesh may get the address of the destroyed one, so comparing pointers would prove
        // nothing. Two registered meshes and a count of 1 show that it was made afresh.
        EXPECT_EQ(meshes.GetMeshes().Size(), 2);
        EXPECT_EQ(again->GetRefCount(), 1);
        meshes.ReleaseMesh(again);
        // Three requests returned this mesh, one of them under the inner hold, so three references
        // go back.
        for (int i = 0; i < 3; ++i) meshes.ReleaseMesh(first);
    }
    std::filesystem::current_path(folder.Path() / "elsewhere");
    FixedString<256> path;
    EXPECT_FALSE(meshes.FindMeshFile(path.GetBuffer(), u"Frigate")) << "another working folder, after the hold";
    // The temporary folder is removed with the fixture, so the process has to leave it first.
    std::filesystem::current_path(previous);
    // A recorded assert does not fail a test by itself, so each one is turned into a failure here.
    for (const auto& a : reports.Asserts()) ADD_FAILURE() << U8(a.c_str());
}

TEST_F(MeshSystemTest, PathsThatDifferInCaseAreTwoMeshes) {
    WriteMesh("ship.mesh");
    // The platform finds the file whatever the case; the registry compares the paths as given.
    Mesh* lower = meshes.GetMesh(folder.Wide("ship.mesh").c_str(), kAllOff);
    Mesh* upper = meshes.GetMesh(folder.Wide("SHIP.MESH").c_str(), kAllOff);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    // One file now has two entries with separate counts, so both pointers need their own release.
    EXPECT_EQ(meshes.GetMeshes().Size(), 2);
    meshes.ReleaseMesh(lower);
    meshes.ReleaseMesh(upper);
}

TEST_F(MeshSystemTest, AReleasedMeshStaysRegisteredAndIsNotReadAgain) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    Mesh* mesh = meshes.GetMesh(path.c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    // The pointer may still be used at a count of 0, because the registry keeps the mesh. A mock
    // mesh, in contrast, is gone after its release.
    EXPECT_EQ(mesh->GetRefCount(), 0);
    EXPECT_EQ(meshes.GetMeshes().Size(), 1);

    WriteMesh("ship.mesh", 9.0f);  // changed on disk: the registered data is kept
    // An unchanged load time shows, besides the radius of 4 instead of 9, that the second request
    // did not read the file.
    const float loadTime = meshes.GetLoadTime();
    Mesh* again = meshes.GetMesh(path.c_str(), kAllOff);
    EXPECT_EQ(again, mesh);
    EXPECT_FLOAT_EQ(again->GetData().GetBoundingRadius(), 4.0f);
    EXPECT_EQ(meshes.GetLoadTime(), loadTime);
    meshes.ReleaseMesh(again);
}

TEST_F(MeshSystemTest, WithoutLoadImmediatelyMeshesAreOnlyRegistered) {
    const std::u16string path = WriteMesh("ship.mesh", 4.0f);
    // Has to be set before the request, since GetMesh decides there whether to read the file.
    meshes.SetLoadImmediately(false);
    Mesh* mesh = meshes.GetMesh(path.c_str(), kAllOff);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->GetData().IsLoaded());
    // A radius of -1 marks data that has not been read yet; the file itself says 4.
    EXPECT_FLOAT_EQ(mesh->GetData().GetBoundingRadius(), -1.0f);
    EXPECT_EQ(mesh->GetData().GetVertices().Size(), 0);
    EXPECT_EQ(meshes.GetLoadTime(), 0.0f);
    EXPECT_EQ(StringConvert::ToUtf8(mesh->GetData().GetFileName()), StringConvert::ToUtf8(path));

    // A later request with loading on reads it.
    meshes.SetLoadImmediately(true);
    // The registered mesh is filled in place, so pointers handed out before loading stay valid.
    // This request adds a second reference, hence the two releases below.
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
    // The folder part of the name is dropped: "units\Frigate" is searched as "Frigate.mesh",
    // although no units folder exists.
    Mesh* mesh = meshes.GetMesh(u"units\\Frigate", kAllOff);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would then start in the temporary folder.
    std::filesystem::current_path(previous);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->GetData().GetBoundingRadius(), 7.0f);
    meshes.ReleaseMesh(mesh);
}

// With a mesh folder set, a bare name is looked for in that folder of each data folder (and no
// longer in the data folder itself); a name that is a file is still that file.
TEST_F(MeshSystemTest, WithAMeshFolderABareNameIsLookedForBelowIt) {
    ReportRecorder reports;
    DataFileSystem* files = g_Core->GetDataFileSystem();
    // A copy and not a reference, since the live list is changed on the next line.
    const DataFileSystem::FolderList savedFolders = files->GetDataFolders();
    files->GetDataFolders().Add(folder.Wide("Game").c_str());
    folder.WriteBytes("Game/Mesh/Frigate.mesh", MeshText(7.0f, {}));
    folder.WriteBytes("Game/Scout.mesh", MeshText(3.0f, {}));
    const std::u16string loose = WriteMesh("loose.mesh", 2.0f);
    FixedString<260> path;
    meshes.SetMeshFolder(u"Mesh");
    EXPECT_TRUE(meshes.FindMeshFile(path.GetBuffer(), u"Frigate"));
    const std::string found = U8(path.CStr());
    const std::string below = "Game\\Mesh\\Frigate.mesh";
    // Only the end is compared, as the path begins with the temporary folder. The size is checked
    // first because the subtraction is unsigned: a result shorter than the 22 characters of the
    // expected end would wrap to a huge position and make compare throw.
    EXPECT_TRUE(found.size() >= below.size() && found.compare(found.size() - below.size(), below.size(), below) == 0)
        << found;
    EXPECT_FALSE(meshes.FindMeshFile(path.GetBuffer(), u"Scout")) << "the data folder itself is not searched";
    EXPECT_TRUE(meshes.FindMeshFile(path.GetBuffer(), loose.c_str()));
    EXPECT_EQ(std::u16string(path.CStr()), loose);
    meshes.SetMeshFolder(u"");
    EXPECT_FALSE(meshes.FindMeshFile(path.GetBuffer(), u"Frigate"));
    EXPECT_TRUE(meshes.FindMeshFile(path.GetBuffer(), u"Scout"));
    files->GetDataFolders() = savedFolders;
}

// Each name is resolved on the disk once; later look-ups answer from memory, so another
// program removing the file goes unseen until the index is refreshed. The program's own
// file changes, new data folders and another working folder are seen at the next look-up.
TEST_F(MeshSystemTest, AResolvedNameIsKeptUntilTheProgramChangesFilesOrTheSearchChanges) {
    DataFileSystem* files = g_Core->GetDataFileSystem();
    const DataFileSystem::FolderList savedFolders = files->GetDataFolders();
    // One run of the loop below: ask for the first name, make the change, then ask twice for the
    // second name.
    struct Case {
        const char* what;
        const Char* before;  // asked before the change
        // Runs with the bin folder of the case as working folder, so its relative paths point
        // there. An ASSERT inside leaves only this function, and the checks after it still run.
        std::function<void()> change;
        const Char* after;  // asked after it
        const char* found;  // the file found then, null for none
    };
    const Case cases[] = {
        {"nothing changed", u"Frigate", [] {}, u"Frigate", "Data\\Frigate.mesh"},
        {"removed by another program", u"Frigate", [] { std::filesystem::remove("Data/Frigate.mesh"); }, u"Frigate",
         "Data\\Frigate.mesh"},
        {"removed by another program, index refreshed", u"Frigate",
         [files] {
             // std::filesystem goes past the engine's own file functions and so plays the other
             // program; only the refresh makes the search look at the disk again.
             std::filesystem::remove("Data/Frigate.mesh");
             files->RefreshIndex();
         },
         u"Frigate", nullptr},
        {"removed through the program", u"Frigate", [] { ASSERT_TRUE(Platform::RemoveFile(u"Data\\Frigate.mesh")); },
         u"Frigate", nullptr},
        {"renamed through the program, old name", u"Frigate",
         [] { ASSERT_TRUE(Platform::ReplaceFile(u"Data\\Frigate.mesh", u"Data\\Cruiser.mesh")); }, u"Frigate", nullptr},
        {"renamed through the program, new name", u"Cruiser",
         [] { ASSERT_TRUE(Platform::ReplaceFile(u"Data\\Frigate.mesh", u"Data\\Cruiser.mesh")); }, u"Cruiser",
         "Data\\Cruiser.mesh"},
        {"added through the program", u"Late",
         [] {
             // Opening for writing is enough to create the file, and its content does not matter
             // because nothing loads it. The name was missed before, so this shows that a
             // remembered miss is dropped as well.
             File* file = File::Open(u"Data\\Late.mesh", FileAccess::Write, FileTranslation::Binary);
             ASSERT_NE(file, nullptr);
             File::Close(file);
         },
         u"Late", "Data\\Late.mesh"},
        {"another data folder", u"Frigate",
         [files] {
             // No file changes in this case; the different folder list alone has to make the
             // remembered answer invalid.
             files->GetDataFolders().Clear();
             files->GetDataFolders().Add(u"Second");
         },
         u"Frigate", "Second\\Frigate.mesh"},
        {"another working folder", u"Frigate", [] { std::filesystem::current_path("../elsewhere"); }, u"Frigate",
         nullptr},
        // A name that is a file of the working folder in another case is that file.
        {"a case-blind match", u"LOOSE.mesh", [] {}, u"LOOSE.mesh", "LOOSE.mesh"},
        {"a case-blind match, removed by another program", u"LOOSE.mesh", [] { std::filesystem::remove("Loose.mesh"); },
         u"LOOSE.mesh", "LOOSE.mesh"},
        {"a case-blind match, removed through the program", u"LOOSE.mesh",
         [] { ASSERT_TRUE(Platform::RemoveFile(u"loose.mesh")); }, u"LOOSE.mesh", nullptr},
    };
    const std::filesystem::path previous = std::filesystem::current_path();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // New files for each case, so that a removal or renaming does not reach the next one. The
        // mesh system, however, lives through all cases, so answers remembered in an earlier
        // folder must not come back.
        TempFolder work;
        work.WriteBytes("bin/Data/Frigate.mesh", MeshText(1.0f, {}));
        work.WriteBytes("bin/Second/Frigate.mesh", MeshText(1.0f, {}));
        work.WriteBytes("bin/Loose.mesh", MeshText(1.0f, {}));
        work.MakeFolder("elsewhere");
        std::filesystem::current_path(work.Path() / "bin");
        files->GetDataFolders().Clear();
        files->GetDataFolders().Add(u"Data");
        ReportRecorder reports;
        FixedString<256> path;
        // False for "Late" and "Cruiser", which do not exist before their change; this decides the
        // number of errors expected below.
        const bool foundBefore = meshes.FindMeshFile(path.GetBuffer(), each.before);
        const int known = meshes.GetKnownMeshFileCount();
        each.change();
        // The first ask may have to search the disk and the second can answer from memory; both
        // have to give the same result and the same path.
        for (int ask = 0; ask < 2; ++ask) {
            path = u"";
            EXPECT_EQ(meshes.FindMeshFile(path.GetBuffer(), each.after), each.found != nullptr) << "ask " << ask;
            if (each.found != nullptr) {
                EXPECT_EQ(U8(path.CStr()), each.found);
            } else {
                // A miss leaves the last path tried, as a search of its own would.
                MeshSystem fresh;
                FixedString<256> searched;
                EXPECT_FALSE(fresh.FindMeshFile(searched.GetBuffer(), each.after));
                EXPECT_EQ(U8(path.CStr()), U8(searched.CStr()));
            }
        }
        // Asking twice for the second name may add one remembered name at most, so repeated
        // look-ups do not make the memory grow.
        EXPECT_LE(meshes.GetKnownMeshFileCount(), known + 1);
        // A miss is reported once per name while the folders stay.
        EXPECT_EQ(reports.Errors().size(), !foundBefore || each.found == nullptr ? 1u : 0u);
        // Leaves the case's folder before it is removed at the end of this round.
        std::filesystem::current_path(previous);
    }
    files->GetDataFolders() = savedFolders;
    // Drops what was remembered about the temporary folders, so later tests start from the disk.
    files->RefreshIndex();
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
    // Mock meshes are not registered, so the same name gives a second object, and each has to be
    // released by whoever asked for it.
    Mesh* b = meshes.GetMesh(u"no\\such\\file.mesh", kAllOff);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsMock());
    // Unlike a registered mesh, which is handed out with a count of 1, a mock mesh starts at 0.
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(meshes.GetMeshes().Size(), 0);
    EXPECT_FALSE(a->GetData().IsLoaded());
    EXPECT_EQ(StringConvert::ToUtf8(a->GetData().GetFileName()), "no\\such\\file.mesh");
    EXPECT_FLOAT_EQ(a->GetData().GetBoundingRadius(), 12.0f);
    ASSERT_EQ(a->GetData().GetPoints().Size(), 2);
    EXPECT_EQ(StringConvert::ToUtf8(a->GetData().GetPoint(1).DataString.CStr()), "Exhaust");
    // The mock info supplies only point names; the orientation is filled in as identity.
    EXPECT_EQ(a->GetData().GetPoint(1).Orientation, Matrix33::Identity());
    EXPECT_TRUE(reports.Errors().empty());
    meshes.ReleaseMesh(a);  // destroyed at once (ASan would see a leak otherwise)
    meshes.ReleaseMesh(b);
}

TEST_F(MeshSystemTest, ReleaseAllDestroysMeshesStillReferencedAfterReporting) {
    Mesh* mesh = meshes.GetMesh(WriteMesh("a.mesh").c_str(), kAllOff);
    // This reference is deliberately not given back, so one mesh is at 0 and the other at 1 when
    // everything is released.
    meshes.GetMesh(WriteMesh("b.mesh").c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    ReportRecorder reports;
    meshes.ReleaseAllMeshes();
    EXPECT_EQ(meshes.GetMeshes().Size(), 0);
    // The referenced mesh is reported twice, by the system and by the mesh itself, and is
    // destroyed all the same; the mesh at 0 causes no report.
    EXPECT_EQ(reports.CountAsserts(u"pMesh->GetRefCount() == 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_RefCount == 0"), 1);
}

TEST_F(MeshSystemTest, ReleasingBelowZeroAndNullAreReported) {
    Mesh* mesh = meshes.GetMesh(WriteMesh("a.mesh").c_str(), kAllOff);
    meshes.ReleaseMesh(mesh);
    ReportRecorder reports;
    // The assert only reports: the count really drops to -1, which is why it has to be raised
    // again at the end.
    meshes.ReleaseMesh(mesh);
    meshes.ReleaseMesh(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_RefCount >= 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"mesh != NULL"), 1);
    mesh->IncrementRefCount();  // back to 0 for the clean-up
}

TEST_F(MeshSystemTest, NoMoreThanEightHundredMeshesAreRegistered) {
    // Without loading, a file only has to exist, so a header line without mesh data is enough for
    // each one.
    meshes.SetLoadImmediately(false);
    for (int i = 0; i < MeshSystem::kMaxMeshes; ++i) {
        folder.WriteBytes("m" + std::to_string(i) + ".mesh", "TXT2\n");
        Mesh* mesh = meshes.GetMesh(folder.Wide("m" + std::to_string(i) + ".mesh").c_str(), kAllOff);
        ASSERT_NE(mesh, nullptr);
        // The count returns to 0 but the mesh keeps its place, so the limit applies to registered
        // meshes and not to those in use.
        meshes.ReleaseMesh(mesh);
    }
    folder.WriteBytes("one-too-many.mesh", "TXT2\n");
    ReportRecorder reports;
    // With the registry full, the request returns null and leaves the registered meshes in place,
    // so callers have to expect null even for a file that exists.
    EXPECT_EQ(meshes.GetMesh(folder.Wide("one-too-many.mesh").c_str(), kAllOff), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    EXPECT_EQ(meshes.GetMeshes().Size(), MeshSystem::kMaxMeshes);
}

}  // namespace
}  // namespace Zorv
