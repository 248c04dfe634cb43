#include "engine/file/file.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/datastructures/dynamic_vector.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/platform/file_stream.h"
#include "engine/string/utf.h"

namespace Zorv {

namespace {

// The files that are open, in the order of opening.
DynamicVector<File*>& OpenFiles() {
    static DynamicVector<File*> files;
    return files;
}

const Char kMissingLineFeedMessage[] =
    u"Missing \\n in %s\n\nThis is a mostly harmless error message usually caused by forgetting to hit enter at "
    u"the end of an archive file.\nIt is only here to verify that the buffer given to read the string is big "
    u"enough to hold the string read from the file.\nIf there is no \\n character then this particular bug "
    u"can't be properly detected.\n\nto fix - put a newline at the end of this file.";

// The bytes of w that are not copied as they are (non-ASCII, carriage return, line feed),
// as the high bit of each; the lowest flag is exact (a borrow runs only upwards from a byte
// that matched).
uint64_t SpecialBytes(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t cr = w ^ (kOnes * '\r');
    const uint64_t lf = w ^ (kOnes * '\n');
    return (w | ((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
}

// The length of the leading run of bytes that are copied as they are: ASCII other than a
// carriage return or a line feed. A last block that overlaps bytes already found plain
// finds the same first special byte.
size_t PlainRun(const uint8_t* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    auto flags16 = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(v, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
    };
    for (; i + 16 <= n; i += 16) {
        const unsigned flagged = flags16(i);
        if (flagged != 0) return i + static_cast<size_t>(__builtin_ctz(flagged));
    }
    if (i < n && n >= 16) {
        const unsigned flagged = flags16(n - 16);
        return flagged != 0 ? n - 16 + static_cast<size_t>(__builtin_ctz(flagged)) : n;
    }
#endif
    auto flags8 = [&](size_t at) {
        uint64_t w;
        std::memcpy(&w, p + at, sizeof w);
        return SpecialBytes(w);
    };
    for (; i + 8 <= n; i += 8) {
        const uint64_t flagged = flags8(i);
        if (flagged != 0) return i + static_cast<size_t>(__builtin_ctzll(flagged)) / 8;
    }
    if (i < n && n >= 8) {
        const uint64_t flagged = flags8(n - 8);
        return flagged != 0 ? n - 8 + static_cast<size_t>(__builtin_ctzll(flagged)) / 8 : n;
    }
    for (; i < n; ++i) {
        if (p[i] >= 0x80 || p[i] == '\r' || p[i] == '\n') break;
    }
    return i;
}

// Widens n ASCII bytes to UTF-16 units. A last block may overlap units already written;
// it writes them again with the same values.
void WidenAscii(const uint8_t* p, size_t n, Char* out) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto widen16 = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(v, zero));
    };
    auto widen8 = [&](size_t at) {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
    };
    for (; i + 16 <= n; i += 16) widen16(i);
    if (i < n && n >= 16) {
        widen16(n - 16);
        return;
    }
    if (n >= 8) {
        widen8(0);
        widen8(n - 8);
        return;
    }
#endif
    for (; i < n; ++i) out[i] = p[i];
}

// Narrows units to bytes as long as they are ASCII; returns how many were narrowed.
size_t NarrowAscii(const Char* text, size_t n, uint8_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 8));
        const __m128i high = _mm_and_si128(_mm_or_si128(a, b), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n && text[i] < 0x80; ++i) out[i] = static_cast<uint8_t>(text[i]);
    return i;
}

}  // namespace

File::File(std::unique_ptr<Platform::FileStream> stream, FileAccess access, FileTranslation translation,
           const Char* path)
    : m_Stream(std::move(stream)), m_Access(access), m_Translation(translation) {
    ZV_ASSERT_MSG(path != nullptr, u"s != NULL");
    m_Path = path ? path : u"";
}

File::~File() = default;

File* File::Open(const Char* path, FileAccess access, FileTranslation translation) {
    if (path == nullptr) path = u"";
    std::unique_ptr<Platform::FileStream> stream = FileSystem::OpenStream(path, access, translation);
    if (!stream) {
        Error(u"Failed to Open File: '%s'\n", path);
        return nullptr;
    }
    File* file = new File(std::move(stream), access, translation, path);
    if (access == FileAccess::Read && translation == FileTranslation::Text) file->DetectTextEncoding();
    OpenFiles().Add(file);
    return file;
}

void File::Close(File* file) {
    if (file == nullptr) return;
    if (file->m_Translation == FileTranslation::Text && file->m_PendingHighSurrogate != 0) {
        // A first half that never got its second half is written as a replacement character.
        file->m_PendingHighSurrogate = 0;
        char bytes[4];
        const int n = Utf::EncodeUtf8(Utf::kReplacement, bytes);
        file->m_Stream->Write(bytes, static_cast<size_t>(n));
    }
    const int closeResult = file->m_Stream->Close();
    ZV_ASSERT_MSG(closeResult == 0, u"closeResult == 0");
    // The later entries move down one place, so the others keep their order.
    OpenFiles().Remove(file);
    delete file;
}

