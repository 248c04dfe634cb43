// The buff part of an entity: the buffs on it in order of arrival, the buffs added since the
// galaxy last committed, the modifiers the started buffs sum to, the buffs that react to the
// entity's weapon fire, the players that see through it, and the mesh points where buff
// effects attach.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/buff_container_modifiers.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Archive;
class BuffEffectAttachInfo;
class Entity;
class EntityDefName;
class IBuff;

// The attach-point table of one entity definition, shared by every entity of it: per attach
// point index (Above, Aura, Center, Ability-0 to Ability-4) the owner mesh's points of that name.
class IBuffContainerDef {
public:
    static constexpr int kAttachPointCount = 8;
    static constexpr int kMaxPointsPerIndex = 25;
    using MeshPointsVector = FixedVector<int, kMaxPointsPerIndex>;

    FixedArray<MeshPointsVector, kAttachPointCount> meshPoints;
    int setupReferenceCount = 0;
};

class IBuffContainer : public BuffContainerModifiers {
public:
    using EntityList = Galaxy::EntityList;

    // The parts tell the effective modifier queries what the owner has; without them the owner
    // counts as having none of those parts.
    explicit IBuffContainer(Entity* owner_, const IOwnerEntityParts* ownerParts_ = nullptr)
        : BuffContainerModifiers(ownerParts_), owner(owner_) {}
    // Releases every buff still on the entity without its finish actions, the uncommitted
    // ones too.
    virtual ~IBuffContainer();
    IBuffContainer(const IBuffContainer&) = delete;
    IBuffContainer& operator=(const IBuffContainer&) = delete;

    // The attach points of the owner's definition, found on the mesh the first time an entity
    // of it sets them up; nothing for a null mesh.
    void SetupDef(const Mesh* mesh, IBuffContainerDef* def);
    void ReleaseDef();

    // A new buff of the definition on the owner, waiting in the added list until the galaxy
    // commits it, or null: for a dead owner, an unknown definition (reported), an owner outside
    // a galaxy, or when the stacking rules keep an existing buff. A replaced buff finishes.
    Entity* AddBuff(const EntityDefName& buffDefName, Entity* firstSpawner, Entity* firstSpawnerPlayerOwner,
                    Entity* lastSpawner, Entity* target, int level, float range, float startDelay,
                    const Vector3& offset);
    // One buff pass: every buff is updated and tested against its finish conditions; the
    // modifiers are recomputed when a buff started. Nothing for a dead owner.
    void Update(float timeStep);
    // Appends the added buffs to the buffs, in order, and recomputes the modifiers.
    void CommitAddedBuffs();
    // Takes the buff out of either list, detaches it and runs its finish side effects; a buff
    // in neither list is left alone.
    void RemoveBuff(Entity* buff);
    // Finishes every committed buff (silently: without OnBuffFinish actions, detached at once)
    // and queues it for release.
    void RemoveAllBuffs(bool silent);
    // Finishes the first buff of the definition.
    void RemoveBuffOfType(const EntityDefName& buffDefName);
    // Finishes the started interruptable buffs; a non-ultimate interrupt is ignored by an
    // immune owner.
    void Interrupt(bool isUltimate);
    // Finishes the started channelling buffs (their orders have ended); one that has not
    // started yet stays.
    void FinishChannellingBuffs();
    // The OnOwnerDeath actions with the killer as target, then every buff finishes.
    void OnOwnerDeath(Entity* killer);
    // The OnWeaponFired actions of the weapon-passive buffs.
    void OnWeaponFired(Entity* target, int weaponClass, float timeToDamage);
    // The owner took damage: every committed buff, in order, adds the hull and shield damage
    // to what it has taken and runs its OnDamageTaken actions with the damage's values.
    void OnDamageTaken(Entity* attacker, float hullDamage, float shieldDamage, float damage, bool canRecordDamage,
                       const DamageInfo& damageInfo);
    // The owner used the ability: every committed buff hears of it.
    void OnAbilityUsed(const Entity* ability);

    Entity* FindBuff(const EntityDefName& buffDefName) const;
    bool DoesBuffExist(const EntityDefName& buffDefName) const { return FindBuff(buffDefName) != nullptr; }
    // The first buff whose definition lists a float modifier of the type, started or not.
    Entity* FindBuffWithEntityModifier(int modifierType) const;
    // Asked of every ship by the AI step; most have no buffs, answered without a call.
    bool HasActiveChannellingBuff() const { return !buffs.IsEmpty() && HasActiveChannellingBuffInList(); }
    bool IsPhaseGateEndPointFor(const Entity* player) const;
    // The sum at their levels of the type's modifiers of the started buffs that the player's
    // units spawned; at most 1 with capAtOne.
    float GetEntityModifierTotalForPlayer(int modifierType, const Entity* player, bool capAtOne) const;
    bool GetBuffPhysicsAngularSpeed(float& speed) const;

