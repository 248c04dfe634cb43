// Forming a new formation from ships that were ordered together: a formation entity is
// created and the ships join it under a leader (IFormation::ReformFormation unless another way
// is installed, as tests do).
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class IFormationForming {
public:
    // Two or more ships of one gravity well, in order.
    virtual void FormNewFormation(const Galaxy::EntityList& ships) = 0;

protected:
    ~IFormationForming() = default;
};

void SetFormationForming(IFormationForming* forming);
IFormationForming* GetFormationForming();

// The ships, in order, form a new formation; a single ship leaves its formation instead.
void FormNewFormation(const Galaxy::EntityList& ships);

}  // namespace Zorv
