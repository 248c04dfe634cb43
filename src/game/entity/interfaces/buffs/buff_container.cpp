/*
 * Keeps the buffs standing on one entity, gathers what they modify into shared tables and lists,
 * and passes the owner's events (weapon fire, damage, ability use, death) on to them. AddBuff puts
 * a new buff into addedBuffs, CommitAddedBuffs moves it to buffs, and Update then runs it, reports
 * its start and finishes it once a condition is met. Finishing and removing are separate steps:
 * FinishBuff runs the finish actions and hands the entity over for release, while RemoveBuff takes
 * it out of the lists and clears its owner. RecomputeModifiers rebuilds the gathered modifiers
 * from the started buffs, so work that depends on them, such as the lab count, has to follow it.
 */
#include "game/entity/interfaces/buffs/buff_container.h"

#include <vector>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/galaxy/buff_system.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/galaxy/random_event_system.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"

namespace Zorv {

namespace {

// Start value of the running lowest level. It has to lie above every real level
// (RecomputeModifiers asserts level < 4), so that the first buff scanned becomes the candidate:
// with 3 here, a level 3 buff would fail the strict comparison 3 < 3.
constexpr int kNoLevelYet = 5;

IBuff* BuffPartOf(Entity* entity) { return entity != nullptr ? entity->GetIBuffPtr() : nullptr; }
const IBuff* BuffPartOf(const Entity* entity) { return entity != nullptr ? entity->GetIBuffPtr() : nullptr; }

// A null owner, or one without a damage part, counts as not dead, so callers that need an owner
// check for null themselves.
bool IsOwnerDead(const Entity* owner) {
    const IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// A spawner or target a buff may refer to: an entity with buffs of its own or a cannon shell.
bool CanEntityBeAttached(const Entity* entity) {
    return entity->GetIBuffContainerPtr() != nullptr || entity->GetICannonShellPtr() != nullptr;
}

// Compares the name of the entity's definition, so a null entity or one without a definition
// matches no name.
bool IsBuffOfDefinition(const Entity* buff, const EntityDefName& name) {
    return buff != nullptr && buff->GetDef() != nullptr && buff->GetDef()->name == name;
}

// The candidates of the stacking count, with the running lowest levels shared over both lists.
struct StackingScan {
    // Counts every match over both lists, including those that do not become a candidate.
    int count = 0;
    Entity* lowest = nullptr;
    int lowestLevel = kNoLevelYet;
    // Lowest buff among those that share the new buff's first spawner, tracked apart from the
    // overall lowest because AddBuff may have to replace this one even below the stacking limit.
    Entity* sameSpawner = nullptr;
    int sameSpawnerLevel = kNoLevelYet;
};

// Whether a buff at the level becomes the candidate over the running lowest: with old buffs
// first the last of equal levels wins, with new buffs first the first one does.
bool TakesCandidate(int reapplyType, int level, int runningLowest) {
    if (reapplyType == OnReapplyDuplicateType::PrioritizeOldBuffs) return level <= runningLowest;
    return level < runningLowest;
}

// Adds one list's matches to the scan. It is called for the committed and then the added buffs
// with the same scan, so a buff added earlier and not yet committed counts towards the limit too.
// A null playerFilter counts the buffs of all players.
void ScanForStacking(const IBuffContainer::EntityList& list, const EntityDefName& name, const Entity* playerFilter,
                     const Entity* firstSpawner, StackingScan& scan) {
    for (Entity* entity : list) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr || !IsBuffOfDefinition(entity, name)) continue;
        if (playerFilter != nullptr && buff->firstSpawnerPlayerOwner != playerFilter) continue;
        ++scan.count;
        const int reapply = buff->def != nullptr ? buff->def->onReapplyDuplicateType : OnReapplyDuplicateType::Invalid;
        if (reapply != OnReapplyDuplicateType::PrioritizeOldBuffs && reapply != OnReapplyDuplicateType::PrioritizeNewBuffs) {
            ZV_ASSERT_MSG(false, u"false");
            continue;
        }
        if (TakesCandidate(reapply, buff->level, scan.lowestLevel)) {
            scan.lowest = entity;
            scan.lowestLevel = buff->level;
        }
        if (buff->firstSpawner == firstSpawner && TakesCandidate(reapply, buff->level, scan.sameSpawnerLevel)) {
            scan.sameSpawner = entity;
            scan.sameSpawnerLevel = buff->level;
        }
    }
}

// Copies the pointers so that a loop can run actions that add or remove buffs without disturbing
// its own iteration. The copy does not follow later changes: an entry may have left the list by
// the time it is reached, which is why Update checks each one again.
std::vector<Entity*> Snapshot(const IBuffContainer::EntityList& list) {
    std::vector<Entity*> copy;
    copy.reserve(static_cast<size_t>(list.Size()));
    for (Entity* entity : list) copy.push_back(entity);
    return copy;
}

// Names the mesh points of one attach slot: slots 0 to 2 are fixed, and from 3 on they belong to
// abilities, so slot 5 gives Ability-2. The ability names live in scratch, which must outlive the
// returned pointer.
const Char* AttachPointName(int index, FixedString<32>& scratch) {
    switch (index) {
        case 0: return u"Above";
        case 1: return u"Aura";
        case 2: return u"Center";
        default:
            scratch.Format(u"Ability-%d", index - 3);
            return scratch.CStr();
    }
}

}  // namespace

