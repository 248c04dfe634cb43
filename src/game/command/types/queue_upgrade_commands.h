// Commands that queue and cancel research levels paid from a player's resources. The
// sending machine predicts the queued level and the price until the command executes; the
// player's entries are booked and withdrawn even when the subject is gone, so the shown
// resources never stay off.
#pragma once

#include "game/command/command.h"
#include "game/command/entity_id_list.h"
#include "game/entity/entity_def.h"

namespace Zorv {

// Buys or cancels a purchased experience level of a capital ship (credits only).
class ChangeCapitalShipQueuedPurchasedLevelCommand : public Command {
public:
    ChangeCapitalShipQueuedPurchasedLevelCommand() : Command(CommandId::ChangeCapitalShipQueuedPurchasedLevel) {}
    // "capitalShipID", "doIncrease".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    // The player's credit entry is booked also when the ship is missing (as zero), so that
    // OnLocalExecute can always withdraw it, even when the ship vanished in flight.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int capitalShipID = -1;
    bool doIncrease = true;
};

// Queues or cancels a stage of one of a planet's upgrade paths (metal, credits, crystal).
class ChangePlanetUpgradeQueuedLevelCommand : public Command {
public:
    ChangePlanetUpgradeQueuedLevelCommand() : Command(CommandId::ChangePlanetUpgradeQueuedLevel) {}
    // "planetID", "pathType" (read into a temporary starting at -1), "doIncrease".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    // Like the purchased levels, the player's entries are booked and withdrawn whether or not
    // the planet is still there.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int planetID = -1;
    int pathType = -1;
    bool doIncrease = true;
};

// Spends an unspent ability point of a capital ship on one of its five abilities.
class IncreaseCapitalAbilityLevelCommand : public Command {
public:
    static constexpr int kAbilitySlotCount = 5;
    IncreaseCapitalAbilityLevelCommand() : Command(CommandId::IncreaseCapitalAbilityLevel) {}
    // "CapitalShipID", "AbilityIndex".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // An ability index outside 0..4 is refused (reported) before any slot is looked at.
    void Execute(Galaxy* galaxy) override;
    // -1 unspent point and +1 level when the increase may be made, else zero in both lists.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int capitalShipID = -1;
    int abilityIndex = -1;
};

class ResearchUpgradeCommand : public Command {
public:
    // "PlayerIndex", "ResearchSubjectType".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int playerIndex = -1;
    EntityDefName researchSubjectType;

protected:
    ResearchUpgradeCommand(int id, bool isAdd_) : Command(id), isAdd(isAdd_) {}

private:
    bool isAdd;
};

class AddResearchUpgradeCommand : public ResearchUpgradeCommand {
public:
    AddResearchUpgradeCommand() : ResearchUpgradeCommand(CommandId::AddResearchUpgrade, true) {}
};

class RemoveResearchUpgradeCommand : public ResearchUpgradeCommand {
public:
    RemoveResearchUpgradeCommand() : ResearchUpgradeCommand(CommandId::RemoveResearchUpgrade, false) {}
};

// Queues or cancels a stage of a starbase's upgrade track (metal, credits, crystal); the
// starbase the track belongs to must be the sender's.
class ChangeStarBaseUpgradeQueueCommand : public Command {
public:
    ChangeStarBaseUpgradeQueueCommand() : Command(CommandId::ChangeStarBaseUpgradeQueue) {}
    // "upgradeEntityID", "isIncrease".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    // The player's entries are booked and withdrawn whether or not the track is still there.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int upgradeEntityID = -1;
    bool isIncrease = false;
};

// Buys the next stage of a titan's upgrade track with one of the titan's points; the titan
// must be the sender's. Nothing is predicted.
class DoTitanUpgradeCommand : public Command {
public:
    DoTitanUpgradeCommand() : Command(CommandId::DoTitanUpgrade) {}
    // "upgradeEntityID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int upgradeEntityID = -1;
};

// Adds or removes one squad request of a type at the first listed carrier of the sender that
// can take it, whatever the size of delta.
class ChangeSquadRequestCommand : public Command {
public:
    static constexpr int kSquadTypeCount = 4;
    ChangeSquadRequestCommand() : Command(CommandId::ChangeSquadRequest) {}
    // "squadOwnerIDCount" + "squadOwnerID", "squadTypeIndex", "delta".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // A squad type index outside 0..3 changes nothing.
    void Execute(Galaxy* galaxy) override;
    // +1 (or -1) for the carrier that would take the change, 0 for every other listed one.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    EntityIDList squadOwnerIDs;
    int squadTypeIndex = -1;
    int delta = 0;
};

}  // namespace Zorv
