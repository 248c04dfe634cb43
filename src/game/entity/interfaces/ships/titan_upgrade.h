// The run-time state of one upgrade track of a titan: the stage reached. A stage is bought
// with one of the titan's unspent points and takes effect at once, when the titan's level and
// its owner's research meet the stage's requirements.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"

namespace Zorv {

class Entity;
class ITitanUpgradeDef;
class TitanUpgradeStageDef;

class ITitanUpgrade : public Archivable {
public:
    // The result of the upgrade test; 0 allows the stage.
    struct CanUpgradeToNextStageStatus {
        enum Enum : int {
            CanUpgrade = 0,
            NotEnoughUpgradePoints = 1,
            LastStageUpgraded = 2,
            ResearchNeeded = 3,
            LevelRequirementNotMet = 4,
            Count = 5
        };
        // "IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_" and the value's name in capitals.
        static const char16_t* GetStringID(int value);
    };

    ITitanUpgrade(Entity* owner, const ITitanUpgradeDef* def) : owner(owner), def(def) {}
    ITitanUpgrade(const ITitanUpgrade&) = delete;
    ITitanUpgrade& operator=(const ITitanUpgrade&) = delete;

    // "titan" (a nested reference under "entityID"), then "currentStage".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The current stage plus the titan's entity identifier (nothing without a titan).
    uint32_t GetCheckSum() const;

    // The stage at min(current stage + 1, last stage); null for a track without stages.
    const TitanUpgradeStageDef* GetNextStageDef() const;
    const TitanUpgradeStageDef* GetCurrentStageDef() const;

    // Whether the track stands at its last stage (a track without stages counts as there);
    // with showMessage, the "already at the top" event is raised then.
    bool IsAtLastStage(bool showMessage) const;
    // Points, research, last stage, level, in that order. currentStageOnly (the order AI's
    // form) tests the stage after the current one without the point test's refusal and
    // without research in progress.
    CanUpgradeToNextStageStatus::Enum GetCanUpgradeToNextStageStatus(bool showMessage, bool currentStageOnly) const;
    bool CanUpgradeToNextStage(bool showMessage, bool currentStageOnly) const {
        return GetCanUpgradeToNextStageStatus(showMessage, currentStageOnly) == CanUpgradeToNextStageStatus::CanUpgrade;
    }
    // Buys the next stage with one of the titan's points. Without a point, or at the last
    // stage, it is reported and nothing changes. Hull and shields keep their points; the
    // antimatter pool follows a changed maximum.
    void DoUpgrade();
    // Whether any of the four ability levels of the next stage is above 0.
    bool DoesNextStageRaiseAbilityLevel() const;

    Entity* owner = nullptr;
    const ITitanUpgradeDef* def = nullptr;
    Entity* titan = nullptr;
    int currentStage = 0;
};

}  // namespace Zorv