IBuffContainer::~IBuffContainer() {
    ZV_ASSERT_MSG(addedBuffs.Size() == 0, u"addedBuffs.Size() == 0");
    // The silent form is used because the owner is going away: no finish actions run on it, and
    // the buffs are detached before their release.
    RemoveAllBuffs(true);
    // Buffs that were never committed are released as well, so none is left with an owner
    // that no longer exists.
    for (Entity* entity : Snapshot(addedBuffs)) {
        if (IBuff* buff = BuffPartOf(entity)) {
            buff->owner = nullptr;
            buff->effectState.buffEffectReference.StopEffects();
        }
        if (entity->GetGalaxy() != nullptr) entity->GetGalaxy()->ReleaseEntity(entity);
    }
    addedBuffs.Clear();
    // Gives back this entity's share of the definition's attach points; the last share clears
    // them.
    ReleaseDef();
    Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    if (galaxy != nullptr && galaxy->GetBuffSystem() != nullptr) galaxy->GetBuffSystem()->OnContainerDestroyed(owner);
}

// The attach points belong to the definition and are shared by a reference count. The first entity
// searches the mesh and sets the count to 1; later ones just raise it. If the mesh is not read,
// def stays null, so ReleaseDef does nothing and the count stays balanced.
void IBuffContainer::SetupDef(const Mesh* mesh, IBuffContainerDef* def_) {
    // The attach points are found once for every entity of the definition: a mesh whose file
    // is not read yet (a definition's dummy) would leave them empty for all of them.
    if (!IsMeshRead(mesh)) return;
    ZV_ASSERT_MSG(def == nullptr, u"def == NULL");
    def = def_;
    if (def == nullptr) return;
    if (def->setupReferenceCount > 0) {
        ++def->setupReferenceCount;
        return;
    }
    const DynamicArray<Mesh::Point>& points = mesh->GetData().GetPoints();
    for (int index = 0; index < IBuffContainerDef::kAttachPointCount; ++index) {
        FixedString<32> scratch;
        const Char* name = AttachPointName(index, scratch);
        for (int p = 0; p < points.Size(); ++p) {
            if (StringLibrary::Compare(points[p].DataString.CStr(), name) != 0) continue;
            IBuffContainerDef::MeshPointsVector& vector = def->meshPoints[index];
            if (vector.Size() >= IBuffContainerDef::kMaxPointsPerIndex) {
                ZV_LOG(u"Too many buff attach points (%s) found on Mesh (%s).\n", name, mesh->GetData().GetFileName());
                continue;
            }
            // Stores the index into the mesh's point array, not a pointer. The points of a slot
            // keep their order in the mesh, so GetFirstAttachPoint returns the earliest one there.
            vector.Add(p);
        }
    }
    ++def->setupReferenceCount;
}

// Counterpart of SetupDef. With three entities set up, the first two releases bring the count to 2
// and 1, and the third clears the points so that the next SetupDef searches again. As def is
// nulled at the end, a second call has no effect.
void IBuffContainer::ReleaseDef() {
    if (def == nullptr) return;
    --def->setupReferenceCount;
    ZV_ASSERT_MSG(def->setupReferenceCount >= 0, u"def->setupReferenceCount >= 0");
    if (def->setupReferenceCount <= 0) {
        def->setupReferenceCount = 0;
        for (int i = 0; i < IBuffContainerDef::kAttachPointCount; ++i) def->meshPoints[i].Clear();
    }
    def = nullptr;
}

