// Who may send a simulation command. Every machine executes the same command at the same
// tick, so the check runs where the command executes and gives the same answer everywhere: a
// command that names a player acts only for its sender, and a command that names units or
// structures acts only on those its sender owns. A refused command (or a refused entity of
// a list) changes nothing and is reported with one log line.
#pragma once

#include "game/command/command.h"

namespace Zorv {

class Entity;
class Galaxy;
class PlayerSystem;

struct CommandSenderRule {
    enum Enum : int {
        // Not a simulation command: the command system's routing decides who may send it.
        Routed = 0,
        // A player index the command carries must be the sender's.
        ActingPlayer,
        // Every entity the command acts on must be owned by the sender.
        OwnedEntities,
        // The named player is the sender, or the sender is the host's player.
        ActingPlayerOrHost,
        // Only the host's player may send it.
        HostPlayer,
        // Any normal player (0..9) may send it; it names nobody else.
        AnyPlayer,
    };

    // The rule of a command id; Routed for an id outside 0..59.
    static Enum Of(int commandId);
    // "ActingPlayer" and so on, for reports and tests.
    static const Char* ToString(int rule);
};

namespace CommandSender {

// A normal player index 0..9.
inline bool IsNormalPlayerIndex(int index) { return index >= 0 && index < 10; }
// The index is a normal player's and the sender's; otherwise the refusal is reported.
bool CheckActingPlayer(const Command& command, int actingPlayerIndex);
// The sender is a normal player; otherwise reported.
bool CheckAnyPlayer(const Command& command);
// The acting player is the sender, or the sender is the host's player; otherwise reported.
bool CheckActingPlayerOrHost(const Command& command, int actingPlayerIndex, const Galaxy* galaxy);
// The sender is the host's player; otherwise reported.
bool CheckHostPlayer(const Command& command, const Galaxy* galaxy);
// The entity exists and belongs to the sender. A foreign entity is reported (a missing one is
// not: commands skip missing entities silently).
bool IsOwnedBySender(const Command& command, const Entity* entity);

// The player of the machine that hosts the game, the same on every machine: the slot of the
// game server's network player; without a network, the active player.
int GetHostPlayerIndex(const Galaxy* galaxy);

}  // namespace CommandSender

}  // namespace Zorv
