// The engine's root object: owns the engine services created at start-up.
#pragma once

namespace Zorv {

class FileArchiveSystem;
class DataFileSystem;

class Core {
public:
    Core();
    virtual ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    FileArchiveSystem* GetFileArchiveSystem() { return fileArchiveSystem; }
    DataFileSystem* GetDataFileSystem() { return dataFileSystem; }
    bool IsSecondInstance() const { return isSecondInstance; }

private:
    FileArchiveSystem* fileArchiveSystem = nullptr;
    DataFileSystem* dataFileSystem = nullptr;
    bool isSecondInstance = false;
};

// Built first by the program's start-up (src/remaker/startup.cpp), destroyed last.
extern Core* g_Core;

}  // namespace Zorv
