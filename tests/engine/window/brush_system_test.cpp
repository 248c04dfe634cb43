// Brush sets from files, the brush system's look-ups and brush references.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/brush_system.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

// Lowest byte first, whatever the machine's own order: 194 becomes C2 00 00 00. The cast to
// unsigned keeps the shifts well defined for negative values, so -1 becomes four FF bytes.
std::string Int32(int32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// A versioned binary brushes file: the header, the version, the flag and the count.
std::string BinaryHeader(bool onlyLoadOnDemand, int32_t brushCount) {
    // 14 bytes in all: five for the header line, four each for version and count, and a single
    // byte for the flag.
    return std::string("BIN2\n") + Int32(194) + std::string(1, onlyLoadOnDemand ? '\1' : '\0') + Int32(brushCount);
}

std::string TextBrush(const std::string& name, const std::string& texture = "t.dds") {
    // The content kind "Simple" carries one picture that stands for all five states, which keeps
    // the entry short. The tabs matter, since they place the entries inside the brush object.
    return "brush\n\tname \"" + name + "\"\n\tcontent \"Simple\"\n\tfileName \"" + texture +
           "\"\n\tpixelBox [ 0 , 0 , 8 , 8 ]\n";
}

class BrushSetTest : public testing::Test {
protected:
    void SetUp() override {
        wasOffline = g_TextureSystem->IsOffline();
        // Offline, the sets can name textures such as t.dds that do not exist on disk.
        g_TextureSystem->SetOffline(true);
    }
    void TearDown() override { g_TextureSystem->SetOffline(wasOffline); }

    bool Load(BrushSystem::BrushSet& set, const std::string& file, const std::string& bytes) {
        folder.WriteBytes(file, bytes);
        set.fileName = folder.Wide(file).c_str();
        return set.Load();
    }

    TempFolder folder;
    bool wasOffline = false;
};

TEST_F(BrushSetTest, LoadsFlagAndBrushesInFileOrder) {
    BrushSystem::BrushSet set;
    ASSERT_TRUE(Load(set, "a.brushes",
                     "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand TRUE\nbrushCount 2\n" + TextBrush("First") + TextBrush("Second")));
    EXPECT_TRUE(set.onlyLoadOnDemand);
    ASSERT_EQ(set.brushes.Size(), 2);
    EXPECT_EQ(std::u16string(set.brushes[0].name.CStr()), u"First");
    EXPECT_EQ(std::u16string(set.brushes[1].name.CStr()), u"Second");
    // Unloading empties the list; each test that loads a set does this itself, as TearDown only
    // restores the offline mode.
    set.Unload();
    EXPECT_EQ(set.brushes.Size(), 0);
}

TEST_F(BrushSetTest, ZeroBrushesWriteOnlyTheFlagAndTheCount) {
    BrushSystem::BrushSet set;
    ASSERT_TRUE(Load(set, "empty.brushes", "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand FALSE\nbrushCount 0\n"));
    EXPECT_EQ(set.brushes.Size(), 0);
    const std::u16string out = folder.Wide("out.brushes");
    Archive* archive = g_Core->GetFileArchiveSystem()->CreateWriteArchive(out.c_str(), false, ArchiveType::Binary);
    ASSERT_NE(archive, nullptr);
    TransferWrite(set, *archive);
    // The archive is closed before the bytes are compared, so that everything written has reached
    // the file.
    g_Core->GetFileArchiveSystem()->CloseArchive(archive);
    EXPECT_EQ(folder.ReadBytes("out.brushes"), BinaryHeader(false, 0));
}

TEST_F(BrushSetTest, CountsTheFileCannotHoldFailWithoutAllocating) {
    // Negative, far beyond the bytes left, and one more brush than the file holds.
    struct Case {
        const char* what;
        std::string bytes;
    };
    // One complete brush in 42 bytes: the name A, the content kind, an empty texture name and a 4
    // x 4 box. Strings are stored as a character count followed by two bytes per character. The
    // explicit lengths 2 and 12 are needed because the literals contain zero bytes.
    const std::string oneBrush = Int32(1) + std::string("A\0", 2) + Int32(6) + std::string("S\0i\0m\0p\0l\0e\0", 12) +
                                 Int32(0) + Int32(0) + Int32(0) + Int32(4) + Int32(4);
    // In the last case a second brush needs at least 28 bytes even with empty strings, three
    // counts and four box values, and only 20 follow the first.
    const Case cases[] = {
        {"negative", BinaryHeader(false, -1)},
        {"huge", BinaryHeader(true, 0x7FFFFFFF) + oneBrush},
        {"truncated", BinaryHeader(false, 2) + oneBrush + std::string(20, '\0')},
    };
    for (const Case& c : cases) {
        ReportRecorder reports;
        BrushSystem::BrushSet set;
        EXPECT_FALSE(Load(set, "hostile.brushes", c.bytes)) << c.what;
        EXPECT_FALSE(reports.Errors().empty()) << c.what;
        // Room for two brushes is allowed because the last case claims two. The huge count must
        // not lead to an allocation of its size.
        EXPECT_LE(set.brushes.MaxSize(), 2) << c.what;
        // A failed load may have read some brushes already, so the set is unloaded as after a
        // success.
        set.Unload();
    }
}

TEST_F(BrushSetTest, MissingFileLeavesTheSetAsItWas) {
    BrushSystem::BrushSet set;
    ASSERT_TRUE(Load(set, "a.brushes", "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand TRUE\nbrushCount 1\n" + TextBrush("Kept")));
    ReportRecorder reports;
    // Only the name changes here. The failed load must leave both the brush list and the flag from
    // the first file untouched.
    set.fileName = folder.Wide("missing.brushes").c_str();
    EXPECT_FALSE(set.Load());
    ASSERT_EQ(set.brushes.Size(), 1);
    EXPECT_EQ(std::u16string(set.brushes[0].name.CStr()), u"Kept");
    EXPECT_TRUE(set.onlyLoadOnDemand);
    set.Unload();
}

TEST_F(BrushSetTest, FindBrushPrefersLaterSetsAndTheFirstBrushWithinASet) {
    BrushSystem system;
    BrushSystem::BrushSet* early = system.AddBrushSet(folder.Wide("Early.brushes").c_str());
    BrushSystem::BrushSet* late = system.AddBrushSet(folder.Wide("ui/LoadScreen.brushes").c_str());
    folder.WriteBytes("Early.brushes", "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand FALSE\nbrushCount 2\n" + TextBrush("X", "e1.dds") +
                                           TextBrush("Y", "e2.dds"));
    folder.WriteBytes("ui/LoadScreen.brushes",
                      "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand TRUE\nbrushCount 2\n" + TextBrush("X", "l1.dds") + TextBrush("X", "l2.dds"));
    ASSERT_TRUE(early->Load());
    ASSERT_TRUE(late->Load());

    // Three brushes are called X. The set added last is searched first, and inside it the lower
    // index wins, so l1.dds is chosen over l2.dds and e1.dds.
    EXPECT_EQ(system.FindBrush(u"X"), &late->brushes[0]);
    EXPECT_EQ(system.FindBrush(u"Y"), &early->brushes[1]);
    // Brush names and set names are both compared with regard to case. A set is found by its file
    // name without folder and extension.
    EXPECT_EQ(system.FindBrush(u"y"), nullptr);
    EXPECT_EQ(system.FindBrushSet(u"LoadScreen"), late);
    EXPECT_EQ(system.FindBrushSet(u"loadscreen"), nullptr);
    EXPECT_EQ(system.FindBrushSet(u"Early"), early);
    early->Unload();
    late->Unload();
}

TEST_F(BrushSetTest, ReferencesResolveOncePerGenerationTheyFollow) {
    // A BrushRef is given no system, so the set has to be added to the one owned by the core and
    // not to a local one as in the test above.
    BrushSystem& system = *g_Core->GetBrushSystem();
    BrushSystem::BrushSet* set = system.AddBrushSet(folder.Wide("refs.brushes").c_str());
    folder.WriteBytes("refs.brushes", "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand FALSE\nbrushCount 1\n" + TextBrush("Icon"));
    ASSERT_TRUE(set->Load());

    ReportRecorder reports;
    BrushRef empty;
    EXPECT_EQ(empty.GetBrush(), nullptr);
    BrushRef missing(u"NoSuchBrush");
    EXPECT_EQ(missing.GetBrush(), nullptr);
    // The failure is remembered as well: asking twice gives one error. The reference without a
    // name reports nothing.
    EXPECT_EQ(missing.GetBrush(), nullptr);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Failed to find brush: NoSuchBrush\n"});

    BrushRef plain(u"Icon");
    LoadOnDemandBrushRef onDemand;
    onDemand.SetName(u"Icon");
    Brush* icon = &set->brushes[0];
    EXPECT_EQ(plain.GetBrush(), icon);
    EXPECT_EQ(onDemand.GetBrush(), icon);

    // A new name read into a current reference keeps the cached brush until its generation moves.
    plain.SetName(u"Other");
    EXPECT_EQ(plain.GetBrush(), icon);
    // A plain reference ignores changes to the on-demand sets and keeps its cached brush. Only the
    // reload below makes it look up its new name, which no set contains.
    system.OnLoadOnDemandSetChanged();
    EXPECT_EQ(plain.GetBrush(), icon);
    system.OnBrushSetReloaded();
    EXPECT_EQ(plain.GetBrush(), nullptr);
    // Icon is still loaded, so this reference gives the same brush after both events.
    EXPECT_EQ(onDemand.GetBrush(), icon);
    set->Unload();
}

}  // namespace
}  // namespace Zorv
