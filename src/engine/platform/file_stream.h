// An open file of the operating system with its own buffer: sequential reads and writes of
// raw bytes without one system call per value. A large file being written (more than one
// buffer) is written out by a thread of its own, one full buffer while the next is filled;
// a large file being read has its next block read by a thread while the present one is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/string/string_library.h"

namespace Zorv::Platform {

// A read-only view of bytes of a regular file straight from the system's cache, without a
// copy; unmapped when it goes. The file's changes while the view exists are not expected.
class FileView {
public:
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    friend class FileStream;
    FileView(void* mapping, size_t mappingSize, const uint8_t* data, size_t size)
        : m_Mapping(mapping), m_MappingSize(mappingSize), m_Data(data), m_Size(size) {}
    void* m_Mapping;
    size_t m_MappingSize;
    const uint8_t* m_Data;
    size_t m_Size;
};

class FileStream {
public:
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Opens an existing file for reading, or creates (truncates) one for writing. The path
    // is in the engine's form and resolved as ResolvePath does. Null when it fails.
    static std::unique_ptr<FileStream> Open(const Char* path, bool write);

    // Reads up to size bytes; returns the bytes read (fewer only at the end or on an error).
    // What is already buffered is copied in place; the rest goes through ReadMore.
    size_t Read(void* destination, size_t size) {
        if (size <= Buffered() && !m_Write) {
            CopyBytes(destination, m_Buffer.get() + m_Start, size);
            m_Start += size;
            return size;
        }
        return ReadMore(destination, size);
    }
    // The same when all size bytes are buffered already: copied, and true; otherwise nothing
    // is read and false (then Read takes the general way). Small values are read so.
    bool ReadBuffered(void* destination, size_t size) {
        if (size > Buffered() || m_Write) return false;
        CopyBytes(destination, m_Buffer.get() + m_Start, size);
        m_Start += size;
        return true;
    }
    // Makes at least want bytes readable at Peek (fewer at the end); returns how many are.
    size_t Fill(size_t want);
    const uint8_t* Peek() const { return m_Buffer.get() + m_Start; }
    size_t Buffered() const { return m_End - m_Start; }
    void Consume(size_t count) { m_Start += count < Buffered() ? count : Buffered(); }

    // Appends bytes; returns the bytes accepted (fewer only on an error). Bytes that fit
    // in the buffer are copied in place; the rest goes through WriteMore.
    size_t Write(const void* source, size_t size) {
        if (size <= kWriteBufferSize - m_End && m_Write && !m_Error && m_Descriptor >= 0) {
            CopyBytes(m_Buffer.get() + m_End, source, size);
            m_End += size;
            return size;
        }
        return WriteMore(source, size);
    }
    // The same when the buffer has room for all size bytes: copied, and true; otherwise
    // nothing is written and false (then Write takes the general way).
    bool WriteBuffered(const void* source, size_t size) {
        if (size > kWriteBufferSize - m_End || !m_Write || m_Error || m_Descriptor < 0) return false;
        CopyBytes(m_Buffer.get() + m_End, source, size);
        m_End += size;
        return true;
    }
    // Room for at least size (at most kMaxWriteSpace) bytes to be written in place: the
    // pending bytes are written out first when the buffer has less room. Null when the
    // stream cannot be written (then nothing may be committed). CommitWrite(n) then appends
    // the first n bytes written there.
    static constexpr size_t kMaxWriteSpace = 16 * 1024;
    uint8_t* WriteSpace(size_t size) {
        if (size > kMaxWriteSpace || !m_Write || m_Error || m_Descriptor < 0) return nullptr;
        if (kWriteBufferSize - m_End < size && !MakeRoom()) return nullptr;
        return m_Buffer.get() + m_End;
    }
    void CommitWrite(size_t size) { m_End += size <= kWriteBufferSize - m_End ? size : kWriteBufferSize - m_End; }
    // Writes out everything written so far (waiting for the writing thread first); false when
    // a write failed, now or before.
    bool Flush();

