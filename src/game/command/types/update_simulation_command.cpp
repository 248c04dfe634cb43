/*
 * Carries a batch of commands through an archive and hands it to the command system. The ownership
 * flag follows the pointers: reading sets it, a successful Execute drops it.
 */
#include "game/command/types/update_simulation_command.h"

#include "engine/archive/archive_io.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"

namespace Zorv {

UpdateSimulationCommand::~UpdateSimulationCommand() {
    if (ownsCommands) simulationCommands.DeleteCommands();
}

void UpdateSimulationCommand::ReadContents(Archive& archive) {
    // Reading again into the same object frees the batch read before, while borrowed commands are
    // only forgotten.
    if (ownsCommands) simulationCommands.DeleteCommands();
    simulationCommands.Clear();
    ownsCommands = true;
    ArchiveReader io(archive);
    io.Object(u"simulationCommands", simulationCommands);
}

void UpdateSimulationCommand::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Object(u"simulationCommands", simulationCommands);
}

void UpdateSimulationCommand::Execute(Galaxy*) {
    // On this early return the batch stays here, and the destructor deletes it if it was read.
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    g_Game->GetCommandSystem()->AddSimulationCommandClump(simulationCommands);
    // The clump owns them now.
    simulationCommands.Clear();
    ownsCommands = false;
    g_Game->GetMultiplayerPacing().serverUpdateTicksQueued += kTicksPerSimulationUpdate;
    g_Game->GetMultiplayerPacing().totalTicksQueued += kTicksPerSimulationUpdate;
}

}  // namespace Zorv
