// What the target tests and the target gathering share: the players of an entity's galaxy and
// the messages of a refused test.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;
class IPlayer;

namespace TargetFilterSupport {

// The player entity of the index in the player system of the entity's galaxy; null for -1,
// without a galaxy or without such a player.
Entity* FindPlayerEntity(const Entity* inGalaxyOf, int playerIndex);
// The owner player of the entity (its ownership part's index); null without one.
Entity* GetOwnerPlayer(const Entity* entity);
// The player part of the owner player; null without one.
const IPlayer* GetOwnerPlayerPart(const Entity* entity);
// Posts the event with the string identifier's text when messages are asked for; the
// argument is the text's one formatted value (never used as a format itself).
void Raise(bool showMessages, const Char* gameEventName, const Char* stringID, const Char* argument = u"");

}  // namespace TargetFilterSupport
}  // namespace Zorv