    bool Seek(int64_t position);
    int64_t Tell() const {
        if (m_Write) return m_FilePosition + static_cast<int64_t>(m_End);
        return m_FilePosition - static_cast<int64_t>(Buffered());
    }
    int64_t Size() const {
        if (!m_Write) return m_ReadSize > m_FilePosition ? m_ReadSize : m_FilePosition;
        return WrittenSize();
    }
    // Readers ask before each record of a large table, so the reading case is inline.
    int64_t BytesLeft() const {
        const int64_t left = Size() - Tell();
        return left > 0 ? left : 0;
    }
    // A failure of the writing thread shows from the next buffer handed to it, or the next
    // Flush, on.
    bool HasError() const { return m_Error; }
    // The system's error number of the first failed read or write; 0 when none failed so.
    int ErrorNumber() const { return m_ErrorNumber; }
    bool AtEnd() const { return m_AtEnd && Buffered() == 0; }
    // A regular file (not a pipe or a device): it can seek.
    bool IsRegularFile() const { return m_IsRegularFile; }
    // A view of size bytes of a regular file opened for reading, from position on (they must
    // lie inside the file); null when that cannot be had (then the bytes are read as usual).
    // The stream's own position does not move.
    std::unique_ptr<FileView> View(int64_t position, size_t size) const;
    // Flushes and closes; returns 0 on success (like fclose).
    int Close();

private:
    FileStream(int descriptor, bool write);
    // The sizes of single values are copied inline, without a call.
    static void CopyBytes(void* to, const void* from, size_t size) {
        switch (size) {
            case 1: std::memcpy(to, from, 1); break;
            case 2: std::memcpy(to, from, 2); break;
            case 4: std::memcpy(to, from, 4); break;
            case 8: std::memcpy(to, from, 8); break;
            default: std::memcpy(to, from, size); break;
        }
    }
    class Writer;
    class Reader;
    bool Refill();
    // Refill with the reading thread: takes the block it read and asks for the next one.
    bool RefillAhead();
    // Empties the full write buffer: hands it to the writing thread (started for a regular
    // file once one buffer has been written out), or writes it out here.
    bool MakeRoom();
    // Waits until the writing thread has written what it was given and takes its outcome;
    // false when that write failed.
    bool WaitForWriter();
    void StopWriter();
    // Writes the buffered bytes out here; false on failure.
    bool WriteOut();
    int64_t WrittenSize() const;
    size_t ReadMore(void* destination, size_t size);
    size_t WriteMore(const void* source, size_t size);

    static constexpr size_t kBufferSize = 256 * 1024;
    // A file being written has a buffer of its own size: the system writes a file's bytes
    // into its cache about a quarter faster in blocks of a megabyte than in blocks of a
    // quarter of one. Only what a file uses of it is touched.
    static constexpr size_t kWriteBufferSize = 1024 * 1024;

    int m_Descriptor = -1;
    bool m_Write = false;
    bool m_Error = false;
    int m_ErrorNumber = 0;
    bool m_AtEnd = false;
    std::unique_ptr<uint8_t[]> m_Buffer;
    size_t m_Start = 0;          // read: first unread byte
    size_t m_End = 0;            // read: end of the buffered bytes; write: bytes pending
    int64_t m_FilePosition = 0;  // position of the descriptor
    int64_t m_ReadSize = 0;      // size of a file opened for reading, taken at opening
    bool m_IsRegularFile = false;
    int m_BuffersWrittenOut = 0;
    std::unique_ptr<Writer> m_Writer;
    // Reading ahead: the buffer is twice the block, the unread bytes go before the new
    // block, and m_DataStart is where the bytes of the file in the buffer begin.
    std::unique_ptr<Reader> m_Reader;
    bool m_ReadAsked = false;
    size_t m_DataStart = 0;
};

}  // namespace Zorv::Platform
