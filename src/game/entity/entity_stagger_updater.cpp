#include "game/entity/entity_stagger_updater.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"

namespace Zorv {

EntityStaggerUpdater::~EntityStaggerUpdater() { ZV_ASSERT_MSG(entities.Size() == 0, u"entities.Size() == 0"); }

int EntityStaggerUpdater::IndexOf(const EntityList::Iterator& position) const {
    if (entities.IsEmpty()) return -1;
    int index = 0;
    for (EntityList::Iterator i = entities.Begin(); i != entities.End(); ++i, ++index) {
        if (i == position) return index;
    }
    return index;  // the end
}

EntityStaggerUpdater::EntityList::Iterator EntityStaggerUpdater::At(int index) const {
    if (entities.IsEmpty()) return entities.End();
    if (index < 0 || index >= entities.Size()) return entities.Begin();
    EntityList::Iterator i = entities.Begin();
    for (int k = 0; k < index; ++k) ++i;
    return i;
}

void EntityStaggerUpdater::Add(Entity* entity) {
    const int slowIndex = IndexOf(slowPosition);
    const int fastIndex = IndexOf(fastPosition);
    entities.PushBack(entity);
    slowPosition = At(slowIndex);
    fastPosition = At(fastIndex);
}

void EntityStaggerUpdater::Remove(Entity* entity) {
    EntityList::Iterator found = entities.Find(entity);
    if (found == entities.End()) return;
    const int slowIndex = IndexOf(slowPosition);
    const int fastIndex = IndexOf(fastPosition);
    entities.Erase(found);
    slowPosition = At(slowIndex);
    fastPosition = At(fastIndex);
    if (entities.IsEmpty()) fastUpdateEntityCount = 0.0f;
}

void EntityStaggerUpdater::Visit(EntityList::Iterator& position, int count, EntityStaggerUpdateCallback* callback) {
    for (int k = 0; k < count; ++k) {
        if (position == entities.End()) continue;
        callback->Update(*position);
        ++position;
        if (position == entities.End()) position = entities.Begin();
    }
}

void EntityStaggerUpdater::Update(bool updateAll) {
    ZV_ASSERT_MSG(slowReadIndex == -1, u"slowReadIndex == -1");
    ZV_ASSERT_MSG(fastReadIndex == -1, u"fastReadIndex == -1");
    const int count = entities.Size();
    if (fastCallback != nullptr) {
        // A cycle below one tick would divide by zero (or visit without end): one tick it is.
        if (fastCycleTicks < 1) {
            ZV_ASSERT_MSG(false, u"fastCycleTicks >= 1");
            fastCycleTicks = 1;
        }
        fastUpdateEntityCount += static_cast<float>(count) / static_cast<float>(fastCycleTicks);
        const int n = updateAll ? count : Math::FloorToInt(fastUpdateEntityCount);
        Visit(fastPosition, n, fastCallback);
        fastUpdateEntityCount -= static_cast<float>(n);
    }
    if (slowCallback != nullptr) {
        if (slowInterval < 1) {
            ZV_ASSERT_MSG(false, u"slowInterval >= 1");
            slowInterval = 1;
        }
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        if (tick % slowInterval == 0) {
            const int n = updateAll ? count : (slowEntityCount < count ? slowEntityCount : count);
            Visit(slowPosition, n, slowCallback);
        }
    }
}

uint32_t EntityStaggerUpdater::GetCheckSum() const {
    return static_cast<uint32_t>(IndexOf(slowPosition)) + static_cast<uint32_t>(IndexOf(fastPosition)) +
           CheckSum::Fletcher32(fastUpdateEntityCount);
}

void EntityStaggerUpdater::ReadContents(Archive& archive) {
    archive.ReadInt(u"slowIndex", slowReadIndex);
    archive.ReadInt(u"fastIndex", fastReadIndex);
    archive.ReadFloat(u"fastUpdateEntityCount", fastUpdateEntityCount);
}

void EntityStaggerUpdater::WriteContents(Archive& archive) {
    archive.WriteInt(u"slowIndex", IndexOf(slowPosition));
    archive.WriteInt(u"fastIndex", IndexOf(fastPosition));
    archive.WriteFloat(u"fastUpdateEntityCount", fastUpdateEntityCount);
}

void EntityStaggerUpdater::ResolveReadIndexes() {
    ZV_ASSERT_MSG(slowReadIndex < entities.Size(), u"slowReadIndex < entities.Size()");
    ZV_ASSERT_MSG(fastReadIndex < entities.Size(), u"fastReadIndex < entities.Size()");
    slowPosition = At(slowReadIndex);
    fastPosition = At(fastReadIndex);
    slowReadIndex = -1;
    fastReadIndex = -1;
}

}  // namespace Zorv
