// The heads-up display's action grid as the simulation sees it: after an entity's spendable
// points change, the grid leaves a page of that entity that has nothing left to offer. The
// user action system installs its answer; until then nothing happens.
#pragma once

namespace Zorv {

class Entity;

class IActionGridValidation {
public:
    virtual void ValidateActionGridForEntity(const Entity* entity) = 0;

protected:
    ~IActionGridValidation() = default;
};

void SetActionGridValidation(IActionGridValidation* validation);
IActionGridValidation* GetActionGridValidation();
// Through the installed answer; nothing without one.
void ValidateActionGridForEntity(const Entity* entity);

}  // namespace Zorv
