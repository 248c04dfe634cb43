// The request status lines of a build button and the squad sections: each status's own text in
// "positive" or "negative" (the table is not in name order; a status outside it shows an empty
// text), no line without an acting entity, squads numbered afresh per type, fighters' hull, and
// the fighter build rate of a carrier slowed by combat.
#include <gtest/gtest.h>

#include "game/entity/support/combat/damage_data.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs the squad sections against carriers, squads and fighters wired up by hand. The tests write
// straight into the entities' lists, so a list they fill is noted in placed or filled and emptied
// again by TearDown.
class EntityCardSquads : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        // The three ability slots are blanked, so ShipA can be made without registering any
        // ability definitions.
        game.AddSampleDefinition("ShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        // Fighters need no research here.
        game.AddSampleDefinition("SquadFighters", "Squad.entity",
                                 {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSquads\"\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"}});
        // The bombers get a name string of their own, because two squad types that share one name
        // could not be told apart in the rows.
        game.AddSampleDefinition("SquadBombers", "Squad.entity",
                                 {{"nameStringID \"IDS_SQUAD_NAME\"", "nameStringID \"IDS_BOMBERS\""}});
        game.AddSampleDefinition("Fighter", "Fighter.entity");
    }
    // The formats are cut down to a short label and their placeholders, so a whole row can be
    // compared at once. Statuses without an entry here are expected to paint just the label.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_CANREQUESTSHIPSTATUS", "Ship=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_CANREQUESTSQUADSTATUS", "Squad=*VALUE0*"},
            {"IDS_CANREQUESTSHIPSTATUS_CANREQUEST", "yes"},
            {"IDS_CANREQUESTSHIPSTATUS_ALREADYHASTITAN", "has titan"},
            {"IDS_CANREQUESTSHIPSTATUS_NOPLAYEROWNER", "no owner"},
            {"IDS_CANADDSQUADREQUEST_CANADD", "room"},
            {"IDS_CANADDSQUADREQUEST_NOTENOUGHCOMMANDPOINTS", "full"},
            {"IDS_INFOCARD_SQUADOWNER_SQUADDETAILS", "*VALUE0*=*VALUE1*"},
            {"IDS_INFOCARD_SQUAD_FIGHTERDETAILS", "*VALUE0*=*VALUE1*"},
            {"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONSLOWEDAMOUNT", "Rate=*VALUE0*"},
            {"IDS_SQUAD_NAME", "Fighters"},
            {"IDS_BOMBERS", "Bombers"},
            {"IDS_INFOCARD_SQUAD_NOOWNER", "NoOwner"},
            {"IDS_INFOCARD_SQUAD_OWNER", "Owner=*VALUE0*"},
            {"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONSLOWEDDUETOCOMBAT", "Slowed"},
            {"IDS_INFOCARD_SQUAD_FIGHTERCONSTRUCTIONPERC", "Building=*VALUE0*:*VALUE1*"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The pointer to the data in force is kept, and the test works on a copy of it, so fields
        // other than the two set below keep their values.
        previousDamageData = &GetDamageData();
        damageData = *previousDamageData;
        // A penalty of -0.5 stretches the building time to 1.5 times, so the rate is 1 / 1.5 =
        // 0.667 and reads 67%, not 50%.
        damageData.InCombatFighterBuildRatePenalty = -0.5f;
        // The tests that damage a carrier run at tick 100, which is second 1. Damage at 0.5 then
        // lies half a second back, inside these 10 seconds, while damage at -100 lies 101 seconds
        // back, outside them.
        damageData.considerBeingDamagedTime = 10.0f;
        // The address of a member is installed, so TearDown has to put the earlier pointer back
        // before this fixture goes.
        SetDamageData(&damageData);
    }
    // Empties the hand-filled lists and restores the damage data before the base fixture's own
    // teardown, so that no hand-made link and no pointer into this object outlives the test.
    void TearDown() override {
        for (const auto& [owner, type] : placed) owner->GetSquadTypeInfo(type).squads.Clear();
        for (ISquad* squad : filled) squad->fighters.Clear();
        SetDamageData(previousDamageData);
        EntityCardFixture::TearDown();
    }
    // The card is built anew from whichever paint context Run passes in, so the measuring and the
    // painting pass each get a fresh record. The null builder and the two -1 ids stand for a card
    // without any build button behind it.
    CardPasses RunCard(Entity* entity, const std::function<void(EntityInfoCard&)>& section) {
        return Run<EntityInfoCard>(section, [entity](InfoCardPaintContext* paint) {
            return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
        });
    }
    // Puts the squad into the carrier's list for that type directly, without a request or building
    // time. The carrier must have a squad owner part, since the pointer is used unchecked. Placing
    // twice in one type notes the pair twice, which does no harm: the list is just cleared twice.
    void Place(Entity* carrier, int type, Entity* squad) {
        ISquadOwner* owner = carrier->GetISquadOwnerPtr();
        owner->GetSquadTypeInfo(type).squads.PushBack(squad);
        placed.emplace_back(owner, type);
    }

    DamageData damageData;
    const DamageData* previousDamageData = nullptr;
    std::vector<std::pair<ISquadOwner*, int>> placed;
    // Squads whose fighter lists a test has filled. A squad is added before the first ASSERT that
    // could leave the test early, so its list is emptied on failure too.
    std::vector<ISquad*> filled;
};

