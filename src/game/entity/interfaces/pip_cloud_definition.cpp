#include "game/entity/interfaces/pip_cloud_definition.h"

#include "game/entity/support/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kPipCloudTypeNames[] = {u"Planets", u"Modules", u"FriendlyShips", u"EnemyShips"};
static_assert(sizeof(kPipCloudTypeNames) / sizeof(kPipCloudTypeNames[0]) == PipCloudType::Count);
}  // namespace

const Char* PipCloudType::ToString(int value) { return ZV_ENUM_NAME(kPipCloudTypeNames, value); }
const EnumNames PipCloudType::kNames = {&PipCloudType::ToString, PipCloudType::Count, "struct Zorv::PipCloudType"};

}  // namespace Zorv
