/*
 * Builds small scenario objects with fixed contents: the settings for a random galaxy, a finished
 * two-star scenario, and a catalogue that maps type names to entity definitions. Each builder
 * fills a local object and returns it by value, so calls share no state and one caller's changes
 * can't reach another's. The parts refer to each other by name or by position in a list, so the
 * order of the Add calls and the spelling of the strings are part of the data. Two file-local
 * helpers turn brace lists into the name lists of item and planet groups.
 */
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {

// Sets just the design name and the type; every other field keeps the default its class gives it,
// so a caller that needs credits, a team or a race fills them in afterwards.
GalaxyScenarioPlayer MakeScenarioPlayer(const Char* designName, GalaxyScenarioPlayer::PlayerType::Enum type) {
    GalaxyScenarioPlayer player;
    player.nameInfo.designName = designName;
    player.playerType = type;
    return player;
}

namespace {

// The types go into the group in the order of the brace list, and duplicates are kept. The counts
// are stored as given, so the caller must keep minCount no greater than maxCount.
GalaxyScenarioRandomizer::PlanetGroup Group(int minCount, int maxCount, std::initializer_list<const Char*> types) {
    GalaxyScenarioRandomizer::PlanetGroup group;
    group.minCount = minCount;
    group.maxCount = maxCount;
    for (const Char* type : types) group.planetTypeNames.Add(FixedString<256>(type));
    return group;
}

// The condition's parameter is text even where it holds a number, and it is separate from the
// colonize chance: a call may pass u"0.5" for the first and 0.25f for the second. An empty item
// list is allowed and leaves the group without items.
GalaxyScenarioPlanetItemsGroup ItemsGroup(GalaxyScenarioItemSpawnConditionType::Enum condition, const Char* param,
                                          const Char* owner, float chance, std::initializer_list<const Char*> items) {
    GalaxyScenarioPlanetItemsGroup group;
    group.condition.type = condition;
    group.condition.param = param;
    group.owner = owner;
    group.colonizeChance = chance;
    for (const Char* item : items) group.items.Add(FixedString<256>(item));
    return group;
}

}  // namespace

// Every fraction used here is a sum of powers of two, such as 0.375 = 1/4 + 1/8, so a float holds
// it exactly and a comparison for equality is not upset by rounding. A value such as 0.1 would
// lose that.
GalaxyScenarioRandomizer::Params MakeRandomizerParams() {
    GalaxyScenarioRandomizer::Params params;
    params.starPosOffsetRange.minPercentage = 1.25f;
    params.starPosOffsetRange.maxPercentage = 1.75f;
    // A reference into params, so the assignments below change the object that is returned; a
    // plain copy would lose them.
    GalaxyScenarioRandomizer::PlayerParams& player = params.playerParams;
    player.startingCredits = 1500;
    player.startingMetal = 400;
    player.startingCrystal = 150;
    player.homePlanetType = u"Terran";
    player.homePlanetStarRadiusRange.minPercentage = 0.5f;
    player.homePlanetStarRadiusRange.maxPercentage = 0.75f;
    player.areExtraPlanetsColonized = true;
    player.extraPlanetsMaxRadius = 3000.0f;
    player.extraPlanetsRadiusRange.minPercentage = 0.25f;
    player.extraPlanetsRadiusRange.maxPercentage = 1.0f;
    player.extraPlanetGroups.Add(Group(1, 4, {u"Asteroid", u"Ice"}));
    // The two stars differ in type, radius (10000 and 10001) and player limit (2 and 3), so a
    // mix-up of their order shows.
    for (int s = 0; s < 2; ++s) {
        GalaxyScenarioRandomizer::StarParams star;
        star.type = s == 0 ? u"Star" : u"BlueStar";
        star.radius = 10000.0f + static_cast<float>(s);
        star.connectionStarRadiusRange = 0.5f;
        star.connectionChance = 0.25f;
        star.maxPlayerCount = 2 + s;
        // Just the second star gets a ring, so the result covers both an empty ring list and a
        // filled one.
        if (s == 1) {
            GalaxyScenarioRandomizer::StarRingParams ring;
            ring.starRadiusRange.minPercentage = 0.125f;
            ring.starRadiusRange.maxPercentage = 0.375f;
            ring.militiaColonizationPerc = 0.5f;
            ring.planetGroups.Add(Group(2, 6, {u"Wormhole"}));
            star.rings.Add(ring);
        }
        params.stars.Add(star);
    }
    return params;
}

// Gives neighbouring fields different values where it can, so that a field read from the wrong
// place shows up as a wrong number. Stars, planets and players are referred to by index or name
// further down, so adding, removing or reordering one means checking the connections, owners and
// triggers too.
GalaxyScenario MakeFixedScenario() {
    GalaxyScenario scenario;
    scenario.isBrowsable = true;
    scenario.browsePictureName = u"MapPicture";
    scenario.browseName = u"Twin Suns";
    scenario.browseDescription = u"Two stars";
    scenario.isFirstCapitalShipIsFlagship = false;
    scenario.randomizeStartingPositions = false;
    scenario.planetArtifactDensity = 0.5f;
    scenario.planetBonusDensity = 1.5f;
    // Normal levels run from 1 to 6 and quick-start levels from 11 to 16, so neither the two
    // arrays nor two paths can be confused. The bound is a literal and must not exceed the size of
    // either array.
    for (int path = 0; path < 6; ++path) {
        scenario.normalStartHomePlanetUpgradeLevels[path] = path + 1;
        scenario.quickStartHomePlanetUpgradeLevels[path] = path + 11;
    }
    scenario.recommendedGameTypes.Add(GalaxyScenarioGameType::Solo);
    scenario.recommendedGameTypes.Add(GalaxyScenarioGameType::FFA);
    scenario.metersPerGalaxyUnit = 2.0f;
    scenario.pixelsPerGalaxyUnit = 0.25f;
    scenario.galaxyWidth = 800.0f;
    scenario.galaxyHeight = 600.0f;
    // These two ids are set by hand and not counted from the lists: the scenario holds two stars
    // and three planets.
    scenario.nextStarNameUniqueId = 3;
    scenario.nextPlanetNameUniqueId = 7;
    scenario.dlcID = 42u;

    for (int s = 0; s < 2; ++s) {
        GalaxyScenarioStar star;
        star.nameInfo.designName = s == 0 ? u"Sol" : u"Vega";
        star.nameInfo.inGameName = s == 0 ? u"IDS_STARNAME_SOL" : u"";
        star.type = u"Star";
        // Gives (100, 300) for the first star and (300, 250) for the second.
        star.pos = {100 + s * 200, 300 - s * 50};
        star.radius = 5000.0f;
        star.spawnProbability = 0.75f;
        // The first star has two planets and the second has one. The connections below rely on
        // these counts, since they name planets by index within their star.
        const int planetCount = s == 0 ? 2 : 1;
        for (int p = 0; p < planetCount; ++p) {
            GalaxyScenarioPlanet planet;
            // Index 0 is "Home" under both stars, so this design name is not unique in the
            // scenario; a star index and a planet index together tell the planets apart.
            planet.nameInfo.designName = p == 0 ? u"Home" : u"Rock";
            planet.owner = p == 0 ? u"PlayerA" : u"";
            planet.type = p == 0 ? u"Terran" : u"Asteroid";
            planet.pos = {10 * (p + 1), -20 * (p + 1)};
            planet.isHomePlanet = p == 0;
            // The ten upgrade levels count from 1 to 10 without a repeat, so two swapped fields
            // can't go unnoticed.
            planet.normalStartUpgradeLevelForPopulation = 1;
            planet.normalStartUpgradeLevelForCivilianModules = 2;
            planet.normalStartUpgradeLevelForTacticalModules = 3;
            planet.normalStartUpgradeLevelForArtifacts = 4;
            planet.normalStartUpgradeLevelForInfrastructure = 5;
            planet.quickStartUpgradeLevelForPopulation = 6;
            planet.quickStartUpgradeLevelForCivilianModules = 7;
            planet.quickStartUpgradeLevelForTacticalModules = 8;
            planet.quickStartUpgradeLevelForArtifacts = 9;
            planet.quickStartUpgradeLevelForInfrastructure = 10;
            planet.spawnProbability = 0.5f;
            planet.planetItems.templateName = u"OwnItems";
            planet.planetItems.groups.Add(
                ItemsGroup(GalaxyScenarioItemSpawnConditionType::NoPlanetOwnerWithChance, u"0.5", u"Militia", 0.25f,
                           {u"Bonus"}));
            // True for the second planet alone, although both planets carry an item group of their
            // own, so the flag and the groups vary independently.
            planet.useDefaultTemplate = p != 0;
            GalaxyScenarioEntity entity;
            entity.designName = u"Guard";
            entity.type = u"Frigate";
            entity.owner = u"PlayerA";
            entity.pos = {1.0f, 2.0f, 3.0f};
            planet.entities.Add(entity);
            // Asteroids go on the first planet of each star; "Rock" keeps an empty list.
            if (p == 0) {
                GalaxyScenarioAsteroid asteroid;
                asteroid.maxRefineryCount = 2;
                asteroid.extractionRate = 0.5f;
                asteroid.refineryRate = 1.5f;
                asteroid.pos = {4.0f, 5.0f, 6.0f};
                asteroid.type.SetName(u"AsteroidMetal");
                planet.asteroids.Add(asteroid);
            }
            star.planets.Add(planet);
        }
        // A lane needs two planets of the same star, and the second star has just one, so its
        // connection list stays empty.
        if (s == 0) {
            GalaxyScenarioConnection lane;
            lane.planetIndexA = 0;
            lane.planetIndexB = 1;
            lane.spawnProbability = 0.875f;
            lane.type = PlanetConnectionType::PhaseLane;
            star.connections.Add(lane);
        }
        GalaxyScenarioEntity beacon;
        beacon.designName = u"Beacon";
        beacon.type = u"Cosmetic";
        beacon.pos = {-1.0f, 0.0f, 1.0f};
        star.entities.Add(beacon);
        scenario.stars.Add(star);
    }
    // Joins planet 1 of star 0 ("Rock") to planet 0 of star 1 ("Home"). The indices are the order
    // in which the loops above added them.
    GalaxyScenarioInterStarConnection between;
    between.starIndexA = 0;
    between.planetIndexA = 1;
    between.starIndexB = 1;
    between.planetIndexB = 0;
    between.spawnProbability = 0.625f;
    between.type = PlanetConnectionType::Wormhole;
    scenario.interStarConnections.Add(between);

    // The fully filled player. Its design name must stay "PlayerA", the text that planets,
    // entities and trigger actions use for it.
    GalaxyScenarioPlayer first = MakeScenarioPlayer(u"PlayerA", GalaxyScenarioPlayer::PlayerType::Normal);
    first.nameInfo.inGameName = u"Ann";
    first.overrideRaceName = u"TechLoyalist";
    first.teamIndex = 0;
    first.startingCredits = 100;
    first.startingMetal = 200;
    first.startingCrystal = 300;
    first.themeGroup = u"Themes";
    first.themeIndex = 2;
    first.pictureGroup = u"Pictures";
    first.pictureIndex = 3;
    scenario.players.Add(first);
    // Left at its defaults apart from name and type, as a contrast to the filled player before it.
    scenario.players.Add(MakeScenarioPlayer(u"PlayerB", GalaxyScenarioPlayer::PlayerType::Normal));
    GalaxyScenarioPlayer faction = MakeScenarioPlayer(u"Faction", GalaxyScenarioPlayer::PlayerType::NPCMinorFaction);
    faction.minorFactionPlayerDefName = u"MinorFactionTraders";
    scenario.players.Add(faction);

    GalaxyScenarioTrigger buff;
    buff.event.type = TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X;
    buff.event.name1 = u"BuffShield";
    buff.event.name2 = u"Guard";
    buff.event.level = 2;
    // Two default conditions: what matters here is a list with more than one element, while the
    // second trigger has none.
    buff.conditions.Add(GalaxyScenarioCondition());
    buff.conditions.Add(GalaxyScenarioCondition());
    // The three actions use different fields: this one and the next fill three names, and the last
    // fills a value and one name.
    GalaxyScenarioAction message;
    message.type = TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A;
    message.name1 = u"Hello";
    message.name2 = u"PlayerB";
    message.name3 = u"PlayerA";
    buff.actions.Add(message);
    GalaxyScenarioAction spawn;
    spawn.type = TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B;
    spawn.name1 = u"Beacon";
    spawn.name2 = u"Frigate";
    spawn.name3 = u"PlayerA";
    buff.actions.Add(spawn);
    GalaxyScenarioAction experience;
    experience.type = TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A;
    experience.value = 12.5f;
    experience.name1 = u"Guard";
    buff.actions.Add(experience);
    scenario.triggers.Add(buff);
    // The smaller trigger, with no conditions and a single action that sets nothing but its type.
    GalaxyScenarioTrigger research;
    research.event.type = TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A;
    research.event.name1 = u"ResearchArmor";
    research.event.level = 3;
    research.event.name2 = u"PlayerA";
    GalaxyScenarioAction end;
    end.type = TriggerActionType::END_CURRENT_GAME;
    research.actions.Add(end);
    scenario.triggers.Add(research);

    GalaxyScenarioPlanetItemsTemplate shared;
    shared.templateName = u"Shared";
    shared.subTemplates.Add(FixedString<256>(u"Inner"));
    shared.groups.Add(ItemsGroup(GalaxyScenarioItemSpawnConditionType::PlanetOwnerIsMinorFactionWithFactionName,
                                 u"Traders", u"Faction", 1.0f, {u"TradePort", u"Defense"}));
    // A group with no items and an empty parameter, next to one with two items, so both list sizes
    // occur in one template.
    shared.groups.Add(ItemsGroup(GalaxyScenarioItemSpawnConditionType::Always, u"", u"NoOwner", 0.0f, {}));
    scenario.templates.Add(shared);
    return scenario;
}

// Names lead to entity definitions in two steps for stars and planets: "Terran" lists the body
// type "Rocky", and "Rocky" names the definition "PlanetA"; likewise "Star" to "Sun" to "StarA".
// The fixed scenario's "Asteroid" planet type has no entry here.
GalaxyScenarioDef MakeOneStarOnePlanetCatalogue() {
    GalaxyScenarioDef def;
    GalaxyScenarioDef::OrbitBodyTypeInfo sun, rocky;
    sun.typeName = u"Sun";
    sun.entityDefName = EntityDefName(u"StarA");
    rocky.typeName = u"Rocky";
    rocky.entityDefName = EntityDefName(u"PlanetA");
    def.orbitBodyTypes.Add(sun);
    def.orbitBodyTypes.Add(rocky);
    GalaxyScenarioDef::MultipleOrbitBodyTypeInfo star, terran;
    star.designName = u"Star";
    // Must match the typeName of an entry in def.orbitBodyTypes exactly, since the text is the
    // sole link between the two lists.
    star.orbitBodyTypes.Add(FixedString<256>(u"Sun"));
    terran.designName = u"Terran";
    terran.orbitBodyTypes.Add(FixedString<256>(u"Rocky"));
    def.starTypes.Add(star);
    def.planetTypes.Add(terran);
    // Player types take one step: the design name sits beside its entity definition, with no body
    // type between.
    GalaxyScenarioDef::SingleEntityTypeInfo race;
    race.designName = u"Race";
    race.entityDefName = EntityDefName(u"RaceA");
    def.playerTypes.Add(race);
    return def;
}

}  // namespace Zorv::Testing
