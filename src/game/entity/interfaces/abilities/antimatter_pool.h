// The antimatter part of an entity: the energy its abilities cost. The entity type supplies the
// base maximum and restore rate from its definition; the owner player's research scales both
// and the entity's buffs scale the rate and every addition.
#pragma once

#include "engine/render/debug_text_render.h"

namespace Zorv {

class Entity;
class IOwnerEntityParts;
class IPlayerResearchLookup;

class IAntiMatterPool {
public:
    // Without parts the owner counts as owned by no player and outside any galaxy.
    IAntiMatterPool(Entity* owner_, const IOwnerEntityParts* ownerParts_) : owner(owner_), ownerParts(ownerParts_) {}
    virtual ~IAntiMatterPool() = default;
    IAntiMatterPool(const IAntiMatterPool&) = delete;
    IAntiMatterPool& operator=(const IAntiMatterPool&) = delete;

    virtual bool HasAntiMatterCapacity() const { return GetBaseMaxAntiMatter() > 0.0f; }
    virtual float GetBaseMaxAntiMatter() const = 0;
    virtual float GetBaseAntiMatterRestoreRate() const = 0;
    virtual bool CanRestoreAntiMatter() const = 0;

    // The base maximum scaled by the owner player's capacity research, the player looked up in
    // the given galaxy's player system. A missing galaxy is reported and leaves the base maximum.
    float GetMaxAntiMatter(const IPlayerResearchLookup* galaxy) const;
    // The base rate scaled by the owner player's regeneration research and the owner's buffs.
    float GetAntiMatterRestoreRate() const;
    // Adds restored antimatter (0 or more), scaled by the owner's buffs, up to the maximum in the
    // owner's galaxy. Nothing that is not positive after scaling changes the amount, so a pool
    // above a maximum that has since fallen is not cut down here.
    void AddAntiMatter(float antiMatterAmount);
    // Removes spent or drained antimatter (0 or more); the amount never falls below 0. A negative
    // amount is reported and changes nothing.
    void RemoveAntiMatter(float antiMatterAmount);
    // "AM Regen: " with the restore rate to two decimals.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    Entity* GetOwner() const { return owner; }
    const IOwnerEntityParts* GetOwnerParts() const { return ownerParts; }
    float GetAntiMatter() const { return antiMatter; }
    void SetAntiMatter(float value) { antiMatter = value; }

private:
    // The owner's buff scalar of the modifier type; 1 without a buff container.
    float GetBuffScalar(int modifierType) const;

    Entity* owner;
    const IOwnerEntityParts* ownerParts;
    float antiMatter = 0.0f;
};

// True when the entity has an antimatter pool with capacity; false for a null entity.
bool EntityHasAntiMatterCapacity(Entity* entity);

}  // namespace Zorv