// Creates a buff on the owner, or returns null when the owner is dead, the definition is unusable
// or the stacking rules refuse it. All these checks read the definition from the dummy entity, so
// a refused buff is never created. The returned buff is not in buffs yet; it waits for
// CommitAddedBuffs.
Entity* IBuffContainer::AddBuff(const EntityDefName& buffDefName, Entity* firstSpawner, Entity* firstSpawnerPlayerOwner,
                                Entity* lastSpawner, Entity* target, int level, float range, float startDelay,
                                const Vector3& offset) {
    if (firstSpawnerPlayerOwner != nullptr) {
        ZV_ASSERT_MSG(firstSpawnerPlayerOwner->GetIPlayerPtr() != nullptr,
                      u"firstSpawnerPlayerOwner->GetIPlayerPtr() != NULL");
    }
    ZV_ASSERT_MSG(owner != nullptr, u"_owner != NULL");
    if (owner == nullptr || IsOwnerDead(owner)) return nullptr;
    Galaxy* galaxy = owner->GetGalaxy();
    EntitySystem* registry = GetGameEntitySystem();
    const Entity* dummy = registry != nullptr ? registry->GetDummyEntity(buffDefName, GetPlayerOwnerIndex(owner)) : nullptr;
    const IBuff* dummyBuff = BuffPartOf(dummy);
    // An unknown name (reported by the registry) or a definition of another type adds nothing
    // and changes nothing.
    if (dummy == nullptr) return nullptr;
    ZV_ASSERT_MSG(dummyBuff != nullptr && dummyBuff->def != nullptr, u"dummyBuff->GetIBuffPtr() != 0");
    if (dummyBuff == nullptr || dummyBuff->def == nullptr) return nullptr;
    ZV_ASSERT_MSG(galaxy != nullptr, u"_owner->GetGalaxy() != NULL");
    if (galaxy == nullptr) return nullptr;
    const IBuffDef& buffDef = *dummyBuff->def;

    // A limit of zero or less skips the whole block, including the rule about the same first
    // spawner.
    if (buffDef.stackingLimit > 0) {
        const Entity* playerFilter =
            buffDef.buffStackingLimitType == BuffStackingLimitType::PerPlayer ? firstSpawnerPlayerOwner : nullptr;
        StackingScan scan;
        ScanForStacking(buffs, buffDefName, playerFilter, firstSpawner, scan);
        ScanForStacking(addedBuffs, buffDefName, playerFilter, firstSpawner, scan);
        Entity* replaced = nullptr;
        int replacedLevel = 0;
        // A buff from the same first spawner is the one to replace even when the limit is not
        // reached. With a limit of 3, two buffs present and one of them from this spawner, that
        // one is replaced although there is room; otherwise the lowest buff gives way once the
        // count reaches the limit.
        if (!buffDef.allowFirstSpawnerToStack && scan.sameSpawner != nullptr) {
            replaced = scan.sameSpawner;
            replacedLevel = scan.sameSpawnerLevel;
        } else if (scan.count >= buffDef.stackingLimit) {
            replaced = scan.lowest;
            replacedLevel = scan.lowestLevel;
        }
        if (replaced != nullptr) {
            bool replaces = false;
            // Equal levels decide the difference: a new level 1 buff against a standing level 1
            // buff is refused with old buffs first (1 < 1 fails) and takes its place with new
            // buffs first (1 <= 1 holds).
            switch (buffDef.onReapplyDuplicateType) {
                case OnReapplyDuplicateType::PrioritizeOldBuffs: replaces = replacedLevel < level; break;
                case OnReapplyDuplicateType::PrioritizeNewBuffs: replaces = replacedLevel <= level; break;
                default: ZV_ASSERT_MSG(false, u"false"); break;
            }
            if (!replaces) return nullptr;
            // Finishing comes first because RemoveBuff clears the buff's owner, and the finish
            // actions should still run with it. Removing at once, rather than leaving the buff
            // listed, takes its modifiers out before the new one is created.
            FinishBuff(replaced);
            RemoveBuff(replaced);
        }
    }

    Entity* entity = galaxy->CreateEntity(buffDefName);
    IBuff* buff = BuffPartOf(entity);
    if (buff == nullptr) {
        // An entity without a buff part cannot stand in the lists, so it is released again instead
        // of being left without a holder.
        if (entity != nullptr) galaxy->ReleaseEntity(entity);
        return nullptr;
    }
    // Reset runs before the fields are filled; after them it could undo what is set here.
    buff->Reset();
    buff->owner = owner;
    ZV_ASSERT_MSG(firstSpawner == nullptr || CanEntityBeAttached(firstSpawner),
                  u"_firstSpawner == NULL || CanEntityBeAttached(_firstSpawner)");
    ZV_ASSERT_MSG(lastSpawner == nullptr || CanEntityBeAttached(lastSpawner),
                  u"_lastSpawner == NULL || CanEntityBeAttached(_lastSpawner)");
    ZV_ASSERT_MSG(target == nullptr || CanEntityBeAttached(target), u"_target == NULL || CanEntityBeAttached(_target)");
    buff->firstSpawner = firstSpawner;
    buff->firstSpawnerPlayerOwner = firstSpawnerPlayerOwner;
    buff->lastSpawner = lastSpawner;
    buff->target = target;
    buff->level = level;
    buff->range = range;
    buff->playerOwnerOnSpawn = const_cast<Entity*>(buff->GetOwnerPlayer());
    // A delay moves the start into the future: added at time 100 with a delay of 2.5, the buff has
    // start time 102.5.
    buff->startTime = GetBuffGameTime() + startDelay;
    buff->startedThisFrame = false;
    buff->offset = offset;

    // The buff goes into the waiting list, as AddBuff can be reached from actions that run while
    // buffs is being worked on. The buff system is told about the owner below, so that the waiting
    // buffs are known to it.
    addedBuffs.PushBack(entity);
    ZV_ASSERT_MSG(owner->GetIBuffContainerPtr() != nullptr, u"buffContainer->GetIBuffContainerPtr() != NULL");
    if (BuffSystem* system = galaxy->GetBuffSystem()) system->AddContainerWithAddedBuffs(owner);

    // A buff that phases the owner out at once: nothing keeps pursuing it. The players'
    // missions lose it as their target, the attackers let go of it, it stops, and the movers
    // drop their moves that refer to it.
    if (buff->HasBoolModifier(BuffEntityBoolModifierType::PhaseOut) &&
        !boolModifiers[BuffEntityBoolModifierType::CancelPhaseOut]) {
        if (PlayerSystem* players = galaxy->GetPlayerSystem()) players->ClearMissionTargets(owner);
        for (Entity* attacker : galaxy->m_AttackSystem.m_AttackerList) {
            if (IAttacker* part = attacker != nullptr ? attacker->GetIAttackerPtr() : nullptr) {
                part->RemoveTargetReferences(owner);
            }
        }
        if (IMove* move = owner->GetIMovePtr()) move->OnOwnerRemoved(owner);
        for (int t = 0; t < EntityType::Count; ++t) {
            for (Entity* other : galaxy->GetEntityListOfType(static_cast<EntityType::Enum>(t))) {
                // The owner's own move has been told above through OnOwnerRemoved, so it is left
                // out of the walk over the other movers.
                if (other == owner) continue;
                if (IMove* move = other->GetIMovePtr()) move->OnEntityRemoved(owner);
            }
        }
    }
    // Raised when the buff is added, while it is still waiting in addedBuffs, not when it starts.
    TriggerSystem::HandleEventOfEntity(TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X, owner, entity);
    return entity;
}

