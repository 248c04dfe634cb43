/*
 * Holds the children of one owner entity: the living in a main list and in lists by kind, the dead
 * apart in two lists that no kind list refers to. AddChild and RemoveChild keep these lists, the
 * children's parent pointers and the orbit body's per-player records in step, so changes during
 * play go through them. Loading is different: ReadContents fills the lists straight from the
 * archive, and DropChildrenOfOthers and KeepNamingChild reconcile them with the parent pointers
 * once the references have resolved. The descendant and fighter queries recurse through the parent
 * parts of the children.
 */
#include "game/entity/interfaces/motion/parent.h"

#include <algorithm>
#include <utility>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_modules.h"

namespace Zorv {

bool IsSensorShipEntity(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetICapitalShipPtr() != nullptr || entity->GetISquadPtr() != nullptr ||
        entity->GetIStarBasePtr() != nullptr || entity->GetITitanPtr() != nullptr) {
        return true;
    }
    // Only a frigate is put to the cargo test; an entity with one of the four parts above has
    // already returned true.
    return entity->GetIFrigatePtr() != nullptr && !IsCargoShipEntity(entity);
}

IParent::~IParent() {
    // Must be set before the loops: RemoveChild reaches OwnerRecords through RemoveFromKindLists,
    // and with the flag set that returns null without asking the owner for its orbit body.
    m_isParentBeingDestroyed = true;
    // Dead children stay listed until the galaxy takes them out; their parent pointer must
    // not outlive this part either way. A removal that takes nothing out (a null element)
    // drops the element itself, so no loop can hold.
    for (EntityList* list : {&m_children, &deadChildren, &unlistedChildren}) {
        while (!list->IsEmpty()) {
            Entity* child = *list->Begin();
            RemoveChild(child);
            if (!list->IsEmpty() && *list->Begin() == child) list->Erase(list->Begin());
        }
    }
}

void IParent::AddChild(Entity* child) {
    IChild* childPart = child != nullptr ? child->GetIChildPtr() : nullptr;
    ZV_ASSERT_MSG(childPart != nullptr, u"child->GetIChildPtr() != NULL");
    if (childPart == nullptr) return;
    ZV_ASSERT_MSG(childPart->GetParent() == nullptr, u"child->GetIChildPtr()->GetParent() == NULL");
    const IDamage* damage = child->GetIDamagePtr();
    // A child without a damage part counts as living. A dead one goes into exactly one of the two
    // dead lists and into no kind list or player record, so queries by kind do not meet it.
    if (damage != nullptr && damage->IsDead) {
        if (damage->shouldPlayDeathEffects) {
            deadChildPositions.PushBack(deadChildren, child);
        } else {
            unlistedChildren.PushBack(child);
        }
    } else {
        childPositions.PushBack(m_children, child);
        AddToKindLists(child);
    }
    // Set last, so the parent pointer does not yet name this owner while AddToKindLists and the
    // player records take the child in.
    childPart->parent = m_owner;
}

void IParent::RemoveChild(Entity* child) {
    if (child == nullptr) return;
    // Membership decides here, not IsDead, because a child may have died after it was filed as
    // living. The kind lists are touched only for a child found in the main list, since
    // RemoveFromKindLists expects its entries to exist and reports a missing one.
    if (childPositions.Contains(m_children, child)) {
        childPositions.Remove(m_children, child);
        RemoveFromKindLists(child);
    }
    deadChildPositions.Remove(deadChildren, child);
    unlistedChildren.RemoveIfPresent(child);
    // Only a parent pointer naming this owner is cleared: a list read from a saved game may
    // hold entities whose parent is another entity.
    IChild* childPart = child->GetIChildPtr();
    if (childPart != nullptr && childPart->parent == m_owner) childPart->parent = nullptr;
}

