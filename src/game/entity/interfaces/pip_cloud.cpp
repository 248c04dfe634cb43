/*
 * Sorts the entities around an orbit body into clouds by type and draws each cloud as a segmented
 * icon in the main view and as a grid of pips in the empire window. The container creates or loads
 * the cloud entities, then classifies entities and adds them to the matching cloud, and the clouds
 * paint what they hold. Container and cloud point at each other: a slot counts as held only while
 * both links are set, and whichever side goes first clears the other's link. Loaded clouds must be
 * claimed through CheckSavedPipClouds before they can be used.
 */
#include "game/entity/interfaces/pip_cloud.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity_orderings.h"
#include "engine/window/brush.h"
#include "engine/window/window.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/pip_cloud_brushes.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"

namespace Zorv {

// May stay null; then no entity counts as under the cursor or sub-selected.
const PipCloudUserInterfaceState* g_PipCloudUserInterfaceState = nullptr;

namespace {

constexpr int kWhite = 135;
constexpr int kMainViewDrawMode = 5;
constexpr int kBackdropDrawMode = 0;
constexpr int kPipDrawMode = 5;
// Sizes the per-player counts and bounds the indexes used with them. An owner index beyond it is
// counted with the unowned entities.
constexpr int kMaxPlayers = 10;

Brush* BrushOf(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

Color WhiteWithAlpha(float alpha) {
    Color white;
    white.SetNamedColor(kWhite);
    white.a *= alpha;
    return white;
}

// The member pointer picks the colour. Without a colour table the result is fully transparent, so
// the brush is still added but shows nothing.
Color Hud(const Color HUDColor::*member, float alphaScale) {
    if (g_HUDColor == nullptr) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    Color c = g_HUDColor->*member;
    c.a *= alphaScale;
    return c;
}

bool IsSelected(const Entity* entity) {
    const IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return ui != nullptr && ui->isSelected;
}

bool IsBandBoxed(const Entity* entity) {
    const IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return ui != nullptr && ui->isBandBoxed;
}

// The players of the entity's galaxy (the game's outside any galaxy).
const PlayerSystem* PlayersOf(const Entity* entity) {
    if (entity != nullptr && entity->GetGalaxy() != nullptr) return entity->GetGalaxy()->GetPlayerSystem();
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

}  // namespace

// ---- IPipCloud ----

IPipCloud::~IPipCloud() {
    // Without this the container would keep a pointer to a destroyed part.
    if (container != nullptr) container->Forget(*this);
}

// Only the copy is sorted; the cloud's own list keeps the order in which entities were added.
void IPipCloud::GetSortedEntities(EntityList& out) const {
    out = entities;
    EntityDisplayOrder order;
    order.planetsByOwnerOnly = true;
    out.Sort(order);
}

// The rectangle is emptied as well, so the cursor test in the empire window cannot hit the place
// where the cloud used to be.
void IPipCloud::ClearEntities() {
    entities.Clear();
    area = Rectangle{0, 0, 0, 0};
}

// Gives each colour its share of the cloud. With 10 entities, of which 5 are selected, 3 belong to
// player 2 and 2 have no owner, the slices are 0.5, 0.3 and 0.2. An empty cloud gives no slices.
void IPipCloud::BuildColorSlices(ColorSlices& out, float alpha) const {
    out.Clear();
    const int total = entities.Size();
    if (total == 0) return;
    int selected = 0;
    int other = 0;
    int perPlayer[kMaxPlayers] = {};
    for (const Entity* entity : entities) {
        // A selected entity is counted here and not for its owner, so each entity counts once and
        // the shares add up to 1.
        if (IsSelected(entity)) {
            ++selected;
            continue;
        }
        const int owner = entity != nullptr && entity->GetIPlayerOwnedPtr() != nullptr ? GetPlayerOwnerIndex(entity) : -1;
        if (owner >= 0 && owner < kMaxPlayers) {
            ++perPlayer[owner];
        } else {
            ++other;
        }
    }
    const float count = static_cast<float>(total);
    if (selected > 0) out.Add(ColorSlice{Hud(&HUDColor::normal, alpha), static_cast<float>(selected) / count});
    if (other > 0) out.Add(ColorSlice{Hud(&HUDColor::playerColorNPC, alpha), static_cast<float>(other) / count});
    for (int player = 0; player < kMaxPlayers; ++player) {
        if (perPlayer[player] == 0) continue;
        const Color c = g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(player, alpha) : Color{};
        out.Add(ColorSlice{c, static_cast<float>(perPlayer[player]) / count});
    }
    // Largest share first; equal shares keep their order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ColorSlice& a, const ColorSlice& b) { return a.fraction > b.fraction; });
}

// Adds the overlay first and then one layer for each drawable segment, filled or empty.
void IPipCloud::PaintMainView(WindowPainter::LayeredItem& item, const Rectangle& iconArea, float alpha) const {
    const int type = GetPipCloudType();
    // The offset by type gives each cloud type its own key.
    item.key = 62 + type;
    if (def == nullptr) return;
    const Entity* underCursor =
        g_PipCloudUserInterfaceState != nullptr ? g_PipCloudUserInterfaceState->GetEntityUnderCursor() : nullptr;
    Brush* overlay = BrushOf(underCursor != nullptr && underCursor == owner ? def->mainViewOverlayUnderCursor
                                                                            : def->mainViewOverlay);
    item.AddBrush(WindowPainter::BrushInfo(overlay, iconArea, WhiteWithAlpha(alpha), kMainViewDrawMode));
    // A maximum of zero means an icon without segments. Leaving here also keeps the division below
    // from dividing by zero.
    if (def->mainViewIconMaxEntityCount <= 0) return;

    const bool visible = PipCloudType::IsMainViewVisible(type) && type >= 0 && type < PipCloudType::Count;
    ZV_ASSERT_MSG(visible, u"PipCloudType::IsMainViewVisible(pipCloudType)");
    if (!visible || g_PipCloudBrushes == nullptr) return;
    PipCloudBrushInfo& info = (*g_PipCloudBrushes)[type];
    // Only segments that have both a brush and an offset can be drawn.
    const int maxSegments = std::max(0, std::min({info.segmentCount, static_cast<int>(info.brushes.size()),
                                                  static_cast<int>(info.segmentOffsets.size())}));
    const float share =
        std::min(static_cast<float>(entities.Size()) / static_cast<float>(def->mainViewIconMaxEntityCount), 1.0f);
    // With a maximum of 10 and 8 segments, 3 entities give 0.3 * 8 = 2.4, so 2 segments; 12
    // entities are capped at a share of 1 and fill all 8. The lower bound of 1 keeps a small cloud
    // from showing no segment at all.
    int n = std::max(Math::FloorToInt(share * static_cast<float>(maxSegments)), 1);
    // Overrides the lower bound of 1, since there is no brush to index when no segment can be
    // drawn.
    if (maxSegments == 0) n = 0;

    ColorSlices slices;
    BuildColorSlices(slices, alpha);
    const float step = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    float acc = 0.0f;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        // Deals the segments out to the slices. With 8 segments and shares of 0.5, 0.25 and 0.25
        // the step is 0.125: the fifth segment reaches 0.625, passes 0.5 and moves to the second
        // slice with the sum back at 0, so the colours get 4, 3 and 1 segments. A single segment
        // takes the first slice, which is the largest.
        if (n != 1 && slices.Size() > 0) {
            acc += step;
            if (acc > slices[k].fraction) {
                acc = 0.0f;
                // Stays on the last slice, since rounding or the restarted sum could otherwise run
                // past the end.
                k = std::min(k + 1, slices.Size() - 1);
            }
        }
        Brush& brush = info.brushes[static_cast<size_t>(i)];
        const Rectangle& box = brush.states[0].pixelBox;
        const Size extent = ScaleSizeByUIScale(Size{box.right - box.left, box.bottom - box.top});
        const Point& offset = info.segmentOffsets[static_cast<size_t>(i)];
        const Size scaledOffset = ScaleSizeByUIScale(Size{offset.x, offset.y});
        const int left = iconArea.left + scaledOffset.width;
        const int top = iconArea.top + scaledOffset.height;
        const Rectangle rect{left, top, left + extent.width, top + extent.height};
        // An empty cloud has no slices, so its one segment is drawn transparent.
        const Color colour = slices.Size() > 0 ? slices[k].colour : Color{0.0f, 0.0f, 0.0f, 0.0f};
        item.AddBrush(WindowPainter::BrushInfo(&brush, rect, colour, kMainViewDrawMode));
    }
    // Fills up with empty layers, so the number of layers does not depend on how many entities the
    // cloud holds.
    for (int i = n; i < maxSegments; ++i) item.AddEmptyLayer();
}

// Called in two ways that walk the same grid: without paint it measures and stores the area, with
// paint it draws and reads the area stored before. Layout therefore has to come first, or the
// backdrop and the cursor test use an old rectangle. Both return the width, by which a caller can
// place the next cloud.
int IPipCloud::LayOutOrPaintInEmpireWindow(const PipCloudEmpireWindowRenderDef& renderDef, const Point& origin,
                                           bool paint, const Point& cursor) {
    const int count = entities.Size();
    const Size pip = ScaleSizeByUIScale(renderDef.pipSize);
    const Size border = ScaleSizeByUIScale(renderDef.borderSize);
    const int spacing = ScaleByUIScale(renderDef.pipSpacing);
    const int maxVPips = renderDef.maxVPips;
    int column = 0;
    if (count >= 1) {
        if (paint && g_WindowPainter != nullptr) {
            // The comparisons are strict, so a cursor exactly on the edge is outside, and an empty
            // rectangle contains no point.
            const bool cursorInside =
                area.left < cursor.x && cursor.x < area.right && area.top < cursor.y && cursor.y < area.bottom;
            bool allSelected = true;
            for (const Entity* entity : entities) allSelected = allSelected && IsSelected(entity);
            Brush* backdrop = nullptr;
            // The cursor takes precedence over the selection; with neither, no backdrop is drawn.
            if (cursorInside) {
                backdrop = BrushOf(renderDef.cloudBackdropCursorOver);
            } else if (allSelected) {
                backdrop = BrushOf(renderDef.cloudBackdropSelected);
            }
            if (backdrop != nullptr) {
                g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(backdrop, area, WhiteWithAlpha(1.0f), kBackdropDrawMode));
            }
        }
        const Entity* subSelected =
            g_PipCloudUserInterfaceState != nullptr ? g_PipCloudUserInterfaceState->GetSubSelectedEntity() : nullptr;
        const int x0 = origin.x + border.width;
        const int y0 = origin.y - border.height;
        int row = 0;
        for (const Entity* entity : entities) {
            if (paint && g_WindowPainter != nullptr && def != nullptr) {
                const int left = x0 + pip.width * column;
                // Columns fill from the bottom up, then to the right. With 3 pips to a column, the
                // first entity is at the bottom of column 0, the third at its top, and the fourth
                // at the bottom of column 1.
                const int top = y0 - (row + 1) * pip.height;
                const Rectangle rect{left, top, left + renderDef.pipSize.width, top + renderDef.pipSize.height};
                Color colour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(entity, 1.0f) : Color{};
                if (g_HUDColor != nullptr) {
                    // The strongest state wins: sub-selected, then selected, then band-boxed, and
                    // otherwise the entity's own colour. The null test matters because a null
                    // entity would equal a missing sub-selection.
                    if (entity != nullptr && entity == subSelected) {
                        colour = g_HUDColor->pipColors[PipColorType::SubSelected];
                    } else if (IsSelected(entity)) {
                        colour = g_HUDColor->pipColors[PipColorType::Selected];
                    } else if (IsBandBoxed(entity)) {
                        colour = g_HUDColor->pipColors[PipColorType::BandBoxed];
                    }
                }
                g_WindowPainter->PaintBrush(
                    WindowPainter::BrushInfo(BrushOf(def->empireWindowPipIcon), rect, colour, kPipDrawMode));
            }
            // Advances in the layout pass too, because the width below depends on the column
            // reached.
            ++row;
            if (row >= maxVPips) {
                row = 0;
                ++column;
            }
        }
    }
    // An empty cloud takes no room, not even borders. Otherwise, with pips 6 wide, a border of 3,
    // a spacing of 4 and a minimum of 2 columns, a cloud that has reached column 1 is 6 * 2 + 2 *
    // 3 + 4 = 22 wide.
    const int width = count < 1 ? 0 : pip.width * std::max(renderDef.minHPips, column) + 2 * border.width + spacing;
    if (!paint) {
        // The origin is the lower left corner. The height follows the largest number of pips in a
        // column and not the entity count, so clouds of one definition are equally tall.
        area = Rectangle{origin.x, origin.y - 2 * border.height - maxVPips * pip.height, origin.x + width, origin.y};
    }
    return width;
}

// ---- PipCloudContainer ----

PipCloudContainer::~PipCloudContainer() { ReleasePipClouds(); }

// The cloud has to be fetched before Disown, since GetPipCloud answers null for a slot that is no
// longer held. Both links are cut before the release, so the part's destructor finds no container
// to call back.
void PipCloudContainer::ReleasePipClouds() {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        Entity* cloud = GetPipCloud(type);
        // A slot that only names a cloud is no one's to release here.
        Disown(type);
        pipClouds[type] = nullptr;
        if (cloud == nullptr) continue;
        if (Galaxy* galaxy = cloud->GetGalaxy()) galaxy->ReleaseEntity(cloud);
    }
}

