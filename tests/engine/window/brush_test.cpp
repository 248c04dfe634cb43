// Brushes: the content kind the writer chooses, the reader's handling of each kind, the
// texture references of copies, and the texture quads.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/brush.h"
#include "support/fake_texture_device.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

// Brushes read and write their textures by name, as in the converter.
class BrushTest : public testing::Test {
protected:
    void SetUp() override {
        wasOffline = g_TextureSystem->IsOffline();
        g_TextureSystem->SetOffline(true);
    }
    void TearDown() override { g_TextureSystem->SetOffline(wasOffline); }

    // Reads one brush from the entries of a text archive's "brush" object.
    void ReadBrush(Brush& brush, const std::string& entries) {
        folder.WriteBytes("in.txt", "TXT2\nVyreArchiveVersion 194\nbrush\n" + entries);
        Archive* archive = g_Core->GetFileArchiveSystem()->OpenReadArchive(folder.Wide("in.txt").c_str(), false);
        // This ends only the helper and not the test that called it, which goes on with an unread
        // brush and a recorded failure.
        ASSERT_NE(archive, nullptr);
        archive->ReadObject(u"brush", brush);
        EXPECT_FALSE(archive->HasFailed());
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
    }

    // The text archive lines a brush writes as the object "brush", without the header.
    std::string WriteBrush(Brush& brush) {
        const std::u16string path = folder.Wide("out.txt");
        Archive* archive = g_Core->GetFileArchiveSystem()->CreateWriteArchive(path.c_str(), false, ArchiveType::Text);
        // ASSERT_NE cannot be used in a function that returns a value, so the check is an EXPECT
        // followed by an early return.
        EXPECT_NE(archive, nullptr);
        if (archive == nullptr) return "";
        archive->WriteObject(u"brush", brush);
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
        const std::string text = folder.ReadBytes("out.txt");
        const size_t start = text.find("brush\n");
        // If the object is missing, the whole text is returned so that the failed comparison shows
        // what was written.
        return start == std::string::npos ? text : text.substr(start);
    }

    static std::string ContentOf(const std::string& written) {
        const size_t at = written.find("content \"");
        if (at == std::string::npos) return "";
        // Nine is the length of the search text, so this points just behind the opening quote. The
        // quote also keeps the search from stopping at contentMargins.
        const size_t from = at + 9;
        return written.substr(from, written.find('"', from) - from);
    }

    // A brush whose five states show one picture of one texture.
    static void MakeAlike(Brush& brush, const Char* texture) {
        brush.name = u"B";
        // Each state takes a texture reference of its own, so every brush filled here has to be
        // released by its test.
        for (Brush::StateInfo& state : brush.states) {
            state.pixelBox = {0, 0, 16, 16};
            state.SetTexture(texture);
        }
    }

    TempFolder folder;
    bool wasOffline = false;
};

TEST_F(BrushTest, WriterChoosesTheContentFromTheData) {
    struct Case {
        const char* what;
        void (*change)(Brush&);
        const char* content;
    };
    // Each case starts from a brush whose states are alike and changes as little as possible. A
    // margin counts as soon as it is not zero, even when negative. Texture names that differ only
    // in case count as different, which forces the states to be written out.
    const Case cases[] = {
        {"nothing", [](Brush&) {}, "Simple"},
        {"a stretch margin", [](Brush& b) { b.stretchMargins.left = 3; }, "Margins"},
        {"a negative content margin", [](Brush& b) { b.contentMargins.bottom = -1; }, "Margins"},
        {"one pixel box", [](Brush& b) { b.states[BrushState::CursorOver].pixelBox.right = 17; }, "States"},
        {"the case of one texture name", [](Brush& b) { b.states[BrushState::Normal].SetTexture(u"UI.DDS"); },
         "States"},
        {"a margin and a state",
         [](Brush& b) {
             b.stretchMargins.top = 2;
             b.states[BrushState::Pressed].pixelBox.left = 1;
         },
         "MarginsAndStates"},
    };
    for (const Case& c : cases) {
        Brush brush;
        MakeAlike(brush, u"ui.dds");
        c.change(brush);
        // Only the written kind is compared here; the layout that goes with a kind is checked in
        // the tests below.
        EXPECT_EQ(ContentOf(WriteBrush(brush)), c.content) << "changed: " << c.what;
        brush.ReleaseTextures();
    }
}

TEST_F(BrushTest, MarginsBrushWritesMarginsThenOneInlineState) {
    Brush brush;
    MakeAlike(brush, u"frames\\a.tga");
    brush.stretchMargins = {};
    brush.stretchMargins.left = 1, brush.stretchMargins.right = 2, brush.stretchMargins.top = 3;
    brush.stretchMargins.bottom = 4;
    // Both margin groups are written although the content margins are all zero. Since the states
    // are alike, a single picture follows without a state name.
    EXPECT_EQ(WriteBrush(brush),
              "brush\n"
              "\tname \"B\"\n"
              "\tcontent \"Margins\"\n"
              "\tstretchMargins\n\t\tleft 1\n\t\tright 2\n\t\ttop 3\n\t\tbottom 4\n"
              "\tcontentMargins\n\t\tleft 0\n\t\tright 0\n\t\ttop 0\n\t\tbottom 0\n"
              "\tfileName \"frames\\a.tga\"\n"
              "\tpixelBox [ 0 , 0 , 16 , 16 ]\n");
    brush.ReleaseTextures();
}