// Mirrored by RemoveFromKindLists, which asks the same questions again on the way out. A child
// must therefore answer them alike at both times, and a kind added here needs its removal there.
// The combined list takes one entry for each matching part: a child that is both a capital ship
// and a titan is pushed twice here and removed twice there.
void IParent::AddToKindLists(Entity* child) {
    if (child->GetIPlanetPtr() != nullptr) planets.PushBack(child);
    if (child->GetICapitalShipPtr() != nullptr) {
        capitalShips.PushBack(child);
        capitalShipsAndFrigatesAndStarBasesPositions.PushBack(capitalShipsAndFrigatesAndStarBases, child);
    }
    if (child->GetIStarBasePtr() != nullptr) {
        starBases.PushBack(child);
        capitalShipsAndFrigatesAndStarBasesPositions.PushBack(capitalShipsAndFrigatesAndStarBases, child);
    }
    // Frigates have no list of their own; they are found through the combined list and, unless the
    // cargo test excludes them, the sensor ships.
    if (child->GetIFrigatePtr() != nullptr) capitalShipsAndFrigatesAndStarBasesPositions.PushBack(capitalShipsAndFrigatesAndStarBases, child);
    if (IsSensorShipEntity(child)) sensorShipPositions.PushBack(sensorShips, child);
    // The players' records of an orbit body list what each of them owns and may attack here.
    if (AllPlayerOrbitBodyInfo* records = OwnerRecords()) records->AddEntity(child);
    if (child->GetIResourceAsteroidPtr() != nullptr) resourceAsteroids.PushBack(child);
    if (child->GetITitanPtr() != nullptr) {
        titans.PushBack(child);
        capitalShipsAndFrigatesAndStarBasesPositions.PushBack(capitalShipsAndFrigatesAndStarBases, child);
    }
    if (IsSpaceMineEntity(child)) spaceMines.PushBack(child);
    if (child->GetISquadPtr() != nullptr) squads.PushBack(child);
}

namespace {

// As List::Remove: the entity is expected listed (reported when it is not).
void RemoveListed(ListPositions<IParent::EntityList>& positions, IParent::EntityList& list, Entity* child) {
    const bool listed = positions.Contains(list, child);
    ZV_ASSERT_MSG(listed, u"i != End()");
    if (listed) positions.Remove(list, child);
}

}  // namespace

void IParent::RemoveFromKindLists(Entity* child) {
    // AddToKindLists never fills this list, it is the result of the last GetFighters call, so the
    // child may well be absent and nothing is reported.
    fighters.RemoveIfPresent(child);
    if (child->GetISquadPtr() != nullptr) squads.Remove(child);
    if (IsSpaceMineEntity(child)) spaceMines.Remove(child);
    if (child->GetITitanPtr() != nullptr) {
        titans.Remove(child);
        RemoveListed(capitalShipsAndFrigatesAndStarBasesPositions, capitalShipsAndFrigatesAndStarBases, child);
    }
    if (child->GetIPlanetPtr() != nullptr) planets.Remove(child);
    if (child->GetICapitalShipPtr() != nullptr) {
        capitalShips.Remove(child);
        RemoveListed(capitalShipsAndFrigatesAndStarBasesPositions, capitalShipsAndFrigatesAndStarBases, child);
    }
    if (child->GetIStarBasePtr() != nullptr) {
        starBases.Remove(child);
        RemoveListed(capitalShipsAndFrigatesAndStarBasesPositions, capitalShipsAndFrigatesAndStarBases, child);
    }
    if (child->GetIFrigatePtr() != nullptr) RemoveListed(capitalShipsAndFrigatesAndStarBasesPositions, capitalShipsAndFrigatesAndStarBases, child);
    if (IsSensorShipEntity(child)) RemoveListed(sensorShipPositions, sensorShips, child);
    if (AllPlayerOrbitBodyInfo* records = OwnerRecords()) records->RemoveEntity(child);
    if (child->GetIResourceAsteroidPtr() != nullptr) resourceAsteroids.Remove(child);
}

