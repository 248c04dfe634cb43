// What the user actions share: the running game's galaxy and active player, the Shift test
// and the sending of a command for the local player.
#pragma once

namespace Zorv {

class Command;
class Entity;
class Galaxy;
class IPlayer;
class PlayerSystem;

namespace UserActionSupport {

// The galaxy of the sub-selected entity, else the running game's (the command system's).
Galaxy* GetGalaxy();
PlayerSystem* GetPlayers();
int GetActivePlayerIndex();
// The active normal player; null without one.
Entity* GetActivePlayer();
IPlayer* GetActiveIPlayer();
// Shift held: the queue modifier and the large amounts.
bool IsShiftHeld();
// Sends the command through the game's command system; nothing without one.
void Send(Command& command);

}  // namespace UserActionSupport

}  // namespace Zorv
