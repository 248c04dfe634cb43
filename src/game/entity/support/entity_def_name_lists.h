// Lists of definition names as race definitions store them: "count", then one one-line
// "entityDefName" per name.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/container_archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/definition_keys.h"

namespace Zorv {

// A stored name takes at least its 4-byte length in a binary archive.
constexpr int kMinEntityDefNameBytes = 4;

// Any number of names. Reading empties the list first; a count of 0 or less reads no names.
class EntityDefNameDynamicVector : public DynamicVector<EntityDefName>, public Archivable {
public:
    EntityDefNameDynamicVector() = default;
    EntityDefNameDynamicVector(const EntityDefNameDynamicVector&) = default;
    EntityDefNameDynamicVector& operator=(const EntityDefNameDynamicVector&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.List(u"count", static_cast<DynamicVector<EntityDefName>&>(*this), ElementEntry(u"entityDefName"),
                kMinEntityDefNameBytes);
    }
};

// At most N names, as one build page holds them. Names beyond N are reported, one
// "m_CurrentSize < MAX_SIZE" each, and read past.
template <int N>
class GroupedEntityDefNames : public FixedVector<EntityDefName, N>, public Archivable {
public:
    GroupedEntityDefNames() = default;
    GroupedEntityDefNames(const GroupedEntityDefNames&) = default;
    GroupedEntityDefNames& operator=(const GroupedEntityDefNames&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        TransferAssertedList(io, u"count", static_cast<FixedVector<EntityDefName, N>&>(*this), N,
                             ElementEntry(u"entityDefName"));
    }

    // Appends the name unless the group is full; a full group refuses it without a report.
    void AddIfRoom(const EntityDefName& name) {
        if (!this->IsFull()) this->Add(name);
    }
};

}  // namespace Zorv
