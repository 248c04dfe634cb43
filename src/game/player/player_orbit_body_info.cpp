/*
 * Keeps one record per player of what that player owns, can attack and last saw at an orbit body.
 * Entities come in through AddEntity, which files the owned ones and passes all on to
 * ClassifyAttackable, and go out through RemoveEntity. Refresh notes the owner on every call but
 * rebuilds population, fleet strengths and the card summary once per sensor pass.
 * AllPlayerOrbitBodyInfo holds the records by player index and forwards each arrival and departure
 * to all of them. Lists that have a position helper must be changed through it, so that the two
 * stay in step.
 */
#include "game/player/player_orbit_body_info.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

bool IsCapitalShipOrTitan(const Entity* entity) {
    return entity->GetICapitalShipPtr() != nullptr || entity->GetITitanPtr() != nullptr;
}

// A frigate qualifies only while it can bomb a planet. The question is put when the entity is
// classified; RemoveEntity does not repeat it.
bool IsSiegeFrigate(const Entity* entity) {
    return entity->GetIFrigatePtr() != nullptr && entity->HasBombPlanetThatCanBomb();
}

const IPlayer* PlayerPartOf(const Entity* player) { return player != nullptr ? player->GetIPlayerPtr() : nullptr; }

// Whether the entity belongs to a player the record's player is at war with.
bool IsEnemyOf(const IPlayer* player, const Entity* entity) {
    // Without a player, or for an entity without an owner part, there is no war to look up, so the
    // answer is no.
    if (player == nullptr || entity->GetIPlayerOwnedPtr() == nullptr) return false;
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    // Hostility is tested against the owner, friendliness against the entity itself, and
    // friendliness wins. An unowned entity, with index -1, is not an enemy.
    return owner != -1 && player->GetAlliance().IsHostileToPlayer(owner) && !player->GetAlliance().IsFriendlyToEntity(entity);
}

// The present sensor pass of the galaxy the well lies in (-1 without one).
int CurrentSensorTick(const Entity* body) {
    const Galaxy* galaxy = body != nullptr ? body->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->m_SensorSystem.lastUpdateFrame : -1;
}

// The active player of the galaxy the well lies in, else of the game; -1 without one.
int ActivePlayerIndexOf(const Entity* body) {
    const Galaxy* galaxy = body != nullptr ? body->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr && g_Game != nullptr) players = g_Game->GetPlayerSystem();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

int CurrentGameTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

void ReadList(Archive& archive, const Char* key, Galaxy::EntityList& list) {
    // The helper is given the address of the list, so reading fills the caller's list directly.
    ArchivableEntityPtrList<Galaxy::EntityList> saved(key, &list);
    saved.ReadContents(archive);
}

void WriteList(Archive& archive, const Char* key, const Galaxy::EntityList& list) {
    ArchivableEntityPtrList<Galaxy::EntityList> saved(key, &list);
    saved.WriteContents(archive);
}

}  // namespace

// A record must be empty before it is destroyed. Resize clears the lists of the records it drops
// for this reason.
PlayerOrbitBodyInfo::~PlayerOrbitBodyInfo() {
    ZV_ASSERT_MSG(ownedChildren.Size() == 0, u"ownedChildren.Size() == 0");
    ZV_ASSERT_MSG(ownedCapitalShips.Size() == 0, u"ownedCapitalShips.Size() == 0");
    ZV_ASSERT_MSG(ownedStarBases.Size() == 0, u"ownedStarBases.Size() == 0");
    ZV_ASSERT_MSG(ownedCapitalShipsAndFrigates.Size() == 0, u"ownedCapitalShipsAndFrigates.Size() == 0");
    ZV_ASSERT_MSG(enemyCapitalShips.Size() == 0, u"enemyCapitalShips.Size() == 0");
    ZV_ASSERT_MSG(attackableFriendlyChildren.Size() == 0, u"attackableFriendlyChildren.Size() == 0");
    ZV_ASSERT_MSG(attackableEnemyChildren.Size() == 0, u"attackableEnemyChildren.Size() == 0");
    ZV_ASSERT_MSG(attackableEnemyColonyShips.Size() == 0, u"attackableEnemyColonyShips.Size() == 0");
    ZV_ASSERT_MSG(attackableEnemySiegeShips.Size() == 0, u"attackableEnemySiegeShips.Size() == 0");
}

