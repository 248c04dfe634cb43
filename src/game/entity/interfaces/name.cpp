#include "game/entity/interfaces/name.h"

namespace Zorv {

int IName::GetNameCheckSum() const {
    // Summed unsigned: a long name of high code units cannot overflow a signed sum.
    unsigned sum = 0;
    for (const Char* c = name.CStr(); *c != 0; ++c) sum += static_cast<unsigned>(*c);
    return static_cast<int>(sum);
}

}  // namespace Zorv
