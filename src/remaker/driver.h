// The converter's entry: "remaker type src dest [format]".
#pragma once

#include <string>

#include "engine/string/string_library.h"

namespace Zorv {

// Exit codes: 0 the conversion happened; 1 it failed (the reason is on stderr);
// -1 the usage text or an unknown type.
constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = -1;

// args[0] is the program name. Returns the exit code. The global objects already exist.
int RunRemaker(int argc, const Char* const* args);
// The whole program's run: the same, but the global objects are built (buildGlobals, when
// given) only once the arguments name a conversion road, and destroyed (destroyGlobals) after
// it; the usage text and an unknown type need none of them.
int RunRemakerProcess(int argc, const Char* const* args, void (*buildGlobals)(), void (*destroyGlobals)());

// The destination form from the format argument: text only for exactly "txt" (so "TXT" and
// "text" mean binary); no argument means "bin".
bool IsBinaryFormat(const Char* format);

// Sets up what every conversion needs before its road runs (src/remaker/prepare_conversion.cpp).
void PrepareConversion();

// The environment variable that names the data folder of every source, overriding the search.
inline constexpr const char kDataFolderVariable[] = "REMAKER_DATA_FOLDER";
// The data folder a source belongs to: the folder REMAKER_DATA_FOLDER names or, without it, the
// nearest folder at or above the source's own that holds a "GameInfo" folder; empty when
// there is none. UseDataFolderOf adds it to the data file search (bare mesh names looked for in
// its "Mesh" folder), so that the names a definition gives (meshes, sounds) are looked up in
// the game's data.
std::u16string FindDataFolderOf(const Char* source);
void UseDataFolderOf(const Char* source);

// One function per conversion road, each in its own file (road_<type>.cpp).
int ConvertMesh(const Char* source, const Char* destination, bool isBinary);
int ConvertParticle(const Char* source, const Char* destination, bool isBinary);
int ConvertBrushes(const Char* source, const Char* destination, bool isBinary);
int ConvertEntity(const Char* source, const Char* destination, bool isBinary);
int ConvertSaveGame(const Char* source, const Char* destination);

// The message of a road whose data class is not built yet; returns kExitFailed.
int RoadNotAvailable(const Char* type);

}  // namespace Zorv
