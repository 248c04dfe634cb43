/*
 * Ties the pip cloud categories to the names that stand for them in archives, and reads the pip
 * layout of an empire-window row key by key.
 */
#include "game/entity/interfaces/pip_cloud_definition.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// The position in the table is the enum value, so Modules (1) gives the second name. The assertion
// below checks the number of names, not their order, so a new category must go in the same place
// in both.
const Char* const kPipCloudTypeNames[] = {u"Planets", u"Modules", u"FriendlyShips", u"EnemyShips"};
static_assert(sizeof(kPipCloudTypeNames) / sizeof(kPipCloudTypeNames[0]) == PipCloudType::Count);
}  // namespace

const Char* PipCloudType::ToString(int value) { return ZV_ENUM_NAME(kPipCloudTypeNames, value); }
const EnumNames PipCloudType::kNames = {&PipCloudType::ToString, PipCloudType::Count, "PipCloudType"};

void PipCloudEmpireWindowRenderDef::ReadContents(Archive& archive) {
    archive.ReadPoint(u"pipRootOffset", pipRootOffset);
    archive.ReadSize(u"pipSize", pipSize);
    archive.ReadInt(u"pipSpacing", pipSpacing);
    archive.ReadSize(u"borderSize", borderSize);
    archive.ReadInt(u"minHPips", minHPips);
    archive.ReadInt(u"maxVPips", maxVPips);
    archive.ReadSingleLine(u"cloudBackdropCursorOver", cloudBackdropCursorOver);
    archive.ReadSingleLine(u"cloudBackdropSelected", cloudBackdropSelected);
}

void PipCloudEmpireWindowRenderDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

}  // namespace Zorv
