// Records the assertion reports, log lines and error reports made while it lives, instead of
// writing them to the debugger output, so a test can check exactly what was reported.
#pragma once

#include <string>
#include <vector>

#include "engine/debug/assert.h"

namespace Zorv::Testing {

class ReportRecorder : private LogSink {
public:
    enum class Kind { Assert, Log, Error };
    struct Report {
        Kind kind;
        std::u16string text;
    };

    // A recorder made while another records takes the reports until it goes; then the outer
    // one records again.
    ReportRecorder() : m_Previous(GetLogSink()) { SetLogSink(this); }
    ~ReportRecorder() { SetLogSink(m_Previous); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    const std::vector<Report>& All() const { return m_Reports; }
    void Clear() { m_Reports.clear(); }
    bool IsEmpty() const { return m_Reports.empty(); }
    // Nothing reported but log lines that begin with the prefix (for example the log of each
    // unit sound that the sound system does not know while a definition is read).
    bool IsEmptyExceptLogsStartingWith(const std::u16string& prefix) const {
        for (const Report& r : m_Reports) {
            if (r.kind != Kind::Log || r.text.rfind(prefix, 0) != 0) return false;
        }
        return true;
    }

    // Texts of one kind, in the order reported.
    std::vector<std::u16string> Texts(Kind kind) const {
        std::vector<std::u16string> texts;
        for (const Report& r : m_Reports) {
            if (r.kind == kind) texts.push_back(r.text);
        }
        return texts;
    }
    std::vector<std::u16string> Asserts() const { return Texts(Kind::Assert); }
    std::vector<std::u16string> Logs() const { return Texts(Kind::Log); }
    std::vector<std::u16string> Errors() const { return Texts(Kind::Error); }
    int Count(Kind kind, const std::u16string& text) const {
        int n = 0;
        for (const Report& r : m_Reports) n += (r.kind == kind && r.text == text) ? 1 : 0;
        return n;
    }
    int CountAsserts(const std::u16string& expression) const { return Count(Kind::Assert, expression); }

private:
    // Assertions arrive with their source line, errors with line -1, log lines as not errors.
    void Write(const Char*, int line, const Char* text, bool isError) override {
        const Kind kind = !isError ? Kind::Log : (line < 0 ? Kind::Error : Kind::Assert);
        m_Reports.push_back({kind, text ? std::u16string(text) : std::u16string()});
    }

    LogSink* m_Previous;
    std::vector<Report> m_Reports;
};

}  // namespace Zorv::Testing
