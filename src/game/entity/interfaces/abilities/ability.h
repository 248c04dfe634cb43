// One ability of an entity, as its ability entity's part: its definition, owner, aimed target
// and point, its level (stored for intrinsic abilities, computed for every other level
// source), its cooldown progress, and the run-time operations on it: the level and cooldown
// queries, the use check with its reasons, the use itself, and the galaxy's periodic step.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IAbilityDef;

// Why an ability may not be used now; CAN_USE when it may.
struct CanUseAbilityStatus {
    enum Enum : int {
        CAN_USE = 0,
        IS_PASSIVE,
        INVALID_LEVEL,
        DISABLED_BY_BUFFS,
        NOT_ENOUGH_ANTIMATTER,
        CANT_USE_AT_STAR,
        NOT_ENOUGH_HULL,
        NOT_ENOUGH_RESOURCES,
        MUST_OWN_TITAN,
        MUST_HAVE_CAPITAL_CREWS,
        MUST_HAVE_SHIP_SLOTS,
        OWNER_NOT_BUILT,
        COOLDOWN_NOT_EXPIRED,
        RESEARCH_PREREQUISITES_NOT_MET,
        IS_SQUAD_NOT_IN_3D_SPACE,
        MINE_IS_NOT_ACTIVATED,
        MINE_LIMIT_REACHED,
        NOT_OWNED,
        Count
    };
    // The string identifier under which the ability info card shows the status; null after
    // the report "false" for a value outside the table.
    static const Char* GetStringID(int status);
};


class IAbility {
public:
    // The part of the ability entity made from the definition; no owner, no level yet, the
    // cooldown complete, auto-cast as the definition says by default.
    IAbility(Entity* abilityEntity, const IAbilityDef* def);
    virtual ~IAbility() = default;
    IAbility(const IAbility&) = delete;
    IAbility& operator=(const IAbility&) = delete;

    // The current level; -1 means not available. Only an intrinsic level reads the queued
    // level changes, and only in the UI context.
    int GetLevel(UISimulationContext::Enum context) const;
    // A toggle ability (its action applies or removes a buff on its owner) whose buff is on.
    bool IsToggleBuffActive() const;
    bool IsMaxLevel(UISimulationContext::Enum context) const;
    // Raises the stored level of an intrinsic ability by one (reported, but still raised,
    // for another level source or at the maximum).
    void IncreaseLevel();
    int GetNextLevelMinExperienceLevel(UISimulationContext::Enum context) const;
    // The fraction of the cooldown recovered per second of game time (0 without a level).
    float GetCooldownRecoveryRate(UISimulationContext::Enum context) const;
    // The cooldown progress estimated for the current game tick, at most 1.
    float GetCurrentCooldownRecoveryPerc(UISimulationContext::Enum context) const;
    bool GetIsAutoCastEnabled(UISimulationContext::Enum context) const {
        return GetValueWithQueuedBools(queuedAutoCastSettings, isAutoCastEnabled, context);
    }
    bool IsAutoCastAvailable() const;
    // Whether the ability casts itself: only when its definition allows it, by the player's
    // setting (the queued settings count in the UI context), never while the debug menu's
    // "Auto Cast Disabled" is on. For a player whose units the computer controls, by the
    // definition instead: its default, cannons (until the player has lost), the mines of
    // squads and of ships on a mine-laying mission, and every ultimate.
    bool IsAutoCastOn(UISimulationContext::Enum context) const;
    // The player's setting; reported ("IsAutoCastAvailable()") but stored for an ability that
    // cannot cast itself.
    void SetAutoCastEnabled(bool enabled);

    // The antimatter a use costs at the current level, scaled by the owner's buffs for a
    // non-ultimate ability; never negative (a negative table value is reported and counts 0).
    float GetAntiMatterCost(UISimulationContext::Enum context) const;
    float GetHullCost(UISimulationContext::Enum context) const;

    // The tests of a use in their fixed order; messages only with showMessages.
    CanUseAbilityStatus::Enum GetCanUseAbilityStatus(bool isPassiveApplication, bool showMessages,
                                                     UISimulationContext::Enum context) const;
    bool CanUseAbility(bool isPassiveApplication, bool showMessages, UISimulationContext::Enum context) const {
        return GetCanUseAbilityStatus(isPassiveApplication, showMessages, context) == CanUseAbilityStatus::CAN_USE;
    }

    // One use: performs the action, pays the cost, tells the owner's buffs and restarts the
    // cooldown. A use that the simulation's own check refuses is reported and changes nothing.
    // Returns whether the use happened.
    bool UseAbility();

