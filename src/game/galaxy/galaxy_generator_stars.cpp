// Galaxy creation: stars and planets, their lanes, the flagships and the occupation planet,
// the vertical scatter and the scripted triggers.
#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// An entity without a name part is left alone, but the entity itself must not be null.
void SetName(Entity* entity, const Char* text) {
    if (IName* name = entity->GetINamePtr()) name->name = text;
}

// Accepts null and gives null when there is no spatial part. The pointer leads into the entity's
// own basis, so it shows later moves and must not outlive the entity.
const GalaxyPosition* PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? &spatial->basis.Pos : nullptr;
}

// The entry at the position of a list of entities, or null past its end (reported).
Entity* EntryAt(const Galaxy::EntityList& list, int position) {
    // The list is walked from its start, so the cost grows with the position. A negative position
    // matches nothing and ends in the assertion, which is why callers filter it out.
    int i = 0;
    for (Entity* entity : list) {
        if (i++ == position) return entity;
    }
    ZV_ASSERT_MSG(false, u"index < Size()");
    return nullptr;
}

}  // namespace

// Finishes one star completely, with planets, lanes, owners, items and radius, before it starts
// the next. The name pool is shared by all the stars, while the condition cache and the item group
// counter start anew for each. Draws come from the generator's stream along the way, so the order
// of records and steps affects the galaxy that a seed gives.
void GalaxyGenerator::CreateStars() {
    NamePool namePool;
    EntityVector createdStars;
    const GalaxyScenarioDef* catalogue = Catalogue();
    for (const GalaxyScenarioStar& record : scenario->stars) {
        if (!ProbabilityDraw(record.spawnProbability)) continue;
        const EntityDefName type = GalaxyScenario::ResolveTypeName(Stream(), record.type.CStr(), scenario->availableStarTypes,
                                                                   scenario->availableOrbitBodyTypes);
        Entity* star = AddStar(type);
        if (star == nullptr) continue;
        // Positions must be set before any lane is made, because CreatePlanetConnection measures
        // the length once, at creation.
        SetPosition(star, scenario->ToGalaxyPosition(record.pos));
        SetName(star, GetInGameName(namePool.nextStarName, namePool.starNameIndices, record.nameInfo));

        EntityVector createdPlanets;
        CreatePlanetsOfStar(namePool, createdPlanets, record, star);
        // The star itself is not yet in createdStars, so it is linked only to the earlier ones.
        // Three stars get 0, 1 and 2 such lanes, three in all, and each pair is joined once.
        CreateStarConnections(record, star, createdPlanets, createdStars);

        // Shared by the colonization and all the templates of this star, so it must live until the
        // loop below has ended.
        ConditionCache conditionCache;
        ColonizeStarPlanets(conditionCache, record, createdPlanets);

        // Runs on across all the planets of the star; both template calls get its address and so
        // continue the same count.
        int itemGroupCounter = 0;
        for (const GalaxyScenarioPlanet& planetRecord : record.planets) {
            // The record is matched by design name and not by its place, since records that did
            // not spawn shift the places in createdPlanets. Such records give null and are
            // skipped.
            Entity* planet = FindPlanetByDesignName(planetRecord, createdPlanets);
            if (planet == nullptr) continue;
            // The default template is chosen by the planet's definition and added before the
            // record's own items.
            if (planetRecord.useDefaultTemplate && catalogue != nullptr && planet->GetDef() != nullptr) {
                const Char* name = catalogue->GetDefaultTemplateName(planet->GetDef()->name);
                if (name != nullptr && name[0] != 0) AddTemplate(planet, conditionCache, &itemGroupCounter, name);
            }
            AddPlanetItemsTemplate(planet, conditionCache, &itemGroupCounter, &planetRecord.planetItems);
        }
        AddPlanetEntities(record);
        AddStarEntities(star, record);

        // The distances come first, because the reset that follows reads them for the allegiance.
        // Both calls, like the loop below, go over all the planets of the galaxy so far, not just
        // those of this star.
        UpdateHomePlanetDistances();
        ResetPlanetHealthAndAllegiance();
        for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) {
            IPlanet* part = planet->GetIPlanetPtr();
            if (part == nullptr) continue;
            const int owner = part->GetOwnerIndex();
            // Artifacts are discovered only for a planet with an owner, while the bonuses below
            // depend on the planet's upgrade stage and not on ownership.
            if (part->artifacts != nullptr && owner != -1) part->artifacts->DiscoverArtifact(owner, true);
            if (part->bonuses != nullptr && part->planetUpgrade != nullptr) {
                part->bonuses->DiscoverBonusesAtLevel(
                    part->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).currentStage);
            }
        }
        // Needs the final positions of the star's planets, so it comes after they have all been
        // placed.
        UpdatePlanetExtentsRadius(star);
        createdStars.push_back(star);
    }
}

