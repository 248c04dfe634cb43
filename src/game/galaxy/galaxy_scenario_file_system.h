// Where galaxy scenario files (".galaxy") live and how one is opened by its bare name and
// location. Names of scenarios are always bare file names without the extension; the
// location turns a name into a full path.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Archive;
class GalaxyScenario;

namespace GalaxyScenarioFileSystem {

// The directory-table entry of a location: "Galaxy" (27) for the three built-in sizes,
// "MapDesigner" (28) for UserGenerated, "Starloom" (29); any other value asserts "false" and
// gives -1.
int GetDirectoryIndex(int location);

// The full path of the ".galaxy" file of that name in the location, empty first. Built-in
// locations search the data folders (mods first, a log line when none has it); the user
// locations join their folder and the file name. Any other location asserts "false" and is
// treated like the user locations. A name that is not a bare file name is reported and
// gives the empty path, so that no name from a peer or a list reaches another folder.
const Char* GetFullFileName(StringLibrary::Buffer destination, const Char* name, int location);

// Whether the full file name of the scenario exists.
bool DoesScenarioFileExist(const Char* name, int location);

// Reads the scenario's record from an open scenario archive.
using ScenarioContentsReader = std::function<void(Archive&)>;

// Opens the scenario file (asserting that it exists), lets readContents read the scenario's
// record from it and gives in fileChecksum the running checksum the reading archive
// accumulated over every value read, then closes the file. False, with fileChecksum left as
// it was, when the file is missing or does not open as an archive. An empty reader reads
// nothing after the archive's header.
bool LoadScenarioFile(const Char* name, int location, const ScenarioContentsReader& readContents,
                      uint32_t& fileChecksum);

// Reads the scenario of that name and location into scenario: its fileName becomes the name
// and its fileChecksum the archive's running checksum. A missing file (asserted) or one that
// is no archive leaves the scenario as it was and gives false.
bool LoadScenarioFile(GalaxyScenario& scenario, const Char* name, int location);

// Writes the scenario as a text archive (archive version 194) under the bare name in
// UserGenerated. The file is written beside its destination and replaces it only once
// complete, so a failed save never leaves an emptied or partial file; a failure shows the
// file-error message window and gives false.
bool SaveScenarioFile(GalaxyScenario& scenario, const Char* name);

// Deletes the scenario file of the bare name in UserGenerated; a failure (also a file that
// does not exist) logs "Failed to DeleteFile: %s\n" with the system's text and gives false.
bool DeleteScenarioFile(const Char* name);

// The names the location offers, sorted: the built-in locations take the names of
// "galaxy.manifest" whose scenario has 1 to 3, 4 to 7 or 8 to 10 normal players; the user
// locations every ".galaxy" file of their folder and its sub-folders. Every candidate is
// loaded; only browsable ones are listed.
void GetScenarioFileNames(DynamicVector<FixedString<260>>& names, int location);

// The order of the list: players, then planets, then the file name in code-unit order.
bool CompareScenarios(const GalaxyScenario& a, const GalaxyScenario& b);

}  // namespace GalaxyScenarioFileSystem

}  // namespace Zorv
