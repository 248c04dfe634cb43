// Which of an effect description's three names an entity gets, by its kind, and a state whose
// persistent effects are both unset.
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_effect_info.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

// The returned reference is compared by address, so the three members are told apart even though
// none of them has been given a name here.
TEST(BuffEffectSize, TheNameByTheEntitysKind) {
    BuffInstantActionState::BuffEffectInfo info;
    const ParticleSimulationDefinitionRef* small = &info.smallEffectName;
    const ParticleSimulationDefinitionRef* medium = &info.mediumEffectName;
    const ParticleSimulationDefinitionRef* large = &info.largeEffectName;
    // Without an entity there is no kind to ask for, and the small name is the answer rather than
    // a crash.
    EXPECT_EQ(&info.GetEffectNameForEntity(nullptr), small);
    struct Case {
        const char* what;
        bool frigate, fighter, capital, module, titan, starBase, planet;
        const ParticleSimulationDefinitionRef* name;
    };
    // Most rows set a single flag. The two-flag rows fix the order of precedence: a titan that is
    // also a capital ship gets the large name, not the medium one, and a module that is also a
    // starbase gets the large name too.
    const Case cases[] = {
        {"frigate", true, false, false, false, false, false, false, small},
        {"fighter", false, true, false, false, false, false, false, small},
        {"planet", false, false, false, false, false, false, true, small},
        {"capital ship", false, false, true, false, false, false, false, medium},
        {"planet module", false, false, false, true, false, false, false, medium},
        {"titan", false, false, false, false, true, false, false, large},
        {"titan that is also a capital ship", false, false, true, false, true, false, false, large},
        {"starbase", false, false, false, false, false, true, false, large},
        {"starbase module", false, false, false, true, false, true, false, large},
    };
    for (const Case& c : cases) {
        MotionParts parts;
        parts.frigate = c.frigate;
        parts.fighter = c.fighter;
        parts.capitalShip = c.capital;
        parts.planetModule = c.module;
        parts.titan = c.titan;
        parts.starBase = c.starBase;
        parts.planet = c.planet;
        TargetTestEntity entity(1, parts);
        // The streamed text names the failing row, since the two addresses alone would not tell
        // which kind went wrong.
        EXPECT_EQ(&info.GetEffectNameForEntity(&entity), c.name) << c.what;
    }
}

// A default reference holds two null pointers, so StopEffects has to cope with null and leave both
// as they were.
TEST(BuffEffectSize, StoppingAStateWithoutPersistentEffectsChangesNothing) {
    BuffReferenceToEffect reference;
    reference.StopEffects();
    EXPECT_EQ(reference.attachedEffect, nullptr);
    EXPECT_EQ(reference.beamEffect, nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
