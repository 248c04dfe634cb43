// The planet's build checks for modules: the status of a request, the module slots, the
// cannon and space-mine limits, the price and build time at the planet, the placement ring,
// the spacing test, and where a new module finally stands.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/core/game_event_sink.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/research/research_enums.h"

namespace Zorv {

using Status = CanBuildPlanetModuleStatus;
using PlanetIncome::SignedScalar;

// The status is the index into the table, so the strings must stay in the order of the enum
// values. A status outside the table is reported and gives null, which the caller has to expect.
const Char* CanBuildPlanetModuleStatus::GetStringId(int status) {
    static const Char* const kIds[Count] = {
        u"IDS_CANBUILDPLANETMODULESTATUS_CAN_BUILD",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOTENOUGHCREDITS",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOTENOUGHMETAL",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOTENOUGHCRYSTAL",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOT_RESEARCHED",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOT_OWNED_BY_PLAYER",
        u"IDS_CANBUILDPLANETMODULESTATUS_NO_SPACE_AVAILABLE",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOAVAILABLERESOURCEASTEROIDS",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOTACTICALSLOTAVAILABLE",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOCIVILIANSLOTAVAILABLE",
        u"IDS_CANBUILDPLANETMODULESTATUS_NOSPACEMINESLOTAVAILABLE",
        u"IDS_CANBUILDPLANETMODULESTATUS_TOOMANYCANNONS",
        u"IDS_CANBUILDPLANETMODULESTATUS_SUPERWEAPONSDISABLED",
    };
    if (status < 0 || status >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kIds[status];
}

namespace {

const IPlanetModuleDefinition* DefinitionOf(const Entity* module) {
    const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
    return part != nullptr ? part->GetDefinition() : nullptr;
}

// An entity without a damage part cannot be dead here, so it keeps counting wherever this test is
// used.
bool IsDead(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// The construction fraction, 0 while its interval is not positive; 1 for an entity without
// construction.
bool IsUnstarted(const Entity* module) {
    const IBuildOverTime* build = module != nullptr ? module->GetIBuildOverTimePtr() : nullptr;
    // A module without a construction part counts as started, so its slots are counted even when
    // unstarted modules are left out.
    if (build == nullptr) return false;
    return !build->IsConstructionFinished() && build->GetConstructionPerc() <= 0.0f;
}

const GalaxyBasis* BasisOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? &spatial->basis : nullptr;
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

// Falls back to the identifier itself while the string system is absent, not started or without
// the text, so a non-null id never yields null.
const Char* Localized(const Char* id) {
    const Char* text = g_StringSystem != nullptr && g_StringSystem->HasStartedUp() ? g_StringSystem->GetString(id) : nullptr;
    return text != nullptr ? text : id;
}

}  // namespace

// The dummy is asked for with the index of the planet's owner, not of the player making a request.
// The definition, price and build time below are all read from this dummy.
const Entity* PlanetModules::GetModuleDummy(const EntityDefName& moduleDefName) const {
    const EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? registry->GetDummyEntity(moduleDefName, PlanetIncome::OwnerIndex(planet)) : nullptr;
}

const IPlanetModuleDefinition* PlanetModules::GetModuleDefinition(const EntityDefName& moduleDefName) const {
    return DefinitionOf(GetModuleDummy(moduleDefName));
}

// Adds up slots of one type over the planet's modules. Dead modules free their slots at once;
// modules whose construction has not begun count only on request. The research adjustment is added
// per cannon, so with an adjustment of -2 two cannons of 8 slots use 12, not 14.
float PlanetModules::GetUsedModuleSlotCount(int slotType, bool countUnstartedModules) const {
    const int ownerIndex = PlanetIncome::OwnerIndex(planet);
    const IPlayer* owner = PlanetIncome::PlayerOfIndex(planet, ownerIndex);
    const float cannonExtra =
        owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::OrbitalCannonSlotCostAdjustment)
                         : 0.0f;
    float used = 0.0f;
    for (const Entity* module : allModules) {
        const IPlanetModuleDefinition* def = DefinitionOf(module);
        if (def == nullptr || IsDead(module)) continue;
        if (!countUnstartedModules && IsUnstarted(module)) continue;
        if (def->planetUpgradeSlotType != slotType) continue;
        used += def->planetUpgradeSlotCount;
        if (def->planetModuleRoleType == PlanetModuleRoleType::CANNON) used += cannonExtra;
    }
    return used;
}

bool PlanetModules::HasModuleSlotsFor(const EntityDefName& moduleDefName, bool afterAdding, bool countQueuedUpgrades,
                                      bool countUnstartedModules, bool showMessages, Status::Enum* status) const {
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    const int slotType = def != nullptr ? def->planetUpgradeSlotType : PlanetUpgradeModuleSlotType::Invalid;
    // A module of neither slot type has no slots of its own to count.
    const bool hasSlotType =
        slotType == PlanetUpgradeModuleSlotType::Civilian || slotType == PlanetUpgradeModuleSlotType::Tactical;
    // A missing upgrade object also gives a maximum of 0, so only modules that cost nothing pass
    // then.
    const float max = upgrade != nullptr && hasSlotType ? upgrade->GetMaxModuleSlotCount(slotType, countQueuedUpgrades) : 0.0f;
    const float available = max - GetUsedModuleSlotCount(slotType, countUnstartedModules);
    float cost = def != nullptr ? def->planetUpgradeSlotCount : 0.0f;
    // The new cannon's cost takes the same adjustment as the cannons already counted, otherwise
    // the last one allowed would be judged by another price than the rest.
    if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::CANNON) {
        const IPlayer* owner = PlanetIncome::PlayerOfIndex(planet, PlanetIncome::OwnerIndex(planet));
        if (owner != nullptr) {
            cost += owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::OrbitalCannonSlotCostAdjustment);
        }
    }
    // With 10 slots, 8 used and a cost of 3, 2 are available: the plain test passes because the
    // planet is not over its limit, while the test after adding gets -1 and refuses. A module that
    // costs 0 passes both, even on a planet already over its limit.
    bool ok = available >= 0.0f || cost == 0.0f;
    if (afterAdding) ok = available - cost >= 0.0f || cost == 0.0f;
    // The debug switch is asked before anything is reported, so with it on neither the status nor
    // a message is produced.
    if (IsSimulationDebugSwitchOn(GetNoSlotRestrictionsToggle())) return true;
    if (ok) return true;
    // The status is written only on refusal; a caller must set its own starting value, as
    // CanBuildModule does. Any type other than civilian is reported as tactical.
    if (status != nullptr) {
        *status = slotType == PlanetUpgradeModuleSlotType::Civilian ? Status::NoCivilianSlotAvailable
                                                                     : Status::NoTacticalSlotAvailable;
    }
    if (showMessages) {
        const Char* slotName = nullptr;
        if (slotType == PlanetUpgradeModuleSlotType::Civilian) slotName = u"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN";
        if (slotType == PlanetUpgradeModuleSlotType::Tactical) slotName = u"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL";
        ZV_ASSERT_MSG(slotName != nullptr, u"false");
        // The slot name goes as the event's value, never as a format.
        PostGameEvent(u"MoreModuleSlotsNeeded", u"IDS_GAMEMESSAGE_MOREMODULESLOTSNEEDED",
                      slotName != nullptr ? Localized(slotName) : u"");
    }
    return false;
}

