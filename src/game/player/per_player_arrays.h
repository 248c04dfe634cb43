// One value per normal player (ten) or per quest player (eleven), with their stored form:
// the count under "playerCount" ("questPlayerCount"), then one "value" per element.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/container_archive.h"
#include "engine/datastructures/fixed_array.h"

namespace Zorv {

constexpr int kNormalPlayerCount = 10;
constexpr int kQuestPlayerCount = 11;

// A stored count other than the array's size is reported ("elementCount == data->Size()");
// entries beyond the array are read past so the archive stays in step.
template <class T, int N>
class PerPlayerArray : public FixedArray<T, N>, public Archivable {
public:
    PerPlayerArray() { Clear(); }

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedArray(CountLabel(), static_cast<FixedArray<T, N>&>(*this), ElementEntry(u"value"));
    }

    // Every element zero (false).
    void Clear() {
        for (T& value : *this) value = T{};
    }

private:
    static const Char* CountLabel() { return N == kQuestPlayerCount ? u"questPlayerCount" : u"playerCount"; }
};

class BoolPerNormalPlayerArray : public PerPlayerArray<bool, kNormalPlayerCount> {};

class FloatPerNormalPlayerArray : public PerPlayerArray<float, kNormalPlayerCount> {
public:
    // The sum of the Fletcher-32 of each element's bits.
    uint32_t GetCheckSum() const;
};

class IntPerNormalPlayerArray : public PerPlayerArray<int, kNormalPlayerCount> {
public:
    // The sum of the elements (wrapping).
    uint32_t GetCheckSum() const;
};

class FloatPerQuestPlayerArray : public PerPlayerArray<float, kQuestPlayerCount> {};

}  // namespace Zorv
