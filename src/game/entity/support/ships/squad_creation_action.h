// The instant action of a buff that gives a carrier temporary illusion squads: each squad is
// filled with fighters that vanish after the action's expiry time.
#pragma once

namespace Zorv {

class BuffInstantAction;
struct BuffInstantActionParams;

void PerformCreateSquad(const BuffInstantActionParams& params, const BuffInstantAction& def);

}  // namespace Zorv
