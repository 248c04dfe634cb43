/*
 * Pins the mapping between entity type numbers and their names in both directions, including the
 * null result outside the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity_def.h"
#include "game/entity/entity_type.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The sampled numbers are fixed here, so inserting or reordering a type ahead of one of them makes
// its row fail.
TEST(EntityTypeTest, NamesFollowTheTypeNumbers) {
    const struct {
        int value;
        const char16_t* name;
    } cases[] = {
        {-1, u"Invalid"},
        {0, u"Ability"},
        {1, u"Buff"},
        {6, u"Weapon"},
        {12, u"Formation"},
        {14, u"MissionAttackPlanet"},
        {25, u"PlanetConnection"},
        {31, u"PlanetModuleSpaceMine"},
        {32, u"PlanetModuleUserAbilityModule"},
        {44, u"MissionFosterRelationships"},
        {45, u"Trigger"},
        {46, u"MissionCaptureMinorFaction"},
    };
    for (const auto& c : cases) {
        // Checked with ASSERT because building a string from a null pointer on the next line would
        // be undefined.
        ASSERT_NE(EntityType::ToString(c.value), nullptr) << c.value;
        EXPECT_EQ(std::u16string(EntityType::ToString(c.value)), c.name) << c.value;
    }
}

TEST(EntityTypeTest, ValuesOutsideTheTableHaveNoNameAndNoReport) {
    ReportRecorder reports;
    // 47 and -2 are the nearest neighbours of the valid span, which runs from -1 to 46.
    EXPECT_EQ(EntityType::ToString(47), nullptr);
    EXPECT_EQ(EntityType::ToString(-2), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(EntityTypeTest, EveryNameConvertsBack) {
    ReportRecorder reports;
    // Starts at 0, leaving out "Invalid" at -1. Two types sharing a name would fail here, as one
    // name converts to only one value.
    for (int value = 0; value < EntityType::Count; ++value) {
        EXPECT_EQ(StringConvert::ToEnum(EntityType::ToString(value), EntityType::kNames.count,
                                        EntityType::kNames.toName, EntityType::kNames.typeName),
                  value);
    }
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
