/*
 * Saves, loads and checksums a planet's small records and runs the count-down that strips it to
 * the core. Start arms the count-down and pays the player, Update runs it down step by step and
 * ends by having the planet apply its definition. Both reach the ruin definition through the
 * planet's current one, so what they read depends on whether that change has already happened.
 * Readers and writers must keep the same keys, and saved games of the older ruin form take their
 * own path on reading.
 */
#include "game/entity/support/planets/planet_records.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"

namespace Zorv {
namespace {

// The list is emptied first, so entries from before the load do not survive beside the loaded
// ones.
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

// Null entries are skipped and the order of the list does not matter: identifiers 5 and 7 give 12
// either way round. The unsigned sum wraps on overflow.
uint32_t CheckSumOfEntities(const Galaxy::EntityList& entities) {
    uint32_t sum = 0;
    for (const Entity* entity : entities) {
        if (entity != nullptr) sum += static_cast<uint32_t>(entity->GetEntityID());
    }
    return sum;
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




namespace {

// Points into the planet's definition rather than copying it, so look it up again after the
// definition may have changed. Null without a planet or definition, which callers take as no
// effect and no payment.
const PlanetRuinDefinition* CurrentRuinDefinition(const IPlanet* planet) {
    return planet != nullptr && planet->planetDefinition != nullptr ? &planet->planetDefinition->planetRuinDef
                                                                    : nullptr;
}

}  // namespace

void PlanetRuin::Start(Entity* rewardPlayerEntity, float duration) {
    if (progressInfo.isStarted) return;
    progressInfo.isStarted = true;
    progressInfo.timeRemaining = duration;
    if (duration <= 0.0f) Update(0.0f);
    IPlayer* player = rewardPlayerEntity != nullptr ? rewardPlayerEntity->GetIPlayerPtr() : nullptr;
    // Must stay below the immediate Update above, which may already have changed the planet's
    // definition. Without a player or a definition only the payment is dropped; the count-down
    // stays started.
    const PlanetRuinDefinition* def = CurrentRuinDefinition(planet);
    if (player == nullptr || def == nullptr) return;
    PlayerEconomy& economy = player->GetEconomy();
    economy.AddResource(Resource::Credits, ResourceChangeContext::GainedFromRefund, def->creditsOnStrippedToTheCore);
    economy.AddResource(Resource::Metal, ResourceChangeContext::GainedFromRefund, def->metalOnStrippedToTheCore);
    economy.AddResource(Resource::Crystal, ResourceChangeContext::GainedFromRefund, def->crystalOnStrippedToTheCore);
}

PlanetRuin::Step PlanetRuin::Update(float elapsedSeconds) {
    Step step;
    if (!progressInfo.isStarted) return step;
    const float before = progressInfo.timeRemaining;
    progressInfo.timeRemaining -= elapsedSeconds;
    // Comparing the time before and after the step makes the effect start once. With a start time
    // of 9.8, a step from 10 to 9.5 triggers it, and the next one, beginning at 9.5, does not. A
    // count-down that begins at or below the start time never triggers it.
    if (const PlanetRuinDefinition* def = CurrentRuinDefinition(planet);
        def != nullptr && before > def->startTime && def->startTime >= progressInfo.timeRemaining) {
        // Reported even when there is no effect system to show it.
        step.effectStarted = true;
        if (g_EffectSystem != nullptr) {
            // A non-null definition implies a non-null planet, so no further check is needed here.
            const AttachedEffectParams params(&def->effectName, planet->GetPlanetEntity(), GalaxyPositionOffset(),
                                              GalaxyOrientation(), def->soundID.GetName(), 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
        }
    }
    if (progressInfo.timeRemaining > 0.0f) return step;
    // The record is already stopped when the planet applies its definition, and later calls return
    // at the first check until Start runs again.
    progressInfo.timeRemaining = -1.0f;
    progressInfo.isStarted = false;
    step.finished = true;
    if (planet != nullptr) planet->ApplyDefinition();
    return step;
}

void PlanetRuin::ReadContents(Archive& archive) {
    // Version 37 takes this path; 38 and an unknown version (-1) read the current form. The old
    // values land in locals, so progressInfo and rewardPlayer keep what they held.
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

// The started flag adds 1, so a running and a stopped ruin with equal time and player differ; no
// reward player adds 0.
uint32_t PlanetRuin::GetCheckSum() const {
    return CheckSum::Fletcher32(progressInfo.timeRemaining) + (progressInfo.isStarted ? 1u : 0u) +
           (rewardPlayer != nullptr ? static_cast<uint32_t>(rewardPlayer->GetEntityID()) : 0u);
}








// The cast lets a negative index wrap: -1 adds 4294967295, which lowers the sum by 1.
uint32_t PlanetaryEnvoyBonusInfo::GetCheckSum() const {
    return CheckSum::Fletcher32(lastUpdateTime) + CheckSum::Fletcher32(lastDecayTime) + CheckSum::Fletcher32(bonus) +
           static_cast<uint32_t>(playerIndex);
}

}  // namespace Zorv
