/*
 * Keeps an entity's link to its parent and answers which star and orbit body it counts as being
 * at. The parent chain is the shared data: SetParent changes it, the kind searches climb it, and
 * GetStar and GetOrbitBody combine those searches with the current move, jump and order. A search
 * goes through the memo of an open target search when there is one, and otherwise walks the chain
 * directly.
 */
#include "game/entity/interfaces/motion/child.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

void IChild::SetParent(Entity* newParent) {
    // Naming the present parent again does nothing, so the owner is not removed and added a second
    // time.
    if (newParent == parent) return;
    if (parent != nullptr) {
        if (IParent* oldParent = parent->GetIParentPtr()) {
            oldParent->RemoveChild(m_owner);
        }
        // Cleared before the new parent takes the owner, so AddChild meets an owner without a
        // parent.
        parent = nullptr;
    }
    if (newParent == nullptr) return;
    if (IParent* holder = newParent->GetIParentPtr()) {
        // This branch leaves the parent field to the parent part, a friend of this class; the
        // other has no such part to call and writes the field itself.
        holder->AddChild(m_owner);
    } else {
        parent = newParent;
    }
}

bool IChild::IsOfParentKind(const Entity* entity, int kind) {
    if (entity == nullptr) return false;
    switch (kind) {
        case ParentKind::Star: return entity->GetIStarPtr() != nullptr;
        case ParentKind::Planet: return entity->GetIPlanetPtr() != nullptr;
        case ParentKind::OrbitBody: return entity->GetIOrbitBodyPtr() != nullptr;
        default: ZV_ASSERT_MSG(false, u"false"); return false;
    }
}

Entity* IChild::GetParentOfKindFurtherUp(int kind, bool includeSelf) const {
    if (TargetSearchMemo* memo = TargetSearchMemo::Current()) {
        return memo->ParentOfKind(this, kind, includeSelf, [&] { return FindParentOfKind(kind, includeSelf); });
    }
    return FindParentOfKind(kind, includeSelf);
}

namespace {

// The walk up the chain for one kind's test (IsOfParentKind's, asked of each entity in turn).
template <class IsOfKind>
Entity* FindUp(Entity* owner, Entity* parent, bool includeSelf, IsOfKind isOfKind) {
    if (includeSelf && owner != nullptr && isOfKind(owner)) return owner;
    // The chain is bounded so that a parent loop in a damaged state cannot hang the search.
    Entity* current = parent;
    // A loop such as A, B, A ends after 64 tests with null; by the same limit an ancestor more
    // than 64 steps up is not found.
    for (int depth = 0; current != nullptr && depth < 64; ++depth) {
        if (isOfKind(current)) return current;
        const IChild* child = current->GetIChildPtr();
        current = child != nullptr ? child->GetParent() : nullptr;
    }
    return nullptr;
}

}  // namespace

Entity* IChild::FindParentOfKind(int kind, bool includeSelf) const {
    switch (kind) {
        // A test function per kind keeps the choice of kind out of the loop. The walk starts again
        // at the owner, though GetParentOfKind has tested it already, so the result stands on its
        // own.
        case ParentKind::Star:
            return FindUp(m_owner, parent, includeSelf, [](const Entity* e) { return e->GetIStarPtr() != nullptr; });
        case ParentKind::Planet:
            return FindUp(m_owner, parent, includeSelf, [](const Entity* e) { return e->GetIPlanetPtr() != nullptr; });
        case ParentKind::OrbitBody:
            return FindUp(m_owner, parent, includeSelf, [](const Entity* e) { return e->GetIOrbitBodyPtr() != nullptr; });
        default:
            // Reported for every entity of the chain, as each test reports it.
            return FindUp(m_owner, parent, includeSelf, [kind](const Entity* e) { return IsOfParentKind(e, kind); });
    }
}

namespace {
Entity* StarOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetStar() : nullptr;
}
}  // namespace

Entity* IChild::GetStar() const {
    if (Entity* star = GetParentOfKind(ParentKind::Star, true)) return star;
    const IMove* move = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr;
    if (move == nullptr || m_owner->GetIOrderPtr() == nullptr) return nullptr;
    const IMove::MoveSegment* segment = move->GetCurrentMoveSegment();
    if (segment == nullptr || segment->target == nullptr) return nullptr;
    Entity* targetStar = StarOf(segment->target);
    // A jump counts as inside a star only when both ends agree: source and target both at star A
    // give A, source at A and target at B give null.
    if (segment->hyperspaceSource == nullptr) return targetStar;
    return targetStar == StarOf(segment->hyperspaceSource) ? targetStar : nullptr;
}

Entity* IChild::GetOrbitBody() const {
    if (m_owner != nullptr) {
        // In a phase jump the entity is at the orbit body the jump takes it to.
        // (None for an owner without a phase-jump part.)
        const int jumpState = IHyperspace::GetState(m_owner);
        // A jump that is still charging does not count yet, and a jump without a known orbit body
        // falls through to the rules below.
        if (jumpState != HyperspaceState::None && jumpState != HyperspaceState::Charging) {
            if (Entity* body = IHyperspace::GetOrbitBodyForViewer(m_owner, m_owner, false)) return body;
        }
        // Ordered to jump away, it already counts as at its destination.
        const IOrder* order = m_owner->GetIOrderPtr();
        if (order != nullptr && order->GetCurrentOrderType() == OrderType::FORCEHYPERSPACE) {
            const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
            if (first != nullptr && first->m_target != nullptr) return first->m_target;
        }
        // A squad with every fighter docked is where its carrier is.
        if (const ISquad* squad = m_owner->GetISquadPtr(); squad != nullptr && parent == nullptr) {
            ZV_ASSERT_MSG(squad->m_owner != nullptr, u"owner != 0");
            const IChild* carrier = squad->m_owner != nullptr ? squad->m_owner->GetIChildPtr() : nullptr;
            // Asks the carrier's full rules and not just its tree, so a squad docked in a jumping
            // carrier counts as at the carrier's destination.
            if (Entity* body = carrier != nullptr ? carrier->GetOrbitBody() : nullptr) return body;
        }
    }
    return GetParentOfKind(ParentKind::OrbitBody, true);
}

void IChild::ReadParent(Archive& archive) {
    // Hands over the address of the field, so the entity can be filled in later; the parent part
    // is not told of the child.
    ArchivableEntityPtr reference(u"entityID", &parent);
    archive.ReadObject(u"parent", reference);
}

void IChild::WriteParent(Archive& archive) const {
    const Entity* current = parent;
    ArchivableEntityPtr reference(u"entityID", &current);
    archive.WriteObject(u"parent", reference);
}

}  // namespace Zorv
