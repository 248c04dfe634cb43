// The starbase and titan upgrade cards: a track with a stage to go shows its status, price,
// time, the starbase's remaining levels and the changing properties (hidden ones and equal
// values left out, squads rounded down); a sent but unexecuted queue command makes the track
// full (maximum-stage form, a level used); a finished track shows no properties and the level
// line goes once no level is left, unless asked for always.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/ships/titan.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/upgrade_info_cards.h"
#include "support/report_recorder.h"
#include "support/star_base_test_entity.h"

namespace Zorv::Testing {
namespace {

using SP = StarBaseUpgradePropertyType;

// Runs the starbase and titan upgrade cards against real upgrade entities and compares the painted
// lines with short marker strings. SetUp edits the shared upgrade definition and then builds a
// starbase whose upgrade 0 is the track under test; the titan tests make their own entities
// instead. Tests move a track along by writing its current stage or pending queue changes
// directly, and a card built afterwards reads that state afresh. The base refers to the game's
// galaxy, so TearDown destroys it before the fixture takes the game down.
class UpgradeCardTest : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity");
        game.AddSampleDefinition("TitanUpgradeA", "TitanUpgrade.entity");
        // The names blanked here have no definition in this fixture. Emptying ability 4 leaves the
        // titan the four abilities at index 0 to 3, which are added below.
        game.AddSampleDefinition("TitanCard", "Titan.entity",
                                 {{"ability:4 \"TitanUltimate\"", "ability:4 \"\""},
                                  {"UpgradeType \"TitanUpgradeWeapons\"", "UpgradeType \"\""},
                                  {"UpgradeType \"TitanUpgradeHull\"", "UpgradeType \"\""}});
        // A titan whose four abilities tell themselves apart by their first cooldown.
        for (const auto& [slot, cooldown] : {std::pair{"A", "111"}, std::pair{"B", "222"}, std::pair{"C", "333"},
                                             std::pair{"D", "444"}}) {
            // The replacement rewrites the first level only: for slot B, "Level:0 60.000000"
            // becomes "Level:0 222.000000", and that number later shows whose card was painted.
            game.AddSampleDefinition(std::string("TitanAbility") + slot, "AbilityArcStorm.entity",
                                     {{"Level:0 60.000000", std::string("Level:0 ") + cooldown + ".000000"}});
        }
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
        game.AddSampleDefinition("BuffArcStormMark", "BuffArcStorm.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The templates expose each value slot by position. A slot left blank stays visible:
        // "Next=Hull:0>>500" has nothing between the two ">" because VALUE2 is empty.
        return {
            {"IDS_ISTARBASEUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS", "Status=*VALUE0*"},
            {"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_LASTSTAGEUPGRADED", "Done"},
            {"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_LASTSTAGEQUEUED", "AllQueued"},
            {"IDS_ISTARBASEUPGRADECANQUEUENEXTSTAGESTATUS_NOTENOUGHUPGRADEPOINTS", "NoPoints"},
            {"IDS_INFOCARD_STRINGINFO_COST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BUILDTIME", "Time=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STARBASEUPGRADE_UPGRADELEVELCOUNTS", "Levels=*VALUE0*"},
            {"IDS_STARBASEUPGRADEINFOCARD_PROPERTYVALUEITEM_MAXSTAGE", "Max=*VALUE0*:*VALUE1*"},
            {"IDS_STARBASEUPGRADEINFOCARD_PROPERTYVALUEITEM_NEXTSTAGE", "Next=*VALUE0*:*VALUE1*>*VALUE2*>*VALUE3*"},
            {"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXHULLPOINTS", "Hull"},
            {"IDS_STARBASEUPGRADEPROPERTYTYPE_FRIGATEBUILDRATE", "Build"},
            {"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXNUMSQUADS", "Squads"},
            {"IDS_ITITANUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS", "TitanStatus=*VALUE0*"},
            {"IDS_ITITANUPGRADE_CANUPGRADETONEXTSTAGESTATUS_NOTENOUGHUPGRADEPOINTS", "NoPoints"},
            {"IDS_TITANUPGRADEINFOCARD_PROPERTYVALUEITEM_NEXTSTAGE", "TNext=*VALUE0*:*VALUE1*>*VALUE2*>*VALUE3*"},
            {"IDS_TITANUPGRADEPROPERTYTYPE_WEAPONDAMAGE", "Damage"},
            {"IDS_TITANUPGRADEPROPERTYTYPE_MAXHULLPOINTS", "THull"},
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_LABEL_ABILITYCOOLDOWN", "Cooldown"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"UpgradeA"), -1);
        ASSERT_NE(dummy, nullptr);
        // Users see the definition as const, so the cast is needed to edit it. The edit reaches
        // the base's own track too, as the Squads line in the first test shows.
        auto* def = const_cast<IStarBaseUpgradeDef*>(dummy->GetIStarBaseUpgradePtr()->def);
        // 2.7 tells rounding down (2) from rounding to nearest (3). Stage 2 gets the same value,
        // so the step from stage 1 to 2 changes nothing and must drop the Squads line.
        def->stages[1].propertyValues[SP::MaxNumSquads] = 2.7f;
        def->stages[2].propertyValues[SP::MaxNumSquads] = 2.7f;
        base = std::make_unique<StarBaseTestEntity>(500);
        base->SetGalaxy(&game.GetGalaxy());
        base->starBaseDefinition.upgradeTypes.emplace_back(u"UpgradeA");
        base->starBaseDefinition.maxUpgradeLevelCount = 10;
        base->playerOwnerIndex = 0;
        // The definition is filled in before Initialize, and ProcessCreated runs after it, before
        // anything asks for upgrade 0.
        base->IStarBase::Initialize(0, nullptr);
        game.ProcessCreated();
        ASSERT_NE(base->GetUpgrade(0), nullptr);
    }
    void TearDown() override {
        base.reset();
        EntityCardFixture::TearDown();
    }
    // Returns a reference into the live upgrade entity, so a test's writes are what the next card
    // run sees.
    IStarBaseUpgrade& Track() { return *base->GetUpgrade(0)->GetIStarBaseUpgradePtr(); }
    CardPasses RunStarBaseCard() {
        Entity* upgrade = base->GetUpgrade(0);
        return Run<StarBaseUpgradeInfoCard>([](StarBaseUpgradeInfoCard& card) { card.Paint(); },
                                            [upgrade](InfoCardPaintContext* paint) {
                                                return StarBaseUpgradeInfoCard{paint, upgrade};
                                            });
    }

    std::unique_ptr<StarBaseTestEntity> base;
};

TEST_F(UpgradeCardTest, AStarBaseStageToGoShowsPriceTimeLevelsAndChangingProperties) {
    const CardPasses passes = RunStarBaseCard();
    // Measuring must not queue any drawing, and it must arrive at the same height that painting
    // then uses.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    std::vector<std::u16string> texts = passes.Texts();
    ASSERT_EQ(texts.size(), 6u);
    // rfind with position 0 is a starts-with test. Only the prefix is checked for status, cost and
    // time; the lines after them are compared whole.
    EXPECT_EQ(texts[0].rfind(u"Status=", 0), 0u);
    EXPECT_EQ(texts[1].rfind(u"Cost=", 0), 0u);
    EXPECT_EQ(texts[2].rfind(u"Time=", 0), 0u);
    // Remaining levels over the maximum: nothing is used yet, so 10 of 10, in the positive colour.
    EXPECT_EQ(texts[3], u"Levels=10 / 10");
    EXPECT_TRUE(SameColour(passes.rows[3].ColourOf(u"10 / 10"), g_HUDColor->positive));
    // The track is at stage 0, so the line goes from stage 0's hull value, 0, to stage 1's, 500.
    EXPECT_EQ(texts[4], u"Next=Hull:0>>500") << "the hidden weapon level gets no line";
    EXPECT_EQ(texts[5], u"Next=Squads:0>>2") << "squads rounded down";
    EXPECT_TRUE(SameColour(passes.rows[4].ColourOf(u"500"), g_HUDColor->positive));
}

TEST_F(UpgradeCardTest, ASentQueueCommandMakesTheTrackFullAndUsesALevel) {
    // One stage reached plus one pending makes 2, the last stage. Both count as used levels, so 10
    // - 2 = 8 remain, and hull shows the final 1000 in the maximum-stage form. Squads is missing
    // because it is 2.7 in both stages.
    Track().currentStage = 1;
    Track().pendingQueueChanges.Add(1);
    const CardPasses passes = RunStarBaseCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Status=AllQueued", u"Levels=8 / 10", u"Max=Hull:1000",
                                                           u"Max=Build:25%"}))
        << "no cost or time; only the properties that still change";
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"1000"), g_HUDColor->highlight));
    Track().pendingQueueChanges.Clear();
}

