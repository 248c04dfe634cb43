/*
 * Keeps the galaxy's list of running random events and spawns what they bring. Update ages the
 * listed events, starts a new one when the timer is due and tests poorly loyal planets. Each of
 * these goes through ChooseDef for a definition and SpawnEvent for the result, which branches into
 * single buffs, buffs on many planets or a cannon shell. SpawnEvent stores the id of what it made
 * in the record, and OnEventBuffEnded and OnEntityRemoved later find the record by that id. All
 * chance comes from one shared random stream, so the number and order of draws are part of the
 * simulation. StartUp has to set the times before the first Update of a new game, while
 * ReadContents restores a saved list.
 */
#include "game/galaxy/random_event_system.h"

#include "game/entity/support/entity_display_name.h"

#include "game/entity/interfaces/name.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/galaxy/random_event_defs.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Owner indices from 0 up to this bound count as normal players; the low-allegiance check passes
// over all others and ChooseTargetPlayer looks at these slots only.
constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;

float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f; }

// Stream 0 is also the one stored with a saved game, so adding, dropping or reordering a draw
// changes every later outcome. Without a core the result is 0 and no stream moves.
float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

// A uniform pick among n candidates: one draw, the index held below n.
int Pick(int n) {
    // With four candidates a draw of 0.6 gives 2.4 and so index 2; a draw of exactly 1.0 would
    // give 4, which the min below brings back to 3.
    const int index = static_cast<int>(Draw() * static_cast<float>(n));
    return std::min(n - 1, index);
}

Entity* PickFrom(const std::vector<Entity*>& candidates) {
    // This must come before Pick, which returns -1 for zero candidates. An empty list also costs
    // no draw.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(Pick(static_cast<int>(candidates.size())))];
}

const Char* Localized(const Char* id) {
    return g_StringSystem != nullptr && id != nullptr && id[0] != 0 ? g_StringSystem->GetString(id) : u"";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

void RandomEvent::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    FixedString<256> id;
    io.String(u"id", id);
    const RandomEventDefs* defs = GetRandomEventDefs();
    // A definition that cannot be found leaves def null, and the system's own ReadContents then
    // leaves the record out of its list.
    def = defs != nullptr ? defs->Find(id.CStr()) : nullptr;
    io.Int(u"entityID", entityID);
    io.Int(u"spawnCount", spawnCount);
    int locationID = -1;
    io.Int(u"lastLocationID", locationID);
    // The location is saved as an id, so the owner's galaxy pointer must be set and the entity
    // must already be in that galaxy for the lookup to succeed; otherwise the event simply has no
    // last location.
    lastLocation = locationID != -1 && galaxy != nullptr ? galaxy->FindEntityById(locationID) : nullptr;
    io.Float(u"time", time);
    io.Float(u"nextPeriod", nextPeriod);
    io.Int(u"targetPlayerIndex", targetPlayerIndex);
    io.Int(u"targetRaceIndex", targetRaceIndex);
}

void RandomEvent::WriteContents(Archive& archive) {
    archive.WriteString(u"id", def != nullptr ? def->id.CStr() : u"", 256);
    archive.WriteInt(u"entityID", entityID);
    archive.WriteInt(u"spawnCount", spawnCount);
    archive.WriteInt(u"lastLocationID", lastLocation != nullptr ? lastLocation->GetEntityID() : -1);
    archive.WriteFloat(u"time", time);
    archive.WriteFloat(u"nextPeriod", nextPeriod);
    archive.WriteInt(u"targetPlayerIndex", targetPlayerIndex);
    archive.WriteInt(u"targetRaceIndex", targetRaceIndex);
}

// ---------------------------------------------------------------------------------------------
// The system

RandomEventSystem::RandomEventSystem(Galaxy* galaxy_) : galaxy(galaxy_) {}

const RandomEventDefs* RandomEventSystem::GetDefs() const { return m_Defs != nullptr ? m_Defs : GetRandomEventDefs(); }