// The vector form of attackableEnemyChildren. ClassifyAttackable and RemoveEntity report each push
// and removal to it.
const std::vector<Entity*>& PlayerOrbitBodyInfo::GetAttackableEnemyArray() const {
    return attackableEnemyArray.Get(attackableEnemyChildren);
}

int PlayerOrbitBodyInfo::GetPlayerIndex() const {
    const IPlayer* part = PlayerPartOf(player);
    return part != nullptr ? part->GetIndex() : -1;
}

bool PlayerOrbitBodyInfo::IsOwnedByPlayer(const Entity* entity) const {
    const int index = GetPlayerIndex();
    // The test for -1 is needed because an unowned entity also has owner index -1 and would
    // otherwise match a record that has no player.
    return index != -1 && IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == index;
}

// The two halves are independent: an entity is first filed by ownership, then by how it can be
// attacked. One of the player's own ships can thus stand in the owned lists and in the friendly
// attackable list at once.
void PlayerOrbitBodyInfo::AddEntity(Entity* entity) {
    if (entity == nullptr) return;
    if (IsOwnedByPlayer(entity)) {
        ownedPositions.PushBack(ownedChildren, entity);
        // A capital ship or titan ends up in three owned lists: children, capital ships, and the
        // combined warship list. A frigate ends up in two, children and warships.
        if (IsCapitalShipOrTitan(entity)) {
            ownedCapitalShips.PushBack(entity);
            ownedWarshipPositions.PushBack(ownedCapitalShipsAndFrigates, entity);
        } else if (entity->GetIFrigatePtr() != nullptr) {
            ownedWarshipPositions.PushBack(ownedCapitalShipsAndFrigates, entity);
        }
        if (entity->GetIStarBasePtr() != nullptr) ownedStarBases.PushBack(entity);
        // Mines have no list of their own, only this counter, so RemoveEntity must lower it under
        // the same condition.
        if (IsSpaceMineEntity(entity)) ++spaceMineCount;
    }
    ClassifyAttackable(entity);
}

// Adds the entity to the lists that fit its present state and relations, without first removing it
// from any. To classify it again, clear the lists beforehand, as RebuildAttackableLists does.
void PlayerOrbitBodyInfo::ClassifyAttackable(Entity* entity) {
    if (entity == nullptr) return;
    const IDamage* damage = entity->GetIDamagePtr();
    // A squad is let through even without a damage part; anything else needs one.
    if (damage == nullptr && entity->GetISquadPtr() == nullptr) return;
    if (const IBuffContainer* buffs = entity->GetIBuffContainerPtr()) {
        // Both conditions must hold to keep an entity out. One that is only capturable, or only
        // immune, is still classified.
        if (buffs->GetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured) && buffs->IsImmuneToDamage()) return;
    }
    if (damage != nullptr && damage->IsDead) return;
    const IPlayer* part = PlayerPartOf(player);
    if (part == nullptr) return;
    // Friends are settled first and return here, so they do not reach the enemy or kind lists
    // below.
    if (part->GetAlliance().IsFriendlyToEntity(entity)) {
        attackableFriendlyPositions.PushBack(attackableFriendlyChildren, entity);
        return;
    }
    // An entity that is neither friendly nor at war with the player ends up in no attackable list.
    if (!IsEnemyOf(part, entity)) return;
    const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
    // A structure whose construction is still at exactly 0 stays out of the attackable list; any
    // progress lets it in. The kind lists below do not ask for progress.
    if (build == nullptr || build->GetConstructionPerc() != 0.0f) {
        // The count must be read before the push, since the array is told the state of the list
        // before this change.
        const uint32_t before = attackableEnemyChildren.GetChangeCount();
        attackableEnemyPositions.PushBack(attackableEnemyChildren, entity);
        attackableEnemyArray.Pushed(attackableEnemyChildren, before, entity);
    }
    if (IsCapitalShipOrTitan(entity)) enemyCapitalShipPositions.PushBack(enemyCapitalShips, entity);
    if (IsColonyFrigate(entity)) colonyShipPositions.PushBack(attackableEnemyColonyShips, entity);
    if (IsSiegeFrigate(entity)) siegeShipPositions.PushBack(attackableEnemySiegeShips, entity);
}

