/*
 * Builds a number of planet modules and then toggles scuttling on a list of entities, all limited
 * to what the sender owns. The two halves are independent: a missing or foreign planet skips the
 * building, yet the list is still worked through. Entries that fail a check are passed over one by
 * one, without stopping the rest.
 */
#include "game/command/types/planet_module_commands.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/command/command_sender_check.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

// One field list serves both reading and writing, so a field added here reaches both directions in
// the same order.
template <class Io>
void AddRemovePlanetModuleCommand::Transfer(Io& io) {
    io.Int(u"planetID", planetID);
    io.Object(u"pos", position);
    io.SingleLine(u"moduleType", moduleType);
    io.Int(u"resourceAsteroidID", resourceAsteroidID);
    io.Int(u"count", count);
    io.Bool(u"assignPositions", assignPositions);
    TransferEntityIDList(io, u"removeEntityIdCount", u"removeEntityId", removeEntityIds);
}

void AddRemovePlanetModuleCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void AddRemovePlanetModuleCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void AddRemovePlanetModuleCommand::Execute(Galaxy* galaxy) {
    Entity* planet = galaxy != nullptr ? galaxy->FindEntityById(planetID) : nullptr;
    // Only at a planet of the sender's; anything else is skipped like a missing planet.
    if (planet != nullptr && !CommandSender::IsOwnedBySender(*this, planet)) planet = nullptr;
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (planet != nullptr) ZV_ASSERT_MSG(part != nullptr, u"planet->GetIPlanetPtr() != 0");
    if (part != nullptr && part->modules != nullptr) {
        Entity* asteroid = galaxy->FindEntityById(resourceAsteroidID);
        PlanetModules& modules = *part->modules;
        // A count of zero or the default -1 builds nothing, which leaves a command that only
        // scuttles. With a count of 3 the check runs three times, each after the previous build
        // has been made.
        for (int i = 0; i < count; ++i) {
            // Starts again from the command's position each round, so a failed placement search
            // falls back to it and not to the spot found for the module before.
            GalaxyPosition where = position;
            const IPlanetModuleDefinition* def = modules.GetModuleDefinition(moduleType);
            // Modules that extract a resource keep the given position even with assignPositions
            // set; the search is only for the others.
            if (assignPositions && def != nullptr && def->resourceExtractionType == Resource::Invalid) {
                GalaxyPosition found;
                if (BuildPlanetModulesAI::ComputeModulePlacement(moduleType, planet, found)) where = found;
            }
            if (modules.CanBuildModule(moduleType, GetPlayerOwner(planet), false, false, false, false, asteroid, false,
                                       where) == CanBuildPlanetModuleStatus::CanBuild) {
                modules.BuildModule(moduleType, where, asteroid);
            }
        }
    }
    for (int id : removeEntityIds) {
        Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
        if (entity == nullptr || !CommandSender::IsOwnedBySender(*this, entity)) continue;
        // This is a toggle, so an id listed twice is toggled twice.
        if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->ToggleScuttle();
    }
}

}  // namespace Zorv
