// The pings between players: a player points its allies at an entity, and a player asks an
// ally to attack or defend a planet (or to stop doing so).
#pragma once

#include "game/command/command.h"

namespace Zorv {

class Entity;
class IPlayer;

class PingCommand : public Command {
public:
    PingCommand() : Command(CommandId::Ping) {}
    // "playerID", "entityID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Shows the sender's ping on the machine whose active player is the sender or friendly
    // to it (a cease-fire, a peace treaty or a pending peace offer).
    void Execute(Galaxy* galaxy) override;

    int playerID = -1;
    int entityID = -1;
};

class PingAllyRequestCommand : public Command {
public:
    static constexpr int kAttack = 0;
    static constexpr int kDefend = 1;
    static constexpr int kCancel = 2;
    PingAllyRequestCommand() : Command(CommandId::PingAllyRequest) {}
    // "requesteePlayerID", "requesterPlayerID", "requestType", "targetEntityID".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // A computer-controlled requestee answers through its ally-request manager; the
    // requestee's machine is told of an attack or defend request and shows the requester's
    // ping at the target.
    void Execute(Galaxy* galaxy) override;

    int requesteePlayerID = -1;
    int requesterPlayerID = -1;
    int requestType = -1;
    int targetEntityID = -1;

private:
    // A cancel finishes the requester's mission; an accepted request replaces the current
    // mission by a new ally-request mission for the requester on the target.
    void HandleByComputer(IPlayer& requestee, Entity* target, int activePlayerIndex) const;
};

}  // namespace Zorv
