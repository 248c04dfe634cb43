/*
 * Loads two catalogues of brushes, one of player themes and one of player pictures, and hands out
 * single brushes by group, type and index. Loading reads the catalogue's own keys, then a manifest
 * of group files, then the group files it names, whose layouts are cut into brushes; last, group
 * names from the catalogue are resolved to indices. A lookup goes from the catalogue to a group
 * and on to the brushes of one type. Unload has to run before another Load and before destruction,
 * because both assert that the group list is empty.
 */
#include "game/player/player_themes.h"

#include <cstdint>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"

namespace Zorv {

namespace {

// Accepts 0 to count - 1: with four names, 3 gives the last one, while 4 or -1 asserts and gives
// null, so a caller has to expect a null name.
const Char* NameOf(int value, const Char* const* names, int count) {
    if (value < 0 || value >= count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return names[value];
}

// A manifest names files inside the data folders only: no parent step, no root and no drive.
bool IsPlainDataFileName(const Char* name) {
    if (name == nullptr || name[0] == 0) return false;
    if (name[0] == u'\\' || name[0] == u'/') return false;
    for (int i = 0; name[i] != 0; ++i) {
        if (name[i] == u':') return false;
        // Two dots count only as a whole path step: "a\..\b" is refused at i = 2, while "a..b" and
        // "..a" pass. Reading ahead stays inside the string, since each further character is read
        // only after the one before it proved to be a dot and not the terminator.
        const bool atStart = i == 0 || name[i - 1] == u'\\' || name[i - 1] == u'/';
        if (atStart && name[i] == u'.' && name[i + 1] == u'.' &&
            (name[i + 2] == 0 || name[i + 2] == u'\\' || name[i + 2] == u'/')) {
            return false;
        }
    }
    return true;
}

// Finds a data file in the folder of a directory-table entry (or the top of the data folder
// for -1); the full path is left in path.
bool FindPlayerDataFile(FixedString<260>& path, const Char* fileName, int directory) {
    if (g_Core == nullptr || g_Core->GetDataFileSystem() == nullptr) return false;
    const Char* subPath = directory < 0 ? u".\\" : Directories::GetPath(directory);
    return g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), fileName, subPath, true, true);
}

// Null when the core or its archive system is missing. A caller that gets an archive owes it a
// CloseArchive on every path out.
Archive* OpenArchive(const Char* path) {
    if (g_Core == nullptr || g_Core->GetFileArchiveSystem() == nullptr) return nullptr;
    return g_Core->GetFileArchiveSystem()->OpenReadArchive(path, false);
}

// Reaches through the core unchecked: a non-null archive came from OpenArchive, which had found
// both the core and the archive system, and both must still exist here.
void CloseArchive(Archive*& archive) {
    if (archive != nullptr) g_Core->GetFileArchiveSystem()->CloseArchive(archive);
}

// Reads a catalogue file's keys into the catalogue; a missing file leaves them as they are.
void LoadCatalogueFile(Archivable& catalogue, const Char* fileName) {
    FixedString<260> path;
    if (!FindPlayerDataFile(path, fileName, Directories::Window)) return;
    Archive* archive = OpenArchive(path.CStr());
    if (archive == nullptr) return;
    catalogue.ReadContents(*archive);
    CloseArchive(archive);
}

// Whether every cell the layout gives count brushes stays within int pixel coordinates: a
// hostile file's stride or start would otherwise overflow while the grid is walked.
bool LayoutFits(const BrushLayout& layout, int count) {
    // Widens before negating, because the lowest int has no positive counterpart in int.
    const auto magnitude = [](int v) { return v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v); };
    // Counts one stride more than the last cell needs, and the full count on both axes however the
    // rows wrap, so the bound is on the large side. With start 10, stride 100, width 64 and 5
    // brushes, x is 10 + 500 + 64 = 574.
    const int64_t steps = count;
    const int64_t x = magnitude(layout.startTopLeft.x) + steps * magnitude(layout.horizontalStride) +
                      magnitude(layout.width);
    const int64_t y = magnitude(layout.startTopLeft.y) + steps * magnitude(layout.verticalStride) +
                      magnitude(layout.height);
    return x <= INT32_MAX && y <= INT32_MAX;
}

}  // namespace

const Char* PlayerThemeType::ToString(int value) {
    static const Char* const kNames[] = {u"Icon", u"IconOverlay", u"Picture", u"PlanetIcon"};
    return NameOf(value, kNames, Count);
}

const Char* PlayerPictureType::ToString(int value) {
    static const Char* const kNames[] = {u"LargeScreenPicture", u"SmallScreenPicture", u"BottomBarPicture",
                                         u"ButtonIcon", u"MediumScreenPicture"};
    // Has a name of its own, so it is answered ahead of the range check in NameOf.
    if (value == Invalid) return u"Invalid";
    return NameOf(value, kNames, Count);
}

