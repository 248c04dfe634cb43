// The base of every entity definition and the name type that refers to one.
#pragma once

#include "engine/archive/archive.h"
#include "game/entity/entity_type.h"

namespace Zorv {

// Names one definition; at most 79 characters. "Invalid" reads as the empty name.
class EntityDefName : public SingleLineArchivable {
public:
    EntityDefName() = default;
    explicit EntityDefName(const Char* s);
    virtual ~EntityDefName() = default;
    EntityDefName(const EntityDefName&) = default;
    EntityDefName& operator=(const EntityDefName&) = default;

    void Read(const Char* label, Archive& archive) override;
    void Write(const Char* label, Archive& archive) override;

    bool IsValid() const { return !m_Name.IsEmpty(); }
    bool operator==(const EntityDefName& other) const;
    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* s);
    int GetIndex() const { return m_Index; }
    // The registry index is a cache of the lookup, kept by constant names too.
    void SetIndex(int index) const { m_Index = index; }

private:
    FixedString<80> m_Name;
    mutable int m_Index = -1;
};

// The first name of the range that names the same definition: by the cached registry indexes
// when both have one, otherwise by the texts with letter case ignored; end when none does.
template <class Iterator>
Iterator FindEntityDefName(Iterator begin, Iterator end, const EntityDefName& name) {
    for (Iterator it = begin; it != end; ++it) {
        const EntityDefName& each = *it;
        const bool same = each.GetIndex() != -1 && name.GetIndex() != -1
                              ? each.GetIndex() == name.GetIndex()
                              : StringLibrary::IsEqualNoCase(each.GetName(), name.GetName());
        if (same) return it;
    }
    return end;
}

class EntityDef : public Archivable {
public:
    EntityDef() = default;
    virtual ~EntityDef() = default;
    EntityDef(const EntityDef&) = delete;
    EntityDef& operator=(const EntityDef&) = delete;

    EntityDefName name;
    EntityType::Enum type = EntityType::Invalid;
    // The number of entities a galaxy has created from the definition.
    mutable int m_NumCreated = 0;
};

// The table indexed by entity type: each subsystem registers the definition class of its
// types here (from its Register...() function, called by the start-up table), so the entity
// core does not depend on the subsystems above it. A type with no registered class is
// refused with a clear message.
using EntityDefCreator = EntityDef* (*)();
void RegisterEntityDefClass(EntityType::Enum type, EntityDefCreator create);
EntityDefCreator GetEntityDefClass(EntityType::Enum type);

template <class T>
void RegisterEntityDefClass(EntityType::Enum type) {
    RegisterEntityDefClass(type, []() -> EntityDef* { return new T(); });
}

}  // namespace Zorv
