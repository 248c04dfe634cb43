/*
 * Turns entities into summary lines and moves those lines to and from saved games. AddEntities
 * passes each entity through AddListedEntity, which filters it, and on to AddEntity, which merges
 * it into a line or opens a new one; sorting waits until the last entity is in. Sums accumulate
 * across calls, so a group that is reused needs Clear first. Saving and loading share one Transfer
 * template, in which g_SaveGameVersion decides which flag keys are read.
 */
#include "game/player/entity_group.h"

#include "engine/archive/archive_io.h"
#include "engine/string/string_library.h"
#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/core/game_save_system.h"
#include "game/core/user_selection_face.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

int OwnerIndexOf(const Entity* entity) { return IPlayerOwned::GetEntityPlayerOwnerIndex(entity); }

// Index decides when both names have one: 7 against 8 is a mismatch without looking at the text.
// If either index is -1, as in 7 against -1, the names are compared as strings instead.
bool IsSameDefinition(const EntityDefName& line, const EntityDefName& entity) {
    if (line.GetIndex() != -1 && entity.GetIndex() != -1) return line.GetIndex() == entity.GetIndex();
    return StringLibrary::Compare(line.GetName(), entity.GetName()) == 0;
}

// The fleet supply the ship takes: its frigate, capital-ship or titan definition's slots.
float ShipSlotsOf(const Entity* entity) {
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        return frigate->frigateDefinition != nullptr ? frigate->frigateDefinition->slotCount : 0.0f;
    }
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        const ICapitalShipDefinition* def = ship->GetCapitalShipDefinition();
        return def != nullptr ? def->slotCount : 0.0f;
    }
    if (const ITitan* titan = entity->GetITitanPtr()) {
        const ITitanDefinition* def = titan->GetTitanDefinition();
        return def != nullptr ? def->slotCount : 0.0f;
    }
    // An entity with none of these three interfaces takes no fleet supply.
    return 0.0f;
}

// The module's slots, a cannon's with its owner's research adjustment to its slot cost.
void AddModuleSlots(const Entity* entity, EntityGroupItem& item) {
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* def = module != nullptr ? module->GetDefinition() : nullptr;
    // AddEntity calls this for whatever it adds, so an entity that is no module, or a module
    // without a definition, must pass through without effect.
    if (def == nullptr) return;
    float slots = def->planetUpgradeSlotCount;
    const int owner = OwnerIndexOf(entity);
    if (def->planetModuleRoleType == PlanetModuleRoleType::CANNON && owner != -1) {
        const IPlayerResearchLookup* research = entity->GetPlayers();
        // The lookup reached through the entity comes first; the galaxy's is the fallback when the
        // entity gives none. With neither, the definition's slot cost stands.
        if (research == nullptr && g_Game != nullptr) research = g_Game->GetGalaxy().GetPlayerResearchLookup();
        float adjustment = 0.0f;
        if (research != nullptr &&
            research->GetResearchFloatModifier(owner, ResearchFloatModifierType::OrbitalCannonSlotCostAdjustment,
                                               adjustment)) {
            // The adjustment is added, not multiplied: a cannon of 4 slots with an adjustment of
            // -1 counts as 3.
            slots += adjustment;
        }
    }
    // A module of neither slot type adds to neither sum.
    if (def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Civilian) {
        item.civilianModuleSlots += slots;
    } else if (def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Tactical) {
        item.tacticalModuleSlots += slots;
    }
}

}  // namespace

// One body serves reading and writing, so keys and their order cannot drift apart between the two
// directions. A new key needs a version check like the one at the end, or older saves would be
// asked for a key they do not hold.
template <class Io>
void EntityGroupItem::Transfer(Io& io) {
    io.SingleLine(u"defType", defType);
    io.Int(u"playerIndex", playerIndex);
    io.Int(u"count", count);
    io.Float(u"hull", hull);
    io.Float(u"maxHull", maxHull);
    io.Float(u"shield", shield);
    io.Float(u"maxShield", maxShield);
    io.Float(u"shipSlots", shipSlots);
    io.Float(u"civilianModuleSlots", civilianModuleSlots);
    io.Float(u"tacticalModuleSlots", tacticalModuleSlots);
    const int version = g_SaveGameVersion;
    // Writing uses the current keys whatever the version. When reading, -1 counts as current, as
    // does 193 and up; 41 to 192 have one flag, which lands in isOutlaw; below 41 no flag is read
    // and both keep the values they had.
    if (Io::Writing || version == -1 || version >= kFirstVersionWithMinorFaction) {
        io.Bool(u"isOutlaw", isOutlaw);
        io.Bool(u"isMinorFaction", isMinorFaction);
    } else if (version >= kFirstVersionWithMilitia) {
        io.Bool(u"isMilitia", isOutlaw);
    }
}

