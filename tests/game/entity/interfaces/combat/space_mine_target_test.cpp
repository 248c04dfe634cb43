// A space mine's target test: a null target and a mine without a first ability accept
// nothing; what counts as a mine: a space mine, and a planet module built in the mine role.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "support/headless_game.h"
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

TEST(SpaceMineKinds, AMineModuleCountsAsAMineAndOtherModulesDoNot) {
    Testing::HeadlessGame game;
    game.AddSampleDefinition("MineModule", "PlanetModuleStandard.entity",
                             {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"SPACEMINE\""}});
    game.AddSampleDefinition("ExtractorModule", "PlanetModuleStandard.entity");
    game.LoadRegistry();
    struct Case {
        const char* definition;
        bool mine;
    };
    const Case cases[] = {{"MineModule", true}, {"ExtractorModule", false}};
    for (const Case& c : cases) {
        Entity* module = game.Create(c.definition);
        ASSERT_NE(module, nullptr) << c.definition;
        ASSERT_NE(module->GetIPlanetModulePtr(), nullptr) << c.definition;
        EXPECT_EQ(IsSpaceMineEntity(module), c.mine) << c.definition;
    }
    Mine mine;
    EXPECT_TRUE(IsSpaceMineEntity(&mine));
    Entity plain(nullptr);
    EXPECT_FALSE(IsSpaceMineEntity(&plain));
    EXPECT_FALSE(IsSpaceMineEntity(nullptr));
}

}  // namespace
}  // namespace Zorv