    // Whether the target meets the definition's AI use target condition at the current level.
    bool MeetsAIUseTargetCondition(const Entity* target) const;
    // The target check of a single-target ability, or of the anchor entity of a point-aimed
    // one. Point-aimed: the anchor must be the owner in a gravity well; a point out of range
    // is only reported (with showMessages). Single-target checks go through the target filter.
    bool CanUseOnTarget(const Entity* target, bool useKnownOwnership, bool showMessages, bool requireSameOrbitBody,
                        bool skipTargetWithExclusiveBuff) const;
    // The check of a point given as an orbit body and an offset from its position: the owner
    // must be able to move there, and the point must lie within the action's range (a point
    // out of range is reported with showMessages). An owner that cannot move never can.
    bool CanUseAtLocation(const Entity* orbitBody, const Vector3& offset, bool showMessages,
                          bool hideUndetectedLocation, UISimulationContext::Enum context) const;
    // The action's range at the simulation level (0 below level 0).
    float GetRange() const;
    // Whether the owner's player may place one more space mine in the orbit body's gravity
    // well (its per-player limit, lifted by the debug menu's "No Slot Restrictions"). True,
    // after a report, without a player or an orbit body.
    bool CheckSpaceMineLimit(const Entity* orbitBody, bool showMessages) const;
    // Whether a starbase may go at the point: room there within the action's range, and one
    // more of the player's starbases allowed in the well (those there and those on their way).
    bool CanPlaceStarBaseAt(const Entity* orbitBody, const Vector3& offset, bool showMessages,
                            UISimulationContext::Enum context) const;

    // Automatic casting. The result codes 1 to 6 mean the ability can be cast now (1 on the
    // owner, 3 a target entity, 4 an orbit body, 5 enough targets, 6 an aimed point); the
    // others say why not. target receives the chosen entity (the orbit body an aimed point is
    // measured from), position the aimed point's offset from it (the largest float when none).
    int FindAutoCastTarget(Entity*& target, Vector3& position, bool allowTargetWithExclusiveBuff);
    // Whether the owner's current order lets the ability be cast on the candidate now.
    bool IsAllowedByCurrentOrder(const Entity* candidate) const;
    // The given code when the definition's use-time condition holds, else its failure code.
    int CheckAIUseTime(int code) const;
    // Whether the candidate already carries the action's buff where its definition makes that
    // buff exclusive for the computer's casting.
    bool TargetHasExclusiveBuff(const Entity* candidate) const;
    // The searches of automatic casting, by targeting class.
    int FindSingleAutoCastTarget(Entity*& target);
    Entity* FindOwnOrbitBodyTarget(int& code) const;
    Entity* FindNearestTargetInRange(int& code) const;
    // A cannon's target: one drawn among its player's attack-mission targets, else among the
    // explored enemy planets of the galaxy; null when none, or when the drawn one fails the
    // target filter.
    Entity* FindCannonTarget() const;
    // A well to explore: one drawn on the simulation stream among those the owner's player may
    // explore next and has not claimed (among the claimed ones too when there are no others);
    // null when none, or when the drawn one fails the target filter.
    Entity* FindPlanetToExplore() const;
    int CountTargetsInRange(int minimum) const;
    int FindAutoCastLocation(Entity*& orbitBody, Vector3& offset) const;
    // A point for a mine in the owner's gravity well, unless the well is hostile: found by the
    // build computer player's placement search inside the hyperspace exit radius and checked
    // as a point use. On success orbitBody and offset receive it.
    bool FindMinePlacement(Entity*& orbitBody, Vector3& offset) const;

    // The galaxy's step for this ability, every 50 ticks: a passive ability that may act
    // performs its action; every other ability advances its cooldown by half a second.
    void UpdateAbility(int gameTick);

    const IAbilityDef* GetAbilityDef() const { return m_def; }
    Entity* GetAbilityEntity() const { return m_pAbilityEntity; }
    Entity* GetOwner() const { return m_owner; }

    const IAbilityDef* m_def;
    Entity* m_pAbilityEntity;
    Entity* m_owner = nullptr;
    Entity* target = nullptr;
    Vector3 offset;
    int level = -1;
    DynamicVector<int> queuedLevelChanges;
    bool isAutoCastEnabled = false;
    DynamicVector<bool> queuedAutoCastSettings;
    float cooldownRecoveryPerc = 1.0f;
    int lastCooldownRecoveryTick = 0;
    // The state the instant-action performer keeps for this ability's action; not saved.
    BuffInstantActionRunState instantActionState;

private:
    int GetRawLevel(UISimulationContext::Enum context) const;
    // The action with the parameters of a use (or of a passive application, without target).
    void PerformAction(Entity* actionTarget);
    static void PostMessage(bool showMessages, const Char* gameEventName, const Char* stringID);
    // The anchor check of a point-aimed ability: the owner itself, in a gravity well.
    bool CanUseOnArbitraryAnchor(const Entity* targetEntity, bool showMessages) const;
};

// The game time tick of the time system; 0 without one.
int GetAbilityGameTick();

}  // namespace Zorv