// Appends only the planets that were really created, so createdPlanets has no gaps and its places
// can differ from those of the records. Lane ends are given as places in this list.
void GalaxyGenerator::CreatePlanetsOfStar(NamePool& namePool, EntityVector& createdPlanets,
                                          const GalaxyScenarioStar& starRecord, Entity* star) {
    for (const GalaxyScenarioPlanet& record : starRecord.planets) {
        // Tested before the type is resolved, so a record that does not spawn takes nothing from
        // the stream for its type or name.
        if (!ProbabilityDraw(record.spawnProbability)) continue;
        const EntityDefName type = GalaxyScenario::ResolveTypeName(Stream(), record.type.CStr(), scenario->availablePlanetTypes,
                                                                   scenario->availableOrbitBodyTypes);
        Entity* planet = AddPlanet(type, star, &record);
        if (planet == nullptr) continue;
        SetPosition(planet, scenario->ToGalaxyPosition(record.pos));
        SetName(planet, GetInGameName(namePool.nextPlanetName, namePool.planetNameIndices, record.nameInfo));
        // The design name is kept in the generator's list, paired with the entity, and also in the
        // planet part when there is one.
        m_planetDesignNames.emplace_back(planet, record.nameInfo.designName);
        if (IPlanet* part = planet->GetIPlanetPtr()) part->designName = record.nameInfo.designName;
        createdPlanets.push_back(planet);
    }
}

// Returns the first planet whose design name compares equal, so names need to differ within the
// given list for each record to find its own planet. Null means that no planet of that name was
// created.
Entity* GalaxyGenerator::FindPlanetByDesignName(const GalaxyScenarioPlanet& record, const EntityVector& planets) const {
    for (Entity* planet : planets) {
        if (StringLibrary::Compare(GetPlanetDesignName(planet), record.nameInfo.designName.CStr()) == 0) return planet;
    }
    return nullptr;
}

// Stores for each planet its distance from its owner's capital planet.
// ResetPlanetHealthAndAllegiance uses the stored value, so this has to run before it.
void GalaxyGenerator::UpdateHomePlanetDistances() {
    for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) {
        IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr) continue;
        part->homePlanetDistance = part->ComputeHomePlanetDistance(part->GetOwnerCapitalPlanet(), part->GetOwnerIndex());
    }
}

// Sets health to the maximum and allegiance to the base value for the stored home distance,
// replacing whatever was there. Call it after anything that changes an owner, a maximum or a
// distance during creation.
void GalaxyGenerator::ResetPlanetHealthAndAllegiance() {
    for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) {
        IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr) continue;
        part->health = part->GetMaxHealth();
        part->allegiance = part->GetBaseAllegianceAtDistance(part->homePlanetDistance);
    }
}

