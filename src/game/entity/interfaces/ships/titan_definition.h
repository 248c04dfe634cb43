// The titan section of titan and cosmetic definitions, and the titan upgrade definitions:
// one upgrade line of up to ten stages, each granting absolute property values.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/upgrade_property_value.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// One Transfer serves both directions: TransferRead and TransferWrite run the same member
// template, so a key added there is read and written alike.
class ITitanDefinition : public Archivable, public CapitalShipSharedSection {
public:
    // Equal to ITitan::kMaxUpgrades, the capacity of the titan's own upgrade list; raise both
    // together, as a titan gets one upgrade entity per named type.
    static constexpr int kMaxUpgradeTypes = 8;

    virtual ~ITitanDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The shared keys come before the titan's own; the order of the calls is the order of the
        // keys.
        TransferSharedKeys(io);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
        io.FixedList(u"UpgradeTypeCount", upgradeTypes, kMaxUpgradeTypes,
                     [](auto& each, EntityDefName& name) { each.SingleLine(u"UpgradeType", name); });
    }

    int statCountType = -1;
    std::vector<EntityDefName> upgradeTypes;  // empty names are kept; the titan skips them
};

// Stages are read by index from currentStage, so reordering them in a definition changes what an
// existing track grants.
class TitanUpgradeStageDef final : public Archivable {
public:
    // One (property, value) pair as the file carries it.
    using TitanUpgradePropertyValueArchiveHelper =
        UpgradePropertyValueArchiveHelper<TitanUpgradePropertyType::kNames>;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // Only declared here, because the body needs TransferUpgradeProperties, whose header is
    // included below the classes.
    template <class Io>
    void Transfer(Io& io);

    FixedString<256> nameStringID;
    FixedString<256> descStringID;
    ResearchPrerequisites researchPrerequisites;
    int levelRequirement = -1;  // 0-based titan level; -1 for none
    IHUDDefinition hud;
    // Whole values, not increases over the stage before. With 100 at stage 1 and 250 at stage 2, a
    // titan at stage 2 gets 250, not 350.
    float propertyValues[TitanUpgradePropertyType::Count] = {};
    bool boolProperties[TitanUpgradeBoolPropertyType::Count] = {};
};

class ITitanUpgradeDef : public Archivable {
public:
    // A track starts at stage 0, so ten stages allow nine purchases.
    static constexpr int kMaxStages = 10;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    std::vector<TitanUpgradeStageDef> stages;  // stage 0 first
};

}  // namespace Zorv

#include "game/entity/support/ships/upgrade_property_keys.h"

namespace Zorv {

template <class Io>
void TitanUpgradeStageDef::Transfer(Io& io) {
    io.String(u"nameStringID", nameStringID);
    io.String(u"descStringID", descStringID);
    io.Object(u"researchPrerequisites", researchPrerequisites);
    io.Int(u"levelRequirement", levelRequirement);
    TransferInPlace(io, hud);
    // The array sizes are passed as the enums' Count, so a new property lengthens the array and
    // the transfer together.
    TransferUpgradeProperties<TitanUpgradePropertyValueArchiveHelper>(
        io, propertyValues, TitanUpgradePropertyType::Count, boolProperties, TitanUpgradeBoolPropertyType::Count,
        TitanUpgradeBoolPropertyType::kNames);
}

template <class Io>
void ITitanUpgradeDef::Transfer(Io& io) {
    io.FixedList(u"stageCount", stages, kMaxStages,
                 [](auto& each, TitanUpgradeStageDef& stage) { each.Object(u"stage", stage); });
    // Checked only when reading, where the list has just been filled; the upgrade code still
    // handles an empty list by itself.
    if constexpr (Io::Reading) ZV_ASSERT_MSG(!stages.empty(), u"stages.Size() > 0");
}

}  // namespace Zorv
