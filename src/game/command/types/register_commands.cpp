#include "game/command/types/register_commands.h"

#include "game/command/types/setup_commands.h"
#include "game/command/types/update_simulation_command.h"

namespace Zorv {

void RegisterAllCommandClasses() {
    RegisterCommandClass(CommandId::ChangePlayerSetupSlot,
                         [] { return static_cast<Command*>(new ChangePlayerSetupSlotCommand()); });
    RegisterCommandClass(CommandId::ChangeClientPlayerSetupType,
                         [] { return static_cast<Command*>(new ChangeClientPlayerSetupTypeCommand()); });
    RegisterCommandClass(CommandId::RequestChangePlayerSetupSlot,
                         [] { return static_cast<Command*>(new RequestChangePlayerSetupSlotCommand()); });
    RegisterCommandClass(CommandId::UpdateSimulation, [] { return static_cast<Command*>(new UpdateSimulationCommand()); });
}

}  // namespace Zorv
