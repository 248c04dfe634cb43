// The shared shape of every conversion road, so that each one checks, reports and exits the
// same way.
//
// A road checks its source, reads its object under a CheckedRead and writes it:
//
//     if (!CheckSource(source)) return kExitFailed;
//     CheckedRead check(source, u"mesh");
//     ... the game's loader reads the source ...
//     if (!check.Succeeded(loaded)) return kExitFailed;
//     return WriteConvertedArchive(source, destination, isBinary,
//         [&](Archive& out) { out.WriteObject(u"MeshData", data); });
//
// ConvertArchiveFile does all of it for an object read from one archive.
//
// The guarantees, for every road:
// - Exit code kExitConverted only when the read consumed the whole source and the whole
//   destination was written; kExitFailed otherwise, with one message on the debugger output
//   channel (standard error).
// - The source is read strictly (see Archive::SetStrictReading): a line that no key of the
//   reader takes, a value that is not whole of its type, a binary source that ends early or
//   holds more bytes than the reader took, all fail with the file, the line (or byte offset),
//   the key expected and what was found. Limits of the game itself (over-long lists, unknown
//   enumeration names, over-long texts) keep their reports, add a warning line naming the
//   position, and do not fail. The reports made while reading are held back: a failed read
//   prints only its one message, a successful one prints them (at most a screenful).
// - Nothing is written when reading failed. The source is read completely and closed before
//   the destination is created.
// - The destination is written to a temporary file in its folder that replaces it only when
//   complete (keeping the permission bits of the file it replaces); a failure, SIGINT or
//   SIGTERM leaves an existing destination as it was and no temporary file behind. A
//   destination that exists and is not a regular file (a device, a pipe) is written directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/archive/archive.h"
#include "remaker/driver.h"

namespace Zorv {

// Reads the object from the opened source; false when the source does not hold one (after
// reporting why). Marking the archive failed has the same effect.
using ConversionRead = std::function<bool(Archive& source)>;
// Writes the object to the created destination; a failed write marks the archive failed.
using ConversionWrite = std::function<void(Archive& destination)>;

// True when the source can be read and is not empty; otherwise reports
// "cannot open 'x': <reason>" or "'x' is empty" and returns false.
bool CheckSource(const Char* source);
// The same check without the empty-file rule; the reason when it fails.
bool CanOpenSource(const Char* source, int& errorNumber);

// Holds the reports made while it is installed (from construction on) until Drop forgets
// them or PassOn prints them, at most a screenful of lines.
class ReportGate;
// How a failed binary read learns which road the file is for: the guess returns the type
// word of a road that reads it whole (never `kind` itself), or null.
void SetBinaryKindGuess(const Char* (*guess)(const Char* source, const Char* kind));
// Runs `step` with its reports dropped (a search whose misses the caller reports itself).
bool WithoutReports(const std::function<bool()>& step);

// The converter's checks around a road's read: strict reading of every archive opened while
// it lives, and the reports held back until the outcome is known.
class CheckedRead {
public:
    // `kind` is the road's name of its files ("mesh", "particle", "brushes", "entity").
    CheckedRead(const Char* source, const Char* kind);
    ~CheckedRead();
    CheckedRead(const CheckedRead&) = delete;
    CheckedRead& operator=(const CheckedRead&) = delete;

    // Decides after the loader returned (loaded: it reported no failure of its own): prints
    // the held-back reports and returns true, or prints the one message and returns false.
    bool Succeeded(bool loaded);

private:
    std::unique_ptr<ReportGate> m_Gate;
    std::u16string m_Source;
    std::u16string m_Kind;
    bool m_Decided = false;
    bool m_WasStrict = false;
};

// The whole road for an object read from one archive file (text or binary, detected).
int ConvertArchiveFile(const Char* source, const Char* destination, bool isBinary, const Char* kind,
                       const ConversionRead& read, const ConversionWrite& write);
// The same for a file of no particular kind (no kind is named in the messages).
inline int ConvertArchiveFile(const Char* source, const Char* destination, bool isBinary, const ConversionRead& read,
                              const ConversionWrite& write) {
    return ConvertArchiveFile(source, destination, isBinary, u"", read, write);
}
// The writing half: creates the destination archive (binary when isBinary, else text, with
// plain floats), runs write, closes it and checks that everything reached the file.
int WriteConvertedArchive(const Char* source, const Char* destination, bool isBinary, const ConversionWrite& write);
// Writes bytes as the destination with the same guarantees (the byte-copying roads).
int WriteConvertedBytes(const Char* source, const Char* destination, const std::vector<uint8_t>& bytes);
// Reports why a conversion failed (printf-style, one line) and returns kExitFailed.
int ReportConversionFailure(const Char* format, ...);

}  // namespace Zorv
