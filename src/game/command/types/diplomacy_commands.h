// The commands that change relations and resources between players: alliance changes,
// trades, bounties, market actions and the payment of a quest reward. Alliance changes,
// trades and bounties are predicted on the sending machine.
#pragma once

#include "game/ai/quest_info.h"
#include "game/command/command.h"
#include "game/entity/support/price.h"

namespace Zorv {

class IPlayer;

class RequestAllianceChangeCommand : public Command {
public:
    static constexpr int kChangeOne = 0;
    static constexpr int kBreakAll = 1;
    RequestAllianceChangeCommand() : Command(CommandId::RequestAllianceChange) {}
    // "action", "requesterPlayerIndex" (4 bits), "requesteePlayerIndex" (4 bits),
    // "allianceType", "isOffering".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    // Action 0: the predicted status joins the status's pending values; OnLocalExecute takes
    // the oldest away.
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int action = -1;
    int requesterPlayerIndex = -1;
    int requesteePlayerIndex = -1;
    int allianceType = -1;
    bool isOffering = false;
};

class TradeResourceCommand : public Command {
public:
    TradeResourceCommand() : Command(CommandId::TradeResource) {}
    // "traderPlayerIndex" (4 bits), "tradeePlayerIndex", "resource", "delta".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // At most what the trader has goes to the tradee; a negative or non-finite amount is
    // refused.
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int traderPlayerIndex = -1;
    int tradeePlayerIndex = -1;
    int resource = -1;
    float delta = -1.0f;
};

class ChangePlayerBountyCommand : public Command {
public:
    ChangePlayerBountyCommand() : Command(CommandId::ChangePlayerBounty) {}
    // "playerChangingBounty", "bountyPlayerIndex", "delta".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int playerChangingBounty = -1;
    int bountyPlayerIndex = -1;
    float delta = 0.0f;
};

class ChangeMarketCommand : public Command {
public:
    static constexpr int kPutIntoBucket = 0;
    static constexpr int kChangePricePerc = 1;
    static constexpr int kSell = 2;
    static constexpr int kBuy = 3;
    ChangeMarketCommand() : Command(CommandId::ChangeMarket) {}
    // "action", "playerIndex", "resource", "value".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int action = -1;
    int playerIndex = -1;
    int resource = -1;
    float value = 0.0f;
};

// Pays a quest reward: every amount must be zero or negative.
class PlayerChangeResourceCommand : public Command {
public:
    PlayerChangeResourceCommand() : Command(CommandId::PlayerChangeResource) {}
    // "playerIndex", "deltaResource" (nested).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int playerIndex = -1;
    Price deltaResource;
};

// A quest a player composed for another: its sender's quest manager creates it and keeps it
// as sent. The reward was paid by the player-change-resource command sent before it.
class SendQuestCommand : public Command {
public:
    SendQuestCommand() : Command(CommandId::SendQuest) {}
    // "quest" (nested).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    QuestInfo quest;
};

// A player's answer to a mission another player sent it: 0 rejects the mission; any other
// answer leaves it running.
class RespondToMissionCommand : public Command {
public:
    static constexpr int kReject = 0;
    RespondToMissionCommand() : Command(CommandId::RespondToMission) {}
    // "response", "sendingPlayerIndex", "receivingPlayerIndex".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;

    int response = -1;
    // The player answering.
    int sendingPlayerIndex = -1;
    // The player who sent the mission.
    int receivingPlayerIndex = -1;
};

}  // namespace Zorv
