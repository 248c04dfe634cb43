/*
 * Checks how failed assertions, errors and log lines are worded and where they end up. While a
 * ReportRecorder lives it takes the reports; without one they go to standard error, to the log
 * file if one is set, and, for assertions and errors, to the dialog hook. A ReportHold comes ahead
 * of all this and only counts. The hook, the queries and the log file are settings of the whole
 * process, so each test removes what it installed, or later tests would run under it.
 */
#include "engine/debug/assert.h"
#include "engine/debug/source_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/file/file.h"
#include "engine/platform/debug_output.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

std::string U8(const std::u16string& s) { return StringConvert::ToUtf8(s); }

// Collects what is written to standard error (the debugger output channel) while it lives.
class StderrCapture {
public:
    // Text still buffered is flushed first so that it reaches the real standard error. The switch
    // is made on the descriptor, so stdio output and direct writes are both caught, and the
    // duplicate keeps the way back.
    StderrCapture() {
        std::fflush(stderr);
        m_File = std::tmpfile();
        m_Saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(m_File), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    // Reading ends the capture: anything written afterwards goes to the real standard error. The
    // rewind is needed because the redirected descriptor shares its file position with m_File,
    // which stands at the end of what was written.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(m_File);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0) text.append(buffer, n);
        return text;
    }

private:
    // Runs from Text and again from the destructor, so -1 marks a capture already ended. The flush
    // has to come before the switch back, or buffered text would miss the file.
    void Restore() {
        if (m_Saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_Saved, STDERR_FILENO);
        ::close(m_Saved);
        m_Saved = -1;
    }
    std::FILE* m_File = nullptr;
    int m_Saved = -1;
};

// Installs itself as the process's dialog hook for its lifetime and answers each dialog with the
// given number. The destructor clears the hook instead of bringing back an earlier one, so two of
// these must not overlap.
class RecordingDialog : public ErrorDialogHook {
public:
    explicit RecordingDialog(int answer) : m_Answer(answer) { SetErrorDialogHook(this); }
    ~RecordingDialog() { SetErrorDialogHook(nullptr); }
    int Show(const Char* title, const Char* text) override {
        shown.push_back(std::u16string(title) + u"|" + text);
        return m_Answer;
    }
    // One entry per dialog, title and text joined by a bar, as in "Error|ab".
    std::vector<std::u16string> shown;

private:
    int m_Answer;
};

TEST(AssertTest, FailedAssertionLinePadsItsLocationTo50) {
    StderrCapture capture;
    AssertFailed(u"src\\x.cpp", 12, u"i >= 0");
    // The location is 13 characters long, so 37 blanks follow before the colon.
    const std::string location = "src\\x.cpp(12)";
    EXPECT_EQ(capture.Text(), location + std::string(50 - location.size(), ' ') + ": assert! [i >= 0]\n");
}

TEST(AssertTest, LongLocationIsNotCutAndSlashesBecomeBackslashes) {
    StderrCapture capture;
    // With its line number this location takes 70 characters, well past the 50 of the column, so
    // the colon follows at once without a blank.
    const std::u16string file = u"/a/very/long/source/tree/path/that/passes/fifty/characters/file.cpp";
    AssertFailed(file.c_str(), 7, u"ok");
    EXPECT_EQ(capture.Text(),
              "\\a\\very\\long\\source\\tree\\path\\that\\passes\\fifty\\characters\\file.cpp(7): assert! [ok]\n");
}

TEST(AssertTest, TestOrderConditionThenIgnoreAssertsThenDebugger) {
    if (Platform::IsDebuggerPresent()) GTEST_SKIP() << "assertions are silent under a debugger";
    ReportRecorder reports;
    Assert(true, u"never", u"f.cpp", 1);
    EXPECT_TRUE(reports.IsEmpty());
    // The "Ignore Asserts" option counts as off until its query is installed.
    Assert(false, u"reported", u"f.cpp", 2);
    // The plain macro reports the condition as it is written in the source; the other one reports
    // the given text in its place.
    ZV_ASSERT(1 + 1 == 3);
    ZV_ASSERT_MSG(false, u"exact text");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"reported", u"1 + 1 == 3", u"exact text"}));

    reports.Clear();
    // A lambda without captures cannot reach a local variable unless it is static.
    static bool ignore = true;
    SetIgnoreAssertsQuery([] { return ignore; });
    Assert(false, u"ignored", u"f.cpp", 3);
    ZV_ASSERT(false);
    EXPECT_TRUE(reports.IsEmpty());
    // The query is asked at each failed assertion, not once when installed, so changing the flag
    // takes effect at once.
    ignore = false;
    Assert(false, u"again", u"f.cpp", 4);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"again"}));
    SetIgnoreAssertsQuery(nullptr);
}

