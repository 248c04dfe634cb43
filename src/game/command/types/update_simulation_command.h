// The carrier of one batch of queued commands: the host's pacing sends it to every machine,
// where it schedules the batch as a clump a few ticks ahead.
#pragma once

#include "game/command/command_vector.h"

namespace Zorv {

class UpdateSimulationCommand : public Command {
public:
    UpdateSimulationCommand() : Command(CommandId::UpdateSimulation) {}
    // A command that was read owns the commands it read until it hands them to a clump; one
    // built by the sender only points at commands that their owner deletes.
    ~UpdateSimulationCommand() override;

    // "simulationCommands" (nested).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // While the simulation runs: the batch becomes a clump of the game's command system, and
    // both tick counters of the game grow by 5; before it runs nothing happens.
    void Execute(Galaxy* galaxy) override;

    CommandVector simulationCommands;

private:
    bool ownsCommands = false;
};

// The ticks one batch adds to the counts of ticks queued ahead.
constexpr int kTicksPerSimulationUpdate = 5;

}  // namespace Zorv
