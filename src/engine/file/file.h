// The engine's only access to the disk: one open file with its access and translation mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/platform/file_stream.h"
#include "engine/string/string_library.h"

namespace Zorv {

enum class FileAccess : int { Read = 0, Write = 1 };
enum class FileTranslation : int { Text = 0, Binary = 1 };

// Created only by File::Open, deleted only by File::Close; listed while open.
// Text mode behaves like the Windows runtime's "rt, ccs=UTF-8": a UTF-8 byte-order mark
// is skipped, FF FE means UTF-16LE, CRLF reads as LF, invalid UTF-8 becomes U+FFFD;
// written text is UTF-8 with LF line ends and no mark.
class File {
public:
    static File* Open(const Char* path, FileAccess access, FileTranslation translation);
    static void Close(File* file);
    static void WriteText(File* file, const Char* format, ...);
    // Reads one line of at most bufferSize - 1 characters (line feed included).
    // Returns true when nothing more was read (end of file or error).
    static bool GetString(File* file, Char* buffer, int bufferSize);
    // The next line as bytes when it is plain ASCII (no carriage return, no other byte of
    // 0x80 or above) and ends with its line feed within bufferSize - 1 bytes: then it is
    // read exactly as GetString would read it, stored with a terminating 0, and its length
    // (line feed included) is returned. Otherwise nothing is read and 0 is returned, and
    // GetString reads the line.
    static int GetPlainLine(File* file, char* buffer, int bufferSize);

    // Binary element transfer; returns the number of whole elements moved. A single
    // element, the usual case, goes straight to the stream's buffer without a division.
    size_t Read(void* destination, size_t elementSize, size_t count) {
        if (count == 1 && destination != nullptr && elementSize != 0) {
            return m_Stream->Read(destination, elementSize) == elementSize ? 1 : 0;
        }
        return ReadElements(destination, elementSize, count);
    }
    size_t Write(const void* source, size_t elementSize, size_t count) {
        if (count == 1 && source != nullptr && elementSize != 0) {
            return m_Stream->Write(source, elementSize) == elementSize ? 1 : 0;
        }
        return WriteElements(source, elementSize, count);
    }
    // One element moved only when the stream's buffer holds it (reading) or has room for it
    // (writing): then true, as Read or Write of that element would give; otherwise nothing
    // is moved and false, and Read or Write takes the general way.
    bool ReadBuffered(void* destination, size_t size) { return m_Stream->ReadBuffered(destination, size); }
    bool WriteBuffered(const void* source, size_t size) { return m_Stream->WriteBuffered(source, size); }
    // Writes already formatted text (text mode).
    void WriteRawText(const Char* text, int length);
    // The same for text known to be ASCII, given as bytes.
    void WriteAsciiText(const char* text, int length);
    // Room for up to size (at most 16 KiB) bytes of ASCII text in the file's own buffer, to
    // be built there and then appended with CommitAsciiText(n), without a copy. Null when
    // the text has to go through WriteAsciiText (half a character is pending, or the file
    // cannot be written); then nothing may be committed.
    char* AsciiTextSpace(size_t size) {
        if (m_PendingHighSurrogate != 0) return nullptr;
        return reinterpret_cast<char*>(m_Stream->WriteSpace(size));
    }
    void CommitAsciiText(size_t size) { m_Stream->CommitWrite(size); }
    bool Seek(int64_t offset);        // absolute byte position
    // Reading ahead in blocks: a UTF-8 text file opened for reading, from a regular file, with
    // no decoded unit pending, can have the bytes from Tell() on taken raw with ReadBytes; a
    // reader that took more than it used goes back to where it stopped with Seek.
    bool CanReadTextBlocks() const {
        return m_Access == FileAccess::Read && m_Translation == FileTranslation::Text && !m_IsUtf16 &&
               m_PendingCount == 0 && m_Stream->IsRegularFile() && !m_Stream->HasError();
    }
    // A regular file (not a pipe or a device): a reader can go back with Seek.
    bool IsRegularFile() const { return m_Stream->IsRegularFile(); }
    int64_t Tell() const { return m_Stream->Tell(); }
    // The bytes of a file opened for reading from position on, viewed in place (null when
    // they cannot be); reading goes on from Tell() as before.
    std::unique_ptr<Platform::FileView> View(int64_t position, size_t size) const {
        return m_Stream->View(position, size);
    }
    size_t ReadBytes(void* destination, size_t size) { return m_Stream->Read(destination, size); }
    // Bytes from the read position to the end; readers ask before each record of a table.
    int64_t BytesLeft() const { return m_Stream->BytesLeft(); }
    bool HasError() const { return m_Stream->HasError(); }
    // The system's error number of the first failed read or write (errno); 0 when none.
    int GetErrorNumber() const;
    // Writes out what is buffered; false when the file could not take everything written to it.
    bool Flush();

    FileAccess GetAccess() const { return m_Access; }
    FileTranslation GetTranslation() const { return m_Translation; }
    const Char* GetPath() const { return m_Path.CStr(); }

    // Open files in the order of opening.
    static int GetOpenFileCount();

private:
    File(std::unique_ptr<Platform::FileStream> stream, FileAccess access, FileTranslation translation,
         const Char* path);
    ~File();

    size_t ReadElements(void* destination, size_t elementSize, size_t count);
    size_t WriteElements(const void* source, size_t elementSize, size_t count);

    // The next UTF-16 unit of a text file; false at the end of the data.
    bool ReadTextUnit(Char& unit);
    void UnreadTextUnit(Char unit);
    void DetectTextEncoding();

    std::unique_ptr<Platform::FileStream> m_Stream;
    FileAccess m_Access;
    FileTranslation m_Translation;
    FixedString<256> m_Path;
    // Text reading: the encoding the first bytes chose and units decoded but not yet
    // handed out (the second half of a surrogate pair, a look-ahead after a carriage return).
    bool m_IsUtf16 = false;
    Char m_PendingUnits[2] = {0, 0};
    int m_PendingCount = 0;
    // Text writing: the first half of a surrogate pair whose second half is still to come.
    Char m_PendingHighSurrogate = 0;
};

}  // namespace Zorv