TEST(AssertTest, SinkTakesTheReportAndNoDialogIsShown) {
    RecordingDialog dialog(0);
    ReportRecorder reports;
    StderrCapture capture;
    AssertFailed(u"f.cpp", 3, u"x");
    EXPECT_EQ(capture.Text(), "");
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"x"}));
}

TEST(AssertTest, LogWritesItsTextUnchanged) {
    {
        StderrCapture capture;
        // Unlike an assertion, a log line gets no location and no padding, and its line break
        // comes from the caller.
        Log(u"f.cpp", 9, u"x\n");
        EXPECT_EQ(capture.Text(), "x\n");
    }
    {
        StderrCapture capture;
        ZV_LOG(u"Settings Saved: %s (%d%%)\n", u"\u00E9", 50);
        // The wide text is written as UTF-8, where the accented letter takes the two bytes C3 A9,
        // and the doubled percent sign comes out single.
        EXPECT_EQ(capture.Text(), "Settings Saved: \xC3\xA9 (50%)\n");
    }
    ReportRecorder reports;
    Log(u"f.cpp", 9, u"%d", 5);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"5"}));
}

TEST(AssertTest, ErrorResults) {
    {
        StderrCapture capture;
        EXPECT_EQ(Error(u"bad %s\n", u"thing"), 0);  // no dialog hook: 0
        EXPECT_EQ(capture.Text(), "bad thing\n");
    }
    {
        ReportRecorder reports;
        StderrCapture capture;
        // With a recorder in place the result is 2, not the 0 given when neither a recorder nor a
        // dialog answers.
        EXPECT_EQ(Error(u"e"), 2);
        EXPECT_EQ(ErrorAt(u"f.cpp", 1, u"e2"), 2);
        EXPECT_EQ(capture.Text(), "");
        EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"e", u"e2"}));
    }
    {
        // The finished text is not formatted a second time.
        ReportRecorder reports;
        // The argument contains a percent sign and %d of its own. Formatting the finished text
        // again would look for a number that was never passed.
        ErrorAt(u"f.cpp", 1, u"%s", u"100% %d done");
        ErrorAt(u"f.cpp", 1, u"50%% off");
        EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"100% %d done", u"50% off"}));
    }
    {
        RecordingDialog dialog(7);
        StderrCapture capture;
        // The dialog's answer is returned as it is. Its text loses the line breaks, while standard
        // error keeps them.
        EXPECT_EQ(Error(u"a\nb\n"), 7);
        EXPECT_EQ(capture.Text(), "a\nb\n");
        EXPECT_EQ(dialog.shown, (std::vector<std::u16string>{u"Error|ab"}));
    }
}

TEST(AssertTest, ShowErrorsSettingSuppressesDialogs) {
    RecordingDialog dialog(5);
    static bool showErrors = false;
    SetShowErrorsQuery([] { return showErrors; });
    // A suppressed dialog gives 0, the same result as having no hook.
    EXPECT_EQ(ShowErrorDialog(u"Error", u"t"), 0);
    EXPECT_TRUE(dialog.shown.empty());
    showErrors = true;
    EXPECT_EQ(ShowErrorDialog(u"Error", u"t"), 5);
    SetShowErrorsQuery(nullptr);
}

