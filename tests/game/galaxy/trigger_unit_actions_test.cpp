// The trigger actions that hand buffs to units: to every ship and starbase of one type, or to
// one unit, at the level the action names with its fraction dropped.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class TriggerUnitActions : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddSampleDefinition("BuffA", "BuffArcStorm.entity");
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("ShipB", "Frigate.entity");
        // Each pair replaces a piece of the sample's text. The starbase thereby loses its repair
        // ability and its two upgrade types, for which this fixture adds no definitions.
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.LoadRegistry();
    }
    void TearDown() override { g_MeshSystem->ClearMock(); }

    // The level of the first buff of BuffA on the entity (committed or just added); -1 without.
    static int BuffLevel(Entity* entity) {
        IBuffContainer* buffs = entity->GetIBuffContainerPtr();
        if (buffs == nullptr) return -1;
        for (const IBuffContainer::EntityList* list : {&buffs->GetAddedBuffs(), &buffs->GetBuffs()}) {
            for (Entity* buff : *list) {
                if (buff->GetDef() != nullptr && buff->GetDef()->name == EntityDefName(u"BuffA")) {
                    return buff->GetIBuffPtr()->GetLevel();
                }
            }
        }
        return -1;
    }
    // The buff's name goes into stringParam. The unit is left for the caller to set: defName for a
    // whole type, intParam for a single unit.
    static ITriggerAction Action(int type) {
        ITriggerAction action;
        action.type = static_cast<TriggerActionType::Enum>(type);
        action.stringParam = u"BuffA";
        return action;
    }
};

TEST_F(TriggerUnitActions, ABuffForAUnitTypeReachesEveryShipAndStarBaseOfThatTypeAtTheTruncatedLevel) {
    Entity* first = game.Create("ShipA");
    Entity* second = game.Create("ShipA");
    // ShipB comes from the same sample file as ShipA, so the two differ by definition name, and
    // that is what the action has to tell apart.
    Entity* other = game.Create("ShipB");
    Entity* base = game.Create("StarBaseA");
    // BuffLevel uses these pointers without a check, so a failed creation has to stop the test
    // here.
    for (Entity* e : {first, second, other, base}) ASSERT_NE(e, nullptr);

    ITriggerAction ships = Action(TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A);
    ships.defName.SetName(u"ShipA");
    // 2.9 tells dropping the fraction from rounding: rounding would give level 3, the test expects
    // 2.
    ships.floatParam = 2.9f;
    ships.Execute(game.GetGalaxy());
    EXPECT_EQ(BuffLevel(first), 2);
    EXPECT_EQ(BuffLevel(second), 2);
    EXPECT_EQ(BuffLevel(other), -1) << "another type";
    EXPECT_EQ(BuffLevel(base), -1);

    ITriggerAction bases = Action(TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A);
    bases.defName.SetName(u"StarBaseA");
    bases.floatParam = 1.0f;
    bases.Execute(game.GetGalaxy());
    EXPECT_EQ(BuffLevel(base), 1) << "starbases are in the list too";

    ITriggerAction nobody = Action(TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A);
    // No unit has this definition name, so the action finds nobody and the ShipB unit still has no
    // buff.
    nobody.defName.SetName(u"NoSuchUnit");
    nobody.Execute(game.GetGalaxy());
    EXPECT_EQ(BuffLevel(other), -1);
}

TEST_F(TriggerUnitActions, OneUnitGetsTheBuffAtTheTruncatedLevel) {
    Entity* ship = game.Create("ShipA");
    ASSERT_NE(ship, nullptr);
    ITriggerAction buff = Action(TriggerActionType::APPLY_BUFF_X_TO_TARGET_UNIT_A);
    // The target is a single unit, named by its entity id instead of by a definition.
    buff.intParam = ship->GetEntityID();
    // Again a fraction that rounding would carry up to 4, while the expected level is 3.
    buff.floatParam = 3.5f;
    buff.Execute(game.GetGalaxy());
    EXPECT_EQ(BuffLevel(ship), 3);
}

}  // namespace
}  // namespace Zorv::Testing
