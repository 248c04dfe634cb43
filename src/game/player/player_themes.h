// How players show themselves: a theme (icon, icon overlay, large picture and planet icon of
// the player and its property) and a picture (the portrait in lobbies, the bottom bar and on
// buttons). Both come in groups, one group per data file listed in a manifest; a race names
// the groups it uses, and a player holds a reference (group name and index) to one entry of
// a group. The two catalogues of groups belong to the game object: loaded at start-up,
// unloaded at shut-down and on a reload.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/brush.h"
#include "engine/window/brush_layout.h"

namespace Zorv {

struct PlayerThemeType {
    enum Enum : int { Icon = 0, IconOverlay = 1, Picture = 2, PlanetIcon = 3, Count };
    // The name of a value; null, after reporting "false", for any other.
    static const Char* ToString(int value);
};

struct PlayerPictureType {
    enum Enum : int {
        Invalid = -1,
        LargeScreenPicture = 0,
        SmallScreenPicture = 1,
        BottomBarPicture = 2,
        ButtonIcon = 3,
        MediumScreenPicture = 4,
        Count
    };
    // "Invalid" for -1; null, after reporting "false", for a value without a name.
    static const Char* ToString(int value);
};

// The entries of one type of a group: one brush per theme (or picture) of the group, all cut
// out of one texture by the type's layout.
class PlayerBrushTypeDef final : public SetupBrushCallback {
public:
    int GetBrushCount() override { return brushes.Size(); }
    // The brush of an index; null, after the index check's report, outside the entries.
    Brush* GetBrush(int index) override;

    BrushLayout layout;
    DynamicArray<Brush> brushes;
};

// What a theme group and a picture group share: the group's file, its entry count and one
// brush array per type, every type holding exactly that many brushes.
template <int TypeCount>
class PlayerBrushGroup {
public:
    // The largest entry count a group file may give; a larger one is reported and the group
    // stays empty (every entry is a brush per type, made without reading anything more).
    static constexpr int kMaxEntryCount = 4096;

    PlayerBrushGroup() = default;
    PlayerBrushGroup(const PlayerBrushGroup&) = delete;
    PlayerBrushGroup& operator=(const PlayerBrushGroup&) = delete;
    virtual ~PlayerBrushGroup() = default;

    // The brush of the type at the index, wrapping around the group's entries: a type
    // outside the array is reported, a type without entries gives null, a negative index is
    // reported ("IsIndexValid(i)") and gives null.
    Brush* GetEntry(int type, int index);
    // Gives back every brush's textures, then empties every type and sets the count to 0.
    void ReleaseTextures();
    int GetTypeCount() const { return TypeCount; }

    FixedString<260> name;
    FixedString<260> filePath;
    FixedArray<PlayerBrushTypeDef, TypeCount> types;

protected:
    // Opens the group's file, reads the entry count under countKey and sizes every type to
    // it, then reads each type's layout under the type's name and cuts the type's brushes
    // with it; a file that cannot be opened changes nothing.
    bool LoadFile(const Char* countKey, int& count, const Char* (*typeName)(int));
};

class PlayerThemeGroup : public PlayerBrushGroup<PlayerThemeType::Count> {
public:
    using PlayerThemeTypeDef = PlayerBrushTypeDef;

    // Reads "themeCount" from the group's file, sizes every type to it and cuts each type's
    // brushes with the layout under the type's name ("Icon", "IconOverlay", ...).
    bool Load() { return LoadFile(u"themeCount", themeCount, &PlayerThemeType::ToString); }
    void ReleaseTextures() {
        PlayerBrushGroup::ReleaseTextures();
        themeCount = 0;
    }
    Brush* GetThemeEntry(int type, int themeIndex) { return GetEntry(type, themeIndex); }

    int themeCount = 0;
};

class PlayerPictureGroup : public PlayerBrushGroup<PlayerPictureType::Count> {
public:
    using PlayerPictureTypeDef = PlayerBrushTypeDef;

    bool Load() { return LoadFile(u"pictureCount", pictureCount, &PlayerPictureType::ToString); }
    void ReleaseTextures() {
        PlayerBrushGroup::ReleaseTextures();
        pictureCount = 0;
    }
    Brush* GetPictureEntry(int type, int pictureIndex) { return GetEntry(type, pictureIndex); }

