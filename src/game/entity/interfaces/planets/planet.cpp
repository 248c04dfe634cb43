/*
 * Sets up a planet's state, saves and loads it, sums it into a checksum and repairs its entity
 * references. ReadContents and WriteContents walk the same keys in the same order, and the reader
 * also accepts two older layouts. Records held by the planet entity may be null, and the helpers
 * then put an empty object in their place. CheckReferencesAfterLoad belongs after the read, once
 * the listed entities can be asked for their parts.
 */
#include "game/entity/interfaces/planets/planet.h"

#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {
namespace {

// A record of the planet's that the planet entity may not hold yet: read into and written from
// an empty object in its place, so the section stays in step.
class EmptyRecord : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

// Fills an existing record in place and never creates one, so the planet entity must have built
// its records before the read for their state to be restored.
void ReadHeldRecord(Archive& archive, const Char* key, Archivable* record) {
    EmptyRecord empty;
    archive.ReadObject(key, record != nullptr ? *record : empty);
}

void WriteHeldRecord(Archive& archive, const Char* key, Archivable* record) {
    EmptyRecord empty;
    archive.WriteObject(key, record != nullptr ? *record : empty);
}

// A null record adds 0, so a planet without the record still has a defined sum.
template <class Record>
uint32_t HeldCheckSum(const Record* record) {
    return record != nullptr ? record->GetCheckSum() : 0u;
}

// The list is emptied first, so entries from before the read do not mix with the saved ones.
void ReadList(Archive& archive, const Char* key, Galaxy::EntityList& list) {
    list.Clear();
    ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &list);
    archive.ReadObject(key, reference);
}

void WriteList(Archive& archive, const Char* key, const Galaxy::EntityList& list) {
    ArchivableEntityPtrList<Galaxy::EntityList> reference(u"numEntities", &list);
    archive.WriteObject(key, reference);
}

// Takes the address of the caller's pointer, because the target is set through the reference while
// the object is read.
void ReadReference(Archive& archive, const Char* key, Entity** target) {
    ArchivableEntityPtr reference(u"entityID", target);
    archive.ReadObject(key, reference);
}

void WriteReference(Archive& archive, const Char* key, const Entity* source) {
    // The reference keeps the address of this local, which therefore has to live until WriteObject
    // has returned.
    const Entity* const value = source;
    ArchivableEntityPtr reference(u"entityID", &value);
    archive.WriteObject(key, reference);
}

// An invalid timer counts as 0 elapsed seconds, the same term as a timer that has only just
// started.
uint32_t TimerTerm(const Timer<1>& timer) { return CheckSum::Fletcher32(timer.IsValid() ? timer.GetElapsedTime() : 0.0f); }

}  // namespace

// The members take the constructor's parameter and not m_entity: m_entity is declared last in the
// class, so it is still unset while cultureInfo and elevators are being built.
IPlanet::IPlanet(Entity* entity) : cultureInfo(entity), elevators(entity), m_entity(entity) {
    planetAI.owner = entity;
    // The ruin record points back to this planet part, while the AI and the resources point to the
    // entity. The ruin's pointer is one reason the part must not be copied or moved.
    ruin.planet = this;
    resources.planet = entity;
    hasBeenBombedTimer.Start();
    beingColonizedTimer.Start();
    occupationVictoryTimer.Start();
    colonizedRealTimeTimer.Start();
}

