// The capital-ship part of an entity: experience, level (0 to 9), unspent ability points and
// bought levels. Experience crosses the thresholds of the gameplay constants and raises the
// level; the owner may also buy levels, which are paid when queued and arrive one after the
// other, each after the purchase time. Every level gives one ability point. A level change
// rescales hull, shields and antimatter to the new maxima and plays the level-up effect.
// Beside the points and the bought levels the part keeps the changes that sent commands
// predict, for the user interface.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/time/time_system.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class ICapitalShipDefinition;
class IPlayer;
class PlayerSystem;

struct CanIncreaseAbilityLevelStatus {
    enum Enum : int { CAN_INCREASE = 0, NO_UNSPENT_POINTS = 1, REQUIRES_HIGHER_LEVEL = 2, ALREADY_MAX_LEVEL = 3 };
};

class ICapitalShip {
public:
    // The purchase timer starts now.
    explicit ICapitalShip(Entity* owner = nullptr, const ICapitalShipDefinition* definition = nullptr);
    virtual ~ICapitalShip() = default;
    ICapitalShip(const ICapitalShip&) = delete;
    ICapitalShip& operator=(const ICapitalShip&) = delete;

    // Prepares a newly built ship, once, after it has its owner and name: full hull (a ship
    // without hull dies at once), shields and antimatter, one ability point, its abilities and
    // its mesh.
    void InitializeNewShip();

    // Nothing at level 9; otherwise adds the amount and raises the level, one at a time,
    // while the experience reaches the threshold of the level.
    void AddExperience(float amount);
    // Raises the level to a higher one and sets the experience to the new level's threshold.
    void RaiseExperienceLevel(int level, bool purchased);
    // The level change itself, with the consumption of queued purchases, the rescaling, the
    // event for the local player and the level-up effect.
    void SetExperienceLevel(int level, bool purchased);
    // The threshold of the current level.
    float GetExperienceNeededForNextLevel() const;

    CanIncreaseAbilityLevelStatus::Enum GetCanIncreaseAbilityLevelStatus(int abilityIndex, bool showMessages,
                                                                         UISimulationContext::Enum context) const;
    // Spends a point on the ability of the slot; refused with a report unless the status is
    // CAN_INCREASE.
    void IncreaseAbilityLevel(int abilityIndex);
    // The queued level changes of the ability in the slot; null for an empty slot.
    DynamicVector<int>* GetQueuedAbilityLevelChanges(int abilityIndex);

    // The highest level the owner may buy: its research, plus the computer player's bonus by
    // difficulty, never above 9.
    int GetMaxPurchasableLevel() const;
    bool CanQueuePurchasedLevel(bool showMessages, UISimulationContext::Enum context) const;
    void ChangeQueuedPurchasedLevel(bool increase);
    // The price of buying the level after the given one; at the current level reduced by the
    // share of it already earned.
    float GetPurchaseLevelPrice(int level) const;
    float GetLastQueuedLevelPrice(UISimulationContext::Enum context) const;
    float GetPurchaseNextLevelProgress() const;
    bool GetIsPurchasingNextLevel(UISimulationContext::Enum context) const {
        return GetQueuedPurchasedLevels(context) > 0;
    }
    // Takes the purchase in progress out of the queue, refunding its unbuilt share.
    void CompleteQueuedLevel();

    int GetExperienceLevel() const { return m_ExperienceLevel; }
    int GetUnspentAbilityPoints(UISimulationContext::Enum context) const {
        return GetValueWithQueuedInts(queuedAbilityPointChanges, m_UnspentAbilityPoints, context);
    }
    int GetQueuedPurchasedLevels(UISimulationContext::Enum context) const {
        return GetValueWithQueuedInts(queuedPurchaseChanges, m_QueuedPurchasedLevels, context);
    }
    const ICapitalShipDefinition* GetCapitalShipDefinition() const { return def; }
    // The sum of the part's terms of the entity's checksum ("CA").
    uint32_t GetCheckSum() const;
    // The computer player's test whether the hurt ship should stay at home: in a gravity well
    // whose enemies last seen deal 10 or more damage per second, at the owner's home planet
    // (or only planet) where the owner has forces of its own, with 40 % of its hull or less.
    bool ShouldDefendHome() const;
    // The missions' test whether the ship must stay to defend its owner's home: in a gravity
    // well whose enemies last seen deal 10 or more damage per second, at the owner's home planet
    // under attack with enemy siege ships or capital ships seen there (or at its only planet so
    // threatened), with 40 % of its hull or less.
    bool IsNeededForHomeDefence() const;

    Entity* owner;
    const ICapitalShipDefinition* def;
    float ExperiencePoints = 0.0f;
    int m_ExperienceLevel = 0;
    int m_UnspentAbilityPoints = 0;
    DynamicVector<int> queuedAbilityPointChanges;
    int m_QueuedPurchasedLevels = 0;
    DynamicVector<int> queuedPurchaseChanges;
    Timer<1> PurchaseNextLevelTimer;
    bool m_IsAutoSpendAbilityPointsEnabled = false;
    bool m_isKing = false;

private:
    IPlayer* GetOwnerPlayer() const;
    void RefundCredits(float price, float builtShare) const;
};

// Shared by capital ships and titans: the rescaling of a level change. The fractions of hull,
// shields and antimatter are taken before the change; Apply sets the points to the same
// fractions of the new maxima (killing the ship when its hull comes to 0 or less).
struct ShipPointFractions {
    static ShipPointFractions Take(Entity* ship);
    void Apply(Entity* ship) const;

    float hull = 0.0f;
    float shield = 0.0f;
    float antiMatter = 0.0f;
};

// Starts the level-up effect of the gameplay constants on the ship (a buff-kind attached
// effect at the centre, identity orientation).
void StartLevelUpEffect(Entity* ship, const class ParticleSimulationDefinitionRef& effect, const Char* sound);

// The owner player of an entity in its galaxy; null without one.
IPlayer* GetEntityOwnerPlayer(const Entity* entity);
// Whether the entity belongs to the local player of its galaxy.
bool IsOwnedByLocalPlayer(const Entity* entity);
// The entity belongs to another player who is friendly to the local player and at peace with
// it (a peace treaty both keep), and the local player detects the entity now.
bool IsDetectedLossOfLocalAlly(const Entity* entity);

}  // namespace Zorv