    int pictureCount = 0;
};

// The groups of one catalogue in manifest order, owned.
template <class Group>
class PlayerBrushGroupList {
public:
    PlayerBrushGroupList() = default;
    PlayerBrushGroupList(const PlayerBrushGroupList&) = delete;
    PlayerBrushGroupList& operator=(const PlayerBrushGroupList&) = delete;
    ~PlayerBrushGroupList() { Clear(); }

    // The first group whose name equals the name exactly (ordinal); -1 when none.
    int FindGroupIndex(const Char* groupName) const;
    Group* GetGroup(int index) { return index >= 0 && index < groups.Size() ? groups[index] : nullptr; }
    int Size() const { return groups.Size(); }
    // Reads the manifest's "fileCount" and "fileName" entries and loads every listed group
    // file found in the window folder, in order; a missing file is skipped.
    // emptyCheck is the text reported when groups are still loaded.
    void LoadGroups(const Char* manifestName, const Char* emptyCheck);
    // Releases every group's textures and deletes it.
    void Clear();

private:
    DynamicVector<Group*> groups;
};

class PlayerThemesDef : public Archivable {
public:
    PlayerThemesDef() = default;
    PlayerThemesDef(const PlayerThemesDef&) = delete;
    PlayerThemesDef& operator=(const PlayerThemesDef&) = delete;
    // Every group must have been unloaded ("playerThemeGroups.Size() == 0"); any left are
    // released all the same.
    virtual ~PlayerThemesDef();

    // "defaultPlayerThemeGroupName", "specialPlayerThemeGroupName", "unownedThemeIndex",
    // "unknownThemeIndex". The catalogue is never written: writing reports "false".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The catalogue file "PlayerThemesDef.playerThemesDef", then every group that
    // "playerThemes.manifest" lists. The versioned archive read stays in view beside it.
    using Archivable::Load;
    void Load();
    void Unload();

    int FindThemeGroupIndex(const Char* groupName) const { return playerThemeGroups.FindGroupIndex(groupName); }
    PlayerThemeGroup* GetThemeGroup(int index) { return playerThemeGroups.GetGroup(index); }
    int GetThemeGroupCount() const { return playerThemeGroups.Size(); }
    Brush* GetDefaultThemeEntry(int type, int themeIndex);
    Brush* GetSpecialThemeEntry(int type, int themeIndex);

    FixedString<256> defaultPlayerThemeGroupName;
    FixedString<256> specialPlayerThemeGroupName;
    int unownedThemeIndex = 0;
    int unknownThemeIndex = 0;
    int defaultThemeGroupIndex = -1;
    int specialThemeGroupIndex = -1;

private:
    PlayerBrushGroupList<PlayerThemeGroup> playerThemeGroups;
};

class PlayerPicturesDef : public Archivable {
public:
    PlayerPicturesDef() = default;
    PlayerPicturesDef(const PlayerPicturesDef&) = delete;
    PlayerPicturesDef& operator=(const PlayerPicturesDef&) = delete;
    virtual ~PlayerPicturesDef();

    // "defaultPlayerPictureGroupName". Never written: writing reports "false".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // "PlayerPicturesDef.playerPicturesDef", then every group of "playerPictures.manifest".
    // The versioned archive read stays in view beside it.
    using Archivable::Load;
    void Load();
    void Unload();

    int FindPictureGroupIndex(const Char* groupName) const { return playerPictureGroups.FindGroupIndex(groupName); }
    PlayerPictureGroup* GetPictureGroup(int index) { return playerPictureGroups.GetGroup(index); }
    int GetPictureGroupCount() const { return playerPictureGroups.Size(); }
    FixedString<256> defaultPlayerPictureGroupName;
    int defaultPictureGroupIndex = -1;

private:
    PlayerBrushGroupList<PlayerPictureGroup> playerPictureGroups;
};

// A player's theme: its group's name and an index into the group. Resolved by the user
// interface through the catalogue, so it stays valid across reloads.
class PlayerThemeRef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"themeIndex", themeIndex);
        io.String(u"groupName", groupName);
    }

    int themeIndex = 0;
    FixedString<256> groupName;
};

class PlayerPictureRef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"pictureIndex", pictureIndex);
        io.String(u"groupName", groupName);
    }

    int pictureIndex = 0;
    FixedString<256> groupName;
};

}  // namespace Zorv
