// The attacker part of an armed entity: what it attacks. Three target slots in fixed
// precedence (taunt, user, automatic), a target list per weapon bank, the auto-attack switch
// and range, the attack permission test and the in-combat test.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/support/queued_values.h"
#include "game/player/ui_simulation_value.h"

namespace Zorv {

class BoolDebugMenuItem;
class Entity;
class IAttackerDefinition;
class IPlayer;
class IWeaponOwnerDefinition;

// The answers of CanAttackTarget: 0 allowed, otherwise the first refusal.
struct AttackTargetStatus {
    enum Enum : int {
        Allowed = 0,
        InvalidWithNoReason = 2,
        NotDamagableDueToBuffs = 3,
        TargetIsDead = 4,
        SquadWithoutFighters = 5,
        NotEnemy = 6,
        NotDetected = 7,
        CantFireAtFighters = 8,
        CantMoveAndTargetNotInRange = 9,
        CantMoveToTarget = 10,
        CanOnlyAttackStructures = 11,
        TargetIsReleased = 14,
    };
    // The game event and message posted for a refusal; null for codes with none.
    static const Char* GetEventName(int status);
    static const Char* GetMessage(int status);
};

// Only what can be damaged, or a squad, is ever an attacker's target.
bool IsDamageableOrSquad(const Entity* entity);

class IAttacker {
public:
    static constexpr int kNumBanks = IWeaponDefinition::kNumBanks;
    static constexpr float kLocalAreaDistance = 7500.0f;
    static constexpr float kGravityWellDistance = 3.4028235e38f;

    // A mobile attacker (canMoveToAttack) starts with the definition's range, a fixed one
    // with None. The weapon owner definition gives the main attack type of the types that
    // answer from it.
    IAttacker(Entity* owner, const IAttackerDefinition* definition, const IWeaponOwnerDefinition* weapons,
              bool canMoveToAttack);
    virtual ~IAttacker() = default;
    IAttacker(const IAttacker&) = delete;
    IAttacker& operator=(const IAttacker&) = delete;

    // The main attack type; by default that of the weapon owner definition, -1 without one.
    virtual int GetAttackType() const;
    virtual bool UsesSecondaryTargets() const { return true; }

    // The taunt target, else the user target, else the automatic target.
    Entity* GetCurrentTarget() const;
    Entity* GetUserTarget() const { return m_UserTarget; }
    Entity* GetAITarget() const { return m_aiTarget; }
    Entity* GetTauntTarget() const { return tauntTarget; }
    // The setters keep the old target when the new one may not be attached.
    void SetUserTarget(Entity* target);
    void SetAITarget(Entity* target);
    void SetTauntTarget(Entity* target);
    // A fighter follows its squad's current target; against a squad it keeps a fighter of
    // that squad or takes one drawn on the simulation stream.
    void UpdateFighterTarget();
    // A squad's fighters follow it, in the squad's order.
    void UpdateSquadFighterTargets();
    // The taunt lasts while the buff that set it lasts and both stay in one gravity well.
    void ValidateTauntTarget();

    // A damageable entity or a squad, not released this tick, while the owner lives.
    bool IsSafeToAttachTarget(const Entity* target) const;
    // Forgets the entity in every slot and bank (everything when it is the owner itself).
    void RemoveTargetReferences(const Entity* entity);
    // Whether the entity is any of its targets (the user's, the automatic one, the taunt's, or
    // in a bank): RemoveTargetReferences of another entity changes nothing when it is not.
    bool RefersToTarget(const Entity* entity) const;
    void RemoveNonEnemyTargets();

    // Whether the owner attacks on its own in the context: the stored flag in the
    // simulation's view, with the newest queued toggle in the user interface's; always while
    // the owner's own rules force it (IsAutoAttackForced); never while the engine debug
    // menu's "EnableAutoAttack" is off or the game debug menu's "Auto Attack Disabled" is on.
    bool IsAutoAttackEnabled(UISimulationContext::Enum context = UISimulationContext::Simulation) const;
    void SetAutoAttackEnabled(bool enabled) { autoAttackEnabled = enabled; }
    // The stored flag in the simulation's view (0), or with the newest value the local
    // player's commands will set in the user interface's (1).
    bool GetAutoAttackEnabled(int view) const { return autoAttackEnabledQueue.GetValue(autoAttackEnabled, view); }
    // The values of the local player's auto-attack toggles on their way.
    UISimulationValue<bool> autoAttackEnabledQueue;
    // The auto-attack ranges the local player's commands will set, oldest first.
    DynamicVector<int> autoAttackRangeQueue;
    int GetAutoAttackRange() const { return m_autoAttackRange; }
    void SetAutoAttackRange(int range);
    float GetAutoAttackRangeDistance() const;
    // The distance of a fleet's cohesion range (None 5000, Near 7500, Far 15000), which a
    // fleet member that does not lead uses instead of its own range.
    static float GetCohesionRangeDistance(int cohesionRange);

