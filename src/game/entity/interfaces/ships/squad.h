// The squad part of a squad entity: the fighters that make up the squad, the carrier (squad
// owner) that holds it or the entity an illusion squad belongs to, where the squad is and how
// far its next fighter is built. The fighters are galaxy entities of their own; the squad only
// lists them, in the order they joined (the first is the lead fighter).
#pragma once

#include <cstdint>

#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"

namespace Zorv {

class Archive;
class Entity;
class Galaxy;
class ISquadDefinition;

class ISquad {
public:
    // The radius of a squad whose lead fighter is not racing to a destination.
    static constexpr float kBaseRadius = 200.0f;

    // A part without entity or definition (test doubles) answers from its fields only.
    ISquad() = default;
    ISquad(Entity* thisEntity, const ISquadDefinition* def);
    virtual ~ISquad() = default;
    ISquad(const ISquad&) = delete;
    ISquad& operator=(const ISquad&) = delete;

    // A new squad takes the carrier's player (also as creator), its abilities, the carrier's
    // outlaw flag and minor-faction owner. The owner itself is set by SetOwner.
    void InitializeForOwner(Entity* squadOwner);
    void Initialize(Entity* squadOwner) { InitializeForOwner(squadOwner); }
    // Attaches (asserting it had none) or detaches (asserting it had one), then UpdateParent;
    // a squad left with neither owner nor fighters is released from the galaxy.
    void SetOwner(Entity* newOwner);

    Entity* GetFirstFighter() const { return fighters.IsEmpty() ? nullptr : *fighters.ConstBegin(); }
    Entity* GetFirstUndockedFighter() const;
    // Floor of the base count plus the owner's extra fighters per squad (with an owner only).
    int GetMaxNumFighters() const;
    // The real (not illusion) fighters reach the maximum.
    bool IsFull() const;
    int GetNumRealFighters() const;
    float GetTotalHullPoints() const;
    // The fighters' maxima, plus the fighter definition's maximum for each missing fighter.
    float GetMaxTotalHullPoints(const Galaxy* galaxy) const;
    float GetHullPointsFraction(const Galaxy* galaxy) const;

    // A newly created fighter joins: it takes the squad's player, minor faction and outlaw
    // flag, full hull and shields, its weapons, the squad link and the squad's parent.
    void AddFighter(Entity* fighter);
    // The fighter leaves the squad for the squad's gravity well; the loss is counted. A squad
    // left with neither owner nor fighters is released (the killer is the one given).
    void RemoveFighter(Entity* fighter, Entity* killer);
    // Kills every fighter with its death effects and no attacker.
    void KillAllFighters();
    // The squad's parent: the gravity well of its owner (or illusion owner, or itself) while a
    // fighter is out, none while all are docked.
    void UpdateParent();
    float GetRadius() const;
    // Adds one to the counter of the squad's statistics and of its owner's.
    void AddStatCount(int counter);
    // The 50-tick pass: decay without owner, expired illusions, the parent.
    void Update(float elapsedSeconds);

    // The squad's own keys of the saved record: "owner", "illusionOwner", "numFighters",
    // "lastKnownBasis", "fighterConstructionPerc".
    void ReadSquadContents(Archive& archive);
    void WriteSquadContents(Archive& archive) const;
    // The owner's and illusion owner's IDs, the fighters' IDs, the basis and the progress.
    uint32_t GetSquadCheckSum() const;
    // After a saved game's references are resolved: an owner that holds no squads, an illusion
    // owner that is no squad owner and listed entities that are no fighters become null (or
    // leave the list).
    void CheckReferencesAfterLoad();

    // The squad's basis is copied here by the galaxy's squad pass; the spatial part follows.
    void SetLastKnownBasis(const GalaxyBasis& basis);
    // The orientation the squad pass gives the squad for its source's orientation: the source
    // orthonormalized. The last source and its result are kept (a docked squad's carrier
    // seldom turns): the result depends on the source's bits alone, so nothing else makes
    // them stale. Not saved.
    const Matrix33& GetPlacedOrientation(const Matrix33& source);

    Entity* GetSquadEntity() const { return thisEntity; }
    const ISquadDefinition* GetSquadDefinition() const { return def; }
    Entity* GetOwner() const { return m_owner; }

    // The squad's fighters, in the order they joined.
    List<Entity*> fighters;
    // The carrier that owns the squad; null while detached. Saved as "owner".
    Entity* m_owner = nullptr;
    // The carrier an illusion squad belongs to; null otherwise. Saved as "illusionOwner".
    Entity* illusionOwner = nullptr;
    GalaxyBasis lastKnownBasis;
    // Progress of the fighter being built, 0..1.
    float fighterConstructionPerc = 0.0f;

protected:
    // Set while the squad entity is being destroyed: nothing releases it again.
    bool m_isBeingDestroyed = false;

private:
    void ReleaseIfAbandoned(Entity* killer);
    void RefreshSpatial();

    Entity* thisEntity = nullptr;
    const ISquadDefinition* def = nullptr;
    Matrix33 placedSource;
    Matrix33 placedOrientation;
    bool placedKnown = false;
};

// The squad's carrier: its owner, else its illusion owner; null for none.
Entity* GetSquadCarrier(const Entity* squad);

}  // namespace Zorv
