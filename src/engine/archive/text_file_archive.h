// The human-readable archive: one value per line, led by one TAB per nesting level, then
// the label and the value in a fixed printed form. Reading goes by label and line order:
// each read checks that the next line carries its label; a line that does not stays
// pending and is offered to the next read instead.
#pragma once

#include "engine/archive/file_archive.h"

namespace Zorv {

namespace RecordTasks {
class TaskPool;
}

class TextFileArchive : public FileArchive {
public:
    // Lines read and the text of one written line (label and value) hold at most this
    // many characters, terminator included.
    static constexpr int kLineBufferSize = 1024;

    TextFileArchive(File* file, bool exactFloats);
    ~TextFileArchive() override;

    void ReadColor(const Char* label, Color& value) override;
    void ReadRectangle(const Char* label, Rectangle& value) override;
    void ReadSize(const Char* label, Size& value) override;
    void ReadPoint(const Char* label, Point& value) override;
    void ReadVector4(const Char* label, Vector4& value) override;
    void ReadMatrix44(const Char* label, Matrix44& value) override;
    void ReadMatrix33(const Char* label, Matrix33& value) override;
    void ReadVector3(const Char* label, Vector3& value) override;
    void ReadString(const Char* label, Char* buffer, int bufferSize) override;
    void ReadInt64(const Char* label, int64_t& value) override;
    void ReadBool(const Char* label, bool& value) override;
    void ReadDouble(const Char* label, double& value) override;
    void ReadFloat(const Char* label, float& value) override;
    void ReadUnsignedInt(const Char* label, uint32_t& value) override;
    void ReadInt(const Char* label, int& value) override;
    void ReadSingleLine(const Char* label, SingleLineArchivable& object) override;
    void ReadVersionedObject(const Char* label, Archivable& object, int version) override;
    void ReadObject(const Char* label, Archivable& object) override;

    void WriteColor(const Char* label, const Color& value) override;
    void WriteRectangle(const Char* label, const Rectangle& value) override;
    void WriteSize(const Char* label, const Size& value) override;
    void WritePoint(const Char* label, const Point& value) override;
    void WriteVector4(const Char* label, const Vector4& value) override;
    void WriteMatrix44(const Char* label, const Matrix44& value) override;
    void WriteMatrix33(const Char* label, const Matrix33& value) override;
    void WriteVector3(const Char* label, const Vector3& value) override;
    void WriteString(const Char* label, const Char* text, int bufferSize) override;
    void WriteInt64(const Char* label, const int64_t& value) override;
    void WriteBool(const Char* label, const bool& value) override;
    void WriteDouble(const Char* label, const double& value) override;
    void WriteFloat(const Char* label, const float& value) override;
    void WriteUnsignedInt(const Char* label, const uint32_t& value) override;
    void WriteInt(const Char* label, const int& value) override;
    void WriteSingleLine(const Char* label, SingleLineArchivable& object) override;
    void WriteObject(const Char* label, Archivable& object) override;
    // The lines of a run of ints built straight in the file's buffer, the TABs and label
    // copied once for them all.
    bool WriteIntRun(const Char* label, const int32_t* values, int count) override;

    // Large tables of records go over several threads: a helper's archive reads its share of
    // the lines from a block read ahead, or builds its share of the lines in memory, and the
    // shares are taken in order (see Archive::ReadRecords).
    int ReadRecords(const Char* label, int first, int count, RecordTable& table) override;
    bool WriteRecords(const Char* label, int first, int count, RecordTable& table) override;

    // Counts the pending line as well as the rest of the file.
    int64_t BytesLeft() const override;

    int GetTabDepth() const { return m_TabDepth; }
    int GetLineNumber() const { return lineNumber; }
    // Lines of the file read before this archive started (the header line), so that
    // positions in problems are the lines an editor shows.
    void SetLinesBefore(int lines) { m_LinesBefore = lines; }

    // Strict reading: no line left pending (a line no label matched), and nothing but blank
    // lines after the object.
    void CheckFullyRead() override;
    // The first key missed, the end of the file before the data, or the first line left
    // after the data, said as a data problem.
    void ReportWatchedProblem() override;
    // While a line is pending that a label missed, that line is the cause of whatever goes
    // wrong next (a count that was not read, say): it is what gets recorded.
    void RecordProblem(const Char* expected, const Char* found, bool afterObject = false,
                       const Char* wanted = nullptr) override;

