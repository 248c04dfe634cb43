// Assertions, logging and error reports: they report and execution goes on.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class LogSink {
public:
    virtual void Write(const Char* file, int line, const Char* text, bool isError) = 0;

protected:
    ~LogSink() = default;
};

class ErrorDialogHook {
public:
    virtual int Show(const Char* title, const Char* text) = 0;

protected:
    ~ErrorDialogHook() = default;
};

class File;

void Assert(bool condition, const Char* expression, const Char* file, int line);
void AssertFailed(const Char* file, int line, const Char* expression);
void Log(const Char* file, int line, const Char* format, ...);
int Error(const Char* format, ...);
int ErrorAt(const Char* file, int line, const Char* format, ...);
void WriteDebugOutput(const Char* file, int line, const Char* text, bool withLocation);
int ShowErrorDialog(const Char* title, const Char* text);
void WriteLogFile(const Char* text);
FixedString<256> CleanSourcePath(const Char* path);
const Char* GetSystemErrorMessage(int32_t code);

// While a hold is alive on a thread, the reports made on that thread (assertions, log lines,
// errors) are not made but counted. Work done ahead of its turn on a helper thread runs
// under a hold: when it would have reported anything, its result is dropped and the work is
// done again in its turn, where the reports are made as usual. Holds nest.
namespace ReportHoldState {
// The thread's open holds and the reports held on it so far (inline: the target searches open a
// hold for every candidate they look at).
inline thread_local int t_HoldDepth = 0;
inline thread_local int t_HeldReports = 0;
}  // namespace ReportHoldState

class ReportHold {
public:
    ReportHold() : m_CountAtStart(ReportHoldState::t_HeldReports) { ++ReportHoldState::t_HoldDepth; }
    ~ReportHold() { --ReportHoldState::t_HoldDepth; }
    ReportHold(const ReportHold&) = delete;
    ReportHold& operator=(const ReportHold&) = delete;
    // Reports held on this thread since this hold began.
    int HeldCount() const { return ReportHoldState::t_HeldReports - m_CountAtStart; }

private:
    int m_CountAtStart;
};

// Process-wide report state; none of it is installed by the converter itself.
void SetLogSink(LogSink* sink);
LogSink* GetLogSink();
void SetErrorDialogHook(ErrorDialogHook* hook);
void SetLogFile(File* file);
// The game debug menu's "Ignore Asserts" option; off until the menu exists.
void SetIgnoreAssertsQuery(bool (*query)());
bool AreAssertsIgnored();
// The settings' "ShowErrors" value once the settings are set up: false suppresses every
// dialog. Until a query is installed dialogs are allowed (the hook decides).
void SetShowErrorsQuery(bool (*query)());
// Whether a dialog hook has asked that no further assertion dialogs be shown.
bool AreAssertDialogsIgnored();

}  // namespace Zorv

#define ZV_WIDEN2(x) u##x
#define ZV_WIDEN(x) ZV_WIDEN2(x)

// The inline form used at the call sites: the condition is tested first, then the
// "Ignore Asserts" option, then whether a debugger is attached.
#define ZV_ASSERT(cond)                                                                   \
    do {                                                                                  \
        if (!(cond)) ::Zorv::Assert(false, ZV_WIDEN(#cond), ZV_WIDEN(__FILE__), __LINE__); \
    } while (0)
// Reports with a fixed expression text (the Parts quote the exact text of each assertion).
#define ZV_ASSERT_MSG(cond, text)                                                         \
    do {                                                                                  \
        if (!(cond)) ::Zorv::Assert(false, text, ZV_WIDEN(__FILE__), __LINE__);           \
    } while (0)
#define ZV_LOG(...) ::Zorv::Log(ZV_WIDEN(__FILE__), __LINE__, __VA_ARGS__)
#define ZV_ERROR_AT(...) ::Zorv::ErrorAt(ZV_WIDEN(__FILE__), __LINE__, __VA_ARGS__)
