#include "game/entity/interfaces/orders/game_event.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

namespace {

constexpr int kCurrentCount = GameEventId::Count;
// Saved games from version 38 to 192 hold 221 event ids; six ids were added after them, each
// in front of the old entry listed here.
constexpr int kCount192 = 221;
constexpr int kInsertedBefore192[] = {167, 178, 182, 194, 195, 202};
// Version 37 lacks one id in front of old entry 43, version 36 one more in front of 34.
constexpr int kCount37 = 220;
constexpr int kInsertedBefore37 = 43;
constexpr int kCount36 = 219;
constexpr int kInsertedBefore36 = 34;

// Reads "lastGameEventTimeCount" and that many "lastGameEventTime" values into the table,
// which is expected to hold `expected` of them. Entries beyond the table are read and dropped.
template <int N>
void ReadTimes(Archive& archive, FixedArray<float, N>& table, int expected) {
    int elementCount = 0;
    archive.ReadInt(u"lastGameEventTimeCount", elementCount);
    ZV_ASSERT_MSG(elementCount == expected, u"elementCount == data->Size()");
    for (int i = 0; i < elementCount && !archive.HasFailed(); ++i) {
        float time = 0.0f;
        archive.ReadFloat(u"lastGameEventTime", time);
        if (i < expected) table[i] = time;
    }
}

// Copies the old entries in order, skipping one new id in front of each listed old entry.
template <int N, size_t K>
void CopyWithInsertions(const FixedArray<float, N>& old, const int (&insertedBefore)[K],
                        FixedArray<float, kCurrentCount>& table, int oldCount) {
    int skipped = 0;
    for (int i = 0; i < oldCount; ++i) {
        while (static_cast<size_t>(skipped) < K && insertedBefore[skipped] <= i) ++skipped;
        table[i + skipped] = old[i];
    }
}

}  // namespace

void IGameEvent::ReadContents(Archive& archive, int savedGameVersion) {
    if (savedGameVersion == -1 || savedGameVersion >= 193) {
        ReadTimes(archive, lastGameEventTime, kCurrentCount);
    } else if (savedGameVersion >= 38) {
        FixedArray<float, kCount192> old;
        ReadTimes(archive, old, kCount192);
        CopyWithInsertions(old, kInsertedBefore192, lastGameEventTime, kCount192);
    } else if (savedGameVersion == 37) {
        FixedArray<float, kCount37> old;
        ReadTimes(archive, old, kCount37);
        const int insertedBefore[] = {kInsertedBefore37};
        CopyWithInsertions(old, insertedBefore, lastGameEventTime, kCount37);
    } else if (savedGameVersion == 36) {
        FixedArray<float, kCount36> old;
        ReadTimes(archive, old, kCount36);
        const int insertedBefore[] = {kInsertedBefore36};
        CopyWithInsertions(old, insertedBefore, lastGameEventTime, kCount36);
    }
    // Saved games from version 35 and older hold no event times.
}

void IGameEvent::WriteContents(Archive& archive) const {
    const bool isSnapshot = !EntityArchive::IsUserInterfaceStateSaved();
    archive.WriteInt(u"lastGameEventTimeCount", kCurrentCount);
    for (int i = 0; i < kCurrentCount; ++i) {
        archive.WriteFloat(u"lastGameEventTime", isSnapshot ? 0.0f : lastGameEventTime[i]);
    }
}

}  // namespace Zorv
