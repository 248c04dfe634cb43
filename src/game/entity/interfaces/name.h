// The name part of an entity: its own name as the player gave it (at most 24 characters),
// its checksum for the synchronisation check, and the limit the rename window offers.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

class IName {
public:
    explicit IName(Entity* owner) : m_pOwner(owner) {}
    virtual ~IName() = default;
    IName(const IName&) = delete;
    IName& operator=(const IName&) = delete;

    // The longest name the rename window accepts: 24 unless the entity type keeps its
    // names shorter.
    virtual int GetMaxNameLength() const { return 24; }
    // Called after a rename command has copied its new name in.
    virtual void OnNameChanged() {}

    // 0 for an empty name, else the sum of its UTF-16 code units.
    int GetNameCheckSum() const;

    Entity* GetOwner() const { return m_pOwner; }

    FixedString<25> name;

private:
    Entity* m_pOwner;
};

}  // namespace Zorv