void RandomEventSystem::StartUp() {
    const RandomEventDefs* defs = GetDefs();
    lastUpdateTime = Now();
    const float min = defs != nullptr ? defs->initialSpawnTimeMin : 0.0f;
    const float max = defs != nullptr ? defs->initialSpawnTimeMax : 0.0f;
    // Maps the draw onto the range from min to max: with 300 and 600 a draw of 0.5 gives 450. The
    // result is an absolute game time, not a delay added to the current time.
    nextSpawnTime = Draw() * (max - min) + min;
    nextLowAllegianceCheckTime = defs != nullptr ? defs->lowAllegianceCheckPeriod : 0.0f;
}

// Constant-time removal that does not keep the order of the list. References and indices to the
// removed and the last event no longer hold afterwards, and i must be a valid index.
void RandomEventSystem::RemoveAt(size_t i) {
    // The last event needs no move, as it is about to be popped; the test avoids assigning it to
    // itself.
    if (i + 1 != randomEvents.size()) randomEvents[i] = randomEvents.back();
    randomEvents.pop_back();
}

void RandomEventSystem::Update() {
    // These early returns leave lastUpdateTime as it was, so the first update that gets past them
    // ages the events by the whole gap.
    if (g_Game == nullptr || !g_Game->IsSimulationStarted() || galaxy == nullptr) return;
    const GalaxySetup& setup = galaxy->GetGalaxySetup();
    if (setup.tutorialType != -1 || !setup.gameOptions.areRandomEventsActive) return;
    const RandomEventDefs* defs = GetDefs();
    const float now = Now();
    const float dt = now - lastUpdateTime;
    // The index has no step in the loop header because RemoveAt puts an unvisited event into the
    // current place.
    for (size_t i = 0; i < randomEvents.size();) {
        RandomEvent& event = randomEvents[i];
        event.time += dt;
        bool remove = false;
        if (event.def != nullptr && event.def->spawnType == RandomEventSpawnType::PeriodicBuffAtLocation) {
            // The end of the duration is tested before the period, so an event that reaches both
            // in one update goes without a last spawn. With a period of 60 and a duration of 150
            // the spawns come at ages 0, 60 and 120.
            if (event.time >= event.def->duration) {
                remove = true;
            } else if (event.time >= event.nextPeriod) {
                // The repeat goes to the place of the previous spawn. SpawnEvent also moves
                // nextPeriod on by one period, so one update makes at most one repeat per event,
                // and a failed repeat ends the event.
                remove = !SpawnEvent(event, event.lastLocation);
            }
        }
        // A removal moves the last event here, which this pass handles next.
        if (remove) {
            RemoveAt(i);
        } else {
            ++i;
        }
    }
    if (now >= nextSpawnTime) {
        const RandomEventDef* def = ChooseDef(RandomEventSpawnRequirementType::Timer);
        // A true result implies that def is not null, which the use of def below relies on.
        const bool ok = StartEvent(def);
        const float r = Draw();
        if (ok) {
            // The delay is added to the scheduled time, not to now, so a late update does not
            // shift the schedule. From 600, with a range of 100 to 300 and a draw of 0.25, the
            // next start is at 750.
            nextSpawnTime += r * (def->nextSpawnTimeMax - def->nextSpawnTimeMin) + def->nextSpawnTimeMin;
        } else {
            const float min = defs != nullptr ? defs->failedRespawnTimeMin : 0.0f;
            const float max = defs != nullptr ? defs->failedRespawnTimeMax : 0.0f;
            nextSpawnTime += r * (max - min) + min;
        }
    }
    if (now >= nextLowAllegianceCheckTime) {
        const float threshold = defs != nullptr ? defs->lowAllegianceThreshold : 0.0f;
        for (Entity* planetEntity : galaxy->GetEntityListOfType(EntityType::Planet)) {
            const IPlanet* planet = planetEntity->GetIPlanetPtr();
            const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(planetEntity);
            // An allegiance equal to the threshold still qualifies. Planets without an owner or
            // with an owner outside the normal players are passed over before any draw is made for
            // them.
            if (planet == nullptr || owner < 0 || owner >= kNormalPlayers || planet->allegiance > threshold) continue;
            const RandomEventDef* def = ChooseDef(RandomEventSpawnRequirementType::TriggerLowAllegiance);
            // The trigger weight acts as a chance: at 0.1 about one draw in ten gets through. This
            // comes on top of the weighted choice, so each qualifying planet costs one draw, and a
            // second if a definition was found.
            if (def == nullptr || Draw() > def->triggerWeight) continue;
            // The record lives only for this one spawn and never enters randomEvents, so the event
            // is not followed, repeated or saved once its effect is placed.
            RandomEvent temporary;
            temporary.def = def;
            SpawnEvent(temporary, planetEntity);
        }
        nextLowAllegianceCheckTime += defs != nullptr ? defs->lowAllegianceCheckPeriod : 0.0f;
    }
    lastUpdateTime = now;
}

