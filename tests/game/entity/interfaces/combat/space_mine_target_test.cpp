// A space mine's target test: a null target and a mine without a first ability accept
// nothing.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class Mine : public Entity, public ISpaceMine, public IAbilityContainer {
public:
    Mine() : Entity(nullptr), ISpaceMine(this), IAbilityContainer(this, &names) {}
    ZV_ENTITY_PART(SpaceMine, ISpaceMine)
    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    IAbilityContainerDef names;
};

TEST(SpaceMineTarget, NoTargetAndAnEmptyFirstAbilitySlotAcceptNothing) {
    Mine mine;
    Entity target(nullptr);
    Testing::ReportRecorder reports;
    EXPECT_FALSE(mine.CanTarget(nullptr));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_FALSE(mine.CanTarget(&target));
    EXPECT_EQ(reports.CountAsserts(u"abilityWithTargetFilter != 0"), 1);
    // An ability in a later slot does not count: only the first slot's filter is asked.
    mine.m_abilities[1] = &target;
    EXPECT_FALSE(mine.CanTarget(&target));
    EXPECT_EQ(reports.CountAsserts(u"abilityWithTargetFilter != 0"), 2);
    mine.m_abilities[1] = nullptr;
}

}  // namespace
}  // namespace Zorv
