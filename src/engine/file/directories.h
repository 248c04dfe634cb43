// The table of the engine's folders, addressed by index. Data folders are paths relative to
// the working folder; user folders lie under the documents folder ("My Games", the maker
// folder, the product folder) and the shared one under the common application-data folder,
// each created the first time its path is asked for. Built once at start-up; never changes.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/string/string_library.h"

namespace Zorv {

enum class DirectoryKind : int32_t { Data = 0, User = 1, Common = 2 };

struct DirectoryInfo {
    DirectoryKind kind = DirectoryKind::Data;
    FixedString<260> path;
};

class Directories : public FixedArray<DirectoryInfo, 34> {
public:
    using DirectoryInfo = Zorv::DirectoryInfo;

    enum Index : int {
        Shared = 0,
        MiniDump = 1,
        Setting = 2,
        Font = 3,
        Mesh = 4,
        Textures = 5,
        Particle = 6,
        PipelineEffect = 7,
        String = 8,
        Sound = 9,
        Movie = 10,
        Window = 11,
        GameInfo = 12,
        ScreenShot = 13,
        Checksum = 14,
        SaveSinglePlayer = 15,
        SaveMultiPlayer = 16,
        AutoSaveSinglePlayer = 17,
        AutoSaveMultiPlayer = 18,
        SteamSinglePlayer = 19,
        SteamMultiPlayer = 20,
        RecordSinglePlayer = 21,
        RecordMultiPlayer = 22,
        AutoRecordSinglePlayer = 23,
        AutoRecordMultiPlayer = 24,
        Tutorial = 25,
        Stats = 26,
        Galaxy = 27,
        MapDesigner = 28,
        Starloom = 29,
        TextureAnimations = 30,
        Debug = 31,
        Mods = 32,
        Cache = 33,
    };

    // The build's version text, part of the mods folder's name.
    static constexpr const Char* kVersionText = u"Mutinance v1.85 Dev";

    // Fills the 34 entries; touches no folder.
    Directories();

    // The full path of entry index into a destination of up to 260 characters; returns the
    // destination's text. A user or shared folder is created (level by level) when missing.
    // An index outside the table is reported and gives an empty path.
    const Char* GetFullPath(StringLibrary::Buffer destination, int index) const;

    // The same for the program's table, into a buffer of the entry's own: the text stays
    // valid until the next GetPath of the same index. Empty before the table exists.
    static const Char* GetPath(int index);
    static const Char* GetPath(StringLibrary::Buffer destination, int index);

private:
    mutable FixedString<260> m_FullPaths[MAX_SIZE];
};

// Built second by the program's start-up (src/remaker/startup.cpp).
extern Directories* g_Directories;

}  // namespace Zorv
