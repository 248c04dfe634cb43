/*
 * Loads and saves quest definitions, checks their values after a read and decides which players
 * may receive a quest or be its target. One Transfer template serves both archive directions, so
 * reading and writing share a field order. PassesConstraints picks the receiver or the target list
 * and asks the TargetValidation it is given for a value per constraint; the variant for players
 * answers from the galaxy's live state and the diplomacy values. The text and icon tables are
 * indexed by QuestType and are reached through a single range check.
 */
#include "game/entity/interfaces/orders/quest_definition.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

const Char* const kQuestTypeNames[] = {
    u"BombAnyPlanet",          u"GiveResources",          u"KillShips", u"KillCapitalShips",
    u"KillCivilianStructures", u"KillTacticalStructures", u"SendEnvoy",
};
// This catches a quest type added without a name, but not a changed order: the entries must stand
// in the order of the enum, because the value is the index.
static_assert(sizeof(kQuestTypeNames) / sizeof(kQuestTypeNames[0]) == QuestType::Count);

const Char* const kTargetConstraintNames[] = {
    u"TargetHappiness",     u"TargetCreditIncome",  u"TargetMetalIncome", u"TargetCrystalIncome",
    u"TargetTacticalSlots", u"TargetCivilianSlots", u"TargetShipSlots",   u"TargetDist",
};
static_assert(sizeof(kTargetConstraintNames) / sizeof(kTargetConstraintNames[0]) ==
              IQuestDefinition::TargetConstraint::Count);

const Char* const kQuestTypeLabels[] = {
    u"IDS_QUESTTYPE_BOMBPLANETLABEL",
    u"IDS_QUESTTYPE_GIVERESOURCES",
    u"IDS_QUESTTYPE_KILLSHIPSLABEL",
    u"IDS_QUESTTYPE_KILLCAPITALSHIPSLABEL",
    u"IDS_QUESTTYPE_KILLCIVILIANSTRUCTURES",
    u"IDS_QUESTTYPE_KILLTACTICALSTRUCTURESLABEL",
    u"IDS_QUESTTYPE_SENDENVOY",
};
const Char* const kQuestInfoCardStatuses[] = {
    u"IDS_QUESTINFOCARDSTATUS_BOMBPLANET",
    u"IDS_QUESTINFOCARDSTATUS_GIVERESOURCES",
    u"IDS_QUESTINFOCARDSTATUS_KILLSHIPS",
    u"IDS_QUESTINFOCARDSTATUS_KILLCAPITALSHIPS",
    u"IDS_QUESTINFOCARDSTATUS_KILLCIVILIANSTRUCTURES",
    u"IDS_QUESTINFOCARDSTATUS_KILLTACTICALSTRUCTURES",
    u"IDS_QUESTINFOCARDSTATUS_SENDENVOY",
};
// The null at index 1 is a valid answer for GiveResources, so a null from the lookup does not by
// itself mean an unknown type.
const Char* const kQuestStatusIcons[] = {
    u"QuestStatusIconBombAnyPlanet",
    nullptr,
    u"QuestStatusIconKillShips",
    u"QuestStatusIconKillCapitalShips",
    u"QuestStatusIconKillCivilianStructures",
    u"QuestStatusIconKillTacticalStructures",
    u"QuestStatusIconSendEnvoy",
};

// The table is taken as a reference to an array of exactly QuestType::Count entries, so a table
// that misses an entry does not compile. Invalid (-1) fails the range check like any other value
// outside 0 to 6.
const Char* PerQuestType(const Char* const (&table)[QuestType::Count], int questType) {
    if (questType < 0 || questType >= QuestType::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return table[questType];
}

// A constraint takes at least its type name's 4-byte length and two floats in a binary archive.
constexpr int kMinConstraintBytes = 12;

}  // namespace

const Char* QuestType::ToString(int value) { return ZV_ENUM_NAME(kQuestTypeNames, value); }
const EnumNames QuestType::kNames = {&QuestType::ToString, QuestType::Count, "QuestType"};

