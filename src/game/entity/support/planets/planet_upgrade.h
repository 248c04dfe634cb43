// The run-time state of a planet's nine upgrade paths: the stage each has reached, the stages
// paid for and waiting, the progress of the one stage being built, and the highest stage each
// player reached there; the queue and cancel rules, the per-tick progress, completion and the
// change of owner, the saved form, and the planet values the reached stages give.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/support/price.h"
#include "game/entity/support/queued_values.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class Entity;
class IPlayer;

// The sums of a planet's bonuses whose required level is met (the planet's bonus part
// answers them).
class IPlanetBonusModifiers {
public:
    virtual float GetFloatModifier(int type) const = 0;
    virtual int GetIntModifier(int type) const = 0;

protected:
    ~IPlanetBonusModifiers() = default;
};

// What an upgrade stage completing on the ArtifactLevel path reveals: the planet's artifacts
// and bonuses for the owner (each true when it discovered something).
class IPlanetDiscoveries {
public:
    virtual bool DiscoverArtifact(int playerIndex) = 0;
    virtual bool DiscoverBonusesAtLevel(int level) = 0;

protected:
    ~IPlanetDiscoveries() = default;
};

// The planet facts the paths read beside its owner.
struct PlanetUpgradeContext {
    const IPlanetBonusModifiers* bonuses = nullptr;
    IPlanetDiscoveries* discoveries = nullptr;
    // The planet definition's "planetTypeForResearch".
    int planetTypeForResearch = -1;
    bool isOccupationVictoryPlanet = false;
};

struct PlayerEconomyOptions;
// Social and Industry need the "hollowreachDLCEnabled" option, Smuggler "driftmarchDLCEnabled".
bool IsPlanetUpgradePathEnabled(int pathType, const PlayerEconomyOptions& options);

class PlanetUpgrade;

class PlanetUpgradePath : public Archivable {
public:
    static constexpr int kQueuedTimeCount = 10;

    struct CanQueueNextStageStatus {
        enum Enum : int {
            CanQueue = 0,
            NotOwnedByPlayer,
            NotEnoughCredits,
            NotEnoughMetal,
            NotEnoughCrystal,
            LastStageUpgraded,
            LastStageQueued,
            CantChangeHomeworldInLastHomeworldStanding,
            CantChangeHomeworldToOccupationPlanet,
            SocialAlreadyChosen,
            IndustryAlreadyChosen,
            SmugglerAlreadyChosen,
            DLCNotAvailable,
            Count
        };
        static const Char* GetStringID(int value);
    };

    PlanetUpgradePath() {
        ResetProgress();
        for (int& v : highestLevelReachedPerPlayer) v = -1;
    }

    void Bind(PlanetUpgrade* owner_, const PlanetUpgradePathDef* def_) {
        upgrade = owner_;
        def = def_;
    }
    int GetPathType() const;
    int GetStageCount() const;
    int GetQueuedStageCount(UISimulationContext::Enum context) const {
        return GetValueWithQueuedInts(pendingChanges, queuedStageCount, context);
    }

    CanQueueNextStageStatus::Enum GetCanQueueNextStageStatus(bool postMessages, UISimulationContext::Enum context) const;
    bool CanQueueNextStage(bool postMessages, UISimulationContext::Enum context) const {
        return GetCanQueueNextStageStatus(postMessages, context) == CanQueueNextStageStatus::CanQueue;
    }
    bool CanCancelQueue(bool, UISimulationContext::Enum context) const { return GetQueuedStageCount(context) > 0; }
    void QueueNextStage();
    void CancelQueue(int playerIndex);
    Price GetStagePrice(int stage) const;
    Price GetNextStagePrice(UISimulationContext::Enum context) const;
    float GetStageUpgradeTime(int stage) const;
    // The stage reached; null (reported) for a path without stages.
    const PlanetUpgradePathStageDef* GetCurrentStageDef() const;
    // A path without stages counts as at its last stage.
    bool IsAtLastStage(bool postMessages) const;
    bool IsLastStageQueued(bool postMessages, UISimulationContext::Enum context) const;
    void AdvanceStages(int n);
    // The path at the stage (kept within 0..stage count - 1) at once, nothing queued or paid;
    // the owner's highest reached stage and home planet follow.
    void SetStage(int stage);
    void ResetProgress();
    void UpdateHomePlanet(int playerIndex);
    void OnStageCompleted();
    void OnPlanetOwnerChanged(int previousOwnerIndex);
    int GetHighestLevelReachedByPlayer(int playerIndex) const;
    float GetArtifactLevelPerc(int playerIndex) const;
    // The progress of the stage in research as shown (trailing by one update).
    float GetQueuedPerc() const;

