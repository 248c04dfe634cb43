/*
 * Adds one term per element into an unsigned 32-bit total, so overflow wraps and the element order
 * does not affect the result.
 */
#include "game/player/per_player_arrays.h"

#include "engine/archive/checksum.h"

namespace Zorv {

uint32_t FloatPerNormalPlayerArray::GetCheckSum() const {
    uint32_t sum = 0;
    for (const float value : *this) sum += CheckSum::Fletcher32(value);
    return sum;
}

uint32_t IntPerNormalPlayerArray::GetCheckSum() const {
    uint32_t sum = 0;
    for (const int value : *this) sum += static_cast<uint32_t>(value);
    return sum;
}

}  // namespace Zorv