const RandomEventDef* RandomEventSystem::ChooseDef(int spawnRequirement) const {
    const RandomEventDefs* defs = GetDefs();
    // The draw comes before the test for a catalogue so that the stream advances by one whatever
    // the outcome.
    const float x = Draw();
    if (defs == nullptr) return nullptr;
    std::vector<std::pair<float, const RandomEventDef*>> sums;
    float total = 0.0f;
    for (const RandomEventDef& def : defs->randomEventDefs) {
        if (def.spawnRequirement != spawnRequirement) continue;
        // Running totals turn the weights into adjoining ranges. Weights 1, 3 and 6 give totals 1,
        // 4 and 10; a draw of 0.35 makes the target 3.5, and the first total that reaches it is 4,
        // the second definition.
        total += def.spawnWeight;
        sums.push_back({total, &def});
    }
    const float target = x * total;
    for (const auto& [sum, def] : sums) {
        if (sum >= target) return def;
    }
    return nullptr;
}

bool RandomEventSystem::StartEvent(const RandomEventDef* def) {
    if (def == nullptr) return false;
    RandomEvent event;
    event.def = def;
    event.galaxy = galaxy;
    randomEvents.push_back(event);
    // The element in the list is passed, not the local copy, because SpawnEvent writes the entity
    // id, count and location into the record it is given.
    return SpawnEvent(randomEvents.back(), nullptr);
}

void RandomEventSystem::PostDetected(const RandomEventDef& def, const Char* placeName, Entity* location) {
    // The warning names the event and its place (a located event's place is its location as
    // the local player knows it, which the notice is about).
    const std::u16string locationName = location != nullptr ? GetEntityDisplayName(location) : std::u16string();
    // A given location overrides the caller's place name. The pointer now refers to the buffer of
    // locationName, which therefore has to outlive the post below.
    if (location != nullptr) placeName = locationName.c_str();
    PostGameEventWithDetails(u"RandomEventDetected", def.warningID.CStr(),
                             {Localized(def.nameID.CStr()), placeName != nullptr ? placeName : u""}, u"", {}, location);
}

bool RandomEventSystem::AddBuffAt(const EntityDefName& buff, Entity* location, const RandomEventDef& def,
                                  RandomEvent& event) {
    IBuffContainer* container = location != nullptr ? location->GetIBuffContainerPtr() : nullptr;
    Entity* created = container != nullptr ? container->AddBuff(buff, location, GetOwnerPlayer(def, location), nullptr,
                                                                nullptr, 0, 0.0f, 0.0f, Vector3(0.0f, 0.0f, 0.0f))
                                           : nullptr;
    // The record is changed only after a buff was really created, so a failed attempt leaves count
    // and last location as they were for SpawnEvent to deal with.
    if (created == nullptr) return false;
    // OnEventBuffEnded compares this id with the ended buff to find the event again.
    event.entityID = created->GetEntityID();
    ++event.spawnCount;
    event.lastLocation = location;
    return true;
}