TEST_F(UpgradeCardTest, AFinishedTrackShowsNoPropertiesAndNoLevelLineOnceNoneIsLeft) {
    // The same two levels are used as with the pending command, so 8 remain again, but with
    // nothing pending the status reads Done instead of AllQueued.
    Track().currentStage = 2;
    EXPECT_EQ(RunStarBaseCard().Texts(), (std::vector<std::u16string>{u"Status=Done", u"Levels=8 / 10"}));
    // The maximum is read when the card paints, so lowering it after Initialize takes effect at
    // once: 2 - 2 = 0 levels left. The status then reports missing points although the track is
    // still at its last stage.
    base->starBaseDefinition.maxUpgradeLevelCount = 2;
    EXPECT_EQ(RunStarBaseCard().Texts(), std::vector<std::u16string>{u"Status=NoPoints"});

    const Entity* starBase = base.get();
    // The level line is painted by a static function that needs only the starbase and a context.
    // The card here just carries the context, which is why its upgrade may be null.
    const CardPasses always = Run<StarBaseUpgradeInfoCard>(
        [starBase](StarBaseUpgradeInfoCard& card) {
            StarBaseUpgradeInfoCard::PaintUpgradeLevelCounts(starBase, *card.context, true);
        },
        [](InfoCardPaintContext* paint) { return StarBaseUpgradeInfoCard{paint, nullptr}; });
    ASSERT_EQ(always.rows.size(), 1u);
    EXPECT_EQ(always.rows[0].Text(), u"Levels=0 / 2");
    // With none left the count turns to the negative colour, where 10 / 10 was positive.
    EXPECT_TRUE(SameColour(always.rows[0].ColourOf(u"0 / 2"), g_HUDColor->negative));
}

