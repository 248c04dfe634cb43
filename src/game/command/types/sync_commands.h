// The checksum reports: every machine reports its checksum to the host, which compares them
// per 100 ticks and, at the first mismatch, announces the sync error to every machine.
#pragma once

#include "game/command/checksum_system.h"
#include "game/command/command.h"

namespace Zorv {

// To the host, executed there.
class SimulationUpdatedCommand : public Command {
public:
    SimulationUpdatedCommand() : Command(CommandId::SimulationUpdated) {}

    // "playerIndex" (4 bits in the bit stream), "gameTimeTick", "checkSum",
    // "simulationUpdateTime", "userActionCount".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.PackedInt(u"playerIndex", playerIndex, 4);
        io.Int(u"gameTimeTick", gameTimeTick);
        io.Int(u"checkSum", checkSum);
        io.Float(u"simulationUpdateTime", simulationUpdateTime);
        io.Float(u"userActionCount", userActionCount);
    }

    // The reporter's figures, the comparison with the other reports of the tick, and the
    // reporter's user-action count. The reporter must be the sender.
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
    int gameTimeTick = -1;
    int checkSum = -1;
    float simulationUpdateTime = 0.0f;
    float userActionCount = 0.0f;
};

// From the host's player, executed by every machine at its clump's tick.
class SyncErrorDetectedCommand : public Command {
public:
    SyncErrorDetectedCommand() : Command(CommandId::SyncErrorDetected) {}

    // "info" (nested).
    void ReadContents(Archive& archive) override { archive.ReadObject(u"info", info); }
    void WriteContents(Archive& archive) override { archive.WriteObject(u"info", info); }
    void Execute(Galaxy* galaxy) override;

    SyncErrorInfo info;
};

}  // namespace Zorv