// Runs one step for each committed buff, then does the work that depends on the modifiers once for
// all buffs started in this step. A dead owner's buffs are not stepped; OnOwnerDeath ends them.
void IBuffContainer::Update(float timeStep) {
    if (IsOwnerDead(owner)) return;
    bool anyStarted = false;
    bool labsChanged = false;
    for (Entity* entity : Snapshot(buffs)) {
        IBuff* buff = BuffPartOf(entity);
        // An action of an earlier buff may have removed this one.
        if (buff == nullptr || buff->owner != owner || !buffs.Contains(entity)) continue;
        bool justStarted = false;
        buff->Update(justStarted, timeStep);
        if (justStarted) {
            anyStarted = true;
            // Runs before the new buff's modifiers are gathered, so the lab count cannot be made
            // in here and is only noted for the end of the step.
            OnBuffStarted(*buff);
            labsChanged = labsChanged || DisablesModule(*buff);
        }
        // The buff's own update may have taken it off the owner, after which its finish conditions
        // no longer concern this container.
        if (buff->def == nullptr || buff->owner != owner) continue;
        // A buff queued for release is not finished again.
        if (entity->GetGalaxy() != nullptr && entity->GetGalaxy()->IsEntityReleased(entity)) continue;
        for (const BuffFinishCondition& condition : buff->def->finishConditions) {
            if (!condition.IsMet(*buff)) continue;
            // The event is raised before FinishBuff, while the buff still has its owner and its
            // effects.
            TriggerSystem::HandleEventOfEntity(TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X, owner, entity);
            // A random event that this buff carries takes its next step from the owner's well.
            if (Galaxy* galaxy = entity->GetGalaxy()) {
                const IChild* child = owner->GetIChildPtr();
                Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
                galaxy->GetRandomEventSystem().OnEventBuffEnded(entity, well);
            }
            FinishBuff(entity);
            // One condition that holds is enough. Going on could finish the same buff again and
            // run its finish actions twice.
            break;
        }
    }
    // A single rebuild covers all buffs started in this step, however many there are.
    if (anyStarted) RecomputeModifiers();
    // The owner's labs are counted once the started buffs' modifiers are in.
    if (labsChanged) RecountLabsOfOwner();
}

// Moves the waiting buffs to the end of the committed list in the order they were added. A moved
// buff that has not started adds nothing to the modifiers, since RecomputeModifiers skips it.
void IBuffContainer::CommitAddedBuffs() {
    if (addedBuffs.IsEmpty()) return;
    for (Entity* entity : addedBuffs) buffs.PushBack(entity);
    addedBuffs.Clear();
    RecomputeModifiers();
}

// Takes the buff out of whichever list holds it; a buff in neither list is left alone. It runs no
// finish actions and releases nothing, which is FinishBuff's part.
void IBuffContainer::RemoveBuff(Entity* entity) {
    for (EntityList* list : {&buffs, &addedBuffs}) {
        if (!list->Contains(entity)) continue;
        list->Remove(entity);
        IBuff* buff = BuffPartOf(entity);
        if (buff != nullptr) buff->owner = nullptr;
        // The rebuild has to come between taking the buff out and OnBuffFinished: the lab count
        // and the capture state updated there must see the modifiers without this buff.
        RecomputeModifiers();
        if (buff != nullptr) OnBuffFinished(*buff, false);
    }
}

// Ends every committed buff in one of two ways. Otherwise than silently, the finish actions run
// and the buffs stay listed with their owner until each is removed. Silently, no actions run, the
// owner is cleared first and the list is emptied at the end. Buffs still waiting in addedBuffs are
// not touched.
void IBuffContainer::RemoveAllBuffs(bool silent) {
    for (Entity* entity : Snapshot(buffs)) {
        IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr) continue;
        if (!silent) {
            buff->TriggerInstantActions(InstantActionTriggerType::OnBuffFinish);
        } else {
            buff->owner = nullptr;
        }
        buff->effectState.buffEffectReference.StopEffects();
        OnBuffFinished(*buff, silent);
        if (entity->GetGalaxy() != nullptr) entity->GetGalaxy()->ReleaseEntity(entity);
    }
    // Silently removed buffs are detached: they no longer stand in the list.
    if (silent) {
        // Worked out before the list is cleared, since afterwards nothing tells whether a started
        // buff had shut the module down.
        bool labsChanged = false;
        for (Entity* entity : buffs) {
            const IBuff* buff = BuffPartOf(entity);
            labsChanged = labsChanged || (buff != nullptr && buff->IsStarted() && DisablesModule(*buff));
        }
        buffs.Clear();
        RecomputeModifiers();
        // OnBuffFinished counted the labs while the modifiers of these buffs were still gathered;
        // this count sees the rebuilt ones.
        if (labsChanged) RecountLabsOfOwner();
    }
}

// Finishes the first committed buff with the name. Further buffs of the same definition keep
// running, and the finished one stays in the list until RemoveBuff takes it out.
void IBuffContainer::RemoveBuffOfType(const EntityDefName& buffDefName) {
    ZV_ASSERT_MSG(DoesBuffExist(buffDefName), u"DoesBuffExist(buffType)");
    Entity* buff = FindBuff(buffDefName);
    if (buff == nullptr) return;
    TriggerSystem::HandleEventOfEntity(TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X, owner, buff);
    FinishBuff(buff);
}