// Claims a cloud for a slot. It fails, changing nothing, for a bad type, a null entity, an entity
// without the cloud part, or a cloud that a container already holds, so a cloud never has two
// holders.
bool PipCloudContainer::Adopt(int type, Entity* cloud) {
    if (type < 0 || type >= PipCloudType::Count || cloud == nullptr) return false;
    IPipCloud* part = cloud->GetIPipCloudPtr();
    if (part == nullptr || part->container != nullptr) return false;
    // Lets go of the part held so far, which would otherwise keep pointing at this container after
    // losing its slot.
    Disown(type);
    part->container = this;
    heldParts[type] = part;
    pipClouds[type] = cloud;
    return true;
}

// The type must be in range, as it is not checked here. The entity pointer stays in its slot, and
// callers clear or replace it themselves.
void PipCloudContainer::Disown(int type) {
    if (IPipCloud* part = heldParts[type]) part->container = nullptr;
    heldParts[type] = nullptr;
}

// Called from the cloud's destructor, so it only compares addresses and does not use the part.
void PipCloudContainer::Forget(const IPipCloud& cloud) {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        if (heldParts[type] != &cloud) continue;
        heldParts[type] = nullptr;
        pipClouds[type] = nullptr;
    }
}

void PipCloudContainer::CreatePipClouds(Galaxy& galaxy, Entity* orbitBody) {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    for (int type = 0; type < PipCloudType::Count; ++type) {
        const EntityDefName& name = registry->GetPipCloudDefNames().GetPipCloudEntityDefName(type);
        // A type without a valid definition name gets no cloud, and its slot stays empty.
        if (!name.IsValid()) continue;
        ZV_ASSERT_MSG(pipClouds[type] == nullptr, u"pipClouds.At(pipCloudType) == NULL");
        // A slot already filled is kept, so a second call does not replace existing clouds.
        if (pipClouds[type] != nullptr) continue;
        Entity* cloud = galaxy.CreateEntity(name);
        if (!Adopt(type, cloud)) {
            // An entity of the cloud's definition that is no cloud goes again at once.
            ZV_ASSERT_MSG(cloud == nullptr, u"pipCloud->GetIPipCloudPtr() != NULL");
            if (cloud != nullptr) galaxy.ReleaseEntity(cloud);
            continue;
        }
        cloud->GetIPipCloudPtr()->orbitBody = orbitBody;
    }
}