    // The owner was damaged recently or a weapon of it is still cooling down.
    bool IsInCombat() const;
    // The entity has an attacker with an attack type and a weapon its constraint lets fire.
    static bool HasUsableAttack(const Entity* entity);

    // The evaluation: the taunt checked, then for an attacker with a usable attack the target
    // update (a fighter's follows its squad) and the bank targets from the gathered list.
    void EvaluateTargets();
    // The same, telling in allowedTarget the target whose attack permission the bank fill
    // asked without a report and found allowed, while nothing it asks has changed since (no
    // weapon of the owner has fired in this tick); null otherwise.
    void EvaluateTargets(const Entity** allowedTarget);
    // Keeps, drops (invalid user target, doomed target) or replaces the automatic target,
    // searching at most once per evaluation period; mirrors a valid current target in the
    // automatic slot; refills the given empty list from a search or from the bank targets.
    void UpdateTarget(std::vector<Entity*>* list);
    // The best target among the well's attackable enemies known to the owner's player; the
    // list (when given) collects the candidates in range for the banks.
    Entity* FindAutoTarget(std::vector<Entity*>* list);
    // What the tests of one search's candidates answered, kept for a search over the same
    // candidates made before anything it tests can have changed. A search given kept answers
    // of its very candidates files them (drawing on the simulation stream as always) instead of
    // asking the tests again, and kept answers of other candidates are dropped; one given none
    // keeps its own there when it leaves its out list empty (only then does an evaluation search
    // again). Answers are kept only from a search whose tests reported nothing, so the second
    // search reports as the first did.
    class KeptAnswers {
    public:
        KeptAnswers();
        ~KeptAnswers();
        KeptAnswers(const KeptAnswers&) = delete;
        KeptAnswers& operator=(const KeptAnswers&) = delete;
        bool IsEmpty() const;

    private:
        friend class IAttacker;
        struct Answers;
        std::unique_ptr<Answers> m_answers;
    };
    // allowed (when given) becomes the target found when its permission, asked after the
    // search, was allowed without a report.
    Entity* FindAutoTarget(std::vector<Entity*>* list, KeptAnswers* kept, const Entity** allowed = nullptr);
    // Whether an evaluation's second search files the first one's answers (on by default;
    // tests turn it off to compare), and how many searches have done so since the start.
    static void SetSecondSearchesReuseAnswers(bool reuse);
    static uint64_t GetReusedAnswersSearchCount();
    // Whether a search may take the short walk (on by default; tests turn it off to compare),
    // and how many searches have taken it since the start. The short walk files a candidate
    // that can neither draw nor join the bank list by its kind and place, and asks its
    // permission and doomed tests only when a pick looks at its list; it finds, lists, draws
    // and reports what the full walk does.
    static void SetShortTargetSearches(bool allowed);
    static uint64_t GetShortTargetSearchCount();
    // The bank targets that are still attackable and in range, each once, into the empty list.
    void RefillFromBankTargets(std::vector<Entity*>* list);

    // Automatic choice: the first attackable candidate of the buckets in their fixed order
    // (flagships first), nearer bands first, preferred armour first; with focus fire the
    // earliest of equals, otherwise one drawn on the simulation stream. Without force,
    // candidates outside the auto-attack area or doomed by the damage already queued on them
    // are passed over. The out list (when given) collects the candidates in weapon range for
    // the banks, mines and preferred kinds at its front.
    Entity* FindBestTarget(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force);
    Entity* FindBestTarget(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force,
                           KeptAnswers* kept);
    // While one is open (on the simulation thread, outside any parallel loop), a search of
    // many candidates may ask their tests on the parallel loop before it files them in order;
    // what it finds is the same either way. WhenFaster shares while sharing has lately taken
    // less time per candidate than the walk alone (each way is tried again now and then, as
    // the machine's load changes); Always shares every such search. Nested ones are no-ops.
    class SharedTargetSearches {
    public:
        enum class Sharing { WhenFaster, Always };
        explicit SharedTargetSearches(Sharing sharing = Sharing::WhenFaster);
        ~SharedTargetSearches();
        SharedTargetSearches(const SharedTargetSearches&) = delete;
        SharedTargetSearches& operator=(const SharedTargetSearches&) = delete;
        // The searches, since the program started, whose tests were asked on the loop.
        static uint64_t GetAskedAheadCount();