TEST_F(UpgradeCardTest, ATitanTrackShowsItsChangingPropertiesUntilItsLastStage) {
    Entity* upgrade = Make("TitanUpgradeA", -1);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upgrade->GetITitanUpgradePtr(), nullptr);
    // Builds a new card on each call, so the second run picks up the stage changed in between.
    const auto run = [&]() {
        return Run<TitanUpgradeInfoCard>([](TitanUpgradeInfoCard& card) { card.Paint(); },
                                         [upgrade](InfoCardPaintContext* paint) {
                                             return TitanUpgradeInfoCard{paint, upgrade};
                                         });
    };
    CardPasses passes = run();
    // No cost, time or level line here, unlike the starbase card. Weapon damage is written as a
    // percentage and hull as a whole number, both from stage 0 to stage 1.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"TitanStatus=NoPoints", u"TNext=Damage:0%>>10%",
                                                           u"TNext=THull:0>>500"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"NoPoints"), g_HUDColor->negative));

    // Stage 2 is the last one, so no next stage differs from it and only the status row is left.
    upgrade->GetITitanUpgradePtr()->currentStage = 2;
    passes = run();
    ASSERT_EQ(passes.rows.size(), 1u) << "current and next are the same stage: no property line";
}

TEST_F(UpgradeCardTest, ATitanStageRaisingAbilitiesBAndDShowsOnlyTheCardOfB) {
    Entity* titan = Make("TitanCard", 0);
    ASSERT_NE(titan, nullptr);
    {
        // The inner block ends the recorder's life right after creation, so it does not cover the
        // checks that follow.
        ReportRecorder quiet;  // the sample's entries name research absent here
        static_cast<Titan*>(titan)->OnCreated();
        game.ProcessCreated();
    }
    const IAbilityContainer* abilities = titan->GetIAbilityContainerPtr();
    ASSERT_NE(abilities, nullptr);
    ASSERT_NE(abilities->GetAbility(1), nullptr);
    ASSERT_NE(abilities->GetAbility(3), nullptr);
    Entity* upgrade = Make("TitanUpgradeA", 0);
    ASSERT_NE(upgrade, nullptr);
    ITitanUpgrade& track = *upgrade->GetITitanUpgradePtr();
    // The track is made on its own here, so it is tied by hand to the titan whose abilities the
    // card shows.
    track.titan = titan;
    // A new track stands at stage 0, which makes stages[1] the next stage. Raising both B and D
    // there forces the card to choose between them.
    auto& next = const_cast<ITitanUpgradeDef*>(track.def)->stages[1];
    next.propertyValues[TitanUpgradePropertyType::AbilityBLevel] = 1.0f;
    next.propertyValues[TitanUpgradePropertyType::AbilityDLevel] = 1.0f;
    const CardPasses passes = Run<TitanUpgradeInfoCard>(
        [](TitanUpgradeInfoCard& card) { card.Paint(); },
        [upgrade](InfoCardPaintContext* paint) { return TitanUpgradeInfoCard{paint, upgrade}; });
    // Joins the rows so that a text can be found wherever the ability card puts it; the line break
    // keeps a match from spanning two rows.
    std::u16string all;
    for (const std::u16string& text : passes.Texts()) all += text + u"\n";
    ASSERT_EQ(all.rfind(u"TitanStatus=", 0), 0u) << "the status line first";
    // The cooldown uses the buff template with its first two values blank, so "||222" is the third
    // value, the number given to slot B.
    EXPECT_NE(all.find(u"Cooldown=||222"), std::u16string::npos) << "B, the first raised ability in the order A to D";
    EXPECT_EQ(all.find(u"444"), std::u16string::npos) << "D's card is not shown";
    // A is not raised by this stage, so coming first in the order is not enough to be shown.
    EXPECT_EQ(all.find(u"111"), std::u16string::npos);
    // Damage and hull still change between these stages, as the previous test shows, so their
    // lines are missing because the ability card takes their place.
    EXPECT_EQ(all.find(u"TNext="), std::u16string::npos) << "no property lines beside the ability card";
}

}  // namespace
}  // namespace Zorv::Testing
