// The culture-repel part of an entity: how strongly it pushes back the culture of another
// player in its gravity well. The rate is the entity's base rate (additive) scaled by a signed
// term (1 + s for s ≥ 0, 1 / (1 − s) below), nothing for an unowned entity or one whose owner
// is friendly to the asking player, and weighted by who owns the gravity well.
#pragma once

namespace Zorv {

class Entity;

class ICultureRepel {
public:
    explicit ICultureRepel(Entity* owner_ = nullptr) : owner(owner_) {}
    virtual ~ICultureRepel() = default;
    ICultureRepel(const ICultureRepel&) = delete;
    ICultureRepel& operator=(const ICultureRepel&) = delete;

    // The base rate: the owner's buff sum of CultureRepelRateAdditive (0 without buffs). The
    // float is handed through from the caller.
    virtual float GetCultureRepelRateAdditive(int playerIndex, float x) const;
    // The signed scaling term: the owner's buff sum of CultureRepelRateScalar, plus that of the
    // orbit body of its gravity well when that body is another entity with buffs.
    virtual float GetCultureRepelRateScalar(int playerIndex, float x) const;

    // The rate applied to the culture of the given player: 0 without an owner player or when
    // that player is friendly to the given one; otherwise the scaled base rate, times the
    // neutral multiplier in an unowned well, the enemy multiplier in a well of an enemy of
    // the owner, else 1.
    float GetCultureRepelRate(int playerIndex, float x) const;

    // The orbit body of the owner's gravity well, the owner itself included.
    Entity* GetGravityWell() const;

    Entity* owner = nullptr;
};

}  // namespace Zorv
