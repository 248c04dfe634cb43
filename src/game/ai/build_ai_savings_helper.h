// A reserve that a step of the build AI saves up from the player's economy.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Entity;

class BuildAISavingsHelper : public Archivable {
public:
    BuildAISavingsHelper() = default;
    virtual ~BuildAISavingsHelper() = default;

    // "savings", "isSaving".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"savings", savings);
        io.Bool(u"isSaving", isSaving);
    }

    // Gives the whole reserve back to the player's economy (even an empty one); the savings
    // are then zero and isSaving is left as it is.
    void ReleaseSavings(Entity* player);

    Price savings;
    bool isSaving = false;
};

}  // namespace Zorv
