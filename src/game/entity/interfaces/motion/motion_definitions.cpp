/*
 * Names the cohesion ranges for archive text and checks the mass a rigid body definition has read.
 */
#include "game/entity/interfaces/motion/motion_definitions.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Entries follow the enum's order, None = 0 to Far = 2; Invalid (-1) has none.
const Char* const kCohesionRangeNames[] = {u"None", u"Near", u"Far"};
}

const Char* CohesionRange::ToString(int value) { return ZV_ENUM_NAME(kCohesionRangeNames, value); }
const EnumNames CohesionRange::kNames = {&CohesionRange::ToString, CohesionRange::EnumSize,
                                         "CohesionRange"};

void CheckRigidBodyMass(float mass) { ZV_ASSERT_MSG(mass > 0.0f, u"m_mass > 0.f"); }

}  // namespace Zorv