void PipCloudContainer::ClearPipClouds() {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        IPipCloud* cloud = GetIPipCloud(type);
        ZV_ASSERT_MSG(cloud != nullptr, u"pipCloud != NULL");
        if (cloud != nullptr) cloud->ClearEntities();
    }
}

// Names the entity only while its part is held, so a cloud that was loaded but not yet claimed
// reads as null.
Entity* PipCloudContainer::GetPipCloud(int type) const {
    return type >= 0 && type < PipCloudType::Count && heldParts[type] != nullptr ? pipClouds[type] : nullptr;
}

IPipCloud* PipCloudContainer::GetIPipCloud(int type) const {
    return type >= 0 && type < PipCloudType::Count ? heldParts[type] : nullptr;
}

// Missing clouds count as empty.
bool PipCloudContainer::IsEmpty() const {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        const IPipCloud* cloud = GetIPipCloud(type);
        if (cloud != nullptr && !cloud->entities.IsEmpty()) return false;
    }
    return true;
}

// The order of the tests decides the result. Dead and unowned entities drop out first, then
// non-ships are sorted by their parts, and only ships get as far as the hyperspace and friend or
// enemy tests.
int PipCloudContainer::GetPipCloudTypeForEntity(const Entity* entity, bool requireOutOfHyperspace) {
    if (entity == nullptr) return PipCloudType::Invalid;
    if (const IDamage* damage = entity->GetIDamagePtr(); damage != nullptr && damage->IsDead) return PipCloudType::Invalid;
    if (entity->GetIPlayerOwnedPtr() == nullptr) return PipCloudType::Invalid;
    const int owner = GetPlayerOwnerIndex(entity);
    if (owner == -1) return PipCloudType::Invalid;

    const PlayerSystem* players = PlayersOf(entity);
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* activePlayer = players != nullptr && active >= 0 && active < kMaxPlayers ? players->GetPlayer(active) : nullptr;
    const IPlayer* activePart = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    // With no active player nothing counts as friendly.
    const bool friendly = activePart != nullptr && activePart->GetAlliance().IsFriendlyToEntity(entity);

    const bool isShip = entity->GetICapitalShipPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
                        entity->GetISquadPtr() != nullptr || entity->GetITitanPtr() != nullptr;
    if (!isShip) {
        if (entity->GetIPlanetModulePtr() != nullptr) return PipCloudType::Modules;
        // A planet module is caught before this, and star bases and mines join the modules after
        // it, so an entity with several of these parts goes by the first one tested.
        if (entity->GetIOrbitBodyPtr() != nullptr) return PipCloudType::Planets;
        if (entity->GetIStarBasePtr() != nullptr) return PipCloudType::Modules;
        if (entity->GetISpaceMinePtr() != nullptr) return PipCloudType::Modules;
        return PipCloudType::Invalid;
    }
    if (IsCargoShipEntity(entity)) return PipCloudType::Invalid;
    if (requireOutOfHyperspace && !IHyperspace::HasNotDeparted(entity)) return PipCloudType::Invalid;
    // Comes before the friend or enemy split, so a ship that can build modules is listed with the
    // modules whoever owns it.
    if (CanConstructModules(entity)) return PipCloudType::Modules;
    // An owner of -1 was turned away above, so this cannot match by accident when there is no
    // active player; such ships then count as enemy ships.
    if (owner == active || friendly) return PipCloudType::FriendlyShips;
    return PipCloudType::EnemyShips;
}

