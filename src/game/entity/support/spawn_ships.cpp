/*
 * Turns a range of fleet points into ships and sends them to an orbit body. Spawn finds the
 * player, cuts the range to the free supply for some kinds, lets ChooseShips draw types with
 * counts, and has the current services object create and launch the ships. Its draws come from the
 * core's random stream 0 in a fixed order (budget, required entries, random picks, direction), so
 * adding, moving or skipping a draw changes later results.
 */
#include "game/entity/support/spawn_ships.h"
#include "game/research/player_research.h"

#include <algorithm>
#include <cmath>

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "engine/core/core.h"
#include "engine/math/vector.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/core/archive_helpers.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"

namespace Zorv {

namespace {
// The enum value is the index, so the order must follow HyperspaceSpawnType; the static_assert
// below catches a wrong number of names but not a wrong order.
const Char* const kHyperspaceSpawnTypeNames[] = {
    u"FleetBeacon",           u"PirateRaid",           u"Mutinance",
    u"Outlaws",               u"MinorFactionAntiModuleRaid", u"MinorFactionAttackRaid",
    u"MinorFactionDefenseRaid", u"MinorFactionScoutRaid", u"MinorFactionSiegeRaid",
    u"FromFactories",
};
static_assert(sizeof(kHyperspaceSpawnTypeNames) / sizeof(kHyperspaceSpawnTypeNames[0]) == HyperspaceSpawnType::Count);
}  // namespace

const Char* HyperspaceSpawnType::ToString(int value) { return ZV_ENUM_NAME(kHyperspaceSpawnTypeNames, value); }
const EnumNames HyperspaceSpawnType::kNames = {&HyperspaceSpawnType::ToString, HyperspaceSpawnType::Count,
                                               "HyperspaceSpawnType"};

template <class Io>
void SpawnShips::Transfer(Io& io) {
    // A required entry holds at least a 4-byte name length and two ints, a random one a name
    // length and an int.
    io.FixedList(u"requiredShipCount", requiredShips, kMaxRequiredShips, ElementEntry(u"requiredShip"), 12);
    io.FixedList(u"randomShipCount", randomShips, kMaxRandomShips, ElementEntry(u"randomShip"), 8);
}

// The body of Transfer stands in this source file, so other files can link just the Io types
// instantiated here.
template void SpawnShips::Transfer(ArchiveReader&);
template void SpawnShips::Transfer(ArchiveWriter&);

float GetFleetPointCost(const EntityDefName& type) {
    // The definition the type's dummy entity is built from (also for types whose entity class
    // has not joined the registry's dummies yet).
    const EntitySystem* registry = GetGameEntitySystem();
    // An unknown type costs 1, so it still uses up budget in ChooseShips.
    if (registry == nullptr || registry->FindEntityManifestIndex(type.GetName()) < 0) return 1.0f;
    const EntityDef* def = registry->GetEntityDefByName(type);
    if (def == nullptr) return 1.0f;
    float fleetPointsUsed = 1.0f;
    // The type tag decides the cast, so each case must name the class that definitions of that
    // type really have. Another type is reported and keeps the cost of 1.
    switch (def->type) {
        case EntityType::Frigate: fleetPointsUsed = static_cast<const FrigateDef*>(def)->frigate.slotCount; break;
        case EntityType::CapitalShip:
            fleetPointsUsed = static_cast<const CapitalShipDef*>(def)->shipSection.slotCount;
            break;
        case EntityType::Titan: fleetPointsUsed = static_cast<const TitanDef*>(def)->shipSection.slotCount; break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
    ZV_ASSERT_MSG(fleetPointsUsed > 0.0f, u"fleetPointsUsed > 0.f");
    return fleetPointsUsed;
}

namespace {

// Merges by type in order of first appearance: A, B, A becomes A x 2, B x 1. Spawn therefore
// creates the ships type by type.
void AddShip(SpawnShipTypeCounts& counts, const EntityDefName& type) {
    for (SpawnShipTypeCount& entry : counts) {
        if (entry.type == type) {
            ++entry.count;
            return;
        }
    }
    SpawnShipTypeCount entry;
    entry.type = type;
    entry.count = 1;
    counts.Add(entry);
}

}  // namespace

void SpawnShips::ChooseShips(SpawnShipTypeCounts& out, RandomStream& random, float minPoints, float maxPoints,
                             float pointsScalar) const {
    ZV_ASSERT_MSG(maxPoints >= minPoints, u"maxV >= minV");
    float points = (random.GetRandomFloat() * (maxPoints - minPoints) + minPoints) * pointsScalar;
    for (const SpawnShipsRequiredEntity& required : requiredShips) {
        ZV_ASSERT_MSG(required.maxCount >= required.minCount, u"maxV >= minV");
        const float r = random.GetRandomFloat();
        // The + 1 gives the upper count its own share: for 2 to 4 a draw of 0.5 gives int(1.5) + 2
        // = 3. A draw of exactly 1 would give 5, which the next line cuts to 4.
        const int drawn =
            static_cast<int>(r * static_cast<float>(required.maxCount - required.minCount + 1)) + required.minCount;
        const int n = drawn < required.maxCount ? drawn : required.maxCount;
        for (int i = 0; i < n; ++i) {
            const float cost = GetFleetPointCost(required.type);
            // A ship that costs exactly what is left is still taken. The break ends this entry
            // alone; a later entry may fit something cheaper into the rest.
            if (points - cost < 0.0f) break;
            points -= cost;
            AddShip(out, required.type);
        }
    }
    struct Threshold {
        const EntityDefName* type;
        float threshold;
    };
    Threshold thresholds[kMaxRandomShips];
    int thresholdCount = 0;
    float total = 0.0f;
    for (const SpawnShipsRandomEntity& entry : randomShips) total += static_cast<float>(entry.weight);
    // Weights that are all 0 cannot be normalised: no entry can be picked (the draw is still
    // taken below), instead of dividing by zero.
    if (total != 0.0f) {
        float sum = 0.0f;
        for (const SpawnShipsRandomEntity& entry : randomShips) {
            sum += static_cast<float>(entry.weight);
            // Running shares of the total: weights 1 and 3 give 0.25 and 1, so a draw of 0.2 takes
            // the first entry and 0.6 the second. The last share is exactly 1 because sum and
            // total add the same floats in the same order.
            thresholds[thresholdCount++] = {&entry.type, sum / total};
        }
        ZV_ASSERT_MSG(thresholds[thresholdCount - 1].threshold == 1.0f,
                      u"thresholds.At(thresholds.Size() - 1).threshold == 1.f");
    }
    // The whole points left limit the number of picks. With 5.7 left and ships of cost 2, five
    // picks are allowed, but the third takes the rest to -0.3 and ends the loop with two ships.
    const int picks = static_cast<int>(points);
    for (int k = 0; k < picks; ++k) {
        const float r = random.GetRandomFloat();
        const Threshold* chosen = nullptr;
        for (int t = 0; t < thresholdCount; ++t) {
            if (thresholds[t].threshold >= r) {
                chosen = &thresholds[t];
                break;
            }
        }
        if (chosen == nullptr) break;
        // The cost comes off before the test, so a pick that is too dear is dropped and ends the
        // choice, even if a cheaper type would still fit.
        points -= GetFleetPointCost(*chosen->type);
        if (points < 0.0f) break;
        AddShip(out, *chosen->type);
    }
}

namespace {
ISpawnShipsServices* g_SpawnShipsServices = nullptr;

// The ship builders create the ships and the galaxy's orbit system launches them.
class GalaxySpawnShipsServices : public ISpawnShipsServices {
public:
    Entity* CreateShip(Galaxy& galaxy, const EntityDefName& type, int playerIndex, int minorFactionIndex,
                       bool isOutlaw) override {
        return IShipBuilder::CreateShip(type, playerIndex, minorFactionIndex, isOutlaw, &galaxy, 0);
    }
    Entity* CreateShipAtBuilder(Entity* builder, const EntityDefName& type, int playerIndex,
                                int minorFactionIndex) override {
        return IShipBuilder::CreateShipAtBuilder(type, playerIndex, minorFactionIndex, false, builder, nullptr, false);
    }
    void LaunchShipsInFormation(const std::vector<Entity*>& ships, Entity* orbitBody, const Vector3& offset) override {
        Galaxy* galaxy = orbitBody != nullptr ? orbitBody->GetGalaxy() : nullptr;
        if (galaxy != nullptr) galaxy->m_OrbitSystem.LaunchShipsInFormation(ships, orbitBody, offset);
    }
};
}  // namespace

ISpawnShipsServices* GetSpawnShipsServices() {
    // Made on the first call and used whenever no replacement is set, so the result is never null.
    static GalaxySpawnShipsServices galaxyServices;
    return g_SpawnShipsServices != nullptr ? g_SpawnShipsServices : &galaxyServices;
}
// Keeps the bare pointer without owning it: the object must outlive its use here, and null brings
// back the galaxy's services.
void SetSpawnShipsServices(ISpawnShipsServices* services) { g_SpawnShipsServices = services; }

void SpawnShips::Spawn(std::vector<Entity*>* out, Entity* orbitBody, int playerIndex, int minorFactionIndex,
                       float minPoints, float maxPoints, float pointsScalar, float arrivalDelayTime, int kind) const {
    if (orbitBody == nullptr || orbitBody->GetGalaxy() == nullptr || g_Core == nullptr) return;
    Galaxy& galaxy = *orbitBody->GetGalaxy();
    PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players == nullptr) return;
    // An index of -1 selects the Rebel NPC player; the index is read back from the player below,
    // so the ships are created with that player's own index.
    Entity* playerEntity = playerIndex == -1 ? players->GetNPCPlayer(NPCType::Rebel) : players->GetPlayer(playerIndex);
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return;
    playerIndex = player->GetIndex();
    ZV_ASSERT_MSG(kind >= 0 && kind < HyperspaceSpawnType::Count, u"false");
    const bool capped = kind == HyperspaceSpawnType::FleetBeacon || kind == HyperspaceSpawnType::PirateRaid ||
                        kind == HyperspaceSpawnType::Mutinance || kind == HyperspaceSpawnType::FromFactories;
    if (playerIndex >= 0 && playerIndex < PlayerSetup::MaxNormalPlayerCount && capped) {
        const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
        const float free = slots.maxSupplySlots - (slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips +
                                                   slots.supplySlotsUsedByTitans);
        // Both ends are cut so that the range stays in order: 60 to 80 with 50 free becomes 50 to
        // 50.
        minPoints = std::min(minPoints, free);
        maxPoints = std::min(maxPoints, free);
    }
    RandomStream& random = g_Core->GetRandomStream(0);
    SpawnShipTypeCounts counts;
    ChooseShips(counts, random, minPoints, maxPoints, pointsScalar);
    std::vector<Entity*> own;
    // A caller's vector is appended to, not cleared, and the launch below takes all of it, so
    // ships it already holds are launched too.
    std::vector<Entity*>& ships = out != nullptr ? *out : own;
    ISpawnShipsServices* services = GetSpawnShipsServices();
    for (const SpawnShipTypeCount& entry : counts) {
        for (int i = 0; i < entry.count && services != nullptr; ++i) {
            Entity* ship = kind == HyperspaceSpawnType::FromFactories
                               ? services->CreateShipAtBuilder(orbitBody, entry.type, playerIndex, minorFactionIndex)
                               : services->CreateShip(galaxy, entry.type, playerIndex, minorFactionIndex,
                                                      kind == HyperspaceSpawnType::Outlaws);
            if (ship == nullptr) continue;
            ships.push_back(ship);
            IHyperspace* hyperspace = ship->GetIHyperspacePtr();
            ZV_ASSERT_MSG(hyperspace != nullptr, u"ship->GetIHyperspacePtr() != 0");
            if (hyperspace != nullptr) hyperspace->spawnType = kind;
        }
    }
    if (!ships.empty() && kind != HyperspaceSpawnType::FromFactories) {
        const IPlayerDef* race = player->GetPlayerDef();
        // Speed times delay gives the distance out: 500 x 8 = 4000. Without a player definition it
        // is 0.
        const float distance = (race != nullptr ? race->hyperspaceData.baseHyperspaceSpeed : 0.0f) * arrivalDelayTime;
        Vector3 direction;
        random.GetRandomDirection(direction);
        // Flattens the direction and brings it back to length 1: x 0.3 and z 0.4 have length 0.5
        // and become 0.6 and 0.8. An almost vertical draw gives no offset, which avoids dividing
        // by nearly zero.
        direction.y = 0.0f;
        const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        direction = horizontal > 0.01f ? Vector3(direction.x / horizontal, 0.0f, direction.z / horizontal)
                                       : Vector3(0.0f, 0.0f, 0.0f);
        const Vector3 offset(direction.x * distance, direction.y * distance, direction.z * distance);
        if (services != nullptr) services->LaunchShipsInFormation(ships, orbitBody, offset);
    }
    // Comes after the ships are created, and runs also when none was made.
    player->GetEconomy().UpdateShipSlots();
    player->GetResearch().RefreshFieldInfos();
}

}  // namespace Zorv
