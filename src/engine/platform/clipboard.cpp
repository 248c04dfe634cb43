/*
 * Keeps one clipboard's text in process memory and lets an installed clipboard take its place.
 * Callers reach whichever is in use through GetClipboard, so a swap takes effect at the next call.
 */
#include "engine/platform/clipboard.h"

namespace Zorv::Platform {

namespace {

class ProcessClipboard final : public Clipboard {
public:
    bool Open(uint32_t) override {
        // A second Open is refused until Close, so each successful Open needs its Close.
        if (m_IsOpen) return false;
        m_IsOpen = true;
        return true;
    }
    void Close() override { m_IsOpen = false; }
    void Empty() override {
        m_Text.clear();
        m_HasText = false;
    }
    bool GetUnicodeText(std::u16string& text) override {
        if (!m_HasText) return false;
        text = m_Text;
        return true;
    }
    bool SetUnicodeText(const std::u16string& text) override {
        m_Text = text;
        m_HasText = true;
        return true;
    }

private:
    bool m_IsOpen = false;
    // Tells an empty text that was set from no text at all.
    bool m_HasText = false;
    std::u16string m_Text;
};

ProcessClipboard g_ProcessClipboard;
Clipboard* g_InstalledClipboard = nullptr;

}  // namespace

Clipboard& GetClipboard() {
    return g_InstalledClipboard != nullptr ? *g_InstalledClipboard : static_cast<Clipboard&>(g_ProcessClipboard);
}

Clipboard* SetClipboard(Clipboard* clipboard) {
    Clipboard* previous = g_InstalledClipboard;
    g_InstalledClipboard = clipboard;
    return previous;
}

}  // namespace Zorv::Platform