const Char* IQuestDefinition::TargetConstraint::ToString(int value) {
    return ZV_ENUM_NAME(kTargetConstraintNames, value);
}
const EnumNames IQuestDefinition::TargetConstraint::kNames = {&IQuestDefinition::TargetConstraint::ToString,
                                                              IQuestDefinition::TargetConstraint::Count,
                                                              "IQuestDefinition::TargetConstraint"};

const Char* GetQuestTypeLabelStringId(int questType) { return PerQuestType(kQuestTypeLabels, questType); }
const Char* GetQuestInfoCardStatusStringId(int questType) { return PerQuestType(kQuestInfoCardStatuses, questType); }
const Char* GetQuestStatusIconBrushName(int questType) { return PerQuestType(kQuestStatusIcons, questType); }

template <class Io>
void IQuestDefinition::MinMax::Transfer(Io& io) {
    io.Enum(u"type", type, TargetConstraint::kNames);
    io.Float(u"min", min);
    io.Float(u"max", max);
    // The check runs on reading only, and the values are kept as read. A min of 5 with a max of 3
    // is reported, and PassesConstraints then turns every candidate down, as no number is both at
    // least 5 and at most 3.
    if constexpr (Io::Reading) {
        ZV_ASSERT_MSG(min >= 0.0f && min <= max, u"Math::IsBetweenInclusive(min, 0.f, max)");
    }
}

template <class Io>
void IQuestDefinition::Transfer(Io& io) {
    io.String(u"titleStringId", titleStringId);
    io.String(u"infoCardDescStringId", infoCardDescStringId);
    io.Enum(u"questType", questType, QuestType::kNames);
    io.Float(u"duration", duration);
    io.Float(u"relationshipDecayRate", relationshipDecayRate);
    io.Float(u"happinessChangeForSuccess", happinessChangeForSuccess);
    io.Float(u"happinessChangeForFailure", happinessChangeForFailure);
    io.Object(u"reward", reward);
    io.Object(u"priceDemanded", priceDemanded);
    io.Float(u"valueToKill", valueToKill);
    // Both lists hold at most kMaxConstraints elements of the same kind; they differ in the names
    // written to the archive.
    io.FixedList(u"numReceiverConstraints", receiverConstraints, kMaxConstraints, ElementEntry(u"ReceiverConstraint"),
                 kMinConstraintBytes);
    io.FixedList(u"numTargetConstraints", targetConstraints, kMaxConstraints, ElementEntry(u"TargetConstraint"),
                 kMinConstraintBytes);
    io.Float(u"weight", weight);
    if constexpr (Io::Reading) CheckAfterRead();
}

// The template bodies live in this source file, so each archive class that uses them needs its
// instantiation here; without it the program does not link.
template void IQuestDefinition::MinMax::Transfer(ArchiveReader&);
template void IQuestDefinition::MinMax::Transfer(ArchiveWriter&);
template void IQuestDefinition::Transfer(ArchiveReader&);
template void IQuestDefinition::Transfer(ArchiveWriter&);

// A definition left at its defaults is reported three times, since 0 is not above 0 for the
// success change and the duration, nor below 0 for the failure change. An amount to kill of 0 is
// accepted.
void IQuestDefinition::CheckAfterRead() const {
    ZV_ASSERT_MSG(happinessChangeForSuccess > 0.0f, u"happinessChangeForSuccess > 0.f");
    ZV_ASSERT_MSG(happinessChangeForFailure < 0.0f, u"happinessChangeForFailure < 0.f");
    ZV_ASSERT_MSG(duration > 0.0f, u"duration > 0.f");
    ZV_ASSERT_MSG(valueToKill >= 0.0f, u"valueToKill >= 0.f");
    // Counts the resources with a positive demand. 500 credits alone give 1 and pass, 500 credits
    // with 100 metal give 2 and are reported, and no demand at all gives 0 and passes.
    int resourceDemandedCount = 0;
    if (priceDemanded.credits > 0.0f) ++resourceDemandedCount;
    if (priceDemanded.metal > 0.0f) ++resourceDemandedCount;
    if (priceDemanded.crystal > 0.0f) ++resourceDemandedCount;
    ZV_ASSERT_MSG(resourceDemandedCount <= 1, u"resourceDemandedCount <= 1");
}

