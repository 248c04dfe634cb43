// The entity card's sections about what a build button offers (price, time, slots, maxima),
// about weapons, the reward for destroying an enemy and a planet's type, and the definition's
// free texts.
#include <cmath>

#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/planets/planet.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/entity/types/ships/fighter_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// Returns a reference, so the fallback for an entity without a definition is a static object that
// outlives the call. The entity itself is dereferenced unchecked and must not be null.
const EntityDefName& DefName(const Entity* entity) {
    static const EntityDefName none;
    const EntityDef* def = entity->GetDef();
    return def != nullptr ? def->name : none;
}

// Maps both a null entity and one without an owner part to -1. PaintPlanetModuleSlots tests for
// that value before it asks for research.
int OwnerIndexOf(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->GetPlayerIndex() : -1;
}

const PlayerSystem* PlayersOfGalaxy(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
}

// The ship kind of a dummy: which of the three request positions its name takes.
struct RequestKind {
    // At most one flag is set, because KindOf fills them through an else-if chain. The callers can
    // therefore put the real name in one request position and a default-constructed name in the
    // other two.
    bool isTitan = false;
    bool isCapitalShip = false;
    bool isFrigate = false;
    bool Any() const { return isTitan || isCapitalShip || isFrigate; }
};

RequestKind KindOf(const Entity* entity) {
    RequestKind kind;
    // The first part found decides, so an entity with both a titan and a capital ship part would
    // count as a titan. DescriptionID asks in the same order.
    if (entity->GetITitanPtr() != nullptr) {
        kind.isTitan = true;
    } else if (entity->GetICapitalShipPtr() != nullptr) {
        kind.isCapitalShip = true;
    } else if (entity->GetIFrigatePtr() != nullptr) {
        kind.isFrigate = true;
    }
    return kind;
}

const PlanetModules* ModulesOf(const Entity* planet) {
    // Either step may fail: the builder may be null or may not be a planet. A null result makes
    // the cost and build-time sections leave without a line.
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr ? part->modules : nullptr;
}

}  // namespace

// ---- Build sections

