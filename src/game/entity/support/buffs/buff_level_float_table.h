// One float per ability level (levels 0 to 3): how abilities, buff actions and some ship and
// bombing values are given per level.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

class BuffLevelFloatTable : public Archivable {
public:
    static constexpr int kLevelCount = 4;

    BuffLevelFloatTable() = default;
    virtual ~BuffLevelFloatTable() = default;
    BuffLevelFloatTable(const BuffLevelFloatTable&) = default;
    BuffLevelFloatTable& operator=(const BuffLevelFloatTable&) = default;

    // 0 for a level below 0. A level above 3 reports "i < MAX_SIZE" and reads the last level:
    // the table is never indexed past its end.
    float GetValue(int level) const;
    void SetValue(int level, float value);
    void SetAll(float value);

    // Keys "Level:0" to "Level:3", in that order.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        static const Char* const kKeys[kLevelCount] = {u"Level:0", u"Level:1", u"Level:2", u"Level:3"};
        for (int i = 0; i < kLevelCount; ++i) io.Float(kKeys[i], values[i]);
    }

    bool operator==(const BuffLevelFloatTable& other) const;

    float values[kLevelCount] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// The compact form of a level table whose holder says by a flag of its own whether levels are
// in use: with the flag set, the nested table under the key; with it clear, one float, the
// level-0 value, which reading copies into all four levels.
void WriteLevelTableOrFloat(Archive& archive, bool hasLevels, const Char* key, BuffLevelFloatTable& table);
void ReadLevelTableOrFloat(Archive& archive, bool hasLevels, const Char* key, BuffLevelFloatTable& table);

template <class Io>
void TransferLevelTableOrFloat(Io& io, bool hasLevels, const Char* key, BuffLevelFloatTable& table) {
    if constexpr (Io::Reading) {
        ReadLevelTableOrFloat(io.GetArchive(), hasLevels, key, table);
    } else {
        WriteLevelTableOrFloat(io.GetArchive(), hasLevels, key, table);
    }
}

}  // namespace Zorv
