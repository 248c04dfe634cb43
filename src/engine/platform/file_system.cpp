/*
 * Maps engine paths, written in UTF-16 with either slash, to names that exist on a case-sensitive
 * file system, and builds the file queries on that mapping. A path becomes UTF-8 with forward
 * slashes, ResolvePath corrects the case of its parts, and only then do the lookups and
 * CreateDirectory make their system calls. Listings come from one directory reader, are filtered
 * by wildcard in UTF-16 and filled in by Describe. The only shared state is an atomic count of
 * entry changes, raised when a directory is created here or when a caller notes a change.
 */
#include "engine/platform/file_system.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace Zorv::Platform {

namespace {

// Ticks of 100 nanoseconds between the start of 1601, where file times begin, and the start of
// 1970.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// Saves may be written beside the simulation, so the count is shared between threads.
std::atomic<uint64_t> g_EntryChangeCount{0};

// Only ASCII letters fold. The bytes of longer UTF-8 sequences lie outside a to z and pass
// unchanged, so accented letters must match exactly.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

std::string ToOsForm(const Char* path) {
    std::string os = StringConvert::ToUtf8(path);
    std::replace(os.begin(), os.end(), '\\', '/');
    return os;
}

// stat follows links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The names in a directory, sorted (byte order of UTF-8 is the order of code points).
std::vector<std::string> ListNames(const std::string& directory) {
    std::vector<std::string> names;
    // An empty directory stands for the current one, since relative paths are resolved from an
    // empty start.
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    // A directory that cannot be opened looks the same as an empty one.
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The first name of the directory equal to the wanted one without case; empty if none.
std::string MatchInDirectory(const std::string& directory, const std::string& wanted) {
    // The sorted order makes the choice repeatable: with both SAVE and save present, SAVE wins.
    // The whole directory is read for each lookup.
    for (const std::string& name : ListNames(directory)) {
        if (EqualNoCase(name, wanted)) return name;
    }
    return std::string();
}

std::string Join(const std::string& directory, const std::string& name) {
    // Adding a slash to an empty directory would turn a relative name into one under the root.
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool HasWildcard(const std::u16string& text) {
    return text.find(u'*') != std::u16string::npos || text.find(u'?') != std::u16string::npos;
}

Char FoldUnit(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

// '*' matches any run, '?' one unit; letters match without case.
bool MatchWildcard(const Char* pattern, const Char* name) {
    // Only the latest star has to be remembered. With *.sav against a.b.sav, the star first takes
    // nothing, then a, then a.b as mismatches send the match back, and the rest fits .sav.
    const Char* star = nullptr;
    const Char* resume = nullptr;
    while (*name != 0) {
        if (*pattern == u'*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == u'?' || (*pattern != 0 && FoldUnit(*pattern) == FoldUnit(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            // Lets the star take one more unit and tries the rest of the pattern again from there.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == u'*') ++pattern;
    return *pattern == 0;
}

bool Describe(const std::string& osPath, const std::string& name, FindData& entry) {
    struct stat info;
    // lstat is the second try, so a dangling link is still described, by the link's own data.
    if (::stat(osPath.c_str(), &info) != 0 && ::lstat(osPath.c_str(), &info) != 0) return false;
    entry.name = StringConvert::FromUtf8(name);
    entry.attributes = 0;
    if (S_ISDIR(info.st_mode)) entry.attributes |= kAttributeDirectory;
    if (!name.empty() && name[0] == '.') entry.attributes |= kAttributeHidden;
    entry.lastWriteTime = ToFileTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    entry.size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    return true;
}

std::u16string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return StringConvert::FromUtf8(home);
    if (const passwd* user = ::getpwuid(::getuid())) {
        if (user->pw_dir != nullptr) return StringConvert::FromUtf8(user->pw_dir);
    }
    return u".";
}

std::u16string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != 0) ? StringConvert::FromUtf8(value) : std::u16string();
}

}  // namespace

// Walks the path part by part, preferring the exact name and searching the directory without case
// only when that is absent. If only data/maps exists, Data\Maps becomes data/maps. With forCreate
// the last part may be missing and then keeps its given spelling.
std::string ResolvePath(const Char* path, bool forCreate) {
    std::string os = ToOsForm(path ? path : u"");
    // The later uses of os.back() and os[0] rely on this check.
    if (os.empty()) return os;
    if (!forCreate && Exists(os)) return os;

    std::vector<std::string> parts;
    for (size_t start = 0; start <= os.size();) {
        const size_t slash = os.find('/', start);
        const size_t end = slash == std::string::npos ? os.size() : slash;
        // Empty parts are dropped, so a//b splits into a and b.
        if (end > start) parts.push_back(os.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const bool trailingSlash = os.back() == '/';
    // Splitting loses the leading slash, so an absolute path gets it back here.
    std::string resolved = os[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        // Left for the system to follow, so that .. after a link starts from the link's target.
        if (part == "." || part == "..") {
            resolved = Join(resolved, part);
            continue;
        }
        const std::string exact = Join(resolved, part);
        if (last && forCreate) {
            // A new file keeps its name; an existing one of another case is the one meant.
            if (Exists(exact)) return exact;
            const std::string match = MatchInDirectory(resolved, part);
            return Join(resolved, match.empty() ? part : match);
        }
        if (Exists(exact)) {
            resolved = exact;
            continue;
        }
        const std::string match = MatchInDirectory(resolved, part);
        if (match.empty()) {
            // Nothing of that name: the rest stays as given and the OS call fails on it.
            resolved = exact;
            for (size_t k = i + 1; k < parts.size(); ++k) resolved = Join(resolved, parts[k]);
            break;
        }
        resolved = Join(resolved, match);
    }
    // Keeps the demand for a directory: stat on a plain file with a slash behind it fails.
    if (trailingSlash && !resolved.empty() && resolved.back() != '/') resolved += '/';
    return resolved;
}

bool FindFile(const Char* path, FindData& entry) {
    const std::string os = ResolvePath(path);
    if (os.empty()) return false;
    std::string trimmed = os;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    // The name is taken without trailing slashes, so saves/ reports saves; for the root it is
    // empty.
    const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    return Describe(os, name, entry);
}

bool FindFiles(const Char* pattern, std::vector<FindData>& entries) {
    entries.clear();
    const std::u16string text = pattern ? pattern : u"";
    const size_t split = text.find_last_of(u"\\/");
    const std::u16string directory = split == std::u16string::npos ? u"" : text.substr(0, split + 1);
    std::u16string mask = split == std::u16string::npos ? text : text.substr(split + 1);
    // A pattern ending in a slash has an empty mask and also comes here, describing the directory
    // itself.
    if (!HasWildcard(mask)) {
        FindData entry;
        if (!FindFile(text.c_str(), entry)) return false;
        entries.push_back(entry);
        return true;
    }
    // By Windows custom this means all names; taken literally it would miss names without a dot,
    // such as README.
    if (mask == u"*.*") mask = u"*";
    const std::string osDirectory = directory.empty() ? std::string() : ResolvePath(directory.c_str());
    for (const std::string& name : ListNames(osDirectory)) {
        const std::u16string wide = StringConvert::FromUtf8(name);
        if (!MatchWildcard(mask.c_str(), wide.c_str())) continue;
        FindData entry;
        // An entry that disappears between listing and stat is skipped.
        if (Describe(Join(osDirectory, name), name, entry)) entries.push_back(std::move(entry));
    }
    // Ordinal over UTF-16 units, the order every listing of the engine uses.
    std::sort(entries.begin(), entries.end(), [](const FindData& a, const FindData& b) { return a.name < b.name; });
    return !entries.empty();
}

bool IsDirectory(const Char* path) {
    struct stat info;
    const std::string os = ResolvePath(path);
    return !os.empty() && ::stat(os.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const Char* path) {
    const std::string os = ResolvePath(path);
    return !os.empty() && Exists(os);
}

uint64_t GetEntryChangeCount() { return g_EntryChangeCount.load(std::memory_order_acquire); }

void NoteEntryChange() { g_EntryChangeCount.fetch_add(1, std::memory_order_acq_rel); }

// Creates one level only; a missing parent gives false. A directory already there, even in another
// case, gives true without raising the change count.
bool CreateDirectory(const Char* path) {
    std::string os = ResolvePath(path, true);
    while (os.size() > 1 && os.back() == '/') os.pop_back();
    if (os.empty()) return false;
    if (::mkdir(os.c_str(), 0777) == 0) {
        NoteEntryChange();
        return true;
    }
    struct stat info;
    // errno must be tested before stat, which may overwrite it.
    return errno == EEXIST && ::stat(os.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A variable that is set but empty counts as unset, and the next source is tried.
std::u16string GetDocumentsFolder() {
    std::u16string folder = FromEnvironment("REMAKER_DOCUMENTS_DIR");
    if (folder.empty()) folder = FromEnvironment("XDG_DOCUMENTS_DIR");
    if (folder.empty()) folder = HomeFolder() + u"/Documents";
    return folder;
}

std::u16string GetCommonDataFolder() {
    std::u16string folder = FromEnvironment("REMAKER_COMMON_DATA_DIR");
    if (folder.empty()) folder = FromEnvironment("XDG_DATA_HOME");
    if (folder.empty()) folder = HomeFolder() + u"/.local/share";
    return folder;
}

uint64_t ToFileTime(int64_t seconds, int64_t nanoseconds) {
    // One second and 500 nanoseconds give 10000005 ticks; a remainder below 100 nanoseconds is cut
    // off.
    const int64_t ticks = seconds * 10000000 + nanoseconds / 100;
    return static_cast<uint64_t>(static_cast<int64_t>(kUnixEpochAsFileTime) + ticks);
}

LocalTime GetLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace Zorv::Platform