TEST_F(EntityCardSquads, EachShipStatusHasItsOwnTextAndOnlyZeroIsPositive) {
    Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"FrigateA"), -1);
    const struct {
        int status;
        const Char* text;
        // A pointer to the member rather than a colour, so the table names the field and the value
        // is read from g_HUDColor at the moment of comparison.
        Color HUDColor::*colour;
    } cases[] = {
        {0, u"Ship=yes", &HUDColor::positive},
        {10, u"Ship=has titan", &HUDColor::negative},
        {12, u"Ship=no owner", &HUDColor::negative},
        {13, u"Ship=", &HUDColor::negative},
        {-1, u"Ship=", &HUDColor::negative},
    };
    ReportRecorder reports;
    for (const auto& c : cases) {
        const int status = c.status;
        const CardPasses passes =
            RunCard(dummy, [status](EntityInfoCard& card) { card.PaintCanRequestShipStatusLine(status); });
        ASSERT_EQ(passes.rows.size(), 1u) << status;
        EXPECT_EQ(passes.rows[0].Text(), c.text);
        // An empty status text may leave the label as the row's single piece, and then there is no
        // value whose colour could be compared.
        if (passes.rows[0].pieces.size() > 1) {
            EXPECT_TRUE(SameColour(&passes.rows[0].pieces[1].colour, g_HUDColor->*c.colour)) << status;
        }
        // The line keeps its full height of 16 and its gap even when the status text is empty.
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    }
}

TEST_F(EntityCardSquads, WithoutAnActingEntityNoStatusIsShown) {
    g_Selection.SelectOnly(nullptr);
    // Both sections run on all three dummies, so a section that does not fit its entity must stay
    // silent as well, for example the squad section on a frigate.
    for (const Char* name : {u"FrigateA", u"ShipA", u"SquadFighters"}) {
        Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(name), -1);
        const CardPasses passes = RunCard(dummy, [](EntityInfoCard& card) {
            card.PaintCanRequestShipStatus();
            card.PaintSquad();
        });
        // Zero means that not even a closing gap was added.
        EXPECT_EQ(passes.paintedHeight, 0);
    }
}

