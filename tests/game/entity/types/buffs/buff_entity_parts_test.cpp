// A buff entity answers for its own parts only and reports being destroyed while it still has
// an owner.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/types/buffs/buff.h"
#include "game/entity/types/buffs/buff_def.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(BuffEntityParts, OwnPartsOnlyAndAnOwnerAtDestruction) {
    HeadlessGame game;
    BuffDef def;
    auto buff = std::make_unique<Buff>(&def);
    Entity* entity = buff.get();
    EXPECT_NE(entity->GetIBuffPtr(), nullptr);
    EXPECT_NE(entity->GetIArchivePtr(), nullptr);
    EXPECT_NE(entity->GetICheckSumPtr(), nullptr);
    EXPECT_EQ(entity->GetIBuffContainerPtr(), nullptr);
    EXPECT_EQ(entity->GetIDamagePtr(), nullptr);
    EXPECT_EQ(entity->GetIAbilityPtr(), nullptr);
    EXPECT_EQ(entity->GetIPlayerOwnedPtr(), nullptr);
    EXPECT_EQ(buff->owner, nullptr);
    EXPECT_EQ(buff->firstSpawner, nullptr);
    EXPECT_EQ(buff->target, nullptr);
    // Its checksum is its running part's; printing it writes nothing.
    EXPECT_EQ(buff->ComputeCheckSum(), static_cast<const IBuff&>(*buff).GetCheckSum());
    buff->PrintCheckSum(nullptr);
    // Destroyed while still attached: reported, and destroyed all the same.
    AbilityTestEntity owner;
    buff->owner = &owner;
    ReportRecorder reports;
    buff.reset();
    EXPECT_EQ(reports.CountAsserts(u"owner == NULL"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
