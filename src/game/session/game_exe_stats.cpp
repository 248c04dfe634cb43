/*
 * Gathers what identifies the running program, namely its path, the version text and a checksum
 * over definitions and gameplay constants, and passes it with the data file system to exeStats.
 */
#include <unistd.h>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/file/data_file_system.h"
#include "engine/string/string_library.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"

namespace Zorv {

namespace {
// The version text saved games store as "vyreVersion".
constexpr const Char* kGameVersionText = u"Mutinance v1.94 Dev";
}  // namespace

void Game::GetProgramPath(StringLibrary::Buffer destination) {
    char path[1024];
    // readlink adds no terminator, so the returned length bounds the text; a failure gives an
    // empty path.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string text = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
    StringLibrary::Copy(destination, StringConvert::FromUtf8(text).c_str());
}

void Game::ComputeExeStats() {
    FixedString<1024> program;
    GetProgramPath(program.GetBuffer());
    uint32_t definitions = entitySystem != nullptr ? entitySystem->GetDefinitionCheckSum() : 0u;
    // Added unsigned, so an overflow wraps round.
    if (g_GameplayConstants != nullptr) definitions += static_cast<uint32_t>(g_GameplayConstants->checkSum);
    exeStats.Compute(kGameVersionText, program.IsEmpty() ? nullptr : program.CStr(),
                     g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr, static_cast<int32_t>(definitions));
}

}  // namespace Zorv