bool RandomEventSystem::SpawnEvent(RandomEvent& event, Entity* location) {
    // The earlier entity is let go first, so a failed spawn does not leave the record pointing at
    // the old one.
    event.entityID = 0;
    // Read before the count goes up below; buffs of the plain and periodic kinds and shells use it
    // to announce an event once and not at each repeat.
    const bool isFirstSpawn = event.spawnCount == 0;
    const RandomEventDef* def = event.def;
    bool ok = false;
    if (def != nullptr) {
        switch (def->spawnType) {
            case RandomEventSpawnType::PeriodicBuffAtLocation:
                // The next repeat is booked before the spawn is tried; everything else is the same
                // as for a single buff, hence the fallthrough.
                event.nextPeriod += def->period;
                [[fallthrough]];
            case RandomEventSpawnType::BuffAtLocation:
                if (def->spawnLocation == RandomEventSpawnLocation::AllLocations) {
                    ApplyBuffToAllLocations(*def, isFirstSpawn, -1);
                    // Many buffs are made here and none is the event's own, so entityID stays 0
                    // and the spawn counts as done even when no planet took a buff.
                    ++event.spawnCount;
                    event.lastLocation = location;
                    ok = true;
                } else if (def->spawnLocation == RandomEventSpawnLocation::RandomPlayerAllLocations) {
                    // The player is drawn once and kept in the record, so later periods strike the
                    // same one. If nobody can be chosen the index stays -1 and the spawn fails.
                    if (event.targetPlayerIndex == -1) event.targetPlayerIndex = ChooseTargetPlayer();
                    if (event.targetPlayerIndex != -1) {
                        ApplyBuffToAllLocations(*def, isFirstSpawn, event.targetPlayerIndex);
                        ++event.spawnCount;
                        event.lastLocation = location;
                        ok = true;
                    }
                } else {
                    // A caller's location is taken as it is; the definition's spawn place and
                    // exclusions matter only when one has to be chosen.
                    if (location == nullptr) location = ChooseLocation(def->spawnLocation, def->excludedSpawnLocations);
                    if (location != nullptr) {
                        if (isFirstSpawn) PostDetected(*def, u"", location);
                        ok = AddBuffAt(def->spawnEntity, location, *def, event);
                    }
                }
                break;
            case RandomEventSpawnType::RacialBuffAtLocation: {
                const int race = event.targetRaceIndex;
                if (location == nullptr) location = ChooseLocation(def->spawnLocation, def->excludedSpawnLocations);
                // The race index selects the buff. An index of -1, the default of a record nobody
                // gave a race, fails here, as do an index past the list and an entry without a
                // valid name.
                const bool validRace = race >= 0 && race < static_cast<int>(def->racialBuffs.size()) &&
                                       def->racialBuffs[static_cast<size_t>(race)].IsValid();
                if (location != nullptr && validRace) {
                    PostDetected(*def, u"", location);
                    ok = AddBuffAt(def->racialBuffs[static_cast<size_t>(race)], location, *def, event);
                }
                break;
            }
            case RandomEventSpawnType::Projectile:
                // The shell's start is handed back through location and becomes lastLocation
                // below, while the previous one is passed in so that the next leg can avoid going
                // back.
                if (Entity* shell = SpawnProjectile(*def, location, event.lastLocation, isFirstSpawn)) {
                    event.entityID = shell->GetEntityID();
                    ++event.spawnCount;
                    event.lastLocation = location;
                    ok = true;
                }
                break;
            default: ZV_ASSERT_MSG(false, u"false"); break;
        }
    }
    // Pushes the count past the limit that OnEventBuffEnded tests: with two respawns it becomes 3,
    // and 3 is greater than 2, so no further spawn is tried there.
    if (!ok) event.spawnCount = (def != nullptr ? def->respawnCount : 0) + 1;
    return ok;
}