    private:
        bool m_opened;
    };
    // Whether the target's edge lies within the auto-attack range (plus the extra range) of
    // the attack anchor.
    bool IsWithinAutoAttackArea(const Entity* target, float extraRange) const;
    // The point the auto-attack area is measured from: for a mobile attacker the anchor its
    // order queue keeps, otherwise (or without a queue) the owner's own position.
    GalaxyPosition GetAutoAttackReferencePoint() const;
    // Whether the target's edge lies within the range of the attacker's position.
    bool IsTargetWithinRange(const Entity* target, float range) const;
    // The weapon range of the owner's weapons (a squad answers with its fighter type's).
    virtual float GetTargetingRange() const;
    // 1 second for attackers that can hit strike craft, else 5.
    float GetEvaluationPeriod() const;

    // Bank targets: a squad's fighter stands for it (spread by index); the current target goes
    // into every bank with weapons that faces it, free banks take further candidates.
    static Entity* GetTargetForBank(int index, Entity* target);
    void EvaluateBankTargets(const std::vector<Entity*>* candidates);
    void AssignPrimaryTarget(Entity* target);
    void FillSecondaryBankTargets(const std::vector<Entity*>& candidates);
    void AddBankTarget(Entity* target, int bank);
    void ClearBankTargets(int bank);
    bool IsBankFull(int bank) const;
    bool DoesBankHaveTarget(const Entity* target, int bank) const;
    void UpdateWeapons();
    const IWeapon::BankTargets& GetBankTargets() const { return m_bankTargets; }
    // AddBankTarget for a target whose permission was just asked, quietly, and allowed, by a
    // living owner: the add's own checks of it (and whether it is safe to attach) are left to
    // debug builds.
    void AddAllowedBankTarget(Entity* target, int bank);
    IWeapon::BankTargets& GetBankTargets() { return m_bankTargets; }

    // The debug overlay's drawings, only while the owner is drawn in this frame (camera 0),
    // relative to the camera position: a faint white line to every bank target drawn in this
    // frame other than the automatic target, then a line in a random named colour to the
    // current target with a sphere of 50 on it; and the auto-attack area, a white sphere of the
    // auto-attack distance round the anchor, with a yellow line from the owner to the anchor
    // and a yellow sphere of 50 on it.
    void DebugDrawTargets(const GalaxyPosition& cameraPosition) const;
    void DebugDrawAutoAttackArea(const GalaxyPosition& cameraPosition) const;

    // "BankTargets:0".."BankTargets:3", "m_UserTarget", "EvalTargetsTimer", "m_aiTarget",
    // "tauntTarget", "autoAttackEnabled", "m_autoAttackRange", "m_canMoveToAttack".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // After a saved game has been read: a target without a damage or squad part is
    // reported and forgotten.
    void CheckTargetsAfterLoad();
    // The targets and the switches; the bank lists are not part of it.
    uint32_t GetCheckSum() const;

    Entity* GetOwner() const { return m_owner; }
    const IAttackerDefinition* GetDefinition() const { return m_definition; }
    bool CanMoveToAttack() const { return m_canMoveToAttack; }
    // Whether the owner may move to reach its targets (set when a titan or starbase is made).
    void SetCanMoveToAttack(bool canMove) { m_canMoveToAttack = canMove; }

