// Texts from string tables, data files and peers are never used as printf formats: this
// formatter copies the text and puts the given values in place of its placeholders ("%s",
// "%d", "%.0f", "%-10s" …) in order, "%%" giving one percent sign. A value is a text, a whole
// number or a real number: a text stands as it is whatever its placeholder; a number is
// written as its placeholder asks (flags, width, precision and conversion; a "*" width or
// precision takes the next whole number), the placeholder's size letters aside. A
// placeholder beyond the given values becomes empty; the output is cut at the buffer's size
// and always terminated.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/string/string_library.h"

namespace Zorv {

// One value of a text: a text, a whole number or a real number. It refers to a text, never
// copies it: it lives for the call it is passed to.
class TextValue {
public:
    enum class Kind { Text, Whole, Real };

    TextValue(const Char* text) : kind(Kind::Text), text(text != nullptr ? text : u"") {}
    TextValue(Char* text) : TextValue(static_cast<const Char*>(text)) {}
    TextValue(const std::u16string& text) : TextValue(text.c_str()) {}
    template <int N>
    TextValue(const FixedString<N>& text) : TextValue(text.CStr()) {}
    TextValue(int value) : kind(Kind::Whole), whole(value) {}
    TextValue(unsigned value) : kind(Kind::Whole), whole(value) {}
    TextValue(long value) : kind(Kind::Whole), whole(value) {}
    TextValue(long long value) : kind(Kind::Whole), whole(value) {}
    TextValue(unsigned long value) : kind(Kind::Whole), whole(static_cast<int64_t>(value)) {}
    TextValue(unsigned long long value) : kind(Kind::Whole), whole(static_cast<int64_t>(value)) {}
    TextValue(float value) : kind(Kind::Real), real(value) {}
    TextValue(double value) : kind(Kind::Real), real(value) {}
    // Neither a truth value nor a single character is a value of a text by accident.
    TextValue(bool) = delete;
    TextValue(std::nullptr_t) : TextValue(static_cast<const Char*>(nullptr)) {}

    Kind GetKind() const { return kind; }
    const Char* GetText() const { return text; }
    int64_t GetWhole() const { return whole; }
    double GetReal() const { return real; }
    // The value on its own: a text as it is, a whole number in decimal, a real number as "%g".
    std::u16string ToText() const;

private:
    Kind kind;
    const Char* text = u"";
    int64_t whole = 0;
    double real = 0.0;
};

void FormatTextSafely(Char* destination, int destinationSize, const Char* text, const TextValue* values, int count);

inline void FormatTextSafely(Char* destination, int destinationSize, const Char* text,
                             std::initializer_list<TextValue> values) {
    FormatTextSafely(destination, destinationSize, text, values.begin(), static_cast<int>(values.size()));
}

template <int N>
void FormatTextSafely(FixedString<N>& destination, const Char* text, std::initializer_list<TextValue> values) {
    FormatTextSafely(destination.GetBuffer().m_Buffer, N, text, values);
}

}  // namespace Zorv
