// The ability part of an entity: five slots holding the ability entities made from the
// definition names of the entity's ability list (or, for a planet held by a minor faction,
// that faction's list), their lookup by definition name, saved state and checksum.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"

namespace Zorv {

class Archive;
class Entity;
class EntityDefName;
class IAbilityContainerDef;

// Where an ability container's names come from.
struct AbilitySourceType {
    enum Enum : int { Invalid = -1, Internal = 0, MinorFactionPlanet, Count };
    // The name of a value; null after the report "false" for any other value.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IAbilityContainer {
public:
    static constexpr int MaxNumAbilities = 5;
    // The saved-game version from which the source type is saved.
    static constexpr int kSourceTypeSaveVersion = 193;

    IAbilityContainer(Entity* thisEntity, const IAbilityContainerDef* definition)
        : m_pDefinition(definition), m_thisEntity(thisEntity) {
        for (int i = 0; i < MaxNumAbilities; ++i) m_abilities[i] = nullptr;
    }
    // Queues the abilities for release.
    virtual ~IAbilityContainer();
    IAbilityContainer(const IAbilityContainer&) = delete;
    IAbilityContainer& operator=(const IAbilityContainer&) = delete;

    // The multiplier of the cooldown recovery of every ability in the container.
    virtual float GetAbilityCooldownRateScalar() const { return 1.0f; }

    // Fills each slot whose name is set, through the owner's galaxy; with the flag, intrinsic
    // abilities start at their first level. An occupied slot is reported and overwritten.
    void CreateAbilities(bool raiseIntrinsicToFirstLevel, AbilitySourceType::Enum source = AbilitySourceType::Internal);
    // Queues every ability for release in the owner's galaxy and empties the slots.
    void ReleaseAbilities();
    // The names of the current source; null when there are none.
    const IAbilityContainerDef* GetAbilityDefNames() const;
    // A minor-faction planet's names: those of its faction's player definition.
    const IAbilityContainerDef* GetMinorFactionAbilityDefNames() const;
    // The slot whose ability has the definition, or -1: two known registry indexes must be
    // equal; with either unknown the texts must be equal.
    int FindAbilityIndex(const EntityDefName& name) const;
    Entity* GetAbilityByDefName(const EntityDefName& name) const;

    // "abilitySourceType" (read only from saved games of version 193 or later; -1 stands for
    // the current version) and "abilities", the five slots by entity identifier.
    void ReadContents(Archive& archive, int saveGameVersion = -1);
    void WriteContents(Archive& archive) const;
    // The source type plus the identifier of each slot's ability (0 for an empty slot).
    uint32_t ComputeCheckSum() const;

    Entity* GetAbility(int slot) const { return slot >= 0 && slot < MaxNumAbilities ? m_abilities[slot] : nullptr; }

    const IAbilityContainerDef* m_pDefinition;
    Entity* m_thisEntity;
    AbilitySourceType::Enum abilitySourceType = AbilitySourceType::Internal;
    FixedArray<Entity*, MaxNumAbilities> m_abilities;
};

}  // namespace Zorv
