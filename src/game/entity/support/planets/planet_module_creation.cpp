// The creation of a planet's modules: the rules checked again, the entity made and tied to
// the planet, placed in the planet's plane or on its asteroid's extractor point, paid for,
// given its owner and listed, the game told, and the free copies of a spawn placed.
#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"

#include "game/ai/build_planet_modules_ai.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_economy.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

using Status = CanBuildPlanetModuleStatus;

namespace {

// The refusals a free or completed module overrides: cost, research, slots and limits.
bool IsToleratedRefusal(Status::Enum status) {
    // A status missing from this list, CanBuild included, gives false, so the caller must test for
    // CanBuild before it asks here.
    switch (status) {
        case Status::NotEnoughCredits:
        case Status::NotEnoughMetal:
        case Status::NotEnoughCrystal:
        case Status::NotResearched:
        case Status::NoTacticalSlotAvailable:
        case Status::NoCivilianSlotAvailable:
        case Status::NoSpaceMineSlotAvailable:
        case Status::TooManyCannons:
            return true;
        default:
            return false;
    }
}

// The module stands on the asteroid: at its extractor point when its mesh has one, else at
// the asteroid's own place, and the two are linked.
void PlaceOnAsteroid(Entity* module, Entity* asteroidEntity) {
    // The links don't wait on the placement: an asteroid without a spatial part leaves the module
    // where it was but is still recorded on it.
    IResourceAsteroid* asteroid = asteroidEntity->GetIResourceAsteroidPtr();
    if (asteroid != nullptr) asteroid->extractor = module;
    const ISpatial* asteroidSpatial = asteroidEntity->GetISpatialPtr();
    ISpatial* spatial = module->GetISpatialPtr();
    if (asteroidSpatial != nullptr && spatial != nullptr) {
        // Works on a copy, so the asteroid's own basis stays as it is. The extractor point is
        // given in the mesh's space, so its offset is turned by the asteroid's rotation before it
        // is added to the asteroid's position. On an unrotated asteroid, a point at (0, 10, 0)
        // puts the module 10 units along Y from the asteroid's position.
        GalaxyBasis basis = asteroidSpatial->basis;
        if (const Mesh::Point* point = asteroid != nullptr ? asteroid->GetExtractorMeshPoint() : nullptr) {
            basis.Pos = GalaxyPosition(asteroidSpatial->basis.Pos, point->Position * asteroidSpatial->basis.Rot);
            basis.Rot = point->Orientation * asteroidSpatial->basis.Rot;
        }
        // A product of two rotations picks up rounding error, so the axes are made perpendicular
        // and unit length again before the module takes the basis.
        basis.Rot.Orthonormalize();
        spatial->basis = basis;
    }
    if (IPlanetModule* part = module->GetIPlanetModulePtr()) part->resourceAsteroid = asteroidEntity;
}

}  // namespace