int File::GetOpenFileCount() { return OpenFiles().Size(); }

void File::WriteText(File* file, const Char* format, ...) {
    if (file == nullptr) return;
    ZV_ASSERT_MSG(file->m_Translation == FileTranslation::Text, u"translation == FileTranslation::Text");
    // One reused buffer keeps repeated writes free of allocations.
    thread_local std::u16string text;
    text.clear();
    va_list args;
    va_start(args, format);
    StringLibrary::AppendFormatV(text, format, args);
    va_end(args);
    file->WriteRawText(text.data(), static_cast<int>(text.size()));
    ZV_ASSERT_MSG(!file->HasError(), u"result >= 0");
}

void File::WriteRawText(const Char* text, int length) {
    if (text == nullptr || length <= 0) return;
    // ASCII, nearly all of an archive's text, is narrowed straight into the stream's buffer;
    // from the first other unit on the rest goes the general way below.
    while (m_PendingHighSurrogate == 0 && length > 0) {
        const size_t part = static_cast<size_t>(length) < Platform::FileStream::kMaxWriteSpace
                                ? static_cast<size_t>(length)
                                : Platform::FileStream::kMaxWriteSpace;
        uint8_t* out = m_Stream->WriteSpace(part);
        if (out == nullptr) break;
        const size_t narrowed = NarrowAscii(text, part, out);
        m_Stream->CommitWrite(narrowed);
        text += narrowed;
        length -= static_cast<int>(narrowed);
        if (narrowed < part) break;
    }
    if (length <= 0) return;
    char chunk[1024];
    size_t used = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < 0x80 && m_PendingHighSurrogate == 0) {
            // A run of ASCII, nearly all of an archive's text, is copied without the
            // surrogate bookkeeping.
            int end = i;
            while (end < length && text[end] < 0x80 && used < sizeof(chunk) - 8) {
                chunk[used++] = static_cast<char>(text[end++]);
            }
            i = end - 1;
            if (used >= sizeof(chunk) - 8) {
                m_Stream->Write(chunk, used);
                used = 0;
            }
            continue;
        }
        char32_t cp = text[i];
        if (m_PendingHighSurrogate != 0) {
            if (Utf::IsLowSurrogate(cp)) {
                cp = Utf::CombineSurrogates(m_PendingHighSurrogate, cp);
                m_PendingHighSurrogate = 0;
            } else {
                m_PendingHighSurrogate = 0;
                used += static_cast<size_t>(Utf::EncodeUtf8(Utf::kReplacement, chunk + used));
            }
        }
        if (Utf::IsHighSurrogate(cp)) {
            m_PendingHighSurrogate = static_cast<Char>(cp);
            continue;
        }
        if (cp < 0x80) {
            chunk[used++] = static_cast<char>(cp);
        } else {
            used += static_cast<size_t>(Utf::EncodeUtf8(cp, chunk + used));
        }
        if (used > sizeof(chunk) - 8) {
            m_Stream->Write(chunk, used);
            used = 0;
        }
    }
    if (used > 0) m_Stream->Write(chunk, used);
}

void File::WriteAsciiText(const char* text, int length) {
    if (text == nullptr || length <= 0) return;
    if (m_PendingHighSurrogate != 0) {
        // A first half followed by anything but a second half is a replacement character.
        m_PendingHighSurrogate = 0;
        char bytes[4];
        const int n = Utf::EncodeUtf8(Utf::kReplacement, bytes);
        m_Stream->Write(bytes, static_cast<size_t>(n));
    }
    m_Stream->Write(text, static_cast<size_t>(length));
}

void File::DetectTextEncoding() {
    const size_t n = m_Stream->Fill(3);
    const uint8_t* p = m_Stream->Peek();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        m_Stream->Consume(3);
    } else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        m_IsUtf16 = true;
        m_Stream->Consume(2);
    }
}

bool File::ReadTextUnit(Char& unit) {
    if (m_PendingCount > 0) {
        unit = m_PendingUnits[--m_PendingCount];
        return true;
    }
    Platform::FileStream& stream = *m_Stream;
    if (m_IsUtf16) {
        if (stream.Buffered() < 2 && stream.Fill(2) == 0) return false;
        const uint8_t* p = stream.Peek();
        if (stream.Buffered() < 2) {
            // An odd last byte is not a whole unit.
            stream.Consume(1);
            unit = static_cast<Char>(Utf::kReplacement);
            return true;
        }
        unit = static_cast<Char>(p[0] | (p[1] << 8));
        stream.Consume(2);
        return true;
    }
    if (stream.Buffered() < 4 && stream.Fill(4) == 0) return false;
    const uint8_t* p = stream.Peek();
    if (p[0] < 0x80) {
        unit = p[0];
        stream.Consume(1);
        return true;
    }
    char32_t cp;
    stream.Consume(Utf::DecodeUtf8(p, stream.Buffered(), cp));
    Char units[2];
    if (Utf::EncodeUtf16(cp, units) == 2) {
        m_PendingUnits[m_PendingCount++] = units[1];
    }
    unit = units[0];
    return true;
}

