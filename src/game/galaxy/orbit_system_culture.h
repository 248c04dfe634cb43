// The galaxy's culture pass over its orbit bodies and connections, run by the orbit system.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class IPlanetConnection;
class PlayerSystem;

// The culture section's values the pass reads.
struct CulturePassConstants {
    float minPropagatedCultureRate = 0.0f;
    float culturePropagationPerc = 0.0f;
};

// The player dominating a lane from the leaders of its two directions; -1 for none. One
// player leading both ways dominates when the two shares reach 0.99 together; two different
// leaders need a full share, the first direction's tried first.
int GetDominantCulturePlayer(const IPlanetConnection& lane);

// One culture pass: the lanes' flows are zeroed and the bodies' full-lane flags cleared;
// every body's strongest player spreads its rate out along the phase lanes, less the repel
// of the body reached, and onwards past lanes it dominates (weakened by the propagation share
// and the player's decay research, split over the further lanes) while the rate stays above
// the minimum; the phase lanes advance their contests; each dominated lane marks its player
// at both ends; then every body refreshes its enemy build penalty, and after all of them its
// averages.
void RunCulturePass(const Galaxy::EntityList& orbitBodies, const Galaxy::EntityList& connections,
                    const PlayerSystem* players, float elapsedSeconds, const CulturePassConstants& constants);

}  // namespace Zorv