void EntityInfoCard::PaintCost() {
    // The entity names what is to be built, and builder is who would build it: a ship factory for
    // ships, a planet for modules. When no price can be asked for, the method returns before the
    // Line call, so no stray gap appears either.
    if (!isDummy) return;
    const EntityDefName& name = DefName(entity);
    const EntityDefName none;
    Price price;
    const RequestKind kind = KindOf(entity);
    if (kind.Any()) {
        const IShipBuilder* factory = builder != nullptr ? builder->GetIShipBuilderPtr() : nullptr;
        if (factory == nullptr) return;
        // The flags route the name into one of three positions: a frigate is requested as none,
        // none, name and a titan as name, none, none. The owner index comes from the builder, not
        // from the dummy being described.
        price = factory->GetRequestPrice(kind.isTitan ? name : none, kind.isCapitalShip ? name : none,
                                         kind.isFrigate ? name : none, OwnerIndexOf(builder), false,
                                         UISimulationContext::UI);
    } else if (entity->GetIPlanetModulePtr() != nullptr) {
        const PlanetModules* modules = ModulesOf(builder);
        if (modules == nullptr) return;
        price = modules->GetModulePrice(name, GetPlayerOwner(builder));
    } else {
        return;
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_COST", InfoCardStringInfo(price, false)));
    InfoCard::AddCategoryGap(*paintContext);
}

// Takes the same two routes as PaintCost and likewise paints nothing when the builder has no
// suitable part.
void EntityInfoCard::PaintBuildTime() {
    if (!isDummy) return;
    const EntityDefName& name = DefName(entity);
    const EntityDefName none;
    float seconds = 0.0f;
    const RequestKind kind = KindOf(entity);
    if (entity->GetIPlanetModulePtr() != nullptr) {
        const PlanetModules* modules = ModulesOf(builder);
        if (modules == nullptr) return;
        seconds = modules->GetModuleBuildTime(name);
    } else if (kind.Any()) {
        const IShipBuilder* factory = builder != nullptr ? builder->GetIShipBuilderPtr() : nullptr;
        if (factory == nullptr) return;
        // The active player of the builder's galaxy, not the builder's owner.
        const PlayerSystem* players = PlayersOfGalaxy(builder);
        // Falls back to -1 when the builder is in no galaxy or that galaxy has no player system.
        // The factory is still asked, so the line appears even then.
        const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
        seconds = factory->GetRequestBuildTime(kind.isTitan ? name : none, kind.isCapitalShip ? name : none,
                                               kind.isFrigate ? name : none, active);
    } else {
        return;
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUILDTIME",
                                                           Value(NoDecimals(seconds), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

// Shows the slot count and type from the module's definition. A missing definition does not stop
// the section: the count stays 0, the type text is empty, and the line and its gap are still
// painted.
void EntityInfoCard::PaintPlanetModuleSlots() {
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    if (!isDummy || module == nullptr) return;
    const IPlanetModuleDefinition* def = module->GetDefinition();
    const int slotType = def != nullptr ? def->planetUpgradeSlotType : -1;
    const Char* typeText = slotType == 0   ? Text(u"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN")
                           : slotType == 1 ? Text(u"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL")
                                           : u"";
    float count = def != nullptr ? def->planetUpgradeSlotCount : 0.0f;
    // For a cannon the definition's count is only the base. Research shifts it by addition, not by
    // a factor: a base of 4 with an adjustment of -1 gives 3.
    if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::CANNON) {
        const IPlayerResearchLookup* research = entity->GetPlayers();
        // The entity's own lookup takes precedence and the game's galaxy is the fallback. If
        // neither exists, research stays null and the base count is shown.
        if (research == nullptr && g_Game != nullptr) research = g_Game->GetGalaxy().GetPlayerResearchLookup();
        float adjustment = 0.0f;
        const int owner = OwnerIndexOf(entity);
        if (research != nullptr && owner != -1 &&
            research->GetResearchFloatModifier(owner, ResearchFloatModifierType::OrbitalCannonSlotCostAdjustment,
                                               adjustment)) {
            count += adjustment;
        }
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_PLANETMODULESLOTDETAILS",
                                                           Value(NoDecimals(count), Hud(&HUDColor::highlight, alpha)),
                                                           Value(typeText, Hud(&HUDColor::normal, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

// Paints one line for a frigate and two for a capital ship or titan. A capital ship whose
// definition has slotCount 50 gives 50 on the first line and 1 on the second; a titan gives its
// own slotCount and 2.
void EntityInfoCard::PaintShipSlots() {
    if (!isDummy) return;
    float shipSlots = 0.0f;
    float capitalSlots = 0.0f;
    bool capitalLine = false;
    // For such an owner the ship slot count stays at 0, the same value a missing definition gives.
    // The capital slots are not affected, so a titan still shows 2.
    const bool noSupply = IsOutlawOrMinorFactionOwned(entity);
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        if (!noSupply && frigate->frigateDefinition != nullptr) shipSlots = frigate->frigateDefinition->slotCount;
    } else if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        const ICapitalShipDefinition* def = ship->GetCapitalShipDefinition();
        if (!noSupply && def != nullptr) shipSlots = def->slotCount;
        capitalSlots = 1.0f;
        capitalLine = true;
    } else if (const ITitan* titan = entity->GetITitanPtr()) {
        const ITitanDefinition* def = titan->GetTitanDefinition();
        if (!noSupply && def != nullptr) shipSlots = def->slotCount;
        capitalSlots = 2.0f;
        capitalLine = true;
    } else {
        return;
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_SHIPSLOTDETAILS",
                                                           Value(NoDecimals(shipSlots), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
    if (capitalLine) {
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPSLOTDETAILS",
                                                Value(NoDecimals(capitalSlots), Hud(&HUDColor::highlight, alpha))));
        InfoCard::AddCategoryGap(*paintContext);
    }
}

// Returns true for any dummy with a damage part, since hull and armor are painted whatever their
// value. Paint uses the result to add one gap after the whole block of values, so this method adds
// none.
bool EntityInfoCard::PaintMaximumValues() {
    const IDamage* damage = entity->GetIDamagePtr();
    if (!isDummy || damage == nullptr) return false;
    // The dummy has no galaxy of its own: the game's answers for its owner's research.
    const Galaxy* galaxy = g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr;
    const auto line = [&](const Char* id, float value) {
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(id, Value(StringFormat::FormatNumber(StringFormat::Integer, value),
                                                          Hud(&HUDColor::highlight, alpha))));
    };
    line(u"IDS_INFOCARD_STRINGINFO_MAXHULL", damage->GetMaxHullPoints(galaxy));
    line(u"IDS_INFOCARD_STRINGINFO_MAXARMOR", damage->GetArmor(galaxy));
    const float shields = damage->GetMaxShieldPoints(galaxy);
    if (shields > 0.0f) line(u"IDS_INFOCARD_STRINGINFO_MAXSHIELDS", shields);
    const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    if (pool != nullptr && pool->HasAntiMatterCapacity()) {
        // Three sources in order of preference: the game's galaxy, the entity's own lookup, then
        // the base maximum, which needs no lookup. Antimatter can thus be shown even when no
        // player data is reachable.
        const IPlayerResearchLookup* players = galaxy != nullptr ? galaxy->GetPlayerResearchLookup() : nullptr;
        if (players == nullptr) players = entity->GetPlayers();
        const float antiMatter = players != nullptr ? pool->GetMaxAntiMatter(players) : pool->GetBaseMaxAntiMatter();
        if (antiMatter > 0.0f) line(u"IDS_INFOCARD_STRINGINFO_MAXANTIMATTER", antiMatter);
    }
    return true;
}

// ---- Weapons, reward, planet type

namespace {

// Joins the prefix and the class name in one static buffer. The pointer holds its text only until
// the next call with a valid class, so it must be used at once, as PaintWeapons does by handing it
// straight to Text. A class outside 0 to Count - 1 gives an empty ID before ToString is reached.
const Char* WeaponClassStringID(int weaponClass) {
    static FixedString<256> id;
    if (weaponClass < 0 || weaponClass >= WeaponClassType::Count) return u"";
    id = u"IDS_WEAPONCLASSTYPE_";
    id.Append(WeaponClassType::ToString(weaponClass));
    return id.CStr();
}

}  // namespace

// Paints one line per unlocked weapon and leaves the gap to Paint, which adds it when the result
// is true. There is no dummy test, so build offers and live entities are treated alike.
bool EntityInfoCard::PaintWeapons() {
    bool result = false;
    const IWeaponOwner* owner = entity->GetIWeaponOwnerPtr();
    if (owner == nullptr) return result;
    for (const Entity* weaponEntity : owner->GetWeapons()) {
        const IWeapon* weapon = weaponEntity != nullptr ? weaponEntity->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr || weapon->IsLocked()) continue;
        const IWeaponDefinition* def = weapon->m_def;
        const int weaponClass = def != nullptr ? def->damageEnums.m_WeaponClassType : WeaponClassType::Invalid;
        // Nearest, halves to even.
        const int dps = static_cast<int>(std::nearbyint(weapon->GetDamagePerSecond()));
        Line(*paintContext, InfoCardStringInfo::FormatStringID(
                                u"IDS_INFOCARD_WEAPONNAMEANDDPS",
                                Value(Text(WeaponClassStringID(weaponClass)), Hud(&HUDColor::normal, alpha)),
                                Value(IntToString(dps), Hud(&HUDColor::highlight, alpha))));
        result = true;
    }
    return result;
}

// Needs a live entity that the active player counts as an enemy and has detected. Resource
// asteroids are excluded even when owned. PaintMaximumValues requires a dummy and this method
// refuses one, so the two never paint on the same card.
bool EntityInfoCard::PaintDestructionReward() {
    if (isDummy || entity->GetIPlayerOwnedPtr() == nullptr || entity->GetIResourceAsteroidPtr() != nullptr) return false;
    const PlayerSystem* players = PlayersOfGalaxy(entity);
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The range test also guards the pointer: active is -1 whenever players is null, so GetPlayer
    // is not reached then. A non-null player below therefore proves that players is valid for the
    // bounty calls.
    const Entity* playerEntity = active >= 0 && active < 10 ? players->GetPlayer(active) : nullptr;
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return false;
    if (!player->GetAlliance().IsEnemy(entity) || !player->GetEntities().IsEntityDetected(entity, active)) return false;
    float experience = 0.0f;
    float bounty = 0.0f;
    // The damage part takes precedence: an entity that has one can yield experience and bounty, a
    // planet without one only a bounty.
    if (const IDamage* damage = entity->GetIDamagePtr()) {
        experience = damage->GetExperiencePointsForDestroying();
        bounty = players->GetBountyForDestroying(active, entity);
    } else if (entity->GetIPlanetPtr() != nullptr) {
        bounty = players->GetBountyForDestroying(active, entity);
    } else {
        return false;
    }
    const auto line = [&](const Char* id, float value) {
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(id, Value(StringFormat::FormatNumber(StringFormat::Integer, value),
                                                          Hud(&HUDColor::highlight, alpha))));
    };
    // The two values are independent: experience 0 with bounty 200 paints just the bounty line and
    // returns true, while two zeros paint nothing and return false.
    if (experience > 0.0f) line(u"IDS_INFOCARD_STRINGINFO_EXPERIENCEFORDESTROYING", experience);
    if (bounty > 0.0f) line(u"IDS_INFOCARD_STRINGINFO_BOUNTYREWARDFORDESTROYING", bounty);
    return experience > 0.0f || bounty > 0.0f;
}

// Counterpart of the unexplored line in Paint: for a live planet with an orbit body, the
// exploration test admits either this section or that line. A planet without an orbit body counts
// as explored here.
void EntityInfoCard::PaintPlanetType() {
    const IPlanet* planet = entity->GetIPlanetPtr();
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    if (isDummy || planet == nullptr || (body != nullptr && !body->IsExploredByLocalPlayer())) return;
    // The mesh info is read from the concrete Planet class, not from the IPlanet part, hence the
    // cast. If there is none, the type text comes from an empty ID and the line is still painted.
    const Planet* planetType = dynamic_cast<const Planet*>(entity);
    const IPlanetDefinition::MeshInfo* mesh = planetType != nullptr ? planetType->GetMeshInfo() : nullptr;
    const InfoCardStringInfo type =
        Value(Text(mesh != nullptr ? mesh->typeNameStringID.CStr() : u""), Hud(&HUDColor::normal, alpha));
    const Galaxy* galaxy = entity->GetGalaxy();
    // The home mark needs the planet to be its owner's capital and to be visible to the local
    // player now. An explored capital that is out of sight gets the ordinary type line.
    const bool isHome = planet->GetOwnerCapitalPlanet() == entity && galaxy != nullptr &&
                        galaxy->m_SensorSystem.IsVisibleToLocalPlayer(entity);
    if (isHome) {
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(
                 u"IDS_INFOCARD_STRINGINFO_HOMEPLANETTYPE", Hud(&HUDColor::normal, alpha), type,
                 Value(Text(u"IDS_INFOCARD_STRINGINFO_HOMEPLANETTYPE_HOMESTRING"), Hud(&HUDColor::highlight, alpha))));
    } else {
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_PLANETTYPE", type));
    }
    InfoCard::AddCategoryGap(*paintContext);
}

// ---- Descriptions

namespace {

// The order of the tests is the precedence between parts. Two outcomes are kept apart: an empty ID
// means the kind is known but its definition or next stage is missing, and nullptr means no kind
// matched. PaintDescription stops only on nullptr; an empty ID is still painted and followed by a
// gap.
const Char* DescriptionID(const Entity* entity, bool showNextLevel) {
    if (const ITitan* titan = entity->GetITitanPtr()) {
        return titan->GetTitanDefinition() != nullptr ? titan->GetTitanDefinition()->descriptionStringID.CStr() : u"";
    }
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        return ship->GetCapitalShipDefinition() != nullptr ? ship->GetCapitalShipDefinition()->descriptionStringID.CStr()
                                                           : u"";
    }
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        return frigate->frigateDefinition != nullptr ? frigate->frigateDefinition->descriptionStringID.CStr() : u"";
    }
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        return module->GetDefinition() != nullptr ? module->GetDefinition()->descriptionStringID.CStr() : u"";
    }
    if (const ISquad* squad = entity->GetISquadPtr()) {
        return squad->GetSquadDefinition() != nullptr ? squad->GetSquadDefinition()->descriptionStringID.CStr() : u"";
    }
    if (const IAbility* ability = entity->GetIAbilityPtr()) {
        const IAbilityDef* def = ability->GetAbilityDef();
        if (def == nullptr) return u"";
        // While a toggle buff is active the text for the switched-on state replaces the general
        // one, except on a card for the next level.
        if (!showNextLevel && ability->IsToggleBuffActive()) return def->m_buffApplyAction.toggleStateOnDescStringID.CStr();
        return def->descStringID.CStr();
    }
    // An undiscovered artifact fails this test and runs on through the remaining ones; if none
    // matches, the result is nullptr and no description is painted.
    if (const IResearchSubject* subject = entity->GetIResearchSubjectPtr(); subject != nullptr && !subject->IsUndiscoveredArtifact()) {
        return subject->GetDefinition() != nullptr ? subject->GetDefinition()->descriptionStringID.CStr() : u"";
    }
    if (const ICannonShell* shell = entity->GetICannonShellPtr()) {
        return shell->def != nullptr ? shell->def->descStringID.CStr() : u"";
    }
    if (const IResourceAsteroid* asteroid = entity->GetIResourceAsteroidPtr()) {
        return asteroid->definition != nullptr ? asteroid->definition->descStringID.CStr() : u"";
    }
    if (const IStarBaseUpgrade* upgrade = entity->GetIStarBaseUpgradePtr()) {
        // Upgrades describe the stage that comes next, not the one already reached.
        const StarBaseUpgradeStageDef* stage = upgrade->GetNextStageDef(UISimulationContext::UI);
        return stage != nullptr ? stage->descStringID.CStr() : u"";
    }
    if (const ITitanUpgrade* upgrade = entity->GetITitanUpgradePtr()) {
        const TitanUpgradeStageDef* stage = upgrade->GetNextStageDef();
        return stage != nullptr ? stage->descStringID.CStr() : u"";
    }
    return nullptr;
}

}  // namespace

