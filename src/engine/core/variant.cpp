#include "engine/core/variant.h"

namespace Zorv {

// The one instance the program uses: the user settings.
template class Variant<256>;

}  // namespace Zorv