    // False for an entity without abilities; otherwise an ultimate disable always counts and
    // an ordinary one unless the entity is immune to it. Being phased out does not count.
    bool AreAbilitiesDisabled() const;

    // The attach points of the effect's attach point index on the owner's current mesh.
    int GetAttachPointCount(const BuffEffectAttachInfo& attachInfo) const;
    const Mesh::Point* GetAttachPoint(const BuffEffectAttachInfo& attachInfo, int i) const;
    const Mesh::Point* GetFirstAttachPoint(const BuffEffectAttachInfo& attachInfo) const;

    // Keeps every buff's persistent attached effect alive (from the owner's mesh update).
    void KeepBuffEffectsAlive();
    // Stops the effects of every buff (from the owner's death).
    void ReleaseBuffEffects();

    // Clears the gathered modifiers and sums them again over the started buffs, with the
    // weapon-passive buffs and the proxy-sensor players.
    // A proxy sensor on an orbit body refreshes its player's view of the body, except when the modifiers are only rebuilt
    // after a saved game is read (the saved view already holds it).
    void RecomputeModifiers(bool refreshSensedBodies = true);

    // The saved record: "buffs", "proxySensorPlayers", "proxyHyperspaceDetectorPlayers",
    // "weaponPassiveBuffs", "cachedPlayerOrbitBodyInfoState".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // After a saved game's references are resolved: drops (with a report) every listed entity
    // of the wrong kind (buffs that are not buffs of this owner, players that are not players).
    void ValidateReferences();
    // The checksum's terms, as the checksum logs print them after "BC:": the buffs, the proxy
    // sensor players, the proxy hyperspace detector players, the weapon passive buffs, the
    // float modifiers' sums, the number of bool modifiers set and the cached orbit-body state.
    struct CheckSumDetails {
        uint32_t buffs = 0, proxySensorPlayers = 0, proxyHyperspaceDetectorPlayers = 0, weaponPassiveBuffs = 0,
                 floatModifiers = 0, boolModifiers = 0, cachedState = 0;
        uint32_t Total() const {
            return buffs + proxySensorPlayers + proxyHyperspaceDetectorPlayers + weaponPassiveBuffs + floatModifiers +
                   boolModifiers + cachedState;
        }
    };
    CheckSumDetails GetCheckSumDetails() const;
    uint32_t GetCheckSum() const { return GetCheckSumDetails().Total(); }

    Entity* GetOwner() const { return owner; }
    const EntityList& GetBuffs() const { return buffs; }
    const EntityList& GetAddedBuffs() const { return addedBuffs; }
    const EntityList& GetWeaponPassiveBuffs() const { return weaponPassiveBuffs; }
    const EntityList& GetProxySensorPlayers() const { return proxySensorPlayers; }
    EntityList& GetProxyHyperspaceDetectorPlayers() { return proxyHyperspaceDetectorPlayers; }
    bool GetCachedPlayerOrbitBodyInfoState() const { return cachedPlayerOrbitBodyInfoState; }

private:
    // The OnBuffFinish actions, the effects stopped, the buff queued for release.
    void FinishBuff(Entity* buff);
    void OnBuffStarted(IBuff& buff);
    void OnBuffFinished(IBuff& buff, bool silent);
    // The walk of HasActiveChannellingBuff over a list that is not empty.
    bool HasActiveChannellingBuffInList() const;
    // Whether the buff shuts down the owner, a planet module.
    bool DisablesModule(const IBuff& buff) const;
    // The owning player's research recounts its labs.
    void RecountLabsOfOwner();
    // Whether the owner can be captured and cannot be damaged; the stored state follows it.
    void UpdatePlayerOrbitBodyInfoState();
    // The attach point index of the info (-1 when it has none).
    int GetAttachPointIndex(const BuffEffectAttachInfo& attachInfo) const;

    Entity* owner;
    IBuffContainerDef* def = nullptr;
    EntityList buffs;
    EntityList addedBuffs;
    EntityList weaponPassiveBuffs;
    EntityList proxySensorPlayers;
    EntityList proxyHyperspaceDetectorPlayers;
    bool cachedPlayerOrbitBodyInfoState = false;
};

}  // namespace Zorv