bool IQuestDefinition::PassesConstraints(const TargetValidation& validation, bool useTargetConstraints) const {
    if (validation.referencePlayerIndex == validation.candidatePlayerIndex) return false;
    // This applies to receivers only. With giver 2, reference 5 and candidate 2, the candidate is
    // refused as a receiver, but as a target it goes on to the constraints.
    if (!useTargetConstraints && validation.questGiverPlayerIndex == validation.candidatePlayerIndex) return false;
    const FixedVector<MinMax, kMaxConstraints>& constraints = useTargetConstraints ? targetConstraints
                                                                                   : receiverConstraints;
    // Both bounds are inclusive: with min 10 and max 20 the values 10 and 20 pass and 21 fails. An
    // empty list lets the candidate through.
    for (const MinMax& constraint : constraints) {
        const float value = validation.GetValue(constraint.type);
        if (value < constraint.min || value > constraint.max) return false;
    }
    return true;
}

float IQuestDefinition::TargetValidationForPlayer::GetValue(int targetConstraint) const {
    // Each link of this chain may be missing, and any gap leaves the candidate null. Incomes and
    // counts then come out as 0, which still meets a constraint whose min is 0.
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* entity = players != nullptr ? players->GetPlayer(candidatePlayerIndex) : nullptr;
    const IPlayer* candidate = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
    // Modules without a module interface or a definition are passed over. Both returns must be
    // floats, because the lambda's return type is deduced from them.
    const auto countModules = [&](int slotType) {
        int count = 0;
        if (candidate == nullptr) return 0.0f;
        for (const Entity* module : candidate->GetEntities().ownedPlanetModules) {
            const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def != nullptr && def->planetUpgradeSlotType == slotType) ++count;
        }
        return static_cast<float>(count);
    };
    switch (targetConstraint) {
        case TargetConstraint::TargetHappiness:
            // Happiness is how the quest giver sees the candidate, while the distance further down
            // is measured from the reference player. The two indices can differ, so they must not
            // be swapped.
            return diplomacy != nullptr ? diplomacy->GetRelationship(questGiverPlayerIndex, candidatePlayerIndex) : 0.0f;
        case TargetConstraint::TargetCreditIncome:
            return candidate != nullptr ? candidate->GetRates().GetIncomeRate(Resource::Credits, true) : 0.0f;
        case TargetConstraint::TargetMetalIncome:
            return candidate != nullptr ? candidate->GetRates().GetIncomeRate(Resource::Metal, true) : 0.0f;
        case TargetConstraint::TargetCrystalIncome:
            return candidate != nullptr ? candidate->GetRates().GetIncomeRate(Resource::Crystal, true) : 0.0f;
        case TargetConstraint::TargetTacticalSlots:
            return countModules(PlanetUpgradeModuleSlotType::Tactical);
        case TargetConstraint::TargetCivilianSlots:
            return countModules(PlanetUpgradeModuleSlotType::Civilian);
        case TargetConstraint::TargetShipSlots:
            return candidate != nullptr ? static_cast<float>(candidate->GetEntities().ownedFrigates.Size()) : 0.0f;
        case TargetConstraint::TargetDist:
            return diplomacy != nullptr ? diplomacy->GetEmpireDistance(referencePlayerIndex, candidatePlayerIndex) : 0.0f;
        default:
            // The -1 lies below any min that passed the check on reading, so a constraint of an
            // unknown type fails the candidate.
            ZV_ASSERT_MSG(false, u"false");
            return -1.0f;
    }
}

}  // namespace Zorv