// A warship missing from the combined list is reported, and the removal is then skipped.
void PlayerOrbitBodyInfo::RemoveListedWarship(Entity* entity) {
    const bool listed = ownedWarshipPositions.Contains(ownedCapitalShipsAndFrigates, entity);
    ZV_ASSERT_MSG(listed, u"i != End()");
    if (listed) ownedWarshipPositions.Remove(ownedCapitalShipsAndFrigates, entity);
}

void PlayerOrbitBodyInfo::RemoveEntity(Entity* entity) {
    if (entity == nullptr) return;
    // Membership in the list decides, not the present owner, so an entity that has changed hands
    // still leaves the lists of the player that had it. Its kind is asked anew, however, and must
    // be the same as when it was added.
    if (ownedPositions.Contains(ownedChildren, entity)) {
        ownedPositions.Remove(ownedChildren, entity);
        if (IsCapitalShipOrTitan(entity)) {
            ownedCapitalShips.Remove(entity);
            RemoveListedWarship(entity);
        } else if (entity->GetIFrigatePtr() != nullptr) {
            RemoveListedWarship(entity);
        }
        if (entity->GetIStarBasePtr() != nullptr) ownedStarBases.Remove(entity);
        if (IsSpaceMineEntity(entity)) {
            --spaceMineCount;
            ZV_ASSERT_MSG(spaceMineCount >= 0, u"spaceMineCount >= 0");
        }
    }
    // The attackable lists are tried without asking about relations, which may have changed since
    // the entity was filed.
    attackableFriendlyPositions.Remove(attackableFriendlyChildren, entity);
    // The kind lists are left by whatever entered them; an entity that joined them while its
    // construction was still at 0 is in the kind lists without being in the attackable one.
    const uint32_t before = attackableEnemyChildren.GetChangeCount();
    attackableEnemyPositions.Remove(attackableEnemyChildren, entity);
    attackableEnemyArray.Removed(attackableEnemyChildren, before, entity);
    enemyCapitalShipPositions.Remove(enemyCapitalShips, entity);
    colonyShipPositions.Remove(attackableEnemyColonyShips, entity);
    siegeShipPositions.Remove(attackableEnemySiegeShips, entity);
}

// Each list is cleared through its position helper so that no old position remains. The owned
// lists and the mine counter are left as they are.
void PlayerOrbitBodyInfo::ClearAttackableLists() {
    enemyCapitalShipPositions.Clear(enemyCapitalShips);
    attackableFriendlyPositions.Clear(attackableFriendlyChildren);
    attackableEnemyPositions.Clear(attackableEnemyChildren);
    colonyShipPositions.Clear(attackableEnemyColonyShips);
    siegeShipPositions.Clear(attackableEnemySiegeShips);
}

