// The in-game interface's colour table, as far as the toolkit, the icons and the pips read it:
// the list selection backdrop and border, the highlight and normal text colours, the player
// colours, the relationship ranges that team colours use, and the pip highlight colours; with
// the display colours of players and entities. Every colour is transparent black until the
// colour file is read.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

// The contexts of chat lines, each with its colour "chatTextContext:%s".
struct ChatTextContext {
    enum Enum : int {
        Invalid = -1,
        GameSystemMessage = 0,
        GameMessageToAllSent,
        GameMessageToAllReceived,
        GameMessageToAlliesSent,
        GameMessageToAlliesReceived,
        GameMessageToOneSent,
        GameMessageToOneReceived,
        GameMessageToOneAllySent,
        GameMessageToOneAllyReceived,
        QELSentChannelMessage,
        QELReceivedChannelMessage,
        QELSentFriendMessage,
        QELReceivedFriendMessage,
        QELSentWhisper,
        QELSentWhisperFailed,
        QELReceivedWhisper,
        QELServerMessage,
        QELJoinedChannel,
        QELChannelAddedPlayer,
        QELChannelRemovedPlayer,
        QELFriendLoggedIn,
        QELFriendLoggedOut,
        QELFriendChangedChannel,
        IgnoreNameAdded,
        IgnoreNameRemoved,
        Count
    };
};

// The three pip highlight colours, "pipColor:%s".
struct PipColorType {
    enum Enum : int { Selected = 0, SubSelected, BandBoxed, Count };
};

class HUDColor : public Archivable {
public:
    static constexpr int kNumPlayerColors = 10;
    static constexpr int kShowTeamColorsSetting = 72;
    static constexpr int kNumChatTextContexts = 25;
    static constexpr int kNumTravelLineTypes = 8;
    static constexpr int kNumIsBusyTypes = 22;
    static constexpr int kNumBarGlowAnimatedColors = 9;

    // The rows of "travelLineBaseColor:%s" and "travelLinePulseColor:%s".
    struct TravelLineType {
        enum Enum : int {
            Moving = 0,
            Hyperspacing,
            Attacking,
            TargetPosition,
            ArbitraryPosition,
            ArbitraryPositionOnPlane,
            ArbitraryPositionPlaneOffset,
            RallyPoint,
            Count
        };
    };
    // The rows of "isBusyEntityUnderlayColor:%s": the minimum and maximum of each pulsing
    // underlay, the minimum first.
    struct IsBusyType {
        enum Enum : int {
            AttackingMin = 0,
            AttackingMax,
            MovingMin,
            MovingMax,
            HyperspacingMin,
            HyperspacingMax,
            DockingMin,
            DockingMax,
            PingMin,
            PingMax,
            PlanetCultureTakeOverWarningMin,
            PlanetCultureTakeOverWarningMax,
            PlanetCultureTakeOverNotificationMin,
            PlanetCultureTakeOverNotificationMax,
            PlanetHyperspaceBlockedMin,
            PlanetHyperspaceBlockedMax,
            CursorOverGameEventMin,
            CursorOverGameEventMax,
            RalliedToMin,
            RalliedToMax,
            WarningMin,
            WarningMax,
            Count
        };
    };
    static_assert(TravelLineType::Count == kNumTravelLineTypes);
    static_assert(IsBusyType::Count == kNumIsBusyTypes);

    HUDColor() = default;
    virtual ~HUDColor() = default;

    // Reads "colors.color" from the data folders under "Window"; a missing file changes
    // nothing (the search logs it). False when nothing was read. The versioned archive read
    // stays in view beside it.
    using Archivable::Load;
    bool Load();
    // Reads the colour table from the file at the path (either archive form); false when it
    // cannot be opened, with every colour as it was.
    bool LoadFromFile(const Char* path);
    static bool FindColorFile(FixedString<260>& path);

    // Every key of the file in its fixed order, with no version key and no nesting.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The entry names of the named tables; null (after the report "false") outside them.
    static const Char* GetChatTextContextName(int index);
    static const Char* GetTravelLineTypeName(int index);
    static const Char* GetIsBusyTypeName(int index);