TEST_F(BrushTest, StatesAreWrittenInStateOrder) {
    Brush brush;
    MakeAlike(brush, u"t.dds");
    // One different box is enough to have all five states written by name.
    brush.states[BrushState::Focused].pixelBox = {1, 2, 3, 4};
    const std::string written = WriteBrush(brush);
    size_t at = 0;
    for (const char* state : {"\tDisabled\n", "\tPressed\n", "\tCursorOver\n", "\tFocused\n", "\tNormal\n"}) {
        // Each search begins at the previous hit, so a state written too early is not found and
        // the test fails. The tab and the line end around each name make sure that a whole line is
        // matched.
        const size_t found = written.find(state, at);
        ASSERT_NE(found, std::string::npos) << state;
        at = found;
    }
    brush.ReleaseTextures();
}

TEST_F(BrushTest, InlineStateStandsForAllFiveStates) {
    Brush brush;
    ReadBrush(brush,
              "\tname \"Frame\"\n\tcontent \"Margins\"\n"
              "\tstretchMargins\n\t\tleft 4\n\t\tright 4\n\t\ttop 2\n\t\tbottom 2\n"
              "\tcontentMargins\n\t\tleft 0\n\t\tright 0\n\t\ttop 0\n\t\tbottom 0\n"
              "\tfileName \"f.dds\"\n\tpixelBox [ 8 , 8 , 32 , 16 ]\n");
    for (const Brush::StateInfo& state : brush.states) {
        ASSERT_NE(state.texture, nullptr);
        EXPECT_EQ(std::u16string(state.GetTextureName()), u"f.dds");
        // The file stores position and size, the brush stores edges: 8 + 32 = 40 on the right and
        // 8 + 16 = 24 at the bottom.
        EXPECT_EQ(state.pixelBox, (Rectangle{8, 8, 40, 24}));
    }
    // Each state holds a reference of its own.
    EXPECT_NE(brush.states[0].texture, brush.states[1].texture);
    // The states are equal again after reading, so the brush goes back to the short form it came
    // from.
    EXPECT_EQ(ContentOf(WriteBrush(brush)), "Margins");
    brush.ReleaseTextures();
}

TEST_F(BrushTest, ClaimedContentThatTheDataDoNotNeedShrinks) {
    Brush brush;
    std::string entries = "\tname \"Plain\"\n\tcontent \"MarginsAndStates\"\n";
    entries += "\tstretchMargins\n\t\tleft 0\n\t\tright 0\n\t\ttop 0\n\t\tbottom 0\n";
    entries += "\tcontentMargins\n\t\tleft 0\n\t\tright 0\n\t\ttop 0\n\t\tbottom 0\n";
    // The entries are complete for the claimed kind, because the reader follows the kind named in
    // the file. The five pictures are identical on purpose.
    for (const char* state : {"Disabled", "Pressed", "CursorOver", "Focused", "Normal"}) {
        entries += std::string("\t") + state + "\n\t\tfileName \"p.dds\"\n\t\tpixelBox [ 0 , 0 , 4 , 4 ]\n";
    }
    ReadBrush(brush, entries);
    // The kind is worked out from the data at each write and not remembered from the file. Zero
    // margins and equal states therefore leave only the name, the kind and one picture.
    EXPECT_EQ(WriteBrush(brush),
              "brush\n\tname \"Plain\"\n\tcontent \"Simple\"\n\tfileName \"p.dds\"\n\tpixelBox [ 0 , 0 , 4 , 4 ]\n");
    brush.ReleaseTextures();
}

TEST_F(BrushTest, ContentNamesOutsideTheTableReadLikeSimple) {
    struct Case {
        const char* content;
        bool reported;
    };
    // "Invalid" converts without a report, while the other two match no known name: "simple"
    // differs in case and "Margin" lacks a letter. All three are then read as a single picture for
    // all states.
    for (const Case c : {Case{"Invalid", false}, Case{"simple", true}, Case{"Margin", true}}) {
        ReportRecorder reports;
        Brush brush;
        ReadBrush(brush, std::string("\tname \"X\"\n\tcontent \"") + c.content +
                             "\"\n\tfileName \"x.dds\"\n\tpixelBox [ 1 , 2 , 3 , 4 ]\n");
        const std::u16string report = u"Failed to convert '" + StringConvert::FromUtf8(c.content) +
                                      u"' to a ArchiveContent::enum value.\n";
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, report), c.reported ? 1 : 0) << c.content;
        // The last two numbers are a size, so the right edge is 1 + 3 = 4 and the bottom 2 + 4 =
        // 6.
        EXPECT_EQ(brush.states[BrushState::Normal].pixelBox, (Rectangle{1, 2, 4, 6})) << c.content;
        EXPECT_EQ(ContentOf(WriteBrush(brush)), "Simple") << c.content;
        brush.ReleaseTextures();
    }
}

