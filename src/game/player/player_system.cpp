#include "game/player/player_system.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/player/name_registries.h"
#include "game/window/hudwindows/hud_player_screens.h"

namespace Zorv {

PlayerSystem::PlayerSystem(Galaxy* galaxy_) : galaxy(galaxy_) {
    for (Entity*& player : normalPlayers) player = nullptr;
    for (float& bounty : triggerBounties) bounty = 0.0f;
}

PlayerSystem::~PlayerSystem() = default;

Entity* PlayerSystem::GetPlayer(int playerIndex) const {
    if (allPlayers.IsEmpty() || playerIndex < 0 || playerIndex >= allPlayers.Size()) return nullptr;
    return allPlayers[playerIndex];
}

Entity* PlayerSystem::GetActivePlayer() const {
    if (activePlayerIndex < 0 || activePlayerIndex >= PlayerSetup::MaxNormalPlayerCount) return nullptr;
    return normalPlayers[activePlayerIndex];
}

void PlayerSystem::SetActivePlayerIndex(int playerIndex) {
    ZV_LOG(u"SetActivePlayerIndex:%d\n", playerIndex);
    activePlayerIndex = playerIndex;
    if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->RebuildPlayerScreens();
}

bool PlayerSystem::IsSlotOccupied(int slot) const {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    if (slot < 0 || slot >= PlayerSetup::MaxNormalPlayerCount) return false;
    return playerSetup.slots[slot].IsPlayer();
}

bool PlayerSystem::IsSlotConnectedHuman(int slot) const {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    if (slot < 0 || slot >= PlayerSetup::MaxNormalPlayerCount) return false;
    const PlayerSetupSlot& s = playerSetup.slots[slot];
    return s.status == PlayerSetupSlotStatus::Human && s.networkPlayerID != kInvalidNetworkPlayerID;
}

int PlayerSystem::CountOccupiedSlots() const {
    int count = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) count += IsSlotOccupied(i) ? 1 : 0;
    return count;
}

namespace {

FixedString<32> NumberedKey(const Char* format, int i) {
    FixedString<32> key;
    key.Format(format, i);
    return key;
}

}  // namespace

void PlayerSystem::ReadContents(Archive& archive) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const FixedString<32> key = NumberedKey(u"NormalPlayer%d", i);
        ArchivableEntityPtr(key.CStr(), &normalPlayers[i]).ReadContents(archive);
    }
    npcPlayers.Clear();
    ArchivableEntityPtrList<EntityList>(u"npcPlayers", &npcPlayers).ReadContents(archive);
    ArchiveReader io(archive);
    int count = 0;
    // Every entry is one more reference of at least one int.
    io.Count(u"allPlayersCount", count, 4);
    // Exactly the entries read, so that the pointers waiting for their entities stay put.
    allPlayers.Reserve(count, false);
    for (int i = 0; i < count; ++i) allPlayers.Add(nullptr);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        const FixedString<32> key = NumberedKey(u"Player%d", i);
        ArchivableEntityPtr(key.CStr(), &allPlayers[i]).ReadContents(archive);
    }
}

void PlayerSystem::WriteContents(Archive& archive) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const FixedString<32> key = NumberedKey(u"NormalPlayer%d", i);
        const Entity* const* player = &normalPlayers[i];
        ArchivableEntityPtr(key.CStr(), player).WriteContents(archive);
    }
    const EntityList* npcs = &npcPlayers;
    ArchivableEntityPtrList<EntityList>(u"npcPlayers", npcs).WriteContents(archive);
    archive.WriteInt(u"allPlayersCount", allPlayers.Size());
    for (int i = 0; i < allPlayers.Size(); ++i) {
        const FixedString<32> key = NumberedKey(u"Player%d", i);
        const Entity* const* player = &allPlayers[i];
        ArchivableEntityPtr(key.CStr(), player).WriteContents(archive);
    }
}

void PlayerSystem::BuildAllPlayers() {
    ZV_ASSERT_MSG(allPlayers.Size() == 0, u"allPlayers.Size() == 0");
    if (galaxy == nullptr) return;
    galaxy->ProcessCreatedEntities();
    const Galaxy::EntityList& players = galaxy->GetEntityListOfType(EntityType::Player);
    allPlayers.Reserve(players.Size(), false);
    for (Entity* player : players) allPlayers.Add(player);
}

int PlayerSystem::FindRaceIndex(const Char* name) const { return GetRaceNameRegistry().Find(name); }
int PlayerSystem::FindFactionIndex(const Char* name) const { return GetFactionNameRegistry().Find(name); }
const Char* PlayerSystem::GetFactionName(int factionNameIndex) const {
    return GetFactionNameRegistry().Get(factionNameIndex);
}

}  // namespace Zorv