TEST_F(EntityCardSquads, ASquadButtonTellsWhetherTheSubSelectedCarrierHasRoomLeft) {
    Entity* carrier = Make("ShipA", 0);
    ISquadOwner* owner = carrier->GetISquadOwnerPtr();
    ASSERT_NE(owner, nullptr);
    ASSERT_GT(owner->GetMaxNumSquads(), 0);
    g_Selection.SelectOnly(carrier);
    // The squad button asks about the entity that would carry out ManageSquads, so the test first
    // makes sure that the selection really yields this carrier.
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::ManageSquads), carrier);
    Entity* button = game.GetRegistry().GetDummyEntity(EntityDefName(u"SquadFighters"), -1);
    // Paints the button's squad section and returns its one row by value, because the passes die
    // with the call. It uses EXPECT, since ASSERT needs a function returning void, and so has to
    // cover the empty result itself.
    const auto status = [&] {
        const CardPasses passes = RunCard(button, [](EntityInfoCard& card) { card.PaintSquad(); });
        EXPECT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
        return passes.rows.empty() ? CardRow{} : passes.rows[0];
    };
    // The carrier's own answer is checked first, so a wrong text below points at the card and not
    // at the carrier.
    ASSERT_EQ(owner->GetCanAddSquadRequest(0, false, UISimulationContext::UI), CanAddSquadRequest::CanAdd);
    CardRow row = status();
    EXPECT_EQ(row.Text(), u"Squad=room");
    EXPECT_TRUE(SameColour(row.ColourOf(u"room"), g_HUDColor->positive));

    // Requested squads count against the maximum like existing ones: with as many requests as the
    // maximum the carrier is full, although it holds no squad yet.
    owner->GetSquadTypeInfo(0).numRequested = owner->GetMaxNumSquads();
    row = status();
    EXPECT_EQ(row.Text(), u"Squad=full");
    EXPECT_TRUE(SameColour(row.ColourOf(u"full"), g_HUDColor->negative));
    owner->GetSquadTypeInfo(0).numRequested = 0;
    g_Selection.SelectOnly(nullptr);
}

// Two squads go into type 0 and one into type 2, while types 1 and 3 stay empty and add nothing. A
// counter that ran on across the types would call the last one "Bombers 3".
TEST_F(EntityCardSquads, SquadNumbersStartAgainForEachType) {
    Entity* carrier = Make("ShipA", 0);
    Place(carrier, 0, Make("SquadFighters", 0));
    Place(carrier, 0, Make("SquadFighters", 0));
    Place(carrier, 2, Make("SquadBombers", 0));
    const CardPasses passes = RunCard(carrier, [](EntityInfoCard& card) {
        for (int type = 0; type < 4; ++type) card.PaintSquadsOfType(type);
    });
    ASSERT_EQ(passes.rows.size(), 3u);
    EXPECT_EQ(passes.rows[0].pieces[0].text, u"Fighters 1");
    EXPECT_EQ(passes.rows[1].pieces[0].text, u"Fighters 2");
    EXPECT_EQ(passes.rows[2].pieces[0].text, u"Bombers 1");
    EXPECT_EQ(passes.paintedHeight, 3 * 16) << "no gap after the squads";
}

TEST_F(EntityCardSquads, ACarrierInCombatBuildsFightersAtTwoThirdsInNegative) {
    Entity* carrier = Make("ShipA", 0);
    const auto rate = [carrier](EntityInfoCard& card) { card.PaintFighterConstructionRate(carrier, true); };
    // The first run takes place before any damage is set. At the normal rate even the leading gap
    // is left out, so the height is 0.
    EXPECT_EQ(RunCard(carrier, rate).paintedHeight, 0) << "at the normal rate nothing";
    game.SetGameTick(100);
    // Damage at second 0.5, seen from second 1, puts the carrier in combat.
    carrier->GetIDamagePtr()->lastTimeDamaged = 0.5f;
    const CardPasses passes = RunCard(carrier, rate);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"Rate=67%");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"67%"), g_HUDColor->negative));
    EXPECT_EQ(passes.rows[0].top, kGap) << "the gap comes first";
}