TEST_F(BrushTest, CopyTakesItsOwnReferencesAndGivesBackThePreviousOnes) {
    Brush source;
    MakeAlike(source, u"source.dds");
    source.name = u"Source";
    source.contentMargins.right = 7;
    Brush target;
    MakeAlike(target, u"old.dds");
    // The old placeholders go back to the texture system; a leak would show under the
    // leak checker at exit.
    target = source;
    EXPECT_EQ(std::u16string(target.name.CStr()), u"Source");
    EXPECT_EQ(target.contentMargins.right, 7);
    for (int i = 0; i < BrushState::Count; ++i) {
        ASSERT_NE(target.states[i].texture, nullptr);
        // Equal names with different pointers show that the copy took new references. With shared
        // ones, releasing both brushes would give the same reference back twice.
        EXPECT_NE(target.states[i].texture, source.states[i].texture);
        EXPECT_EQ(std::u16string(target.states[i].GetTextureName()), u"source.dds");
    }
    // Assigning a brush to itself must not give its textures back before they are taken again, or
    // the name would be lost.
    target = target;
    EXPECT_EQ(std::u16string(target.states[0].GetTextureName()), u"source.dds");

    // A state whose source has no texture keeps its own.
    Brush empty;
    // Only the texture is kept. The pixel box is copied all the same, so the target ends up with
    // the unset box of -1 values and its old picture.
    target = empty;
    EXPECT_EQ(std::u16string(target.states[0].GetTextureName()), u"source.dds");
    EXPECT_EQ(target.states[0].pixelBox, (Rectangle{-1, -1, -1, -1}));

    Brush copy(source);
    EXPECT_EQ(std::u16string(copy.states[4].GetTextureName()), u"source.dds");
    // All three brushes hold references of their own, so each one is released and the order does
    // not matter.
    copy.ReleaseTextures();
    target.ReleaseTextures();
    source.ReleaseTextures();
}

TEST_F(BrushTest, TextureQuadsCutTheBoxIntoNinePieces) {
    Testing::FakeTextureDevice device;
    DeviceTexture image;
    image.width = 200;
    image.height = 100;
    device.SetDefaultImage(image);
    FileTexture texture(*g_TextureSystem, u"quads.dds", u"quads", FileTexture::LoadParams());
    texture.Load();
    // The size is what turns pixels into texture coordinates, so nothing below would hold without
    // it.
    ASSERT_EQ(texture.GetWidth(), 200);

    Brush::StateInfo state;
    state.texture = &texture;
    // With the margins below, the box is cut at x = 20, 30, 100 and 120 and at y = 10, 15, 45 and
    // 60. Every expected quad is built from these numbers.
    state.pixelBox = {20, 10, 120, 60};
    Brush::Margins margins;
    margins.left = 10, margins.right = 20, margins.top = 5, margins.bottom = 15;
    state.ComputeTextureCoordinates(margins);
    // Takes pixel edges and checks the corners clockwise from the top left. Different image sizes
    // in x and y, 200 and 100, reveal a mix-up of width and height.
    auto expectQuad = [&](int index, float left, float top, float right, float bottom) {
        const TextureQuad& q = state.textureQuads[index];
        EXPECT_FLOAT_EQ(q.u[0], left / 200) << index;
        EXPECT_FLOAT_EQ(q.v[0], top / 100) << index;
        EXPECT_FLOAT_EQ(q.u[1], right / 200) << index;
        EXPECT_FLOAT_EQ(q.v[1], top / 100) << index;
        EXPECT_FLOAT_EQ(q.u[2], right / 200) << index;
        EXPECT_FLOAT_EQ(q.v[2], bottom / 100) << index;
        EXPECT_FLOAT_EQ(q.u[3], left / 200) << index;
        EXPECT_FLOAT_EQ(q.v[3], bottom / 100) << index;
    };
    expectQuad(0, 20, 10, 30, 15);    // top-left corner
    expectQuad(4, 100, 15, 120, 45);  // right edge
    expectQuad(7, 30, 45, 100, 60);   // bottom edge
    expectQuad(8, 30, 15, 100, 45);   // centre
    expectQuad(9, 20, 10, 120, 60);   // whole box
    // The texture lives on the stack and is only borrowed by the state, so the pointer is cleared
    // before the texture is unloaded.
    state.texture = nullptr;
    texture.Unload();

    // Without a texture size (a name-only texture) the quads stay the unit square.
    Brush::StateInfo nameOnly;
    nameOnly.SetTexture(u"n.dds");
    nameOnly.pixelBox = {20, 10, 120, 60};
    nameOnly.ComputeTextureCoordinates(margins);
    // There is no width or height to divide by, so all ten quads keep their default values
    // although the box and the margins are set.
    for (const TextureQuad& q : nameOnly.textureQuads) EXPECT_EQ(q, TextureQuad());
    nameOnly.ReleaseTexture();
}

}  // namespace
}  // namespace Zorv
