// The end of a game with entities that no owner releases: a planet module made without a planet
// is still listed when the fixed release order and the players are done. The shut-down reports
// it, releases it and ends empty, without asking the attackers, movers or orders it already
// let go of (they are destroyed) about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GalaxyShutDown : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("DefenseModuleA", "PlanetModuleWeaponDefense.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(2);
    }
    Entity* Make(const std::string& definition, int owner) {
        Entity* entity = game.CreateInGlobalGame(definition);
        if (entity != nullptr && entity->GetIPlayerOwnedPtr() != nullptr) entity->GetIPlayerOwnedPtr()->playerOwnerIndex = owner;
        return entity;
    }
};

constexpr const char16_t* kLeftInItsList = u"m_EntityListOfType.At(entityType).Size() == 0";

TEST_F(GalaxyShutDown, AModuleWithoutAPlanetIsReportedAndReleasedAfterTheShipsAndPlanetsAreGone) {
    struct Case {
        std::vector<const char*> others;
        const char* module;
    };
    const Case cases[] = {
        {{"FrigateA"}, "ModuleA"},
        {{"PlanetA"}, "ModuleA"},
        {{"FrigateA", "FrigateA", "PlanetA"}, "ModuleA"},
        {{"FrigateA"}, "DefenseModuleA"},
        {{}, "DefenseModuleA"},
    };
    bool started = true;
    for (const Case& c : cases) {
        std::string label = c.module;
        for (const char* other : c.others) label += std::string(" ") + other;
        SCOPED_TRACE(label);
        if (!started) {
            ASSERT_TRUE(game.StartGlobalGame(11));
            game.CreateGlobalGamePlayers(2);
        }
        started = false;
        for (const char* other : c.others) ASSERT_NE(Make(other, 0), nullptr);
        ASSERT_NE(Make(c.module, 0), nullptr);
        ReportRecorder reports;
        game.StopGlobalGame();
        int leftInList = 0;
        for (const std::u16string& report : reports.Asserts()) {
            if (report == kLeftInItsList) {
                ++leftInList;
            } else {
                ADD_FAILURE() << StringConvert::ToUtf8(report);
            }
        }
        EXPECT_GE(leftInList, 1);
        const Galaxy& galaxy = game.GetGalaxy();
        for (int type = 0; type < EntityType::Count; ++type) {
            EXPECT_EQ(galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type)).Size(), 0) << type;
        }
        EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);
    }
}

}  // namespace
}  // namespace Zorv::Testing