void EntityGroupItem::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    Transfer(io);
}

void EntityGroupItem::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io);
}

void EntityGroup::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    int count = 0;
    io.Count(u"entityGroupItemCount", count);
    if (count > kMaxItemCount) ReportListTooLong(archive, u"entityGroupItemCount", count, kMaxItemCount);
    items.Clear();
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        EntityGroupItem item;
        // Every announced item is read, even one that will not be kept, so that the archive ends
        // up past the whole list. With a count of 30, items 25 to 29 are read and dropped. A
        // failed archive ends the loop early, keeping what was read so far.
        archive.ReadObject(u"entityGroupItem", item);
        if (i < kMaxItemCount) items.Add(item);
    }
}

void EntityGroup::WriteContents(Archive& archive) {
    archive.WriteInt(u"entityGroupItemCount", items.Size());
    for (EntityGroupItem& item : items) archive.WriteObject(u"entityGroupItem", item);
}

void EntityGroup::Clear() {
    items.Clear();
    exceededMaxItemCount = false;
}

void EntityGroup::AddListedEntity(Entity* entity, bool groupLikeEntities) {
    if (entity == nullptr || entity->GetIDebrisPtr() != nullptr) return;
    const IDamage* damage = entity->GetIDamagePtr();
    // An entity without the damage interface cannot be dead in this sense and goes on to
    // AddEntity.
    if (damage != nullptr && damage->IsDead) return;
    AddEntity(entity, groupLikeEntities);
}

EntityGroupItem* EntityGroup::FindMatchingItem(const Entity* entity) {
    const EntityDef* def = entity->GetDef();
    // An entity without a definition has nothing to match by, so AddEntity opens a new line for
    // it.
    if (def == nullptr) return nullptr;
    const int owner = OwnerIndexOf(entity);
    const bool outlaw = IsOutlaw(entity);
    const bool minor = IsMinorFactionOwned(entity);
    for (EntityGroupItem& item : items) {
        if (IsSameDefinition(item.defType, def->name) && item.playerIndex == owner && item.isOutlaw == outlaw &&
            item.isMinorFaction == minor) {
            return &item;
        }
    }
    return nullptr;
}

void EntityGroup::AddEntity(Entity* entity, bool groupLikeEntities) {
    if (entity == nullptr) return;
    const bool matches = groupLikeEntities && entity->GetIPlanetPtr() == nullptr;
    EntityGroupItem* item = matches ? FindMatchingItem(entity) : nullptr;
    if (item == nullptr) {
        // Being full only matters to an entity that needs a new line. With 25 lines taken, another
        // ship of a listed kind still joins its line and is summed.
        if (items.IsFull()) {
            exceededMaxItemCount = true;
            return;
        }
        item = items.Add(EntityGroupItem());
        if (!matches) item->entity = entity;
    }
    // The flag is set but not cleared here, so one selected entity marks the whole line.
    if (IsEntitySelected(entity)) item->isSelected = true;
    // On a merged line this repeats what already matched, except that a line matched by text takes
    // over the entity's own name and index.
    if (const EntityDef* def = entity->GetDef()) item->defType = def->name;
    item->playerIndex = OwnerIndexOf(entity);
    ++item->count;
    if (const IDamage* damage = entity->GetIDamagePtr()) {
        item->hull += damage->GetHullPoints();
        item->maxHull += damage->GetMaxHullPoints();
        item->shield += damage->GetShieldPoints();
        item->maxShield += damage->GetMaxShieldPoints();
    } else if (const ISquad* squad = entity->GetISquadPtr()) {
        // A squad without damage points of its own contributes the totals it reports, and nothing
        // to the shield sums.
        item->hull += squad->GetTotalHullPoints();
        item->maxHull += squad->GetMaxTotalHullPoints(entity->GetGalaxy());
    }
    if (!IsOutlawOrMinorFactionOwned(entity)) item->shipSlots += ShipSlotsOf(entity);
    AddModuleSlots(entity, *item);
    item->isOutlaw = IsOutlaw(entity);
    item->isMinorFaction = IsMinorFactionOwned(entity);
}

void EntityGroup::SortByPlayerIndex() {
    // Insertion sort: few lines, and lines of one player keep the order they were made in.
    for (int i = 1; i < items.Size(); ++i) {
        const EntityGroupItem moving = items[i];
        int at = i;
        // The strict comparison leaves equal owners in place. Owners 2, 0, 2, -1 become -1, 0, 2,
        // 2, so lines without an owner come first.
        while (at > 0 && items[at - 1].playerIndex > moving.playerIndex) {
            items[at] = items[at - 1];
            --at;
        }
        items[at] = moving;
    }
}

}  // namespace Zorv