// Gathers the ships from the two kind lists with their rank among the children, then sorts by
// rank. With children titan A, frigate B, capital ship C, the pairs are gathered as C, A and come
// out as A, C. Only the order of the ranks matters, so gaps left by other children do no harm.
bool IParent::GetCapitalShipsAndTitansInOrder(std::vector<Entity*>& out) {
    if (!childPositions.CanRank(m_children)) return false;
    std::vector<std::pair<uint64_t, Entity*>> ranked;
    ranked.reserve(static_cast<size_t>(capitalShips.Size() + titans.Size()));
    for (const EntityList* list : {&capitalShips, &titans}) {
        for (Entity* ship : *list) {
            uint64_t rank = 0;
            if (!childPositions.RankOf(m_children, ship, rank)) return false;
            ranked.emplace_back(rank, ship);
        }
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const std::pair<uint64_t, Entity*>& a, const std::pair<uint64_t, Entity*>& b) { return a.first < b.first; });
    // The output is first written here, after every rank has been found, which is what leaves it
    // untouched on both false returns. Equal ranks are neighbours after the sort, so comparing
    // with the previous pair is enough to drop a repeat.
    for (size_t i = 0; i < ranked.size(); ++i) {
        // A child in both lists is one child.
        if (i > 0 && ranked[i].first == ranked[i - 1].first) continue;
        out.push_back(ranked[i].second);
    }
    return true;
}

AllPlayerOrbitBodyInfo* IParent::OwnerRecords() const {
    // Callers must test for null in ordinary play too: an owner without an orbit body part has no
    // records.
    if (m_isParentBeingDestroyed || m_owner == nullptr) return nullptr;
    IOrbitBody* body = m_owner->GetIOrbitBodyPtr();
    return body != nullptr ? &body->GetPlayerOrbitBodyInfos() : nullptr;
}

const IParent::EntityList& IParent::GetFighters() {
    // The returned reference is to this member, so the next call clears and refills what an
    // earlier caller still holds. Between calls the list does not follow changes inside the
    // squads' trees.
    fighters.Clear();
    for (Entity* squad : squads) {
        const IParent* squadParent = squad->GetIParentPtr();
        if (squadParent == nullptr) continue;
        EntityList members;
        squadParent->GetDescendantsExceptOrbitBodies(members, false);
        for (Entity* member : members) {
            if (member->GetIFighterPtr() != nullptr) fighters.PushBack(member);
        }
    }
    return fighters;
}

namespace {

// The living descendants of a squad's tree in GetDescendants' order; the first level without
// orbit bodies.
void AppendFightersBelow(const IParent& parent, std::vector<Entity*>& out, bool firstLevel) {
    for (Entity* child : parent.GetChildren()) {
        if (firstLevel && child->GetIOrbitBodyPtr() != nullptr) continue;
        if (child->GetIFighterPtr() != nullptr) out.push_back(child);
        // Passing false keeps orbit bodies below the first level, as
        // GetDescendantsExceptOrbitBodies does by handing the lower levels to GetDescendants. The
        // two walks must stay alike, or AppendFighters and GetFighters would differ in content or
        // order.
        if (const IParent* childParent = child->GetIParentPtr()) AppendFightersBelow(*childParent, out, false);
    }
}

}  // namespace

const IParent::EntityList& IParent::GetPlanetModules() const {
    // Static because a reference to it is returned; all parents share it, so it has to stay empty.
    static const EntityList m_EmptyPlanetModules;
    const IPlanet* planet = m_owner != nullptr ? m_owner->GetIPlanetPtr() : nullptr;
    // A planet whose modules pointer is null gets the empty list as well.
    if (planet != nullptr && planet->modules != nullptr) return planet->modules->allModules;
    ZV_ASSERT_MSG(m_EmptyPlanetModules.Size() == 0, u"m_EmptyPlanetModules.Size() == 0");
    return m_EmptyPlanetModules;
}

void IParent::AppendFighters(std::vector<Entity*>& out) const {
    for (Entity* squad : squads) {
        if (const IParent* squadParent = squad->GetIParentPtr()) AppendFightersBelow(*squadParent, out, true);
    }
}

// With living children A and B, a dead child D, and A holding living A1 and dead A2, the result is
// A, A1, A2, B, D when the dead are included and A, A1, B when not.
void IParent::GetDescendants(EntityList& out, bool includeDead) const {
    for (Entity* child : m_children) {
        out.PushBack(child);
        if (const IParent* childParent = child->GetIParentPtr()) childParent->GetDescendants(out, includeDead);
    }
    if (includeDead) {
        // The dead are appended without their own descendants, and the unlisted dead are not
        // reported even when the dead are asked for.
        for (Entity* dead : deadChildren) out.PushBack(dead);
    }
}

