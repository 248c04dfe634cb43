// Where galaxy scenario files (".galaxy") live and how one is opened by its bare name and
// location. Names of scenarios are always bare file names without the extension; the
// location turns a name into a full path.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/string/string_library.h"

namespace Zorv {

class Archive;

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

}  // namespace GalaxyScenarioFileSystem

}  // namespace Zorv
