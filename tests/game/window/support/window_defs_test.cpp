// The window definitions read their layouts from the data's window folder; a layout file
// that is not there is reported once, as not found, and nothing else is tried: no other path
// is opened in its place and the definition keeps what it held.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/archive.h"
#include "game/window/support/window_def.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

struct CountingDef : public WindowDef {
    void ReadContents(Archive& archive) override {
        ++reads;
        archive.ReadInt(u"value", value);
    }
    void WriteContents(Archive&) override {}
    int reads = 0;
    int value = 7;
};

TEST(WindowDefsTest, AMissingLayoutIsReportedOnceAndNoOtherPathIsOpened) {
    HeadlessGame game;
    ReportRecorder reports;
    WindowDefs defs;
    CountingDef def;
    defs.AddWindowDef(&def, nullptr, u"NoSuchLayout");
    EXPECT_EQ(def.reads, 0);
    EXPECT_EQ(def.value, 7);
    int notFound = 0;
    for (const ReportRecorder::Report& r : reports.All()) {
        if (r.text.find(u"NoSuchLayout.window") != std::u16string::npos && r.text.find(u"find") != std::u16string::npos) {
            ++notFound;
            continue;
        }
        ADD_FAILURE() << "another report: " << StringConvert::ToUtf8(r.text);
    }
    EXPECT_EQ(notFound, 1);
    defs.RemoveWindowDef(&def);
}

}  // namespace
}  // namespace Zorv::Testing
