// The planet-module part of every planet module definition: the upgrade slots it occupies,
// its price, names, role, statistics counter, research, base hull and shield values, the
// resource it extracts, its culture, where it is placed, how many are placed for one price and
// the space mine that may replace it.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

class IPlanetModuleDefinition : public Archivable {
public:
    // Maximum points, points restored per second and armour (hull) or mitigation (shields).
    struct PointValues {
        float maxPoints = -1.0f;
        float restoreRate = -1.0f;
        float protection = 0.0f;
    };

    virtual ~IPlanetModuleDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"planetUpgradeSlotType", planetUpgradeSlotType, PlanetUpgradeModuleSlotType::kNames);
        io.Float(u"planetUpgradeSlotCount", planetUpgradeSlotCount);
        io.Object(u"basePrice", basePrice);
        io.String(u"NameStringID", nameStringID);
        io.String(u"DescriptionStringID", descriptionStringID);
        io.Enum(u"planetModuleRoleType", planetModuleRoleType, PlanetModuleRoleType::kNames);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
        io.Object(u"Prerequisites", prerequisites);
        io.Float(u"MaxHullPoints", hull.maxPoints);
        io.Float(u"HullPointRestoreRate", hull.restoreRate);
        io.Float(u"BaseArmorPoints", hull.protection);
        io.Float(u"MaxShieldPoints", shields.maxPoints);
        io.Float(u"ShieldPointRestoreRate", shields.restoreRate);
        io.Float(u"maxShieldMitigation", shields.protection);
        io.Float(u"ExperiencePointsForDestroying", experiencePointsForDestroying);
        io.Enum(u"resourceExtractionType", resourceExtractionType, Resource::kNames);
        io.Float(u"cultureSpreadRate", cultureSpreadRate);
        io.Bool(u"isAffectedBySimilarModuleCostResearch", isAffectedBySimilarModuleCostResearch);
        io.Float(u"placementRadius", placementRadius);
        io.Float(u"nearPlacementDistOffset", nearPlacementDistOffset);
        io.Float(u"farPlacementDistOffset", farPlacementDistOffset);
        io.Int(u"spawnCount", spawnCount);
        io.SingleLine(u"swapMineType", swapMineType);
        if constexpr (Io::Reading) CheckAfterRead();
    }

    int planetUpgradeSlotType = PlanetUpgradeModuleSlotType::Invalid;
    float planetUpgradeSlotCount = 0.0f;  // a float although it counts slots
    Price basePrice;
    FixedString<256> nameStringID;
    FixedString<256> descriptionStringID;
    int planetModuleRoleType = PlanetModuleRoleType::Invalid;
    int statCountType = PlayerEntityCountType::Invalid;  // every file gives it
    ResearchPrerequisites prerequisites;
    PointValues hull;
    PointValues shields;
    float experiencePointsForDestroying = -1.0f;
    int resourceExtractionType = Resource::Invalid;  // extractors only
    float cultureSpreadRate = 0.0f;
    bool isAffectedBySimilarModuleCostResearch = false;
    float placementRadius = 0.0f;  // every file gives it
    float nearPlacementDistOffset = -1.0f;
    float farPlacementDistOffset = -1.0f;
    int spawnCount = 0;  // modules placed for one price
    EntityDefName swapMineType;  // the space mine that replaces the finished module, if any

private:
    // The four checks after reading; each is reported and the values stay as read.
    void CheckAfterRead() const;
};

}  // namespace Zorv
