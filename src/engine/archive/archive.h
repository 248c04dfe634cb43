// The one serialiser: every object reads and writes its values through an Archive by label.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Archive;
class File;

// A class that reads and writes itself through an archive.
class Archivable {
public:
    // Versioned read; by default the version is dropped.
    virtual void Load(Archive& archive, int version);
    virtual void ReadContents(Archive& archive) = 0;
    virtual void WriteContents(Archive& archive) = 0;

protected:
    ~Archivable() = default;
};

// A small value written on one line of a text archive.
class SingleLineArchivable {
public:
    virtual void Read(const Char* label, Archive& archive) = 0;
    virtual void Write(const Char* label, Archive& archive) = 0;

protected:
    ~SingleLineArchivable() = default;
};

// The first place where a strict read went wrong, for the converter's one message.
struct ReadProblem {
    bool present = false;
    // The reader got all it asked for, but the source holds more after the object.
    bool afterObject = false;
    int line = 0;             // text: the 1-based line as an editor shows it; 0 for binary
    int64_t offset = -1;      // binary: the byte offset in the file; -1 for text
    std::u16string expected;  // the label the reader asked for; empty for the end of the data
    std::u16string wanted;    // for a value that did not parse: what it had to be ("a float")
    std::u16string found;     // what the source held there (the line, or the value's text)
    std::u16string firstKey;  // text: the label of the first line after the version
};

class Archive {
public:
    virtual ~Archive() = 0;

    // The nineteen reads.
    virtual void ReadPackedInt(const Char* label, int& value, int bitCount);
    virtual void ReadColor(const Char* label, Color& value) = 0;
    virtual void ReadRectangle(const Char* label, Rectangle& value) = 0;
    virtual void ReadSize(const Char* label, Size& value) = 0;
    virtual void ReadPoint(const Char* label, Point& value) = 0;
    virtual void ReadVector4(const Char* label, Vector4& value) = 0;
    virtual void ReadMatrix44(const Char* label, Matrix44& value) = 0;
    virtual void ReadMatrix33(const Char* label, Matrix33& value) = 0;
    virtual void ReadVector3(const Char* label, Vector3& value) = 0;
    virtual void ReadString(const Char* label, Char* buffer, int bufferSize) = 0;
    virtual void ReadInt64(const Char* label, int64_t& value) = 0;
    virtual void ReadBool(const Char* label, bool& value) = 0;
    virtual void ReadDouble(const Char* label, double& value) = 0;
    virtual void ReadFloat(const Char* label, float& value) = 0;
    virtual void ReadUnsignedInt(const Char* label, uint32_t& value) = 0;
    virtual void ReadInt(const Char* label, int& value) = 0;
    virtual void ReadSingleLine(const Char* label, SingleLineArchivable& object) = 0;
    virtual void ReadVersionedObject(const Char* label, Archivable& object, int version) = 0;
    virtual void ReadObject(const Char* label, Archivable& object) = 0;

    // The eighteen writes.
    virtual void WritePackedInt(const Char* label, const int& value, int bitCount);
    virtual void WriteColor(const Char* label, const Color& value) = 0;
    virtual void WriteRectangle(const Char* label, const Rectangle& value) = 0;
    virtual void WriteSize(const Char* label, const Size& value) = 0;
    virtual void WritePoint(const Char* label, const Point& value) = 0;
    virtual void WriteVector4(const Char* label, const Vector4& value) = 0;
    virtual void WriteMatrix44(const Char* label, const Matrix44& value) = 0;
    virtual void WriteMatrix33(const Char* label, const Matrix33& value) = 0;
    virtual void WriteVector3(const Char* label, const Vector3& value) = 0;
    virtual void WriteString(const Char* label, const Char* text, int bufferSize) = 0;
    virtual void WriteInt64(const Char* label, const int64_t& value) = 0;
    virtual void WriteBool(const Char* label, const bool& value) = 0;
    virtual void WriteDouble(const Char* label, const double& value) = 0;
    virtual void WriteFloat(const Char* label, const float& value) = 0;
    virtual void WriteUnsignedInt(const Char* label, const uint32_t& value) = 0;
    virtual void WriteInt(const Char* label, const int& value) = 0;
    virtual void WriteSingleLine(const Char* label, SingleLineArchivable& object) = 0;
    virtual void WriteObject(const Char* label, Archivable& object) = 0;