// The result points into the brushes vector, so it must not be kept across a reload or a release
// of the group.
Brush* PlayerBrushTypeDef::GetBrush(int index) {
    if (!brushes.IsIndexValid(index)) {
        ZV_ASSERT_MSG(false, u"IsIndexValid(i)");
        return nullptr;
    }
    return &brushes[index];
}

// Wraps an index past the end: with 3 brushes, index 7 gives brush 1. This lets a caller use
// indices beyond what a group holds.
template <int TypeCount>
Brush* PlayerBrushGroup<TypeCount>::GetEntry(int type, int index) {
    if (!types.IsIndexValid(type)) {
        ZV_ASSERT_MSG(type >= 0, u"i >= 0");
        ZV_ASSERT_MSG(type < TypeCount, u"i < MAX_SIZE");
        return nullptr;
    }
    PlayerBrushTypeDef& typeDef = types[type];
    const int n = typeDef.GetBrushCount();
    // A type without brushes is a normal case and gives null without an assert; it also has to
    // leave before the modulo below, which would divide by zero.
    if (n < 1) return nullptr;
    // The remainder of a negative index is zero or negative in C++, so wrapping could not bring it
    // into range.
    if (index < 0) {
        ZV_ASSERT_MSG(false, u"IsIndexValid(i)");
        return nullptr;
    }
    return typeDef.GetBrush(index % n);
}

// Textures are released while the brushes still exist, then the brushes are dropped. The layouts
// stay, and a later LoadFile falls back on them for types its file leaves out.
template <int TypeCount>
void PlayerBrushGroup<TypeCount>::ReleaseTextures() {
    for (PlayerBrushTypeDef& typeDef : types) {
        for (int i = 0; i < typeDef.brushes.Size(); ++i) typeDef.brushes[i].ReleaseTextures();
        typeDef.brushes.Resize(0);
    }
}

template <int TypeCount>
bool PlayerBrushGroup<TypeCount>::LoadFile(const Char* countKey, int& count, const Char* (*typeName)(int)) {
    // Fails before anything is changed, so the count and brushes of an earlier load survive.
    Archive* archive = OpenArchive(filePath.CStr());
    if (archive == nullptr) return false;
    int stored = 0;
    archive->ReadInt(countKey, stored);
    // Checked before the count sizes any vector, since it comes straight from the file.
    if (stored < 0 || stored > kMaxEntryCount) {
        ZV_LOG(u"%s: %s %d is outside 0..%d; the group stays empty.\n", name.CStr(), countKey, stored, kMaxEntryCount);
        stored = 0;
    }
    // One count serves every type of the group.
    count = stored;
    ArchiveReader io(*archive);
    for (int type = 0; type < TypeCount; ++type) {
        PlayerBrushTypeDef& typeDef = types[type];
        // On a reload the old brushes give up their textures before the resize can drop or reuse
        // them.
        for (int i = 0; i < typeDef.brushes.Size(); ++i) typeDef.brushes[i].ReleaseTextures();
        typeDef.brushes.Resize(count);
        // A layout the file does not give keeps the one read before (empty at construction);
        // a group without entries has nothing to cut.
        io.Object(typeName(type), typeDef.layout);
        if (count == 0) continue;
        if (!LayoutFits(typeDef.layout, count)) {
            ZV_LOG(u"%s: the %s layout reaches outside the pixel range; its brushes stay uncut.\n", name.CStr(),
                   typeName(type));
            // The type keeps its full number of brushes, so GetEntry still returns one, only not
            // cut from the layout.
            continue;
        }
        typeDef.layout.SetupBrushes(typeDef);
    }
    CloseArchive(archive);
    return true;
}

// The template bodies live in this source file, so other sources can link only against the sizes
// instantiated here; a group with another type count needs its own line.
template class PlayerBrushGroup<PlayerThemeType::Count>;
template class PlayerBrushGroup<PlayerPictureType::Count>;

// The first match wins, so of two groups with the same name only the one earlier in the manifest
// is found.
template <class Group>
int PlayerBrushGroupList<Group>::FindGroupIndex(const Char* groupName) const {
    if (groupName == nullptr) return -1;
    for (int i = 0; i < groups.Size(); ++i) {
        if (StringLibrary::Compare(groups[i]->name.CStr(), groupName) == 0) return i;
    }
    return -1;
}

