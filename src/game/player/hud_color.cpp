/*
 * Fills the interface's colour table from the colour file and answers colour lookups from it.
 * Loading finds the file in the data folders, opens it as an archive and lets ReadContents
 * transfer the keys into the fields, with the name functions here supplying the changing part of
 * many keys. The getters then pick a field by index or blend two by t, and return a copy whose
 * alpha is either multiplied by the argument or replaced by it. Player and entity colours also
 * consult the running game and the settings at the time of the call, so they can change without a
 * reload.
 */
#include "game/player/hud_color.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_system.h"

namespace Zorv {

HUDColor* g_HUDColor = nullptr;

const Char* HUDColor::GetChatTextContextName(int index) {
    // The order must match ChatTextContext: Transfer puts name i into the key that fills colour i,
    // so swapping two names would swap the colours loaded for them. A name left out would leave a
    // null at the end that still passes the range check below.
    static const Char* const kNames[kNumChatTextContexts] = {
        u"GameSystemMessage", u"GameMessageToAllSent", u"GameMessageToAllReceived", u"GameMessageToAlliesSent",
        u"GameMessageToAlliesReceived", u"GameMessageToOneSent", u"GameMessageToOneReceived",
        u"GameMessageToOneAllySent", u"GameMessageToOneAllyReceived", u"QELSentChannelMessage",
        u"QELReceivedChannelMessage", u"QELSentFriendMessage", u"QELReceivedFriendMessage", u"QELSentWhisper",
        u"QELSentWhisperFailed", u"QELReceivedWhisper", u"QELServerMessage", u"QELJoinedChannel",
        u"QELChannelAddedPlayer", u"QELChannelRemovedPlayer", u"QELFriendLoggedIn", u"QELFriendLoggedOut",
        u"QELFriendChangedChannel", u"IgnoreNameAdded", u"IgnoreNameRemoved"};
    if (index < 0 || index >= kNumChatTextContexts) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[index];
}

const Char* HUDColor::GetTravelLineTypeName(int index) {
    static const Char* const kNames[kNumTravelLineTypes] = {
        u"Moving", u"Hyperspacing", u"Attacking", u"TargetPosition", u"ArbitraryPosition", u"ArbitraryPositionOnPlane",
        u"ArbitraryPositionPlaneOffset", u"RallyPoint"};
    if (index < 0 || index >= kNumTravelLineTypes) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[index];
}

const Char* HUDColor::GetIsBusyTypeName(int index) {
    // Minimum and maximum alternate in the order of IsBusyType, so pair k sits at 2k and 2k + 1:
    // docking, pair 3, is at 6 and 7.
    static const Char* const kNames[kNumIsBusyTypes] = {
        u"AttackingMin", u"AttackingMax", u"MovingMin", u"MovingMax", u"HyperspacingMin", u"HyperspacingMax",
        u"DockingMin", u"DockingMax", u"PingMin", u"PingMax", u"PlanetCultureTakeOverWarningMin",
        u"PlanetCultureTakeOverWarningMax", u"PlanetCultureTakeOverNotificationMin",
        u"PlanetCultureTakeOverNotificationMax", u"PlanetHyperspaceBlockedMin", u"PlanetHyperspaceBlockedMax",
        u"CursorOverGameEventMin", u"CursorOverGameEventMax", u"RalliedToMin", u"RalliedToMax", u"WarningMin",
        u"WarningMax"};
    if (index < 0 || index >= kNumIsBusyTypes) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[index];
}

bool HUDColor::FindColorFile(FixedString<260>& path) {
    if (g_Core == nullptr || g_Core->GetDataFileSystem() == nullptr) return false;
    return g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), u"colors.color",
                                                     Directories::GetPath(Directories::Window), true, true);
}

bool HUDColor::Load() {
    FixedString<260> path;
    if (!FindColorFile(path)) return false;
    return LoadFromFile(path.CStr());
}

bool HUDColor::LoadFromFile(const Char* path) {
    // Without a core there is no archive system, and that ends in the same report and false as a
    // file that fails to open.
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path, false) : nullptr;
    ZV_ASSERT_MSG(archive != nullptr, u"pFileArchiveRead != NULL");
    if (archive == nullptr) return false;
    // ReadContents returns nothing, so the true below says that the file was opened, not that each
    // key was found in it.
    ReadContents(*archive);
    archives->CloseArchive(archive);
    return true;
}

