// The registry of window definitions: which definition objects were filled from which
// ".window" file (in the window data folder) and which window is laid out from each.
// Registering loads the definition at once; a changed file is read again for every
// definition registered under its name. Several definitions may share one file.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Window;

class WindowDefs {
public:
    struct WindowDefRef {
        WindowDef* def = nullptr;
        Window* window = nullptr;
        bool operator==(const WindowDefRef&) const = default;
    };

    class WindowDefFile {
    public:
        // The full path of the entry's file: its name with ".window" found among the data
        // folders in the window directory, empty when it is found nowhere. Returns the buffer.
        const Char* GetFullFileName(StringLibrary::Buffer buffer) const;
        // Appends the pair and loads it.
        void AddRef(WindowDef* def, Window* window);
        // Reads one definition from the entry's file and lays its window out.
        void LoadDef(WindowDef* def, Window* window) const;

        FixedString<256> name;
        DynamicVector<WindowDefRef> refs;
    };

    WindowDefs() = default;
    // Every definition must have been removed by then.
    virtual ~WindowDefs();
    WindowDefs(const WindowDefs&) = delete;
    WindowDefs& operator=(const WindowDefs&) = delete;

    void AddWindowDef(WindowDef* def, Window* window, const Char* fileName);
    void RemoveWindowDef(WindowDef* def);
    // Reads every definition registered under the name again, in registration order; false
    // when no entry has that name. The entry is found by name, so removals of earlier
    // entries since the file was registered with the data-file watch do not matter.
    bool ReloadFile(const Char* name);

    int GetFileCount() const { return files.Size(); }
    const WindowDefFile& GetFile(int index) const { return files[index]; }

private:
    DynamicVector<WindowDefFile> files;
};

}  // namespace Zorv