Entity* RandomEventSystem::SpawnProjectile(const RandomEventDef& def, Entity*& location, Entity* lastLocation,
                                           bool isFirstSpawn) {
    if (galaxy == nullptr) return nullptr;
    if (location == nullptr) location = ChooseLocation(def.spawnLocation, def.excludedSpawnLocations);
    if (location == nullptr) return nullptr;
    // Only the first shell of a space event comes from outside; its later spawns start at a
    // location and fly to a neighbour like those of other events.
    const bool fromSpace = isFirstSpawn && def.spawnLocation == RandomEventSpawnLocation::RandomLocationSpace;
    // A shell from space flies at the chosen location itself; the other case replaces the target
    // below.
    Entity* target = location;
    if (!fromSpace) {
        ZV_ASSERT_MSG(def.projectileTarget == RandomEventProjectileTarget::RandomConnectedLocation,
                      u"m_projectileTarget == RandomEventProjectileTarget::RandomConnectedLocation");
        if (def.projectileTarget != RandomEventProjectileTarget::RandomConnectedLocation) return nullptr;
        target = ChooseConnectedLocation(location, lastLocation);
        if (target == nullptr) return nullptr;
    }
    const ISpatial* from = location->GetISpatialPtr();
    const ISpatial* to = target->GetISpatialPtr();
    Entity* shell = galaxy->CreateEntity(def.spawnEntity);
    ICannonShell* cannonShell = shell != nullptr ? shell->GetICannonShellPtr() : nullptr;
    ZV_ASSERT_MSG(cannonShell != nullptr, u"cannonShell != NULL");
    if (cannonShell == nullptr || from == nullptr || to == nullptr) {
        // The entity may exist although a needed part is missing, so it is given back to the
        // galaxy before the spawn fails.
        if (shell != nullptr) galaxy->ReleaseEntity(shell);
        return nullptr;
    }
    GalaxyBasis basis = from->basis;
    // The up direction is taken from the starting body before the rotation is rebuilt, so the
    // shell keeps that body's upright while it turns towards the target.
    const Vector3 up = from->basis.Rot.GetRow(1).GetNormalized();
    if (fromSpace) {
        // Out of deep space: thirty seconds' flight at the shell's top speed away.
        Vector3 direction;
        if (g_Core != nullptr) g_Core->GetRandomStream(0).GetRandomDirection(direction);
        const float maxSpeed = cannonShell->def != nullptr ? cannonShell->def->maxSpeed : 0.0f;
        // The shell is set off from the location along the random direction: a top speed of 200
        // puts it 6000 units out.
        basis.Pos = GalaxyPosition(from->basis.Pos, direction * (maxSpeed * 30.0f));
    }
    // Measured after the position may have moved, so that a shell from space faces back to its
    // target.
    const Vector3 forward = basis.Pos.GetVectorTo(to->basis.Pos).GetNormalized();
    basis.Rot.SetOrientation(forward, up);
    basis.Rot.Orthonormalize();
    // Ownership follows the place the shell leaves, not the one it flies to; a missing owner is
    // passed to Launch as -1.
    const Entity* owner = GetOwnerPlayer(def, location);
    const IPlayer* ownerPlayer = owner != nullptr ? const_cast<Entity*>(owner)->GetIPlayerPtr() : nullptr;
    cannonShell->Launch(basis, ownerPlayer != nullptr ? ownerPlayer->GetIndex() : -1, target, location,
                        def.warningID.CStr(), isFirstSpawn, Localized(def.nameID.CStr()));
    return shell;
}

