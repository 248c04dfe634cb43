// Arbitrary bytes as the gameplay constants ("Gameplay.constants"): the object
// "GameplayConstants" with its top-level values and every section, read as the constants
// system's load reads it, then the values the game derives from it (the planet rules, the
// tables looked up by a galaxy's game options). Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "game/entity/support/gameplay_constants_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    auto constants = std::make_unique<GameplayConstantsSystem>();
    Fuzz::ReadInputArchive(data, size, [&](Archive& archive) { archive.ReadObject(u"GameplayConstants", *constants); });
    PlanetRuleConstants rules;
    constants->FillPlanetRuleConstants(rules);
    return 0;
}
