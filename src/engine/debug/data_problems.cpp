/*
 * Collects readable lines about faults in data files, naming the file and key being read when each
 * was found. FileScope objects form a chain on each thread, and the report functions take the file
 * and key from its innermost end. They build a line from these and pass it to Report, which keeps
 * each distinct line once in a list shared by all threads under a mutex. With no file in scope,
 * the two functions for unknown definitions and missing meshes report nothing.
 */
#include "engine/debug/data_problems.h"

#include <algorithm>
#include <mutex>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/platform/debug_output.h"

namespace Zorv::DataProblems {

namespace {

// Once this many distinct lines are kept, further ones are neither stored nor printed until Clear
// empties the list.
constexpr size_t kMaxLines = 40;

std::mutex g_Mutex;
std::vector<std::u16string> g_Lines;
thread_local const FileScope* t_Scope = nullptr;

std::u16string Slashed(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return text;
}

// Matches whole folder names only: "Data" holds "Data/x" but not "Database/x", where the character
// after the match is no slash. Both arguments must already use forward slashes, and case counts.
bool StartsWithFolder(const std::u16string& path, const std::u16string& folder) {
    if (folder.empty() || path.size() <= folder.size()) return false;
    if (path.compare(0, folder.size(), folder) != 0) return false;
    return folder.back() == u'/' || path[folder.size()] == u'/';
}

}  // namespace

void Report(const std::u16string& line) {
    std::u16string text = line;
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        if (std::find(g_Lines.begin(), g_Lines.end(), text) != g_Lines.end()) return;
        if (g_Lines.size() >= kMaxLines) return;
        g_Lines.push_back(text);
    }
    // Reached only by a line that is new, and after the lock is released, so slow output does not
    // hold up other threads.
    if (GetLogSink() == nullptr) Platform::OutputDebugText((text + u"\n").c_str());
}

// Returns a copy, so the caller can walk it while other threads go on reporting.
std::vector<std::u16string> Lines() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Lines;
}

void Clear() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Lines.clear();
}

// Gives the path relative to its data folder. With the folders "Data" and "Data/Mods",
// "Data\Mods\GameInfo//X.entity" loses the 9 characters of the longer root and becomes
// "GameInfo/X.entity". A path outside them all only has its slashes changed.
std::u16string ShownPath(const Char* path) {
    std::u16string shown = Slashed(path != nullptr ? path : u"");
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files == nullptr) return shown;
    // The longest data folder the path lies in is its root.
    size_t best = 0;
    for (const FixedString<260>& folder : files->GetDataFolders()) {
        const std::u16string root = Slashed(folder.CStr());
        if (root.size() > best && StartsWithFolder(shown, root)) best = root.size();
    }
    if (best == 0) return shown;
    shown.erase(0, best);
    while (!shown.empty() && shown.front() == u'/') shown.erase(0, 1);
    // "./x" and "x//y" from joined paths read as the plain path.
    while (shown.rfind(u"./", 0) == 0) shown.erase(0, 2);
    for (size_t at; (at = shown.find(u"//")) != std::u16string::npos;) shown.erase(at, 1);
    // Erasing two characters leaves the second slash in place, so "a/./b" becomes "a/b".
    for (size_t at; (at = shown.find(u"/./")) != std::u16string::npos;) shown.erase(at, 2);
    return shown;
}

// A scope without a path takes over the outer scope's file and adds only a key. Scopes must end in
// the reverse order of their start, on the same thread, since the destructor puts the outer one
// back.
FileScope::FileScope(const Char* path, const Char* key)
    : m_Outer(t_Scope), m_Key(key != nullptr ? key : u""), m_HasPath(path != nullptr) {
    if (path != nullptr) {
        m_Path = path;
    } else if (m_Outer != nullptr) {
        m_Path = m_Outer->m_Path;
    }
    t_Scope = this;
}

FileScope::~FileScope() { t_Scope = m_Outer; }

// The pointer belongs to the scope and must not be used after that scope ends.
const Char* CurrentFile() { return t_Scope != nullptr && !t_Scope->m_Path.empty() ? t_Scope->m_Path.c_str() : nullptr; }

const Char* CurrentKey() {
    for (const FileScope* scope = t_Scope; scope != nullptr; scope = scope->m_Outer) {
        if (!scope->m_Key.empty()) return scope->m_Key.c_str();
        // A key beyond the scope that opened the current file belongs to another file, so the
        // search stops here.
        if (scope->m_HasPath) break;
    }
    return nullptr;
}

namespace {

// "GameInfo/X.entity: frigateInfo names" or "GameInfo/X.entity: names".
std::u16string Naming() {
    std::u16string line = ShownPath(CurrentFile()) + u": ";
    if (const Char* key = CurrentKey()) line += std::u16string(key) + u" ";
    return line + u"names ";
}

}  // namespace

void ReportUnknownDefinition(const Char* name) {
    if (CurrentFile() == nullptr || name == nullptr || name[0] == 0) return;
    const std::u16string text = name;
    const std::u16string fileName = text + u".entity";
    FixedString<260> found;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    // Tells a file that is there but unlisted from one that is not there at all, as each needs a
    // different remedy. Without a data file system the file counts as absent.
    const bool exists = files != nullptr && files->FindDataFile(found.GetBuffer(), fileName.c_str(),
                                                                Directories::GetPath(Directories::GameInfo), true, false);
    if (exists) {
        Report(Naming() + u"\"" + text + u"\", but " + ShownPath(found.CStr()) +
               u" is not listed in entity.manifest (add entityName \"" + fileName + u"\" and raise entityNameCount)");
    } else {
        Report(Naming() + u"\"" + text + u"\", which is no definition: no file GameInfo/" + fileName +
               u" is listed in entity.manifest");
    }
}

// Names the place where the mesh was expected: the folder "Mesh\" and the name "Ship" give
// "Mesh/Ship.mesh". A null or empty folder stands for "Mesh".
void ReportMissingMesh(const Char* name, const Char* meshFolder) {
    if (CurrentFile() == nullptr || name == nullptr || name[0] == 0) return;
    std::u16string folder = Slashed(meshFolder != nullptr && meshFolder[0] != 0 ? meshFolder : u"Mesh");
    folder = ShownPath(folder.c_str());
    while (!folder.empty() && folder.back() == u'/') folder.pop_back();
    const std::u16string expected = u"expected " + folder + u"/" + std::u16string(name) + u".mesh";
    if (const Char* key = CurrentKey()) {
        Report(ShownPath(CurrentFile()) + u": " + key + u" \"" + name + u"\" names no file: " + expected);
    } else {
        Report(Naming() + u"the mesh \"" + std::u16string(name) + u"\", which is no file: " + expected);
    }
}

}  // namespace Zorv::DataProblems
