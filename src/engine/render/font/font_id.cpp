/*
 * Turns a font id into its name through a table indexed by the id's value. FontSystem builds file
 * names from the result, so id 0 leads to "Debugger.font".
 */
#include "engine/render/font/font_id.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// Entries must stand in the order of the enum, as position alone ties them together: value 2 gives
// "ListItemSmall". A missing entry would still compile and leave a null at the end.
const Char* const kFontNames[FontID::Count] = {
    u"Debugger",         u"ListItem",          u"ListItemSmall",
    u"ChatListItem",     u"WindowTitle",       u"WindowSubTitle",
    u"WindowSubTitle2",  u"ButtonLabel",       u"HudIconNumberOverlay",
    u"InfoCardCapitalShipLevel", u"InfoCardKing", u"InfoCardStandard",
    u"PlanetNameMainView", u"PlanetNameEmpireWindow", u"ResearchTreeName",
    u"NetworkConnectionStatus", u"NotificationPlayer", u"NotificationUser",
    u"Label",            u"AssetAndResourceAmount", u"TextEntry",
    u"ChatTextEntry",    u"ScuttleInfo",       u"StatisticsNumber",
    u"Tutorial",         u"EntityGroupHeader", u"PlaybackWindowTime",
    u"PlayerName",       u"EntityName",        u"RaceName",
    u"SlotStatus",       u"PlayerTeam",        u"TabbedScreenTitle",
    u"GameOverTitle",
};

}  // namespace

const Char* FontID::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    // Count itself, 34, falls through to the report.
    if (value >= 0 && value < Count) return kFontNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const EnumNames FontID::kNames = {&FontID::ToString, FontID::Count, "FontID"};

}  // namespace Zorv
