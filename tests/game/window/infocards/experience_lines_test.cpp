// The experience and ability-point lines of an own capital ship or titan: a titan's experience
// against its own table, and the present level of each ability in its slot, counted from one,
// with the abilities without a level left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"

namespace Zorv::Testing {
namespace {

// Both tests build their entities from definitions registered here. The second argument of Make is
// 0 for an entity whose card shows the own values and 1 for a foreign one.
class ExperienceLines : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        // Each pair gives a line of the sample and the line that replaces it, so all five ability
        // slots of this titan are emptied.
        game.AddSampleDefinition("TitanA", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
        game.AddSampleDefinition("ShipWithAbilities", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"LineAbilityA\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"LineAbilityB\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"LineAbilityD\""}});
        // The three abilities copy one sample and differ in their name string. The id made here,
        // such as IDS_LineAbilityA, must match a key in ExtraStrings, or the rows could not be
        // told apart as Storm, Calm and Surge.
        for (const char* name : {"LineAbilityA", "LineAbilityB", "LineAbilityD"}) {
            const std::string id = std::string("IDS_") + name;
            game.AddSampleDefinition(name, "AbilityArcStorm.entity",
                                     {{"nameStringID \"IDS_ABILITY_ARCSTORM_NAME\"", "nameStringID \"" + id + "\""}});
        }
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {{"IDS_LineAbilityA", "Storm"}, {"IDS_LineAbilityB", "Calm"}, {"IDS_LineAbilityD", "Surge"}};
    }
    CardPasses RunCard(Entity* entity, const std::function<void(EntityInfoCard&)>& section) {
        return Run<EntityInfoCard>(section, [entity](InfoCardPaintContext* paint) {
            return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
        });
    }
};

TEST_F(ExperienceLines, AnOwnTitanShowsItsExperienceAgainstItsOwnTable) {
    Entity* titan = Make("TitanA", 0);
    ASSERT_NE(titan, nullptr);
    ITitan* part = titan->GetITitanPtr();
    ASSERT_NE(part, nullptr);
    // The fraction shows that points are cut, not rounded: 40.9 must read 40, where rounding would
    // give 41.
    part->ExperiencePoints = 40.9f;
    part->m_ExperienceLevel = 2;
    // Read after the level is set, since the amount needed belongs to the present level; the cast
    // cuts its fraction as well.
    const int needed = static_cast<int>(part->GetExperienceNeededForNextLevel());
    CardPasses passes = RunCard(titan, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintExperience()); });
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"XP=40/" + StringConvert::FromUtf8(std::to_string(needed)));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"40"), g_HUDColor->highlight));
    EXPECT_EQ(passes.paintedHeight, 16) << "no gap of its own";

    // PaintExperience must still return true here although it paints no row, so its result tells
    // whether the section applies, not whether something was drawn.
    part->m_ExperienceLevel = 9;
    passes = RunCard(titan, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintExperience()); });
    EXPECT_TRUE(passes.rows.empty()) << "the last level shows no line, the section still applies";

    Entity* foreign = Make("TitanA", 1);
    passes = RunCard(foreign, [](EntityInfoCard& card) { EXPECT_FALSE(card.PaintExperience()); });
    EXPECT_TRUE(passes.rows.empty());
}

TEST_F(ExperienceLines, EachAbilityWithALevelShowsItCountedFromOneInSlotOrder) {
    Entity* ship = Make("ShipWithAbilities", 0);
    ASSERT_NE(ship, nullptr);
    IAbilityContainer* abilities = ship->GetIAbilityContainerPtr();
    ASSERT_NE(abilities, nullptr);
    // Abilities are created only when slot 0 is still empty. This has to come before the pointers
    // below are fetched, as they are asserted to be non-null.
    if (abilities->GetAbility(0) == nullptr) abilities->CreateAbilities(false);
    Entity* a = abilities->GetAbility(0);
    Entity* b = abilities->GetAbility(1);
    Entity* d = abilities->GetAbility(3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(d, nullptr);
    // Levels are stored from zero and shown from one, with -1 meaning no level: 2 reads as 3, 0
    // reads as 1, and -1 gives no row.
    a->GetIAbilityPtr()->level = 2;
    b->GetIAbilityPtr()->level = -1;
    d->GetIAbilityPtr()->level = 0;
    const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintAbilityPoints(); });
    const std::vector<std::u16string> texts = passes.Texts();
    // One row for the points and two for the abilities with a level; the assertion also guards the
    // indexing below.
    ASSERT_EQ(texts.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the number of points open.
    EXPECT_EQ(texts[0].rfind(u"Points=", 0), 0u);
    EXPECT_EQ(texts[1], u"Ability=Storm:3");
    EXPECT_EQ(texts[2], u"Ability=Surge:1") << "the slot without a level is left out";
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Storm"), g_HUDColor->subValue));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"3"), g_HUDColor->highlight));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Ability="), g_HUDColor->subValue)) << "subValue literals";
    // Three rows of 16 plus one gap, unlike the experience line, whose height is the bare 16 of
    // its row.
    EXPECT_EQ(passes.paintedHeight, 3 * 16 + kGap);
}

}  // namespace
}  // namespace Zorv::Testing
