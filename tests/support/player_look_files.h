// The players' looks for a headless game: one theme group "Looks" and one picture group
// "Faces" of a few entries each, with their catalogue files and textures written to the data
// folder and loaded into the game object's catalogues for the helper's lifetime. A player takes
// them with Use.
#pragma once

#include <string>

#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_themes.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

class PlayerLookFiles {
public:
    PlayerLookFiles(HeadlessGame& game, int count) {
        game.WriteDataFile("Window/PlayerThemesDef.playerThemesDef",
                           "TXT\ndefaultPlayerThemeGroupName \"Looks\"\nspecialPlayerThemeGroupName \"Looks\"\n"
                           "unownedThemeIndex 0\nunknownThemeIndex 0\n");
        game.WriteDataFile("playerThemes.manifest", "TXT\nfileCount 1\nfileName \"Looks.playerThemes\"\n");
        game.WriteDataFile("Window/Looks.playerThemes",
                           GroupFile("themeCount", count, &PlayerThemeType::ToString, PlayerThemeType::Count, "look", game));
        game.WriteDataFile("Window/PlayerPicturesDef.playerPicturesDef", "TXT\ndefaultPlayerPictureGroupName \"Faces\"\n");
        game.WriteDataFile("playerPictures.manifest", "TXT\nfileCount 1\nfileName \"Faces.playerPictures\"\n");
        game.WriteDataFile("Window/Faces.playerPictures", GroupFile("pictureCount", count, &PlayerPictureType::ToString,
                                                                    PlayerPictureType::Count, "face", game));
        TheGame()->playerThemesDef->Load();
        TheGame()->playerPicturesDef->Load();
    }
    ~PlayerLookFiles() {
        TheGame()->playerThemesDef->Unload();
        TheGame()->playerPicturesDef->Unload();
    }
    PlayerLookFiles(const PlayerLookFiles&) = delete;
    PlayerLookFiles& operator=(const PlayerLookFiles&) = delete;

    // The player shows theme and picture index of the two groups.
    static void Use(IPlayer& player, int themeIndex, int pictureIndex) {
        player.themeRef.groupName = u"Looks";
        player.themeRef.themeIndex = themeIndex;
        player.pictureRef.groupName = u"Faces";
        player.pictureRef.pictureIndex = pictureIndex;
    }
    static Brush* Theme(int type, int index) {
        PlayerThemesDef& themes = *TheGame()->playerThemesDef;
        const int group = themes.FindThemeGroupIndex(u"Looks");
        return group != -1 ? themes.GetThemeGroup(group)->GetThemeEntry(type, index) : nullptr;
    }
    static Brush* Picture(int type, int index) {
        PlayerPicturesDef& pictures = *TheGame()->playerPicturesDef;
        const int group = pictures.FindPictureGroupIndex(u"Faces");
        return group != -1 ? pictures.GetPictureGroup(group)->GetPictureEntry(type, index) : nullptr;
    }

private:
    // The entry count, then per type a layout of cells from its own texture "<prefix><type>".
    static std::string GroupFile(const std::string& countKey, int count, const Char* (*typeName)(int), int typeCount,
                                 const std::string& prefix, HeadlessGame& game) {
        std::string text = "TXT\n" + countKey + " " + std::to_string(count) + "\n";
        for (int t = 0; t < typeCount; ++t) {
            std::string name;
            for (const Char* c = typeName(t); *c != 0; ++c) name += static_cast<char>(*c);
            text += name + "\n\ttextureName \"" + prefix + std::to_string(t) +
                    "\"\n\tstartTopLeft [ 0 , 0 ]\n\twidth 10\n\theight 12\n\trowItemCount 4\n"
                    "\thorizontalStride 11\n\tverticalStride 13\n";
            game.WriteDataFile(prefix + std::to_string(t) + ".dds", "DDS ");
        }
        return text;
    }
};

}  // namespace Zorv::Testing
