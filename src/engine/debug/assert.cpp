/*
 * Carries assertions, log lines and errors to whatever output is installed, then returns to the
 * caller. Each such report first asks whether its thread is under a hold, which only counts it. A
 * log sink, when set, takes the report in place of all other output; without one the text goes to
 * the debug output and the log file, and assertions and errors may also raise a dialog through the
 * hook. The path functions shorten source paths for the location column.
 */
#include "engine/debug/assert.h"

#include <string>

#include "engine/debug/source_path.h"

#include "engine/file/file.h"
#include "engine/platform/debug_output.h"

namespace Zorv {

namespace {

constexpr int kReportSize = 4096;
constexpr int kLocationWidth = 50;

// The setters keep bare pointers and nothing here deletes them, so an installed object must
// outlive its use or be replaced by null first.
LogSink* g_LogSink = nullptr;
ErrorDialogHook* g_ErrorDialogHook = nullptr;
File* g_LogFile = nullptr;
bool (*g_IgnoreAssertsQuery)() = nullptr;
bool (*g_ShowErrorsQuery)() = nullptr;
// Set once a dialog answered 1; never cleared.
bool g_IgnoreAssertDialogs = false;

// True when the report is held (counted instead of made).
bool Held() {
    if (ReportHoldState::t_HoldDepth == 0) return false;
    // The count is not reset when a hold ends: each hold measures from the value it saw at its own
    // start, and an outer hold may still be measuring.
    ++ReportHoldState::t_HeldReports;
    return true;
}

}  // namespace


void SetLogSink(LogSink* sink) { g_LogSink = sink; }
LogSink* GetLogSink() { return g_LogSink; }
void SetErrorDialogHook(ErrorDialogHook* hook) { g_ErrorDialogHook = hook; }
void SetLogFile(File* file) { g_LogFile = file; }
void SetIgnoreAssertsQuery(bool (*query)()) { g_IgnoreAssertsQuery = query; }
void SetShowErrorsQuery(bool (*query)()) { g_ShowErrorsQuery = query; }
bool AreAssertsIgnored() { return g_IgnoreAssertsQuery != nullptr && g_IgnoreAssertsQuery(); }
bool AreAssertDialogsIgnored() { return g_IgnoreAssertDialogs; }

void Assert(bool condition, const Char* expression, const Char* file, int line) {
    if (condition) return;
    // Asked before the options below, so a held thread counts the failure even where an option or
    // a debugger would have silenced it. AssertFailed asks again for its direct callers; nothing
    // is counted twice, since a held report ends here.
    if (Held()) return;
    if (AreAssertsIgnored()) return;
    // Under a debugger a failed assertion is silent.
    if (Platform::IsDebuggerPresent()) return;
    AssertFailed(file, line, expression);
}

void AssertFailed(const Char* file, int line, const Char* expression) {
    if (Held()) return;
    if (expression == nullptr) expression = u"";
    if (file == nullptr) file = u"";
    if (g_LogSink != nullptr) {
        g_LogSink->Write(file, line, expression, true);
        return;
    }
    {
        FixedString<kReportSize> text;
        text.Format(u"assert! [%s]\n", expression);
        WriteDebugOutput(file, line, text.CStr(), true);
    }
    // Only the dialog is skipped once it was answered with 1; the text above is still written, and
    // the dialogs of ReportError do not look at this flag.
    if (!g_IgnoreAssertDialogs) {
        FixedString<kReportSize> text;
        text.Format(u"Assert @ %s(%d)\n\n%s", file, line, expression);
        if (ShowErrorDialog(u"Assert", text.CStr()) == 1) g_IgnoreAssertDialogs = true;
    }
}

void Log(const Char* file, int line, const Char* format, ...) {
    if (Held()) return;
    FixedString<kReportSize> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    if (g_LogSink != nullptr) {
        g_LogSink->Write(file ? file : u"", line, text.CStr(), false);
        return;
    }
    WriteDebugOutput(file, line, text.CStr(), false);
}

namespace {

// Gives 0 when the report is held or no dialog is shown, 2 when a sink took it, and otherwise the
// hook's answer. The empty file and the line -1 tell the sink that there is no place to name.
int ReportError(const Char* text) {
    if (Held()) return 0;
    if (g_LogSink != nullptr) {
        g_LogSink->Write(u"", -1, text, true);
        return 2;
    }
    WriteDebugOutput(u"", -1, text, false);
    return ShowErrorDialog(u"Error", text);
}

}  // namespace

int Error(const Char* format, ...) {
    FixedString<kReportSize> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    return ReportError(text.CStr());
}

int ErrorAt(const Char*, int, const Char* format, ...) {
    FixedString<kReportSize> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    // The finished text is reported as it is, never formatted a second time.
    return ReportError(text.CStr());
}

void WriteDebugOutput(const Char* file, int line, const Char* text, bool withLocation) {
    FixedString<kReportSize> output;
    if (withLocation) {
        const FixedString<256> cleaned = ProjectSourcePath(file ? file : u"");
        FixedString<256> location;
        location.Format(u"%s(%d)", cleaned.CStr(), line);
        // The location is padded on the right so that the texts line up: "src\engine\a.cpp(12)"
        // has 20 characters and gets 30 spaces before the colon.
        output.Format(u"%-*s: %s", kLocationWidth, location.CStr(), text ? text : u"");
    } else {
        output = text ? text : u"";
    }
    Platform::OutputDebugText(output.CStr());
    WriteLogFile(output.CStr());
}

// A dialog that is not shown answers 0, so AssertFailed cannot take a suppressed one for the
// answer 1.
int ShowErrorDialog(const Char* title, const Char* text) {
    if (g_ShowErrorsQuery != nullptr && !g_ShowErrorsQuery()) return 0;
    if (g_ErrorDialogHook == nullptr) return 0;
    FixedString<kReportSize> shown(text ? text : u"");
    StringLibrary::RemoveSubString(shown.GetBuffer(), u"\n");
    return g_ErrorDialogHook->Show(title ? title : u"", shown.CStr());
}

void WriteLogFile(const Char* text) {
    // The text goes in as an argument, because a percent sign in it would otherwise be read as a
    // format.
    if (g_LogFile != nullptr) File::WriteText(g_LogFile, u"%s", text ? text : u"");
}

// Resolves each "../" by cutting out the directory before it, then turns every slash into a
// backslash. "C:\p\build\../src/a.cpp" is first joined to "C:\p\build\src/a.cpp", split at its
// last backslash, stripped of "\build" and ends as "C:\p\src\a.cpp".
FixedString<256> CleanSourcePath(const Char* path) {
    FixedString<256> result(path ? path : u"");
    for (;;) {
        const Char* parent = StringLibrary::Find(result.CStr(), u"../");
        if (parent == nullptr) break;
        const int at = static_cast<int>(parent - result.CStr());
        // Head and tail around the "../".
        FixedString<256> joined;
        StringLibrary::CopySubString(joined.GetBuffer(), result.CStr(), 0, at);
        joined.Append(result.CStr() + at + 3);
        // Two backslashes are needed: one before the end part and one before the directory
        // that the "../" climbs out of.
        const Char* last = StringLibrary::FindLastChar(joined.CStr(), u'\\');
        // With no directory left to remove, the result keeps its "../" and only its slashes are
        // changed; going on would find the same "../" forever.
        if (last == nullptr) break;
        const int lastAt = static_cast<int>(last - joined.CStr());
        FixedString<256> endPart(joined.CStr() + lastAt + 1);
        joined.Data()[lastAt] = 0;
        const Char* previous = StringLibrary::FindLastChar(joined.CStr(), u'\\');
        if (previous == nullptr) break;
        joined.Data()[previous - joined.CStr()] = 0;
        joined.Append(u"\\");
        joined.Append(endPart.CStr());
        result = joined.CStr();
    }
    for (Char* p = result.Data(); *p != 0; ++p) {
        if (*p == u'/') *p = u'\\';
    }
    return result;
}

// Cuts off everything before the project's top folder, so that reports do not depend on where the
// project lies: "C:\src\p\src\a.cpp" gives "src\a.cpp". A path without such a folder comes back
// whole, only cleaned.
FixedString<256> ProjectSourcePath(const Char* path) {
    const FixedString<256> cleaned = CleanSourcePath(path);
    // The added backslash lets a relative path such as "src\a.cpp" match "\src\" at its very
    // start.
    const std::u16string text = std::u16string(u"\\") + cleaned.CStr();
    // The project's top folders; the rightmost one names where the project begins.
    size_t best = std::u16string::npos;
    for (const Char* folder : {u"\\src\\", u"\\tests\\", u"\\bench\\", u"\\fuzz\\"}) {
        const size_t at = text.rfind(folder);
        if (at != std::u16string::npos && (best == std::u16string::npos || at > best)) best = at;
    }
    if (best == std::u16string::npos) return cleaned;
    // The fuzz targets' tests live in tests\fuzz.
    static constexpr size_t kTests = 6;  // "\tests"
    // For "\tests\fuzz\x.cpp" the rightmost match is "\fuzz\" at 6; stepping back 6 gives 0, and
    // the result is "tests\fuzz\x.cpp".
    if (best >= kTests && text.compare(best - kTests, kTests, u"\\tests") == 0 &&
        text.compare(best, 6, u"\\fuzz\\") == 0) {
        best -= kTests;
    }
    return FixedString<256>(text.c_str() + best + 1);
}

const Char* GetSystemErrorMessage(int32_t code) {
    // One buffer serves all calls, so the returned text holds only until the next call; copy it to
    // keep it.
    static FixedString<1024> message;
    message = Platform::GetErrorMessageText(code).c_str();
    StringLibrary::RemoveSubString(message.GetBuffer(), u"\n");
    StringLibrary::RemoveSubString(message.GetBuffer(), u"\r");
    return message.CStr();
}

}  // namespace Zorv