TEST(AssertTest, LogFileReceivesEveryDebugLine) {
    Testing::TempFolder folder;
    const std::u16string path = folder.Wide("log.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(file, nullptr);
    SetLogFile(file);
    {
        StderrCapture capture;
        Log(u"f.cpp", 1, u"first\n");
        Error(u"second %d%%\n", 2);
        AssertFailed(u"f.cpp", 3, u"third");
        // Called only to end the capture; the expected text is read from the log file instead.
        capture.Text();
    }
    // The file is detached before it is closed, or the next report would be written to a closed
    // file.
    SetLogFile(nullptr);
    File::Close(file);
    const std::string location = "f.cpp(3)";
    EXPECT_EQ(folder.ReadBytes("log.txt"),
              "first\nsecond 2%\n" + location + std::string(50 - location.size(), ' ') + ": assert! [third]\n");
}

TEST(AssertTest, CleanSourcePath) {
    // Each climb removes the folder before it: in a\b\c\../../d the first drops c and the second
    // drops b, leaving a\d. Forward slashes become backslashes even where nothing collapses.
    const struct {
        const Char* path;
        const char* expected;
    } cases[] = {
        {u"a\\b\\c\\../d/e.txt", "a\\b\\d\\e.txt"},
        {u"x\\y\\../z/w", "x\\z\\w"},
        {u"a\\b\\c\\../../d", "a\\d"},
        {u"a/b/c.cpp", "a\\b\\c.cpp"},
        {u"plain.cpp", "plain.cpp"},
        // Too few backslashes to climb out of: the collapsing stops.
        {u"../a/b", "..\\a\\b"},
        {u"a\\../b", "a\\..\\b"},
    };
    for (const auto& c : cases) EXPECT_EQ(U8(CleanSourcePath(c.path).CStr()), c.expected);
}

// A report names a source file inside the project, whatever folder and separators the build
// machine used.
TEST(AssertTest, ProjectSourcePathLeavesTheBuildMachineOut) {
    // The path is cut at the last folder called src, tests or bench. With src/.../src/engine that
    // is the second src, and with src/.../tests it is tests, so a src among the build machine's
    // own folders does not count. A bare file name stays as it is.
    const struct {
        const Char* path;
        const char* expected;
    } cases[] = {
        {u"../../src/game/entity/x.cpp", "src\\game\\entity\\x.cpp"},
        {u"..\\..\\src\\game\\entity\\x.cpp", "src\\game\\entity\\x.cpp"},
        {u"/home/builder/src/remaker/src/engine/debug/assert.cpp", "src\\engine\\debug\\assert.cpp"},
        {u"C:\\Users\\b\\remaker\\src\\game\\y.cpp", "src\\game\\y.cpp"},
        {u"/work/src/remaker/tests/engine/z_test.cpp", "tests\\engine\\z_test.cpp"},
        {u"/work/remaker/tests/fuzz/f.cpp", "tests\\fuzz\\f.cpp"},
        {u"/work/remaker/bench/startup.cpp", "bench\\startup.cpp"},
        {u"plain.cpp", "plain.cpp"},
    };
    for (const auto& c : cases) EXPECT_EQ(U8(ProjectSourcePath(c.path).CStr()), c.expected) << U8(c.path);
    // The assertion's report carries that path.
    StderrCapture capture;
    WriteDebugOutput(u"/home/builder/remaker/src/game/p.cpp", 22, u"assert! [x]\n", true);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves the padding and message open.
    EXPECT_EQ(capture.Text().rfind("src\\game\\p.cpp(22)", 0), 0u);
}

TEST(AssertTest, SystemErrorMessageHasNoLineBreaks) {
    const std::u16string message = GetSystemErrorMessage(2);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find(u'\n'), std::u16string::npos);
    EXPECT_EQ(message.find(u'\r'), std::u16string::npos);
}

// Last: once a dialog answers 1 the process shows no further assertion dialogs.
TEST(AssertTest, DialogAnswerOneStopsLaterAssertDialogs) {
    RecordingDialog dialog(1);
    {
        StderrCapture capture;
        AssertFailed(u"a\\b.cpp", 3, u"i >= 0");
        // The answer to the first dialog silences this one, yet its line still goes to standard
        // error.
        AssertFailed(u"a\\b.cpp", 4, u"j >= 0");
        const std::string text = capture.Text();
        EXPECT_NE(text.find("assert! [i >= 0]\n"), std::string::npos);
        EXPECT_NE(text.find("assert! [j >= 0]\n"), std::string::npos);
    }
    // The dialog text names the place first and the condition directly after it, with no line
    // break between.
    EXPECT_EQ(dialog.shown, (std::vector<std::u16string>{u"Assert|Assert @ a\\b.cpp(3)i >= 0"}));
    EXPECT_TRUE(AreAssertDialogsIgnored());
    // Error dialogs are still shown.
    StderrCapture capture;
    EXPECT_EQ(Error(u"e"), 1);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// Work done ahead on a helper thread runs under a hold: its reports are counted, not made,
// and a hold on one thread holds nothing on another.
TEST(ReportHoldTest, HeldReportsAreCountedNotMadeAndOnlyOnTheirOwnThread) {
    Testing::ReportRecorder reports;
    {
        ReportHold hold;
        ZV_ASSERT_MSG(false, u"held assertion");
        Error(u"held error %d", 1);
        Log(u"", 0, u"held log line");
        {
            ReportHold inner;
            Error(u"inner");
            EXPECT_EQ(inner.HeldCount(), 1);
        }
        // The outer hold counts its own assertion, error and log line plus the one held by the
        // inner hold: 3 + 1 = 4.
        EXPECT_EQ(hold.HeldCount(), 4);
        std::thread other([] { Error(u"made on another thread"); });
        // Joining inside the scope makes sure the other thread reports while this thread's hold is
        // still in force, and has finished before the recorder is read.
        other.join();
    }
    Error(u"made after the hold");
    // The checks below index into the errors, so a wrong count has to end the test here.
    ASSERT_EQ(reports.Errors().size(), 2u);
    EXPECT_EQ(reports.Errors()[0], u"made on another thread");
    EXPECT_EQ(reports.Errors()[1], u"made after the hold");
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Logs().empty());
}

}  // namespace
}  // namespace Zorv