// How many more cannons the player may have. The result can be negative, for instance after losing
// planets, so callers should test for 0 or less rather than for exactly 0.
int PlanetModules::GetRemainingCannonCount(const Entity* player) {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    ZV_ASSERT_MSG(part != nullptr, u"playerOwner != nullptr");
    if (part == nullptr) return 0;
    const PlanetRuleConstants& constants = GetPlanetRuleConstants();
    // A denominator of 0 or less allows no cannon rather than dividing by it.
    if (constants.cannonGravityWellRatioDenominator <= 0) {
        ZV_ASSERT_MSG(false, u"cannonGravityWellRatioDenominator > 0");
        return 0;
    }
    const int perRatio = constants.cannonsPerGravityWellRatio +
                         Math::FloatToInt(part->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::OrbitalCannonMaxAdjustment));
    // The integer division comes before the multiplication, so only full groups of planets count:
    // with 2 cannons per group of 5, 9 planets allow 2 and 10 planets allow 4.
    int max = perRatio * (part->GetEntities().ownedPlanets.Size() / constants.cannonGravityWellRatioDenominator);
    // The AI constant can only lower the limit; it never grants cannons that the planets do not.
    if (part->IsPlayerAIControlActive()) max = std::min(max, constants.maxAiCannons);
    int cannons = 0;
    for (const Entity* module : part->GetEntities().ownedPlanetModules) {
        const IPlanetModuleDefinition* def = DefinitionOf(module);
        if (def == nullptr || def->planetModuleRoleType != PlanetModuleRoleType::CANNON) continue;
        // A cannon that also carries a minor faction's index does not use up the player's
        // allowance.
        if (PlanetIncome::MinorFactionIndex(module) != -1) continue;
        ++cannons;
    }
    return max - cannons;
}

