/*
 * Walks a list of entities, which it frees none of, by handing them through Visit to a callback
 * from a kept position. Update decides how many visits fall on the tick; TakeFastVisits and
 * PeekVisits repeat its arithmetic, so a change to the counting belongs in all three. Add and
 * Remove pass both positions through At, which lets a callback change the list during a walk.
 * Loading goes ReadContents, then the entities, then ResolveReadIndexes, all before the next
 * Update.
 */
#include "game/entity/entity_stagger_updater.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"

namespace Zorv {

EntityStaggerUpdater::~EntityStaggerUpdater() { ZV_ASSERT_MSG(entities.size() == 0, u"entities.Size() == 0"); }

int EntityStaggerUpdater::At(int index) const {
    if (entities.empty()) return -1;
    // This also turns -1 into 0 once an entity is listed. A position of 4 after a removal that
    // leaves 4 entities becomes 0.
    if (index < 0 || index >= Size()) return 0;
    return index;
}

void EntityStaggerUpdater::Add(Entity* entity) {
    entities.push_back(entity);
    // The number is spent even when Insert refuses; gaps do no harm, as ranks are compared for
    // order alone.
    if (ranked && !ranks.Insert(entity, nextRank++)) twice = true;
    ++changes;
    slowPosition = At(slowPosition);
    fastPosition = At(fastPosition);
}

EntityStaggerUpdater::EntityList::iterator EntityStaggerUpdater::FindListed(const Entity* entity) {
    // A long list is ranked for its removals: its entities rank in list order, so the one
    // listed is found by its rank (each entity is listed once while the ranks hold).
    // (Once an entity was found listed twice, the list is only searched.)
    if (!ranked && !rankedRemovalsFailed && entities.size() >= kRankedRemovalSize && !CanRank()) {
        // Kept until Clear: Remove drops the ranks of a list with a double entry, so without this
        // flag such a list would be ranked anew, a pass over all of it, at each long-list removal.
        rankedRemovalsFailed = true;
    }
    if (!ranked || twice) return std::find(entities.begin(), entities.end(), entity);
    const uint64_t* rank = ranks.Find(entity);
    if (rank == nullptr) return entities.end();
    // Halving needs about 10 steps for 1000 entities. It works because Add gives the highest rank
    // to the end of the list and erasing keeps the order.
    const auto found = std::lower_bound(entities.begin(), entities.end(), *rank, [this](const Entity* listed, uint64_t wanted) {
        const uint64_t* known = ranks.Find(listed);
        return known != nullptr && *known < wanted;
    });
    ZV_ASSERT_MSG(found != entities.end() && *found == entity, u"a ranked entity is found at its rank");
    return found != entities.end() && *found == entity ? found : std::find(entities.begin(), entities.end(), entity);
}

void EntityStaggerUpdater::Remove(Entity* entity) {
    const auto found = FindListed(entity);
    if (found == entities.end()) return;
    entities.erase(found);
    ++changes;
    // Listed twice, the one left ranks anew with the others at the next ask.
    if (ranked) {
        if (twice) {
            ranked = false;
            twice = false;
        } else {
            ranks.Erase(entity);
        }
    }
    slowPosition = At(slowPosition);
    fastPosition = At(fastPosition);
    // Otherwise the fraction owed to the old entities would carry over to the next ones added, and
    // the state would differ from the one Clear leaves.
    if (entities.empty()) fastUpdateEntityCount = 0.0f;
}

void EntityStaggerUpdater::Clear() {
    entities.clear();
    ranks.Clear();
    ranked = false;
    twice = false;
    rankedRemovalsFailed = false;
    ++changes;
    slowPosition = -1;
    fastPosition = -1;
    fastUpdateEntityCount = 0.0f;
}

// Ranks the whole list when no ranks are held, else answers from the flags, which Add and Remove
// keep current.
bool EntityStaggerUpdater::CanRank() {
    if (!ranked) {
        ranks.Clear();
        twice = false;
        for (const Entity* listed : entities) {
            if (!ranks.Insert(listed, nextRank++)) twice = true;
        }
        ranked = true;
    }
    return !twice;
}

bool EntityStaggerUpdater::RankOf(const Entity* entity, uint64_t& rank) {
    if (!CanRank()) return false;
    const uint64_t* found = ranks.Find(entity);
    if (found == nullptr) return false;
    rank = *found;
    return true;
}

// The position is a reference to slowPosition or fastPosition itself, so an Add or Remove made by
// the callback corrects it in the middle of the loop.
void EntityStaggerUpdater::Visit(int& position, int count, EntityStaggerUpdateCallback* callback) {
    const bool prefetches = callback->prefetches;
    const int stages = callback->prefetchStages;
    for (int k = 0; k < count; ++k) {
        if (position < 0) continue;
        if (prefetches) {
            // The entities of the next visits, as the list stands now (a visit that changes
            // the list only makes a hint miss).
            const int size = Size();
            int ahead = position;
            // Hints stop at the last visit of this call. With 3 entities and position 2, stage 0
            // hints index 0 and stage 1 index 1.
            for (int stage = 0; stage < stages && k + stage + 1 < count; ++stage) {
                if (++ahead >= size) ahead = 0;
                callback->Prefetch(entities[static_cast<size_t>(ahead)], stage);
            }
        }
        // The callback may add or remove entities; the position is an index either way.
        callback->Update(entities[static_cast<size_t>(position)]);
        // The callback emptied the list. Moving on from -1 would leave 0 in an empty list, and the
        // next visit would read past its end.
        if (position < 0) continue;
        ++position;
        if (position >= Size()) position = 0;
    }
}

void EntityStaggerUpdater::Update(bool updateAll) {
    // A read index still pending means ResolveReadIndexes has not run since loading.
    ZV_ASSERT_MSG(slowReadIndex == -1, u"slowReadIndex == -1");
    ZV_ASSERT_MSG(fastReadIndex == -1, u"fastReadIndex == -1");
    const int count = Size();
    if (fastCallback != nullptr) {
        // A cycle below one tick would divide by zero (or visit without end): one tick it is.
        if (fastCycleTicks < 1) {
            ZV_ASSERT_MSG(false, u"fastCycleTicks >= 1");
            fastCycleTicks = 1;
        }
        // With 10 entities over 4 ticks, 2.5 are owed per tick: the first visits 2 and keeps 0.5,
        // the second reaches 3.0 and visits 3.
        fastUpdateEntityCount += static_cast<float>(count) / static_cast<float>(fastCycleTicks);
        const int n = updateAll ? count : Math::FloorToInt(fastUpdateEntityCount);
        Visit(fastPosition, n, fastCallback);
        // After updateAll this can go below zero: 0 + 2.5 - 10 = -7.5. The next ordinary tick
        // reaches -5, visits none, and subtracting -5 brings it back to 0.
        fastUpdateEntityCount -= static_cast<float>(n);
    }
    if (slowCallback != nullptr) {
        if (slowInterval < 1) {
            ZV_ASSERT_MSG(false, u"slowInterval >= 1");
            slowInterval = 1;
        }
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        // Holds for updateAll too, which widens the slow pass but does not bring it forward.
        // Without a time system the tick is 0, so the pass runs on each call.
        if (tick % slowInterval == 0) {
            const int n = updateAll ? count : (slowEntityCount < count ? slowEntityCount : count);
            Visit(slowPosition, n, slowCallback);
        }
    }
}

void EntityStaggerUpdater::TakeFastVisits(std::vector<Entity*>& visits) {
    visits.clear();
    ZV_ASSERT_MSG(slowReadIndex == -1, u"slowReadIndex == -1");
    ZV_ASSERT_MSG(fastReadIndex == -1, u"fastReadIndex == -1");
    ZV_ASSERT_MSG(slowCallback == nullptr, u"an updater whose fast visits are taken has no slow callback");
    if (fastCycleTicks < 1) {
        ZV_ASSERT_MSG(false, u"fastCycleTicks >= 1");
        fastCycleTicks = 1;
    }
    const int count = Size();
    // Same float steps as in Update, since the remainder is checksummed and saved.
    fastUpdateEntityCount += static_cast<float>(count) / static_cast<float>(fastCycleTicks);
    const int n = Math::FloorToInt(fastUpdateEntityCount);
    // As Visit goes when no visit changes the list.
    for (int k = 0; k < n; ++k) {
        if (fastPosition < 0) continue;
        visits.push_back(entities[static_cast<size_t>(fastPosition)]);
        ++fastPosition;
        if (fastPosition >= Size()) fastPosition = 0;
    }
    fastUpdateEntityCount -= static_cast<float>(n);
}

void EntityStaggerUpdater::PeekVisits(std::vector<Entity*>& fast, std::vector<Entity*>& slow) const {
    const int count = Size();
    if (count == 0) return;
    const auto peek = [&](int position, int n, std::vector<Entity*>& visits) {
        for (int k = 0; k < n && position >= 0; ++k) {
            visits.push_back(entities[static_cast<size_t>(position)]);
            if (++position >= count) position = 0;
        }
    };
    // Being const, this skips a cycle below one tick where Update would set it to 1.
    if (fastCallback != nullptr && fastCycleTicks >= 1) {
        // As Update counts them.
        float owed = fastUpdateEntityCount;
        owed += static_cast<float>(count) / static_cast<float>(fastCycleTicks);
        peek(fastPosition, std::min(Math::FloorToInt(owed), count), fast);
    }
    if (slowCallback != nullptr && slowInterval >= 1) {
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        if (tick % slowInterval == 0) peek(slowPosition, slowEntityCount < count ? slowEntityCount : count, slow);
    }
}

uint32_t EntityStaggerUpdater::GetCheckSum() const {
    // A position of -1 counts as 4294967295; unsigned addition wraps, so the sum stays defined.
    return static_cast<uint32_t>(slowPosition) + static_cast<uint32_t>(fastPosition) +
           CheckSum::Fletcher32(fastUpdateEntityCount);
}

void EntityStaggerUpdater::ReadContents(Archive& archive) {
    // Held apart from the positions because Add would pull a saved index of 7 back to 0 while the
    // list is still short.
    archive.ReadInt(u"slowIndex", slowReadIndex);
    archive.ReadInt(u"fastIndex", fastReadIndex);
    archive.ReadFloat(u"fastUpdateEntityCount", fastUpdateEntityCount);
}

void EntityStaggerUpdater::WriteContents(Archive& archive) {
    archive.WriteInt(u"slowIndex", slowPosition);
    archive.WriteInt(u"fastIndex", fastPosition);
    archive.WriteFloat(u"fastUpdateEntityCount", fastUpdateEntityCount);
}

void EntityStaggerUpdater::ResolveReadIndexes() {
    ZV_ASSERT_MSG(slowReadIndex < Size(), u"slowReadIndex < entities.Size()");
    ZV_ASSERT_MSG(fastReadIndex < Size(), u"fastReadIndex < entities.Size()");
    slowPosition = At(slowReadIndex);
    fastPosition = At(fastReadIndex);
    // Back to -1 for the asserts in Update. A second call without a new read would send both
    // positions to the first entity.
    slowReadIndex = -1;
    fastReadIndex = -1;
}

}  // namespace Zorv
