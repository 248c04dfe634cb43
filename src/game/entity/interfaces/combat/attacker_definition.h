// The attacker section of an armed entity type's definition: how automatic attack starts.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct AutoAttackRange {
    enum Enum : int { Invalid = -1, None = 0, LocalArea, GravityWell, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The defaults are the ones every containing definition gives before reading.
class IAttackerDefinition : public Archivable {
public:
    virtual ~IAttackerDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"defaultAutoAttackRange", defaultAutoAttackRange, AutoAttackRange::kNames);
        io.Bool(u"defaultAutoAttackOn", defaultAutoAttackOn);
        io.Bool(u"prefersToFocusFire", prefersToFocusFire);
        io.Bool(u"usesFighterAttack", usesFighterAttack);
    }

    int defaultAutoAttackRange = AutoAttackRange::GravityWell;
    bool defaultAutoAttackOn = true;
    bool prefersToFocusFire = true;
    bool usesFighterAttack = false;
};

}  // namespace Zorv