namespace {

// The colour comes by value, so scaling its alpha leaves the stored table entry untouched.
Color WithAlphaScaled(Color c, float scale) {
    c.a *= scale;
    return c;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

bool ShowTeamColors() { return g_Settings != nullptr && g_Settings->GetBool(HUDColor::kShowTeamColorsSetting); }

}  // namespace

namespace {

// The entry of a colour table, or transparent black (after the report) outside it.
Color TableEntry(const Color* table, int count, int index) {
    if (index < 0 || index >= count) {
        ZV_ASSERT_MSG(false, u"false");
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    return table[index];
}

}  // namespace

Color HUDColor::GetChatTextContextColor(int context) const {
    return TableEntry(chatTextContextColors, kNumChatTextContexts, context);
}

Color HUDColor::GetPlayerColorByIndex(int colorIndex, float alphaScale) const {
    // An index outside the table yields alpha 0, which stays 0 after scaling, so the result is
    // still transparent.
    return WithAlphaScaled(TableEntry(playerColors, kNumPlayerColors, colorIndex), alphaScale);
}

Color HUDColor::GetPlayerColor(int playerIndex, float alphaScale) const {
    const PlayerSystem* players = Players();
    // The range check comes first because the index also goes into the setup slots, and a slot's
    // colour counts only when its player exists.
    if (playerIndex >= 0 && playerIndex < kNumPlayerColors && players != nullptr &&
        players->GetPlayer(playerIndex) != nullptr) {
        // The slot's choice decides the colour, not the player's own index: player 2 with
        // colorIndex 7 is drawn in playerColors[7].
        const int colorIndex = players->GetPlayerSetup().slots[playerIndex].colorIndex;
        const bool valid = colorIndex >= 0 && colorIndex < kNumPlayerColors;
        ZV_ASSERT_MSG(valid, u"colorIndex >= 0 && colorIndex < NUM_PLAYER_COLORS");
        if (valid) return WithAlphaScaled(playerColors[colorIndex], alphaScale);
    }
    // Reached for an index outside 0 to 9, without a game, for a slot without a player and after a
    // reported colour index.
    return WithAlphaScaled(playerColorNPC, alphaScale);
}

Color HUDColor::GetRelationshipColor(int playerIndex, float alpha, float t) const {
    const PlayerSystem* players = Players();
    // With no player system, active is -1, and the range test on the next line then keeps the null
    // pointer from being used.
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* activePlayer = active >= 0 && active < kNumPlayerColors ? players->GetPlayer(active) : nullptr;
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr) {
        Color c = unknown;
        c.a = alpha;
        return c;
    }
    // Enemy is the default, so a player who is neither active nor friendly ends up here. No owner
    // (-1) is tested first, so the alliance is never asked about it.
    const Color* low = &minAllianceEnemy;
    const Color* high = &maxAllianceEnemy;
    if (playerIndex == -1) {
        low = &minAllianceNeutral;
        high = &maxAllianceNeutral;
    } else if (playerIndex == active) {
        low = &minAllianceActivePlayer;
        high = &maxAllianceActivePlayer;
    } else if (player->GetAlliance().IsFriendlyToPlayer(playerIndex)) {
        low = &minAllianceFriendly;
        high = &maxAllianceFriendly;
    }
    Color c = Lerp(*low, *high, t);
    // The alpha is replaced, not scaled, so the alphas stored in the range have no effect.
    c.a = alpha;
    return c;
}

Color HUDColor::GetPlayerDisplayColor(int playerIndex, float alpha) const {
    if (ShowTeamColors()) return GetRelationshipColor(playerIndex, alpha, 1.0f);
    const Color c = playerIndex == -1 ? unknown : GetPlayerColor(playerIndex, 1.0f);
    // Here alpha multiplies the stored one, while the team colour branch replaces it: a stored 0.5
    // with alpha 0.8 gives 0.4 here and 0.8 there.
    return WithAlphaScaled(c, alpha);
}

Color HUDColor::GetEntityDisplayColor(const Entity* entity, float alpha) const {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    // The owner is the one the active player knows of, so the colour follows that knowledge. A
    // null entity, or one without the owner interface, counts as unowned.
    const int owner = owned != nullptr ? owned->GetPlayerOwnerIndexKnownToActivePlayer() : -1;
    if (ShowTeamColors()) return GetRelationshipColor(owner, alpha, 1.0f);
    const Color c = owner == -1 ? unknown : GetPlayerColor(owner, 1.0f);
    return WithAlphaScaled(c, alpha);
}

Color HUDColor::GetHullColor(float t, float alphaScale) const {
    // Each half of t is stretched to a full blend: 0.25 becomes 0.5 between minHull and
    // middleHull, 0.75 becomes 0.5 between middleHull and maxHull. At 0.5 the second blend starts
    // at 0, which is middleHull, so the halves meet without a jump.
    const Color c = t < 0.5f ? Lerp(minHull, middleHull, 2.0f * t) : Lerp(middleHull, maxHull, 2.0f * (t - 0.5f));
    return WithAlphaScaled(c, alphaScale);
}

Color HUDColor::GetEnemyColor(float t, float alpha) const {
    Color c = Lerp(minAllianceEnemy, maxAllianceEnemy, t);
    c.a = alpha;
    return c;
}

Color HUDColor::GetAntiMatterColor(float t, float alphaScale) const {
    return WithAlphaScaled(Lerp(minAntiMatter, maxAntiMatter, t), alphaScale);
}

Color HUDColor::GetConstructionColor(float t, float alphaScale) const {
    return WithAlphaScaled(Lerp(minConstruction, maxConstruction, t), alphaScale);
}

Color HUDColor::GetDeconstructionColor(float t, float alphaScale) const {
    return WithAlphaScaled(Lerp(minDeconstruction, maxDeconstruction, t), alphaScale);
}

Color HUDColor::GetTravelLineBaseColor(int type, float alphaScale) const {
    return WithAlphaScaled(TableEntry(travelLineBaseColors, kNumTravelLineTypes, type), alphaScale);
}

Color HUDColor::GetTravelLineBaseColor(int type, bool substitute, float alphaScale) const {
    // The substitute is settled before the lookup, so type is not checked in that case and a bad
    // one goes unreported.
    if (substitute) return WithAlphaScaled(negative, alphaScale);
    return GetTravelLineBaseColor(type, alphaScale);
}

Color HUDColor::GetTravelLinePulseColor(int type, float alphaScale) const {
    return WithAlphaScaled(TableEntry(travelLinePulseColors, kNumTravelLineTypes, type), alphaScale);
}

Color HUDColor::GetTravelLinePulseColor(int type, bool substitute, float alphaScale) const {
    if (substitute) return WithAlphaScaled(negative, alphaScale);
    return GetTravelLinePulseColor(type, alphaScale);
}

// Entry 0 is the one Transfer fills from the first name in its planet range list, so that list's
// order matters here.
Color HUDColor::GetPlanetRangeColor(float alphaScale) const { return WithAlphaScaled(planetRangeColors[0], alphaScale); }

}  // namespace Zorv
