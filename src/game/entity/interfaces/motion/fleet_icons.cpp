/*
 * Gives a fleet its icon and stores a fleet in saved games. AssignIconIndex settles iconIndex,
 * either from the fleet the new leader led or from a counter kept in the owning player, and
 * GetFleetIcon turns that index into one of the race's pictures when asked. Reading and writing
 * come as a members pair and a settings pair; within a pair, names and order must stay the same on
 * both sides.
 */
#include "engine/archive/archive.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {
namespace {

// "hasUserInterface" exists in saved games from version 40 on.
constexpr int kUserInterfaceSaveVersion = 40;

}  // namespace

// Must run while the new leader still belongs to its former fleet and leads it, as both are read
// here; once it has moved over, the counter branch is taken instead.
void IFleet::AssignIconIndex(const Entity* newLeader) {
    const IFleetMember* member = newLeader != nullptr ? const_cast<Entity*>(newLeader)->GetIFleetMemberPtr() : nullptr;
    Entity* previous = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* previousFleet = previous != nullptr && previous != owner ? previous->GetIFleetPtr() : nullptr;
    if (previousFleet != nullptr && previousFleet->GetLeader() == newLeader) {
        iconIndex = previousFleet->iconIndex;
        const IEmpireWindow* from = previous->GetIEmpireWindowPtr();
        IEmpireWindow* to = owner != nullptr ? owner->GetIEmpireWindowPtr() : nullptr;
        if (from != nullptr && to != nullptr) to->rows[0].areChildrenVisible = from->rows[0].areChildrenVisible;
        return;
    }
    if (IEmpireWindow* window = owner != nullptr ? owner->GetIEmpireWindowPtr() : nullptr) {
        window->rows[0].areChildrenVisible = false;
    }
    // The counter is raised before use: at 4 the fleet gets 5, and the counter stays at 5. Without
    // an owning player iconIndex keeps its value.
    if (IPlayer* player = GetEntityOwnerPlayer(newLeader)) iconIndex = ++player->nextFleetIconIndex;
}

const BrushRef* IFleet::GetFleetIcon() const {
    const IPlayer* player = GetEntityOwnerPlayer(leader);
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (race == nullptr) return nullptr;
    const auto& icons = race->hudSkinData.fleetIcons;
    const int count = icons.Size();
    if (count <= 0) return nullptr;
    // The index grows past the number of icons and wraps here: with 5 icons, 7 gives icon 2. The
    // remainder keeps its sign in C++, so -1 stays -1 and becomes 4 by adding the count.
    int index = iconIndex % count;
    if (index < 0) index += count;
    return &icons[index];
}

void IFleet::ReadMembers(Archive& archive) {
    ArchivableEntityPtrList<EntityList> list(u"ships", &ships);
    list.ReadContents(archive);
    ArchivableEntityPtr leaderRef(u"entityID", &leader);
    archive.ReadObject(u"leader", leaderRef);
}

void IFleet::WriteMembers(Archive& archive) const {
    ArchivableEntityPtrList<EntityList> list(u"ships", &ships);
    list.WriteContents(archive);
    const Entity* leaderEntity = leader;
    ArchivableEntityPtr leaderRef(u"entityID", &leaderEntity);
    archive.WriteObject(u"leader", leaderRef);
}

void IFleet::ReadSettings(Archive& archive) {
    archive.ReadInt(u"iconIndex", iconIndex);
    auto range = static_cast<CohesionRange::Enum>(cohesionRange);
    ReadEnum<CohesionRange>(archive, u"cohesionRange", range);
    cohesionRange = range;
    // A game of version 39 has no such entry, so the flag keeps the value it had, true for a new
    // fleet.
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kUserInterfaceSaveVersion) {
        archive.ReadBool(u"hasUserInterface", hasUserInterface);
    }
}

void IFleet::WriteSettings(Archive& archive) const {
    archive.WriteInt(u"iconIndex", iconIndex);
    WriteEnum<CohesionRange>(archive, u"cohesionRange", static_cast<CohesionRange::Enum>(cohesionRange));
    archive.WriteBool(u"hasUserInterface", hasUserInterface);
}

}  // namespace Zorv