Entity* RandomEventSystem::ChooseConnectedLocation(Entity* location, Entity* lastLocation) const {
    const IOrbitBody* body = location != nullptr ? location->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return nullptr;
    std::vector<Entity*> all;
    std::vector<Entity*> preferred;
    for (Entity* lane : body->GetPhaseLaneConnections()) {
        const IPlanetConnection* connection = lane != nullptr ? lane->GetIPlanetConnectionPtr() : nullptr;
        Entity* neighbour = connection != nullptr ? connection->GetOtherEnd(location) : nullptr;
        if (neighbour == nullptr) continue;
        all.push_back(neighbour);
        // A lane with a missing end does not count as joining two stars, so its neighbour can
        // still be preferred.
        const bool joinsStars = connection->endA != nullptr && connection->endA->GetIStarPtr() != nullptr &&
                                connection->endB != nullptr && connection->endB->GetIStarPtr() != nullptr;
        if (neighbour != lastLocation && !joinsStars) preferred.push_back(neighbour);
    }
    // If the last location is A, B lies over a star-to-star lane and C over a plain one, only C is
    // eligible. At a dead end whose one neighbour is A, the full list is used and the shell turns
    // back. A neighbour reached by two lanes is listed twice and so is twice as likely.
    return PickFrom(preferred.empty() ? all : preferred);
}