    // Finds the label at the start of the next line (or of the pending line) and returns
    // the value text after it, or null after reporting the missing label.
    const Char* FindLabel(const Char* label);
    // Parse a bracketed vector in the plain or exact form; the components enter checkSum.
    void ParseFloat3(const Char* text, float& x, float& y, float& z);
    void ParseFloat4(const Char* text, float& x, float& y, float& z, float& w);

private:
    class Line;
    // The value text after a label: in the line's bytes when the line is kept as bytes,
    // else in its units. Both null when the label was not found.
    struct ValueText {
        const char* bytes = nullptr;
        const Char* wide = nullptr;
        bool Found() const { return bytes != nullptr || wide != nullptr; }
    };
    ValueText FindValue(const Char* label);
    // FindValue's general way, after the line is in (more: the file had not ended): the
    // strict reading's first key and end of file, lines of units, and the report of a miss.
    __attribute__((noinline)) ValueText FindValueInUnits(const Char* label, bool more);
    // The present line as units (made from its bytes the first time it is needed), and the
    // unit at the place of one of its bytes.
    const Char* WideLine();
    const Char* WideAt(const char* byte) { return WideLine() + (byte - m_LineBytes); }
    const Char* Wide(const ValueText& text) { return text.bytes != nullptr ? WideAt(text.bytes) : text.wide; }
    // Steps 1 and 2 of FindLabel: the pending line, or the next line of the file. False
    // when the file had ended.
    bool NextLine();
    // Scans a value with a format. Strict reading wants the whole value text taken by the
    // format, every field filled and every integer within its field, and records the problem
    // otherwise; the game's reading reports a short count only. Returns the fields filled.
    int ScanValue(const Char* label, const Char* text, const char* format, void* const* fields, int expected,
                  const Char* wanted, bool unsignedInts = false);
    void RecordValueProblem(const Char* label, const Char* text, const Char* wanted);
    void DescribePosition(ReadProblem& problem) const override;
    const Char* DescribeSource() const override;
    // Where the next line can be built in place in the file's buffer, or null.
    char* LineSpace();
    // Writes a line; place is where it was offered room (LineSpace).
    void WriteLine(const Line& line, const char* place = nullptr);
    void WriteLabelOnly(const Char* label);
    // Writes one line: the label, then what `put` adds to the line.
    template <class Put>
    void WriteValueLine(const Char* label, Put put);
    // The common line built straight in the room LineSpace gives: a few TABs, a label of
    // ASCII units, then the value text that `put` writes at the place it is given, returning
    // its end (or null to decline). False, with nothing written, where the line is not of
    // that kind; then WriteValueLine builds it the general way, to the same bytes.
    template <class Put>
    bool WriteShortLine(const Char* label, Put put);
    // A float or double: "%f", or in the exact form "%f Bits=%d" whose bits are the value.
    template <class Real>
    void ReadReal(const Char* label, Real& value);
    void ReadMatrixRows(const Char* label, float* values, int size);
    void WriteMatrixRows(const Char* label, const float* values, int size);
    void ParseFloats(const Char* label, const Char* text, float* values, int count);
    void ParseFloats(const Char* label, const ValueText& text, float* values, int count);
    void StepOut();
    // Appends n bytes of a line built at LineSpace.
    void CommitLine(size_t n);

    struct Capture;
    struct Share;
    // Room for one more line at the end of a capture, and for `more` bytes besides.
    static char* CaptureRoom(Capture& capture, size_t more = 0);
    // A helper's archive over lines in memory: reads them from [begin, end), or builds them in
    // a capture.
    void ReadFromMemory(const TextFileArchive& parent, const char* begin, const char* end);
    void WriteToMemory(const TextFileArchive& parent, Capture* capture);
    // NextLine for lines in memory: false (and the archive failed) at the end of the memory
    // or at a line that is not plain ASCII.
    bool NextMemoryLine();
    // The short way of a helper's lines in their common forms, read where they lie in memory
    // without being copied: the line must be TABs, the label, then what the caller checks
    // byte by byte up to its line feed. MemoryLabel returns the place after the label, or
    // null where the line is not of that kind (then the usual reading, which takes every
    // form, reads it). TakeMemoryLine ends the line at its line feed as NextMemoryLine and
    // FindValue would have left it.
    const char* MemoryLabel(const Char* label) const;
    void TakeMemoryLine(const char* feed);
    // One helper's share of a block of records being read.
    void ReadShare(Share& share, const char* label, int labelLength, int firstIndex, int lastIndex,
                   RecordTable& table) const;
    int ReadRecordBlock(RecordTasks::TaskPool& pool, int threads, const char* block, size_t size, bool atEnd,
                        const char* label, int labelLength, int first, int count, RecordTable& table,
                        size_t& consumed);
    int m_TabDepth = 0;
    Char lineBuffer[kLineBufferSize];
    // The present line when it is plain ASCII, as nearly every line is: parsed as bytes, and
    // widened into lineBuffer only for the general scan, strings and reports.
    // Bytes after the buffer that are never written (zero), so that a number near the end of
    // a line can be checked a block of eight bytes at a time.
    static constexpr int kLineSlack = 16;
    char m_LineBytes[kLineBufferSize + kLineSlack];
    int m_LineByteCount = 0;
    bool m_LineInBytes = false;
    bool m_LineWidened = false;
    int lineNumber = 0;
    bool m_CurrentLineUnread = false;
    bool m_ReportedEnd = false;
    int m_LinesBefore = 0;
    // Strict reading: the label that first missed the pending line, and that line's number;
    // it becomes the problem if no later label takes the line.
    std::u16string m_MissedLabel;
    int m_MissedLine = 0;
    // Watched reading: the first label missed (or wanted after the end), its line and the
    // line found there.
    std::u16string m_WatchLabel;
    std::u16string m_WatchFound;
    int m_WatchLine = 0;
    bool m_WatchAtEnd = false;
    std::u16string m_FirstKey;
    bool m_FirstKeyTaken = false;
    bool m_WriteFailed = false;
    // Helpers' archives: lines read from memory, or built in a capture.
    const char* m_MemoryNext = nullptr;
    const char* m_MemoryEnd = nullptr;
    bool m_InMemory = false;
    // The present line's start in memory while m_LineBytes does not hold it (taken the short
    // way); WideLine copies it first.
    const char* m_LineInMemory = nullptr;
    Capture* m_Capture = nullptr;
};

}  // namespace Zorv
