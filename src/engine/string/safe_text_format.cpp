#include "engine/string/safe_text_format.h"

namespace Zorv {

namespace {

bool IsConversion(Char c) {
    switch (c) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'c': case u's': case u'S':
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'p': case u'n':
            return true;
        default:
            return false;
    }
}

bool IsConversionModifier(Char c) {
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'.' ||
           c == u'*' || c == u'l' || c == u'h' || c == u'I' || c == u'L' || c == u'z' || c == u'j' || c == u't';
}

}  // namespace

void FormatTextSafely(Char* destination, int destinationSize, const Char* text,
                      std::initializer_list<const Char*> arguments) {
    if (destination == nullptr || destinationSize <= 0) return;
    int out = 0;
    auto put = [&](Char c) {
        if (out < destinationSize - 1) destination[out++] = c;
    };
    const Char* const* nextArgument = arguments.begin();
    for (const Char* p = text != nullptr ? text : u""; *p != 0; ++p) {
        if (*p != u'%') {
            put(*p);
            continue;
        }
        if (p[1] == u'%') {
            put(u'%');
            ++p;
            continue;
        }
        // A placeholder: flags, width, precision and size letters, then its conversion letter.
        const Char* q = p + 1;
        while (*q != 0 && IsConversionModifier(*q)) ++q;
        if (*q == 0 || !IsConversion(*q)) {
            // Not a placeholder: the percent sign stands as text.
            put(u'%');
            continue;
        }
        if (nextArgument != arguments.end()) {
            for (const Char* a = *nextArgument != nullptr ? *nextArgument : u""; *a != 0; ++a) put(*a);
            ++nextArgument;
        }
        p = q;
    }
    destination[out] = 0;
}

}  // namespace Zorv