    Timer<1> EvalTargetsTimer;

private:
    // FindBestTarget's walk; shortWalks allows the short one, walkedShort tells whether taken.
    Entity* WalkTargets(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force, KeptAnswers* kept,
                        bool shortWalks, bool& walkedShort);
    // allowed: the target's permission was just asked, quietly, and allowed.
    void AddBankTarget(Entity* target, int bank, bool allowed);
    // Reports a target taken to the reference watch (as held already when it is one of the
    // owner's targets).
    void NoteTargetReference(const Entity* target) const;
    // One evaluation asks its target's permission after the search, for the automatic slot and
    // for the primary target's banks, and nothing between changes it: an answer allowed without
    // a report (allowed names its target) is kept for the next ask of the same target. Debug
    // builds ask each kept answer afresh ("a kept target permission is the one asked afresh").
    int AskTargetPermission(const Entity* target, const Entity*& allowed) const;
    void UpdateTarget(std::vector<Entity*>* list, const Entity*& allowed);
    // primaryAllowed (when given): the primary target's permission, as EvaluateTargets tells it.
    void EvaluateBankTargets(const std::vector<Entity*>* candidates, const Entity* allowed,
                             const Entity** primaryAllowed = nullptr);
    // The target whose permission it asked without a report and found allowed; null otherwise.
    const Entity* AssignPrimaryTarget(Entity* target, const Entity* allowed);
    // What filling the banks asks of them, made by the first fill that needs it and kept for
    // the rest of one evaluation's fills (attacker.cpp).
    class BankFacts;
    const Entity* AssignPrimaryTarget(Entity* target, const Entity* allowed, std::optional<BankFacts>& facts);
    void FillSecondaryBankTargets(const std::vector<Entity*>& candidates, std::optional<BankFacts>& facts);

    Entity* m_owner;
    const IAttackerDefinition* m_definition;
    const IWeaponOwnerDefinition* m_weapons;
    Entity* m_UserTarget = nullptr;
    Entity* m_aiTarget = nullptr;
    IWeapon::BankTargets m_bankTargets;
    Entity* tauntTarget = nullptr;
    bool m_canMoveToAttack;
    int m_autoAttackRange;
    bool autoAttackEnabled;
};

// 0 when the attacker may attack the target, otherwise the first refusal, in the order 2, 3,
// 4, 5, 14, 6, 7, 8, 11, 10, 9. With showMessages the refusal is posted for the local player.
int CanAttackTarget(const Entity* target, const Entity* attacker, bool showMessages = false);
// A permission kept from an earlier quiet CanAttackTarget of the same target, with nothing
// changed since: debug builds ask it afresh and check that it still allows.
void CheckKeptTargetPermission(const Entity* target, const Entity* attacker);
// The target-only part: codes 2, 3, 4, 5 and 14.
int GetAttackTargetStatus(const Entity* target);

// CanAttackTarget(target, attacker) without messages for many targets of one attacker: what
// it asks of the attacker alone is asked once, when made, so neither the attacker nor
// alliances, detection or orders may change while it is used. One thread's.
class AttackPermission {
public:
    explicit AttackPermission(const Entity* attacker);
    ~AttackPermission();
    AttackPermission(const AttackPermission&) = delete;
    AttackPermission& operator=(const AttackPermission&) = delete;
    int Status(const Entity* target) const;

private:
    const Entity* m_attacker;
    const IPlayer* m_player;
    int m_ownedIndex;
    const IWeaponOwnerDefinition* m_definition;
    bool m_canMove;
    bool m_usableAttack = false;
    // An answer whose asking reports is asked in each test instead.
    bool m_askUsableEachTime = false;
    bool m_askRangeEachTime = false;
    // The move test of a mobile attacker, and whether its detection test is the one Status
    // has passed by then.
    std::optional<IMove::TargetCheck> m_move;
    bool m_moveDetectsAsStatus = false;
    // The weapon range of a fixed attacker.
    float m_range = 0.0f;
};

// The predicates of the automatic choice.
bool IsThreatTarget(const Entity* entity);
bool CanHitStrikeCraft(const Entity* entity);
bool PrefersStrikeCraftTargets(const Entity* entity);
bool PrefersStructureTargets(const Entity* entity);
bool PrefersMineTargets(const Entity* entity);
bool IsPreferredTarget(const Entity* attacker, const Entity* candidate);
// In the well of a planet its player counts friendly, preferring neither strike craft nor
// structures.
bool IsDefendingFriendlyPlanet(const Entity* entity);

// The main attack type of an entity's attacker part; -1 without one.
int GetEntityMainAttackType(const Entity* entity);

// Whether the entity attacks on its own whatever its toggle says: a frigate with the
// anti-mine role while its player last saw mines in its gravity well (unless it explores),
// while the first segment of its orders targets a space mine, or while its target is one.
bool IsAutoAttackForced(const Entity* owner);

// The game debug menu's switch that stops every automatic attack.
BoolDebugMenuItem& GetAutoAttackDisabledToggle();
// "Weapons Disabled": while it is on, the attackers fill no bank targets and fire nothing
// from their evaluations (their lists keep what they hold).
BoolDebugMenuItem& GetWeaponsDisabledToggle();

}  // namespace Zorv
