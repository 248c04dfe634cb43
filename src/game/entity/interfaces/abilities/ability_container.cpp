/*
 * Fills five slots with ability entities created through the owning entity's galaxy, finds them by
 * definition name, and saves, loads and sums them. The stored source type decides which name list
 * applies, so CreateAbilities records it before it asks GetAbilityDefNames for names. Slot i
 * belongs to name i and may stay null, so the loops test each slot. The slots must be empty before
 * they are filled; ReleaseAbilities, which the destructor also runs, empties them.
 */
#include "game/entity/interfaces/abilities/ability_container.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

const Char* AbilitySourceType::ToString(int value) {
    switch (value) {
        case Invalid: return u"Invalid";
        case Internal: return u"Internal";
        case MinorFactionPlanet: return u"MinorFactionPlanet";
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

const EnumNames AbilitySourceType::kNames = {&AbilitySourceType::ToString, AbilitySourceType::Count,
                                             "AbilitySourceType"};

// The owning entity must still reach its galaxy at this point: without one, ReleaseAbilities only
// clears the slots and queues nothing for release.
IAbilityContainer::~IAbilityContainer() { ReleaseAbilities(); }

// Internal hands back the definition given at construction, which may be null, so callers test the
// result. Invalid and Count end in the reported default.
const IAbilityContainerDef* IAbilityContainer::GetAbilityDefNames() const {
    switch (abilitySourceType) {
        case AbilitySourceType::Internal:
            return m_pDefinition;
        case AbilitySourceType::MinorFactionPlanet:
            return GetMinorFactionAbilityDefNames();
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

// The planet abilities of the minor faction that owns the entity: its player (by the owner's
// player index) names its definition in the gameplay constants' minor-faction list.
const IAbilityContainerDef* IAbilityContainer::GetMinorFactionAbilityDefNames() const {
    const bool minorFactionOwned = m_thisEntity != nullptr && m_thisEntity->GetIMinorFactionOwnedPtr() != nullptr;
    ZV_ASSERT_MSG(minorFactionOwned, u"m_thisEntity->GetIMinorFactionOwnedPtr() != nullptr");
    if (!minorFactionOwned) return nullptr;
    const Galaxy* galaxy = m_thisEntity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // An index of -1 stands for no owning player and skips the player lookup.
    const int index = GetPlayerOwnerIndex(m_thisEntity);
    Entity* ownerEntity = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    const IPlayer* minorFactionOwner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    ZV_ASSERT_MSG(minorFactionOwner != nullptr, u"minorFactionOwner != nullptr");
    if (minorFactionOwner == nullptr || g_GameplayConstants == nullptr) return nullptr;
    const auto& definitions = g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs;
    const int definition = minorFactionOwner->minorFactionPlayerDefIndex;
    // With three definitions, indexes 0 to 2 pass, while -1 and 3 are reported and give null.
    const bool valid = definition >= 0 && definition < static_cast<int>(definitions.size());
    ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
    if (!valid) return nullptr;
    // The result points into the constants' own list, so it is not the caller's to free and holds
    // only while that list stays in place.
    return &definitions[static_cast<size_t>(definition)].planetAbilities;
}

void IAbilityContainer::CreateAbilities(bool raiseIntrinsicToFirstLevel, AbilitySourceType::Enum source) {
    abilitySourceType = source;
    Galaxy* galaxy = m_thisEntity != nullptr ? m_thisEntity->GetGalaxy() : nullptr;
    for (int i = 0; i < MaxNumAbilities; ++i) {
        const IAbilityContainerDef* names = GetAbilityDefNames();
        // An unset name skips its slot without moving later ones up: with names 0 and 2 set, slot
        // 1 stays null.
        if (names == nullptr || names->abilities[i].GetName()[0] == 0) continue;
        ZV_ASSERT_MSG(galaxy != nullptr, u"galaxy != nullptr");
        if (galaxy == nullptr) continue;
        Entity* ability = galaxy->CreateEntity(names->abilities[i]);
        if (ability == nullptr) continue;
        IAbility* part = ability->GetIAbilityPtr();
        if (part != nullptr) {
            // The owner is set before the level is raised, so the ability part already knows its
            // entity when IncreaseLevel runs.
            part->m_owner = m_thisEntity;
            if (raiseIntrinsicToFirstLevel && part->GetAbilityDef() != nullptr &&
                part->GetAbilityDef()->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic) {
                part->IncreaseLevel();
            }
        }
        ZV_ASSERT_MSG(m_abilities[i] == nullptr, u"m_abilities.At(i) == nullptr");
        m_abilities[i] = ability;
    }
}

void IAbilityContainer::ReleaseAbilities() {
    for (int i = 0; i < MaxNumAbilities; ++i) {
        if (m_abilities[i] == nullptr) continue;
        Galaxy* galaxy = m_thisEntity != nullptr ? m_thisEntity->GetGalaxy() : nullptr;
        if (galaxy != nullptr) galaxy->ReleaseEntity(m_abilities[i]);
        // Clearing the slot makes a second call harmless, as when an explicit release is followed
        // by the destructor.
        m_abilities[i] = nullptr;
    }
}

// Slots are searched in order, so if two hold the same definition the lower one is returned.
int IAbilityContainer::FindAbilityIndex(const EntityDefName& name) const {
    for (int i = 0; i < MaxNumAbilities; ++i) {
        const Entity* ability = m_abilities[i];
        if (ability == nullptr || ability->GetDef() == nullptr) continue;
        const EntityDefName& own = ability->GetDef()->name;
        // Known indexes settle the match alone: 7 against 9 is a mismatch and the texts are not
        // compared. With 7 against -1 the texts decide.
        if (own.GetIndex() != -1 && name.GetIndex() != -1) {
            if (own.GetIndex() == name.GetIndex()) return i;
        } else if (StringLibrary::Compare(own.GetName(), name.GetName()) == 0) {
            return i;
        }
    }
    return -1;
}

Entity* IAbilityContainer::GetAbilityByDefName(const EntityDefName& name) const {
    const int slot = FindAbilityIndex(name);
    return slot >= 0 ? m_abilities[slot] : nullptr;
}

void IAbilityContainer::ReadContents(Archive& archive, int saveGameVersion) {
    ArchiveReader io(archive);
    // For version 192 the field is absent from the save, so the source type keeps the value it had
    // before the read.
    if (saveGameVersion == -1 || saveGameVersion >= kSourceTypeSaveVersion) {
        io.Enum(u"abilitySourceType", abilitySourceType, AbilitySourceType::kNames);
    }
    ArchivableEntityPtrArray slots(&m_abilities);
    io.Object(u"abilities", slots);
}

// Writes the fields in the order ReadContents takes them, and writes the source type without a
// version test.
void IAbilityContainer::WriteContents(Archive& archive) const {
    ArchiveWriter io(archive);
    AbilitySourceType::Enum source = abilitySourceType;
    io.Enum(u"abilitySourceType", source, AbilitySourceType::kNames);
    ArchivableEntityPtrArray slots(&m_abilities);
    io.Object(u"abilities", slots);
}

// Source type MinorFactionPlanet (1) with abilities 10 and 12 gives 23. Being a plain sum, it does
// not change when two abilities swap slots, and it wraps around at 32 bits.
uint32_t IAbilityContainer::ComputeCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(abilitySourceType);
    for (int i = 0; i < MaxNumAbilities; ++i) {
        if (m_abilities[i] != nullptr) sum += static_cast<uint32_t>(m_abilities[i]->GetEntityID());
    }
    return sum;
}

}  // namespace Zorv