// The radius reaches from the star to the far edge of the outermost planet's move area. Planets at
// distances 100 and 90 with move areas of 20 and 40 give 120 and 130, so the result is 130: the
// farthest planet does not always decide. A star without planets gets 0.
void GalaxyGenerator::UpdatePlanetExtentsRadius(Entity* star) {
    IStar* part = star != nullptr ? star->GetIStarPtr() : nullptr;
    const IParent* parent = star != nullptr ? star->GetIParentPtr() : nullptr;
    const GalaxyPosition* starPosition = PositionOf(star);
    if (part == nullptr) return;
    float radius = 0.0f;
    if (parent != nullptr && starPosition != nullptr) {
        for (Entity* planet : parent->GetPlanets()) {
            const GalaxyPosition* position = PositionOf(planet);
            const IOrbitBody* body = planet->GetIOrbitBodyPtr();
            if (position == nullptr) continue;
            // A planet without an orbit body counts with its distance alone.
            const float sum = starPosition->GetVectorTo(*position).GetLength() + (body != nullptr ? body->GetMoveAreaRadius() : 0.0f);
            radius = std::max(radius, sum);
        }
    }
    part->planetExtentsRadius = radius;
}

// Moves stars and planets along the up axis by a random amount between -r and r. It reads
// planetExtentsRadius, so UpdatePlanetExtentsRadius must have run for the stars first.
void GalaxyGenerator::ScatterVertically() {
    for (Entity* star : m_galaxy.GetEntityListOfType(EntityType::Star)) {
        const IStar* part = star->GetIStarPtr();
        const ISpatial* spatial = star->GetISpatialPtr();
        if (part == nullptr || spatial == nullptr) continue;
        const float r = part->planetExtentsRadius;
        // With r = 100, a draw of 0.75 gives -100 + 150 = 50. A star whose radius is 0 takes its
        // draw too but stays where it is.
        const float v = -r + Stream().GetRandomFloat() * 2.0f * r;
        SetPosition(star, GalaxyPosition(spatial->basis.Pos, spatial->basis.Rot.GetUp() * v));
    }
    for (Entity* planet : m_galaxy.GetEntityListOfType(EntityType::Planet)) {
        const IChild* child = planet->GetIChildPtr();
        Entity* star = child != nullptr ? child->GetStar() : nullptr;
        const ISpatial* starSpatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        const ISpatial* spatial = planet->GetISpatialPtr();
        if (starSpatial == nullptr || spatial == nullptr) continue;
        // The range for a planet is the spatial radius of its star, not the extent of the planet
        // system used above.
        const float r = starSpatial->radius;
        const float v = -r + Stream().GetRandomFloat() * 2.0f * r;
        // The offset follows the star's up axis, not the planet's, so all planets of a star are
        // shifted along one common direction.
        SetPosition(planet, GalaxyPosition(spatial->basis.Pos, starSpatial->basis.Rot.GetUp() * v));
    }
}

// ---- Lanes ----

Entity* GalaxyGenerator::CreatePlanetConnection(Entity* a, Entity* b, int type) {
    Entity* connection = m_galaxy.CreateEntity(EntityDefName(u"PlanetConnection"));
    IPlanetConnection* part = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
    if (part == nullptr) return connection;
    part->endA = a;
    part->endB = b;
    part->type = type;
    float length = 0.0f;
    const GalaxyPosition* pa = PositionOf(a);
    const GalaxyPosition* pb = PositionOf(b);
    // The length stays 0 when both ends are the same entity or one has no position; these cases
    // are logged below in the same way as two bodies at one spot.
    if (a != b && pa != nullptr && pb != nullptr) length = pa->GetVectorTo(*pb).GetLength();
    part->length = length;
    if (length == 0.0f) {
        ZV_LOG(u"*** warning - overlapping planets detected ***\n");
    }
    // Each end needs the lane in its own list, as the connection's endA and endB lead only from
    // the lane to the bodies.
    if (IOrbitBody* body = a != nullptr ? a->GetIOrbitBodyPtr() : nullptr) body->AddConnection(connection);
    if (IOrbitBody* body = b != nullptr ? b->GetIOrbitBodyPtr() : nullptr) body->AddConnection(connection);
    return connection;
}

