// Texts from string tables, data files and peers are never used as printf formats: this
// formatter copies the text and puts the given argument texts in place of its
// placeholders ("%s", "%d", "%.0f", "%-10s" …) in order, "%%" giving one percent sign. A
// placeholder beyond the given arguments becomes empty; the output is cut at the buffer's
// size and always terminated.
#pragma once

#include <initializer_list>

#include "engine/string/string_library.h"

namespace Zorv {

void FormatTextSafely(Char* destination, int destinationSize, const Char* text,
                      std::initializer_list<const Char*> arguments);

template <int N>
void FormatTextSafely(FixedString<N>& destination, const Char* text, std::initializer_list<const Char*> arguments) {
    FormatTextSafely(destination.GetBuffer().m_Buffer, N, text, arguments);
}

}  // namespace Zorv