// True means the entity is in a cloud afterwards, including when it was there already; a duplicate
// trips the assert but is not added twice.
bool PipCloudContainer::AddEntity(Entity* entity, bool requireOutOfHyperspace) {
    const int type = GetPipCloudTypeForEntity(entity, requireOutOfHyperspace);
    if (type == PipCloudType::Invalid) return false;
    IPipCloud* cloud = GetIPipCloud(type);
    // A missing cloud adds nothing.
    if (cloud == nullptr) return false;
    const bool absent = cloud->entities.Find(entity) == cloud->entities.End();
    ZV_ASSERT_MSG(absent, u"entities.Find(entity) == entities.ConstEnd()");
    if (absent) cloud->entities.PushBack(entity);
    return true;
}

// Searches each cloud instead of working out the type again, because the type may have changed
// since the entity was added, for example when it died or changed owner.
void PipCloudContainer::RemoveEntity(Entity* entity) {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        if (IPipCloud* cloud = GetIPipCloud(type)) cloud->entities.RemoveIfPresent(entity);
    }
}

// The second step of loading: claims the entities that ReadContents put into the slots. If two
// slots name the same cloud, the first keeps it and the second is cleared, as is a slot naming an
// entity that is no cloud.
void PipCloudContainer::CheckSavedPipClouds() {
    for (int type = 0; type < PipCloudType::Count; ++type) {
        Entity* cloud = pipClouds[type];
        if (cloud == nullptr || heldParts[type] != nullptr) continue;
        if (Adopt(type, cloud)) continue;
        ZV_ASSERT_MSG(false, u"pipCloud->GetIPipCloudPtr() != NULL && !pipCloud->IsClaimed()");
        pipClouds[type] = nullptr;
    }
}

void PipCloudContainer::ReadContents(Archive& archive) {
    // The old parts are let go before their slots are overwritten. From here until
    // CheckSavedPipClouds no slot is held, so the getters answer null.
    for (int type = 0; type < PipCloudType::Count; ++type) Disown(type);
    for (Entity*& cloud : pipClouds) ArchivableEntityPtr(u"pipCloud", &cloud).ReadContents(archive);
}

void PipCloudContainer::WriteContents(Archive& archive) {
    // Writes one entry for each slot, empty ones included, because reading assigns the entries to
    // slots purely by their order.
    for (Entity*& cloud : pipClouds) {
        const Entity* const source = cloud;
        ArchivableEntityPtr(u"pipCloud", &source).WriteContents(archive);
    }
}

}  // namespace Zorv
