// The fleet supply recounts of one player system pass, told ahead side by side: for each
// player, the definitions of the owned titans, capital ships and frigates that take supply, in
// the lists' order. Telling reads only (each player's lists on one thread); the recounts then
// add the told ships up in order on the calling thread, as they would have asked them. While
// the object lives, a recount on its thread of a player it told takes the told ships; debug
// builds ask them again there and report a difference.
#pragma once

#include <vector>

namespace Zorv {

class EntityDef;
class PlayerEconomy;

class ShipRecountAhead {
public:
    static constexpr int kGroupCount = 3;
    struct Told {
        const PlayerEconomy* economy = nullptr;
        // Titans, capital ships, frigates.
        std::vector<const EntityDef*> groups[kGroupCount];
    };

    explicit ShipRecountAhead(const std::vector<const PlayerEconomy*>& economies);
    ~ShipRecountAhead();
    ShipRecountAhead(const ShipRecountAhead&) = delete;
    ShipRecountAhead& operator=(const ShipRecountAhead&) = delete;

    // The ships told for the economy's recount on this thread; null when none were.
    static const Told* Find(const PlayerEconomy* economy);
    // The ships of the economy's owner that take supply, asked now.
    static void Tell(const PlayerEconomy& economy, Told& told);

private:
    std::vector<Told> told;
    const ShipRecountAhead* previous = nullptr;
};

}  // namespace Zorv
