#include "engine/core/core.h"

#include "engine/archive/file_archive_system.h"

namespace Zorv {

Core* g_Core = nullptr;

Core::Core() { fileArchiveSystem = new FileArchiveSystem(); }

Core::~Core() {
    delete fileArchiveSystem;
    fileArchiveSystem = nullptr;
}

}  // namespace Zorv
