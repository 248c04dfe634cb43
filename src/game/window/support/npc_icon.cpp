/*
 * Adds the outlaw badge and the minor-faction badge of an entity to a layered item. Render decides
 * for each badge whether it applies, finds the faction's player and the offset for the icon type,
 * and hands both to AddPlayerPicture, which looks up the theme brush. Every path adds one entry
 * per badge, an empty one where nothing is drawn, so the position of an entry tells which badge it
 * is.
 */
#include "game/window/support/npc_icon.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/render/main_view_overlay_system.h"

namespace Zorv {

namespace {

// The NPC player of the outlaws.
constexpr int kOutlawNPCType = 1;

// An icon type outside the table is reported and gives null, which AddPictureOrEmpty turns into an
// empty entry, so the entry count still holds.
const NPCIconOffset* OffsetOf(const FixedArray<NPCIconOffset, NPCIconType::Count>& table, int iconType) {
    if (iconType < 0 || iconType >= NPCIconType::Count) {
        ZV_ASSERT_MSG(false, u"index >= 0 && index < NPCIconType::Count");
        return nullptr;
    }
    return &table[iconType];
}

void AddPictureOrEmpty(const NPCIcon::Context& context, const Entity* player, const NPCIconOffset* offset) {
    if (offset == nullptr) {
        context.item->AddEmptyLayer();
        return;
    }
    NPCIcon::AddPlayerPicture(context, player, *offset);
}

// Compares owners as the viewer knows them: for minor faction 7, a known owner of 7 gives false
// and an owner of 2 gives true. An entity that cannot be owned by a player gives false.
bool IsMinorFactionOwnerDifferent(const Entity* entity, int minorFaction, int viewer) {
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    return owned != nullptr && owned->GetPlayerOwnerIndexKnownTo(viewer) != minorFaction;
}

// The main view's rule: "ShowAllNames" held, the setting "ShowNames", or the planet the focus
// of the game event under the pointer in the bottom bar.
bool IsPlanetNameShown(const Entity* entity) { return MainViewOverlaySystem::IsPlanetNameShown(entity); }

}  // namespace

void NPCIcon::AddPlayerPicture(const Context& context, const Entity* player, const NPCIconOffset& offset) {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) {
        context.item->AddEmptyLayer();
        return;
    }
    Brush* brush = nullptr;
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    const int group = themes != nullptr ? themes->FindThemeGroupIndex(part->themeRef.groupName.CStr()) : -1;
    // A missing theme group leaves the brush null, but the entry is still added below to keep the
    // count.
    if (group != -1) {
        if (PlayerThemeGroup* themeGroup = themes->GetThemeGroup(group)) {
            brush = themeGroup->GetThemeEntry(context.themeEntryType, part->themeRef.themeIndex);
        }
    }
    Color white(NamedColor::White);
    // Only the alpha is scaled, so the theme picture keeps its own colours and just fades with the
    // icon.
    white.a *= context.alpha;
    context.item->AddBrush(WindowPainter::BrushInfo(brush, context.area + Point{offset.xOffset, offset.yOffset}, white, 5));
}

void NPCIcon::Render(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity, int themeEntryType,
                     int iconType, float alpha) {
    const Context context{&item, themeEntryType, area, alpha};
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    // Exploration is tested only for orbit bodies; other entities pass. Both empty entries are
    // needed here, one for each badge skipped by the return.
    if (entity == nullptr || (body != nullptr && !body->IsExploredByLocalPlayer())) {
        item.AddEmptyLayer();
        item.AddEmptyLayer();
        return;
    }
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    // Without a player system the viewer is -1, and the ownership queries below are asked with
    // that value.
    const int viewer = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const GameplayConstantsSystem* constants = g_GameplayConstants;

    const IOutlaw* outlaw = entity->GetIOutlawPtr();
    // This badge depends on the entity's outlaw flag alone and, unlike the next one, not on what
    // the viewer knows.
    if (outlaw != nullptr && outlaw->isOutlaw && constants != nullptr) {
        AddPictureOrEmpty(context, players != nullptr ? players->GetNPCPlayer(kOutlawNPCType) : nullptr,
                          OffsetOf(constants->driftmarchData.npcIconOffsets, iconType));
    } else {
        item.AddEmptyLayer();
    }

    const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
    const int faction = minor != nullptr ? minor->GetMinorFactionOwnerIndexKnownTo(viewer) : -1;
    bool draw = false;
    // A faction of -1 means the viewer knows of no minor-faction owner, and the badge stays off.
    if (faction != -1) {
        switch (iconType) {
            case NPCIconType::HUDIcon:
            case NPCIconType::MainViewIcon:
                draw = true;
                break;
            case NPCIconType::Mesh:
                // On the mesh the badge appears only if the known player owner is someone other
                // than the minor faction itself.
                draw = IsMinorFactionOwnerDifferent(entity, faction, viewer);
                break;
            case NPCIconType::PlanetIcon:
                ZV_ASSERT_MSG(entity->GetIPlanetPtr() != nullptr, u"entity->GetIPlanetPtr() != nullptr");
                // A planet icon follows the mesh rule, but also gets the badge while the planet's
                // name is shown, even if both owners are the same.
                draw = IsMinorFactionOwnerDifferent(entity, faction, viewer) || IsPlanetNameShown(entity);
                break;
            default:
                break;
        }
    }
    if (draw && constants != nullptr) {
        AddPictureOrEmpty(context, players != nullptr ? players->GetPlayer(faction) : nullptr,
                          OffsetOf(constants->lesserholdsData.npcIconOffsets, iconType));
    } else {
        item.AddEmptyLayer();
    }
}

}  // namespace Zorv