    // "currentStage", "queuedStageCount", "prevQueuedPerc", "prevQueuedTime", "nextQueuedPerc",
    // "nextQueuedTime", "queuedTimesCount" (10) with "queuedTime" each, then
    // "highestLevelReachedPerPlayer". A count other than 10 keeps at most ten.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    PlanetUpgrade* upgrade = nullptr;
    const PlanetUpgradePathDef* def = nullptr;
    int currentStage = 0;
    int queuedStageCount = 0;
    // The local player's requests sent and not yet executed (+1 queue, -1 cancel).
    DynamicVector<int> pendingChanges;
    float prevQueuedPerc = 0.0f;
    float nextQueuedPerc = 0.0f;
    float prevQueuedTime = 0.0f;
    float nextQueuedTime = 0.0f;
    FixedArray<float, kQueuedTimeCount> queuedTime;
    IntPerNormalPlayerArray highestLevelReachedPerPlayer;

private:
    std::u16string PlanetName() const;
    IPlayer* Owner() const;
};

struct PlanetPopulationInfo {
    float baseMaxPopulation = 0.0f;
    float maxPopulation = 0.0f;
    float baseGrowthRate = 0.0f;
    float growthRate = 0.0f;
};

class PlanetUpgrade : public Archivable {
public:
    // Saved games before this version hold no Smuggler path.
    static constexpr int kSmugglerPathVersion = 39;

    PlanetUpgrade(Entity* planet_, const PlanetUpgradeDef* def_);
    PlanetUpgrade(const PlanetUpgrade&) = delete;
    PlanetUpgrade& operator=(const PlanetUpgrade&) = delete;

    // Binds the upgrade and each of its paths to another definition (a planet turned into its
    // ruin type); the paths keep their state.
    void Rebind(const PlanetUpgradeDef* def_);

    // One step of the path whose next stage was queued earliest.
    void Update(float elapsedSeconds);
    // The planet changed owner: each path refunds the old owner and starts over.
    void OnPlanetOwnerChanged(int previousOwnerIndex);
    // The upgrade command's execution for the sender: one more stage of the path queued when it
    // may be, or its last queued stage cancelled and refunded to the owner. Refused (nothing
    // changes) for a sender that does not own the planet or a path type outside 0..8. True
    // when something changed.
    bool IncreaseQueuedLevel(int senderPlayerIndex, int pathType);
    bool DecreaseQueuedLevel(int senderPlayerIndex, int pathType);

    PlanetUpgradePath& GetPath(int type) { return paths[type]; }
    const PlanetUpgradePath& GetPath(int type) const { return paths[type]; }

    float GetMaxModuleSlotCount(int slotType, bool includeQueued) const;
    float GetMaxPopulation(float baseMaxPopulation) const;
    void GetPopulationInfo(PlanetPopulationInfo& out) const;
    int GetMaxModuleConstructorCount() const;
    int GetMaxStarBaseCount() const;
    float GetIncomeBonus(int resource) const;
    bool IsHomePlanet() const;

    // "path:<type>" for the nine paths (a saved game before version 39 has no Smuggler path).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    Entity* GetPlanet() const { return planet; }
    int GetOwnerIndex() const;
    IPlayer* GetOwner() const;
    // The owner's research modifier; 0 unowned.
    float ResearchModifier(int type) const;
    float BonusFloat(int type) const;
    int BonusInt(int type) const;
    float BuffSum(int type) const;
    float BuffScalar(int type) const;

    PlanetUpgradeContext context;

private:
    Entity* planet;
    const PlanetUpgradeDef* def;
    FixedArray<PlanetUpgradePath, PlanetUpgradePathType::Count> paths;
};

}  // namespace Zorv