void File::UnreadTextUnit(Char unit) {
    if (m_PendingCount < 2) m_PendingUnits[m_PendingCount++] = unit;
}

bool File::GetString(File* file, Char* buffer, int bufferSize) {
    if (file == nullptr || buffer == nullptr || bufferSize < 1) return true;
    ZV_ASSERT_MSG(file->m_Translation == FileTranslation::Text, u"translation == FileTranslation::Text");
    buffer[0] = 0;
    // A buffer of one character has no room for a character: nothing can be read into it.
    if (bufferSize < 2) return true;
    const int limit = bufferSize - 1;
    int count = 0;
    bool lineEnded = false;
    Char unit;
    while (count < limit) {
        if (file->m_PendingCount == 0 && !file->m_IsUtf16) {
            // Plain ASCII goes straight from the read buffer; anything else (a carriage
            // return, a multi-byte character) takes the unit-by-unit path below.
            Platform::FileStream& stream = *file->m_Stream;
            size_t available = stream.Buffered();
            if (available == 0) available = stream.Fill(4);
            const uint8_t* p = stream.Peek();
            const size_t room = static_cast<size_t>(limit - count);
            const size_t span = available < room ? available : room;
            size_t i = PlainRun(p, span);
            WidenAscii(p, i, buffer + count);
            count += static_cast<int>(i);
            if (i < span && p[i] == '\n') {
                buffer[count++] = u'\n';
                ++i;
                lineEnded = true;
            }
            stream.Consume(i);
            if (lineEnded || count >= limit) break;
            if (i == available && available > 0) continue;
        }
        if (!file->ReadTextUnit(unit)) break;
        if (unit == u'\r') {
            // CRLF reads as LF; a lone carriage return stays.
            Char next;
            if (file->ReadTextUnit(next)) {
                if (next == u'\n') {
                    unit = u'\n';
                } else {
                    file->UnreadTextUnit(next);
                }
            }
        }
        buffer[count++] = unit;
        if (unit == u'\n') break;
    }
    buffer[count] = 0;
    if (count == 0) {
        if (file->m_Stream->HasError()) {
            Error(u"File GetString - Error Encountered. [ File = %s ]\n", file->m_Path.CStr());
        }
        return true;
    }
    if (buffer[count - 1] != u'\n') ErrorAt(ZV_WIDEN(__FILE__), __LINE__, kMissingLineFeedMessage, file->m_Path.CStr());
    return false;
}

int File::GetPlainLine(File* file, char* buffer, int bufferSize) {
    if (file == nullptr || buffer == nullptr || bufferSize < 2) return 0;
    if (file->m_Translation != FileTranslation::Text || file->m_IsUtf16 || file->m_PendingCount != 0) return 0;
    Platform::FileStream& stream = *file->m_Stream;
    const size_t limit = static_cast<size_t>(bufferSize - 1);
    size_t available = stream.Buffered();
    if (available < limit) available = stream.Fill(limit);
    const uint8_t* p = stream.Peek();
    const size_t span = available < limit ? available : limit;
    // The bytes are copied as they are scanned, a block at a time; a block is copied whole
    // only when it lies inside the span, so nothing beyond bufferSize - 1 bytes is written.
    auto take = [&](size_t end) {
        buffer[end] = 0;
        stream.Consume(end);
        return static_cast<int>(end);
    };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= span; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + i), v);
        const unsigned flagged = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(v, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
        if (flagged != 0) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(flagged));
            return p[at] == '\n' ? take(at + 1) : 0;
        }
    }
#endif
    for (; i < span; ++i) {
        const uint8_t c = p[i];
        if (c >= 0x80 || c == '\r') return 0;
        buffer[i] = static_cast<char>(c);
        if (c == '\n') return take(i + 1);
    }
    return 0;
}

size_t File::ReadElements(void* destination, size_t elementSize, size_t count) {
    if (destination == nullptr || elementSize == 0 || count == 0) return 0;
    if (count > SIZE_MAX / elementSize) count = SIZE_MAX / elementSize;
    return m_Stream->Read(destination, elementSize * count) / elementSize;
}

size_t File::WriteElements(const void* source, size_t elementSize, size_t count) {
    if (source == nullptr || elementSize == 0 || count == 0) return 0;
    if (count > SIZE_MAX / elementSize) count = SIZE_MAX / elementSize;
    return m_Stream->Write(source, elementSize * count) / elementSize;
}

bool File::Seek(int64_t offset) {
    m_PendingCount = 0;
    return m_Stream->Seek(offset);
}

int File::GetErrorNumber() const { return m_Stream->ErrorNumber(); }

bool File::Flush() { return m_Stream->Flush() && !m_Stream->HasError(); }

}  // namespace Zorv