// Makes the lanes within one star's system from its record, then links the star to those created
// before it. It must be called before the star is added to createdStars, or the star would get a
// lane to itself.
void GalaxyGenerator::CreateStarConnections(const GalaxyScenarioStar& starRecord, Entity* star,
                                            const EntityVector& createdPlanets, const EntityVector& createdStars) {
    // An end names the star (-1) or a planet by its place among the planets created for the
    // star: a planet record that did not spawn moves the later ones up.
    auto end = [&](int index) -> Entity* {
        if (index == -1) return star;
        // With two planets created, the valid places are 0 and 1; a 2 is reported and gives null,
        // and the lane is dropped.
        if (index < 0 || index >= static_cast<int>(createdPlanets.size())) {
            ZV_ASSERT_MSG(false, u"planetIndex < createdPlanets.Size()");
            return nullptr;
        }
        return createdPlanets[static_cast<size_t>(index)];
    };
    for (const GalaxyScenarioConnection& connection : starRecord.connections) {
        if (!ProbabilityDraw(connection.spawnProbability)) continue;
        Entity* a = end(connection.planetIndexA);
        Entity* b = end(connection.planetIndexB);
        if (a == nullptr || b == nullptr) continue;
        CreatePlanetConnection(a, b, connection.type);
    }
    // These lanes depend on no record and no probability: every earlier star is joined to this one
    // by a phase lane.
    for (Entity* other : createdStars) CreatePlanetConnection(star, other, PlanetConnectionType::PhaseLane);
}

// Links bodies of different stars by index, so all stars and planets named by the records must
// exist already. Star indices count places in the galaxy's star list, and planet indices count
// places among that star's planets.
void GalaxyGenerator::CreateInterStarConnections() {
    const Galaxy::EntityList& stars = m_galaxy.GetEntityListOfType(EntityType::Star);
    auto end = [&](Entity* star, int planetIndex) -> Entity* {
        // Covers two cases at once: -1 stands for the star itself, and a missing star is passed on
        // as null.
        if (star == nullptr || planetIndex == -1) return star;
        const IParent* parent = star->GetIParentPtr();
        // The range is tested here so that a planet index past the end drops the lane quietly
        // instead of reaching the assertion in EntryAt.
        if (parent == nullptr || planetIndex < 0 || planetIndex >= parent->GetPlanets().Size()) return nullptr;
        return EntryAt(parent->GetPlanets(), planetIndex);
    };
    for (const GalaxyScenarioInterStarConnection& connection : scenario->interStarConnections) {
        // A negative star index gives null without a report, while one past the end is reported by
        // EntryAt; either way the lane is skipped.
        Entity* starA = connection.starIndexA >= 0 ? EntryAt(stars, connection.starIndexA) : nullptr;
        Entity* starB = connection.starIndexB >= 0 ? EntryAt(stars, connection.starIndexB) : nullptr;
        Entity* a = end(starA, connection.planetIndexA);
        Entity* b = end(starB, connection.planetIndexB);
        if (a == nullptr || b == nullptr) continue;
        CreatePlanetConnection(a, b, connection.type);
    }
}

// ---- Flagships and the occupation planet ----

