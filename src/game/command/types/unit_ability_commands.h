// A player's order for one unit to use one of its abilities, on a target or untargeted.
#pragma once

#include "engine/math/vector.h"
#include "game/command/command.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class SetCapitalShipUseAbilityCommand : public Command {
public:
    SetCapitalShipUseAbilityCommand() : Command(CommandId::SetCapitalShipUseAbility) {}
    // The user interface's form.
    SetCapitalShipUseAbilityCommand(int targetterID_, int targetID_, const Vector3& offset_,
                                    const EntityDefName& abilityType_, bool stopAllOrders_);

    // "TargetterID", "TargetID", "abilityType", "m_stopAllOrders", "m_offset".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);
    // Only for a targetter the sender owns. An ability that needs no chosen target goes in
    // front of the queue (never while the unit jumps); one for a single target or a location
    // needs a target with a position and joins the back of the queue.
    void Execute(Galaxy* galaxy) override;

    int targetterID = -1;
    int targetID = -1;
    EntityDefName abilityType;
    bool stopAllOrders = true;
    Vector3 offset;
};

}  // namespace Zorv
