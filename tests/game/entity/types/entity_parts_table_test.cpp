// Every entity class answers exactly the interface queries of the parts it holds: for each
// entity type, an entity made from the type's sample definition is asked every query of the
// root (both overloads), and the parts that answer must be the class's parts, no more and no
// fewer. The registry's dummy of the definition is asked the same.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

struct Query {
    const char* name;
    const void* (*ask)(Entity&);
    const void* (*askConst)(const Entity&);
};

// The query names without "GetI" and "Ptr", so that they read as the interface names.
#define ZV_TEST_QUERY(Name, Type)                                                         \
    {#Name, [](Entity& e) -> const void* { return e.GetI##Name##Ptr(); },                \
     [](const Entity& e) -> const void* { return e.GetI##Name##Ptr(); }},
const Query kQueries[] = {ZV_ENTITY_QUERIES(ZV_TEST_QUERY)};
#undef ZV_TEST_QUERY

// The parts of the common base of the six planet module classes; the changeable mesh is
// answered by the module query.
const char* const kPlanetModuleParts =
    "AbilityContainer AntiMatterPool Archive AutoRotate BuildOverTime BuffContainer PlanetModuleChangeMesh "
    "CheckSum Child Collidable Damage EmpireWindow FormationMember HUD LinearVelocity MainViewIcon Mesh "
    "MinorFactionOwned Orbiter Order Parent Ping PlanetModule PlayerOwned Release Render Shield Spatial "
    "SpatialModification Stats Scuttle UnitSound UserInterface";

struct TypeParts {
    const char* type;        // the entity type's name, as "entityType" carries it
    const char* sample;      // its sample definition file
    std::string parts;       // the answered queries, as interface names
};

const std::vector<TypeParts> kTypes = {
    {"Ability", "AbilityArcStorm.entity", "Archive Ability CheckSum HUD"},
    {"Buff", "BuffArcStorm.entity", "Archive Buff CheckSum"},
    {"EmpireWindowNode", "EmpireWindowNode.entity", "Archive EmpireWindow EmpireWindowNode PipCloudContainer"},
    {"Fighter", "Fighter.entity",
     "Archive Attacker BuffContainer Child CheckSum Damage Fighter HUD LinearVelocity Mesh MinorFactionOwned "
     "Move MovingSound Outlaw PlayerOwned Render RigidBody ShipPhysics Spatial SpatialModification "
     "UserInterface WeaponOwner"},
    {"Squad", "Squad.entity",
     "AbilityContainer Archive Attacker Child CheckSum EmpireWindow HUD MainViewIcon Outlaw MinorFactionOwned "
     "Move Order Parent Ping PlayerOwned Render Scuttle Spatial Stats Squad UnitSound UserInterface"},
    {"Debris", "Debris.entity",
     "Archive CheckSum Child Debris Mesh Orbiter PlayerOwned Render Spatial SpatialModification"},
    {"Weapon", "WeaponDefault.entity", "Archive CheckSum Weapon"},
    {"CannonShell", "CannonShell.entity",
     "Archive CannonShell CheckSum Child EmpireWindow HUD MainViewIcon Mesh MinorFactionOwned PlayerOwned "
     "Render Spatial SpatialModification UserInterface"},
    {"CapitalShip", "CapitalShip.entity",
     "AbilityContainer AntiMatterPool Archive Attacker BombPlanet BuffContainer CapitalShip "
     "CapitalShipChangeMesh CheckSum Child Collidable CultureRepel Damage EmpireWindow Experience FleetMember "
     "FormationMember HUD Hyperspace LinearVelocity MainViewIcon Mesh MissionRosterMember Move Outlaw "
     "MinorFactionOwned MovingSound Name Orbiter Order Parent Ping PlayerOwned Release Render RigidBody "
     "Scuttle ShipPhysics Shield Spatial SpatialModification Stats SquadOwner UnitSound UserInterface "
     "WeaponOwner"},
    {"Cosmetic", "Cosmetic.entity",
     "AbilityContainer AntiMatterPool Archive Attacker BuffContainer TitanChangeMesh CheckSum Child Collidable "
     "Damage EmpireWindow Experience FleetMember FormationMember HUD Hyperspace LinearVelocity MainViewIcon "
     "Mesh MissionRosterMember Move Outlaw MinorFactionOwned MovingSound Name Orbiter Order Parent Ping "
     "PlayerOwned Release Render RigidBody Scuttle ShipPhysics Shield Spatial SpatialModification Stats Titan "
     "UnitSound UserInterface WeaponOwner"},
    {"EntryVehicle", "EntryVehicle.entity",
     "Archive Child CheckSum EntryVehicle LinearVelocity Mesh Move MovingSound Render RigidBody ShipPhysics "
     "Spatial SpatialModification"},
    {"Fleet", "Fleet.entity", "Archive EmpireWindow Fleet MainViewIcon MinorFactionOwned PipCloudContainer PlayerOwned"},
    {"Formation", "FormationDefault.entity", "Archive Formation"},
    {"Frigate", "Frigate.entity",
     "AbilityContainer AntiMatterPool Archive Attacker BombPlanet BuffContainer CargoShip CheckSum Child "
     "Collidable Damage EmpireWindow FleetMember Frigate FormationMember HUD Hyperspace LinearVelocity "
     "MainViewIcon Mesh MissionRosterMember ModuleConstructor Move Outlaw MinorFactionOwned MovingSound "
     "Orbiter Order Parent Ping PlayerOwned Release Render RigidBody Scuttle ShipPhysics Shield Spatial "
     "SpatialModification SquadOwner Stats UnitSound UserInterface WeaponOwner FrigateChangeMesh Envoy"},
    {"Mission_AttackPlanet", "MissionAttackPlanet.entity", "Archive CheckSum Mission MissionAttackPlanet"},
    {"Mission_CaptureResources", "MissionCaptureResources.entity", "Archive CheckSum Mission MissionCaptureResources"},
    {"Mission_Colonize", "MissionColonize.entity", "Archive CheckSum Mission MissionColonize"},
    {"Mission_DefendFlagship", "MissionDefendFlagship.entity", "Archive CheckSum Mission MissionDefendFlagship"},
    {"Mission_BuildStarBase", "MissionBuildStarBase.entity", "Archive CheckSum Mission MissionBuildStarBase"},
    {"Mission_BuildMines", "MissionBuildMines.entity", "Archive CheckSum Mission MissionBuildMines"},
    {"Mission_Explore", "MissionExplore.entity", "Archive CheckSum Mission"},
    {"Mission_Raid", "MissionRaid.entity", "Archive CheckSum Mission MissionRaid"},
    // A pip cloud holds a checksum part but does not answer it.
    {"PipCloud", "PipCloud.entity", "Archive MainViewIcon PipCloud"},
    {"Planet", "Planet.entity",
     "AbilityContainer Archive BuffContainer Child CheckSum Collidable CultureRepel EmpireWindow GameEvent HUD "
     "MainViewIcon Mesh MinorFactionOwned MovingSound Name OrbitBody Order Parent Ping PipCloudContainer "
     "Planet PlayerOwned Release Render Scuttle Shield ShipBuilder Spatial SpatialModification UserInterface"},
    {"PlanetBonus", "PlanetBonus.entity", "Archive PlanetBonus CheckSum HUD"},
    {"PlanetConnection", "PlanetConnectionDefault.entity", "Archive CheckSum PlanetConnection"},
    {"PlanetModuleOrbit_HangarDefense", "PlanetModuleHangarDefense.entity",
     std::string(kPlanetModuleParts) + " SquadOwner WeaponOwner Attacker"},
    {"PlanetModuleOrbit_ShipFactory", "PlanetModuleShipFactory.entity",
     std::string(kPlanetModuleParts) + " BuildEffectHolder ShipBuilderFactory"},
    {"PlanetModuleOrbit_Standard", "PlanetModuleStandard.entity", kPlanetModuleParts},
    {"PlanetModuleOrbit_TradePort", "PlanetModuleTradePort.entity", std::string(kPlanetModuleParts) + " TradePort"},
    {"PlanetModuleOrbit_Refinery", "PlanetModuleRefinery.entity", std::string(kPlanetModuleParts) + " Refinery"},
    {"PlanetModuleOrbit_WeaponDefense", "PlanetModuleWeaponDefense.entity",
     std::string(kPlanetModuleParts) + " Attacker WeaponOwner"},
    {"Player", "", "Archive CheckSum Player"},
    {"Quest", "Quest.entity", "Archive CheckSum Quest Release"},
    {"ResearchSubject", "ResearchSubject.entity", "Archive CheckSum HUD PlayerOwned ResearchSubject"},
    {"ResourceAsteroid", "ResourceAsteroid.entity",
     "Archive Child CheckSum Collidable EmpireWindow HUD MainViewIcon Mesh MinorFactionOwned Ping PlayerOwned "
     "Render ResourceAsteroid Spatial SpatialModification UserInterface"},
    {"SpaceMine", "SpaceMine.entity",
     "AbilityContainer AntiMatterPool Archive BuffContainer Child CheckSum Damage EmpireWindow HUD "
     "LinearVelocity MainViewIcon Mesh MinorFactionOwned Move Orbiter Order PlayerOwned Render RigidBody "
     "Scuttle ShipPhysics SpaceMine Spatial SpatialModification UnitSound UserInterface"},
    // A star holds a release part but does not answer it.
    {"Star", "Star.entity",
     "AbilityContainer Archive BuffContainer CheckSum Child Collidable CultureRepel EmpireWindow GameEvent HUD "
     "MainViewIcon Mesh Name OrbitBody Parent Ping PipCloudContainer Render ShipBuilder Spatial "
     "SpatialModification Star UserInterface"},
    {"StarBase", "StarBase.entity",
     "AbilityContainer AntiMatterPool Archive Attacker AutoRotate BuildOverTime BuffContainer BuildEffectHolder "
     "StarBaseChangeMesh CheckSum Child Collidable CultureRepel Damage EmpireWindow FormationMember HUD "
     "Hyperspace LinearVelocity MainViewIcon Mesh MinorFactionOwned MovingSound Name Orbiter Order Parent Ping "
     "PlayerOwned Release Render Scuttle Shield ShipBuilderFactory Spatial SpatialModification StarBase Stats "
     "SquadOwner TradePort UnitSound UserInterface WeaponOwner Move ShipPhysics RigidBody"},
    {"StarBaseUpgrade", "StarBaseUpgrade.entity", "Archive CheckSum HUD StarBaseUpgrade"},
    {"Titan", "Titan.entity",
     "AbilityContainer AntiMatterPool Archive Attacker BombPlanet BuffContainer TitanChangeMesh CheckSum Child "
     "Collidable CultureRepel Damage EmpireWindow Experience FleetMember FormationMember HUD Hyperspace "
     "LinearVelocity MainViewIcon Mesh MissionRosterMember Move Outlaw MinorFactionOwned MovingSound Name "
     "Orbiter Order Parent Ping PlayerOwned Release Render RigidBody Scuttle ShipPhysics Shield Spatial "
     "SpatialModification Stats SquadOwner Titan UnitSound UserInterface WeaponOwner"},
    {"TitanUpgrade", "TitanUpgrade.entity", "Archive CheckSum HUD TitanUpgrade"},
    {"Mission_FosterRelationships", "MissionFosterRelationships.entity",
     "Archive CheckSum Mission MissionFosterRelationships"},
    {"Trigger", "TriggerDefault.entity", "Trigger Archive"},
    {"Mission_CaptureMinorFaction", "MissionCaptureMinorFaction.entity",
     "Archive CheckSum Mission MissionCaptureMinorFaction"},
};

// Parts a class answers beyond its list. A mission answers the release query: a mission that
// the galaxy releases otherwise than through its computer player's register (a galaxy let go
// with its missions still running) empties its roster and leaves its player's register at the
// release, so that neither keeps a destroyed mission.
const std::map<std::string, std::string> kAnsweredBeyondTheList = {
    {"Mission_AttackPlanet", "Release"},        {"Mission_CaptureResources", "Release"},
    {"Mission_Colonize", "Release"},            {"Mission_DefendFlagship", "Release"},
    {"Mission_BuildStarBase", "Release"},       {"Mission_BuildMines", "Release"},
    {"Mission_Explore", "Release"},             {"Mission_Raid", "Release"},
    {"Mission_FosterRelationships", "Release"}, {"Mission_CaptureMinorFaction", "Release"},
};

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "(none)" : text;
}

// The queries an entity answers; both overloads must answer the same part.
std::set<std::string> Answered(Entity& entity, const std::string& type) {
    std::set<std::string> answered;
    for (const Query& q : kQueries) {
        const void* part = q.ask(entity);
        EXPECT_EQ(part, q.askConst(entity)) << type << " " << q.name;
        if (part != nullptr) answered.insert(q.name);
    }
    return answered;
}

// What differs between the answers and the class's parts, as the two lists of names.
testing::AssertionResult AnswersItsParts(const std::set<std::string>& answered, const std::set<std::string>& parts) {
    std::set<std::string> missing;
    std::set<std::string> extra;
    for (const std::string& part : parts)
        if (answered.count(part) == 0) missing.insert(part);
    for (const std::string& name : answered)
        if (parts.count(name) == 0) extra.insert(name);
    if (missing.empty() && extra.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "does not answer: " << Listed(missing) << "; answers beyond its parts: "
                                       << Listed(extra);
}

std::string DefinitionName(const TypeParts& type) { return std::string("Parts") + type.type; }

TEST(EntityPartsTable, EveryTypeAnswersExactlyItsParts) {
    // 45 classes: every entity type but the two without a class.
    ASSERT_EQ(kTypes.size(), 45U);
    std::set<std::string> queryNames;
    for (const Query& q : kQueries) queryNames.insert(q.name);
    for (const TypeParts& type : kTypes)
        for (const std::string& part : Words(type.parts)) EXPECT_EQ(queryNames.count(part), 1U) << type.type << " " << part;

    HeadlessGame game;
    for (const TypeParts& type : kTypes) {
        const std::string name = DefinitionName(type);
        std::vector<std::pair<std::string, std::string>> edits;
        // The research sample's prerequisite and the upgrade's research name subjects outside
        // this registry; they name the test's own subject instead.
        if (std::string(type.type) == "ResearchSubject")
            edits.push_back({"ResearchSubjectTechHullPlating", "PartsResearchSubject"});
        if (std::string(type.type) == "StarBaseUpgrade")
            edits.push_back({"\"ResearchStarBase\"", "\"PartsResearchSubject\""});
        if (std::string(type.type) == "Player")
            game.AddTestPlayerDefinition(name);
        else
            game.AddSampleDefinition(name, type.sample, edits);
    }
    // The samples name meshes, sounds, research and abilities this game does not hold: what
    // that reports is not the subject here.
    ReportRecorder quiet;
    game.LoadRegistry();
    for (const TypeParts& type : kTypes) {
        const std::string name = DefinitionName(type);
        std::set<std::string> parts = Words(type.parts);
        const auto beyond = kAnsweredBeyondTheList.find(type.type);
        if (beyond != kAnsweredBeyondTheList.end()) parts.insert(beyond->second);
        Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(name).c_str()), -1);
        ASSERT_NE(dummy, nullptr) << type.type;
        EXPECT_TRUE(AnswersItsParts(Answered(*dummy, type.type), parts)) << type.type << " (dummy)";
        Entity* entity = game.Create(name);
        ASSERT_NE(entity, nullptr) << type.type;
        EXPECT_TRUE(AnswersItsParts(Answered(*entity, type.type), parts)) << type.type;
    }
}

}  // namespace
}  // namespace Zorv::Testing
