// The walks of RemoveEntityFromSystems that let go of the references to the entity that goes.
//
// Each walk visits every item of a system's list in order and lets the item's part drop what
// it holds of the entity; almost every part holds nothing, and asking thousands of them one
// by one made the walks the larger part of a large fight's tick. So every item of the four
// walks is asked first, all at once on the parallel loop (the questions only read), and each
// walk then visits only the items that answered yes, in list order, each asked again at its
// turn. That ends as the full walk would as long as the answers hold when a walk reaches an
// item: the item is still where it was (the walked list has not changed since the questions,
// but for the entity's own leaving) and no part has taken a new reference to the entity (each
// part reports those, see ReferenceWatch). Once either no longer holds, the rest of the walk
// visits its items one by one as before, from where it stands.
//
// An entity the galaxy made has its referrers kept (ReferenceWatch): every part that reported
// a reference to it since. Its walks ask only those that are still in the walked list, ranked
// in list order by the list's positions, on this thread; the items of the other walks (an
// entity of a saved game, or a list that holds an item twice) are asked on the parallel loop.
// Debug builds ask every item of a kept walk as well and report any that refers to the entity
// without being among its referrers.
//
// A dead entity is walked twice: when its death takes it out of the systems and when it is
// released. Its death's walks of the attackers, movers and orders let go of every reference
// to it; it keeps a mark of those walks until a part names it again or an item that names it
// joins one of those lists, and its release leaves the marked walks out.
#include <algorithm>

#include "engine/core/parallel_loop.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/reference_watch.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {

// The questions: whether the walk's visit of the item would change anything.
bool AttackerRefersTo(const Entity* entity, Entity* item) {
    if (item == entity) return false;
    const IAttacker* part = item->GetIAttackerPtr();
    return part != nullptr && part->RefersToTarget(entity);
}

bool DamageRefersTo(const Entity* entity, Entity* item) {
    const IDamage* part = item->GetIDamagePtr();
    return part != nullptr && part->HasDealerReferences(entity);
}

bool MoverRefersTo(const Entity* entity, Entity* item) {
    if (item == entity) return false;
    const IMove* part = item->GetIMovePtr();
    return part != nullptr && part->RefersToEntity(entity);
}

bool OrderRefersTo(const Entity* entity, Entity* item) {
    if (item == entity) return false;
    const IOrder* part = item->GetIOrderPtr();
    return part != nullptr && part->RefersToTarget(entity);
}

bool RefersTo(int kind, const Entity* entity, Entity* item) {
    switch (kind) {
        case 0: return AttackerRefersTo(entity, item);
        case 1: return DamageRefersTo(entity, item);
        case 2: return MoverRefersTo(entity, item);
        default: return OrderRefersTo(entity, item);
    }
}

// The visits, made only where the question says yes.
void Visit(int kind, Entity* entity, Entity* item) {
    switch (kind) {
        case 0: item->GetIAttackerPtr()->RemoveTargetReferences(entity); break;
        case 1: item->GetIDamagePtr()->ClearDealerReferences(entity); break;
        case 2: item->GetIMovePtr()->OnEntityRemoved(entity); break;
        default: item->GetIOrderPtr()->RemoveOrdersWithTarget(entity, -1); break;
    }
}

// Visits the items of the walk: the ones found while the answers hold (Fresh), the rest one
// by one from the first item after the last visited.
template <class Items, class Fresh>
void Walk(int kind, Entity* entity, const Items& items, const std::vector<Entity*>& found, const Fresh& fresh) {
    auto from = items.begin();
    if (fresh()) {
        bool held = true;
        for (Entity* item : found) {
            if (RefersTo(kind, entity, item)) Visit(kind, entity, item);
            if (fresh()) continue;
            held = false;
            while (from != items.end() && *from != item) ++from;
            if (from == items.end()) return;
            ++from;
            break;
        }
        if (held) return;
    }
    for (; from != items.end(); ++from) {
        Entity* item = *from;
        if (RefersTo(kind, entity, item)) Visit(kind, entity, item);
    }
}

}  // namespace

void Galaxy::ForgetLetGoWalksNamedBy(Entity* item, RemovalWalkKind kind) {
    for (const Entity* dead : m_LetGoEntities) {
        if ((dead->GetLetGoWalks() & (1u << kind)) != 0 && RefersTo(kind, dead, item)) dead->ForgetLetGoWalks();
    }
}