    // A record of `count` (at most 64) floats or ints read or written as one block where the
    // archive can do that exactly as the single values would be (the binary file, while its
    // buffer holds the block): then true. Otherwise nothing is moved and false, and the
    // caller transfers the values one by one as usual.
    virtual bool ReadFloatBlock(float* values, int count);
    virtual bool WriteFloatBlock(const float* values, int count);
    virtual bool ReadIntBlock(int32_t* values, int count);
    virtual bool WriteIntBlock(const int32_t* values, int count);
    // Ints of one label written one after another (a list of indices), where the archive
    // can do that exactly as count writes of each would: then true. Otherwise nothing is
    // written and false, and the caller writes them one by one as usual.
    virtual bool WriteIntRun(const Char* label, const int32_t* values, int count);

    // A table of records, each read or written under one label (an object, or a value line)
    // as Transfer does it. Transfer must touch only its own record, so that different
    // records can be transferred at the same time.
    class RecordTable {
    public:
        virtual void Transfer(Archive& archive, int index) = 0;
        // Reading: puts a record back as it was before the reading began (a record read
        // ahead that the reading in turn will read again); writing tables need nothing.
        virtual void Discard(int) {}

    protected:
        ~RecordTable() = default;
    };
    // Reads records first, first + 1, ... of the table, as consecutive reads of each record
    // would, where the archive can do that faster (several threads over a text file): returns
    // how many it read, at most count, with the archive positioned after the last of them;
    // records after those are handed to Discard if they were touched.
    // The caller reads the rest one by one as usual; where anything out of the ordinary comes
    // (a record that would report, a line that is not plain), the fast way stops before that
    // record, so that the usual reading reports it exactly as it would have.
    virtual int ReadRecords(const Char* label, int first, int count, RecordTable& table);
    // The same for writing: true when records first to first + count - 1 were written, as
    // consecutive writes of each would write them; false when nothing was written.
    virtual bool WriteRecords(const Char* label, int first, int count, RecordTable& table);

    // Archive version of the file being read; -1 when it carries none and when writing.
    int GetVersion() const { return m_Version; }
    void SetVersion(int version);

    // What a reader needs to stay safe on hostile input. A form that can run out of data
    // says how many bytes are left, so that no count read from it makes a reader allocate
    // more than the rest of the file could fill; a read that ran past the data or was
    // refused marks the archive as failed, and the driver then writes no output.
    virtual int64_t BytesLeft() const { return INT64_MAX; }
    // The open file under a file archive; null for the forms that have none (memory, cache,
    // remote storage).
    virtual File* GetFile() const { return nullptr; }
    bool HasFailed() const { return m_Failed; }
    void MarkFailed() { m_Failed = true; }
    // How many reads so far found no line with their label and left their value as it was
    // (a text archive's missing key; the other forms always find their values). A reader
    // that stores something other than the value read (a conversion, a name looked up)
    // compares it before and after, so that an absent key leaves its member unchanged.
    int GetMissedLabelCount() const { return m_MissedLabels; }

    // Strict reading is the converter's: a value must parse whole as its type, the first
    // problem is recorded with its position, and from then on every read leaves its value as
    // it is without a further report. The game's own loading never sets it and keeps its
    // report-and-go-on reading.
    void SetStrictReading(bool strict) { m_Strict = strict; }
    bool IsStrictReading() const { return m_Strict; }
    // A strict read has recorded its problem: further reads do nothing.
    bool HasStopped() const { return m_Problem.present; }
    const ReadProblem& GetReadProblem() const { return m_Problem; }
    // After the reader has finished: records a problem when the source holds more than the
    // reader consumed (strict reading only).
    virtual void CheckFullyRead() {}
    // A warning of strict reading about something the game will not keep as written, one
    // line naming the source and the position; nothing outside strict reading.
    void Warn(const Char* format, ...);
    // Records the first problem of a strict read at the present position and marks the
    // archive failed; later problems are dropped. A form may name an earlier cause instead.
    virtual void RecordProblem(const Char* expected, const Char* found, bool afterObject = false,
                       const Char* wanted = nullptr);

    // The game's reading of a modder's data (definitions, lists, string tables, scenarios):
    // reading goes on as ever, but the first key a line did not carry, an end of the file
    // before the data ended, or lines left after the data are said, when the archive is
    // closed, as one data problem naming the file and the line (engine/debug/data_problems.h).
    // Strict reading says its own problem instead.
    void SetWatchedReading(bool watched) { m_Watched = watched; }
    bool IsWatchedReading() const { return m_Watched; }
    virtual void ReportWatchedProblem() {}

protected:
    void CountMissedLabel() { ++m_MissedLabels; }
    // Fills the position fields of a problem (line or offset) and the first key.
    virtual void DescribePosition(ReadProblem&) const {}
    // The source's name for warnings.
    virtual const Char* DescribeSource() const { return u""; }

private:
    int m_Version = -1;
    bool m_Failed = false;
    bool m_Strict = false;
    bool m_Watched = false;
    int m_MissedLabels = 0;
    ReadProblem m_Problem;
};

}  // namespace Zorv