void GalaxyGenerator::CreateOccupationPlanets() {
    const GameOptions& options = m_galaxy.GetGalaxySetup().gameOptions;
    if (options.flagshipVictoryEnabled) {
        for (Entity* player : m_galaxy.GetEntityListOfType(EntityType::Player)) {
            IPlayer* part = player->GetIPlayerPtr();
            // NPC players have indices from 10 up and get no flagship.
            if (part == nullptr || part->GetIndex() < 0 || part->GetIndex() > 9) continue;
            Entity* home = part->GetEntities().homePlanet;
            if (home == nullptr || part->GetPlayerDef() == nullptr) continue;
            part->GetEntities().m_pFlagship = IShipBuilder::CreateShipAtBuilder(part->GetPlayerDef()->entities.flagship,
                                                                                part->GetIndex(), -1, false, home, nullptr, true);
        }
    }
    const bool created = g_Game != nullptr && g_Game->IsGameCreated();
    // This return skips only the occupation planet; the flagships above are already made.
    if (!created || m_galaxy.GetGalaxySetup().tutorialType != -1 || !options.occupationVictoryEnabled ||
        g_GameplayConstants == nullptr) {
        return;
    }
    const VictoryData& victory = g_GameplayConstants->victoryData;
    NamePool namePool;
    // Finds the largest y of all star and planet records, whether they spawned or not, but never
    // less than 0.
    int maxY = 0;
    for (const GalaxyScenarioStar& star : scenario->stars) {
        maxY = std::max(maxY, star.pos.y);
        for (const GalaxyScenarioPlanet& planet : star.planets) maxY = std::max(maxY, planet.pos.y);
    }
    Entity* star = AddStar(victory.occupationVictoryStarType);
    ZV_ASSERT_MSG(star != nullptr, u"connectedStar != 0");
    if (star == nullptr) return;
    // The new star goes beyond the rest of the map: with maxY = 250 it stands at (0, 350), and its
    // planet below at (0, 330).
    SetPosition(star, scenario->ToGalaxyPosition(Point{0, maxY + 100}));
    const GalaxyScenarioNameInfo noName;
    SetName(star, GetInGameName(namePool.nextStarName, namePool.starNameIndices, noName));
    // No scenario record stands behind this planet, hence the null; its name and items are
    // supplied separately below.
    Entity* planet = AddPlanet(victory.occupationVictoryPlanetType, star, nullptr);
    ZV_ASSERT_MSG(planet != nullptr, u"occupiedPlanet != 0");
    if (planet == nullptr) return;
    SetPosition(planet, scenario->ToGalaxyPosition(Point{0, maxY + 100 - 20}));
    SetName(planet, GetInGameName(namePool.nextPlanetName, namePool.planetNameIndices, noName));
    m_planetDesignNames.emplace_back(planet, FixedString<64>(u"OccupationPlanet"));
    m_galaxy.GetGalaxySetup().occupationVictoryPlanet = planet;
    if (IPlanet* part = planet->GetIPlanetPtr()) part->isOccupationVictoryPlanet = true;
    // The template gets an empty cache of its own and no item group counter, as it shares nothing
    // with the planets of the scenario's stars.
    ConditionCache noCache;
    AddTemplate(planet, noCache, nullptr, victory.occupationVictoryPlanetTemplate.CStr());
    CreatePlanetConnection(star, planet, PlanetConnectionType::PhaseLane);
    for (Entity* other : m_galaxy.GetEntityListOfType(EntityType::Star)) {
        // The star is already in the galaxy's list, so it has to be left out here, or it would get
        // a lane of length 0 to itself.
        if (other != star) CreatePlanetConnection(star, other, PlanetConnectionType::PhaseLane);
    }
    // The new planet missed the passes made in CreateStars, so they are repeated in the same
    // order: distances, then health and allegiance, then the star's radius.
    UpdateHomePlanetDistances();
    ResetPlanetHealthAndAllegiance();
    UpdatePlanetExtentsRadius(star);
}

// ---- Triggers ----

void GalaxyGenerator::CreateTriggers() {
    auto defNameOf = [](const FixedString<256>& text) {
        std::u16string cut(text.CStr());
        // Definition names are cut to 80 characters before conversion: a text of 100 characters
        // keeps its first 80, and shorter ones pass unchanged.
        if (cut.size() > 80) cut.resize(80);
        return EntityDefName(cut.c_str());
    };
    for (const GalaxyScenarioTrigger& record : scenario->triggers) {
        Entity* entity = m_galaxy.CreateEntity(EntityDefName(u"Trigger"));
        ITrigger* trigger = entity != nullptr ? entity->GetITriggerPtr() : nullptr;
        if (trigger == nullptr) continue;
        trigger->event.type = record.event.type;
        trigger->event.entityID = record.event.resolvedId;
        trigger->event.extraInt = record.event.level;
        trigger->event.defName = defNameOf(record.event.name1);
        for (const GalaxyScenarioAction& action : record.actions) {
            ITriggerAction added;
            added.type = action.type;
            // The first name is passed on as text at its full length, while the second becomes a
            // definition name and goes through the cut above.
            added.stringParam = action.name1;
            added.intParam = action.resolvedId1;
            added.intParam2 = action.resolvedId2;
            added.floatParam = action.value;
            added.defName = defNameOf(action.name2);
            // Appending keeps the actions in the order of the record.
            trigger->actions.push_back(added);
        }
    }
}

}  // namespace Zorv