// The order of the calls is the file format: a field added, removed or moved here needs the same
// change in WriteContents, and a version test if older saved games are still to be read.
void IPlanet::ReadContents(Archive& archive) {
    ReadList(archive, u"incomingEntryVehicles", incomingEntryVehicles);
    archive.ReadBool(u"hasBeenBombed", hasBeenBombed);
    archive.ReadObject(u"hasBeenBombedTimer", hasBeenBombedTimer);
    archive.ReadInt(u"lastBomberPlayerIndex", lastBomberPlayerIndex);
    archive.ReadInt(u"lastBomberEntityId", lastBomberEntityId);
    archive.ReadObject(u"planetAI", planetAI);
    archive.ReadObject(u"beingColonizedTimer", beingColonizedTimer);
    archive.ReadFloat(u"timeUntilColonized", timeUntilColonized);
    archive.ReadInt(u"colonizingPlayerIndex", colonizingPlayerIndex);
    archive.ReadObject(u"ruin", ruin);
    archive.ReadObject(u"resources", resources);
    ReadHeldRecord(archive, u"modules", modules);
    ReadHeldRecord(archive, u"bonuses", bonuses);
    ReadHeldRecord(archive, u"artifacts", artifacts);
    archive.ReadFloat(u"lastTimePlayerOwnerChanged", lastTimePlayerOwnerChanged);
    archive.ReadFloat(u"health", health);
    archive.ReadFloat(u"allegiance", allegiance);
    archive.ReadFloat(u"allegianceRate", allegianceRate);
    archive.ReadBool(u"hasRings", hasRings);
    ReadHeldRecord(archive, u"planetUpgrade", planetUpgrade);
    archive.ReadInt(u"homePlanetDistance", homePlanetDistance);
    ArchiveReader io(archive);
    // Counterpart of the count and the loop in WriteContents: the count comes first, then one
    // object per envoy entry under the same repeated key.
    io.List(u"planetaryEnvoyInfoCount", planetaryEnvoyInfo,
            [](auto& each, PlanetaryEnvoyBonusInfo& info) { each.Object(u"planetaryEnvoyInfo", info); });
    archive.ReadBool(u"isOccupationVictoryPlanet", isOccupationVictoryPlanet);
    // The galaxy keeps its own note of the victory planet, which is renewed from the flag. This
    // works only if the entity already belongs to a galaxy when it is read.
    if (isOccupationVictoryPlanet && m_entity != nullptr && m_entity->GetGalaxy() != nullptr) {
        m_entity->GetGalaxy()->SetOccupationVictoryPlanet(m_entity);
    }
    archive.ReadObject(u"occupationVictoryTimer", occupationVictoryTimer);
    const int version = g_SaveGameVersion;
    // A version of -1 is read as the current layout. For example, 193 takes this branch, 192 takes
    // the militia branch, and 38 takes neither and leaves the fields below as they were.
    if (version == -1 || version >= 193) {
        archive.ReadFloat(u"nextOutlawSpawnTime", nextOutlawSpawnTime);
        ReadList(archive, u"outlawShips", outlawShips);
        ReadReference(archive, u"outlawTargetPlanet", &outlawTargetPlanet);
        archive.ReadObject(u"minorFactionUnitsDef", minorFactionUnitsDef);
        archive.ReadFloat(u"nextMinorFactionSpawnTime", nextMinorFactionSpawnTime);
    } else if (version >= 39) {
        // The older militia keys fill the outlaw fields, so the rest of the game deals with one
        // set of names. The minor-faction fields have no counterpart in that layout and keep their
        // values.
        archive.ReadFloat(u"nextMilitiaSpawnTime", nextOutlawSpawnTime);
        ReadList(archive, u"militiaShips", outlawShips);
        ReadReference(archive, u"militiaTargetPlanet", &outlawTargetPlanet);
    }
}

// Writes only the newest layout, without any version test; the older key names exist solely on the
// reading side.
void IPlanet::WriteContents(Archive& archive) {
    WriteList(archive, u"incomingEntryVehicles", incomingEntryVehicles);
    archive.WriteBool(u"hasBeenBombed", hasBeenBombed);
    archive.WriteObject(u"hasBeenBombedTimer", hasBeenBombedTimer);
    archive.WriteInt(u"lastBomberPlayerIndex", lastBomberPlayerIndex);
    archive.WriteInt(u"lastBomberEntityId", lastBomberEntityId);
    archive.WriteObject(u"planetAI", planetAI);
    archive.WriteObject(u"beingColonizedTimer", beingColonizedTimer);
    archive.WriteFloat(u"timeUntilColonized", timeUntilColonized);
    archive.WriteInt(u"colonizingPlayerIndex", colonizingPlayerIndex);
    archive.WriteObject(u"ruin", ruin);
    archive.WriteObject(u"resources", resources);
    WriteHeldRecord(archive, u"modules", modules);
    WriteHeldRecord(archive, u"bonuses", bonuses);
    WriteHeldRecord(archive, u"artifacts", artifacts);
    archive.WriteFloat(u"lastTimePlayerOwnerChanged", lastTimePlayerOwnerChanged);
    archive.WriteFloat(u"health", health);
    archive.WriteFloat(u"allegiance", allegiance);
    archive.WriteFloat(u"allegianceRate", allegianceRate);
    archive.WriteBool(u"hasRings", hasRings);
    WriteHeldRecord(archive, u"planetUpgrade", planetUpgrade);
    archive.WriteInt(u"homePlanetDistance", homePlanetDistance);
    // The count has to precede the entries, since the reader learns from it how many objects
    // follow.
    archive.WriteInt(u"planetaryEnvoyInfoCount", static_cast<int>(planetaryEnvoyInfo.size()));
    for (PlanetaryEnvoyBonusInfo& info : planetaryEnvoyInfo) archive.WriteObject(u"planetaryEnvoyInfo", info);
    archive.WriteBool(u"isOccupationVictoryPlanet", isOccupationVictoryPlanet);
    archive.WriteObject(u"occupationVictoryTimer", occupationVictoryTimer);
    archive.WriteFloat(u"nextOutlawSpawnTime", nextOutlawSpawnTime);
    WriteList(archive, u"outlawShips", outlawShips);
    WriteReference(archive, u"outlawTargetPlanet", outlawTargetPlanet);
    archive.WriteObject(u"minorFactionUnitsDef", minorFactionUnitsDef);
    archive.WriteFloat(u"nextMinorFactionSpawnTime", nextMinorFactionSpawnTime);
}

