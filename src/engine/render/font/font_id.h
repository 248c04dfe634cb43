// The 34 fonts of the user interface; archived by name.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct FontID {
    enum Enum : int {
        Invalid = -1,
        Debugger = 0,
        ListItem,
        ListItemSmall,
        ChatListItem,
        WindowTitle,
        WindowSubTitle,
        WindowSubTitle2,
        ButtonLabel,
        HudIconNumberOverlay,
        InfoCardCapitalShipLevel,
        InfoCardKing,
        InfoCardStandard,
        PlanetNameMainView,
        PlanetNameEmpireWindow,
        ResearchTreeName,
        NetworkConnectionStatus,
        NotificationPlayer,
        NotificationUser,
        Label,
        AssetAndResourceAmount,
        TextEntry,
        ChatTextEntry,
        ScuttleInfo,
        StatisticsNumber,
        Tutorial,
        EntityGroupHeader,
        PlaybackWindowTime,
        PlayerName,
        EntityName,
        RaceName,
        SlotStatus,
        PlayerTeam,
        TabbedScreenTitle,
        GameOverTitle,
        Count
    };
    // The font's name ("Invalid" for -1); any other value is reported and has none.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
