/*
 * Runs one upgrade track of a titan: it decides whether the next stage may be bought, buys it and
 * archives the stage reached. The test and the purchase are separate calls:
 * GetCanUpgradeToNextStageStatus changes no stage or points, while DoUpgrade checks only points
 * and the last stage, so research and level must be tested beforehand. Both work on currentStage
 * here and on the unspent points held by the titan's ITitan part. A purchase then carries the
 * changed maxima into the titan's damage and antimatter parts.
 */
#include "game/entity/interfaces/ships/titan_upgrade.h"

#include <cmath>
#include <string>

#include "engine/debug/assert.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "engine/string/string_library.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/support/entity_archive.h"
#include "game/research/player_research.h"

namespace Zorv {

namespace {

// Null when there is no entity, no owning player or no player part; callers then skip the research
// test.
const IPlayer* OwnerPlayerOf(const Entity* entity) {
    Entity* player = entity != nullptr ? GetPlayerOwner(entity) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// The strings stand in the order of the enum values, which index them directly. Values outside the
// enum, such as -1 or 5, give an empty string.
const char16_t* ITitanUpgrade::CanUpgradeToNextStageStatus::GetStringID(int value) {
    static const char16_t* const ids[Count] = {
        u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_CANUPGRADE",
        u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_NOTENOUGHUPGRADEPOINTS",
        u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_LASTSTAGEUPGRADED",
        u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_RESEARCHNEEDED",
        u"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_LEVELREQUIREMENTNOTMET"};
    return value >= 0 && value < Count ? ids[value] : u"";
}

bool ITitanUpgrade::IsAtLastStage(bool showMessage) const {
    const int count = def != nullptr ? static_cast<int>(def->stages.size()) : 0;
    // Stage 0 counts as held from the start: with 4 stages this turns true at stage 3. Without
    // stages the comparison is against -1, so stage 0 already passes.
    const bool atLast = currentStage >= count - 1;
    if (atLast && showMessage) {
        PostGameEvent(u"TitanUpgradeAlreadyMaxLevel", u"IDS_GAMEMESSAGE_TITANUPGRADEALREADYMAXLEVEL",
                      GetEntityDisplayName(owner));
    }
    return atLast;
}

ITitanUpgrade::CanUpgradeToNextStageStatus::Enum ITitanUpgrade::GetCanUpgradeToNextStageStatus(
    bool showMessage, bool currentStageOnly) const {
    using S = CanUpgradeToNextStageStatus;
    const ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
    // A track with no stages has nothing to buy.
    if (def == nullptr || def->stages.empty()) return S::LastStageUpgraded;
    const bool hasPoints =
        (part != nullptr && part->m_UnspentUpgradePoints > 0) || IsSimulationDebugSwitchOn(GetNoSlotRestrictionsToggle());
    if (!hasPoints) {
        if (showMessage) {
            PostGameEvent(u"TitanUpgradeNotEnoughUpgradePoints", u"IDS_GAMEMESSAGE_TITANUPGRADENOTENOUGHUPGRADEPOINTS",
                          GetEntityDisplayName(titan));
        }
        // With currentStageOnly a lack of points is still announced when messages are on, but the
        // later tests go on.
        if (!currentStageOnly) return S::NotEnoughUpgradePoints;
    }
    const int last = static_cast<int>(def->stages.size()) - 1;
    auto stageToTest = [&]() -> const TitanUpgradeStageDef* {
        if (!currentStageOnly) return GetNextStageDef();
        const int index = IsAtLastStage(showMessage) ? currentStage : currentStage + 1;
        // The clamp keeps the index valid even for a stage outside the track; the list is known
        // not to be empty by now.
        return &def->stages[static_cast<size_t>(index < 0 ? 0 : (index > last ? last : index))];
    };
    const TitanUpgradeStageDef* stage = stageToTest();
    if (const IPlayer* player = OwnerPlayerOf(titan)) {
        // Research comes before the last-stage test, so a finished track whose last stage lacks
        // its research reports ResearchNeeded rather than LastStageUpgraded.
        if (!player->GetResearch().MeetsPrerequisites(stage->researchPrerequisites, !currentStageOnly, showMessage)) {
            return S::ResearchNeeded;
        }
    }
    if (IsAtLastStage(showMessage)) return S::LastStageUpgraded;
    stage = stageToTest();
    const int level = part != nullptr ? part->GetExperienceLevel() : 0;
    // Levels count from 0 here: a requirement of 3 refuses a titan at level 2, and the message
    // shows 4.
    if (stage->levelRequirement != -1 && level < stage->levelRequirement) {
        if (showMessage) {
            // The titan's name, the level needed (counted from 1) and the stage's name.
            PostGameEvent(u"AbilityUpgradeRequiresHigherLevel", u"IDS_GAMEMESSAGE_ABILITYUPGRADEREQUIRESHIGHERLEVEL",
                          {GetEntityDisplayName(titan), stage->levelRequirement + 1,
                           GetLocalizedText(stage->nameStringID.CStr())});
        }
        return S::LevelRequirementNotMet;
    }
    return S::CanUpgrade;
}

void ITitanUpgrade::DoUpgrade() {
    ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
    IAntiMatterPool* pool = titan != nullptr ? titan->GetIAntiMatterPoolPtr() : nullptr;
    // Must be read before the stage changes, since the maximum depends on the current stages and
    // the old one is needed below.
    const float maxBefore = pool != nullptr ? pool->GetMaxAntiMatter(titan->GetGalaxyPlayers()) : 0.0f;
    ZV_ASSERT_MSG(part != nullptr && part->m_UnspentUpgradePoints > 0, u"m_UnspentUpgradePoints > 0");
    const int last = def != nullptr ? static_cast<int>(def->stages.size()) - 1 : -1;
    const bool canAdvance = currentStage < last;
    ZV_ASSERT_MSG(canAdvance, u"false");
    // A purchase without a point or past the last stage would take a point for nothing or
    // leave the track outside its stages: it changes nothing.
    if (part == nullptr || part->m_UnspentUpgradePoints <= 0 || !canAdvance) return;
    part->m_UnspentUpgradePoints -= 1;
    currentStage += 1;
    // The maxima are refreshed only after the stage has advanced, so that they include the new
    // stage's values.
    if (IDamage* damage = titan->GetIDamagePtr()) {
        damage->RefreshMaxima();
        const float maxShield = damage->GetMaxShieldPoints();
        // The negated comparison also catches NaN, which the finite check below then reports.
        if (!(maxShield > 0.0f)) damage->shieldPoints = maxShield;
        // A hull at or below zero, or NaN, destroys the titan at once.
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (pool != nullptr) {
        const float maxAfter = pool->GetMaxAntiMatter(titan->GetGalaxyPlayers());
        const float current = pool->GetAntiMatter();
        if (maxBefore == 0.0f && maxAfter > 0.0f) {
            // A titan that had no antimatter before starts with a full pool.
            pool->AddAntiMatter(maxAfter);
        } else if (maxAfter != maxBefore && maxAfter > 0.0f) {
            // The missing amount is scaled by how full the pool is against the new maximum. With
            // 150 held and a maximum raised from 200 to 300, it adds 150 * 0.5 = 75, giving 225.
            // An empty pool gains nothing.
            pool->AddAntiMatter((maxAfter - current) * (current / maxAfter));
        }
    }
}

bool ITitanUpgrade::DoesNextStageRaiseAbilityLevel() const {
    const TitanUpgradeStageDef* stage = GetNextStageDef();
    if (stage == nullptr) return false;
    // The values are compared with 0, not with those of the current stage. At the last stage
    // GetNextStageDef returns that stage itself, so the answer is then about levels already held.
    return stage->propertyValues[TitanUpgradePropertyType::AbilityALevel] > 0.0f ||
           stage->propertyValues[TitanUpgradePropertyType::AbilityBLevel] > 0.0f ||
           stage->propertyValues[TitanUpgradePropertyType::AbilityCLevel] > 0.0f ||
           stage->propertyValues[TitanUpgradePropertyType::AbilityDLevel] > 0.0f;
}

void ITitanUpgrade::ReadContents(Archive& archive) {
    // The reference gets the address of the member so that reading can fill it in.
    ArchivableEntityPtr reference(u"entityID", &titan);
    archive.ReadObject(u"titan", reference);
    archive.ReadInt(u"currentStage", currentStage);
}

void ITitanUpgrade::WriteContents(Archive& archive) {
    // This local holds the titan and hides the member of the same name; it must outlive the
    // reference, which is given its address.
    const Entity* owner = titan;
    ArchivableEntityPtr reference(u"entityID", &owner);
    archive.WriteObject(u"titan", reference);
    archive.WriteInt(u"currentStage", currentStage);
}

uint32_t ITitanUpgrade::GetCheckSum() const {
    // Unsigned arithmetic, so a large sum wraps in a defined way. Stage 2 on titan 57 gives 59.
    uint32_t sum = static_cast<uint32_t>(currentStage);
    if (titan != nullptr) sum += static_cast<uint32_t>(titan->GetEntityID());
    return sum;
}

const TitanUpgradeStageDef* ITitanUpgrade::GetNextStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int last = static_cast<int>(def->stages.size()) - 1;
    int index = currentStage + 1;
    // At stage 3 of 4 the index 4 falls back to 3, so a finished track yields its last stage, not
    // null.
    if (index > last) index = last;
    if (index < 0) index = 0;
    return &def->stages[static_cast<size_t>(index)];
}

const TitanUpgradeStageDef* ITitanUpgrade::GetCurrentStageDef() const {
    if (def == nullptr || def->stages.empty()) return nullptr;
    const int count = static_cast<int>(def->stages.size());
    ZV_ASSERT_MSG(currentStage >= 0 && currentStage < count, u"currentStage >= 0 && currentStage < stages.Size()");
    // Unlike GetNextStageDef, a stage outside the track is reported and gives null instead of
    // being clamped.
    if (currentStage < 0 || currentStage >= count) return nullptr;
    return &def->stages[static_cast<size_t>(currentStage)];
}

}  // namespace Zorv
