// The group type of an entity: a small number ranking kinds of entities, so that a band box or
// a pick of several entities keeps only the most important kind, and the second key of the
// entity display order.
#pragma once

namespace Zorv {

class Entity;

namespace GroupSelection {

// 3 for an orbit body; -1 for anything else while there is no active player; 1 another
// player's entity friendly to the active player, 2 an unfriendly one; then 4 outlaw, 5 minor
// faction, 13 squad, 14 combat unit (titan, capital ship, combat frigate, mobile starbase),
// 7 titan factory, 8 civilian module, 11 tactical module, 12 immobile starbase, 6 module
// constructor, 10 starbase constructor, 9 colony or envoy frigate, else 0.
int GetGroupType(const Entity* entity);

}  // namespace GroupSelection

}  // namespace Zorv
