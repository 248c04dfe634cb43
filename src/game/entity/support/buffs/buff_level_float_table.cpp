/*
 * Gives bounds-guarded access to four floats, one per level, and archives them either as a nested
 * table or as one float. The writer and the reader must be passed the same hasLevels, since the
 * flag alone decides which shape stands under the key.
 */
#include "game/entity/support/buffs/buff_level_float_table.h"

#include "engine/debug/assert.h"

namespace Zorv {

float BuffLevelFloatTable::GetValue(int level) const {
    if (level < 0) return 0.0f;
    ZV_ASSERT_MSG(level < kLevelCount, u"i < MAX_SIZE");
    if (level >= kLevelCount) level = kLevelCount - 1;
    return values[level];
}

void BuffLevelFloatTable::SetValue(int level, float value) {
    ZV_ASSERT_MSG(level >= 0, u"i >= 0");
    ZV_ASSERT_MSG(level < kLevelCount, u"i < MAX_SIZE");
    if (level >= 0 && level < kLevelCount) values[level] = value;
}

void BuffLevelFloatTable::SetAll(float value) {
    for (float& v : values) v = value;
}

bool BuffLevelFloatTable::operator==(const BuffLevelFloatTable& other) const {
    for (int i = 0; i < kLevelCount; ++i) {
        if (!(values[i] == other.values[i])) return false;
    }
    return true;
}

void WriteLevelTableOrFloat(Archive& archive, bool hasLevels, const Char* key, BuffLevelFloatTable& table) {
    if (hasLevels) {
        archive.WriteObject(key, table);
    } else {
        // Levels 1 to 3 are dropped here: {5, 6, 7, 8} is written as 5 and comes back as {5, 5, 5,
        // 5}.
        archive.WriteFloat(key, table.values[0]);
    }
}

void ReadLevelTableOrFloat(Archive& archive, bool hasLevels, const Char* key, BuffLevelFloatTable& table) {
    if (hasLevels) {
        archive.ReadObject(key, table);
    } else {
        float value = table.values[0];
        archive.ReadFloat(key, value);
        table.SetAll(value);
    }
}

}  // namespace Zorv
