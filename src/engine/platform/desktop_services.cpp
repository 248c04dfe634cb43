/*
 * Finds an https address in a text and starts the desktop's opener with it, and keeps the main
 * window's close request as a flag. OpenWebAddress takes the address from FindWebAddress and
 * passes an argument list to the installed opener or to SpawnOpener. The close flag stays set
 * until it is cleared explicitly.
 */
#include "engine/platform/desktop_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/debug/assert.h"
#include "engine/string/string_library.h"

extern char** environ;

namespace Zorv::Platform {

namespace {

bool SpawnOpener(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    // posix_spawnp wants mutable pointers; they point into the caller's strings, which must
    // outlive the call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Success means the process was started; its exit status is not known here.
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

DesktopOpener g_Opener = nullptr;
bool g_CloseRequested = false;

constexpr int kMaxAddressLength = 2048;

bool IsAddressCharacter(Char c) {
    if (c <= 0x20 || c >= 0x7F) return false;
    switch (c) {
        case u'"': case u'\'': case u'`': case u'\\': case u'<': case u'>': case u'|': case u'^': case u'{':
        case u'}': return false;
        default: return true;
    }
}

}  // namespace

bool IsStorePlatformLoaded() { return false; }

void SetDesktopOpener(DesktopOpener opener) { g_Opener = opener; }

std::u16string FindWebAddress(const Char* text) {
    if (text == nullptr) return u"";
    const std::u16string all(text);
    const std::u16string scheme = u"https://";
    size_t start = std::u16string::npos;
    if (all.compare(0, scheme.size(), scheme) == 0) {
        start = 0;
    } else {
        for (size_t i = 1; i < all.size(); ++i) {
            const Char before = all[i - 1];
            if ((before == u' ' || before == u'"' || before == u'\'' || before == u'\t') &&
                all.compare(i, scheme.size(), scheme) == 0) {
                start = i;
                break;
            }
        }
    }
    if (start == std::u16string::npos) return u"";
    size_t end = start;
    while (end < all.size() && all[end] != u' ' && all[end] != u'"' && all[end] != u'\'' && all[end] != u'\t') ++end;
    const std::u16string address = all.substr(start, end - start);
    // The bare scheme of 8 characters is no address, and an overlong one is refused, not cut.
    if (address.size() <= scheme.size() || address.size() > static_cast<size_t>(kMaxAddressLength)) return u"";
    for (Char c : address) {
        // One bad character rejects the whole address; shortening it there would open a different
        // page.
        if (!IsAddressCharacter(c)) return u"";
    }
    return address;
}

bool OpenWebAddress(const Char* text) {
    const std::u16string address = FindWebAddress(text);
    if (address.empty()) {
        ZV_ERROR_AT(u"No https address to open in \"%s\"\n", text != nullptr ? text : u"");
        return false;
    }
    const std::vector<std::string> arguments{"xdg-open", StringConvert::ToUtf8(address.c_str())};
    return g_Opener != nullptr ? g_Opener(arguments) : SpawnOpener(arguments);
}

void PostMainWindowClose() { g_CloseRequested = true; }
bool IsMainWindowCloseRequested() { return g_CloseRequested; }
void ClearMainWindowCloseRequest() { g_CloseRequested = false; }

}  // namespace Zorv::Platform
