/*
 * Holds the behaviour that archive forms share: fallbacks for the optional fast paths, the record
 * of the first strict problem, and the checks on counts and enumeration names. ArchiveReader takes
 * a raw value through the virtual reads, then tests it before the caller can use it. A refused
 * count passes through RejectCount, which marks the archive failed and hands back zero, so loops
 * over the list do nothing. Strict reading keeps one problem and stops there, while the game's
 * reading reports and goes on.
 */
#include "engine/archive/archive.h"

#include <cstdarg>

#include "engine/archive/archive_io.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/debug/assert.h"
#include "engine/string/enum_names.h"

namespace Zorv {

void Archivable::Load(Archive& archive, int) { ReadContents(archive); }

// The destructor is pure virtual, yet derived destructors still call it, so it needs this body to
// link.
Archive::~Archive() = default;

void Archive::ReadPackedInt(const Char* label, int& value, int) { ReadInt(label, value); }

// These fallbacks move nothing and say so, which sends the caller to its one-by-one transfer; an
// override may return true only once the whole block is moved.
bool Archive::ReadFloatBlock(float*, int) { return false; }
bool Archive::WriteFloatBlock(const float*, int) { return false; }
bool Archive::ReadIntBlock(int32_t*, int) { return false; }
bool Archive::WriteIntBlock(const int32_t*, int) { return false; }
bool Archive::WriteIntRun(const Char*, const int32_t*, int) { return false; }
int Archive::ReadRecords(const Char*, int, int, RecordTable&) { return 0; }
bool Archive::WriteRecords(const Char*, int, int, RecordTable&) { return false; }
void Archive::WritePackedInt(const Char* label, const int& value, int) { WriteInt(label, value); }

// A version can be set once and must be reset to -1 before another is accepted: after 3, a call
// with 4 asserts and leaves 3 in place.
void Archive::SetVersion(int version) {
    ZV_ASSERT_MSG(version == -1 || m_Version == -1, u"version == -1 || _version == -1");
    if (version == -1 || m_Version == -1) m_Version = version;
}

void Archive::RecordProblem(const Char* expected, const Char* found, bool afterObject, const Char* wanted) {
    // Comes before the early return, so a problem that is not recorded still marks the archive
    // failed.
    MarkFailed();
    if (!m_Strict || m_Problem.present) return;
    m_Problem.present = true;
    m_Problem.afterObject = afterObject;
    m_Problem.expected = expected ? expected : u"";
    m_Problem.found = found ? found : u"";
    m_Problem.wanted = wanted ? wanted : u"";
    DescribePosition(m_Problem);
}

void Archive::Warn(const Char* format, ...) {
    if (!m_Strict) return;
    FixedString<4096> text;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(text.GetBuffer(), format, args);
    va_end(args);
    // A local problem serves only to fetch the position; m_Problem stays untouched, so a warning
    // neither stops the reading nor fails the archive.
    ReadProblem where;
    DescribePosition(where);
    if (where.line > 0) {
        Log(u"", 0, u"%s:%d: warning: %s\n", DescribeSource(), where.line, text.CStr());
    } else {
        Log(u"", 0, u"%s: byte %lld: warning: %s\n", DescribeSource(), static_cast<long long>(where.offset),
            text.CStr());
    }
}

int RejectCount(Archive& archive, const Char* label, int count) {
    // After a stop the read left the count as it was, so it says nothing about the file and gets
    // no second report.
    if (archive.HasStopped()) return 0;
    if (archive.IsStrictReading()) {
        FixedString<64> found;
        found.Format(u"%d", count);
        if (count < 0) {
            FixedString<512> reason;
            reason.Format(u"\"%s\" is %d, but a count cannot be negative", label ? label : u"", count);
            RecordReadProblemReason(archive, label, reason.CStr(), found.CStr());
        } else {
            archive.RecordProblem(label, found.CStr(), false, kCountTooLarge);
        }
        return 0;
    }
    Error(u"Invalid count %d for '%s': the file cannot hold that many entries.\n", count, label);
    archive.MarkFailed();
    return 0;
}

void ArchiveReader::ListCount(const Char* label, int& count, int minBytesPerElement, const Char* negativeReport) {
    m_Archive.ReadInt(label, count);
    // A size below one would make the product below zero or negative and let any count through.
    if (minBytesPerElement < 1) minBytesPerElement = 1;
    // In the game a count of zero or less is an empty list, and the reading goes on. A
    // conversion refuses it: the file it would write would have lost the list unseen.
    if (count < 0 && !m_Archive.IsStrictReading()) {
        if (negativeReport != nullptr) ZV_ASSERT_MSG(false, negativeReport);
        count = 0;
        return;
    }
    if (count < 0) {
        count = RejectCount(m_Archive, label, count);
        return;
    }
    // Widened before multiplying, since a large count times the size can overflow an int. With 10
    // bytes left and 4 per element, 2 passes (8) and 3 is refused (12).
    if (static_cast<int64_t>(count) * minBytesPerElement > m_Archive.BytesLeft()) {
        count = RejectCount(m_Archive, label, count);
    }
}

// Unlike ListCount, a negative count is refused in the game's reading too, and fails the archive.
void ArchiveReader::Count(const Char* label, int& count, int minBytesPerElement) {
    m_Archive.ReadInt(label, count);
    if (minBytesPerElement < 1) minBytesPerElement = 1;
    if (count < 0 || static_cast<int64_t>(count) * minBytesPerElement > m_Archive.BytesLeft()) {
        count = RejectCount(m_Archive, label, count);
    }
}

void ArchiveReader::Enum(const Char* label, int& value, const EnumNames& names) {
    // A text archive that lacks the key leaves the value as it was, as with every other key.
    FixedString<256> name;
    const int missedBefore = m_Archive.GetMissedLabelCount();
    m_Archive.ReadString(label, name.Data(), 256);
    // Without this test a missing key would have the untouched name buffer converted and stored
    // over the value.
    if (m_Archive.HasStopped() || m_Archive.GetMissedLabelCount() != missedBefore) return;
    if (!m_Archive.IsStrictReading()) {
        value = StringConvert::ToEnum(name.CStr(), names.count, names.toName, names.typeName);
        return;
    }
    // A conversion says it in the data's words, once: the key and the names it knows, never the
    // enumeration's C++ type.
    {
        // The hold lasts only for this block, so it has ended when the warning below is given.
        ReportHold hold;
        value = StringConvert::ToEnum(name.CStr(), names.count, names.toName, names.typeName);
    }
    // An empty name and "Invalid" pass without a warning; the latter is what the writer puts for a
    // value that has no name.
    if (value == -1 && !name.IsEmpty() && StringLibrary::Compare(name.CStr(), u"Invalid") != 0) {
        const std::u16string known = StringConvert::KnownNames(names.count, names.toName);
        m_Archive.Warn(u"\"%s\" is not a known name for \"%s\" (the known names are %s): the game reads it as "
                       u"-1 and it is written as \"Invalid\"",
                       name.CStr(), label ? label : u"", known.c_str());
    }
}

void ArchiveWriter::Enum(const Char* label, const int& value, const EnumNames& names) {
    // The enumeration's own name function: a value without a name is reported there ("false")
    // and then here.
    const Char* name = names.toName != nullptr ? names.toName(value) : nullptr;
    ZV_ASSERT_MSG(name != nullptr, u"s != NULL");
    m_Archive.WriteString(label, name ? name : u"Invalid", 256);
}

void ReportListTooLong(Archive& archive, const Char* countLabel, int count, int capacity) {
    ReportListTooLong(countLabel, count, capacity);
    archive.Warn(u"\"%s\" is %d but the game keeps only %d; the rest is dropped", countLabel, count, capacity);
}

// Only reports: the count is passed by value, so the caller must limit it to the capacity itself.
void ReportListTooLong(const Char* countLabel, int count, int capacity) {
    Error(u"%s exceeds the maximum allowed. %d requested but only %d allowed. If a larger number is needed bug a "
          u"programmer!\n",
          countLabel, count, capacity);
}

}  // namespace Zorv
