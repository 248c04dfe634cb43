// Which ships show lasting hull-damage effects: the large ships do; fighters and space mines
// never do.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/types/ships/space_mine.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

// One ship of each kind is made in the carrier game and asked through its damage part whether it
// can have persistent damage effects. The fighter needs a squad and the squad needs a carrier, so
// these are made in that order.
class PersistentDamageEffectsKindsTest : public Testing::CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        // The ability name is emptied, so the mine type does not refer to "MineDetonate".
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
    }
    void TearDown() override {
        game.ReleaseAll();
        CarrierTest::TearDown();
    }
};

TEST_F(PersistentDamageEffectsKindsTest, LargeShipsShowThemAndFightersAndMinesDoNot) {
    CapitalShip* carrier = NewCapitalShip(0);
    Squad* squad = NewSquad(*carrier);
    struct Case {
        std::string kind;
        Entity* entity;
        bool shows;
    };
    const Case cases[] = {
        {"capital ship", carrier, true},
        {"titan", NewTitan(0), true},
        {"fighter", AddFighter(*squad), false},
        {"space mine", game.Create("MineA"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(c.entity, nullptr);
        // Fighters and mines must have a damage part too, so their false is a real answer and not
        // a missing part.
        IDamage* damage = c.entity->GetIDamagePtr();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->CanHavePersistentDamageEffects(), c.shows);
    }
}

}  // namespace
}  // namespace Zorv
