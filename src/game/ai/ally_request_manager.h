// The computer player's answer to an ally's request: the one mission it runs for the request
// it accepted, if any. The diplomacy computer player holds it.
#pragma once

#include <cstdint>

namespace Zorv {

class Entity;

class AllyRequestManager {
public:
    // The mission must have been let go by now ("mission == NULL").
    ~AllyRequestManager();

    // The mission's identifier, 0 without one.
    uint32_t ComputeCheckSum() const;

    Entity* mission = nullptr;
};

}  // namespace Zorv