namespace {

constexpr int kMiscStatPlanetsExplored = 10;

// The text of a string ID; the ID itself when the table has none.
const Char* LookUp(const Char* id) {
    if (id == nullptr) return u"";
    const StringSystem::StringInfo* info = g_StringSystem != nullptr ? g_StringSystem->FindStringInfo(id) : nullptr;
    return info != nullptr ? info->Value.CStr() : id;
}

// A missing entity or name part gives an empty text rather than null, because the result goes
// straight into the message arguments.
const Char* OwnNameOf(const Entity* entity) {
    const IName* name = entity != nullptr ? entity->GetINamePtr() : nullptr;
    return name != nullptr ? name->name.CStr() : u"";
}

// The player's first sight of a planet other than its home: counted, and told to the local
// player when it has a foothold there and the planet can be settled.
void OnFirstExploration(Entity* body, Entity* playerEntity, const PlayerOrbitBodyInfo::EntityList& ownedChildren) {
    IPlanet* planet = body != nullptr ? body->GetIPlanetPtr() : nullptr;
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    // The home planet is left out here, before the statistic is raised, so it neither counts as
    // explored nor causes a message.
    if (planet == nullptr || player == nullptr || player->GetEntities().homePlanet == body) return;
    // The statistic is raised for every player that gets this far. The checks after it only decide
    // whether the local player is told.
    player->GetStats().playerMiscStats.values[kMiscStatPlanetsExplored] += 1.0f;
    if (player->GetIndex() == -1 || player->GetIndex() != ActivePlayerIndexOf(body)) return;
    if (ownedChildren.Size() == 0) return;
    if (planet->planetDefinition == nullptr || !planet->planetDefinition->isColonizable) return;
    const bool owned = IPlayerOwned::GetEntityPlayerOwnerIndex(body) != -1;
    // The name is copied so that lowering its letters leaves the looked-up text untouched.
    std::u16string typeName(LookUp(planet->GetTypeNameStringID()));
    for (char16_t& c : typeName) {
        // Only A to Z are changed, by adding 32: T (84) becomes t (116). Accented and non-Latin
        // letters stay as they are.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    }
    const IChild* child = body->GetIChildPtr();
    const Char* starName = OwnNameOf(child != nullptr ? child->GetStar() : nullptr);
    PostGameEventWithDetails(u"NewPlanetDiscovered",
                             owned ? u"IDS_GAMEMESSAGE_NEWPLANETDISCOVERED_ENEMY" : u"IDS_GAMEMESSAGE_NEWPLANETDISCOVERED",
                             {OwnNameOf(body)}, u"IDS_GAMEMESSAGE_NEWPLANETDISCOVEREDDETAILS",
                             {typeName.c_str(), starName}, body);
}

}  // namespace

void PlayerOrbitBodyInfo::RecordDetection() {
    // The first-sight work must run before the flag is set. Once it is set, later calls skip it,
    // so a planet is counted once per record.
    if (!isExplored) OnFirstExploration(orbitBody, player, ownedChildren);
    isExplored = true;
    lastDetectedPlayerOwnerIndex = orbitBody != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(orbitBody) : -1;
    // Seeing a well's owner makes that player known to this one for good.
    if (lastDetectedPlayerOwnerIndex != -1) {
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) {
            part->GetSensorInfo().SetDiscovered(lastDetectedPlayerOwnerIndex);
        }
    }
    // For a body without a minor faction part, the value noted earlier stays.
    if (const IMinorFactionOwned* minor = orbitBody != nullptr ? orbitBody->GetIMinorFactionOwnedPtr() : nullptr) {
        lastDetectedMinorFactionOwnerIndex = minor->minorFactionPlayerIndex;
    }
}

// Callable any number of times during a sensor pass. The first call stamps the record and rebuilds
// it; further calls in the same pass only note the owner and discovery again.
void PlayerOrbitBodyInfo::Refresh() {
    RecordDetection();
    const int tick = CurrentSensorTick(orbitBody);
    if (sensorSystemLastDetectedFrame == tick) return;
    // The stamp must be set before the check below, because IsDetected compares it with the
    // current pass.
    sensorSystemLastDetectedFrame = tick;
    ZV_ASSERT_MSG(IsDetected(), u"IsDetected()");
    RebuildDetectedState();
}

// The steps are separate methods, so a summary can also be filled by CountFleetSummary from
// measures taken beforehand, between the start and the finish.
void PlayerOrbitBodyInfo::RebuildDetectedState() {
    StartDetectedStateRebuild();
    for (int summary = 0; summary < kFleetSummaryCount; ++summary) RebuildFleetSummary(summary);
    FinishDetectedStateRebuild();
}

void PlayerOrbitBodyInfo::StartDetectedStateRebuild() {
    RecordDetection();
    // Reset first, so that a body without a planet or planet upgrade ends at 0 instead of keeping
    // an older figure.
    lastDetectedMaxPopulation = 0.0f;
    if (const IPlanet* planet = orbitBody != nullptr ? orbitBody->GetIPlanetPtr() : nullptr) {
        if (planet->planetUpgrade != nullptr) {
            PlanetPopulationInfo info;
            planet->planetUpgrade->GetPopulationInfo(info);
            lastDetectedMaxPopulation = info.maxPopulation;
        }
    }
}