// The price is built in steps: the module's own price in this galaxy, then the player's cost
// adjustments, then the planet's bonus. Without a player part the first step is returned
// unadjusted.
Price PlanetModules::GetModulePrice(const EntityDefName& moduleDefName, const Entity* player) const {
    const Entity* dummy = GetModuleDummy(moduleDefName);
    const IPlanetModule* module = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
    Price price = module != nullptr ? module->GetPrice(planet != nullptr ? planet->GetGalaxy() : nullptr) : Price();
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return price;
    price = part->GetEconomy().GetCostAdjustedPrice(price);
    // The planet's build-cost bonus serves its owner only; another player asking here gets the
    // price without it.
    if (part->GetIndex() == PlanetIncome::OwnerIndex(planet)) {
        const float s = SignedScalar(PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::ModuleBuildCostPerc));
        price = Price(price.credits * s, price.metal * s, price.crystal * s);
    }
    return price;
}

float PlanetModules::GetModuleBuildTime(const EntityDefName& moduleDefName) const {
    const Entity* dummy = GetModuleDummy(moduleDefName);
    const IBuildOverTime* build = dummy != nullptr ? dummy->GetIBuildOverTimePtr() : nullptr;
    const float base = build != nullptr ? build->GetBaseBuildTime(planet != nullptr ? planet->GetGalaxy() : nullptr) : 0.0f;
    float time = base / SignedScalar(GetPlanetRuleConstants().moduleBuildRateGameSpeedScalar) *
                 PlanetIncome::PlanetBuffScalar(planet, BuffEntityModifierType::PlanetModuleBuildTime);
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // The penalty is the cached value of the culture record, so the time is as current as the last
    // update of that record.
    const float penalty = part != nullptr ? part->cultureInfo.cachedEnemyCultureBuildRatePenalty : 0.0f;
    time = time / SignedScalar(PlanetIncome::PlanetBonusFloat(planet, PlanetBonusFloatModifierType::ModuleBuildRatePerc)) /
           SignedScalar(penalty);
    return time;
}

// The inner edge of the placement ring, measured from the planet's centre. IsSpaceAvailable uses
// it together with the outer edge below.
float PlanetModules::GetMinPlacementDistance(const EntityDefName& moduleDefName) const {
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    ZV_ASSERT_MSG(def != nullptr, u"module != 0 && module->GetIPlanetModulePtr()");
    return RadiusOf(planet) + (def != nullptr ? def->nearPlacementDistOffset : 0.0f);
}

float PlanetModules::GetMaxPlacementDistance(const EntityDefName& moduleDefName) const {
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    ZV_ASSERT_MSG(def != nullptr, u"module != 0 && module->GetIPlanetModulePtr()");
    const float nearOffset = def != nullptr ? def->nearPlacementDistOffset : 0.0f;
    const float farOffset = def != nullptr ? def->farPlacementDistOffset : 0.0f;
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    const float exit = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
    // The outer edge never falls below the inner one. With radius 1000, near offset 500, exit
    // radius 1200 and far offset 100, the outer edge would be 1100; it becomes 1500, and the ring
    // shrinks to that single distance instead of turning inside out.
    return std::max(RadiusOf(planet) + nearOffset, exit - farOffset);
}