template <class Group>
void PlayerBrushGroupList<Group>::LoadGroups(const Char* manifestName, const Char* emptyCheck) {
    DynamicVector<FixedString<260>> fileNames;
    FixedString<260> manifestPath;
    if (FindPlayerDataFile(manifestPath, manifestName, -1)) {
        Archive* archive = OpenArchive(manifestPath.CStr());
        if (archive != nullptr) {
            ArchiveReader io(*archive);
            io.List(u"fileCount", fileNames, [](ArchiveReader& each, FixedString<260>& fileName) {
                each.String(u"fileName", fileName);
            }, 2);
            CloseArchive(archive);
        }
    }
    ZV_ASSERT_MSG(groups.Size() == 0, emptyCheck);
    groups.Reserve(groups.Size() + fileNames.Size(), true);
    for (const FixedString<260>& fileName : fileNames) {
        if (!IsPlainDataFileName(fileName.CStr())) {
            ZV_LOG(u"%s: skipped '%s': not a file name inside the data folders.\n", manifestName, fileName.CStr());
            continue;
        }
        FixedString<260> path;
        // A file that is not found takes no place in the list, so an index is not a manifest
        // position: if the second of three files is missing, the third becomes group 1.
        if (!FindPlayerDataFile(path, fileName.CStr(), Directories::Window)) continue;
        auto* group = new Group();
        group->filePath = path.CStr();
        // The name is taken from the file's path, not from a key inside it, and the catalogue's
        // default and special group names are matched against it. It is set before Load because
        // LoadFile's log lines print it.
        FileSystem::SplitPath(path.CStr(), {nullptr, 0}, {nullptr, 0}, group->name.GetBuffer(), {nullptr, 0});
        group->Load();
        groups.Add(group);
    }
}

// The list owns the groups that LoadGroups created, so group and brush pointers handed out earlier
// are dead after this.
template <class Group>
void PlayerBrushGroupList<Group>::Clear() {
    for (Group* group : groups) {
        group->ReleaseTextures();
        delete group;
    }
    groups.Clear();
}

template class PlayerBrushGroupList<PlayerThemeGroup>;
template class PlayerBrushGroupList<PlayerPictureGroup>;

PlayerThemesDef::~PlayerThemesDef() {
    ZV_ASSERT_MSG(playerThemeGroups.Size() == 0, u"playerThemeGroups.Size() == 0");
    playerThemeGroups.Clear();
}

void PlayerThemesDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.String(u"defaultPlayerThemeGroupName", defaultPlayerThemeGroupName);
    io.String(u"specialPlayerThemeGroupName", specialPlayerThemeGroupName);
    io.Int(u"unownedThemeIndex", unownedThemeIndex);
    io.Int(u"unknownThemeIndex", unknownThemeIndex);
}

void PlayerThemesDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

// The order matters: the catalogue file supplies the group names, and they can be resolved only
// once the groups are in the list. A name that matches no group leaves its index at -1.
void PlayerThemesDef::Load() {
    LoadCatalogueFile(*this, u"PlayerThemesDef.playerThemesDef");
    playerThemeGroups.LoadGroups(u"playerThemes.manifest", u"playerThemeGroups.Size() == 0");
    defaultThemeGroupIndex = FindThemeGroupIndex(defaultPlayerThemeGroupName.CStr());
    specialThemeGroupIndex = FindThemeGroupIndex(specialPlayerThemeGroupName.CStr());
}

// The indices are reset along with the list, so none is left naming a group that was deleted.
void PlayerThemesDef::Unload() {
    playerThemeGroups.Clear();
    defaultThemeGroupIndex = -1;
    specialThemeGroupIndex = -1;
}

Brush* PlayerThemesDef::GetDefaultThemeEntry(int type, int themeIndex) {
    PlayerThemeGroup* group = GetThemeGroup(defaultThemeGroupIndex);
    return group != nullptr ? group->GetThemeEntry(type, themeIndex) : nullptr;
}

Brush* PlayerThemesDef::GetSpecialThemeEntry(int type, int themeIndex) {
    PlayerThemeGroup* group = GetThemeGroup(specialThemeGroupIndex);
    return group != nullptr ? group->GetThemeEntry(type, themeIndex) : nullptr;
}

// Unload is expected to have emptied the list; otherwise the assert reports it and the remaining
// groups are still released here.
PlayerPicturesDef::~PlayerPicturesDef() {
    ZV_ASSERT_MSG(playerPictureGroups.Size() == 0, u"playerPictureGroups.Size() == 0");
    playerPictureGroups.Clear();
}

void PlayerPicturesDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.String(u"defaultPlayerPictureGroupName", defaultPlayerPictureGroupName);
}

void PlayerPicturesDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void PlayerPicturesDef::Load() {
    LoadCatalogueFile(*this, u"PlayerPicturesDef.playerPicturesDef");
    playerPictureGroups.LoadGroups(u"playerPictures.manifest", u"playerPictureGroups.Size() == 0");
    defaultPictureGroupIndex = FindPictureGroupIndex(defaultPlayerPictureGroupName.CStr());
}

void PlayerPicturesDef::Unload() {
    playerPictureGroups.Clear();
    defaultPictureGroupIndex = -1;
}


}  // namespace Zorv