Entity* RandomEventSystem::GetOwnerPlayer(const RandomEventDef& def, Entity* location) const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    switch (def.playerOwnerType) {
        case RandomEventPlayerOwnerType::LocationOwner: {
            // The owner is read at the moment of the spawn, so a repeat after the place changed
            // hands belongs to the new owner.
            const IPlayerOwned* owned = location != nullptr ? location->GetIPlayerOwnedPtr() : nullptr;
            return owned != nullptr ? owned->GetPlayerOwner() : nullptr;
        }
        // The numbers in these cases are places among the player system's NPC players.
        // ChooseLocation also takes 0 for the pirates, so the two have to change together.
        case RandomEventPlayerOwnerType::Pirate: return players != nullptr ? players->GetNPCPlayer(0) : nullptr;
        case RandomEventPlayerOwnerType::Rebel: return players != nullptr ? players->GetNPCPlayer(1) : nullptr;
        case RandomEventPlayerOwnerType::Occupation: return players != nullptr ? players->GetNPCPlayer(2) : nullptr;
        case RandomEventPlayerOwnerType::MadQuorath: return players != nullptr ? players->GetNPCPlayer(3) : nullptr;
        case RandomEventPlayerOwnerType::Null: return nullptr;
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

void RandomEventSystem::ApplyBuffToAllLocations(const RandomEventDef& def, bool isFirstSpawn, int playerIndex) {
    if (galaxy == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
        const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
        // Unowned planets are left out even when no single player is asked for, which is what a
        // playerIndex of -1 means.
        if (owned == nullptr || owned->GetPlayerOwner() == nullptr) continue;
        if (playerIndex != -1 && owner != playerIndex) continue;
        if (IBuffContainer* container = planet->GetIBuffContainerPtr()) {
            // The created buff is not kept, as the record has room for one entity only.
            container->AddBuff(def.spawnEntity, planet, GetOwnerPlayer(def, planet), nullptr, nullptr, 0, 0.0f, 0.0f,
                               Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    // One notice covers all planets. It carries no location and names the struck player, or no
    // place at all when every owner is affected.
    if (isFirstSpawn) {
        const PlayerSystem* players = galaxy->GetPlayerSystem();
        const Entity* player = playerIndex != -1 && players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
        const IPlayer* part = player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
        PostDetected(def, part != nullptr ? part->name.CStr() : u"", nullptr);
    }
}

void RandomEventSystem::RemoveExcluded(std::vector<Entity*>& entities, const std::vector<EntityDefName>& excluded) {
    if (entities.empty() || excluded.empty()) return;
    // The remaining entities keep their order, which matters because PickFrom turns a draw into an
    // index. An entity without a definition cannot match a name and stays.
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [&](const Entity* entity) {
                                      const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
                                      if (def == nullptr) return false;
                                      for (const EntityDefName& name : excluded) {
                                          if (StringLibrary::Compare(name.GetName(), def->name.GetName()) == 0) return true;
                                      }
                                      return false;
                                  }),
                   entities.end());
}

Entity* RandomEventSystem::ChooseLocation(int spawnLocation, const std::vector<EntityDefName>& excluded) const {
    if (galaxy == nullptr) return nullptr;
    std::vector<Entity*> candidates;
    const auto& stars = galaxy->GetEntityListOfType(EntityType::Star);
    const auto& planets = galaxy->GetEntityListOfType(EntityType::Planet);
    switch (spawnLocation) {
        case RandomEventSpawnLocation::RandomStar:
            ZV_ASSERT_MSG(stars.Size() > 0, u"stars.Size() > 0");
            for (Entity* star : stars) candidates.push_back(star);
            break;
        case RandomEventSpawnLocation::RandomLocation:
        // Both kinds share the same candidates; what sets the space kind apart is the first flight
        // in SpawnProjectile. Stars come before planets, and that order decides which place a
        // given draw selects.
        case RandomEventSpawnLocation::RandomLocationSpace:
            for (Entity* star : stars) candidates.push_back(star);
            for (Entity* planet : planets) candidates.push_back(planet);
            break;
        case RandomEventSpawnLocation::RandomPirateBase: {
            const PlayerSystem* players = galaxy->GetPlayerSystem();
            Entity* pirates = players != nullptr ? players->GetNPCPlayer(0) : nullptr;
            if (const IPlayer* pirate = pirates != nullptr ? pirates->GetIPlayerPtr() : nullptr) {
                for (Entity* planet : pirate->GetEntities().ownedPlanets) candidates.push_back(planet);
            }
            break;
        }
        // Returns directly because that method applies the exclusions and makes the draw itself.
        case RandomEventSpawnLocation::RandomNonHomeworld: return ChooseNonHomeworldLocation(excluded);
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
    RemoveExcluded(candidates, excluded);
    return PickFrom(candidates);
}

Entity* RandomEventSystem::ChooseNonHomeworldLocation(const std::vector<EntityDefName>& excluded) const {
    if (galaxy == nullptr) return nullptr;
    std::vector<Entity*> candidates;
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) candidates.push_back(star);
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
        Entity* owner = owned != nullptr ? owned->GetPlayerOwner() : nullptr;
        const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
        // Only a homeworld still held by the player it is home to is left out. One taken by
        // another player stays a candidate, since the new owner's homePlanet is a different
        // planet.
        if (player != nullptr && player->GetEntities().homePlanet == planet) continue;
        candidates.push_back(planet);
    }
    RemoveExcluded(candidates, excluded);
    return PickFrom(candidates);
}

int RandomEventSystem::ChooseTargetPlayer() const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr) return -1;
    std::vector<Entity*> candidates;
    for (int i = 0; i < kNormalPlayers; ++i) {
        Entity* player = players->normalPlayers[i];
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        // Slots that are empty and players who have lost are left out, so the draw is spread
        // evenly over those still in the game.
        if (part == nullptr || !players->IsSlotOccupied(i) || part->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
            continue;
        }
        candidates.push_back(player);
    }
    Entity* chosen = PickFrom(candidates);
    // The player part exists for every candidate, as the loop lists no entity without one.
    return chosen != nullptr ? chosen->GetIPlayerPtr()->GetIndex() : -1;
}

uint32_t RandomEventSystem::ComputeCheckSum() const {
    // Everything is added up in unsigned arithmetic, which wraps on overflow. Addition makes the
    // result independent of the order of the events, which RemoveAt is free to change.
    uint32_t sum = CheckSum::Fletcher32(lastUpdateTime) + CheckSum::Fletcher32(nextSpawnTime);
    for (const RandomEvent& event : randomEvents) {
        sum += static_cast<uint32_t>(event.entityID);
        sum += CheckSum::FromString(event.def != nullptr ? event.def->id.CStr() : u"");
        sum += static_cast<uint32_t>(event.spawnCount);
        sum += event.lastLocation != nullptr ? static_cast<uint32_t>(event.lastLocation->GetEntityID()) : 0u;
        sum += CheckSum::Fletcher32(event.time) + CheckSum::Fletcher32(event.nextPeriod);
        // An unset index of -1 turns into 4294967295, which after wrapping lowers the sum by one.
        sum += static_cast<uint32_t>(event.targetPlayerIndex) + static_cast<uint32_t>(event.targetRaceIndex);
    }
    return sum;
}

