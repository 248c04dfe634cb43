// The frigate part of an entity: the frigate section of its definition, whose role list says
// what the frigate is for, and the frigate's level (0..3), at which its tables and weapons
// are read.
#pragma once

namespace Zorv {

class Entity;
class IFrigateDefinition;
class IPlanet;

class IFrigate {
public:
    static constexpr int kNumLevels = 4;

    explicit IFrigate(const IFrigateDefinition* definition_ = nullptr) : frigateDefinition(definition_) {}
    virtual ~IFrigate() = default;

    // Stores the level; a level outside 0..3 is reported and the nearest level is kept. The
    // frigate entity also switches its weapons to the level's weapon definitions.
    virtual void SetLevel(int level);
    int GetLevel() const { return m_level; }

    // The set-up of a frigate just created for a player at the level the creator asks for:
    // level, full hull and shields, abilities, antimatter, mesh and weapons. Only the frigate
    // entity can do it; a part without one reports and only takes the level.
    virtual void InitializeNewShip(int level);
    // The frigate's planet, owned by another normal player, grows fonder of the frigate's
    // owner by the level's "relationshipChangeRate" times the amount (the frigate entity's;
    // a part without one changes nothing: the galaxy's frigate pass calls it on every entity
    // with the part).
    virtual void ApplyRelationshipChange(float amount);
    // The change ApplyRelationshipChange(amount) makes, told by reading only: the planet whose
    // envoy bonus for the player grows, and by how much; false when it changes nothing (so
    // frigates are told side by side, and the changes made in order afterwards).
    struct RelationshipChange {
        IPlanet* planet = nullptr;
        int player = -1;
        float value = 0.0f;
    };
    virtual bool GetRelationshipChange(float amount, RelationshipChange& change) const;

    // Whether the definition lists the FrigateRoleType (a linear search); false without one.
    bool HasRole(int role) const;

    const IFrigateDefinition* frigateDefinition;

protected:
    int m_level = 0;
};

// The entity has a frigate part whose role list holds the role.
bool IsFrigateWithRole(const Entity* entity, int role);
// The same under the name the computer players and sensors use.
inline bool HasFrigateRoleType(const Entity* entity, int role) { return IsFrigateWithRole(entity, role); }
// A frigate with the Envoy role.
bool IsEnvoyFrigate(const Entity* entity);
// A frigate whose buffs make it an illusion ship.
bool IsIllusionFrigate(const Entity* entity);
// The entity's player owner records it as its flagship.
bool IsPlayerFlagship(const Entity* entity);

}  // namespace Zorv
