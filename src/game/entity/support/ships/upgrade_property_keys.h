// The property lists of a starbase or titan upgrade stage. A stage holds one value per numeric
// property and one flag per bool property; the file holds a counted list of (property, value)
// objects and a counted list of the names of the flags that are set.
//
// Reading: a later entry of a property replaces an earlier one; an entry whose property has no
// slot (an unknown name reads as -1) is reported and dropped, never stored outside the table.
// Writing: the values that are not exactly 0 (a NaN counts as not 0) in property order, then
// the set flags in value order; so a converted file has its properties sorted, duplicates
// merged and zero entries dropped, and the stage reads back to the same values.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/entity/support/definition_keys.h"

namespace Zorv {

inline bool IsUpgradeSlotIndexValid(int index, int size) {
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    ZV_ASSERT_MSG(index < size, u"i < MAX_SIZE");
    return index >= 0 && index < size;
}

template <class Helper, class Io>
void TransferUpgradeProperties(Io& io, float* values, int valueCount, bool* flags, int flagCount,
                               const EnumNames& flagNames) {
    if constexpr (Io::Reading) {
        int count = 0;
        io.Count(u"upgradePropertyCount", count);
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            Helper entry;
            io.Object(u"upgradeProperty", entry);
            if (IsUpgradeSlotIndexValid(entry.propertyType, valueCount)) values[entry.propertyType] = entry.value;
        }
        int flagCountInFile = 0;
        io.Count(u"upgradeBoolPropertyCount", flagCountInFile);
        for (int i = 0; i < flagCountInFile && !io.GetArchive().HasFailed(); ++i) {
            int flag = -1;
            io.Enum(u"upgradeBoolProperty", flag, flagNames);
            if (IsUpgradeSlotIndexValid(flag, flagCount)) flags[flag] = true;
        }
    } else {
        int count = 0;
        for (int type = 0; type < valueCount; ++type) {
            if (values[type] != 0.0f) ++count;
        }
        io.Int(u"upgradePropertyCount", count);
        for (int type = 0; type < valueCount; ++type) {
            if (values[type] == 0.0f) continue;
            Helper entry;
            entry.propertyType = type;
            entry.value = values[type];
            io.Object(u"upgradeProperty", entry);
        }
        int setFlags = 0;
        for (int flag = 0; flag < flagCount; ++flag) {
            if (flags[flag]) ++setFlags;
        }
        io.Int(u"upgradeBoolPropertyCount", setFlags);
        for (int flag = 0; flag < flagCount; ++flag) {
            if (flags[flag]) io.Enum(u"upgradeBoolProperty", flag, flagNames);
        }
    }
}

}  // namespace Zorv