// The strength of the player's own forces, of its friends' and of its enemies', as the
// player sees them now: current values, unfinished structures left out.
void PlayerOrbitBodyInfo::RebuildFleetSummary(int summary) {
    // Summary 0 is the player's own forces, 1 its friends and 2 its enemies. Another number
    // changes nothing.
    switch (summary) {
        case 0:
            lastDetectedFleetInfoOfOwnedEntities.Reset();
            for (const Entity* entity : ownedChildren) {
                lastDetectedFleetInfoOfOwnedEntities.AddEntity(entity, 0, false, player, true);
            }
            break;
        case 1: {
            lastDetectedFleetInfoOfAlliedEntities.Reset();
            const int index = GetPlayerIndex();
            for (const Entity* entity : attackableFriendlyChildren) {
                // The friendly list can include the player's own entities, which summary 0 already
                // covers. For player 2 with friendly entities owned by 2, 2 and 5, only the last
                // is added here.
                if (IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == index) continue;
                lastDetectedFleetInfoOfAlliedEntities.AddEntity(entity, 0, false, player, true);
            }
            break;
        }
        case 2:
            lastDetectedFleetInfoOfEnemyEntities.Reset();
            for (const Entity* entity : attackableEnemyChildren) {
                lastDetectedFleetInfoOfEnemyEntities.AddEntity(entity, 0, false, player, true);
            }
            break;
        default:
            break;
    }
}

// Gives the source list of a summary, using the same numbering as RebuildFleetSummary. For summary
// 1 it is unfiltered, so CountsInFleetSummary has to be asked about each entity.
const PlayerOrbitBodyInfo::EntityList& PlayerOrbitBodyInfo::GetFleetSummaryEntities(int summary) const {
    switch (summary) {
        case 0: return ownedChildren;
        case 1: return attackableFriendlyChildren;
        default: return attackableEnemyChildren;
    }
}

// Only the friends' summary leaves anything out, namely the player's own entities; this is the
// same rule as the skip in RebuildFleetSummary.
bool PlayerOrbitBodyInfo::CountsInFleetSummary(int summary, const Entity* entity) const {
    return summary != 1 || IPlayerOwned::GetEntityPlayerOwnerIndex(entity) != GetPlayerIndex();
}

// Fills a summary from ready-made measures. All measures passed in are added, so the caller must
// already have applied CountsInFleetSummary. The reset makes a repeated count replace the earlier
// one instead of adding to it.
void PlayerOrbitBodyInfo::CountFleetSummary(int summary, const FleetInfo::EntityMeasure* measures, size_t count) {
    FleetInfo* info = summary == 0 ? &lastDetectedFleetInfoOfOwnedEntities
                      : summary == 1 ? &lastDetectedFleetInfoOfAlliedEntities
                      : summary == 2 ? &lastDetectedFleetInfoOfEnemyEntities
                                     : nullptr;
    if (info == nullptr) return;
    info->Reset();
    for (size_t i = 0; i < count; ++i) info->AddMeasure(measures[i], player);
}

void PlayerOrbitBodyInfo::FinishDetectedStateRebuild() {
    // An index of -1 is ruled out below because the active player's index can be -1 as well, and a
    // record without a player would then pass for the local one.
    const int index = GetPlayerIndex();
    // The local player's summary of the well's entities and the well itself, for its cards.
    if (orbitBody != nullptr && index != -1 && index == ActivePlayerIndexOf(orbitBody)) {
        lastDetectedEntityGroup.Clear();
        if (const IParent* parent = orbitBody->GetIParentPtr()) {
            lastDetectedEntityGroup.AddEntities(parent->GetChildren(), true);
        }
        lastDetectedEntityGroup.AddEntity(orbitBody, true);
    }
}

// Detection lapses by itself: when the sensor system moves on to a new pass, the stored stamp no
// longer matches until Refresh sets it again.
bool PlayerOrbitBodyInfo::IsDetected() const { return sensorSystemLastDetectedFrame == CurrentSensorTick(orbitBody); }

float PlayerOrbitBodyInfo::GetSecondsSinceLastDetected() const {
    // A body seen in the present pass gives 0 even if game ticks have gone by since that pass.
    if (IsDetected()) return 0.0f;
    // The largest float makes a body that has not been explored compare as older than any real
    // sighting.
    if (!isExplored) return std::numeric_limits<float>::max();
    // One tick counts as a hundredth of a second: at tick 1500, with a stamp of 1200, the result
    // is 3 seconds. The stamp must therefore be in game ticks.
    return static_cast<float>(CurrentGameTick() - sensorSystemLastDetectedFrame) * 0.01f;
}