void IParent::GetDescendantsExceptOrbitBodies(EntityList& out, bool includeDead) const {
    for (Entity* child : m_children) {
        // Skips the orbit body together with everything below it. The dead of this level are not
        // put to this test.
        if (child->GetIOrbitBodyPtr() != nullptr) continue;
        out.PushBack(child);
        if (const IParent* childParent = child->GetIParentPtr()) childParent->GetDescendants(out, includeDead);
    }
    if (includeDead) {
        for (Entity* dead : deadChildren) out.PushBack(dead);
    }
}

// The saved lists in their file order.
struct IParentLists {
    // Parent is deduced as const or not, so reading, writing, checksum and clean-up share this one
    // order; changing it changes the layout of the saved data. The fighters and the unlisted
    // children are left out: GetFighters rebuilds the former and KeepNamingChild restores the
    // latter.
    template <class Parent, class Each>
    static void Visit(Parent& parent, Each&& each) {
        each(u"numChildren", parent.m_children);
        each(u"numPlanets", parent.planets);
        each(u"numCapitalShips", parent.capitalShips);
        each(u"numStarBases", parent.starBases);
        each(u"numCapitalShipsAndFrigatesAndStarBases", parent.capitalShipsAndFrigatesAndStarBases);
        each(u"sensorShips", parent.sensorShips);
        each(u"resourceAsteroids", parent.resourceAsteroids);
        each(u"numDeadChildren", parent.deadChildren);
        each(u"numTitans", parent.titans);
        each(u"numSpaceMines", parent.spaceMines);
        each(u"numSquadOwners", parent.squads);
    }
};

// Goes past AddChild, so the kind lists come from the archive as they were saved, and neither the
// parent pointers nor the player records are set here.
void IParent::ReadContents(Archive& archive) {
    IParentLists::Visit(*this, [&](const Char* key, EntityList& list) {
        ArchivableEntityPtrList<EntityList> saved(key, &list);
        saved.ReadContents(archive);
    });
}

// Counts list entries, not entities: a stray capital ship standing in the children, the capital
// ships, the combined list and the sensor ships counts as four.
int IParent::DropChildrenOfOthers() {
    int dropped = 0;
    IParentLists::Visit(*this, [&](const Char*, EntityList& list) {
        for (auto it = list.Begin(); it != list.End();) {
            const IChild* child = *it != nullptr ? (*it)->GetIChildPtr() : nullptr;
            if (child == nullptr || child->GetParent() != m_owner) {
                // Erase gives the iterator to go on from, so the loop steps forward only when the
                // entry is kept.
                it = list.Erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    });
    ZV_ASSERT_MSG(dropped == 0, u"child->GetIChildPtr()->GetParent() == this");
    return dropped;
}

void IParent::KeepNamingChild(Entity* child) {
    const IChild* part = child != nullptr ? child->GetIChildPtr() : nullptr;
    if (part == nullptr || part->GetParent() != m_owner) return;
    // The unlisted children are searched too, so a second call for the same child adds nothing.
    if (m_children.Contains(child) || deadChildren.Contains(child) || unlistedChildren.Contains(child)) return;
    unlistedChildren.PushBack(child);
}

void IParent::WriteContents(Archive& archive) const {
    IParentLists::Visit(*this, [&](const Char* key, const EntityList& list) {
        ArchivableEntityPtrList<EntityList> saved(key, &list);
        saved.WriteContents(archive);
    });
}

uint32_t IParent::GetCheckSum() const {
    uint32_t sum = 0;
    // An entity counts once for each saved list it stands in, so a capital ship in four of them
    // adds its identifier four times. The unsigned sum wraps on overflow and does not depend on
    // the order of the lists.
    IParentLists::Visit(*this, [&](const Char*, const EntityList& list) { sum += CheckSum::FromEntityList(list); });
    return sum;
}

}  // namespace Zorv