// Applies to dummies of squads and frigates only. Cargo ships and module constructors are turned
// away before the frigate branch could accept them.
void EntityInfoCard::PaintCounterDescription() {
    if (!isDummy || IsCargoShipEntity(entity) || CanConstructModules(entity)) return;
    const Char* id = nullptr;
    if (const ISquad* squad = entity->GetISquadPtr()) {
        const ISquadDefinition* def = squad->GetSquadDefinition();
        const EntitySystem* registry = GetRegistry();
        if (def == nullptr || !def->fighterEntityDef.IsValid() || registry == nullptr) return;
        // A squad's counter text sits in its fighter's definition. The path runs from the squad
        // definition through fighterEntityDef to the registry's dummy fighter and on to that
        // entity's FighterDef; a break at any step drops the section.
        const Entity* fighter = registry->GetDummyEntity(def->fighterEntityDef, -1);
        const FighterDef* fighterDef = fighter != nullptr ? dynamic_cast<const FighterDef*>(fighter->GetDef()) : nullptr;
        if (fighterDef == nullptr) return;
        id = fighterDef->fighter.counterDescriptionStringID.CStr();
    } else if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        if (frigate->frigateDefinition == nullptr) return;
        id = frigate->frigateDefinition->counterDescriptionStringID.CStr();
    } else {
        return;
    }
    InfoCard::PaintMultiLineText(*paintContext, Text(id), Hud(&HUDColor::positive, alpha));
    InfoCard::AddCategoryGap(*paintContext);
}

// Ships, modules and squads are described only on a dummy, whereas the kinds gathered in described
// also show their text on live entities. A live frigate stops at the first return, while a live
// ability goes on to DescriptionID.
void EntityInfoCard::PaintDescription() {
    const bool described = entity->GetIResearchSubjectPtr() != nullptr || entity->GetIAbilityPtr() != nullptr ||
                           entity->GetIResourceAsteroidPtr() != nullptr || entity->GetICannonShellPtr() != nullptr ||
                           entity->GetIStarBaseUpgradePtr() != nullptr || entity->GetITitanUpgradePtr() != nullptr;
    if (!isDummy && !described) return;
    const Char* id = DescriptionID(entity, showNextLevel);
    if (id == nullptr) return;
    InfoCard::PaintMultiLineText(*paintContext, Text(id), Hud(&HUDColor::highlight, alpha));
    InfoCard::AddCategoryGap(*paintContext);
}

}  // namespace Zorv