// A star is revealed from the start, another body once it is explored or once a direct neighbour
// is. The search goes one lane deep: with lanes A-B-C and only A explored, planet B is revealed
// and planet C is not.
bool PlayerOrbitBodyInfo::IsRevealed() const {
    if (orbitBody == nullptr) return false;
    if (orbitBody->GetIStarPtr() != nullptr || isExplored) return true;
    const IOrbitBody* body = orbitBody->GetIOrbitBodyPtr();
    if (body == nullptr) return false;
    const int index = GetPlayerIndex();
    for (const Entity* connection : body->GetPhaseLaneConnections()) {
        const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
        const Entity* other = link != nullptr ? link->GetOtherEnd(orbitBody) : nullptr;
        const IOrbitBody* otherBody = other != nullptr ? other->GetIOrbitBodyPtr() : nullptr;
        // The neighbour is judged by its own record for the same player. A lane without another
        // end, or a neighbour without such a record, is passed over.
        const PlayerOrbitBodyInfo* record = otherBody != nullptr ? otherBody->GetPlayerOrbitBodyInfos().Find(index) : nullptr;
        if (record != nullptr && record->isExplored) return true;
    }
    return false;
}

// Adds up the parts of the record in unsigned arithmetic, which wraps on overflow, so a stored -1
// is harmless. Entities enter by ID, since pointers differ between processes. The entity group for
// the cards is left out because it is filled for the local player only.
uint32_t PlayerOrbitBodyInfo::ComputeCheckSum() const {
    uint32_t sum = 0;
    sum += orbitBody != nullptr ? static_cast<uint32_t>(orbitBody->GetEntityID()) : 0u;
    sum += player != nullptr ? static_cast<uint32_t>(player->GetEntityID()) : 0u;
    for (const EntityList* list : {&ownedChildren, &ownedCapitalShips, &ownedCapitalShipsAndFrigates, &ownedStarBases,
                                   &enemyCapitalShips, &attackableFriendlyChildren, &attackableEnemyChildren,
                                   &attackableEnemyColonyShips, &attackableEnemySiegeShips}) {
        sum += CheckSum::FromEntityList(*list);
    }
    sum += CheckSum::Fletcher32(lastDetectedMaxPopulation);
    sum += isExplored ? 1u : 0u;
    sum += static_cast<uint32_t>(lastDetectedMinorFactionOwnerIndex);
    sum += static_cast<uint32_t>(lastDetectedPlayerOwnerIndex);
    sum += static_cast<uint32_t>(sensorSystemLastDetectedFrame);
    sum += lastDetectedFleetInfoOfOwnedEntities.ComputeCheckSum();
    sum += lastDetectedFleetInfoOfAlliedEntities.ComputeCheckSum();
    sum += lastDetectedFleetInfoOfEnemyEntities.ComputeCheckSum();
    sum += static_cast<uint32_t>(starShipCount);
    sum += static_cast<uint32_t>(spaceMineCount);
    return sum;
}

// Reads the same keys in the same order as WriteContents; a field added to one must be added to
// the other and, if older saves are to load, guarded by a version check as below.
void PlayerOrbitBodyInfo::ReadContents(Archive& archive) {
    ArchivableEntityPtr savedBody(u"orbitBody", &orbitBody);
    savedBody.ReadContents(archive);
    ArchivableEntityPtr savedPlayer(u"player", &player);
    savedPlayer.ReadContents(archive);
    ReadList(archive, u"ownedChildren", ownedChildren);
    ReadList(archive, u"ownedCapitalShips", ownedCapitalShips);
    ReadList(archive, u"ownedCapitalShipsAndFrigates", ownedCapitalShipsAndFrigates);
    ReadList(archive, u"ownedStarBases", ownedStarBases);
    ReadList(archive, u"enemyCapitalShips", enemyCapitalShips);
    ReadList(archive, u"attackableFriendlyChildren", attackableFriendlyChildren);
    ReadList(archive, u"attackableEnemyChildren", attackableEnemyChildren);
    ReadList(archive, u"attackableEnemyColonyShips", attackableEnemyColonyShips);
    ReadList(archive, u"attackableEnemySiegeShips", attackableEnemySiegeShips);
    archive.ReadBool(u"isExplored", isExplored);
    archive.ReadInt(u"sensorSystemLastDetectedFrame", sensorSystemLastDetectedFrame);
    archive.ReadInt(u"lastDetectedPlayerOwnerIndex", lastDetectedPlayerOwnerIndex);
    // A save from before this field existed has no such key, so the read is skipped and the member
    // keeps the value it had.
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kFirstVersionWithMinorFactionOwner) {
        archive.ReadInt(u"lastDetectedMinorFactionOwnerIndex", lastDetectedMinorFactionOwnerIndex);
    }
    archive.ReadFloat(u"lastDetectedMaxPopulation", lastDetectedMaxPopulation);
    archive.ReadObject(u"lastDetectedFleetInfoOfOwnedEntities", lastDetectedFleetInfoOfOwnedEntities);
    archive.ReadObject(u"lastDetectedFleetInfoOfAlliedEntities", lastDetectedFleetInfoOfAlliedEntities);
    archive.ReadObject(u"lastDetectedFleetInfoOfEnemyEntities", lastDetectedFleetInfoOfEnemyEntities);
    archive.ReadObject(u"lastDetectedEntityGroup", lastDetectedEntityGroup);
    archive.ReadInt(u"starShipCount", starShipCount);
    archive.ReadInt(u"spaceMineCount", spaceMineCount);
}

