/*
 * Keeps a squad's fighter list, owner link, parent and spatial data in step with one another.
 * AddFighter, RemoveFighter and SetOwner change the membership or the owner and then settle what
 * follows from it: the parent, the statistics or the release of an abandoned squad. Update runs
 * the decay and the illusion expiry first and recomputes the parent afterwards. RefreshSpatial is
 * the one place that pushes basis and radius to the spatial part, so code that changes either must
 * end there.
 */
#include "game/entity/interfaces/ships/squad.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/core/checksum_functions.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/entity.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_archive.h"
#include "game/core/game_event_focus_target.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"

namespace Zorv {

namespace {

// Without a time system the clock reads 0, so an illusion with an expiry time of 0 or more does
// not expire.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// Null and entities without a fighter part answer false, which means they are not filtered out as
// illusions.
bool IsIllusionFighter(const Entity* fighter) {
    const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    return part != nullptr && part->isIllusion;
}

// Anything that is not a fighter answers true, so such an entry cannot make the squad look
// launched in GetFirstUndockedFighter.
bool IsDocked(const Entity* fighter) {
    const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
    return part == nullptr || part->isDocked;
}

// The gravity well of the entity: itself when it is one, else its nearest orbit-body parent.
Entity* OrbitBodyOfEntity(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// A null newParent is a valid request and leaves the entity without a parent. The comparison skips
// SetParent when nothing changes, which matters because UpdateParent comes through here on each
// Update.
void MoveToParent(Entity* entity, Entity* newParent) {
    IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr && child->GetParent() != newParent) child->SetParent(newParent);
}

}  // namespace

Entity* GetSquadCarrier(const Entity* squad) {
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    if (part == nullptr) return nullptr;
    return part->m_owner != nullptr ? part->m_owner : part->illusionOwner;
}

// The list is still empty here, so the spatial part starts with kBaseRadius and the default basis.
ISquad::ISquad(Entity* thisEntity_, const ISquadDefinition* def_) : thisEntity(thisEntity_), def(def_) {
    RefreshSpatial();
}

// The player is set first because the statistics at the end look it up on the squad itself. Outlaw
// flag and faction index are copied by value, so a later change on the carrier does not reach the
// squad through this method.
void ISquad::InitializeForOwner(Entity* squadOwner) {
    if (thisEntity == nullptr || squadOwner == nullptr) return;
    if (IPlayerOwned* owned = thisEntity->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(IPlayerOwned::GetEntityPlayerOwnerIndex(squadOwner), IPlayerOwned::kReasonOrdinary, true);
    }
    if (IAbilityContainer* abilities = thisEntity->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
    IOutlaw* outlaw = thisEntity->GetIOutlawPtr();
    ZV_ASSERT_MSG(outlaw != nullptr, u"m_thisEntity->GetIOutlawPtr() != nullptr");
    if (outlaw != nullptr) {
        const IOutlaw* ownerOutlaw = squadOwner->GetIOutlawPtr();
        // An owner without an outlaw part makes the squad no outlaw, whereas an owner without a
        // minor-faction part leaves the squad's faction index as it was.
        outlaw->isOutlaw = ownerOutlaw != nullptr && ownerOutlaw->isOutlaw;
    }
    IMinorFactionOwned* minor = thisEntity->GetIMinorFactionOwnedPtr();
    const IMinorFactionOwned* ownerMinor = squadOwner->GetIMinorFactionOwnedPtr();
    ZV_ASSERT_MSG(minor != nullptr && ownerMinor != nullptr,
                  u"m_thisEntity->GetIMinorFactionOwnedPtr() != nullptr && squadOwner->GetIMinorFactionOwnedPtr() != nullptr");
    if (minor != nullptr && ownerMinor != nullptr) minor->minorFactionPlayerIndex = ownerMinor->minorFactionPlayerIndex;
    // The owning player's statistics count the new squad.
    if (GetPlayerOwner(thisEntity) != nullptr) PlayerStats::OnEntityCreated(thisEntity);
}

// Moving a squad between carriers takes two calls, first with null and then with the new carrier.
// A squad without fighters does not outlast the first call, since it then has neither owner nor
// fighters.
void ISquad::SetOwner(Entity* newOwner) {
    if (newOwner != nullptr) {
        ZV_ASSERT_MSG(m_owner == nullptr, u"m_owner == nullptr");
    } else {
        ZV_ASSERT_MSG(m_owner != nullptr, u"m_owner != nullptr");
    }
    // The link has to change first: UpdateParent picks the gravity well from it and
    // ReleaseIfAbandoned tests it.
    m_owner = newOwner;
    UpdateParent();
    ReleaseIfAbandoned(nullptr);
}

// Only m_owner counts as an owner here. An illusion squad, held by illusionOwner alone, is
// therefore released once its list is empty.
void ISquad::ReleaseIfAbandoned(Entity* killer) {
    if (m_owner != nullptr || !fighters.IsEmpty() || m_isBeingDestroyed || thisEntity == nullptr) return;
    Galaxy* galaxy = thisEntity->GetGalaxy();
    // Several paths can reach this point for the same squad; the check keeps it from being
    // released and counted as destroyed twice.
    if (galaxy == nullptr || galaxy->IsEntityReleased(thisEntity)) return;
    galaxy->ReleaseEntity(thisEntity);
    // The squad is gone: its owner's statistics lose it and the killer's count it.
    PlayerStats::OnEntityDestroyed(thisEntity, killer);
}

// Walks in joining order, so the earliest fighter that is out is returned, which need not be the
// lead fighter.
Entity* ISquad::GetFirstUndockedFighter() const {
    for (Entity* fighter : fighters) {
        if (!IsDocked(fighter)) return fighter;
    }
    return nullptr;
}

// The sum is floored, not its parts: a base of 5 with an adjustment of 1.5 gives 6.5 and so 6.
// Without m_owner the base count stands alone, so detaching a squad can lower its maximum.
int ISquad::GetMaxNumFighters() const {
    float count = def != nullptr ? static_cast<float>(def->baseMaxNumFighters) : 0.0f;
    if (const ISquadOwner* carrier = m_owner != nullptr ? m_owner->GetISquadOwnerPtr() : nullptr) {
        count += carrier->GetFightersPerSquadAdjustment();
    }
    return Math::FloorToInt(count);
}

int ISquad::GetNumRealFighters() const {
    int count = 0;
    for (const Entity* fighter : fighters) count += IsIllusionFighter(fighter) ? 0 : 1;
    return count;
}

// The comparison is >= because the maximum can fall below the number of fighters already built,
// for example when the carrier that raised it is gone.
bool ISquad::IsFull() const { return GetNumRealFighters() >= GetMaxNumFighters(); }

// Illusion fighters count here like real ones.
float ISquad::GetTotalHullPoints() const {
    float total = 0.0f;
    for (const Entity* fighter : fighters) {
        if (const IDamage* damage = fighter != nullptr ? fighter->GetIDamagePtr() : nullptr) total += damage->hullPoints;
    }
    return total;
}

float ISquad::GetMaxTotalHullPoints(const Galaxy* galaxy) const {
    float total = 0.0f;
    for (const Entity* fighter : fighters) {
        if (const IDamage* damage = fighter != nullptr ? fighter->GetIDamagePtr() : nullptr) {
            total += damage->GetMaxHullPoints(galaxy);
        }
    }
    // Listed illusions fill places here, unlike in IsFull. With a maximum of 6, 4 listed fighters
    // of 100 hull each and a definition maximum of 100, the total is 400 + 2 * 100 = 600. A squad
    // above its maximum gives a negative number, and nothing is added.
    const int missing = GetMaxNumFighters() - fighters.Size();
    const EntitySystem* registry = GetGameEntitySystem();
    if (missing > 0 && def != nullptr && registry != nullptr) {
        // The dummy entity of the fighter definition, looked up for the squad's player, supplies
        // the maximum of a fighter that does not exist yet.
        const Entity* dummy =
            registry->GetDummyEntity(def->fighterEntityDef, IPlayerOwned::GetEntityPlayerOwnerIndex(thisEntity));
        const IDamage* damage = dummy != nullptr ? dummy->GetIDamagePtr() : nullptr;
        if (damage != nullptr) total += static_cast<float>(missing) * damage->GetMaxHullPoints(galaxy);
    }
    return total;
}

// Missing fighters weigh as lost hull: 4 undamaged fighters of a possible 6 equal ones give 400 /
// 600, about 0.67. A maximum of 0 answers 0 instead of dividing by it.
float ISquad::GetHullPointsFraction(const Galaxy* galaxy) const {
    ZV_ASSERT_MSG(galaxy != nullptr, u"galaxy != NULL");
    const float maximum = GetMaxTotalHullPoints(galaxy);
    return maximum > 0.0f ? GetTotalHullPoints() / maximum : 0.0f;
}

void ISquad::AddFighter(Entity* fighter) {
    if (fighter == nullptr || thisEntity == nullptr) return;
    if (IPlayerOwned* owned = fighter->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(IPlayerOwned::GetEntityPlayerOwnerIndex(thisEntity), IPlayerOwned::kReasonOrdinary, true);
    }
    if (IMinorFactionOwned* minor = fighter->GetIMinorFactionOwnedPtr()) {
        const IMinorFactionOwned* own = thisEntity->GetIMinorFactionOwnedPtr();
        minor->minorFactionPlayerIndex = own != nullptr ? own->minorFactionPlayerIndex : -1;
    }
    if (IOutlaw* outlaw = fighter->GetIOutlawPtr()) {
        const IOutlaw* own = thisEntity->GetIOutlawPtr();
        outlaw->isOutlaw = own != nullptr && own->isOutlaw;
    }
    if (IDamage* damage = fighter->GetIDamagePtr()) {
        // The maxima are refreshed before the fill because hull and shields are copied from them;
        // stale maxima would give the fighter the wrong starting values.
        damage->RefreshMaxima();
        damage->hullPoints = damage->GetMaxHullPoints();
        damage->shieldPoints = damage->GetMaxShieldPoints();
        ZV_ASSERT_MSG(Math::IsFinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
        if (damage->hullPoints <= 0.0f) damage->Kill(nullptr, true);
    }
    if (IWeaponOwner* weapons = fighter->GetIWeaponOwnerPtr()) weapons->CreateWeapons(fighter->GetGalaxy() != nullptr);
    // A fighter may stand in the list only once, since a duplicate would count twice in the hull
    // totals and in the squad's size.
    const bool listed = fighters.Contains(fighter);
    ZV_ASSERT_MSG(!listed, u"m_fighters.Find(fighter) == m_fighters.ConstEnd()");
    if (!listed) fighters.PushBack(fighter);
    if (IFighter* part = fighter->GetIFighterPtr(); part != nullptr && part->squad != thisEntity) part->SetSquad(thisEntity);
    const IChild* own = thisEntity->GetIChildPtr();
    MoveToParent(fighter, own != nullptr ? own->GetParent() : nullptr);
    // A newcomer that is not docked may be the first fighter out, and that gives the squad a
    // gravity well as its parent.
    UpdateParent();
    // The owning player's statistics count the new fighter.
    if (GetPlayerOwner(fighter) != nullptr) PlayerStats::OnEntityCreated(fighter);
}

void ISquad::RemoveFighter(Entity* fighter, Entity* killer) {
    if (fighter == nullptr) return;
    // The list is cut before the release check at the end, which would otherwise still find this
    // fighter and keep the squad.
    fighters.RemoveIfPresent(fighter);
    if (IFighter* part = fighter->GetIFighterPtr()) {
        ZV_ASSERT_MSG(part->squad != nullptr, u"m_squad != NULL");
        if (part->squad != nullptr) part->SetSquad(nullptr);
    }
    MoveToParent(fighter, OrbitBodyOfEntity(thisEntity));
    // Counted before ReleaseIfAbandoned, which may release the very squad whose statistics are
    // changed here.
    AddStatCount(IStats::StatType::NumFightersLost);
    ReleaseIfAbandoned(killer);
}

void ISquad::KillAllFighters() {
    // Works on a copy, because a death or a cleared squad link may take fighters out of the list
    // and upset a walk over it.
    const std::vector<Entity*> copy(fighters.ConstBegin(), fighters.ConstEnd());
    for (Entity* fighter : copy) {
        if (fighter == nullptr) continue;
        if (IDamage* damage = fighter->GetIDamagePtr()) damage->Kill(nullptr, true);
        // Catches fighters whose death has left the squad link standing.
        if (IFighter* part = fighter->GetIFighterPtr(); part != nullptr && part->squad != nullptr) {
            part->SetSquad(nullptr);
        }
    }
}

// Whether the squad has a parent depends only on a fighter being out. An empty list counts as
// nobody out, so a squad without fighters is deselected and loses its parent as well.
void ISquad::UpdateParent() {
    if (thisEntity == nullptr) return;
    Entity* newParent = nullptr;
    const bool isOut = GetFirstUndockedFighter() != nullptr;
    if (isOut) {
        const Entity* anchor = m_owner != nullptr ? m_owner : (illusionOwner != nullptr ? illusionOwner : thisEntity);
        newParent = OrbitBodyOfEntity(anchor);
    }
    // With every fighter docked there is nothing of the squad to select.
    if (!isOut) {
        IGameEventFocusTarget* selection = GetGameEventFocusTarget();
        if (selection != nullptr && selection->IsSelected(thisEntity)) selection->RemoveEntity(thisEntity);
    }
    MoveToParent(thisEntity, newParent);
    // Runs even when the parent stays the same, because the radius follows the lead fighter's
    // speed and has to be refreshed on each pass.
    RefreshSpatial();
}

float ISquad::GetRadius() const {
    const Entity* lead = GetFirstFighter();
    const IShipPhysics* physics = lead != nullptr ? lead->GetIShipPhysicsPtr() : nullptr;
    // While the lead fighter passes through its destination the radius grows with its speed, but
    // never drops below the base: a speed of 350 gives 350, a speed of 150 gives 200.
    if (physics != nullptr && physics->GetState().m_DestinationState.goal == IShipPhysics::Goal::PassThrough) {
        if (const IRigidBody* body = lead->GetIRigidBodyPtr()) {
            const float speed = body->linearVelocity.GetLength();
            if (speed > kBaseRadius) return speed;
        }
    }
    return kBaseRadius;
}

// An illusion owner gets no count; only m_owner shares the squad's statistics, and only if it has
// a statistics part.
void ISquad::AddStatCount(int counter) {
    IStats::IncrementStat(thisEntity, counter);
    if (m_owner != nullptr && m_owner->GetIStatsPtr() != nullptr) IStats::IncrementStat(m_owner, counter);
}

void ISquad::Update(float elapsedSeconds) {
    if (thisEntity != nullptr) {
        if (IScuttle* scuttle = thisEntity->GetIScuttlePtr()) scuttle->Update();
    }
    const float rate = def != nullptr ? def->decayWithoutOwnerRate : 0.0f;
    // The rate is a share of the maximum hull per second: at 0.02, a fighter with a maximum of 500
    // loses 500 * 0.02 * 5 = 50 in 5 seconds. A squad held only by an illusion owner comes through
    // here too, but its illusions are skipped, as their expiry time ends them.
    if (m_owner == nullptr) {
        const std::vector<Entity*> copy(fighters.ConstBegin(), fighters.ConstEnd());
        for (Entity* fighter : copy) {
            if (IsIllusionFighter(fighter)) continue;
            IDamage* damage = fighter != nullptr ? fighter->GetIDamagePtr() : nullptr;
            // Fighters already dead are passed over so that none is killed a second time.
            if (damage == nullptr || damage->IsDead) continue;
            damage->hullPoints -= damage->GetMaxHullPoints() * rate * elapsedSeconds;
            if (damage->hullPoints <= 0.0f) damage->Kill(nullptr, true);
        }
    }
    // Read once, so that the look and the walk below judge each illusion by the same time.
    const float now = Now();
    const auto isExpiredIllusion = [now](const Entity* fighter) {
        const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        // The comparison is strict: an illusion due at 30 still lives at exactly 30 and goes on
        // the first pass after it.
        return part != nullptr && part->isIllusion && part->illusionExpiryTime < now;
    };
    // The list is copied for the kills (a death may take a fighter out of it) only when an
    // illusion is due: the walk of the copy kills what the look finds, in the same order.
    if (std::any_of(fighters.ConstBegin(), fighters.ConstEnd(), isExpiredIllusion)) {
        const std::vector<Entity*> copy(fighters.ConstBegin(), fighters.ConstEnd());
        for (Entity* fighter : copy) {
            if (!isExpiredIllusion(fighter)) continue;
            if (IDamage* damage = fighter->GetIDamagePtr()) damage->Kill(nullptr, false);
        }
    }
    // Comes last because the kills above may have taken the last fighter that was out.
    UpdateParent();
}

void ISquad::SetLastKnownBasis(const GalaxyBasis& basis) {
    lastKnownBasis = basis;
    RefreshSpatial();
}

// Returns a reference to a member, which the next call with a different source overwrites; a
// caller that needs the value longer must copy it.
const Matrix33& ISquad::GetPlacedOrientation(const Matrix33& source) {
    // placedKnown covers the first call, when there is no earlier source to compare with. The
    // comparison is by bytes, so 0.0 and -0.0 count as different, which costs only one more
    // orthonormalization.
    if (!placedKnown || std::memcmp(&placedSource, &source, sizeof(Matrix33)) != 0) {
        placedSource = source;
        placedOrientation = source;
        placedOrientation.Orthonormalize();
        placedKnown = true;
    }
    return placedOrientation;
}

void ISquad::RefreshSpatial() {
    ISpatial* spatial = thisEntity != nullptr ? thisEntity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return;
    spatial->basis = lastKnownBasis;
    spatial->radius = GetRadius();
    // Noted on each refresh, whether or not basis or radius came out different.
    PreparedTargetWalks::NoteChange(thisEntity);
}

void ISquad::ReadSquadContents(Archive& archive) {
    ArchivableEntityPtr(u"owner", &m_owner).ReadContents(archive);
    ArchivableEntityPtr(u"illusionOwner", &illusionOwner).ReadContents(archive);
    // Emptied first so that no fighter listed before the load remains beside the saved ones.
    fighters.Clear();
    ArchivableEntityPtrList<List<Entity*>>(u"numFighters", &fighters).ReadContents(archive);
    archive.ReadObject(u"lastKnownBasis", lastKnownBasis);
    archive.ReadFloat(u"fighterConstructionPerc", fighterConstructionPerc);
    // The spatial part is not in this record, so it is rebuilt from the basis just read.
    RefreshSpatial();
}

// Keys and order mirror ReadSquadContents; a change to one needs the same change in the other.
void ISquad::WriteSquadContents(Archive& archive) const {
    const Entity* const owner = m_owner;
    const Entity* const illusion = illusionOwner;
    ArchivableEntityPtr(u"owner", &owner).WriteContents(archive);
    ArchivableEntityPtr(u"illusionOwner", &illusion).WriteContents(archive);
    ArchivableEntityPtrList<List<Entity*>>(u"numFighters", &fighters).WriteContents(archive);
    GalaxyBasis basis = lastKnownBasis;
    archive.WriteObject(u"lastKnownBasis", basis);
    archive.WriteFloat(u"fighterConstructionPerc", fighterConstructionPerc);
}

// Unsigned addition wraps on overflow and ignores order: fighters with IDs 3 and 5 add 8 in either
// order. Null references add 0, and the cached orientation is left out because it is derived and
// not saved.
uint32_t ISquad::GetSquadCheckSum() const {
    uint32_t sum = m_owner != nullptr ? static_cast<uint32_t>(m_owner->GetEntityID()) : 0u;
    sum += illusionOwner != nullptr ? static_cast<uint32_t>(illusionOwner->GetEntityID()) : 0u;
    for (const Entity* fighter : fighters) sum += fighter != nullptr ? static_cast<uint32_t>(fighter->GetEntityID()) : 0u;
    sum += CheckSum::FromGalaxyBasis(lastKnownBasis);
    sum += CheckSum::Fletcher32(fighterConstructionPerc);
    return sum;
}

// Tests the interfaces rather than just null, since a loaded reference may lead to an entity of
// the wrong kind that other methods would then use as a carrier or fighter.
void ISquad::CheckReferencesAfterLoad() {
    if (m_owner != nullptr && m_owner->GetISquadOwnerPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"m_owner->GetISquadOwnerPtr() != NULL");
        m_owner = nullptr;
    }
    if (illusionOwner != nullptr && illusionOwner->GetISquadOwnerPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"m_illusionOwner->GetISquadOwnerPtr() != NULL");
        illusionOwner = nullptr;
    }
    for (auto it = fighters.Begin(); it != fighters.End();) {
        Entity* fighter = *it;
        if (fighter != nullptr && fighter->GetIFighterPtr() != nullptr) {
            ++it;
            continue;
        }
        ZV_ASSERT_MSG(false, u"fighter->GetIFighterPtr() != NULL");
        // Erase returns the entry after the removed one, so the iterator must not be advanced
        // here; only kept entries do that above. Null entries are dropped as well.
        it = fighters.Erase(it);
    }
}

}  // namespace Zorv
