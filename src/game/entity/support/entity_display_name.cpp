/*
 * Turns an entity, or just the name of a definition, into the text shown to the player. An entity
 * goes to the installed source function if there is one, otherwise through a chain of interface
 * checks in which the first match decides. A definition name is first resolved to a dummy entity
 * and then takes a shorter chain of its own, which never asks the source. Apart from names stored
 * on the entity itself, the built-in texts come from the string table, so they are empty while
 * that table is not running.
 */
#include "game/entity/support/entity_display_name.h"

#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Shared by the whole program; while it is null, the built-in rules name every entity.
EntityDisplayNameSource g_DisplayNameSource = nullptr;

// A string-table text; an empty identifier, or a table not started (a game without its
// texts, as the simulation's tests run it), gives the empty text.
std::u16string Lookup(const Char* id) {
    if (id == nullptr || id[0] == 0 || g_StringSystem == nullptr || !g_StringSystem->HasStartedUp()) {
        return std::u16string();
    }
    const Char* text = g_StringSystem->GetString(id);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

std::u16string Undetected() { return Lookup(u"IDS_UNDETECTED_ENTITY_NAME"); }

// Works for any definition type with a nameStringID. A null definition gives the undetected text,
// whereas a definition whose identifier is empty gives an empty text.
template <class Def>
std::u16string LookupName(const Def* def) {
    return def != nullptr ? Lookup(def->nameStringID.CStr()) : Undetected();
}

std::u16string PlanetMeshTypeName(const Entity* entity) {
    const IPlanet* planet = entity->GetIPlanetPtr();
    const Char* typeName = planet != nullptr ? planet->GetTypeNameStringID() : nullptr;
    return typeName != nullptr ? Lookup(typeName) : Undetected();
}

// The stored name is shown as it is, without a string table lookup.
std::u16string OwnName(const IName& name) { return std::u16string(name.name.CStr()); }

// The order of the checks is part of the result: an entity offering several interfaces is named by
// the first one tested here.
std::u16string ByRules(const Entity* e) {
    const bool inGalaxy = e->GetGalaxy() != nullptr;
    // Outside a galaxy these kinds are named by definition or planet type. The test must come
    // before the IName check below, which would otherwise answer with the entity's own name if it
    // has one.
    if (!inGalaxy) {
        if (const ICapitalShip* ship = e->GetICapitalShipPtr()) return LookupName(ship->GetCapitalShipDefinition());
        if (const ITitan* titan = e->GetITitanPtr()) return LookupName(titan->GetTitanDefinition());
        if (e->GetIPlanetPtr() != nullptr) return PlanetMeshTypeName(e);
    } else if (e->GetIPlanetPtr() != nullptr) {
        const IOrbitBody* body = e->GetIOrbitBodyPtr();
        const IName* name = e->GetINamePtr();
        // A planet without an orbit-body record has nothing the local player could explore.
        if (body == nullptr || body->IsExploredByLocalPlayer()) return name != nullptr ? OwnName(*name) : std::u16string();
        // Every planet in a galaxy has returned by here, so the name of an unexplored one cannot
        // leak through the IName check that follows.
        return Lookup(u"IDS_UNDETECTED_PLANET_NAME");
    }
    if (const IName* name = e->GetINamePtr()) return OwnName(*name);
    if (const IPlanetModule* module = e->GetIPlanetModulePtr()) return LookupName(module->GetDefinition());
    if (const IFrigate* frigate = e->GetIFrigatePtr()) return LookupName(frigate->frigateDefinition);
    if (const IResearchSubject* subject = e->GetIResearchSubjectPtr()) {
        const IResearchSubjectDefinition* def = subject->GetDefinition();
        // An artifact stays undetected while its highest ownership count is 0 or less; from 1 on
        // it shows its definition's name. Subjects of other research fields ignore the count.
        if (def != nullptr && def->m_ResearchField == ResearchField::Artifact && subject->highestArtifactOwnershipCount <= 0) {
            return Undetected();
        }
        return LookupName(def);
    }
    if (const IAbility* ability = e->GetIAbilityPtr()) {
        // A toggle that is on is named by its on state.
        const IAbilityDef* def = ability->GetAbilityDef();
        if (def != nullptr && ability->IsToggleBuffActive()) return Lookup(def->m_buffApplyAction.toggleStateOnNameStringID.CStr());
        return LookupName(def);
    }
    if (const ISquad* squad = e->GetISquadPtr()) return LookupName(squad->GetSquadDefinition());
    if (const IFighter* fighter = e->GetIFighterPtr()) return LookupName(fighter->GetFighterDefinition());
    if (const ICannonShell* shell = e->GetICannonShellPtr()) return LookupName(shell->def);
    if (const IResourceAsteroid* asteroid = e->GetIResourceAsteroidPtr()) return LookupName(asteroid->definition);
    // Upgrades are named by the stage that comes next, not by the one already reached.
    if (const IStarBaseUpgrade* upgrade = e->GetIStarBaseUpgradePtr()) {
        return LookupName(upgrade->GetNextStageDef(UISimulationContext::UI));
    }
    if (const ITitanUpgrade* upgrade = e->GetITitanUpgradePtr()) return LookupName(upgrade->GetNextStageDef());
    if (const ISpaceMine* mine = e->GetISpaceMinePtr()) return LookupName(mine->def);
    return Undetected();
}

}  // namespace

std::u16string GetLocalizedText(const Char* stringId) { return Lookup(stringId); }

// Passing null brings the built-in rules back.
void SetEntityDisplayNameSource(EntityDisplayNameSource source) { g_DisplayNameSource = source; }

std::u16string GetEntityDisplayName(const Entity* entity) {
    // Tested before the source is called, so a source is never handed a null entity from here.
    if (entity == nullptr) return std::u16string();
    // The source's answer is final: even an empty text does not fall back to the built-in rules.
    if (g_DisplayNameSource != nullptr) return g_DisplayNameSource(entity);
    return ByRules(entity);
}

std::u16string GetEntityDefDisplayName(const EntityDefName& name) {
    const EntitySystem* registry = GetGameEntitySystem();
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    // The dummy is requested for the active player, or for index -1 when there is no game or no
    // player system.
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* e = registry != nullptr ? registry->GetDummyEntity(name, active) : nullptr;
    if (e == nullptr) return Undetected();
    // No IName check here, unlike the rules for entities: a definition name always yields the
    // definition's text, never a name stored on the dummy.
    if (const ICapitalShip* ship = e->GetICapitalShipPtr()) return LookupName(ship->GetCapitalShipDefinition());
    if (const ITitan* titan = e->GetITitanPtr()) return LookupName(titan->GetTitanDefinition());
    if (const IFrigate* frigate = e->GetIFrigatePtr()) return LookupName(frigate->frigateDefinition);
    if (const IPlanetModule* module = e->GetIPlanetModulePtr()) return LookupName(module->GetDefinition());
    if (const ISquad* squad = e->GetISquadPtr()) return LookupName(squad->GetSquadDefinition());
    if (const IResourceAsteroid* asteroid = e->GetIResourceAsteroidPtr()) return LookupName(asteroid->definition);
    if (const IStarBase* starBase = e->GetIStarBasePtr()) return LookupName(starBase->GetDef());
    if (const ISpaceMine* mine = e->GetISpaceMinePtr()) return LookupName(mine->def);
    return Undetected();
}

}  // namespace Zorv
