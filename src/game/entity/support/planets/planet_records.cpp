#include "game/entity/support/planets/planet_records.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_upgrade_def.h"

namespace Zorv {
namespace {

void ReadList(Archive& archive, const Char* key, Galaxy::EntityList& list) {
    list.Clear();
    ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &list);
    archive.ReadObject(key, reference);
}

void WriteList(Archive& archive, const Char* key, const Galaxy::EntityList& list) {
    ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &list);
    archive.WriteObject(key, reference);
}

// The saved-game version being read is known and below the one given.
bool IsSavedGameBefore(int version) { return g_SaveGameVersion != -1 && g_SaveGameVersion < version; }

}  // namespace

uint32_t CheckSumOfEntities(const Galaxy::EntityList& entities) {
    uint32_t sum = 0;
    for (const Entity* entity : entities) {
        if (entity != nullptr) sum += static_cast<uint32_t>(entity->GetEntityID());
    }
    return sum;
}

void PlanetModules::ReadContents(Archive& archive) {
    ReadList(archive, u"allModules", allModules);
    ReadList(archive, u"modulesOwnedByPlanet", modulesOwnedByPlanet);
    for (int page = 0; page < 2; ++page) {
        FixedString<64> key;
        key.Format(u"modulesOwnedByPlanetOnPage-%d", page);
        ReadList(archive, key.CStr(), modulesOwnedByPlanetOnPage[page]);
    }
    archive.ReadObject(u"cachedResourceFocusScalar", cachedResourceFocusScalar);
    ReadList(archive, u"moduleConstructors", moduleConstructors);
    archive.ReadFloat(u"moduleConstructorLastSpawnTime", moduleConstructorLastSpawnTime);
    archive.ReadObject(u"playerModuleCount", playerModuleCount);
}

void PlanetModules::WriteContents(Archive& archive) {
    WriteList(archive, u"allModules", allModules);
    WriteList(archive, u"modulesOwnedByPlanet", modulesOwnedByPlanet);
    for (int page = 0; page < 2; ++page) {
        FixedString<64> key;
        key.Format(u"modulesOwnedByPlanetOnPage-%d", page);
        WriteList(archive, key.CStr(), modulesOwnedByPlanetOnPage[page]);
    }
    archive.WriteObject(u"cachedResourceFocusScalar", cachedResourceFocusScalar);
    WriteList(archive, u"moduleConstructors", moduleConstructors);
    archive.WriteFloat(u"moduleConstructorLastSpawnTime", moduleConstructorLastSpawnTime);
    archive.WriteObject(u"playerModuleCount", playerModuleCount);
}

uint32_t PlanetModules::GetCheckSum() const {
    uint32_t sum = CheckSumOfEntities(allModules) + CheckSumOfEntities(modulesOwnedByPlanet);
    for (const Galaxy::EntityList& page : modulesOwnedByPlanetOnPage) sum += CheckSumOfEntities(page);
    sum += cachedResourceFocusScalar.GetCheckSum();
    sum += CheckSumOfEntities(moduleConstructors);
    sum += CheckSum::Fletcher32(moduleConstructorLastSpawnTime);
    return sum + playerModuleCount.GetCheckSum();
}

void PlanetResources::ReadContents(Archive& archive) {
    ReadList(archive, u"resourceAsteroids", resourceAsteroids);
    archive.ReadFloat(u"population", population);
}

void PlanetResources::WriteContents(Archive& archive) {
    WriteList(archive, u"resourceAsteroids", resourceAsteroids);
    archive.WriteFloat(u"population", population);
}

uint32_t PlanetResources::GetCheckSum() const {
    return CheckSumOfEntities(resourceAsteroids) + CheckSum::Fletcher32(population);
}

void PlanetBonuses::ReadContents(Archive& archive) {
    bonuses.Clear();
    ArchivableEntityPtrList<Galaxy::EntityList>(u"bonusesCount", &bonuses).ReadContents(archive);
}

void PlanetBonuses::WriteContents(Archive& archive) {
    const Galaxy::EntityList& list = bonuses;
    ArchivableEntityPtrList<Galaxy::EntityList>(u"bonusesCount", &list).WriteContents(archive);
}

uint32_t PlanetArtifacts::GetCheckSum() const {
    return CheckSum::FromString(artifactDefName.GetName()) + static_cast<uint32_t>(artifactLevel) +
           (hasArtifactBeenDiscoveredByAnyPlayer ? 1u : 0u);
}

