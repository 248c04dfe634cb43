// Where on an entity a buff's visual effect is attached.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct BuffEffectAttachType {
    enum Enum : int { Invalid = -1, Above = 0, Aura, Center, Ability, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class BuffEffectAttachInfo : public Archivable {
public:
    // The slots of an entity's ability container an effect can be attached to.
    static constexpr int kMaxAbilityIndex = 5;

    // Type -1 and index -1: how a buff action holds it until it is read.
    BuffEffectAttachInfo() = default;
    // Any type but Ability (asserted); the index is -1.
    explicit BuffEffectAttachInfo(BuffEffectAttachType::Enum type);
    // The Ability type with the slot of its ability (asserted to be 0 to 4).
    BuffEffectAttachInfo(BuffEffectAttachType::Enum type, int index);
    virtual ~BuffEffectAttachInfo() = default;
    BuffEffectAttachInfo(const BuffEffectAttachInfo&) = default;
    BuffEffectAttachInfo& operator=(const BuffEffectAttachInfo&) = default;

    // "attachType" by name, then "abilityIndex" only for the Ability type.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"attachType", attachType, BuffEffectAttachType::kNames);
        if (attachType == BuffEffectAttachType::Ability) io.Int(u"abilityIndex", abilityIndex);
    }

    BuffEffectAttachType::Enum attachType = BuffEffectAttachType::Invalid;
    int abilityIndex = -1;
};

}  // namespace Zorv