void PlayerOrbitBodyInfo::WriteContents(Archive& archive) {
    // The helper takes the address of a pointer to const, and C++ does not convert the address of
    // a plain entity pointer to that, hence the local copies here and for the player.
    const Entity* body = orbitBody;
    ArchivableEntityPtr savedBody(u"orbitBody", &body);
    savedBody.WriteContents(archive);
    const Entity* owner = player;
    ArchivableEntityPtr savedPlayer(u"player", &owner);
    savedPlayer.WriteContents(archive);
    WriteList(archive, u"ownedChildren", ownedChildren);
    WriteList(archive, u"ownedCapitalShips", ownedCapitalShips);
    WriteList(archive, u"ownedCapitalShipsAndFrigates", ownedCapitalShipsAndFrigates);
    WriteList(archive, u"ownedStarBases", ownedStarBases);
    WriteList(archive, u"enemyCapitalShips", enemyCapitalShips);
    WriteList(archive, u"attackableFriendlyChildren", attackableFriendlyChildren);
    WriteList(archive, u"attackableEnemyChildren", attackableEnemyChildren);
    WriteList(archive, u"attackableEnemyColonyShips", attackableEnemyColonyShips);
    WriteList(archive, u"attackableEnemySiegeShips", attackableEnemySiegeShips);
    archive.WriteBool(u"isExplored", isExplored);
    archive.WriteInt(u"sensorSystemLastDetectedFrame", sensorSystemLastDetectedFrame);
    archive.WriteInt(u"lastDetectedPlayerOwnerIndex", lastDetectedPlayerOwnerIndex);
    archive.WriteInt(u"lastDetectedMinorFactionOwnerIndex", lastDetectedMinorFactionOwnerIndex);
    archive.WriteFloat(u"lastDetectedMaxPopulation", lastDetectedMaxPopulation);
    archive.WriteObject(u"lastDetectedFleetInfoOfOwnedEntities", lastDetectedFleetInfoOfOwnedEntities);
    archive.WriteObject(u"lastDetectedFleetInfoOfAlliedEntities", lastDetectedFleetInfoOfAlliedEntities);
    archive.WriteObject(u"lastDetectedFleetInfoOfEnemyEntities", lastDetectedFleetInfoOfEnemyEntities);
    // A synchronisation snapshot leaves the user-interface summary out: it is kept for the
    // local player only, so it differs between machines.
    EntityGroup empty;
    // The key is written in both cases, with an empty group as the substitute, so ReadContents
    // finds the same layout either way.
    archive.WriteObject(u"lastDetectedEntityGroup", EntityArchive::IsUserInterfaceStateSaved() ? lastDetectedEntityGroup : empty);
    archive.WriteInt(u"starShipCount", starShipCount);
    archive.WriteInt(u"spaceMineCount", spaceMineCount);
}