void PlanetRuin::ReadContents(Archive& archive) {
    if (IsSavedGameBefore(38)) {
        int ruinType = 0;
        archive.ReadInt(u"currRuinType", ruinType);
        ArchiveReader io(archive);
        FixedArray<ProgressInfo, 3> dropped;
        io.FixedArray(u"numProgressInfo", dropped, [](auto& each, ProgressInfo& info) { each.Object(u"progressInfo", info); });
        return;
    }
    archive.ReadObject(u"progressInfo", progressInfo);
    ArchivableEntityPtr(u"rewardPlayer", &rewardPlayer).ReadContents(archive);
}

void PlanetRuin::WriteContents(Archive& archive) {
    archive.WriteObject(u"progressInfo", progressInfo);
    const Entity* const player = rewardPlayer;
    ArchivableEntityPtr(u"rewardPlayer", &player).WriteContents(archive);
}

uint32_t PlanetRuin::GetCheckSum() const {
    return CheckSum::Fletcher32(progressInfo.timeRemaining) + (progressInfo.isStarted ? 1u : 0u) +
           (rewardPlayer != nullptr ? static_cast<uint32_t>(rewardPlayer->GetEntityID()) : 0u);
}

PlanetUpgradePath::PlanetUpgradePath() {
    for (float& time : queuedTime) time = 0.0f;
    for (int& level : highestLevelReachedPerPlayer) level = -1;
}

void PlanetUpgradePath::ReadContents(Archive& archive) {
    archive.ReadInt(u"currentStage", currentStage);
    archive.ReadInt(u"queuedStageCount", queuedStageCount);
    archive.ReadFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.ReadFloat(u"prevQueuedTime", prevQueuedTime);
    archive.ReadFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.ReadFloat(u"nextQueuedTime", nextQueuedTime);
    ArchiveReader io(archive);
    io.FixedArray(u"queuedTimesCount", queuedTime, [](auto& each, float& time) { each.Float(u"queuedTime", time); });
    archive.ReadObject(u"highestLevelReachedPerPlayer", highestLevelReachedPerPlayer);
}

void PlanetUpgradePath::WriteContents(Archive& archive) {
    archive.WriteInt(u"currentStage", currentStage);
    archive.WriteInt(u"queuedStageCount", queuedStageCount);
    archive.WriteFloat(u"prevQueuedPerc", prevQueuedPerc);
    archive.WriteFloat(u"prevQueuedTime", prevQueuedTime);
    archive.WriteFloat(u"nextQueuedPerc", nextQueuedPerc);
    archive.WriteFloat(u"nextQueuedTime", nextQueuedTime);
    archive.WriteInt(u"queuedTimesCount", kQueuedTimes);
    for (float time : queuedTime) archive.WriteFloat(u"queuedTime", time);
    archive.WriteObject(u"highestLevelReachedPerPlayer", highestLevelReachedPerPlayer);
}

uint32_t PlanetUpgradePath::GetCheckSum() const {
    uint32_t sum = CheckSum::Fletcher32(prevQueuedPerc) + CheckSum::Fletcher32(nextQueuedPerc) +
                   CheckSum::Fletcher32(prevQueuedTime) + CheckSum::Fletcher32(nextQueuedTime);
    sum += static_cast<uint32_t>(currentStage) + static_cast<uint32_t>(queuedStageCount);
    for (float time : queuedTime) sum += CheckSum::Fletcher32(time);
    return sum + highestLevelReachedPerPlayer.GetCheckSum();
}

void PlanetUpgrade::ReadContents(Archive& archive) {
    for (int i = 0; i < kPaths; ++i) {
        if (i == PlanetUpgradePathType::Smuggler && IsSavedGameBefore(39)) continue;
        FixedString<64> key;
        key.Format(u"path:%s", PlanetUpgradePathType::ToString(i));
        archive.ReadObject(key.CStr(), paths[i]);
    }
}

void PlanetUpgrade::WriteContents(Archive& archive) {
    for (int i = 0; i < kPaths; ++i) {
        FixedString<64> key;
        key.Format(u"path:%s", PlanetUpgradePathType::ToString(i));
        archive.WriteObject(key.CStr(), paths[i]);
    }
}

uint32_t PlanetUpgrade::GetCheckSum() const {
    uint32_t sum = 0;
    for (const PlanetUpgradePath& path : paths) sum += path.GetCheckSum();
    return sum;
}

uint32_t PlanetaryEnvoyBonusInfo::GetCheckSum() const {
    return CheckSum::Fletcher32(lastUpdateTime) + CheckSum::Fletcher32(lastDecayTime) + CheckSum::Fletcher32(bonus) +
           static_cast<uint32_t>(playerIndex);
}

}  // namespace Zorv
