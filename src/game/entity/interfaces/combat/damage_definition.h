// The damage and debris keys of every damageable definition: debris counts, up to two named
// debris meshes and the armour class. They stand in place among the holder's keys.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class IDamageDefinition {
public:
    static constexpr int kMaxSpecificDebris = 2;

    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"numRandomDebrisLarge", numRandomDebrisLarge);
        io.Int(u"numRandomDebrisSmall", numRandomDebrisSmall);
        io.FixedList(u"numSpecificDebris", specificDebrisMeshNames, kMaxSpecificDebris,
                     [](auto& each, FixedString<256>& name) { each.String(u"specificDebrisMeshName", name); });
        io.Enum(u"armorType", armorType, ArmorType::kNames);
        if constexpr (Io::Reading) ReportMissingDebrisMeshes();
    }

    // Each kept debris mesh that the mesh system finds no file for is reported; the definition
    // keeps the name either way.
    void ReportMissingDebrisMeshes() const;

    int numRandomDebrisLarge = 0;
    int numRandomDebrisSmall = 0;
    std::vector<FixedString<256>> specificDebrisMeshNames;
    int armorType = -1;
};

}  // namespace Zorv