TEST_F(EntityCardSquads, AFightersHullReadsAsAClampedPercentage) {
    Entity* squad = Make("SquadFighters", 0);
    Entity* wreck = Make("Fighter", 0);
    Entity* healthy = Make("Fighter", 0);
    ASSERT_NE(wreck->GetIDamagePtr(), nullptr);
    wreck->GetIDamagePtr()->hullPoints = 0.0f;
    // Three times the maximum would read 300% without the upper clamp, and the wreck's 0 covers
    // the lower end.
    healthy->GetIDamagePtr()->hullPoints = healthy->GetIDamagePtr()->GetMaxHullPoints(healthy->GetGalaxy()) * 3.0f;
    ISquad* part = squad->GetISquadPtr();
    // The list starts empty, so the two rows below can belong to no other fighters.
    part->fighters.Clear();
    part->fighters.PushBack(wreck);
    part->fighters.PushBack(healthy);
    filled.push_back(part);
    const CardPasses passes = RunCard(squad, [](EntityInfoCard& card) { card.PaintSquadFighters(); });
    ASSERT_EQ(passes.rows.size(), 2u);
    EXPECT_EQ(passes.rows[0].pieces.back().text, u"0%");
    EXPECT_TRUE(SameColour(&passes.rows[0].pieces.back().colour, g_HUDColor->minHull));
    EXPECT_EQ(passes.rows[1].pieces.back().text, u"100%");
    EXPECT_TRUE(SameColour(&passes.rows[1].pieces.back().colour, g_HUDColor->maxHull));
    EXPECT_EQ(passes.paintedHeight, 2 * 16 + kGap);
}

// One squad passes through three states in turn: no carrier, a carrier in combat while the squad
// is short of fighters, and a carrier at peace with a full squad. Each run builds on the state
// left by the one before.
TEST_F(EntityCardSquads, ALiveSquadNamesItsCarrierItsSlowedBuildingAndItsNextFighter) {
    Entity* squad = Make("SquadFighters", 0);
    ASSERT_NE(squad, nullptr);
    ISquad* part = squad->GetISquadPtr();
    part->fighters.Clear();
    filled.push_back(part);
    const auto owner = [](EntityInfoCard& card) { card.PaintSquadOwner(); };

    // No carrier: the no-owner text alone, then a gap.
    part->m_owner = nullptr;
    CardPasses passes = RunCard(squad, owner);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"NoOwner"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"NoOwner"), g_HUDColor->negative));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    // A carrier in combat, the squad one fighter short.
    Entity* carrier = Make("ShipA", 0);
    // Only the squad's link to its carrier is set. The carrier's own squad list stays untouched,
    // so Place and its clean-up are not needed.
    part->m_owner = carrier;
    part->fighterConstructionPerc = 0.25f;
    game.SetGameTick(100);
    carrier->GetIDamagePtr()->lastTimeDamaged = 0.5f;
    passes = RunCard(squad, owner);
    ASSERT_EQ(passes.rows.size(), 4u);
    // rfind with position 0 can match at the very start alone, so this reads as "starts with". The
    // carrier's name behind the label is left open.
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Owner=", 0), 0u);
    EXPECT_EQ(passes.rows[1].Text(), u"Slowed");
    // The tops add up row by row: 0, then 16 + gap, then 32 + gap because the rate gets no gap,
    // then 48 + 2 gaps. The last row and its gap end the card at 64 + 3 gaps.
    EXPECT_EQ(passes.rows[1].top, 16 + kGap);
    EXPECT_EQ(passes.rows[2].Text(), u"Rate=67%");
    EXPECT_EQ(passes.rows[2].top, 2 * 16 + kGap) << "the rate follows the slowed text without a gap";
    EXPECT_EQ(passes.rows[3].Text().rfind(u"Building=", 0), 0u);
    EXPECT_NE(passes.rows[3].ColourOf(u"25%"), nullptr);
    EXPECT_TRUE(SameColour(passes.rows[3].ColourOf(u"25%"), g_HUDColor->highlight));
    EXPECT_EQ(passes.rows[3].top, 3 * 16 + 2 * kGap);
    EXPECT_EQ(passes.paintedHeight, 4 * 16 + 3 * kGap);

    // Out of combat with every fighter present: no rate and no progress, still the last gap.
    carrier->GetIDamagePtr()->lastTimeDamaged = -100.0f;
    const int full = part->GetMaxNumFighters();
    ASSERT_GT(full, 0);
    // The progress line depends on a missing fighter, so the squad is filled to exactly its own
    // maximum.
    for (int i = 0; i < full; ++i) part->fighters.PushBack(Make("Fighter", 0));
    passes = RunCard(squad, owner);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Owner=", 0), 0u);
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    // The link was set by hand and is not covered by TearDown, so it is taken back here.
    part->m_owner = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
