#include "remaker/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/archive/file_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/platform/file_system.h"

namespace Zorv {

namespace {

std::u16string WithLineEnd(const std::u16string& text) {
    return !text.empty() && text.back() == u'\n' ? text : text + u"\n";
}

std::u16string SystemReason(int errorNumber) { return StringConvert::FromUtf8(std::strerror(errorNumber)); }

// ---------------------------------------------------------------------------------------
// The temporary file of a destination being written, removed if the process is stopped by
// SIGINT or SIGTERM before it replaced the destination. The handler may only use what is
// safe in a signal handler: the path is kept as bytes in a fixed buffer.

char g_PendingTemporary[4096];
volatile sig_atomic_t g_HasPendingTemporary = 0;
struct sigaction g_PreviousInterrupt;
struct sigaction g_PreviousTerminate;

void RemovePendingTemporaryAndStop(int signalNumber) {
    if (g_HasPendingTemporary) ::unlink(g_PendingTemporary);
    g_HasPendingTemporary = 0;
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void WatchTemporary(const std::string& path) {
    if (path.size() >= sizeof g_PendingTemporary) return;
    std::memcpy(g_PendingTemporary, path.c_str(), path.size() + 1);
    g_HasPendingTemporary = 1;
    struct sigaction action {};
    action.sa_handler = &RemovePendingTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_PreviousInterrupt);
    ::sigaction(SIGTERM, &action, &g_PreviousTerminate);
}

void StopWatchingTemporary() {
    if (!g_HasPendingTemporary) return;
    ::sigaction(SIGINT, &g_PreviousInterrupt, nullptr);
    ::sigaction(SIGTERM, &g_PreviousTerminate, nullptr);
    g_HasPendingTemporary = 0;
}

// Where a destination is written: a temporary file beside it, renamed over it once complete;
// or, for an existing destination that is not a regular file (a device, a pipe), the
// destination itself.
class Destination {
public:
    explicit Destination(const Char* path) : m_Path(path) {}
    ~Destination() { Abandon(); }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool Begin(int& errorNumber) {
        m_Target = Platform::ResolvePath(m_Path.c_str(), true);
        if (m_Target.empty()) {
            errorNumber = ENOENT;
            return false;
        }
        struct stat info;
        if (::stat(m_Target.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                errorNumber = EISDIR;
                return false;
            }
            if (!S_ISREG(info.st_mode)) {
                m_Direct = true;
                return true;
            }
            m_Mode = info.st_mode & 07777;
            // A link is followed: the file it names is replaced, the link stays.
            struct stat linkInfo;
            if (::lstat(m_Target.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
                if (char* real = ::realpath(m_Target.c_str(), nullptr)) {
                    m_Target = real;
                    std::free(real);
                }
            }
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            m_Mode = 0666 & ~mask;
        }
        const size_t slash = m_Target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : m_Target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? m_Target : m_Target.substr(slash + 1);
        std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + name + ".remaker-XXXXXX";
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) {
            errorNumber = errno;
            return false;
        }
        ::close(descriptor);
        Platform::NoteEntryChange();
        m_Temporary = pattern;
        WatchTemporary(m_Temporary);
        return true;
    }

    // The path the writer opens, in the engine's form.
    std::u16string WritePath() const {
        return m_Direct ? m_Path : StringConvert::FromUtf8(m_Temporary);
    }

    bool Commit(int& errorNumber) {
        if (m_Direct) return true;
        if (::chmod(m_Temporary.c_str(), m_Mode) != 0 || ::rename(m_Temporary.c_str(), m_Target.c_str()) != 0) {
            errorNumber = errno;
            return false;
        }
        Platform::NoteEntryChange();
        m_Temporary.clear();
        StopWatchingTemporary();
        return true;
    }