// A position is free when it lies in the ring, edges included, and the module's placement circle
// overlaps nothing around the planet. Extractors do not belong here, since they go on resource
// asteroids; CanBuildModule leaves them out before calling.
bool PlanetModules::IsSpaceAvailable(const GalaxyPosition& position, const EntityDefName& moduleDefName) const {
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    ZV_ASSERT_MSG(def == nullptr || def->resourceExtractionType == Resource::Invalid, u"DoesModuleNeedPos(moduleType)");
    const GalaxyBasis* planetBasis = BasisOf(planet);
    // A null planet has no basis either, so this return also covers the uses of planet further
    // down.
    if (planetBasis == nullptr) return false;
    // The distance is taken in space, not in the planet's plane, so height counts towards the ring
    // limits. ComputeModuleBasis has to retry heights for this reason.
    const float d = planetBasis->Pos.GetVectorTo(position).GetLength();
    if (d < GetMinPlacementDistance(moduleDefName) || d > GetMaxPlacementDistance(moduleDefName)) return false;
    const float r = def != nullptr ? def->placementRadius : 0.0f;
    const auto clear = [&](const Entity* other) {
        const GalaxyBasis* basis = BasisOf(other);
        if (basis == nullptr) return true;
        const IPlanetModuleDefinition* otherDef = DefinitionOf(other);
        // Modules are spaced by their placement radius, anything else by its spatial radius.
        // Touching is allowed: radii of 100 and 150 pass at a distance of 250 and fail at 249.
        const float otherRadius = otherDef != nullptr ? otherDef->placementRadius : RadiusOf(other);
        return !(r > basis->Pos.GetVectorTo(position).GetLength() - otherRadius);
    };
    // Children, modules and resource asteroids come from three separate lists. An entity found in
    // two of them is merely tested twice, with the same answer.
    if (const IParent* parent = planet->GetIParentPtr()) {
        for (const Entity* child : parent->GetChildren()) {
            if (!clear(child)) return false;
        }
    }
    for (const Entity* module : allModules) {
        if (!clear(module)) return false;
    }
    if (const IPlanet* part = planet->GetIPlanetPtr()) {
        for (const Entity* asteroid : part->resources.resourceAsteroids) {
            if (!clear(asteroid)) return false;
        }
    }
    return true;
}

