// The starbase part of starbase definitions, and the starbase upgrade definitions: one
// upgrade line of up to ten stages, each with a price, a time and the values it contributes.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ships/upgrade_property_value.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/support/ships/upgrade_property_keys.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// What a starbase type is, apart from its run-time state. upgradeTypes names the upgrade
// definitions its tracks come from, and maxUpgradeLevelCount is the base limit for the levels of
// all tracks together.
class IStarBaseDef : public Archivable {
public:
    static constexpr int kMaxUpgradeTypes = 9;

    virtual ~IStarBaseDef() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // One template serves reading and writing, so the two cannot drift apart. The order of the
    // calls is the order of the fields in the file, and moving a line changes the format.
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.Float(u"experiencePointsForDestroying", experiencePointsForDestroying);
        io.String(u"nameStringID", nameStringID);
        io.SingleLine(u"picture", picture);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
        io.SingleLine(u"creationSourceAbility", creationSourceAbility);
        io.Int(u"maxUpgradeLevelCount", maxUpgradeLevelCount);
        io.FixedList(u"UpgradeTypeCount", upgradeTypes, kMaxUpgradeTypes,
                     [](auto& each, EntityDefName& name) { each.SingleLine(u"UpgradeType", name); });
    }

    BrushRef mainViewIcon;
    float experiencePointsForDestroying = 0.0f;  // every file gives it
    FixedString<256> nameStringID;
    BrushRef picture;
    int statCountType = -1;
    EntityDefName creationSourceAbility;
    // HasUpgradePointAvailable starts from this and adds the owner's research and, for a computer
    // player, its difficulty bonus.
    int maxUpgradeLevelCount = 0;  // every file gives it
    std::vector<EntityDefName> upgradeTypes;
};

class StarBaseUpgradeStageDef final : public Archivable {
public:
    // One (property, value) pair as the file carries it.
    using StarBaseUpgradePropertyValueArchiveHelper =
        UpgradePropertyValueArchiveHelper<StarBaseUpgradePropertyType::kNames>;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"price", price);
        io.Float(u"upgradeTime", upgradeTime);
        io.String(u"nameStringID", nameStringID);
        io.String(u"descStringID", descStringID);
        io.Object(u"researchPrerequisites", researchPrerequisites);
        TransferInPlace(io, hud);
        // Both arrays are indexed by the property enums, so their sizes, the Count passed here and
        // the kNames tables have to change together.
        TransferUpgradeProperties<StarBaseUpgradePropertyValueArchiveHelper>(
            io, propertyValues, StarBaseUpgradePropertyType::Count, boolProperties,
            StarBaseUpgradeBoolPropertyType::Count, StarBaseUpgradeBoolPropertyType::kNames);
    }

    Price price;
    float upgradeTime = 0.0f;  // every file gives it; must be above 0
    FixedString<256> nameStringID;
    FixedString<256> descStringID;
    ResearchPrerequisites researchPrerequisites;
    IHUDDefinition hud;
    // Starts at zero, so a property that is never set contributes nothing to the starbase.
    float propertyValues[StarBaseUpgradePropertyType::Count] = {};
    bool boolProperties[StarBaseUpgradeBoolPropertyType::Count] = {};
};

// A track starts at stage 0, so that stage's values hold from the beginning; QueueNextStage buys
// stage 1 and later ones.
class IStarBaseUpgradeDef : public Archivable {
public:
    // IStarBaseUpgrade keeps its queue times in an array of kQueuedTimeCount, also 10, indexed by
    // stage. Raising this limit alone would leave later stages without a slot, and QueueNextStage
    // would refuse them.
    static constexpr int kMaxStages = 10;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedList(u"stageCount", stages, kMaxStages,
                     [](auto& each, StarBaseUpgradeStageDef& stage) { each.Object(u"stage", stage); });
        io.Float(u"xpModifier", xpModifier);
        // Tested on reading only, when the list has just been filled from the file.
        if constexpr (Io::Reading) ZV_ASSERT_MSG(!stages.empty(), u"stages.Size() > 0");
    }

    // GetNextStageDef and GetCurrentStageDef hand out pointers into this vector, so it must not
    // grow or shrink while tracks use the definition.
    std::vector<StarBaseUpgradeStageDef> stages;  // stage 0 first
    float xpModifier = 0.0f;                      // every file gives it
};

}  // namespace Zorv