// Brings the number of records to count, treating a negative count as 0. Records that remain keep
// their contents and their addresses, since the vector holds pointers to them.
void AllPlayerOrbitBodyInfo::Resize(int count) {
    if (count < 0) count = 0;
    const size_t size = static_cast<size_t>(count);
    if (records.size() > size) {
        // The dropped records let go of their entities first.
        for (size_t i = size; i < records.size(); ++i) {
            // The owned lists are cleared one by one and the attackable ones by the record itself.
            // Without this, the destructor's assertions would report every list that still had
            // entries.
            PlayerOrbitBodyInfo& record = *records[i];
            for (Galaxy::EntityList* list : {&record.ownedChildren, &record.ownedCapitalShips, &record.ownedCapitalShipsAndFrigates,
                                     &record.ownedStarBases}) {
                list->Clear();
            }
            record.ClearAttackableLists();
        }
        records.resize(size);
        return;
    }
    while (records.size() < size) {
        records.push_back(std::make_unique<PlayerOrbitBodyInfo>());
        // A new record knows its body but not yet its player, which is not set here. Until it has
        // one, its player index is -1 and AddEntity files nothing in it.
        records.back()->orbitBody = owner;
    }
}

// Returns null for an index outside the records without reporting it, for callers that expect
// gaps. Get does the same lookup but reports a bad index first.
PlayerOrbitBodyInfo* AllPlayerOrbitBodyInfo::Find(int index) {
    return IsIndexValid(index) ? records[static_cast<size_t>(index)].get() : nullptr;
}

const PlayerOrbitBodyInfo* AllPlayerOrbitBodyInfo::Find(int index) const {
    return IsIndexValid(index) ? records[static_cast<size_t>(index)].get() : nullptr;
}

PlayerOrbitBodyInfo* AllPlayerOrbitBodyInfo::Get(int index) {
    ZV_ASSERT_MSG(IsIndexValid(index), u"IsIndexValid(i)");
    return Find(index);
}

const PlayerOrbitBodyInfo* AllPlayerOrbitBodyInfo::Get(int index) const {
    ZV_ASSERT_MSG(IsIndexValid(index), u"IsIndexValid(i)");
    return Find(index);
}

// Every record sees every entity, because the same ship means something different to each player.
// A frigate of player 0, at war with player 1, goes to the owned lists of record 0 and the enemy
// list of record 1.
void AllPlayerOrbitBodyInfo::AddEntity(Entity* entity) {
    for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) record->AddEntity(entity);
}

void AllPlayerOrbitBodyInfo::RemoveEntity(Entity* entity) {
    for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) record->RemoveEntity(entity);
}

// Files the entities anew under the relations that hold now. The candidates are taken from the
// records' ownedChildren lists, which are only read here.
void AllPlayerOrbitBodyInfo::RebuildAttackableLists() {
    // All records are cleared before any is filled. Clearing them one at a time in the loop below
    // would wipe entries already made for the entities of earlier owners.
    for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) record->ClearAttackableLists();
    for (std::unique_ptr<PlayerOrbitBodyInfo>& owned : records) {
        for (Entity* entity : owned->ownedChildren) {
            for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) record->ClassifyAttackable(entity);
        }
    }
}

uint32_t AllPlayerOrbitBodyInfo::ComputeCheckSum() const {
    uint32_t sum = 0;
    for (const std::unique_ptr<PlayerOrbitBodyInfo>& record : records) sum += record->ComputeCheckSum();
    return sum;
}

void AllPlayerOrbitBodyInfo::ReadContents(Archive& archive) {
    int count = 0;
    archive.ReadInt(u"orbitBodyInfoCount", count);
    // The count is checked before Resize, so a damaged save cannot cause a huge allocation. The
    // archive is marked as failed and the present records stay.
    if (count < 0 || count > kMaxSavedCount) {
        ZV_ASSERT_MSG(count >= 0 && count <= kMaxSavedCount, u"orbitBodyInfoCount");
        archive.MarkFailed();
        return;
    }
    Resize(count);
    for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) {
        // After a failure the remaining records are not read and stay as Resize left them.
        if (archive.HasFailed()) break;
        archive.ReadObject(u"orbitBodyInfo", *record);
    }
}

void AllPlayerOrbitBodyInfo::WriteContents(Archive& archive) {
    // The count goes first because the reader must create the records before it can fill them.
    archive.WriteInt(u"orbitBodyInfoCount", GetCount());
    for (std::unique_ptr<PlayerOrbitBodyInfo>& record : records) archive.WriteObject(u"orbitBodyInfo", *record);
}

}  // namespace Zorv