    // A lookup given an index outside its table reports "false" and gives transparent black;
    // nothing past a table is read.
    Color GetChatTextContextColor(int context) const;
    // "playerColor:NPC", or the colour the player's setup slot chose, alpha scaled.
    Color GetPlayerColor(int playerIndex, float alphaScale) const;
    Color GetPlayerColorByIndex(int colorIndex, float alphaScale) const;
    // The relationship colour seen from the active player at the end t of its range.
    Color GetRelationshipColor(int playerIndex, float alpha, float t) const;
    // Team colours ("ShowTeamColors") or player colours; "unknown" for no owner.
    Color GetPlayerDisplayColor(int playerIndex, float alpha) const;
    Color GetEntityDisplayColor(const Entity* entity, float alpha) const;
    // Below 0.5 from "minHull" to "middleHull", from 0.5 on to "maxHull" (t not clamped), all
    // four components, then the alpha scaled.
    Color GetHullColor(float t, float alphaScale) const;
    // The enemy range at t with the given alpha (the range's own alpha unused).
    Color GetEnemyColor(float t, float alpha) const;
    // Two-point ranges on all four components, then the alpha scaled.
    Color GetAntiMatterColor(float t, float alphaScale) const;
    Color GetConstructionColor(float t, float alphaScale) const;
    Color GetDeconstructionColor(float t, float alphaScale) const;
    // The "Planet" grid colour as stored.
    Color GetTravelGridColor() const { return travelGridColors[1]; }
    // A travel line's colour; with the substitute flag "negative" instead, alpha scaled alike.
    Color GetTravelLineBaseColor(int type, float alphaScale) const;
    Color GetTravelLineBaseColor(int type, bool substitute, float alphaScale) const;
    Color GetTravelLinePulseColor(int type, float alphaScale) const;
    Color GetTravelLinePulseColor(int type, bool substitute, float alphaScale) const;
    // The "HyperspaceStart" range colour, alpha scaled.
    Color GetPlanetRangeColor(float alphaScale) const;

