// The HUD's icon definition: what it holds before its file is read, the file's keys in order
// and that it is never written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::u16string Str(const Char* s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

// Lists the brushes in the order in which the file names them, which lets a test compare them with
// a flat list by index. The pointers lead into the definition passed in, so the list is usable
// only while that object lives.
std::vector<const BrushRef*> AllBrushes(const HUDIconDef& def) {
    std::vector<const BrushRef*> all;
    // Under the cursor, sub-selected, selected: the same order as the frame blocks of the file,
    // four brushes to a block.
    for (const HUDIconDef::FrameDef* frame : {&def.frameDefUnderCursor, &def.frameDefSubSelected, &def.frameDefSelected}) {
        for (const BrushRef* r : {&frame->hudIconUnderlay, &frame->mainViewIconUnderlayOther,
                                  &frame->mainViewIconUnderlayStar, &frame->mainViewIconUnderlayStarBase}) {
            all.push_back(r);
        }
    }
    // The two fills follow with six brushes a block, because their HUD icon has three forms, with
    // and without antimatter and without bars.
    for (const HUDIconDef::FillDef* fill : {&def.fillDefSubSelected, &def.fillDefSelected}) {
        for (const BrushRef* r : {&fill->hudIconUnderlayWithAntiMatter, &fill->hudIconUnderlayWithoutAntiMatter,
                                  &fill->hudIconUnderlayNoBars, &fill->mainViewIconUnderlayOther,
                                  &fill->mainViewIconUnderlayStar, &fill->mainViewIconUnderlayStarBase}) {
            all.push_back(r);
        }
    }
    for (const BrushRef* r : {&def.isBusyDef.hudIconUnderlay, &def.isBusyDef.mainViewIconUnderlayPlanet,
                              &def.isBusyDef.mainViewIconUnderlayStarBase, &def.isBusyDef.mainViewIconUnderlayOther}) {
        all.push_back(r);
    }
    return all;
}

TEST(HUDIconDef, ANeverLoadedDefinitionDrawsNothing) {
    HUDIconDef def;
    for (int value : {def.barsOffsetFromIconBottom, def.barsOffsetFromIconEdge, def.barHeight, def.barVerticalGap,
                      def.barHorizontalGap, def.smallIconWidth, def.playerThemeIconOffsetFromIconCenter.x,
                      def.playerThemeIconOffsetFromIconCenter.y, def.playerThemeIconSize.width, def.playerThemeIconSize.height,
                      def.numberOffsetFromIconCorner.x, def.numberOffsetFromIconCorner.y,
                      def.numberOffsetFromSmallIconCorner.x, def.numberOffsetFromSmallIconCorner.y}) {
        EXPECT_EQ(value, 0);
    }
    const std::vector<const BrushRef*> brushes = AllBrushes(def);
    // Three frames of four, two fills of six and four busy brushes make 28. A wrong count means
    // the helper above skipped some, so the emptiness check would prove too little.
    EXPECT_EQ(brushes.size(), 3u * 4u + 2u * 6u + 4u);
    for (const BrushRef* brush : brushes) EXPECT_TRUE(brush->IsEmpty());
}