// Finishes the started buffs that can be interrupted. The immunity stops an ordinary interrupt as
// a whole, while an ultimate one passes it. Buffs still in their start delay are not touched.
void IBuffContainer::Interrupt(bool isUltimate) {
    if (!isUltimate && boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable]) return;
    for (Entity* entity : Snapshot(buffs)) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr || buff->def == nullptr || !buff->IsStarted() || !buff->def->isInterruptable) continue;
        FinishBuff(entity);
    }
}

// Ends channelling regardless of isInterruptable or any immunity, unlike Interrupt.
void IBuffContainer::FinishChannellingBuffs() {
    for (Entity* entity : Snapshot(buffs)) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr || buff->def == nullptr || !buff->IsStarted() || !buff->def->isChannelling) continue;
        // A buff already queued for release has finished.
        if (entity->GetGalaxy() != nullptr && entity->GetGalaxy()->IsEntityReleased(entity)) continue;
        FinishBuff(entity);
    }
}

// The death actions of all buffs run before the first buff is ended, so each of them still finds
// the others in place. The finish actions follow in RemoveAllBuffs.
void IBuffContainer::OnOwnerDeath(Entity* killer) {
    for (Entity* entity : Snapshot(buffs)) {
        IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr) continue;
        buff->RunInstantActions(InstantActionTriggerType::OnOwnerDeath, killer, -1, 0.0f, nullptr, -1.0f, -1.0f, -1.0f,
                                false, DamageInfo(), &buff->offset);
    }
    RemoveAllBuffs(false);
}

// Walks just the buffs with a weapon passive action, gathered by RecomputeModifiers, so that a
// shot does not have to visit every buff.
void IBuffContainer::OnWeaponFired(Entity* target, int weaponClass, float timeToDamage) {
    for (Entity* entity : Snapshot(weaponPassiveBuffs)) {
        if (IBuff* buff = BuffPartOf(entity)) {
            buff->TriggerInstantActions(InstantActionTriggerType::OnWeaponFired, target, weaponClass, timeToDamage);
        }
    }
}

void IBuffContainer::OnDamageTaken(Entity* attacker, float hullDamage, float shieldDamage, float damage,
                                   bool canRecordDamage, const DamageInfo& damageInfo) {
    for (Entity* entity : Snapshot(buffs)) {
        IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr) continue;
        // The totals are raised before the actions run, so an action that reads them sees this hit
        // included. After hits of 30 and 20 on the hull, the second run finds 50.
        buff->hullDamageTaken += hullDamage;
        buff->shieldDamageTaken += shieldDamage;
        buff->RunInstantActions(InstantActionTriggerType::OnDamageTaken, buff->target, -1, -1.0f, attacker, hullDamage,
                                shieldDamage, damage, canRecordDamage, damageInfo, &buff->offset);
    }
}

void IBuffContainer::OnAbilityUsed(const Entity* ability) {
    for (Entity* entity : Snapshot(buffs)) {
        if (IBuff* buff = BuffPartOf(entity)) buff->OnAbilityUsed(ability);
    }
}

// Searches the committed list, so a buff that still waits in addedBuffs is not found. Of several
// matches the earliest added comes back, whether it has started or not.
Entity* IBuffContainer::FindBuff(const EntityDefName& buffDefName) const {
    for (Entity* entity : buffs) {
        if (IsBuffOfDefinition(entity, buffDefName)) return entity;
    }
    return nullptr;
}

Entity* IBuffContainer::FindBuffWithEntityModifier(int modifierType) const {
    for (Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff != nullptr && buff->HasEntityModifier(modifierType)) return entity;
    }
    return nullptr;
}

// A channelling buff that is committed but not yet started does not count.
bool IBuffContainer::HasActiveChannellingBuffInList() const {
    for (const Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff != nullptr && buff->def != nullptr && buff->def->isChannelling && buff->IsStarted()) return true;
    }
    return false;
}

bool IBuffContainer::IsPhaseGateEndPointFor(const Entity* player) const {
    for (const Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff != nullptr && buff->firstSpawnerPlayerOwner == player &&
            buff->HasBoolModifier(BuffEntityBoolModifierType::IsPhaseGateEndPoint)) {
            return true;
        }
    }
    return false;
}

// Adds up one modifier over the started buffs that the player spawned first, each at its own
// level. With values 0.6 and 0.7 the total is 1.3, or 1 with capAtOne. The cap works on the upper
// end alone; a negative total passes unchanged.
float IBuffContainer::GetEntityModifierTotalForPlayer(int modifierType, const Entity* player, bool capAtOne) const {
    float total = 0.0f;
    for (const Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr || buff->def == nullptr || buff->firstSpawnerPlayerOwner != player || !buff->IsStarted()) continue;
        for (const BuffEntityModifier& modifier : buff->def->entityModifiers) {
            if (modifier.buffEntityModifierType == modifierType) total += modifier.value.GetValue(buff->level);
        }
    }
    return capAtOne && total > 1.0f ? 1.0f : total;
}

// The first buff with physics values decides. Without one, speed keeps the value the caller gave
// it.
bool IBuffContainer::GetBuffPhysicsAngularSpeed(float& speed) const {
    for (const Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff != nullptr && buff->hasPhysicsValues) {
            speed = buff->physicsAngularSpeed;
            return true;
        }
    }
    return false;
}

// The ultimate disable is tested first because the immunity does not reach it: an immune owner
// loses its abilities to DisableAbilitiesUltimate but keeps them under DisableAbilities.
bool IBuffContainer::AreAbilitiesDisabled() const {
    if (owner == nullptr || owner->GetIAbilityContainerPtr() == nullptr) return false;
    if (boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate]) return true;
    return boolModifiers[BuffEntityBoolModifierType::DisableAbilities] &&
           !boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable];
}