    Color positive{0.0f, 0.0f, 0.0f, 0.0f};
    Color negative{0.0f, 0.0f, 0.0f, 0.0f};
    Color notAvailable{0.0f, 0.0f, 0.0f, 0.0f};
    Color highlight{0.0f, 0.0f, 0.0f, 0.0f};
    Color warning{0.0f, 0.0f, 0.0f, 0.0f};
    Color unknown{0.0f, 0.0f, 0.0f, 0.0f};
    Color normal{0.0f, 0.0f, 0.0f, 0.0f};
    Color normalInverted{0.0f, 0.0f, 0.0f, 0.0f};
    Color subValue{0.0f, 0.0f, 0.0f, 0.0f};
    Color playerColors[kNumPlayerColors] = {};
    Color playerColorNPC{0.0f, 0.0f, 0.0f, 0.0f};
    Color chatTextContextColors[kNumChatTextContexts] = {};
    Color minAllianceActivePlayer{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceActivePlayer{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceNeutral{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceNeutral{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceFriendly{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceFriendly{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceEnemy{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceEnemy{0.0f, 0.0f, 0.0f, 0.0f};
    Color minHull{}, middleHull{}, maxHull{};
    Color minShields{}, maxShields{};
    Color minAntiMatter{}, maxAntiMatter{};
    Color minPlanetHealth{}, maxPlanetHealth{};
    Color minConstruction{}, maxConstruction{};
    Color minDeconstruction{}, maxDeconstruction{};
    Color minUpgradePlanetModuleLevel{}, maxUpgradePlanetModuleLevel{};
    Color researchPoints{}, researchExperience{}, researchUpgradePercentage{};
    Color windowTextEnabled{}, windowTextDisabled{}, windowTextHighlighted{};
    // "SolarSystem", "Planet".
    Color travelGridColors[2] = {};
    Color connectionColor{}, wormholeConnectionColor{}, cultureConnectionColor{};
    Color travelLineBaseColors[kNumTravelLineTypes] = {};
    Color travelLinePulseColors[kNumTravelLineTypes] = {};
    // "HyperspaceStart", "HyperspaceVisibility".
    Color planetRangeColors[2] = {};
    Color isBusyEntityUnderlayColors[kNumIsBusyTypes] = {};
    Color fancyBandBoxOutlineColor{};
    // The loading screen's bar runs through these ("loadBarProgressColor:%d", 0 to 2).
    static constexpr int kNumLoadBarProgressColors = 3;
    Color loadBarProgressColors[kNumLoadBarProgressColors] = {};
    Color barOutlineColor{}, barGlowColor{};
    Color barGlowAnimatedColors[kNumBarGlowAnimatedColors] = {};
    Color pipColors[PipColorType::Count] = {};
    Color textListSelectionBackdropColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color textListSelectionBorderColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color attackRangeColor{}, abilityRangeColor{};
    Color empireWindowBackdropColor{};
    Color marketBuyPriceColor{}, marketSellPriceColor{};
};

template <class Io>
void HUDColor::Transfer(Io& io) {
    // An array entry's key is its format with the entry's index or name put in.
    FixedString<96> key;
    auto byIndex = [&](const Char* format, Color* colors, int count) {
        for (int i = 0; i < count; ++i) {
            key.Format(format, i);
            io.Col(key.CStr(), colors[i]);
        }
    };
    auto byName = [&](const Char* format, Color* colors, int count, const Char* (*name)(int)) {
        for (int i = 0; i < count; ++i) {
            key.Format(format, name(i));
            io.Col(key.CStr(), colors[i]);
        }
    };
    static const Char* const kTravelGrid[] = {u"SolarSystem", u"Planet"};
    static const Char* const kPlanetRange[] = {u"HyperspaceStart", u"HyperspaceVisibility"};
    static const Char* const kPips[] = {u"Selected", u"SubSelected", u"BandBoxed"};
    io.Col(u"positive", positive);
    io.Col(u"negative", negative);
    io.Col(u"notAvailable", notAvailable);
    io.Col(u"highlight", highlight);
    io.Col(u"warning", warning);
    io.Col(u"unknown", unknown);
    io.Col(u"normal", normal);
    io.Col(u"normalInverted", normalInverted);
    io.Col(u"subValue", subValue);
    byIndex(u"playerColor:%d", playerColors, kNumPlayerColors);
    io.Col(u"playerColor:NPC", playerColorNPC);
    byName(u"chatTextContext:%s", chatTextContextColors, kNumChatTextContexts, &GetChatTextContextName);
    io.Col(u"minAllianceActivePlayer", minAllianceActivePlayer);
    io.Col(u"maxAllianceActivePlayer", maxAllianceActivePlayer);
    io.Col(u"minAllianceNeutral", minAllianceNeutral);
    io.Col(u"maxAllianceNeutral", maxAllianceNeutral);
    io.Col(u"minAllianceFriendly", minAllianceFriendly);
    io.Col(u"maxAllianceFriendly", maxAllianceFriendly);
    io.Col(u"minAllianceEnemy", minAllianceEnemy);
    io.Col(u"maxAllianceEnemy", maxAllianceEnemy);
    io.Col(u"minHull", minHull);
    io.Col(u"middleHull", middleHull);
    io.Col(u"maxHull", maxHull);
    io.Col(u"minShields", minShields);
    io.Col(u"maxShields", maxShields);
    io.Col(u"minAntiMatter", minAntiMatter);
    io.Col(u"maxAntiMatter", maxAntiMatter);
    io.Col(u"minPlanetHealth", minPlanetHealth);
    io.Col(u"maxPlanetHealth", maxPlanetHealth);
    io.Col(u"minConstruction", minConstruction);
    io.Col(u"maxConstruction", maxConstruction);
    io.Col(u"minDeconstruction", minDeconstruction);
    io.Col(u"maxDeconstruction", maxDeconstruction);
    io.Col(u"minUpgradePlanetModuleLevel", minUpgradePlanetModuleLevel);
    io.Col(u"maxUpgradePlanetModuleLevel", maxUpgradePlanetModuleLevel);
    io.Col(u"researchPoints", researchPoints);
    io.Col(u"researchExperience", researchExperience);
    io.Col(u"researchUpgradePercentage", researchUpgradePercentage);
    io.Col(u"windowTextEnabled", windowTextEnabled);
    io.Col(u"windowTextDisabled", windowTextDisabled);
    io.Col(u"windowTextHighlighted", windowTextHighlighted);
    for (int i = 0; i < 2; ++i) {
        key.Format(u"travelGridColor:%s", kTravelGrid[i]);
        io.Col(key.CStr(), travelGridColors[i]);
    }
    io.Col(u"connectionColor", connectionColor);
    io.Col(u"wormholeConnectionColor", wormholeConnectionColor);
    io.Col(u"cultureConnectionColor", cultureConnectionColor);
    byName(u"travelLineBaseColor:%s", travelLineBaseColors, kNumTravelLineTypes, &GetTravelLineTypeName);
    byName(u"travelLinePulseColor:%s", travelLinePulseColors, kNumTravelLineTypes, &GetTravelLineTypeName);
    for (int i = 0; i < 2; ++i) {
        key.Format(u"planetRangeColor:%s", kPlanetRange[i]);
        io.Col(key.CStr(), planetRangeColors[i]);
    }
    byName(u"isBusyEntityUnderlayColor:%s", isBusyEntityUnderlayColors, kNumIsBusyTypes, &GetIsBusyTypeName);
    io.Col(u"fancyBandBoxOutlineColor", fancyBandBoxOutlineColor);
    byIndex(u"loadBarProgressColor:%d", loadBarProgressColors, kNumLoadBarProgressColors);
    io.Col(u"barOutlineColor", barOutlineColor);
    io.Col(u"barGlowColor", barGlowColor);
    byIndex(u"barGlowAnimatedColor:%d", barGlowAnimatedColors, kNumBarGlowAnimatedColors);
    for (int i = 0; i < PipColorType::Count; ++i) {
        key.Format(u"pipColor:%s", kPips[i]);
        io.Col(key.CStr(), pipColors[i]);
    }
    io.Col(u"textListSelectionBackdropColor", textListSelectionBackdropColor);
    io.Col(u"textListSelectionBorderColor", textListSelectionBorderColor);
    io.Col(u"attackRangeColor", attackRangeColor);
    io.Col(u"abilityRangeColor", abilityRangeColor);
    io.Col(u"empireWindowBackdropColor", empireWindowBackdropColor);
    io.Col(u"marketBuyPriceColor", marketBuyPriceColor);
    io.Col(u"marketSellPriceColor", marketSellPriceColor);
}

// Built by the program's start-up (src/remaker/startup.cpp).
extern HUDColor* g_HUDColor;

}  // namespace Zorv
