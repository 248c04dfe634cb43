// The "particle" road: a particle simulation definition loads the source the way the game
// does, its media names are reduced to bare file names, and it is written to the destination
// under "ParticleSimulation".
#include "game/render/particle/particle_simulation_definition.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertParticle(const Char* source, const Char* destination, bool isBinary) {
    if (!CheckSource(source)) return kExitFailed;
    ParticleSimulationDefinition definition;
    {
        CheckedRead check(source, u"particle");
        const bool loaded = ParticleSimulationDefinitionSystem::LoadDefinitionFile(definition, source);
        if (!check.Succeeded(loaded)) return kExitFailed;
    }
    definition.StripMediaPaths();
    const int result = WriteConvertedArchive(source, destination, isBinary,
                                             [&](Archive& out) { out.WriteObject(u"ParticleSimulation", definition); });
    if (result == kExitConverted) definition.SetFilePath(destination);
    return result;
}

}  // namespace Zorv