// Turns the attach type into a slot of the definition, with abilities spread over one slot each.
// The result must follow the same layout as AttachPointName, where Ability-2 is slot 5. A slot out
// of range or a missing definition gives -1, so callers may use def whenever the index is not
// negative.
int IBuffContainer::GetAttachPointIndex(const BuffEffectAttachInfo& attachInfo) const {
    int index = attachInfo.attachType;
    if (attachInfo.attachType == BuffEffectAttachType::Ability) index += attachInfo.abilityIndex;
    ZV_ASSERT_MSG(index < IBuffContainerDef::kAttachPointCount, u"index < BuffEffectAttachPointCount");
    if (index < 0 || index >= IBuffContainerDef::kAttachPointCount || def == nullptr) return -1;
    return index;
}

int IBuffContainer::GetAttachPointCount(const BuffEffectAttachInfo& attachInfo) const {
    const int index = GetAttachPointIndex(attachInfo);
    return index < 0 ? 0 : def->meshPoints[index].Size();
}

const Mesh::Point* IBuffContainer::GetAttachPoint(const BuffEffectAttachInfo& attachInfo, int i) const {
    const int index = GetAttachPointIndex(attachInfo);
    if (index < 0 || i < 0 || i >= def->meshPoints[index].Size()) return nullptr;
    const IMesh* meshPart = owner != nullptr ? owner->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr) return nullptr;
    // The stored index comes from the mesh SetupDef searched, while the owner's present mesh is
    // used here, so it is checked against that mesh's own number of points.
    const int pointIndex = def->meshPoints[index][i];
    if (pointIndex < 0 || pointIndex >= mesh->GetData().GetPoints().Size()) return nullptr;
    return &mesh->GetData().GetPoint(pointIndex);
}

const Mesh::Point* IBuffContainer::GetFirstAttachPoint(const BuffEffectAttachInfo& attachInfo) const {
    return GetAttachPoint(attachInfo, 0);
}

// Finished effects are passed over, so a buff whose effect has run out does not revive it.
void IBuffContainer::KeepBuffEffectsAlive() {
    for (Entity* entity : buffs) {
        IBuff* buff = BuffPartOf(entity);
        AttachedEffect* effect = buff != nullptr ? buff->effectState.buffEffectReference.attachedEffect : nullptr;
        if (effect == nullptr || effect->finished) continue;
        ZV_ASSERT_MSG(effect->NeedsToBeKeptAlive(), u"NeedsToBeKeptAlive()");
        if (effect->NeedsToBeKeptAlive()) effect->KeepAlive();
    }
}

// Stops the effects but leaves the buffs running and listed.
void IBuffContainer::ReleaseBuffEffects() {
    for (Entity* entity : buffs) {
        if (IBuff* buff = BuffPartOf(entity)) buff->effectState.buffEffectReference.StopEffects();
    }
}

// Runs the finish actions, ends the effects and hands the entity to the galaxy, in that order, so
// the actions still see a complete buff. The entity stays in the lists and keeps its owner;
// RemoveBuff has to follow to drop its modifiers.
void IBuffContainer::FinishBuff(Entity* entity) {
    IBuff* buff = BuffPartOf(entity);
    if (buff == nullptr) return;
    buff->PerformInstantActions(InstantActionTriggerType::OnBuffFinish);
    buff->EndEffects();
    if (entity->GetGalaxy() != nullptr) entity->GetGalaxy()->ReleaseEntity(entity);
}

// Clears and gathers everything anew from the started buffs, so a removed buff needs no
// subtraction and sums collect no rounding remainder. It must run after any change to the list or
// to which buffs have started.
void IBuffContainer::RecomputeModifiers(bool refreshSensedBodies) {
    // The evasion chance is read by the target walks prepared for the AI step.
    const float evasion = GetFloatModifierSum(BuffEntityModifierType::ChanceToBeNotOptimallyTargetted);
    ClearGatheredModifiers();
    weaponPassiveBuffs.Clear();
    proxySensorPlayers.Clear();
    for (Entity* entity : buffs) {
        const IBuff* buff = BuffPartOf(entity);
        if (buff == nullptr || buff->def == nullptr || !buff->IsStarted()) continue;
        ZV_ASSERT_MSG(buff->level < 4, u"level < 4");
        for (const BuffEntityModifier& modifier : buff->def->entityModifiers) AddEntityModifier(modifier, buff->level);
        for (const BuffEntityBoolModifierType::Enum type : buff->def->entityBoolModifiers) SetBoolModifier(type);
        if (buff->HasWeaponPassiveAction()) weaponPassiveBuffs.AddUnique(entity);
        for (const BuffEntityBoolModifierType::Enum type : buff->def->entityBoolModifiers) {
            if (type != BuffEntityBoolModifierType::ProxySensor) continue;
            ZV_ASSERT_MSG(buff->firstSpawnerPlayerOwner != nullptr, u"player != 0");
            if (buff->firstSpawnerPlayerOwner == nullptr) break;
            proxySensorPlayers.AddUnique(buff->firstSpawnerPlayerOwner);
            // A sensed orbit body is seen by the sensing player at once.
            IOrbitBody* body = refreshSensedBodies && owner != nullptr ? owner->GetIOrbitBodyPtr() : nullptr;
            if (body != nullptr) {
                if (PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(buff->firstSpawnerPlayerOwner)) info->Refresh();
            }
            break;
        }
    }
    // Compares with the value taken before the rebuild, so the prepared walks are told only when
    // the sum really differs. Written as a negated equality, the test also counts a NaN as a
    // change.
    if (!(GetFloatModifierSum(BuffEntityModifierType::ChanceToBeNotOptimallyTargetted) == evasion)) {
        PreparedTargetWalks::NoteChange(owner);
    }
}

