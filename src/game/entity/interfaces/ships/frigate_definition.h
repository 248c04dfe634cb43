// The frigate section of a frigate definition: roles, icons, texts, price, supply, build time,
// the per-level values and the research prerequisites.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// Holds the values of a frigate definition and moves them to and from an archive. ReadContents and
// WriteContents both run the one Transfer template, so key names and order cannot drift apart
// between reading and writing. The hasLevels flag governs the form of all the level tables, and
// the archive version decides whether the relationship rate is read.
class IFrigateDefinition : public Archivable {
public:
    static constexpr int kMaxRoleTypes = 3;
    // "relationshipChangeRate" exists from archive version 193 on.
    static constexpr int kRelationshipChangeRateVersion = 193;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    std::vector<int> roleTypes;  // FrigateRoleType values, at most three
    int statCountType = -1;
    BrushRef mainViewIcon;
    BrushRef picture;
    FixedString<256> nameStringID;
    FixedString<256> descriptionStringID;
    Price basePrice;
    float slotCount = 0.0f;
    float buildTime = -1.0f;
    // Tells whether the level tables below are archived as one value per level or as a single
    // float.
    bool hasLevels = false;
    BuffLevelFloatTable experiencePointsForDestroying;
    BuffLevelFloatTable maxHullPoints;
    BuffLevelFloatTable maxShieldPoints;
    BuffLevelFloatTable hullPointRestoreRate;
    BuffLevelFloatTable shieldPointRestoreRate;
    BuffLevelFloatTable baseArmorPoints;
    BuffLevelFloatTable maxMitigation;
    BuffLevelFloatTable relationshipChangeRate;
    ResearchPrerequisites prerequisites;
    FixedString<256> counterDescriptionStringID;
};

// The order of the calls is the order of the keys in the archive, not that of the fields:
// counterDescriptionStringID is declared last but goes with the other strings. A new key needs a
// version test like the one for relationshipChangeRate, or older archives would no longer line up.
template <class Io>
void IFrigateDefinition::Transfer(Io& io) {
    // Roles are archived by their names from kNames, so a role's number is not what the archive
    // holds.
    TransferAssertedList(io, u"typeCount", roleTypes, kMaxRoleTypes,
                         [](auto& each, int& role) { each.Enum(u"frigateRoleType", role, FrigateRoleType::kNames); });
    io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
    io.SingleLine(u"mainViewIcon", mainViewIcon);
    io.SingleLine(u"picture", picture);
    io.String(u"NameStringID", nameStringID);
    io.String(u"DescriptionStringID", descriptionStringID);
    io.String(u"counterDescriptionStringID", counterDescriptionStringID);
    io.Object(u"basePrice", basePrice);
    io.Float(u"slotCount", slotCount);
    io.Float(u"BuildTime", buildTime);
    // Has to come before the tables: when reading, each of them needs the flag just read to know
    // which form to expect.
    io.Bool(u"hasLevels", hasLevels);
    TransferLevelTableOrFloat(io, hasLevels, u"ExperiencePointsForDestroying", experiencePointsForDestroying);
    TransferLevelTableOrFloat(io, hasLevels, u"MaxHullPoints", maxHullPoints);
    TransferLevelTableOrFloat(io, hasLevels, u"MaxShieldPoints", maxShieldPoints);
    TransferLevelTableOrFloat(io, hasLevels, u"HullPointRestoreRate", hullPointRestoreRate);
    TransferLevelTableOrFloat(io, hasLevels, u"ShieldPointRestoreRate", shieldPointRestoreRate);
    TransferLevelTableOrFloat(io, hasLevels, u"BaseArmorPoints", baseArmorPoints);
    TransferLevelTableOrFloat(io, hasLevels, u"maxMitigation", maxMitigation);
    bool hasRelationshipChangeRate = true;
    // Writing includes the key regardless of version. When reading, version 192 skips it and
    // leaves the table as constructed, while 193 reads it. The constexpr test also means that a
    // writing Io needs no Version method.
    if constexpr (Io::Reading) hasRelationshipChangeRate = io.Version() >= kRelationshipChangeRateVersion;
    if (hasRelationshipChangeRate) {
        TransferLevelTableOrFloat(io, hasLevels, u"relationshipChangeRate", relationshipChangeRate);
    }
    io.Object(u"Prerequisites", prerequisites);
}

}  // namespace Zorv
