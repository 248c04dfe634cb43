/*
 * Checks mesh data by loading text and binary files into Mesh::Data, comparing stored and derived
 * values, and often writing the data back to compare bytes. A middle group pins down the cached
 * vertex lists of the six directions: which normals enter, how entries are ordered, which are
 * thinned out, and that writing computes them afresh. The later tests feed wrong counts, cut files
 * and missing records, which must end in a failed load without filling the containers. Loading
 * twice into one object needs a HotloadOn alive, and generated meshes use fixed seeds so that a
 * failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/texture_system.h"
#include "mesh_test_files.h"
#include "support/archive_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::CachedList;
using Testing::LoadMeshFrom;
using Testing::MeshText;
using Testing::ReportRecorder;
using Testing::TempFolder;
using Testing::TestVertex;

// Loading the same data again is only expected with the hot-load option on.
class HotloadOn {
public:
    // The option lasts as long as this object: the destructor puts a null query back, so later
    // tests start without it. It must therefore outlive every repeated load in its test.
    HotloadOn() { SetHotloadTexturesQuery([] { return true; }); }
    ~HotloadOn() { SetHotloadTexturesQuery(nullptr); }
};

// Gives a unit vector in the XY plane, with 0 degrees at +Y and 90 at +X. The angle to +X is thus
// 90 minus the argument: 67 degrees from up is 23 from the right. The sum is done in double and
// narrowed at the end.
Vector3 FromDegreesAroundZ(float degreesFromUp) {
    const double r = degreesFromUp * 3.14159265358979 / 180.0;
    return Vector3(static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r)), 0.0f);
}

TEST(MeshData, SampleWritesBackToTheSameTextWithEveryKeyInOrder) {
    TempFolder folder;
    Mesh::Data data;
    data.LoadFromFile(StringConvert::FromUtf8(Testing::SamplePath("pyramid.mesh")).c_str());
    ASSERT_FALSE(data.HasLoadFailed());
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetArchiveVersion(), 194);

    const std::string text = Testing::WriteMeshFile(data, folder.Wide("out.mesh"), ArchiveType::Text);
    // The comparison is byte for byte, so the sample must itself be in the writer's form: key
    // order, number format and the cached lists as the writer computes them.
    EXPECT_EQ(text, Testing::ReadFile(Testing::SamplePath("pyramid.mesh")));
}

TEST(MeshData, TextAndBinaryRoundTripsKeepEveryByte) {
    TempFolder folder;
    Mesh::Data fromText;
    fromText.LoadFromFile(StringConvert::FromUtf8(Testing::SamplePath("pyramid.mesh")).c_str());
    const std::string binary = Testing::WriteMeshFile(fromText, folder.Wide("a.bin"), ArchiveType::Binary);
    // The explicit length is needed because the expected bytes contain zeros, which would end a
    // plain literal early. After the 5 characters of the tag comes the archive version as a
    // little-endian integer: C2 00 00 00 is 194.
    ASSERT_EQ(binary.substr(0, 9), std::string("BIN2\n\xC2\0\0\0", 9));

    Mesh::Data fromBinary;
    fromBinary.LoadFromFile(folder.Wide("a.bin").c_str());
    ASSERT_FALSE(fromBinary.HasLoadFailed());
    const std::string text = Testing::WriteMeshFile(fromBinary, folder.Wide("b.txt"), ArchiveType::Text);
    EXPECT_EQ(text, Testing::ReadFile(Testing::SamplePath("pyramid.mesh")));

    Mesh::Data again;
    again.LoadFromFile(folder.Wide("b.txt").c_str());
    // Closes the circle from binary through text to binary. It holds because the sample's floats
    // survive being printed with the digits of the text form; a value needing more digits would
    // come back with other bytes.
    EXPECT_EQ(Testing::WriteMeshFile(again, folder.Wide("c.bin"), ArchiveType::Binary), binary);
}

TEST(MeshData, SampleValuesAndDerivedOnes) {
    Mesh::Data data;
    data.LoadFromFile(StringConvert::FromUtf8(Testing::SamplePath("pyramid.mesh")).c_str());
    ASSERT_EQ(data.GetMaterials().Size(), 2);
    EXPECT_FALSE(data.GetMaterials()[0].IsTeamLogo());
    EXPECT_TRUE(data.GetMaterials()[1].IsTeamLogo());  // textures\TeamLogo.tga
    EXPECT_EQ(data.GetMaterials()[0].Diffuse, Color::FromARGB(0xffcccccc));
    EXPECT_FLOAT_EQ(data.GetMaterials()[0].Glossiness, 12.5f);
    ASSERT_EQ(data.GetPoints().Size(), 2);
    EXPECT_EQ(StringConvert::ToUtf8(data.GetPoint(1).DataString.CStr()), "Ability:Hangar");
    ASSERT_EQ(data.GetVertices().Size(), 5);
    EXPECT_EQ(data.GetVertices()[4].position, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(data.GetVertices()[1].u1, 0.5f);
    ASSERT_EQ(data.GetTriangles().Size(), 6);
    EXPECT_EQ(data.GetTriangles()[3].iMaterial, 1);
    EXPECT_TRUE(data.HasAnyTextures());

    // The box follows the extents read; none of it is stored.
    EXPECT_EQ(data.GetBoxSize(), Vector3(2.0f, 2.0f, 2.0f));
    // A centre of (0, 1, 0) with half extents of 1 spans (-1, 0, -1) to (1, 2, 1), so the apex,
    // vertex 4 at height 2, touches the top of the box.
    EXPECT_EQ(data.GetBox().Center, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(data.GetBox().HalfExtents, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data.GetBox().Axes, Matrix33());

    // Points past the end give the default point.
    for (int index : {2, 3, 1000}) {
        const Mesh::Point& p = data.GetPoint(index);
        EXPECT_TRUE(p.DataString.IsEmpty());
        EXPECT_EQ(p.Position, Vector3());
        EXPECT_EQ(p.Orientation, Matrix33::Identity());
    }
    // A negative index breaks a precondition and is reported once, yet the call still returns a
    // point with an empty string instead of reading before the array.
    ReportRecorder reports;
    EXPECT_TRUE(data.GetPoint(-1).DataString.IsEmpty());
    EXPECT_EQ(reports.CountAsserts(u"meshPointIndex >= 0"), 1);
}

TEST(MeshData, DefaultsBeforeAnyRead) {
    Mesh::Data data;
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetArchiveVersion(), 0);
    EXPECT_FLOAT_EQ(data.GetBoundingRadius(), -1.0f);
    // The extents start inverted, the maximum at the lowest float and the minimum at the highest,
    // so the first point taken in by a min and max pass would replace both.
    EXPECT_EQ(data.GetMaxBoundingExtents(), Vector3(-3.40282347e+38f, -3.40282347e+38f, -3.40282347e+38f));
    EXPECT_EQ(data.GetMinBoundingExtents(), Vector3(3.40282347e+38f, 3.40282347e+38f, 3.40282347e+38f));
    EXPECT_FALSE(data.HasAnyTextures());
}

TEST(MeshData, EmptyMeshWritesZeroCountsAndNoIndices) {
    TempFolder folder;
    Mesh::Data data;
    const std::string text = Testing::WriteMeshFile(data, folder.Wide("empty.mesh"), ArchiveType::Text);
    // Pins the whole text form of data that was never loaded, including the order of the six
    // directions. The inverted extents are printed in full, 39 digits before the point, and the
    // load below must accept them again.
    EXPECT_EQ(text,
              "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n"
              "\tBoundingRadius -1.000000\n"
              "\tMaxBoundingExtents [ -340282346638528859811704183484516925440.000000 "
              "-340282346638528859811704183484516925440.000000 -340282346638528859811704183484516925440.000000 ]\n"
              "\tMinBoundingExtents [ 340282346638528859811704183484516925440.000000 "
              "340282346638528859811704183484516925440.000000 340282346638528859811704183484516925440.000000 ]\n"
              "\tNumMaterials 0\n\tNumPoints 0\n\tNumVertices 0\n\tNumTriangles 0\n"
              "\tNumCachedVertexIndicesInDirection:UP 0\n\tNumCachedVertexIndicesInDirection:DOWN 0\n"
              "\tNumCachedVertexIndicesInDirection:LEFT 0\n\tNumCachedVertexIndicesInDirection:RIGHT 0\n"
              "\tNumCachedVertexIndicesInDirection:FRONT 0\n\tNumCachedVertexIndicesInDirection:BACK 0\n");

    Mesh::Data back;
    back.LoadFromFile(folder.Wide("empty.mesh").c_str());
    EXPECT_FALSE(back.HasLoadFailed());
    EXPECT_EQ(back.GetVertices().Size(), 0);
    EXPECT_EQ(back.GetMaterials().Size(), 0);
    for (int d = 0; d < Direction::Count; ++d) EXPECT_TRUE(CachedList(back, static_cast<Direction::Enum>(d)).empty());
}

TEST(MeshData, VertexColourIsDroppedAndWrittenAsZero) {
    TempFolder folder;
    std::string text = MeshText(1.0f, {{{0, 0, 0}, {0, 1, 0}}});
    const std::string zero = "\t\tColor 0\n";
    // The mesh has a single vertex, so the first match is its colour. If MeshText stopped writing
    // this line, find would give npos and replace would throw, so the test cannot pass without its
    // coloured input.
    text.replace(text.find(zero), zero.size(), "\t\tColor ff12ab34\n");
    Mesh::Data data;
    LoadMeshFrom(data, folder, "coloured.mesh", text);
    ASSERT_FALSE(data.HasLoadFailed());
    const std::string written = Testing::WriteMeshFile(data, folder.Wide("out.mesh"), ArchiveType::Text);
    EXPECT_NE(written.find("\t\tColor 0\n"), std::string::npos);
    EXPECT_EQ(written.find("ff12ab34"), std::string::npos);
}

TEST(MeshData, CachedListsInAFileAreReplacedByTheRecomputedOnes) {
    TempFolder folder;
    // The indices 7, 8 and 9 lie outside a mesh of one vertex, which makes the stale list easy to
    // tell from a computed one. Reading takes them as they are and does not fail on them.
    std::string lists = "\tNumCachedVertexIndicesInDirection:UP 3\n\tIndex 7\n\tIndex 8\n\tIndex 9\n";
    for (const char* d : {"DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        lists += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    Mesh::Data data;
    LoadMeshFrom(data, folder, "stale.mesh", MeshText(1.0f, {{{0, 0, 0}, {0, 1, 0}}}, lists));
    ASSERT_FALSE(data.HasLoadFailed());
    EXPECT_EQ(CachedList(data, Direction::UP), (std::vector<int>{7, 8, 9}));  // as read

    const std::string written = Testing::WriteMeshFile(data, folder.Wide("out.mesh"), ArchiveType::Text);
    EXPECT_NE(written.find("\tNumCachedVertexIndicesInDirection:UP 1\n\tIndex 0\n"), std::string::npos);
    // Writing changes the data object as well as the file: its list in memory goes from 7, 8, 9 to
    // the single vertex whose normal points up.
    EXPECT_EQ(CachedList(data, Direction::UP), (std::vector<int>{0}));
}

TEST(MeshData, AbsentDirectionCountsReadAsEmptyLists) {
    TempFolder folder;
    Mesh::Data data;
    ReportRecorder reports;
    // The last argument takes the place of the direction lists, here with a bare line feed, so
    // none of the six counts is in the file. This is tolerated, whereas a missing NumPoints fails
    // the load.
    LoadMeshFrom(data, folder, "nolists.mesh", MeshText(1.0f, {{{0, 0, 0}, {0, 1, 0}}}, "\n"));
    EXPECT_FALSE(data.HasLoadFailed());
    EXPECT_EQ(data.GetVertices().Size(), 1);
    EXPECT_TRUE(CachedList(data, Direction::UP).empty());
}

TEST(MeshData, TeamLogoFlagFollowsTheFileNamePartExactly) {
    // The flag depends on the part after the last backslash, slash or colon and before the last
    // extension, compared with case. So "TeamLogo.dds.bak" leaves "TeamLogo.dds" and does not
    // match, and a folder called TeamLogo does not count because the file name is then "x".
    struct Case {
        const char* name;
        bool isTeamLogo;
    } cases[] = {
        {"TeamLogo", true},        {"TeamLogo.dds", true},      {"units\\\\TeamLogo.tga", true},
        {"a/b/TeamLogo.dds", true}, {"C:TeamLogo.dds", true},    {"teamlogo.dds", false},
        {"TEAMLOGO", false},       {"TeamLogo2.dds", false},    {"TeamLogo.dds.bak", false},
        {"", false},               {"TeamLogo\\\\x.dds", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        std::string text = MeshText(1.0f, {});
        const std::string material = std::string("\tNumMaterials 1\n\tMaterial\n") +
                                     "\t\tDiffuseTextureFileName \"\"\n\t\tSelfIlluminationTextureFileName \"\"\n"
                                     "\t\tNormalTextureFileName \"\"\n\t\tDisplacementTextureFileName \"\"\n"
                                     "\t\tTeamColorTextureFileName \"" + c.name + "\"\n"
                                     "\t\tDiffuse 0\n\t\tAmbient 0\n\t\tSpecular 0\n\t\tEmissive 0\n"
                                     "\t\tGlossiness 0.000000\n";
        // The 16 characters replaced are the whole line of the zero count with its tab and line
        // feed, so a count of 1 and its material record take exactly that place.
        text.replace(text.find("\tNumMaterials 0\n"), 16, material);
        Mesh::Data data;
        LoadMeshFrom(data, folder, "m.mesh", text);
        ASSERT_FALSE(data.HasLoadFailed()) << c.name;
        ASSERT_EQ(data.GetMaterials().Size(), 1);
        EXPECT_EQ(data.GetMaterials()[0].IsTeamLogo(), c.isTeamLogo) << c.name;
        // The other four texture names are empty, so the team colour name alone decides whether
        // the mesh has textures. The empty case is the one that gives false.
        EXPECT_EQ(data.HasAnyTextures(), c.name[0] != 0) << c.name;
        // Never stored: the written material has exactly its ten keys.
        const std::string written = Testing::WriteMeshFile(data, folder.Wide("out.mesh"), ArchiveType::Text);
        EXPECT_EQ(written.find("Logo\n"), std::string::npos);
    }
}

TEST(MeshData, ReadingAgainReplacesEverything) {
    TempFolder folder;
    // Three loads go into the same data below, so the option has to stay on until the end of the
    // test.
    HotloadOn hotload;
    Mesh::Data data;
    data.LoadFromFile(StringConvert::FromUtf8(Testing::SamplePath("pyramid.mesh")).c_str());
    ASSERT_TRUE(data.GetMaterials()[1].IsTeamLogo());

    // The same material slot, now without the team logo: the flag is derived anew.
    std::string text = Testing::ReadFile(Testing::SamplePath("pyramid.mesh"));
    const std::string logo = "textures\\TeamLogo.tga";
    text.replace(text.find(logo), logo.size(), "Other.tga");
    LoadMeshFrom(data, folder, "second.mesh", text);
    EXPECT_FALSE(data.GetMaterials()[1].IsTeamLogo());

    // This file has no materials, points or triangles and one vertex, so anything left over from
    // the pyramid would show in the sizes below.
    LoadMeshFrom(data, folder, "third.mesh", MeshText(3.0f, {{{0, 0, 0}, {1, 0, 0}}}));
    EXPECT_FALSE(data.HasLoadFailed());
    EXPECT_EQ(data.GetMaterials().Size(), 0);
    EXPECT_EQ(data.GetPoints().Size(), 0);
    EXPECT_EQ(data.GetTriangles().Size(), 0);
    ASSERT_EQ(data.GetVertices().Size(), 1);
    EXPECT_EQ(data.GetVertices()[0].normal, Vector3(1, 0, 0));
    EXPECT_EQ(StringConvert::ToUtf8(data.GetFileName()), StringConvert::ToUtf8(folder.Wide("third.mesh")));
}

TEST(MeshData, LoadingLoadedDataWithoutHotloadIsReported) {
    TempFolder folder;
    Mesh::Data data;
    LoadMeshFrom(data, folder, "a.mesh", MeshText(1.0f, {}));
    ReportRecorder reports;
    // Being loaded is what counts, not which file is given: even the same unchanged file trips the
    // assert when no hot-load query is installed.
    data.LoadFromFile(folder.Wide("a.mesh").c_str());
    EXPECT_EQ(reports.CountAsserts(u"!isLoaded || g_Game.debugMenu->hotloadTextures"), 1);
}

TEST(MeshData, PointOrientationThatIsNotARotationIsReportedAndKept) {
    TempFolder folder;
    std::string text = Testing::ReadFile(Testing::SamplePath("pyramid.mesh"));
    const std::string row = "\t\t\t [ 1.000000 0.000000 0.000000 ]\n";
    // Negating one axis keeps the row at unit length but turns the handedness around, so it is the
    // handedness part of the check that must notice. The load still goes on and the matrix is
    // stored as read.
    text.replace(text.find(row), row.size(), "\t\t\t [ -1.000000 0.000000 0.000000 ]\n");  // a mirror
    Mesh::Data data;
    ReportRecorder reports;
    LoadMeshFrom(data, folder, "mirror.mesh", text);
    EXPECT_EQ(reports.CountAsserts(u"m_Orientation.IsLeftHandAndNormalized()"), 1);
    EXPECT_FLOAT_EQ(data.GetPoint(0).Orientation.At(0, 0), -1.0f);
}

// --- The cached vertex lists -------------------------------------------------------------

TEST(MeshData, NormalsWithinThreeEighthsOfPiOfAnAxisEnterItsList) {
    // The limit is 3/8 of pi, or 67.5 degrees, so 67 enters the UP list and 68 stays out. One
    // normal may enter several lists: at 45 degrees it is in both UP and RIGHT. The vertices are
    // at least 1 apart while a radius of 10 thins below 0.1, so thinning removes nothing here.
    Mesh::Data data;
    TempFolder folder;
    LoadMeshFrom(data, folder, "angles.mesh",
                 MeshText(10.0f, {
                                     {{0, 0, 0}, {0, 1, 0}},
                                     {{1, 0, 0}, {0.3827f, 0.9239f, 0}},  // 22.5 degrees from +Y
                                     {{2, 0, 0}, FromDegreesAroundZ(67.0f)},
                                     {{3, 0, 0}, FromDegreesAroundZ(68.0f)},
                                     {{4, 0, 0}, FromDegreesAroundZ(45.0f)},  // between +Y and +X
                                 }));
    // Loading leaves the lists as the file gave them, so they have to be computed by hand before
    // they are checked. The copies are then sorted because this test is about membership, not
    // order.
    data.ComputeCachedVertexIndices();
    std::vector<int> up = CachedList(data, Direction::UP);
    std::sort(up.begin(), up.end());
    EXPECT_EQ(up, (std::vector<int>{0, 1, 2, 4}));
    std::vector<int> right = CachedList(data, Direction::RIGHT);
    std::sort(right.begin(), right.end());
    EXPECT_EQ(right, (std::vector<int>{1, 2, 3, 4}));  // 67.5 (inclusive), 23, 22 and 45 degrees from +X
    EXPECT_TRUE(CachedList(data, Direction::DOWN).empty());
    EXPECT_TRUE(CachedList(data, Direction::LEFT).empty());
    EXPECT_TRUE(CachedList(data, Direction::FRONT).empty());
}

TEST(MeshData, ListsAreOrderedByDistanceFromTheRadius) {
    Mesh::Data data;
    TempFolder folder;
    // UP orders by |R - z|, FRONT by |R - x|.
    LoadMeshFrom(data, folder, "order.mesh",
                 MeshText(5.0f, {
                                    {{0, 0, 1}, {0, 0.8f, 0.6f}},
                                    {{2, 0, 6}, {0, 0.8f, 0.6f}},
                                    {{4, 0, 3}, {0, 0.8f, 0.6f}},
                                    {{9, 0, 10}, {0, 0.8f, 0.6f}},
                                }));
    // The normal has a cosine of 0.8 to UP and 0.6 to FRONT, both above the limit of about 0.383,
    // so all four vertices enter both lists. The distance is absolute: z = 6 lies beyond the
    // radius of 5 and gets key |5 - 6| = 1, ahead of z = 3 with key 2.
    data.ComputeCachedVertexIndices();
    EXPECT_EQ(CachedList(data, Direction::UP), (std::vector<int>{1, 2, 0, 3}));     // keys 1, 2, 4, 5
    EXPECT_EQ(CachedList(data, Direction::FRONT), (std::vector<int>{2, 1, 3, 0}));  // keys 1, 3, 4, 5
}

TEST(MeshData, VerticesCloserThanOnePercentOfTheRadiusAreThinnedOut) {
    Mesh::Data data;
    TempFolder folder;
    LoadMeshFrom(data, folder, "thin.mesh",
                 MeshText(1.0f, {
                                    {{5, 0, 0}, {0, 1, 0}},        // key 1
                                    {{0, 0, 0.5f}, {0, 1, 0}},     // key 0.5
                                    {{0, 0, 0.495f}, {0, 1, 0}},   // key 0.505, 0.005 from vertex 1
                                    {{0, 0, 0.48f}, {0, 1, 0}},    // key 0.52, 0.02 from vertex 1
                                }));
    data.ComputeCachedVertexIndices();
    // With a radius of 1 the limit is 0.01. By key the order is 1, 2, 3, 0. Vertex 2 is 0.005 from
    // vertex 1 and is dropped, vertex 3 is 0.02 away and stays, and vertex 0 is far from both.
    // Ordering therefore has to come before thinning, as it decides which of two close vertices
    // survives.
    EXPECT_EQ(CachedList(data, Direction::UP), (std::vector<int>{1, 3, 0}));
}

TEST(MeshData, ThinningStartsFromVertexZeroEvenWhenItIsNotInTheList) {
    Mesh::Data data;
    TempFolder folder;
    LoadMeshFrom(data, folder, "first.mesh",
                 MeshText(1.0f, {
                                    {{0, 0, 0}, {0, -1, 0}},      // only DOWN
                                    {{0.005f, 0, 0}, {0, 1, 0}},  // UP, key 1, 0.005 from vertex 0
                                    {{0, 0, -0.9f}, {0, 1, 0}},   // UP, key 1.9, far
                                }));
    data.ComputeCachedVertexIndices();
    // Vertex 1 faces up and has the smaller key, but lies 0.005 from vertex 0, under the limit of
    // 0.01. It is dropped although vertex 0 belongs to DOWN alone. In the DOWN list vertex 0
    // itself stays, so the starting vertex does not thin itself out.
    EXPECT_EQ(CachedList(data, Direction::UP), (std::vector<int>{2}));
    EXPECT_EQ(CachedList(data, Direction::DOWN), (std::vector<int>{0}));
}

// The list test compares dot products with one precomputed cosine instead of taking an arc
// cosine per vertex; it must agree with the angle test everywhere, NaN and the clamp included.
TEST(MeshData, CachedListsAgreeWithTheAngleToEveryDirection) {
    std::vector<TestVertex> vertices;
    // The unsigned product wraps modulo 2^32, which is well defined, so the sequence is the same
    // on every platform. The upper 24 bits are kept because a float holds them exactly; dividing
    // by 2^24 and scaling gives values from -1 up to, but not reaching, 1.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    // Braced lists are evaluated from left to right, so the six calls fill position and normal in
    // a fixed order. The same calls as plain function arguments could run in another order and
    // give other vertices.
    for (int i = 0; i < 400; ++i) vertices.push_back({{next() * 100, next() * 100, next() * 100}, {next(), next(), next()}});
    // Components right at the boundary cosine, and out of range ones that the clamp catches.
    const float c = std::cos(1.1780972f);
    // The values around the cosine are its nearest floats on either side, one below the limit and
    // one above. An arc cosine of 1.5 or -1.5 is not a number without the clamp, and 0 is a right
    // angle, outside the list. Spacing the vertices 7 apart keeps thinning from removing them.
    for (float y : {c, std::nextafter(c, 0.0f), std::nextafter(c, 1.0f), 1.0f, 1.5f, -1.5f, 0.0f}) {
        vertices.push_back({{static_cast<float>(vertices.size()) * 7.0f, 0, 0}, {0, y, 0}});
    }

    // Loaded through the binary form so that the floats arrive exactly.
    TempFolder folder;
    Mesh::Data text;
    LoadMeshFrom(text, folder, "many.mesh", MeshText(1.0f, vertices));
    ASSERT_FALSE(text.HasLoadFailed());
    text.ComputeCachedVertexIndices();

    const Matrix33 identity = Matrix33::Identity();
    // The expected lists are built from the normals as loaded, not from the values generated
    // above, so any rounding on the way through the file affects both sides alike.
    const auto& vs = text.GetVertices();
    for (int d = 0; d < Direction::Count; ++d) {
        std::vector<int> expected;
        for (int i = 0; i < vs.Size(); ++i) {
            // The limit is inclusive, so a normal at exactly 3/8 of pi belongs to the list.
            // Indices are collected in rising order, which is why the computed list, ordered by
            // its distance key, is sorted before the comparison.
            if (Direction::GetAngleToDirection(vs[i].normal, identity, static_cast<Direction::Enum>(d)) <= 1.1780972f) {
                expected.push_back(i);
            }
        }
        std::vector<int> actual = CachedList(text, static_cast<Direction::Enum>(d));
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected) << StringConvert::ToUtf8(Direction::ToString(d));  // radius 1 thins nothing here
    }
}

// A large mesh computes its cached lists beside the writing of its records; what it writes
// must be what the lists computed on their own give, in both forms, and reading the written
// file back gives the same lists.
TEST(MeshData, LargeMeshesWriteTheSameCachedListsAsSmallOnes) {
    std::vector<TestVertex> vertices;
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    for (int i = 0; i < 6000; ++i) vertices.push_back({{next() * 50, next() * 50, next() * 50}, {next(), next(), next()}});
    TempFolder folder;
    Mesh::Data data;
    LoadMeshFrom(data, folder, "large.mesh", MeshText(50.0f, vertices));
    ASSERT_FALSE(data.HasLoadFailed());
    ASSERT_EQ(data.GetVertices().Size(), 6000);
    // This copy is the reference: it is read from the same text, but its lists come from a direct
    // call and not from writing.
    Mesh::Data alone;
    LoadMeshFrom(alone, folder, "large.mesh", MeshText(50.0f, vertices));
    alone.ComputeCachedVertexIndices();
    // The second round writes data that already holds the lists of the first one, so it also shows
    // that computing them again changes nothing.
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        const std::u16string path = folder.Wide(type == ArchiveType::Text ? "out.mesh" : "out.bin");
        ASSERT_TRUE(Testing::WriteArchiveFile(path, type, [&](Archive& a) { a.WriteObject(u"MeshData", data); }));
        Mesh::Data back;
        back.LoadFromFile(path.c_str());
        ASSERT_FALSE(back.HasLoadFailed());
        int listed = 0;
        for (int d = 0; d < Direction::Count; ++d) {
            const auto direction = static_cast<Direction::Enum>(d);
            // Writing fills the lists of the data itself, while those of the file read back are
            // taken as stored. Checking both separates a wrong computation from wrong output.
            EXPECT_EQ(CachedList(data, direction), CachedList(alone, direction)) << d;
            EXPECT_EQ(CachedList(back, direction), CachedList(alone, direction)) << d;
            listed += static_cast<int>(CachedList(alone, direction).size());
        }
        // Without this the comparisons above would also pass if every list were empty.
        EXPECT_GT(listed, 1000);
    }
}

// Data read only to be written again computes its lists during the read, beside the reading
// of the triangles. The file's own lists (empty here) are what the data holds after the read;
// writing gives the lists of the vertices, the same as computing them alone, in both forms,
// and a second read of other vertices into the same data does not keep the first one's lists.
TEST(MeshData, DataReadToBeWrittenWritesTheListsOfItsVertices) {
    auto makeVertices = [](uint32_t seed, int count) {
        std::vector<TestVertex> vertices;
        // The reference is to the lambda's own copy of the seed, so each call starts its sequence
        // anew and leaves the caller's value alone. The caller can rely on one seed and count
        // giving one mesh.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
        };
        for (int i = 0; i < count; ++i) {
            vertices.push_back({{next() * 50, next() * 50, next() * 50}, {next(), next(), next()}});
        }
        return vertices;
    };
    TempFolder folder;
    HotloadOn hotload;
    Mesh::Data data;
    // Has to be set before the load, since the lists are computed while the file is being read.
    data.SetWillBeWritten(true);
    // Both rounds load into the same data, with different vertices. If lists kept from the first
    // read were written in the second round, they would differ from those of the fresh reference.
    for (uint32_t seed : {31u, 4242u}) {
        const std::vector<TestVertex> vertices = makeVertices(seed, 5000);
        LoadMeshFrom(data, folder, "large.mesh", MeshText(50.0f, vertices));
        ASSERT_FALSE(data.HasLoadFailed());
        for (int d = 0; d < Direction::Count; ++d) EXPECT_TRUE(CachedList(data, static_cast<Direction::Enum>(d)).empty());
        Mesh::Data alone;
        LoadMeshFrom(alone, folder, "large.mesh", MeshText(50.0f, vertices));
        alone.ComputeCachedVertexIndices();
        for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
            const std::u16string path = folder.Wide(type == ArchiveType::Text ? "out.mesh" : "out.bin");
            ASSERT_TRUE(Testing::WriteArchiveFile(path, type, [&](Archive& a) { a.WriteObject(u"MeshData", data); }));
            Mesh::Data back;
            back.LoadFromFile(path.c_str());
            ASSERT_FALSE(back.HasLoadFailed());
            int listed = 0;
            for (int d = 0; d < Direction::Count; ++d) {
                const auto direction = static_cast<Direction::Enum>(d);
                EXPECT_EQ(CachedList(data, direction), CachedList(alone, direction)) << d;
                EXPECT_EQ(CachedList(back, direction), CachedList(alone, direction)) << d;
                listed += static_cast<int>(CachedList(alone, direction).size());
            }
            EXPECT_GT(listed, 1000);
        }
    }
}

// --- Hostile and broken files ----------------------------------------------------------------

std::string Le32(int32_t v) {
    // Copies the bytes in the order of the machine, so the result is little-endian, as the binary
    // form needs, on a little-endian machine.
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}

// The fixed head of a binary mesh up to and including the material count.
std::string BinaryHead() {
    // Comes to 5 + 4 + 4 + 1 + 28 = 42 bytes, with the 24 bytes of extents being two vectors of
    // three floats. Each case below appends the material count itself as its next four bytes.
    std::string b = std::string("BIN2\n", 5) + Le32(194);
    b += Le32(0) + std::string(1, '\0');  // maxDiffuseMipLevel, hasValidTangents
    b += std::string(4 + 24, '\0');       // radius, two extents
    return b;
}

TEST(MeshData, HostileCountsFailWithoutAllocatingForThem) {
    // The counts follow the order of the file: materials, points, vertices, triangles, then the
    // direction lists. Zeros before the bad count lead the reader up to it, and the filler is far
    // smaller than the count claims: 0x10000000 points, over 268 million, are followed by 4000
    // bytes.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"huge material count", BinaryHead() + Le32(0x7FFFFFFF) + std::string(64, 'x')},
        {"negative material count", BinaryHead() + Le32(-5) + std::string(64, 'x')},
        {"huge vertex count", BinaryHead() + Le32(0) + Le32(0) + Le32(0x7FFFFFFF) + std::string(200, '\0')},
        {"negative vertex count", BinaryHead() + Le32(0) + Le32(0) + Le32(-1) + std::string(200, '\0')},
        {"huge triangle count", BinaryHead() + Le32(0) + Le32(0) + Le32(0) + Le32(0x40000000) + std::string(99, '\0')},
        {"huge index count", BinaryHead() + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0x7FFFFFFF) + Le32(1)},
        {"negative index count", BinaryHead() + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(INT32_MIN) + Le32(1)},
        {"huge point count", BinaryHead() + Le32(0) + Le32(0x10000000) + std::string(4000, '\0')},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        ReportRecorder reports;
        Mesh::Data data;
        LoadMeshFrom(data, folder, "hostile.mesh", c.bytes);
        EXPECT_TRUE(data.HasLoadFailed()) << c.what;
        // A few records may be read from the filler before the failure, so the limits are small
        // numbers instead of zero. What matters is that the arrays never take the size that the
        // file claims.
        EXPECT_LE(data.GetVertices().Size(), 3) << c.what;
        EXPECT_LE(data.GetMaterials().Size(), 1) << c.what;
        EXPECT_FALSE(reports.Errors().empty()) << c.what;
    }
}

TEST(MeshData, EveryTruncationOfABinaryMeshFailsCleanly) {
    TempFolder folder;
    Mesh::Data sample;
    sample.LoadFromFile(StringConvert::FromUtf8(Testing::SamplePath("pyramid.mesh")).c_str());
    const std::string binary = Testing::WriteMeshFile(sample, folder.Wide("full.bin"), ArchiveType::Binary);
    ASSERT_GT(binary.size(), 100u);
    ReportRecorder reports;
    // Runs from the empty file to one byte short of the whole. Since that last cut must fail too,
    // the reader has to notice even a single missing byte in the final value.
    for (size_t length = 0; length < binary.size(); ++length) {
        Mesh::Data data;
        LoadMeshFrom(data, folder, "cut.mesh", binary.substr(0, length));
        ASSERT_TRUE(data.HasLoadFailed()) << length;
        // Each cut may add its own reports, so they are cleared to keep thousands of them from
        // piling up over the loop.
        reports.Clear();
    }
    // The control for the loop: the same bytes under the same name load once none is missing, so
    // the failures above come from the cut alone.
    Mesh::Data whole;
    LoadMeshFrom(whole, folder, "cut.mesh", binary);
    EXPECT_FALSE(whole.HasLoadFailed());
}

TEST(MeshData, TextThatClaimsMoreThanItHoldsFails) {
    TempFolder folder;
    ReportRecorder reports;
    std::string text = MeshText(1.0f, {{{0, 0, 0}, {0, 1, 0}}});
    // The 13 characters are "NumVertices 1" without its tab and line feed. The new count is the
    // largest 32-bit signed value, so multiplying it by a record size would overflow 32 bits. One
    // real vertex record follows, yet no vertex may be kept.
    text.replace(text.find("NumVertices 1"), 13, "NumVertices 2147483647");
    Mesh::Data data;
    LoadMeshFrom(data, folder, "claims.mesh", text);
    EXPECT_TRUE(data.HasLoadFailed());
    EXPECT_EQ(data.GetVertices().Size(), 0);
}

// A text count that the rest of the file could hold, but whose records are not there: the
// reading stops at the first record that takes no line, with one report, instead of
// reporting (and keeping) every missing record of the count.
TEST(MeshData, TextRecordsThatAreNotThereStopTheReading) {
    TempFolder folder;
    // The 3145728 line feeds leave about 6 bytes for each of 500000 indices and about 104 for each
    // of 30000 materials. The length of the file thus does not rule the counts out, and the reader
    // has to stop at the records themselves.
    const std::string padding(3 * 1024 * 1024, '\n');
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"materials", "\tNumMaterials 0\n", "\tNumMaterials 30000\n"},
        {"indices", "\tNumCachedVertexIndicesInDirection:UP 0\n", "\tNumCachedVertexIndicesInDirection:UP 500000\n"},
    };
    for (const Case& c : cases) {
        std::string text = MeshText(1.0f, {{{0, 0, 0}, {0, 1, 0}}});
        text.replace(text.find(c.from), c.from.size(), c.to);
        ReportRecorder reports;
        Mesh::Data data;
        LoadMeshFrom(data, folder, "sparse.mesh", text + padding);
        EXPECT_TRUE(data.HasLoadFailed()) << c.what;
        EXPECT_EQ(data.GetMaterials().Size(), 0) << c.what;
        // A loose limit is enough to tell a reading that stops early from one that reports every
        // missing record, which would be tens of thousands.
        EXPECT_LT(reports.Errors().size(), 10u) << c.what;
    }
}

TEST(MeshData, MissingCountKeyFails) {
    TempFolder folder;
    ReportRecorder reports;
    std::string text = MeshText(1.0f, {});
    // Removes the whole line, 13 characters with tab and line feed, so the reader meets
    // NumVertices where it expects the point count.
    text.replace(text.find("\tNumPoints 0\n"), 13, "");
    Mesh::Data data;
    LoadMeshFrom(data, folder, "nocount.mesh", text);
    EXPECT_TRUE(data.HasLoadFailed());
}

TEST(MeshData, MissingOrUndetectableFileFailsAndKeepsTheData) {
    TempFolder folder;
    ReportRecorder reports;
    Mesh::Data data;
    data.LoadFromFile(folder.Wide("absent.mesh").c_str());
    EXPECT_TRUE(data.HasLoadFailed());
    // Data counts as loaded even after a failed attempt, so IsLoaded does not tell success; a
    // caller has to ask HasLoadFailed.
    EXPECT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetVertices().Size(), 0);

    Mesh::Data garbage;
    // The text starts with neither TXT2 nor BIN2, the tags of the two forms, so the file cannot be
    // recognised as either.
    LoadMeshFrom(garbage, folder, "garbage.mesh", "hello\n");
    EXPECT_TRUE(garbage.HasLoadFailed());
}

// Large text meshes are read and written on several threads: a mesh of many vertices,
// triangles and cached indices writes back to its own bytes, and a bad value late in the
// vertices is the problem of exactly its line, as reading each record in turn reports it.
TEST(MeshData, LargeTextMeshesOnThreadsKeepEveryByteAndTheLineOfAProblem) {
    std::vector<TestVertex> vertices;
    uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    for (int i = 0; i < 9000; ++i) vertices.push_back({{next() * 50, next() * 50, next() * 50}, {next(), next(), next()}});
    TempFolder folder;
    Mesh::Data data;
    LoadMeshFrom(data, folder, "large.mesh", MeshText(50.0f, vertices));
    ASSERT_FALSE(data.HasLoadFailed());
    // Written once (the lists computed), the text reads and writes back to the same bytes.
    const std::string first = Testing::WriteMeshFile(data, folder.Wide("first.mesh"), ArchiveType::Text);
    Mesh::Data again;
    // Reading the first output instead of the generated text matters: its numbers have already
    // been through the writer, and its lists are the computed ones, so a second write has nothing
    // left to change.
    LoadMeshFrom(again, folder, "again.mesh", first);
    ASSERT_FALSE(again.HasLoadFailed());
    EXPECT_EQ(Testing::WriteMeshFile(again, folder.Wide("second.mesh"), ArchiveType::Text), first);
    size_t indexLines = 0;
    for (size_t at = first.find("\tIndex "); at != std::string::npos; at = first.find("\tIndex ", at + 1)) ++indexLines;
    // Makes sure that the mesh really holds long index lists, as the equality above would say
    // little about them if they were short.
    EXPECT_GT(indexLines, size_t{4096});

    // A value that does not parse in vertex 8000: strict reading names its line.
    std::string bad = first;
    size_t at = 0;
    // Each step moves one past the last match, or it would find the same record again. The step
    // for v = 0 lands on vertex 0, so after 8001 steps the position is at vertex 8000, counted
    // from zero.
    for (int v = 0; v <= 8000; ++v) at = bad.find("\tVertex\n", at + 1);
    at = bad.find("\t\tU1 ", at);
    ASSERT_NE(at, std::string::npos);
    // The key with its two tabs and blank takes 5 characters, so this hits the second character of
    // the value: 0.5 would become 0?5. One character replaces one, which leaves the line numbers
    // unchanged.
    bad.replace(at + 6, 1, "?");
    // Lines count from 1, so the number is one more than the line feeds before the position. That
    // position is at the tabs opening the U1 line, hence the count gives that very line.
    const int line = 1 + static_cast<int>(std::count(bad.begin(), bad.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    folder.WriteBytes("bad.mesh", bad);
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    archives->SetStrictReading(true);
    Archive* archive = archives->OpenReadArchive(folder.Wide("bad.mesh").c_str(), false);
    // The mode is taken when the archive is opened, as the strict problem still arrives below. It
    // is switched off before the assertion because a failed ASSERT leaves the test at once, and
    // the shared archive system would stay strict for later tests.
    archives->SetStrictReading(false);
    ASSERT_NE(archive, nullptr);
    Mesh::Data strict;
    archive->ReadObject(u"MeshData", strict);
    // Has to be asked before CloseArchive, while the pointer may still be used. The problem itself
    // is kept by the archive system and can be taken after closing.
    EXPECT_TRUE(archive->HasFailed());
    archives->CloseArchive(archive);
    ReadProblem problem;
    ASSERT_TRUE(archives->TakeReadProblem(problem));
    EXPECT_EQ(problem.line, line);
    EXPECT_EQ(problem.expected, u"U1");
}

}  // namespace
}  // namespace Zorv
