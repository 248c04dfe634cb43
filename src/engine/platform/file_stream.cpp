#include "engine/platform/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/file_system.h"

namespace Zorv::Platform {

FileStream::FileStream(int descriptor, bool write)
    : m_Descriptor(descriptor), m_Write(write), m_Buffer(new uint8_t[kBufferSize]) {}

FileStream::~FileStream() {
    if (m_Descriptor >= 0) Close();
}

std::unique_ptr<FileStream> FileStream::Open(const Char* path, bool write) {
    const std::string osPath = ResolvePath(path, write);
    if (osPath.empty()) return nullptr;
    int descriptor;
    do {
        descriptor = write ? ::open(osPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                           : ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    std::unique_ptr<FileStream> stream(new FileStream(descriptor, write));
    stream->m_ReadSize = write ? 0 : static_cast<int64_t>(info.st_size);
    return stream;
}

bool FileStream::Refill() {
    if (m_Write || m_Descriptor < 0 || m_AtEnd || m_Error) return false;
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
            if (size - done >= kBufferSize && !m_AtEnd && !m_Error) {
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
        if (m_End == kBufferSize && !Flush()) break;
        const size_t room = kBufferSize - m_End;
        const size_t n = (size - done) < room ? (size - done) : room;
        std::memcpy(m_Buffer.get() + m_End, in + done, n);
        m_End += n;
        done += n;
    }
    return done;
}

bool FileStream::Flush() {
    if (!m_Write || m_Descriptor < 0) return !m_Error;
    size_t done = 0;
    while (done < m_End) {
        const ssize_t n = ::write(m_Descriptor, m_Buffer.get() + done, m_End - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (m_ErrorNumber == 0) m_ErrorNumber = errno;
            m_Error = true;
            break;
        }
        done += static_cast<size_t>(n);
        m_FilePosition += n;
    }
    m_End = 0;
    return !m_Error;
}

bool FileStream::Seek(int64_t position) {
    if (m_Descriptor < 0 || position < 0) return false;
    if (m_Write && !Flush()) return false;
    if (!m_Write) {
        // A seek inside the buffered bytes moves only the cursor.
        const int64_t bufferStart = m_FilePosition - static_cast<int64_t>(m_End);
        if (position >= bufferStart && position <= m_FilePosition) {
            m_Start = static_cast<size_t>(position - bufferStart);
            return true;
        }
    }
    const off_t result = ::lseek(m_Descriptor, static_cast<off_t>(position), SEEK_SET);
    if (result < 0) return false;
    m_FilePosition = result;
    m_Start = m_End = 0;
    m_AtEnd = false;
    return true;
}

int64_t FileStream::WrittenSize() const {
    struct stat info;
    if (m_Descriptor < 0 || ::fstat(m_Descriptor, &info) != 0) return 0;
    const int64_t size = static_cast<int64_t>(info.st_size);
    return Tell() > size ? Tell() : size;
}

int FileStream::Close() {
    if (m_Descriptor < 0) return -1;
    const bool flushed = Flush();
    const int result = ::close(m_Descriptor);
    m_Descriptor = -1;
    return (flushed && result == 0) ? 0 : -1;
}

}  // namespace Zorv::Platform