void RandomEventSystem::OnEntityRemoved(const Entity* entity) {
    if (entity == nullptr) return;
    for (size_t i = 0; i < randomEvents.size(); ++i) {
        if (randomEvents[i].entityID == entity->GetEntityID()) {
            RemoveAt(i);
            // The search has to stop or step back here, since RemoveAt may have moved another
            // event into this place.
            return;
        }
    }
}

void RandomEventSystem::OnEventBuffEnded(const Entity* buff, Entity* location) {
    if (buff == nullptr) return;
    for (size_t i = 0; i < randomEvents.size(); ++i) {
        RandomEvent& event = randomEvents[i];
        if (event.entityID != buff->GetEntityID()) continue;
        const int respawns = event.def != nullptr ? event.def->respawnCount : 0;
        // The count includes the first spawn: with two respawns it goes 1, 2, 3, and the third
        // buff's end finds 3 greater than 2 and removes the event. The test comes first so that no
        // spawn is tried with none left.
        if (event.spawnCount > respawns || !SpawnEvent(event, location)) RemoveAt(i);
        return;
    }
}

void RandomEventSystem::OnCultureFlipped(Entity* planet, int raceIndex) {
    const RandomEventDef* def = ChooseDef(RandomEventSpawnRequirementType::TriggerCultureFlip);
    if (def == nullptr || Draw() > def->triggerWeight) return;
    RandomEvent temporary;
    temporary.def = def;
    // The racial buff case of SpawnEvent reads this index to select its buff. The record is not
    // listed, so nothing follows or repeats the event afterwards.
    temporary.targetRaceIndex = raceIndex;
    SpawnEvent(temporary, planet);
}

int RandomEventSystem::RaceIndexOf(const Entity* player) {
    const EntityDef* def = player != nullptr ? player->GetDef() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (def == nullptr || registry == nullptr) return -1;
    const EntityDefNameList& races = registry->GetAllDefNames().allPlayerDefNames;
    for (int r = 0; r < races.Size(); ++r) {
        // The result is a position, so it depends on the order of the registry's list; lists
        // indexed by race, such as a definition's racialBuffs, have to use the same order.
        if (StringLibrary::Compare(races[r].GetName(), def->name.GetName()) == 0) return r;
    }
    return -1;
}

void RandomEventSystem::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Float(u"lastUpdateTime", lastUpdateTime);
    io.Float(u"nextSpawnTime", nextSpawnTime);
    int count = 0;
    io.Count(u"randomEventCount", count, 8);
    // The saved list replaces the current one and is not merged into it.
    randomEvents.clear();
    // A damaged archive ends the loop early, whatever count it claimed.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        RandomEvent event;
        // Has to be set before ReadObject, because the record uses it to turn the saved location
        // id into an entity.
        event.galaxy = galaxy;
        archive.ReadObject(u"randomEvent", event);
        // Every later step needs the definition: a record the catalogue no longer has goes.
        if (event.def == nullptr) {
            ZV_LOG(u"RandomEventSystem: dropping a saved random event without a definition.\n");
            continue;
        }
        randomEvents.push_back(event);
    }
}

void RandomEventSystem::WriteContents(Archive& archive) {
    archive.WriteFloat(u"lastUpdateTime", lastUpdateTime);
    archive.WriteFloat(u"nextSpawnTime", nextSpawnTime);
    // The count goes out ahead of the records because reading needs it to know how many to expect.
    archive.WriteInt(u"randomEventCount", static_cast<int>(randomEvents.size()));
    for (RandomEvent& event : randomEvents) archive.WriteObject(u"randomEvent", event);
}

}  // namespace Zorv