void Galaxy::CheckLetGoWalks(const Entity* entity, const RemovalWalks& walks) {
    RemovalWalks asked;
    for (int kind = 0; kind < RemovalWalkCount; ++kind) asked[kind].active = walks[kind].active && walks[kind].letGo;
    FindAskedRemovalReferences(entity, asked, nullptr);
    for (const RemovalWalk& walk : asked) ZV_ASSERT_MSG(walk.found.empty(), u"a walk left out finds nothing");
}

bool Galaxy::RankRemovalItem(RemovalWalkKind kind, const Entity* item, uint64_t& rank) {
    switch (kind) {
        case AttackerWalk: return m_AttackerPositions.RankOf(m_AttackSystem.m_AttackerList, const_cast<Entity*>(item), rank);
        case DealerWalk: return m_DamageSystem.damageUpdater.RankOf(item, rank);
        case MoverWalk: return m_MoverPositions.RankOf(m_MoveSystem.m_MoveEntityList, const_cast<Entity*>(item), rank);
        default: return m_OrderPositions.RankOf(m_OrderSystem.m_orderList, const_cast<Entity*>(item), rank);
    }
}

bool Galaxy::FindKeptRemovalReferences(const Entity* entity, RemovalWalkKind kind, std::vector<Entity*>& found) {
    found.clear();
    std::vector<Entity*>& referrers = m_RemovalReferrers;
    referrers.clear();
    if (!ReferenceWatch::FindReferrers(entity, static_cast<ReferenceWatch::ReferenceKind>(1u << kind), referrers)) return false;
    // Only a listed referrer is asked (one that is gone is never listed); the ranks put them
    // in list order. A list that holds an item twice ranks nothing: every item is asked.
    if (!referrers.empty() && !CanRankRemovalItems(kind)) return false;
    std::vector<std::pair<uint64_t, Entity*>>& ranked = m_RemovalRanks;
    ranked.clear();
    for (Entity* referrer : referrers) {
        uint64_t rank = 0;
        if (RankRemovalItem(kind, referrer, rank)) ranked.emplace_back(rank, referrer);
    }
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    for (const auto& [rank, item] : ranked) {
        if (RefersTo(kind, entity, item)) found.push_back(item);
    }
    return true;
}

bool Galaxy::CanRankRemovalItems(RemovalWalkKind kind) {
    switch (kind) {
        case AttackerWalk: return m_AttackerPositions.CanRank(m_AttackSystem.m_AttackerList);
        case DealerWalk: return m_DamageSystem.damageUpdater.CanRank();
        case MoverWalk: return m_MoverPositions.CanRank(m_MoveSystem.m_MoveEntityList);
        default: return m_OrderPositions.CanRank(m_OrderSystem.m_orderList);
    }
}

void Galaxy::FindRemovalReferences(const Entity* entity, RemovalWalks& walks) {
    const std::vector<Entity*>* items[RemovalWalkCount] = {};
    bool kept[RemovalWalkCount] = {};
    for (int k = 0; k < RemovalWalkCount; ++k) {
        RemovalWalk& walk = walks[k];
        if (!walk.active || walk.letGo) continue;
        const RemovalWalkKind kind = static_cast<RemovalWalkKind>(k);
        switch (kind) {
            case AttackerWalk: walk.changes = m_AttackSystem.m_AttackerList.GetChangeCount(); break;
            case DealerWalk: walk.changes = m_DamageSystem.damageUpdater.GetChangeCount(); break;
            case MoverWalk: walk.changes = m_MoveSystem.m_MoveEntityList.GetChangeCount(); break;
            default: walk.changes = m_OrderSystem.m_orderList.GetChangeCount(); break;
        }
        // An entity whose referrers are kept: only those are asked.
        kept[k] = FindKeptRemovalReferences(entity, kind, walk.found);
        if (kept[k]) continue;
        switch (kind) {
            case AttackerWalk: items[k] = &m_AttackerArray.Get(m_AttackSystem.m_AttackerList); break;
            case DealerWalk: items[k] = &m_DamageSystem.damageUpdater.GetEntities(); break;
            case MoverWalk: items[k] = &m_MoverArray.Get(m_MoveSystem.m_MoveEntityList); break;
            default: items[k] = &m_OrderArray.Get(m_OrderSystem.m_orderList); break;
        }
    }
#ifndef NDEBUG
    // Every item that refers to the entity is among its kept referrers.
    for (int k = 0; k < RemovalWalkCount; ++k) {
        if (!kept[k]) continue;
        RemovalWalks asked;
        asked[k].active = true;
        const std::vector<Entity*> found = walks[k].found;
        FindAskedRemovalReferences(entity, asked, nullptr);
        for (Entity* item : asked[k].found) {
            ZV_ASSERT_MSG(std::find(found.begin(), found.end(), item) != found.end(), u"a kept referrer is found");
        }
    }
#endif
    FindAskedRemovalReferences(entity, walks, items);
}

