// An in-memory clipboard installed for its lifetime: it holds one Unicode text, can be told
// to refuse opening or to fail handing memory over, and counts how often it was opened.
#pragma once

#include <string>

#include "engine/platform/clipboard.h"

namespace Zorv::Testing {

class MemoryClipboard : public Platform::Clipboard {
public:
    MemoryClipboard() : m_Previous(Platform::SetClipboard(this)) {}
    ~MemoryClipboard() override { Platform::SetClipboard(m_Previous); }
    MemoryClipboard(const MemoryClipboard&) = delete;
    MemoryClipboard& operator=(const MemoryClipboard&) = delete;

    bool Open(uint32_t) override {
        ++openCount;
        if (failOpen || isOpen) return false;
        isOpen = true;
        return true;
    }
    void Close() override { isOpen = false; }
    void Empty() override {
        text.clear();
        hasText = false;
    }
    bool GetUnicodeText(std::u16string& out) override {
        if (!hasText) return false;
        out = text;
        return true;
    }
    bool SetUnicodeText(const std::u16string& value) override {
        if (failAllocation) return false;
        text = value;
        hasText = true;
        return true;
    }
    void Put(const std::u16string& value) {
        text = value;
        hasText = true;
    }

    bool failOpen = false;
    bool failAllocation = false;
    bool isOpen = false;
    bool hasText = false;
    int openCount = 0;
    std::u16string text;

private:
    Platform::Clipboard* m_Previous;
};

}  // namespace Zorv::Testing
