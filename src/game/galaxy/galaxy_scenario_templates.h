// Planet-items templates: named lists of item groups that the galaxy generator places at a
// planet, each group with a spawn condition, an owner and a chance of colonisation; a
// template may include further templates by name. Kept in a scenario's own list, in each
// planet's "planetItems" and in the scenario type catalogue.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

struct GalaxyScenarioItemSpawnConditionType {
    enum Enum : int32_t {
        Invalid = -1,
        PlanetOwnerIsRaceNormalStart = 0,
        PlanetOwnerIsRaceQuickStart,
        PlanetOwnerIsMilitia,
        PlanetOwnerIsMilitiaWithChance,
        PlanetOwnerIsMinorFactionWithFactionName,
        PlanetHasAnyOwner,
        NoPlanetOwner,
        NoPlanetOwnerWithChance,
        Always,
        Count
    };
    // "Invalid" for -1, the stored name for 0..8, null (reported "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class GalaxyScenarioItemSpawnCondition : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    GalaxyScenarioItemSpawnConditionType::Enum type = GalaxyScenarioItemSpawnConditionType::Always;
    // A chance or a faction name, by type.
    FixedString<256> param;
};

class GalaxyScenarioPlanetItemsGroup : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    GalaxyScenarioItemSpawnCondition condition;
    // Planet-item type names of the catalogue.
    DynamicVector<FixedString<256>> items;
    FixedString<256> owner = FixedString<256>(u"NoOwner");
    float colonizeChance = 0.0f;
};

class GalaxyScenarioPlanetItemsTemplate : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedString<256> templateName;
    DynamicVector<FixedString<256>> subTemplates;
    DynamicVector<GalaxyScenarioPlanetItemsGroup> groups;
};

}  // namespace Zorv