void Galaxy::FindAskedRemovalReferences(const Entity* entity, RemovalWalks& walks,
                                        const std::vector<Entity*>* const* given) {
    const std::vector<Entity*>* items[RemovalWalkCount] = {};
    for (int k = 0; k < RemovalWalkCount; ++k) {
        if (given != nullptr) {
            items[k] = given[k];
            continue;
        }
        if (!walks[k].active || walks[k].letGo) continue;
        switch (static_cast<RemovalWalkKind>(k)) {
            case AttackerWalk: items[k] = &m_AttackerArray.Get(m_AttackSystem.m_AttackerList); break;
            case DealerWalk: items[k] = &m_DamageSystem.damageUpdater.GetEntities(); break;
            case MoverWalk: items[k] = &m_MoverArray.Get(m_MoveSystem.m_MoveEntityList); break;
            default: items[k] = &m_OrderArray.Get(m_OrderSystem.m_orderList); break;
        }
    }
    // The walks' items one after another, each answer in its own byte.
    int first[RemovalWalkCount + 1] = {};
    for (int kind = 0; kind < RemovalWalkCount; ++kind) {
        first[kind + 1] = first[kind] + (items[kind] != nullptr ? static_cast<int>(items[kind]->size()) : 0);
    }
    const int count = first[RemovalWalkCount];
    if (count == 0) return;
    m_RemovalAnswers.assign(static_cast<size_t>(count), 0);
    uint8_t* answers = m_RemovalAnswers.data();
    ParallelLoop::ForChunks(count, [&](int begin, int end) {
        for (int kind = 0; kind < RemovalWalkCount; ++kind) {
            const int from = std::max(begin, first[kind]);
            const int to = std::min(end, first[kind + 1]);
            for (int i = from; i < to; ++i) {
                Entity* item = (*items[kind])[static_cast<size_t>(i - first[kind])];
                answers[i] = RefersTo(kind, entity, item) ? 1 : 0;
            }
        }
    });
    const uint8_t yes = 1;
    for (int kind = 0; kind < RemovalWalkCount; ++kind) {
        if (items[kind] == nullptr) continue;
        std::vector<Entity*>& found = walks[kind].found;
        found.clear();
        const uint8_t* const start = answers + first[kind];
        const uint8_t* const end = answers + first[kind + 1];
        for (const uint8_t* at = std::find(start, end, yes); at != end; at = std::find(at + 1, end, yes)) {
            found.push_back((*items[kind])[static_cast<size_t>(at - start)]);
        }
    }
}

void Galaxy::WalkRemovalReferences(Entity* entity, RemovalWalkKind kind, const RemovalWalk& walk) {
    // A walk left out stays out unless the entity was named since.
    if (walk.letGo && !ReferenceWatch::WasReferenced()) return;
    const auto fresh = [&walk](const auto& list) {
        return [&list, &walk] {
            return !walk.letGo && list.GetChangeCount() == walk.changes && !ReferenceWatch::WasReferenced();
        };
    };
    switch (kind) {
        case AttackerWalk:
            Walk(kind, entity, m_AttackSystem.m_AttackerList, walk.found, fresh(m_AttackSystem.m_AttackerList));
            break;
        case DealerWalk:
            Walk(kind, entity, m_DamageSystem.damageUpdater.GetEntities(), walk.found,
                 fresh(m_DamageSystem.damageUpdater));
            break;
        case MoverWalk:
            Walk(kind, entity, m_MoveSystem.m_MoveEntityList, walk.found, fresh(m_MoveSystem.m_MoveEntityList));
            break;
        default:
            Walk(kind, entity, m_OrderSystem.m_orderList, walk.found, fresh(m_OrderSystem.m_orderList));
            break;
    }
}

}  // namespace Zorv