namespace {

// Looks into the definition's list, so the answer does not depend on whether the buff has started
// or is still in the container.
bool ListsBoolModifier(const IBuff& buff, int type) {
    if (buff.def == nullptr) return false;
    for (const BuffEntityBoolModifierType::Enum listed : buff.def->entityBoolModifiers) {
        if (listed == type) return true;
    }
    return false;
}

// The phase-gate end points of the buff's first spawner's player; null without that player.
PlayerEntities::EntityList* PhaseGateEndPointsOf(const IBuff& buff) {
    IPlayer* player = buff.firstSpawnerPlayerOwner != nullptr ? buff.firstSpawnerPlayerOwner->GetIPlayerPtr() : nullptr;
    return player != nullptr ? &player->GetEntities().phaseGateEndPoints : nullptr;
}

// The player's routes through its phase gates change: every end point searches its paths anew.
void InvalidateTravelPathsOf(const PlayerEntities::EntityList& endPoints) {
    for (Entity* endPoint : endPoints) {
        if (IOrbitBody* body = endPoint != nullptr ? endPoint->GetIOrbitBodyPtr() : nullptr) body->InvalidateTravelPaths();
    }
}

}  // namespace

namespace {

// A buff that changes culture spread on an orbit body changes the body's culture rates.
void RefreshCultureOfOrbitBody(Entity* owner, const IBuff& buff) {
    if (owner == nullptr || owner->GetIOrbitBodyPtr() == nullptr) return;
    using M = BuffEntityModifierType;
    if (!buff.HasEntityModifier(M::CultureSpread) && !buff.HasEntityModifier(M::CultureSpreadRateForOwner) &&
        !buff.HasEntityModifier(M::CultureSpreadModifier) && !buff.HasEntityModifier(M::EnemyCultureSpread)) {
        return;
    }
    if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(owner)) culture->UpdateCultureRate();
}

}  // namespace

// Brings the state kept outside the container up to date for a buff that has just started.
// OnBuffFinished takes the same steps back.
void IBuffContainer::OnBuffStarted(IBuff& buff) {
    ZV_ASSERT_MSG(buff.IsStarted(), u"buff->GetIBuffPtr()->IsStarted()");
    if (ListsBoolModifier(buff, BuffEntityBoolModifierType::IsPhaseGateEndPoint)) {
        PlayerEntities::EntityList* endPoints = PhaseGateEndPointsOf(buff);
        ZV_ASSERT_MSG(endPoints != nullptr, u"player != NULL");
        ZV_ASSERT_MSG(owner->GetIOrbitBodyPtr() != nullptr, u"endPoint->GetIOrbitBodyPtr() != NULL");
        if (endPoints != nullptr && owner->GetIOrbitBodyPtr() != nullptr) {
            // The owner joins the list before the paths are dropped, so its own paths are searched
            // anew along with those of the other end points.
            endPoints->AddUnique(owner);
            InvalidateTravelPathsOf(*endPoints);
        }
    }
    // A lab shut down by the buff is recounted by the pass once the modifiers are in.
    if (DisablesModule(buff)) {
        ZV_ASSERT_MSG(buff.firstSpawnerPlayerOwner != nullptr, u"player != NULL");
    }
    RefreshCultureOfOrbitBody(owner, buff);
    UpdatePlayerOrbitBodyInfoState();
}

void IBuffContainer::OnBuffFinished(IBuff& buff, bool silent) {
    // A buff that ended during its start delay never went through OnBuffStarted, so there is
    // nothing to take back.
    if (!buff.IsStarted()) return;
    // Every step only brings a stored state up to date, so running them a second time for the
    // same buff (a removal of all buffs, then the release) changes nothing more.
    if (ListsBoolModifier(buff, BuffEntityBoolModifierType::IsPhaseGateEndPoint)) {
        if (PlayerEntities::EntityList* endPoints = PhaseGateEndPointsOf(buff)) {
            // Here the paths are dropped before the owner leaves the list, the reverse of the
            // start, so that the leaving end point is reached as well. A silent removal skips this
            // but still takes the owner off the list.
            if (!silent) InvalidateTravelPathsOf(*endPoints);
            endPoints->RemoveIfPresent(owner);
        }
    }
    if (DisablesModule(buff)) {
        ZV_ASSERT_MSG(buff.firstSpawnerPlayerOwner != nullptr, u"player != NULL");
        // A buff still standing in the list (all buffs ended at once) is recounted when it
        // leaves it, or after the silent removal has cleared the list.
        RecountLabsOfOwner();
    }
    if (!silent) RefreshCultureOfOrbitBody(owner, buff);
    UpdatePlayerOrbitBodyInfoState();
}

// True just for an owner that is a planet module; on any other entity the same buff has no labs to
// recount.
bool IBuffContainer::DisablesModule(const IBuff& buff) const {
    return owner != nullptr && owner->GetIPlanetModulePtr() != nullptr &&
           ListsBoolModifier(buff, BuffEntityBoolModifierType::DisableModuleFunctionality);
}

void IBuffContainer::RecountLabsOfOwner() {
    // Only the owning player counts this module among its labs.
    Entity* player = GetPlayerOwner(owner);
    if (IPlayer* owning = player != nullptr ? player->GetIPlayerPtr() : nullptr) owning->GetResearch().RefreshFieldInfos();
}

