#include "game/command/types/register_commands.h"

#include "game/command/types/update_simulation_command.h"

namespace Zorv {

void RegisterAllCommandClasses() {
    RegisterCommandClass(CommandId::UpdateSimulation, [] { return static_cast<Command*>(new UpdateSimulationCommand()); });
}

}  // namespace Zorv