// The terms are added in unsigned arithmetic, which wraps without error. An index of -1 becomes
// 0xFFFFFFFF, so two of them add up to 0xFFFFFFFE. Any change to what is summed must reach every
// program that compares these values.
uint32_t IPlanet::GetCheckSum() const {
    uint32_t sum = CheckSumOfEntities(incomingEntryVehicles) + (hasBeenBombed ? 1u : 0u) + TimerTerm(hasBeenBombedTimer);
    sum += static_cast<uint32_t>(lastBomberPlayerIndex) + static_cast<uint32_t>(lastBomberEntityId);
    sum += TimerTerm(beingColonizedTimer) + CheckSum::Fletcher32(timeUntilColonized) +
           static_cast<uint32_t>(colonizingPlayerIndex);
    sum += ruin.GetCheckSum() + resources.GetCheckSum() + HeldCheckSum(modules) + HeldCheckSum(bonuses) +
           HeldCheckSum(artifacts);
    sum += CheckSum::Fletcher32(lastTimePlayerOwnerChanged) + CheckSum::Fletcher32(health) +
           CheckSum::Fletcher32(allegiance) + CheckSum::Fletcher32(allegianceRate) + (hasRings ? 1u : 0u);
    sum += HeldCheckSum(planetUpgrade);
    sum += static_cast<uint32_t>(homePlanetDistance);
    // Being a plain sum, this part does not depend on the order of the envoy entries.
    for (const PlanetaryEnvoyBonusInfo& info : planetaryEnvoyInfo) sum += info.GetCheckSum();
    sum += (isOccupationVictoryPlanet ? 1u : 0u) + TimerTerm(occupationVictoryTimer) +
           CheckSum::Fletcher32(nextOutlawSpawnTime) + CheckSumOfEntities(outlawShips);
    // The target counts by its entity ID and not by its address, which would differ from one run
    // to the next.
    sum += outlawTargetPlanet != nullptr ? static_cast<uint32_t>(outlawTargetPlanet->GetEntityID()) : 0u;
    return sum;
}

void IPlanet::CheckReferencesAfterLoad() {
    // Works in two passes: the unwanted entries are collected first and removed afterwards,
    // because removing them inside the loop would change the list while it is being walked. Null
    // entries are dropped as well, and are tested first so that the keep functions may use their
    // argument without a check.
    const auto dropWithout = [](Galaxy::EntityList& list, bool (*keep)(const Entity*), const Char* report) {
        std::vector<Entity*> dropped;
        for (Entity* e : list) {
            if (e == nullptr || !keep(e)) dropped.push_back(e);
        }
        if (dropped.empty()) return;
        // Reports once per list, however many entries are dropped, and then goes on to remove
        // them.
        ZV_ASSERT_MSG(false, report);
        for (Entity* e : dropped) list.RemoveIfPresent(e);
    };
    dropWithout(outlawShips, [](const Entity* e) { return e->GetIDamagePtr() != nullptr; },
                u"outlawShip->GetIDamagePtr() != NULL");
    // The test here is the entry vehicle part, unlike the ships above, which are kept for their
    // damage part.
    dropWithout(incomingEntryVehicles, [](const Entity* e) { return e->GetIEntryVehiclePtr() != nullptr; },
                u"entryVehicle->GetIEntryVehiclePtr() != NULL");
    // No target at all is a normal state and passes silently; only an entity without a planet part
    // is reported and cleared.
    if (outlawTargetPlanet != nullptr && outlawTargetPlanet->GetIPlanetPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"outlawTargetPlanet->GetIPlanetPtr() != NULL");
        outlawTargetPlanet = nullptr;
    }
}

}  // namespace Zorv
