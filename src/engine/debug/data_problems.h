// A modder's mistakes in the data the game reads, each said once as one line in the user's
// words: the file (from the data folder down), the line or the key, and what was expected.
// The readers' own reports (the archive's, the registry's) are made as well; these lines are
// what a person editing the data reads first. Without a log sink (the program itself) each
// line goes to the debugger output channel, standard error, as it is found.
#pragma once

#include <string>
#include <vector>

#include "engine/string/string_library.h"

namespace Zorv {

namespace DataProblems {

// Adds the line (without its line end); a line already said is not said again, and at most a
// screenful of lines is kept.
void Report(const std::u16string& line);
// The lines said since the last Clear, in the order found.
std::vector<std::u16string> Lines();
void Clear();

// A path as the modder sees it: from the data folder down, with "/" between its folders.
// The data folders of the data file system are the roots taken off.
std::u16string ShownPath(const Char* path);

// The file a reader is working on while a scope lives on the thread: a problem found deeper
// down (a mesh or a definition name not found) is said as that file's. A scope with a null
// path keeps the outer scope's file and names the key being worked on.
class FileScope {
public:
    explicit FileScope(const Char* path, const Char* key = nullptr);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

private:
    const FileScope* m_Outer;
    std::u16string m_Path;
    std::u16string m_Key;
    bool m_HasPath;
    friend const Char* CurrentFile();
    friend const Char* CurrentKey();
};
// The innermost scope's path; null outside any.
const Char* CurrentFile();
// The innermost key named within the innermost file's scope; null when none is.
const Char* CurrentKey();

// A name that names no definition, said as the current file's (nothing outside a scope):
// the file and key, the name, and whether a definition file of that name lies in GameInfo
// without being listed in the manifest.
void ReportUnknownDefinition(const Char* name);
// A mesh found nowhere, said as the current file's (nothing outside a scope).
void ReportMissingMesh(const Char* name, const Char* meshFolder);

}  // namespace DataProblems

}  // namespace Zorv
