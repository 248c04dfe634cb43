// Wide-character text of 16-bit code units: the bounded operations every subsystem uses.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorv {

// One character is one UTF-16 code unit; lengths and capacities count these units.
using Char = char16_t;

namespace StringLibrary {

// Destination of a bounded operation: a buffer and its capacity in characters (terminator included).
struct Buffer {
    Char* m_Buffer;
    int32_t m_BufferSize;
};

int GetLength(const Char* s);  // units up to the terminator; 0 for null
int Compare(const Char* s1, const Char* s2);  // -1, 0 or 1, ordinal over unsigned units
bool IsEqualNoCase(const Char* a, const Char* b);
// A unit as IsEqualNoCase compares it: ASCII letters in upper case, every other unit as it is.
Char FoldCase(Char c);
void Copy(Buffer destination, const Char* source);
void CopySubString(Buffer destination, const Char* source, int iFirst, int nCount);
void Concatenate(Buffer destination, const Char* source);
void InsertCharacter(Buffer destination, int position, Char character);
void RemoveSubString(Buffer destination, const Char* pattern);
// printf over wide text with the Windows wide-format meanings ("%s" is a Char string).
void Format(Buffer destination, const Char* format, ...);
void FormatV(Buffer destination, const Char* format, va_list args);
const Char* FormatToStaticBuffer(const Char* format, ...);
// The same formatting appended to a growing text (no capacity, so never cut).
void AppendFormatV(std::u16string& text, const Char* format, va_list args);
// Finds the first occurrence of a pattern; null when absent.
const Char* Find(const Char* text, const Char* pattern);
const Char* FindChar(const Char* text, Char c);
const Char* FindLastChar(const Char* text, Char c);
// Reports a null text where a text is required ("s != NULL").
void ReportNullText();

}  // namespace StringLibrary

// Text of a capacity fixed at compile time, stored inline; always terminated.
template <int N>
class FixedString {
public:
    static_assert(N > 0, "BUFFER_SIZE > 0");
    FixedString() { m_Text[0] = 0; }
    FixedString(const Char* s);
    FixedString(const FixedString& other) { StringLibrary::Copy(GetBuffer(), other.m_Text); }
    FixedString& operator=(const FixedString& other) {
        if (this != &other) StringLibrary::Copy(GetBuffer(), other.m_Text);
        return *this;
    }
    FixedString& operator=(const Char* s) {
        if (s != m_Text) StringLibrary::Copy(GetBuffer(), s);
        return *this;
    }
    void Swap(FixedString& other) {
        FixedString tmp(*this);
        *this = other;
        other = tmp;
    }

    StringLibrary::Buffer GetBuffer() { return {m_Text, N}; }
    Char* Data() { return m_Text; }
    const Char* CStr() const { return m_Text; }
    operator const Char*() const { return m_Text; }
    static constexpr int Capacity() { return N; }
    int GetLength() const { return StringLibrary::GetLength(m_Text); }
    bool IsEmpty() const { return m_Text[0] == 0; }
    void Clear() { m_Text[0] = 0; }
    void Append(const Char* s) { StringLibrary::Concatenate(GetBuffer(), s); }
    void Format(const Char* format, ...) {
        va_list args;
        va_start(args, format);
        StringLibrary::FormatV(GetBuffer(), format, args);
        va_end(args);
    }
    bool operator==(const Char* s) const { return StringLibrary::Compare(m_Text, s) == 0; }

private:
    Char m_Text[N];
};

template <int N>
FixedString<N>::FixedString(const Char* s) {
    m_Text[0] = 0;
    if (s == nullptr) {
        StringLibrary::ReportNullText();
        return;
    }
    StringLibrary::Copy(GetBuffer(), s);
}

// Heap text that grows to exactly what it must hold.
class DynamicString {
public:
    DynamicString() = default;
    DynamicString(const DynamicString& other);
    virtual ~DynamicString();
    void Append(const Char* text);
    DynamicString& operator=(const Char* text);
    DynamicString& operator=(const DynamicString& other);
    const Char* CStr() const;  // "" while nothing is stored
    int GetCapacity() const { return m_BufferSize; }
    StringLibrary::Buffer GetBuffer() { return {m_Buffer, m_BufferSize}; }

private:
    Char* m_Buffer = nullptr;
    int32_t m_BufferSize = 0;
};

namespace StringConvert {

// Looks a name up in an enumeration's names; "Invalid" (toName(-1)) gives -1 silently,
// any other unknown name is reported and gives -1.
int ToEnum(const Char* name, int count, const Char* (*toName)(int), const char* typeName);
void ToWideChar(StringLibrary::Buffer destination, const char* source);  // UTF-8 here
const char* ToMultiByte(const Char* source);                              // static 256-byte buffer

// Conversions at the operating-system boundary; invalid UTF-8 becomes U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);
inline std::string ToUtf8(const Char* text) { return ToUtf8(std::u16string_view(text ? text : u"")); }

}  // namespace StringConvert

}  // namespace Zorv
