// The system clipboard as the text entry uses it: open with the application's window, read
// or replace its Unicode text, close. This program has no desktop clipboard to reach, so the
// stand-in keeps the text inside the process; tests may install one of their own (for
// example one that refuses to open).
#pragma once

#include <cstdint>
#include <string>

namespace Zorv::Platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool Open(uint32_t windowHandle) = 0;
    virtual void Close() = 0;
    virtual void Empty() = 0;
    // The Unicode text (format 13), when the clipboard holds one.
    virtual bool GetUnicodeText(std::u16string& text) = 0;
    // Hands the text to the clipboard; false when its memory could not be had.
    virtual bool SetUnicodeText(const std::u16string& text) = 0;
};

// The clipboard in use: the installed one, else the stand-in.
Clipboard& GetClipboard();
// Installs a clipboard (null restores the stand-in); returns the previous one installed.
Clipboard* SetClipboard(Clipboard* clipboard);

}  // namespace Zorv::Platform
