// The capital ship section of a capital ship definition: price, supply, build time, the
// statistics by experience level, texts, pictures, prerequisites, role and statistics count.
// The titan section shares all but the role.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/ships/experience_level_float_table.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// The keys capital ships and titans share, from "mainViewIcon" to "Prerequisites", in order;
// each section adds its own after them.
class CapitalShipSharedSection {
public:
    // A template over the direction, so that one list of keys serves reading and writing and the
    // two cannot drift apart. A key added here reaches both capital ships and titans.
    template <class Io>
    void TransferSharedKeys(Io& io) {
        // The key strings belong to the data format and mix upper and lower case at the start, so
        // they must stay as they are even when a member is renamed.
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.Object(u"basePrice", basePrice);
        io.Float(u"slotCount", slotCount);
        io.Float(u"BuildTime", buildTime);
        io.Object(u"MaxHullPoints", maxHullPoints);
        io.Object(u"MaxShieldPoints", maxShieldPoints);
        io.Object(u"HullPointRestoreRate", hullPointRestoreRate);
        io.Object(u"ShieldPointRestoreRate", shieldPointRestoreRate);
        io.Object(u"ArmorPointsFromExperience", armorPointsFromExperience);
        io.Object(u"maxMitigation", maxMitigation);
        io.Object(u"MaxAntiMatter", maxAntiMatter);
        io.Object(u"AntiMatterRestoreRate", antiMatterRestoreRate);
        io.Object(u"CultureProtectRate", cultureProtectRate);
        io.String(u"NameStringID", nameStringID);
        io.String(u"DescriptionStringID", descriptionStringID);
        io.SingleLine(u"picture", picture);
        io.Object(u"Prerequisites", prerequisites);
    }

    BrushRef mainViewIcon;
    Price basePrice;
    float slotCount = 0.0f;
    // The negative default marks a build time that has not been set, as 0 could be taken for a
    // real one.
    float buildTime = -1.0f;
    // This and the tables below hold values by experience level, which is why a level change moves
    // a ship's maxima.
    ExperienceLevelFloatTable maxHullPoints;
    ExperienceLevelFloatTable maxShieldPoints;
    ExperienceLevelFloatTable hullPointRestoreRate;
    ExperienceLevelFloatTable shieldPointRestoreRate;
    ExperienceLevelFloatTable armorPointsFromExperience;
    ExperienceLevelFloatTable maxMitigation;
    ExperienceLevelFloatTable maxAntiMatter;
    ExperienceLevelFloatTable antiMatterRestoreRate;
    ExperienceLevelFloatTable cultureProtectRate;
    FixedString<256> nameStringID;
    FixedString<256> descriptionStringID;
    BrushRef picture;
    ResearchPrerequisites prerequisites;
};

class ICapitalShipDefinition : public Archivable, public CapitalShipSharedSection {
public:
    virtual ~ICapitalShipDefinition() = default;
    // Reading and writing both pass this object on, so the order of keys is decided in Transfer
    // alone.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The shared keys come first; moving this call would change the order in which the section
        // is written.
        TransferSharedKeys(io);
        io.Enum(u"roleType", roleType, CapitalShipRoleType::kNames);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
    }

    // Both values stay -1, which is no valid choice, until a definition has been read.
    int roleType = -1;
    int statCountType = -1;
};

}  // namespace Zorv
