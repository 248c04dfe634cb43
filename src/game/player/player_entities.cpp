/*
 * Keeps a player's references to entities consistent while they are stored, summed, released and
 * cleared. Two tables in the same order, one of keys and one of member pointers, let one index
 * reach a list, its key and its position record, so most work is a loop over that index. The
 * references have to be gone before destruction, either one by one through OnEntityReleased or
 * together through Clear. Reading and writing follow the same sequence of fields, and a change to
 * one needs the same change in the other.
 */
#include "game/player/player_entities.h"

#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/entity_display_name.h"

namespace Zorv {

namespace {

// Entry i names the list at entry i of kListMembers. A list added or moved in one table alone
// would be stored under another list's key.
const Char* const kListKeys[PlayerEntities::kListCount] = {
    u"ownedFleets", u"ownedPlanets", u"ownedResourceExtractorPlanets", u"ownedTradePortOrbitBodies",
    u"ownedRefineryPlanets", u"ownedFrigates", u"ownedCapitalShips", u"ownedTitans", u"ownedPlanetModules",
    u"ownedResourceExtractors", u"ownedTradePorts", u"ownedRefineries", u"ownedStarBases",
    u"travelledWormHoleConnections", u"detectedOrbitBodies", u"detectedShips", u"phaseGateEndPoints",
};

// Returns the value held in the list, not its position. With 5 names and a counter of 7 the entry
// at 2 is taken and the counter becomes 8, so the names repeat after a full round.
int NextName(const PlayerEntities::NameIndexList& names, int& counter) {
    if (names.Size() == 0) return -1;
    // The counter only grows; a negative stored one is taken modulo the size as well.
    int at = counter % names.Size();
    // The remainder keeps the sign of the counter: -3 with 5 names gives -3, and adding 5 makes it
    // the valid index 2.
    if (at < 0) at += names.Size();
    ++counter;
    return names[at];
}

}  // namespace

PlayerEntities::PlayerEntities() = default;

PlayerEntities::~PlayerEntities() {
    ZV_ASSERT_MSG(homePlanet == nullptr, u"homePlanet == NULL");
    ZV_ASSERT_MSG(m_pFlagship == nullptr, u"m_pFlagship == NULL");
    for (int i = 0; i < kListCount; ++i) {
        if (GetList(i).Size() != 0) {
            FixedString<64> text;
            // The key makes the message name the list at fault, as in "ownedFleets.Size() == 0".
            text.Format(u"%s.Size() == 0", kListKeys[i]);
            ZV_ASSERT_MSG(false, text.CStr());
        }
    }
}

// An index out of range gives an empty string here, whereas GetList does not check its index.
const Char* PlayerEntities::GetListKey(int i) { return i >= 0 && i < kListCount ? kListKeys[i] : u""; }

// Pointers to members hold no object, so one static table serves every player; GetList and Lists
// bind it to their own object.
PlayerEntities::EntityList PlayerEntities::* const PlayerEntities::kListMembers[kListCount] = {
    &PlayerEntities::ownedFleets,          &PlayerEntities::ownedPlanets,
    &PlayerEntities::ownedResourceExtractorPlanets, &PlayerEntities::ownedTradePortOrbitBodies,
    &PlayerEntities::ownedRefineryPlanets, &PlayerEntities::ownedFrigates,
    &PlayerEntities::ownedCapitalShips,    &PlayerEntities::ownedTitans,
    &PlayerEntities::ownedPlanetModules,   &PlayerEntities::ownedResourceExtractors,
    &PlayerEntities::ownedTradePorts,      &PlayerEntities::ownedRefineries,
    &PlayerEntities::ownedStarBases,       &PlayerEntities::travelledWormHoleConnections,
    &PlayerEntities::detectedOrbitBodies,  &PlayerEntities::detectedShips,
    &PlayerEntities::phaseGateEndPoints};

FixedVector<PlayerEntities::EntityList*, PlayerEntities::kListCount> PlayerEntities::Lists() {
    FixedVector<EntityList*, kListCount> lists;
    for (EntityList PlayerEntities::* member : kListMembers) lists.Add(&(this->*member));
    return lists;
}

int PlayerEntities::GetNextCapitalShipNameIndex() { return NextName(capitalShipRandomNameIndex, capitalShipNameIndex); }
int PlayerEntities::GetNextStarBaseNameIndex() { return NextName(starBaseRandomNameIndex, starBaseNameIndex); }

void PlayerEntities::OnEntityReleased(const Entity* entity, int phase) {
    if (phase != 1 || entity == nullptr) return;
    if (homePlanet == entity) homePlanet = nullptr;
    if (m_pFlagship == entity) m_pFlagship = nullptr;
    // Has to come before the removal below: it looks the entity up in the member lists to learn
    // which wells it kept listed, and would find nothing afterwards.
    DropWellsOf(entity);
    Entity* const listed = const_cast<Entity*>(entity);
    // The loop takes in the well and detection lists too, so a released orbit body leaves those as
    // well.
    for (int i = 0; i < kListCount; ++i) m_Positions[i].Remove(GetList(i), listed);
}

// The name lists, their counters, the highest planet count and the star-lane flag keep their
// values.
void PlayerEntities::Clear() {
    homePlanet = nullptr;
    m_pFlagship = nullptr;
    for (int i = 0; i < kListCount; ++i) GetList(i).Clear();
}

uint32_t PlayerEntities::ComputeCheckSum() const {
    uint32_t sum = 0;
    // Entities enter the sum by ID, since their addresses differ from one run to the next; a null
    // pointer adds 0.
    sum += homePlanet != nullptr ? static_cast<uint32_t>(homePlanet->GetEntityID()) : 0u;
    sum += m_pFlagship != nullptr ? static_cast<uint32_t>(m_pFlagship->GetEntityID()) : 0u;
    // The cast is there because Lists() is not const.
    for (EntityList* list : const_cast<PlayerEntities*>(this)->Lists()) sum += CheckSum::FromEntityList(*list);
    for (int v : capitalShipRandomNameIndex) sum += static_cast<uint32_t>(v);
    sum += static_cast<uint32_t>(capitalShipNameIndex);
    for (int v : starBaseRandomNameIndex) sum += static_cast<uint32_t>(v);
    sum += static_cast<uint32_t>(starBaseNameIndex);
    sum += static_cast<uint32_t>(maxOwnedPlanetsCount);
    sum += hasTravelledStarLane ? 1u : 0u;
    return sum;
}

void PlayerEntities::ReadContents(Archive& archive) {
    ArchivableEntityPtr(u"homePlanet", &homePlanet).ReadContents(archive);
    ArchivableEntityPtr(u"m_pFlagship", &m_pFlagship).ReadContents(archive);
    for (int i = 0; i < kListCount; ++i) {
        // Entries from before the read must not remain next to the stored ones.
        GetList(i).Clear();
        ArchivableEntityPtrList<EntityList>(kListKeys[i], &GetList(i)).ReadContents(archive);
    }
    ArchiveReader io(archive);
    io.FixedList(u"capitalShipRandomNameIndexCount", capitalShipRandomNameIndex, kMaxNames,
                 ElementEntry(u"capitalShipRandomNameIndex"), 4);
    archive.ReadInt(u"capitalShipNameIndex", capitalShipNameIndex);
    // The elements are looked up under the count's key because WriteContents labels them so;
    // another key here would not match the stored form.
    io.FixedList(u"starBaseRandomNameIndexCount", starBaseRandomNameIndex, kMaxNames,
                 ElementEntry(u"starBaseRandomNameIndexCount"), 4);
    archive.ReadInt(u"starBaseNameIndex", starBaseNameIndex);
    archive.ReadInt(u"maxOwnedPlanetsCount", maxOwnedPlanetsCount);
    archive.ReadBool(u"hasTravelledStarLane", hasTravelledStarLane);
}

void PlayerEntities::WriteContents(Archive& archive) {
    // The language lets the address of an Entity* convert to this type but not to a plain const
    // Entity**, so the inner const is needed for the read-only view.
    const Entity* const* home = &homePlanet;
    const Entity* const* flagship = &m_pFlagship;
    ArchivableEntityPtr(u"homePlanet", home).WriteContents(archive);
    ArchivableEntityPtr(u"m_pFlagship", flagship).WriteContents(archive);
    for (int i = 0; i < kListCount; ++i) {
        const EntityList* list = &GetList(i);
        ArchivableEntityPtrList<EntityList>(kListKeys[i], list).WriteContents(archive);
    }
    ArchiveWriter io(archive);
    io.FixedList(u"capitalShipRandomNameIndexCount", capitalShipRandomNameIndex, kMaxNames,
                 ElementEntry(u"capitalShipRandomNameIndex"));
    archive.WriteInt(u"capitalShipNameIndex", capitalShipNameIndex);
    // The starbase values carry the count's label: the stored form has it so.
    io.FixedList(u"starBaseRandomNameIndexCount", starBaseRandomNameIndex, kMaxNames,
                 ElementEntry(u"starBaseRandomNameIndexCount"));
    archive.WriteInt(u"starBaseNameIndex", starBaseNameIndex);
    archive.WriteInt(u"maxOwnedPlanetsCount", maxOwnedPlanetsCount);
    archive.WriteBool(u"hasTravelledStarLane", hasTravelledStarLane);
}

void PlayerEntities::SetHomePlanet(Entity* planet, bool isLocalPlayer) {
    // Stored before the loop below, so that a lookup of the owner's home planet made there meets
    // the new one. The loop also runs when the planet is null or the player is not the local one.
    homePlanet = planet;
    if (planet != nullptr && isLocalPlayer) {
        PostGameEvent(u"PlayerCapitalPlanetChanged", u"IDS_GAMEMESSAGE_HOMEPLANETCHANGED", GetEntityDisplayName(planet));
    }
    // Every owned planet's allegiance follows its jumps from the home planet: measure them again.
    for (Entity* owned : ownedPlanets) {
        IPlanet* part = owned != nullptr ? owned->GetIPlanetPtr() : nullptr;
        if (part == nullptr) continue;
        part->homePlanetDistance = part->ComputeHomePlanetDistance(part->GetOwnerCapitalPlanet(), part->GetOwnerIndex());
    }
}

int PlayerEntities::GetNonMinorFactionCapitalShipCount() const {
    int count = 0;
    for (const Entity* ship : ownedCapitalShips) {
        const IMinorFactionOwned* minor = ship != nullptr ? ship->GetIMinorFactionOwnedPtr() : nullptr;
        // A ship counts when it has no minor-faction part or when that part's index is -1. Of four
        // entries, one null, one held by faction player 3 and two with index -1, the result is 2.
        if (ship != nullptr && (minor == nullptr || minor->minorFactionPlayerIndex == -1)) ++count;
    }
    return count;
}

}  // namespace Zorv