void IBuffContainer::UpdatePlayerOrbitBodyInfoState() {
    const bool state = boolModifiers[BuffEntityBoolModifierType::CanBeCaptured] && IsImmuneToDamage();
    // The cached state limits the relisting to real changes. An owner that can be captured and is
    // immune gives true; losing either one turns it false and lists the owner again once.
    if (state == cachedPlayerOrbitBodyInfoState) return;
    cachedPlayerOrbitBodyInfoState = state;
    // The players' view of the owner's gravity well lists it again under the new state (a
    // capturable entity that cannot be damaged is no one's to attack or defend). Only while
    // the well lists it among its children: the records hold just those, so an owner on its
    // way out (its buffs end as it is released) is never listed again.
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    Entity* well = child != nullptr ? child->GetParentOfKind(2, false) : nullptr;
    IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (body != nullptr && parent != nullptr && parent->GetChildren().Contains(owner)) {
        // Taken out first so that adding sorts the owner in afresh under the new state.
        body->GetPlayerOrbitBodyInfos().RemoveEntity(owner);
        body->GetPlayerOrbitBodyInfos().AddEntity(owner);
    }
}

// Reads the fields in the order WriteContents writes them; a change to one has to be made in the
// other. The lists are emptied first so that nothing from before the load remains in them.
void IBuffContainer::ReadContents(Archive& archive) {
    buffs.Clear();
    proxySensorPlayers.Clear();
    proxyHyperspaceDetectorPlayers.Clear();
    weaponPassiveBuffs.Clear();
    ArchivableEntityPtrList<EntityList>(u"buffs", &buffs).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"proxySensorPlayers", &proxySensorPlayers).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"proxyHyperspaceDetectorPlayers", &proxyHyperspaceDetectorPlayers)
        .ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"weaponPassiveBuffs", &weaponPassiveBuffs).ReadContents(archive);
    archive.ReadBool(u"cachedPlayerOrbitBodyInfoState", cachedPlayerOrbitBodyInfoState);
}

// Waiting buffs have no field in the archive, so CommitAddedBuffs must have emptied addedBuffs
// before a save. The gathered modifier tables are not written here either.
void IBuffContainer::WriteContents(Archive& archive) const {
    ZV_ASSERT_MSG(addedBuffs.Size() == 0, u"addedBuffs.Size() == 0");
    ArchivableEntityPtrList<EntityList>(u"buffs", &buffs).WriteContents(archive);
    ArchivableEntityPtrList<EntityList>(u"proxySensorPlayers", &proxySensorPlayers).WriteContents(archive);
    ArchivableEntityPtrList<EntityList>(u"proxyHyperspaceDetectorPlayers", &proxyHyperspaceDetectorPlayers)
        .WriteContents(archive);
    ArchivableEntityPtrList<EntityList>(u"weaponPassiveBuffs", &weaponPassiveBuffs).WriteContents(archive);
    archive.WriteBool(u"cachedPlayerOrbitBodyInfoState", cachedPlayerOrbitBodyInfoState);
}

// Drops loaded entries of the wrong kind. A buff is kept if it names this container's owner as its
// own, so the buffs' owner references must be restored before this runs.
void IBuffContainer::ValidateReferences() {
    const auto dropWrong = [](EntityList& list, auto&& isRight) {
        // Walks a copy because wrong entries are removed from the list itself.
        for (Entity* entity : Snapshot(list)) {
            if (isRight(entity)) continue;
            ZV_ASSERT_MSG(false, u"a saved reference names an entity of the wrong kind");
            list.Remove(entity);
        }
    };
    const auto isOwnBuff = [this](const Entity* entity) {
        const IBuff* buff = BuffPartOf(entity);
        return buff != nullptr && buff->owner == owner;
    };
    const auto isPlayer = [](const Entity* entity) { return entity != nullptr && entity->GetIPlayerPtr() != nullptr; };
    dropWrong(buffs, isOwnBuff);
    dropWrong(weaponPassiveBuffs, isOwnBuff);
    dropWrong(proxySensorPlayers, isPlayer);
    dropWrong(proxyHyperspaceDetectorPlayers, isPlayer);
}

// Sums up the container's state per group, so that a difference between two results can be traced
// to a list, the modifiers or the cached state.
IBuffContainer::CheckSumDetails IBuffContainer::GetCheckSumDetails() const {
    CheckSumDetails d;
    d.buffs = CheckSum::FromEntityList(buffs);
    d.proxySensorPlayers = CheckSum::FromEntityList(proxySensorPlayers);
    d.proxyHyperspaceDetectorPlayers = CheckSum::FromEntityList(proxyHyperspaceDetectorPlayers);
    d.weaponPassiveBuffs = CheckSum::FromEntityList(weaponPassiveBuffs);
    for (int i = 0; i < BuffEntityModifierType::Count; ++i) {
        // Both entries of each modifier go into one running sum.
        d.floatModifiers += CheckSum::Fletcher32(floatModifiers[i][0]);
        d.floatModifiers += CheckSum::Fletcher32(floatModifiers[i][1]);
    }
    // The value is the number of flags that are set: three set flags give 3.
    for (int i = 0; i < BuffEntityBoolModifierType::Count; ++i) d.boolModifiers += boolModifiers[i] ? 1u : 0u;
    d.cachedState = cachedPlayerOrbitBodyInfoState ? 1u : 0u;
    return d;
}

}  // namespace Zorv
