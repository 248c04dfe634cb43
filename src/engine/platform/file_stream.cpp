#include "engine/platform/file_stream.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/platform/file_system.h"

namespace Zorv::Platform {

namespace {

// Writes all size bytes to the descriptor; returns how many were written and, on a
// failure, the system's error number.
size_t WriteAll(int descriptor, const uint8_t* data, size_t size, int& errorNumber) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(descriptor, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

// The thread that writes a full buffer out while the stream fills the other one. It owns
// the spare buffer while it writes; the stream touches neither that buffer nor the
// descriptor's writing until it has waited for the thread.
class FileStream::Writer {
public:
    Writer() : m_Spare(new uint8_t[kWriteBufferSize]) {}
    ~Writer() { Stop(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // False when no thread could be started.
    bool Start() {
        try {
            m_Thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    // The stream's full buffer becomes the one written; the stream goes on with the spare.
    // Only after Wait.
    void Post(int descriptor, std::unique_ptr<uint8_t[]>& buffer, size_t size, int64_t position) {
        std::swap(buffer, m_Spare);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Descriptor = descriptor;
        m_Size = size;
        m_Position = position;
        m_Written = 0;
        m_ErrorNumber = 0;
        m_Busy = true;
        m_Changed.notify_all();
    }
    // Waits for the last buffer posted; the bytes it did not write (0 when it wrote all)
    // and the system's error number of the failure. A buffer the thread has not begun to
    // write (it has not been given a processor yet, on a busy machine) is written here
    // instead, so that the stream never waits for the thread to be scheduled.
    size_t Wait(int& errorNumber) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Busy && !m_Started) {
            m_Busy = false;
            lock.unlock();
            errorNumber = 0;
            const size_t written = WriteAll(m_Descriptor, m_Spare.get(), m_Size, errorNumber);
            const size_t unwritten = m_Size - written;
            m_Size = 0;
            return unwritten;
        }
        m_Changed.wait(lock, [this] { return !m_Busy; });
        errorNumber = m_ErrorNumber;
        const size_t unwritten = m_Size - m_Written;
        m_Size = m_Written = 0;
        m_ErrorNumber = 0;
        return unwritten;
    }
    void Stop() {
        if (!m_Thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
            m_Changed.notify_all();
        }
        m_Thread.join();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Changed.wait(lock, [this] { return m_Busy || m_Stopping; });
            if (!m_Busy) return;
            m_Started = true;
            const int descriptor = m_Descriptor;
            const size_t size = m_Size;
            lock.unlock();
            int errorNumber = 0;
            const size_t written = WriteAll(descriptor, m_Spare.get(), size, errorNumber);
            StartWriteBack(descriptor, m_Position + static_cast<int64_t>(written));
            lock.lock();
            m_Written = written;
            m_ErrorNumber = errorNumber;
            m_Busy = false;
            m_Started = false;
            m_Changed.notify_all();
        }
    }

    // The system is asked to start writing the file's bytes out to the disk a few megabytes
    // at a time, from this thread, while the file is still being written: a file system that
    // writes a file out when it replaces another (ext4 does, on rename) then has little left
    // to do at that moment. Only a request: its outcome does not matter to the writing.
    void StartWriteBack(int descriptor, int64_t end) {
        constexpr int64_t kWriteBackBytes = 8 << 20;
        if (end - m_WriteBackFrom < kWriteBackBytes) return;
        ::sync_file_range(descriptor, m_WriteBackFrom, end - m_WriteBackFrom, SYNC_FILE_RANGE_WRITE);
        m_WriteBackFrom = end;
    }

    std::unique_ptr<uint8_t[]> m_Spare;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Descriptor = -1;
    int64_t m_Position = 0;        // where the posted buffer goes in the file
    int64_t m_WriteBackFrom = 0;   // written out up to here (asked for)
    size_t m_Size = 0;
    size_t m_Written = 0;
    int m_ErrorNumber = 0;
    bool m_Busy = false;     // a buffer is posted and not yet written
    bool m_Started = false;  // the thread is writing it
    bool m_Stopping = false;
};

// The thread that reads the next block of a file while the stream uses the present one,
// into the second half of its own buffer; the stream swaps that buffer for its own once it
// has waited. The stream does not touch the descriptor's reading while a block is asked for.
class FileStream::Reader {
public:
    Reader() : m_Next(new uint8_t[2 * kBufferSize]) {}
    ~Reader() { Stop(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Start() {
        try {
            m_Thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    void Ask(int descriptor) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Descriptor = descriptor;
        m_Busy = true;
        m_Changed.notify_all();
    }
    // Waits for the block asked for: the bytes read (0 at the end, -1 on a failure, with
    // the system's error number). A block the thread has not begun to read is read here
    // instead, as the writer's buffers are.
    ssize_t Wait(int& errorNumber) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Busy && !m_Started) {
            m_Busy = false;
            lock.unlock();
            const ssize_t n = ReadBlock(m_Descriptor);
            errorNumber = n < 0 ? errno : 0;
            return n;
        }
        m_Changed.wait(lock, [this] { return !m_Busy; });
        errorNumber = m_ErrorNumber;
        return m_Read;
    }
    // After Wait: the buffer with the block (from kBufferSize on) becomes the stream's.
    uint8_t* Block() { return m_Next.get(); }
    void Swap(std::unique_ptr<uint8_t[]>& buffer) { std::swap(buffer, m_Next); }
    void Stop() {
        if (!m_Thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
            m_Changed.notify_all();
        }
        m_Thread.join();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Changed.wait(lock, [this] { return m_Busy || m_Stopping; });
            if (!m_Busy) return;
            m_Started = true;
            const int descriptor = m_Descriptor;
            lock.unlock();
            const ssize_t n = ReadBlock(descriptor);
            const int errorNumber = n < 0 ? errno : 0;
            lock.lock();
            m_Read = n;
            m_ErrorNumber = errorNumber;
            m_Busy = false;
            m_Started = false;
            m_Changed.notify_all();
        }
    }
    ssize_t ReadBlock(int descriptor) {
        ssize_t n;
        do {
            n = ::read(descriptor, m_Next.get() + kBufferSize, kBufferSize);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    std::unique_ptr<uint8_t[]> m_Next;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Descriptor = -1;
    ssize_t m_Read = 0;
    int m_ErrorNumber = 0;
    bool m_Busy = false;     // a block is asked for and not yet read
    bool m_Started = false;  // the thread is reading it
    bool m_Stopping = false;
};

FileStream::FileStream(int descriptor, bool write)
    : m_Descriptor(descriptor), m_Write(write), m_Buffer(new uint8_t[write ? kWriteBufferSize : kBufferSize]) {}

FileStream::~FileStream() {
    if (m_Descriptor >= 0) Close();
    StopWriter();
    if (m_Reader != nullptr) m_Reader->Stop();
}

std::unique_ptr<FileStream> FileStream::Open(const Char* path, bool write) {
    const std::string osPath = ResolvePath(path, write);
    if (osPath.empty()) return nullptr;
    // A file opened for writing is emptied, but only when it holds something: truncating
    // an empty file (the converter's fresh temporary) would make the file system write the
    // whole file out when it is closed, which nothing here asks for.
    int descriptor;
    do {
        descriptor = write ? ::open(osPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)
                           : ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    // A file opened for writing may have been made just now.
    if (write) NoteEntryChange();
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    if (write && S_ISREG(info.st_mode) && info.st_size > 0) {
        int truncated;
        do {
            truncated = ::ftruncate(descriptor, 0);
        } while (truncated != 0 && errno == EINTR);
        if (truncated != 0) {
            ::close(descriptor);
            return nullptr;
        }
        info.st_size = 0;
    }
    std::unique_ptr<FileStream> stream(new FileStream(descriptor, write));
    stream->m_ReadSize = write ? 0 : static_cast<int64_t>(info.st_size);
    stream->m_IsRegularFile = S_ISREG(info.st_mode);
    return stream;
}

bool FileStream::Refill() {
    if (m_Write || m_Descriptor < 0 || m_AtEnd || m_Error) return false;
    if (m_Reader == nullptr && m_IsRegularFile && m_FilePosition > 0 &&
        m_ReadSize - m_FilePosition > static_cast<int64_t>(kBufferSize)) {
        // A large file: from its second block on the reading goes beside the using. The
        // buffer grows to two blocks, its bytes staying where they are.
        std::unique_ptr<Reader> reader(new Reader());
        if (reader->Start()) {
            std::unique_ptr<uint8_t[]> larger(new uint8_t[2 * kBufferSize]);
            std::memcpy(larger.get() + m_DataStart, m_Buffer.get() + m_DataStart, m_End - m_DataStart);
            m_Buffer = std::move(larger);
            m_Reader = std::move(reader);
        }
    }
    if (m_Reader != nullptr) return RefillAhead();
    if (m_Start > 0) {
        std::memmove(m_Buffer.get(), m_Buffer.get() + m_Start, m_End - m_Start);
        m_End -= m_Start;
        m_Start = 0;
    }
    if (m_End >= kBufferSize) return false;
    ssize_t n;
    do {
        n = ::read(m_Descriptor, m_Buffer.get() + m_End, kBufferSize - m_End);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (m_ErrorNumber == 0) m_ErrorNumber = errno;
        m_Error = true;
        return false;
    }
    if (n == 0) {
        m_AtEnd = true;
        return false;
    }
    m_End += static_cast<size_t>(n);
    m_FilePosition += n;
    return true;
}

bool FileStream::RefillAhead() {
    // Fewer bytes than a block are left unread (Fill wants at most one block), so they fit
    // before the new block.
    const size_t left = Buffered();
    if (left >= kBufferSize) return false;
    if (!m_ReadAsked) m_Reader->Ask(m_Descriptor);
    int errorNumber = 0;
    const ssize_t n = m_Reader->Wait(errorNumber);
    m_ReadAsked = false;
    if (n < 0) {
        if (m_ErrorNumber == 0) m_ErrorNumber = errorNumber;
        m_Error = true;
        return false;
    }
    if (n == 0) {
        m_AtEnd = true;
        return false;
    }
    std::memcpy(m_Reader->Block() + kBufferSize - left, m_Buffer.get() + m_Start, left);
    m_Reader->Swap(m_Buffer);
    m_Start = m_DataStart = kBufferSize - left;
    m_End = kBufferSize + static_cast<size_t>(n);
    m_FilePosition += n;
    m_Reader->Ask(m_Descriptor);
    m_ReadAsked = true;
    return true;
}

size_t FileStream::Fill(size_t want) {
    if (want > kBufferSize) want = kBufferSize;
    while (Buffered() < want && Refill()) {
    }
    return Buffered();
}

size_t FileStream::ReadMore(void* destination, size_t size) {
    if (m_Write) {
        m_Error = true;
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < size) {
        if (Buffered() == 0) {
            // Large reads go straight into the destination.
            if (size - done >= kBufferSize && !m_AtEnd && !m_Error && m_Reader == nullptr) {
                m_Start = m_End = 0;
                ssize_t n;
                do {
                    n = ::read(m_Descriptor, out + done, size - done);
                } while (n < 0 && errno == EINTR);
                if (n < 0) {
                    if (m_ErrorNumber == 0) m_ErrorNumber = errno;
                    m_Error = true;
                    break;
                }
                if (n == 0) {
                    m_AtEnd = true;
                    break;
                }
                done += static_cast<size_t>(n);
                m_FilePosition += n;
                continue;
            }
            if (!Refill()) break;
        }
        const size_t n = (size - done) < Buffered() ? (size - done) : Buffered();
        std::memcpy(out + done, Peek(), n);
        m_Start += n;
        done += n;
    }
    return done;
}

size_t FileStream::WriteMore(const void* source, size_t size) {
    if (!m_Write || m_Error || m_Descriptor < 0) {
        m_Error = true;
        return 0;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    size_t done = 0;
    while (done < size) {
        if (m_End == kWriteBufferSize && !MakeRoom()) break;
        const size_t room = kWriteBufferSize - m_End;
        const size_t n = (size - done) < room ? (size - done) : room;
        std::memcpy(m_Buffer.get() + m_End, in + done, n);
        m_End += n;
        done += n;
    }
    return done;
}

bool FileStream::MakeRoom() {
    if (!m_Write || m_Descriptor < 0) return !m_Error;
    if (m_Writer == nullptr && m_IsRegularFile && m_BuffersWrittenOut >= 1 && !m_Error) {
        // A large file: from its second buffer on the writing goes beside the filling.
        std::unique_ptr<Writer> writer(new Writer());
        if (writer->Start()) m_Writer = std::move(writer);
    }
    if (m_Writer == nullptr) {
        ++m_BuffersWrittenOut;
        return WriteOut();
    }
    if (!WaitForWriter() || m_Error) {
        m_End = 0;
        return false;
    }
    // Counted as written now; a part the thread could not write is taken off again.
    m_FilePosition += static_cast<int64_t>(m_End);
    m_Writer->Post(m_Descriptor, m_Buffer, m_End, m_FilePosition - static_cast<int64_t>(m_End));
    m_End = 0;
    return true;
}

bool FileStream::WaitForWriter() {
    if (m_Writer == nullptr) return true;
    int errorNumber = 0;
    const size_t unwritten = m_Writer->Wait(errorNumber);
    m_FilePosition -= static_cast<int64_t>(unwritten);
    if (errorNumber == 0 && unwritten == 0) return true;
    if (m_ErrorNumber == 0) m_ErrorNumber = errorNumber;
    m_Error = true;
    return false;
}

void FileStream::StopWriter() {
    if (m_Writer == nullptr) return;
    WaitForWriter();
    m_Writer->Stop();
    m_Writer.reset();
}

bool FileStream::Flush() {
    if (!m_Write || m_Descriptor < 0) return !m_Error;
    if (!WaitForWriter()) {
        // What came after the part that failed is not written behind it.
        m_End = 0;
        return false;
    }
    return WriteOut();
}

bool FileStream::WriteOut() {
    int errorNumber = 0;
    const size_t written = WriteAll(m_Descriptor, m_Buffer.get(), m_End, errorNumber);
    m_FilePosition += static_cast<int64_t>(written);
    if (written < m_End) {
        if (m_ErrorNumber == 0) m_ErrorNumber = errorNumber;
        m_Error = true;
    }
    m_End = 0;
    return !m_Error;
}

bool FileStream::Seek(int64_t position) {
    if (m_Descriptor < 0 || position < 0) return false;
    if (m_Write && !Flush()) return false;
    if (!m_Write) {
        // A seek inside the buffered bytes moves only the cursor.
        const int64_t bufferStart = m_FilePosition - static_cast<int64_t>(m_End - m_DataStart);
        if (position >= bufferStart && position <= m_FilePosition) {
            m_Start = m_DataStart + static_cast<size_t>(position - bufferStart);
            return true;
        }
        if (m_ReadAsked) {
            // The block read ahead is not the one wanted now.
            int errorNumber = 0;
            m_Reader->Wait(errorNumber);
            m_ReadAsked = false;
        }
    }
    const off_t result = ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET);
    if (result < 0) return false;
    m_FilePosition = result;
    m_Start = m_End = m_DataStart = 0;
    m_AtEnd = false;
    return true;
}

int64_t FileStream::WrittenSize() const {
    struct stat info;
    if (m_Descriptor < 0 || ::fstat(m_Descriptor, &info) != 0) return 0;
    const int64_t size = static_cast<int64_t>(info.st_size);
    return Tell() > size ? Tell() : size;
}

FileView::~FileView() {
    if (m_Mapping != nullptr) ::munmap(m_Mapping, m_MappingSize);
}

std::unique_ptr<FileView> FileStream::View(int64_t position, size_t size) const {
    if (m_Write || m_Descriptor < 0 || !m_IsRegularFile || m_Error || position < 0 || size == 0 ||
        position > m_ReadSize || static_cast<uint64_t>(m_ReadSize - position) < size) {
        return nullptr;
    }
    // The file as it is now must still hold the bytes: a view past its end cannot be read.
    struct stat info;
    if (::fstat(m_Descriptor, &info) != 0 || info.st_size < position ||
        static_cast<uint64_t>(info.st_size - position) < size) {
        return nullptr;
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return nullptr;
    const int64_t start = position - position % page;
    const size_t before = static_cast<size_t>(position - start);
    void* mapping = ::mmap(nullptr, size + before, PROT_READ, MAP_PRIVATE, m_Descriptor, static_cast<off_t>(start));
    if (mapping == MAP_FAILED) return nullptr;
    return std::unique_ptr<FileView>(
        new FileView(mapping, size + before, static_cast<const uint8_t*>(mapping) + before, size));
}

int FileStream::Close() {
    if (m_Descriptor < 0) return -1;
    const bool flushed = Flush();
    StopWriter();
    if (m_Reader != nullptr) m_Reader->Stop();
    const int result = ::close(m_Descriptor);
    m_Descriptor = -1;
    return (flushed && result == 0) ? 0 : -1;
}

}  // namespace Zorv::Platform