// Returns the new module, or null when the rules refuse it or no entity can be made. The null
// returns all come before the lists, the asteroid link or the player's economy are touched, so a
// failed call leaves nothing to undo. The rules are checked against the planet's present owner,
// while ownerPlayerIndex names the player who pays for the module and receives it.
Entity* PlanetModules::CreateModule(const GalaxyPosition& position, Entity* resourceAsteroid,
                                    const EntityDefName& moduleDefName, bool completeAtOnce, bool ignorePlayerOwnership,
                                    bool spawnExtraCopies, bool isFree, int ownerPlayerIndex, int minorFactionPlayerIndex) {
    const bool tolerant = completeAtOnce || isFree;
    Entity* planetOwner = GetPlayerOwner(planet);
    const Status::Enum status = CanBuildModule(moduleDefName, planetOwner, ignorePlayerOwnership, tolerant, false, false,
                                               resourceAsteroid, false, position);
    if (status != Status::CanBuild) {
        // A paid, unfinished module is expected to have passed the rules before this call, so a
        // refusal here asserts. A free or completed one may be refused in normal play:
        // NotEnoughMetal is overridden and the work goes on, while a status outside the tolerated
        // list ends the call quietly.
        if (!tolerant) {
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
        }
        if (!IsToleratedRefusal(status)) return nullptr;
    }
    // A missing planet gives no galaxy and so no module, which is why the code below the null test
    // uses planet and galaxy without testing them again.
    Galaxy* galaxy = planet != nullptr ? planet->GetGalaxy() : nullptr;
    Entity* module = galaxy != nullptr ? galaxy->CreateEntity(moduleDefName) : nullptr;
    if (module == nullptr) return nullptr;

    if (IChild* child = module->GetIChildPtr(); child != nullptr && child->GetParent() != planet) child->SetParent(planet);
    IPlanetModule* part = module->GetIPlanetModulePtr();
    if (part != nullptr) {
        // The tie to the planet is made once per module; finding this planet already set means
        // that another path has attached the module before.
        ZV_ASSERT_MSG(part->m_pPlanet != planet, u"m_pPlanet != _planet");
        part->m_pPlanet = planet;
    }
    // The module takes on the mesh its owner's research calls for before it is placed.
    if (IChangeMesh<10>* mesh = module->GetIPlanetModuleChangeMeshPtr()) mesh->UpdateMesh(module);
    const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    // The definition's extraction type decides how the module is placed. An extractor ignores the
    // position argument and takes its place from an asteroid, the caller's or else a free one of
    // the matching resource on this planet.
    const bool isExtractor = def != nullptr && def->resourceExtractionType != Resource::Invalid;
    if (isExtractor) {
        Entity* asteroid = resourceAsteroid;
        if (asteroid == nullptr) {
            if (const IPlanet* planetPart = planet->GetIPlanetPtr()) {
                asteroid = planetPart->resources.FindFreeResourceAsteroid(def->resourceExtractionType);
            }
        }
        ZV_ASSERT_MSG(asteroid != nullptr, u"resourceAsteroidToUse != nullptr");
        if (asteroid != nullptr) PlaceOnAsteroid(module, asteroid);
    } else if (ISpatial* spatial = module->GetISpatialPtr()) {
        spatial->basis = ComputeModuleBasis(position, moduleDefName);
        spatial->basis.Rot.Orthonormalize();
    }
    if (IWeaponOwner* weapons = module->GetIWeaponOwnerPtr()) weapons->CreateWeapons(true);
    if (IAbilityContainer* abilities = module->GetIAbilityContainerPtr()) abilities->CreateAbilities(true);

    IPlayer* owner = PlanetIncome::PlayerOfIndex(planet, ownerPlayerIndex);
    // There are three outcomes. A module completed at once is finished and costs nothing, even
    // with isFree false; a paid one charges the owner and stays under construction; a free but
    // unfinished one, such as an extra copy, is neither charged nor finished.
    if (completeAtOnce) {
        if (IBuildOverTime* build = module->GetIBuildOverTimePtr()) {
            build->CompleteConstruction(owner != nullptr ? owner->GetEntity() : nullptr);
        }
    } else if (!isFree && owner != nullptr) {
        owner->GetEconomy().SpendPrice(GetModulePrice(moduleDefName, owner->GetEntity()),
                                       ResourceChangeContext::LostToModulePurchase);
    }
    // The owner must be set before RecountPlayerModules below, which reads it from the module;
    // otherwise the module would be counted under whatever owner it had before.
    if (IPlayerOwned* owned = module->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(ownerPlayerIndex, 1, true);
    if (IMinorFactionOwned* minor = module->GetIMinorFactionOwnedPtr()) minor->minorFactionPlayerIndex = minorFactionPlayerIndex;

    // Pushed straight in, without AddModule's duplicate test, because the entity was made in this
    // call and its planet is already set.
    allModules.PushBack(module);
    AddModuleOwnedByPlanet(module);
    RecountPlayerModules();

    PlayerSystem* players = galaxy->GetPlayerSystem();
    // An index of -1 means no player, so such a module enters no player statistics and causes no
    // player update.
    if (ownerPlayerIndex != -1) {
        PlayerStats::OnEntityCreated(module);
        if (players != nullptr) players->Update(0.0f);
    }
    if (OrderServices* services = OrderServices::Get()) services->NotifyTutorial(17, module->GetDef(), ownerPlayerIndex);
    // Without a player system the active index is -1. The cannon notice is for other players'
    // cannons: with player 0 active, one built by player 1 is announced and one built by player 0
    // is not.
    const int activeIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::CANNON && ownerPlayerIndex != activeIndex) {
        // The planet's name goes as the event's value, never as a format; the notice is about
        // the cannon.
        PostGameEventWithFocus(u"CannonUnderConstruction", u"IDS_GAMEMESSAGE_CANNONUNDERCONSTRUCTION",
                               GetEntityDisplayName(planet),
                               module);
    }

    if (spawnExtraCopies && g_Core != nullptr) {
        // Counting starts at 1 because the module made above is the first of the batch: a
        // spawnCount of 3 adds two copies, and 0 or 1 adds none. A copy that finds no position or
        // is refused is skipped without another try.
        for (int i = 1; def != nullptr && i < def->spawnCount; ++i) {
            GalaxyPosition copyPosition;
            if (!BuildPlanetModulesAI::FindExtraModulePosition(moduleDefName, planet, position, g_Core->GetRandomStream(0),
                                                               copyPosition)) {
                continue;
            }
            // This check is stricter than the one inside CreateModule, which would let a free copy
            // through on NoTacticalSlotAvailable and the other tolerated refusals. Here anything
            // but CanBuild drops the copy.
            if (CanBuildModule(moduleDefName, GetPlayerOwner(planet), true, true, false, false, nullptr, false, copyPosition) !=
                Status::CanBuild) {
                continue;
            }
            // spawnExtraCopies is false here, which keeps a copy from spawning copies of its own
            // without end.
            CreateModule(copyPosition, nullptr, moduleDefName, false, true, false, true, ownerPlayerIndex,
                         minorFactionPlayerIndex);
        }
    }
    return module;
}

// The purchase path: the planet's owner pays unless the module is completed at once, extra copies
// are allowed, and the owner and minor faction are read from the planet at the time of the call.
Entity* PlanetModules::CreateModuleForPlanetOwner(const GalaxyPosition& position, Entity* resourceAsteroid,
                                                  const EntityDefName& moduleDefName, bool completeAtOnce,
                                                  bool ignorePlayerOwnership) {
    return CreateModule(position, resourceAsteroid, moduleDefName, completeAtOnce, ignorePlayerOwnership, true, false,
                        PlanetIncome::OwnerIndex(planet), PlanetIncome::MinorFactionIndex(planet));
}

}  // namespace Zorv