// Moves the requested point into the planet's plane, gives it a random height that still passes
// the spacing test, and turns the module by its direction from the planet. Without a planet basis
// only the position is filled in.
GalaxyBasis PlanetModules::ComputeModuleBasis(const GalaxyPosition& position, const EntityDefName& moduleDefName) const {
    GalaxyBasis result;
    result.Pos = position;
    const GalaxyBasis* planetBasis = BasisOf(planet);
    if (planetBasis == nullptr) return result;
    const Vector3 up = planetBasis->Rot.GetRow(1);
    // A planet without an up direction has no plane: the module keeps the requested point.
    if (Math::IsNear(up.GetLength(), 0.0f, 0.01f)) {
        ZV_ASSERT_MSG(false, u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
        return result;
    }
    const Vector3 d = planetBasis->Pos.GetVectorTo(position);
    // Removes the part of the offset along up. Dividing by the dot product of up with itself makes
    // this right for an up of another length than 1. With up (0, 1, 0), an offset of (300, 40,
    // 400) becomes (300, 0, 400).
    const GalaxyPosition projected(planetBasis->Pos, d - up * (Vector3::Dot(d, up) / Vector3::Dot(up, up)));
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    const int role = def != nullptr ? def->planetModuleRoleType : PlanetModuleRoleType::Invalid;
    ZV_ASSERT_MSG(IsSpaceAvailable(position, moduleDefName), u"IsSpaceAvailable(pos, moduleType)");
    float low = -666.6666f, high = 1333.3334f;
    // Space mines use half the height range, from about -333.3 to 666.7.
    if (role == PlanetModuleRoleType::SPACEMINE) {
        low *= 0.5f;
        high *= 0.5f;
    }
    RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr;
    // Without a core each draw returns the low end, so the retries repeat one height and the loop
    // below ends through its counter.
    const auto draw = [&]() { return stream != nullptr ? stream->GetRandomFloat(low, high) : low; };
    GalaxyPosition chosen(projected, up * draw());
    int repeats = 0;
    // A height can push the point out of the ring: 3000 from the centre in the plane and 1333 up
    // is about 3283 away. The first height and up to ten more are tested; after that the point in
    // the plane is taken without a further test.
    while (!IsSpaceAvailable(chosen, moduleDefName)) {
        // Drawn before the counter is checked, so giving up also consumes a value. Moving the draw
        // below the check would shift the results of later draws from the shared stream.
        const float h = draw();
        if (++repeats > 10) {
            chosen = projected;
            break;
        }
        chosen = GalaxyPosition(projected, up * h);
    }
    result.Pos = chosen;
    Vector3 out = planetBasis->Pos.GetVectorTo(chosen);
    // The height is taken out again, so the direction away from the planet lies in the plane and
    // the module is not tilted by its random height.
    out = out - up * (Vector3::Dot(out, up) / Vector3::Dot(up, up));
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    // The up direction for the rotation comes from the body's initial rotation when there is one,
    // and may differ from the current up used for the height. The axes are therefore made
    // perpendicular afterwards.
    const Vector3 bodyUp = body != nullptr ? body->initialRot.GetRow(1) : up;
    result.Rot.SetOrientation(out, bodyUp);
    result.Rot.Orthonormalize();
    return result;
}

// The checks run in a fixed order and the first that fails decides the status: ownership,
// research, slots, mine or cannon limits, cost, asteroid, position. Reordering them changes which
// reason and which message the player gets.
Status::Enum PlanetModules::CanBuildModule(const EntityDefName& moduleDefName, const Entity* player,
                                           bool ignorePlayerOwnership, bool ignorePrerequisitesAndCost, bool ignoreSlots,
                                           bool showMessages, const Entity* resourceAsteroid, bool skipPositionCheck,
                                           const GalaxyPosition& position) const {
    const Entity* owner = GetPlayerOwner(planet);
    // Slots are counted with the research of the planet's owner, so a request for another player
    // makes sense only with the slot and ownership checks switched off.
    if (owner != player) ZV_ASSERT_MSG(ignoreSlots && ignorePlayerOwnership, u"ignoreSlots && ignorePlayerOwnerShip");
    const IPlanetModuleDefinition* def = GetModuleDefinition(moduleDefName);
    const int role = def != nullptr ? def->planetModuleRoleType : PlanetModuleRoleType::Invalid;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (!ignorePlayerOwnership && owner != player) return Status::NotOwnedByPlayer;
    if (!ignorePrerequisitesAndCost && def != nullptr && part != nullptr &&
        !part->GetResearch().MeetsPrerequisites(def->prerequisites, true, showMessages)) {
        return Status::NotResearched;
    }
    if (!ignoreSlots) {
        Status::Enum status = Status::CanBuild;
        // Asked as after adding, with queued upgrades and unstarted modules counted, so modules
        // already ordered hold their slots against further orders.
        if (!HasModuleSlotsFor(moduleDefName, true, true, true, showMessages, &status)) return status;
    }
    if (role == PlanetModuleRoleType::SPACEMINE) {
        const IOrbitBody* body = planet->GetIOrbitBodyPtr();
        const IOrbitBodyDefinition* bodyDef = body != nullptr ? body->GetDefinition() : nullptr;
        int limit = bodyDef != nullptr ? bodyDef->maxSpaceMineCountPerPlayer : 0;
        // The bonus raises the limit only on an owned planet. With a base of 10 and a bonus of 5,
        // the fifteenth mine is allowed and the sixteenth refused.
        if (PlanetIncome::OwnerIndex(planet) != -1 && upgrade != nullptr) limit += upgrade->BonusInt(PlanetBonusIntModifierType::MaxSpaceMines);
        const PlayerOrbitBodyInfo* seen = body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
        // The mines are those recorded for the requesting player at this body; without a record
        // the count is 0.
        const int mines = seen != nullptr ? seen->spaceMineCount : 0;
        if (!(mines < limit)) {
            if (showMessages) PostGameEvent(u"SpaceMineLimitReached", u"IDS_GAMEMESSAGE_SPACEMINELIMITREACHED", u"");
            return Status::NoSpaceMineSlotAvailable;
        }
    }
    if (role == PlanetModuleRoleType::CANNON) {
        const Galaxy* galaxy = planet->GetGalaxy();
        if (galaxy != nullptr && !galaxy->GetGalaxySetup().gameOptions.areSuperWeaponsActive) {
            if (showMessages) PostGameEvent(u"SpaceMineLimitReached", u"IDS_GAMEMESSAGE_SUPERWEAPONSDISABLED", u"");
            return Status::SuperWeaponsDisabled;
        }
        if (GetRemainingCannonCount(player) <= 0) {
            if (showMessages) PostGameEvent(u"SpaceMineLimitReached", u"IDS_GAMEMESSAGE_TOOMANYCANNONS", u"");
            return Status::TooManyCannons;
        }
    }
    if (!ignorePrerequisitesAndCost && part != nullptr) {
        const Price price = GetModulePrice(moduleDefName, player);
        const PlayerEconomy& economy = part->GetEconomy();
        // CanAfford makes the decision; the comparisons inside only choose the reason. When
        // several resources are short, credits are named before metal and metal before crystal.
        if (!economy.CanAfford(price, showMessages, 0)) {
            if (price.credits > economy.GetResource(Resource::Credits)) return Status::NotEnoughCredits;
            if (price.metal > economy.GetResource(Resource::Metal)) return Status::NotEnoughMetal;
            if (price.crystal > economy.GetResource(Resource::Crystal)) return Status::NotEnoughCrystal;
            // The economy refused without an amount short: refuse as for credits, never build.
            ZV_ASSERT_MSG(false, u"false");
            return Status::NotEnoughCredits;
        }
    }
    const bool isExtractor = def != nullptr && def->resourceExtractionType != Resource::Invalid;
    // An extractor needs an asteroid instead of a position. A named asteroid must be unused, hold
    // the right resource and belong to this planet; without a named one, a single free asteroid of
    // that resource at the planet is enough.
    if (isExtractor) {
        if (resourceAsteroid != nullptr) {
            const IResourceAsteroid* asteroid = resourceAsteroid->GetIResourceAsteroidPtr();
            const IChild* child = resourceAsteroid->GetIChildPtr();
            const Entity* parentPlanet = child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true) : nullptr;
            if (asteroid == nullptr || asteroid->extractor != nullptr || asteroid->GetResource() != def->resourceExtractionType ||
                parentPlanet != planet) {
                return Status::NoAvailableResourceAsteroids;
            }
        } else {
            const IPlanet* planetPart = planet->GetIPlanetPtr();
            if (planetPart == nullptr || planetPart->resources.CountFreeResourceAsteroids(def->resourceExtractionType) <= 0) {
                return Status::NoAvailableResourceAsteroids;
            }
        }
    }
    // Extractors skip the placement test whatever the caller passes, as their place is given by
    // the asteroid.
    if (!skipPositionCheck && !isExtractor && !IsSpaceAvailable(position, moduleDefName)) {
        if (showMessages) {
            PostGameEvent(u"InvalidModulePlacementPosition", u"IDS_GAMEMESSAGE_INVALIDMODULEPLACEMENTPOSITION", u"");
        }
        return Status::NoSpaceAvailable;
    }
    return Status::CanBuild;
}

// Checks on behalf of the planet's owner before a position is chosen: the placement test is
// skipped, so the default position is never read.
Status::Enum PlanetModules::CanBuildModule(const EntityDefName& moduleDefName, bool showMessages,
                                           const Entity* resourceAsteroid) const {
    return CanBuildModule(moduleDefName, GetPlayerOwner(planet), false, false, false, showMessages, resourceAsteroid, true,
                          GalaxyPosition());
}

// Also checks for the planet's owner, but with a chosen position, which is tested. The caller may
// waive ownership and cost, never the slots.
Status::Enum PlanetModules::CanBuildModuleAt(const EntityDefName& moduleDefName, bool ignorePlayerOwnership,
                                             bool ignorePrerequisitesAndCost, bool showMessages,
                                             const Entity* resourceAsteroid, const GalaxyPosition& position) const {
    return CanBuildModule(moduleDefName, GetPlayerOwner(planet), ignorePlayerOwnership, ignorePrerequisitesAndCost, false,
                          showMessages, resourceAsteroid, false, position);
}

}  // namespace Zorv