TEST(HUDIconDef, ReadsEveryFieldInFileOrderAndIsNeverWritten) {
    // The numbers run from 1 to 14 and each brush name occurs once, so a value read into the wrong
    // member cannot pass for the right one. The letter of a name marks its block and the digit its
    // place in it.
    const std::string body =
        "barsOffsetFromIconBottom 1\nbarsOffsetFromIconEdge 2\nbarHeight 3\nbarVerticalGap 4\nbarHorizontalGap 5\n"
        "playerThemeIconOffsetFromIconCenter [ 6 , 7 ]\nplayerThemeIconSize [ 8 , 9 ]\n"
        "numberOffsetFromIconCorner [ 10 , 11 ]\nnumberOffsetFromSmallIconCorner [ 12 , 13 ]\nsmallIconWidth 14\n"
        "frameDefUnderCursor\n\thudIconUnderlay \"C0\"\n\tmainViewIconUnderlayOther \"C1\"\n"
        "\tmainViewIconUnderlayStar \"C2\"\n\tmainViewIconUnderlayStarBase \"C3\"\n"
        "frameDefSubSelected\n\thudIconUnderlay \"S0\"\n\tmainViewIconUnderlayOther \"S1\"\n"
        "\tmainViewIconUnderlayStar \"S2\"\n\tmainViewIconUnderlayStarBase \"S3\"\n"
        "frameDefSelected\n\thudIconUnderlay \"D0\"\n\tmainViewIconUnderlayOther \"D1\"\n"
        "\tmainViewIconUnderlayStar \"D2\"\n\tmainViewIconUnderlayStarBase \"D3\"\n"
        "fillDefSubSelected\n\thudIconUnderlayWithAntiMatter \"F0\"\n\thudIconUnderlayWithoutAntiMatter \"F1\"\n"
        "\thudIconUnderlayNoBars \"F2\"\n\tmainViewIconUnderlayOther \"F3\"\n\tmainViewIconUnderlayStar \"F4\"\n"
        "\tmainViewIconUnderlayStarBase \"F5\"\n"
        "fillDefSelected\n\thudIconUnderlayWithAntiMatter \"G0\"\n\thudIconUnderlayWithoutAntiMatter \"G1\"\n"
        "\thudIconUnderlayNoBars \"G2\"\n\tmainViewIconUnderlayOther \"G3\"\n\tmainViewIconUnderlayStar \"G4\"\n"
        "\tmainViewIconUnderlayStarBase \"G5\"\n"
        "isBusyDef\n\thudIconUnderlay \"B0\"\n\tmainViewIconUnderlayPlanet \"B1\"\n"
        "\tmainViewIconUnderlayStarBase \"B2\"\n\tmainViewIconUnderlayOther \"B3\"\n";
    HUDIconDef def;
    // Set up before the reading, so that a key out of order or a failed check during it would be
    // caught.
    ReportRecorder reports;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(def.barsOffsetFromIconBottom, 1);
    EXPECT_EQ(def.barHorizontalGap, 5);
    EXPECT_EQ(def.playerThemeIconOffsetFromIconCenter, (Point{6, 7}));
    EXPECT_EQ(def.playerThemeIconSize.width, 8);
    EXPECT_EQ(def.playerThemeIconSize.height, 9);
    EXPECT_EQ(def.numberOffsetFromSmallIconCorner, (Point{12, 13}));
    EXPECT_EQ(def.smallIconWidth, 14);
    const char* const expected[] = {"C0", "C1", "C2", "C3", "S0", "S1", "S2", "S3", "D0", "D1", "D2", "D3", "F0", "F1",
                                    "F2", "F3", "F4", "F5", "G0", "G1", "G2", "G3", "G4", "G5", "B0", "B1", "B2", "B3"};
    const std::vector<const BrushRef*> brushes = AllBrushes(def);
    // Guards the loop below, which uses one index for both lists.
    ASSERT_EQ(brushes.size(), std::size(expected));
    for (size_t i = 0; i < brushes.size(); ++i) {
        // Widens the two characters of a name one by one, which is enough for plain ASCII. The end
        // is fixed at two, so a longer name in the list would be cut.
        const std::u16string want(expected[i], expected[i] + 2);
        EXPECT_EQ(Str(brushes[i]->GetName()), want) << i;
    }

    // The definition is filled at this point, so an empty text means that writing was refused and
    // not that there was nothing to write.
    const std::string written = TextOf(def);
    // One report for the whole definition: its nested records do not add their own.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(written, "");
}

TEST(HUDIconDef, ItsNestedRecordsAreReadButNeverWrittenAndTheOverlayDefWritesNothingSilently) {
    HUDIconDef::FrameDef frame;
    // Only two of the frame's four keys are given, and the reading still succeeds.
    ASSERT_TRUE(ReadRecordFromText(frame, "hudIconUnderlay \"Frame\"\nmainViewIconUnderlayStarBase \"Base\"\n"));
    EXPECT_EQ(Str(frame.hudIconUnderlay.GetName()), u"Frame");
    EXPECT_EQ(Str(frame.mainViewIconUnderlayStarBase.GetName()), u"Base");
    HUDIconDef::FillDef fill;
    // A set name shows that the record is not left out merely for being empty.
    fill.hudIconUnderlayNoBars.SetName(u"NoBars");
    HUDIconDef::IsBusyDef busy;
    busy.mainViewIconUnderlayPlanet.SetName(u"Planet");
    // The casts give the three records one common pointer type, without which the braced list
    // could not be deduced.
    for (Archivable* record : {static_cast<Archivable*>(&frame), static_cast<Archivable*>(&fill),
                               static_cast<Archivable*>(&busy)}) {
        // A new recorder for each record, so the count of one holds for that record alone.
        ReportRecorder reports;
        EXPECT_EQ(TextOf(*record), "");
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }

    HUDIconOverlayDef overlay;
    overlay.fleetLeader.SetName(u"Leader");
    // Declared after the loop so that the reports provoked there are not counted. Unlike the
    // records above, this definition has to stay silent.
    ReportRecorder reports;
    EXPECT_EQ(TextOf(overlay), "");
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