    void Abandon() {
        if (m_Temporary.empty()) return;
        ::unlink(m_Temporary.c_str());
        Platform::NoteEntryChange();
        m_Temporary.clear();
        StopWatchingTemporary();
    }

private:
    std::u16string m_Path;
    std::string m_Target;
    std::string m_Temporary;
    mode_t m_Mode = 0644;
    bool m_Direct = false;
};

enum class Produced { Written, NotCreated, WriteFailed };
struct Outcome {
    Produced produced;
    int errorNumber;  // the system's reason, 0 when there is none
};

// The kinds of file a first key names, for the message of a file given to the wrong road.
const Char* KindOfFirstKey(const std::u16string& key) {
    if (key == u"MeshData") return u"mesh";
    if (key == u"ParticleSimulation") return u"particle";
    if (key == u"onlyLoadOnDemand") return u"brushes";
    if (key == u"entityType") return u"entity";
    return nullptr;
}

const Char* (*g_BinaryKindGuess)(const Char* source, const Char* kind) = nullptr;

// A text file whose header is the old form's, "TXT" with no version line after it (the
// first line holds "TXT" and no "2", as the form is detected).
bool IsOldFormText(const Char* source) {
    const std::string path = Platform::ResolvePath(source);
    FILE* stream = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (stream == nullptr) return false;
    char line[256];
    const bool read = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    if (!read) return false;
    const std::string first(line);
    return first.find("TXT") != std::string::npos && first.find('2') == std::string::npos;
}

std::u16string DescribeProblem(const std::u16string& source, const std::u16string& kind, const ReadProblem& p) {
    FixedString<4096> text;
    if (p.line > 0) {
        text.Format(u"%s:%d: ", source.c_str(), p.line);
    } else {
        text.Format(u"%s: byte %lld: ", source.c_str(), static_cast<long long>(p.offset));
    }
    std::u16string message = text.CStr();
    // Texts of the file are quoted; descriptions of what was there are not.
    const bool quote = p.line > 0 && p.found != u"the end of the file";
    const std::u16string found = quote ? u"\"" + p.found + u"\"" : p.found;
    if (const std::u16string reason = ReadProblemReason(p); !reason.empty()) {
        message += reason;
    } else if (p.line == 0 && p.wanted == kCountTooLarge) {
        // A binary file has nothing after a count but what it counts: a cut file, or no count.
        message += u"\"" + p.expected + u"\" counts " + p.found +
                   u" entries, more than the rest of the file can hold: the file ends early or the count is wrong";
    } else if (!p.wanted.empty()) {
        message += u"expected " + p.wanted + u" for \"" + p.expected + u"\", found " + found;
    } else if (p.expected.empty()) {
        message += u"expected the end of the file, found " + found;
    } else {
        message += u"expected \"" + p.expected + u"\", found " + found;
    }
    // A line the reader does not take in a file of the old form: its keys are the old ones.
    if (p.line > 0 && p.wanted.empty() && IsOldFormText(source.c_str())) {
        message += u" (the file's header is \"TXT\" alone: it is read in the old form of no archive version, whose "
                   u"keys differ; start it with \"TXT2\" and \"VyreArchiveVersion 194\")";
    }
    const Char* looksLike = KindOfFirstKey(p.firstKey);
    if (looksLike != nullptr && kind != looksLike) {
        message += u" (this looks like a file for \"remaker ";
        message += looksLike;
        message += u"\": its first key is \"" + p.firstKey + u"\")";
    } else if (p.line == 0 && g_BinaryKindGuess != nullptr) {
        // A binary file has no keys: the roads that read it whole say what it is.
        const Char* guessed = g_BinaryKindGuess(source.c_str(), kind.c_str());
        if (guessed != nullptr) {
            message += u" (this looks like a file for \"remaker ";
            message += guessed;
            message += u"\": that type reads it whole)";
        }
    }
    return message + u"\n";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The reports made while a road reads (or writes) are held here; after the outcome they are
// either dropped (a failure prints its one message instead) or passed on, at most a
// screenful of lines.
class ReportGate final : private LogSink {
public:
    ReportGate() : m_Previous(GetLogSink()) { SetLogSink(this); }
    ~ReportGate() { Restore(); }
    ReportGate(const ReportGate&) = delete;
    ReportGate& operator=(const ReportGate&) = delete;

    // The text of the last error report held (a loader's reason for refusing the file).
    const std::u16string& LastError() const { return m_LastError; }
    bool HasError() const { return m_HasError; }

    void Drop() {
        Restore();
        m_Held.clear();
    }

    void PassOn() {
        Restore();
        constexpr int kScreenLines = 40;
        int lines = 0;
        size_t shown = 0;
        for (; shown < m_Held.size(); ++shown) {
            const Held& h = m_Held[shown];
            int textLines = 1;
            for (Char c : h.text) textLines += c == u'\n' ? 1 : 0;
            if (lines > 0 && lines + textLines > kScreenLines) break;
            lines += textLines;
            // Each report on lines of its own, also one whose text has no line end.
            const std::u16string text = WithLineEnd(h.text);
            if (!h.isError) {
                Log(h.file.c_str(), h.line, u"%s", text.c_str());
            } else if (h.line < 0) {
                Error(u"%s", text.c_str());
            } else {
                AssertFailed(h.file.c_str(), h.line, h.text.c_str());
            }
        }
        const size_t more = m_Held.size() - shown + m_NotHeld;
        if (more > 0) Log(u"", 0, u"(%d more reports not shown)\n", static_cast<int>(more));
        m_Held.clear();
    }

private:
    struct Held {
        std::u16string file;
        int line;
        std::u16string text;
        bool isError;
    };

    void Write(const Char* file, int line, const Char* text, bool isError) override {
        if (isError && line < 0) {
            m_LastError = text ? text : u"";
            m_HasError = true;
        }
        constexpr size_t kMostHeld = 200;
        if (m_Held.size() < kMostHeld) {
            m_Held.push_back({file ? file : u"", line, text ? text : u"", isError});
        } else {
            ++m_NotHeld;
        }
    }

    void Restore() {
        if (!m_Installed) return;
        SetLogSink(m_Previous);
        m_Installed = false;
    }

    LogSink* m_Previous;
    bool m_Installed = true;
    std::vector<Held> m_Held;
    size_t m_NotHeld = 0;
    std::u16string m_LastError;
    bool m_HasError = false;
};

void SetBinaryKindGuess(const Char* (*guess)(const Char* source, const Char* kind)) { g_BinaryKindGuess = guess; }

bool WithoutReports(const std::function<bool()>& step) {
    ReportGate reports;
    const bool result = step();
    reports.Drop();
    return result;
}

CheckedRead::CheckedRead(const Char* source, const Char* kind)
    : m_Source(source ? source : u""), m_Kind(kind ? kind : u"") {
    FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
    m_WasStrict = system->IsStrictReading();
    system->SetStrictReading(true);
    ReadProblem stale;
    system->TakeReadProblem(stale);
    m_Gate = std::make_unique<ReportGate>();
}

CheckedRead::~CheckedRead() {
    if (!m_Decided) m_Gate->Drop();
    g_Core->GetFileArchiveSystem()->SetStrictReading(m_WasStrict);
}

bool CheckedRead::Succeeded(bool loaded) {
    m_Decided = true;
    ReadProblem problem;
    const bool hasProblem = g_Core->GetFileArchiveSystem()->TakeReadProblem(problem);
    if (loaded && !hasProblem) {
        m_Gate->PassOn();
        return true;
    }
    // A loader that refused the file has said why; what it left unread is no news then.
    const bool problemIsTheCause = hasProblem && (!problem.afterObject || loaded);
    const bool hadError = m_Gate->HasError();
    const std::u16string loaderReason = m_Gate->LastError();
    m_Gate->Drop();
    if (problemIsTheCause) {
        Error(u"%s", DescribeProblem(m_Source, m_Kind, problem).c_str());
    } else if (hadError) {
        // The loader's reason on one line, after the file it is about.
        std::u16string reason = loaderReason;
        while (!reason.empty() && reason.back() == u'\n') reason.pop_back();
        for (Char& c : reason) {
            if (c == u'\n') c = u' ';
        }
        if (reason.find(m_Source) == std::u16string::npos) reason = m_Source + u": " + reason;
        Error(u"%s\n", reason.c_str());
    } else {
        Error(u"%s: its data is incomplete or invalid; nothing was written\n", m_Source.c_str());
    }
    return false;
}

// ---------------------------------------------------------------------------------------

namespace {

// Writes through produce into the destination's temporary file and puts it in place.
int ProduceDestination(const Char* destination, const std::function<Outcome(const Char* path)>& produce) {
    ReportGate reports;
    Destination target(destination);
    int errorNumber = 0;
    if (!target.Begin(errorNumber)) {
        reports.Drop();
        return ReportConversionFailure(u"Could not write '%s': %s\n", destination, SystemReason(errorNumber).c_str());
    }
    const std::u16string path = target.WritePath();
    const Outcome outcome = produce(path.c_str());
    if (outcome.produced != Produced::Written) {
        // The one message below says why; what the writers reported on the way is dropped.
        reports.Drop();
        target.Abandon();
        const std::u16string reason = outcome.errorNumber != 0 ? SystemReason(outcome.errorNumber)
                                      : outcome.produced == Produced::NotCreated
                                          ? std::u16string(u"the file cannot be created")
                                          : std::u16string(u"writing failed");
        return ReportConversionFailure(u"Could not write '%s': %s\n", destination, reason.c_str());
    }
    if (!target.Commit(errorNumber)) {
        reports.Drop();
        target.Abandon();
        return ReportConversionFailure(u"Could not write '%s': %s\n", destination, SystemReason(errorNumber).c_str());
    }
    reports.PassOn();
    return kExitConverted;
}

}  // namespace

bool CanOpenSource(const Char* source, int& errorNumber) {
    const std::string path = Platform::ResolvePath(source ? source : u"");
    if (path.empty()) {
        errorNumber = ENOENT;
        return false;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        errorNumber = errno;
        return false;
    }
    struct stat info;
    const bool isFolder = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(descriptor);
    if (isFolder) {
        errorNumber = EISDIR;
        return false;
    }
    return true;
}

bool CheckSource(const Char* source) {
    int errorNumber = 0;
    if (!CanOpenSource(source, errorNumber)) {
        ReportConversionFailure(u"cannot open '%s': %s\n", source, SystemReason(errorNumber).c_str());
        return false;
    }
    struct stat info;
    const std::string path = Platform::ResolvePath(source);
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
        ReportConversionFailure(u"'%s' is empty\n", source);
        return false;
    }
    return true;
}

int ReportConversionFailure(const Char* format, ...) {
    FixedString<2048> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    Error(u"%s", text.CStr());
    return kExitFailed;
}

int ConvertArchiveFile(const Char* source, const Char* destination, bool isBinary, const Char* kind,
                       const ConversionRead& read, const ConversionWrite& write) {
    if (!CheckSource(source)) return kExitFailed;
    bool ok = false;
    {
        CheckedRead check(source, kind);
        FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
        Archive* archive = system->OpenReadArchive(source, false);
        if (archive != nullptr) {
            ok = read(*archive);
            ok = ok && !archive->HasFailed();
            system->CloseArchive(archive);
        }
        ok = check.Succeeded(ok);
    }
    if (!ok) return kExitFailed;
    return WriteConvertedArchive(source, destination, isBinary, write);
}

int WriteConvertedArchive(const Char*, const Char* destination, bool isBinary, const ConversionWrite& write) {
    return ProduceDestination(destination, [&](const Char* path) {
        FileArchiveSystem* system = g_Core->GetFileArchiveSystem();
        Archive* archive =
            system->CreateWriteArchive(path, false, isBinary ? ArchiveType::Binary : ArchiveType::Text);
        if (archive == nullptr) return Outcome{Produced::NotCreated, errno};
        write(*archive);
        bool ok = !archive->HasFailed();
        int errorNumber = 0;
        if (File* file = archive->GetFile()) {
            ok = file->Flush() && ok;
            errorNumber = file->GetErrorNumber();
        }
        system->CloseArchive(archive);
        return Outcome{ok ? Produced::Written : Produced::WriteFailed, ok ? 0 : errorNumber};
    });
}

int WriteConvertedBytes(const Char*, const Char* destination, const std::vector<uint8_t>& bytes) {
    return ProduceDestination(destination, [&](const Char* path) {
        File* file = File::Open(path, FileAccess::Write, FileTranslation::Binary);
        if (file == nullptr) return Outcome{Produced::NotCreated, errno};
        bool ok = bytes.empty() || file->Write(bytes.data(), 1, bytes.size()) == bytes.size();
        ok = file->Flush() && ok;
        const int errorNumber = file->GetErrorNumber();
        File::Close(file);
        return Outcome{ok ? Produced::Written : Produced::WriteFailed, ok ? 0 : errorNumber};
    });
}

}  // namespace Zorv
