// The header of an entity group on a card, read from outside: whose entities these are (one
// player's name, the allied notice, the enemy notice or nothing) and what they are (planet
// modules, planets or ships), for mixtures of owners and friends; and the counted and uncounted
// item lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/player/entity_group.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_group_info_card.h"

namespace Zorv::Testing {
namespace {

// Paints the header or the item lines of an entity group through EntityGroupInfoCard and checks
// the rows that come out: their text, the colour of single pieces, their position and the height.
// Header tests pass entities to RunHeader or RunItems, which refill the shared group, and Run then
// hands a Painter to the section callback and returns the rows with the measured and the painted
// height. SetUp fixes names and treaties, so player 0 has two friends and one foe unless a test
// changes that. EntityGroupLines builds on the same fixture but pushes hand-made items into the
// group, so it must clear the group itself before each test's run.
class EntityGroupHeader : public EntityCardFixture {
protected:
    // The ownership cases need four players: the local one, two friends of it to make a group of
    // several allies, and one without a treaty.
    int PlayerCount() const override { return 4; }
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
    }
    // The header template puts each value in its own brackets, so a missing owner shows as "[]"
    // and cannot be mistaken for a missing content word. In the counted item template VALUE1 is
    // the name, VALUE2 the count behind an "x", and the last two hold the column of the chosen
    // mode.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_ENTITYGROUPINFOCARD_HEADER", "[*VALUE0*][*VALUE1*]"},
            {"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ALLIED", "allied"},
            {"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ENEMY", "enemy"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETMODULES", "modules"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETS", "planets"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_SHIPS", "ships"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHOUTCOUNT", "*VALUE0* *VALUE1* *VALUE2* *VALUE3*"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "*VALUE0* *VALUE1* x*VALUE2* *VALUE3* *VALUE4*"},
            {"IDS_ENTITYGROUPINFOCARD_EXCEEDEDMAXITEMCOUNT", "More"},
            {"IDS_FRIGATE_NAME", "Frigate"},
        };
    }
    // The base set-up has to run first, since the treaties and names below are written into
    // players reached through g_Game.
    void SetUp() override {
        EntityCardFixture::SetUp();
        // Player 0 is at this machine; player 1 and player 2 keep a truce with it, player 3 none.
        for (int other : {1, 2}) {
            // Each player keeps its own record of the other, so a mutual truce takes two calls.
            Befriend(0, other);
            Befriend(other, 0);
        }
        for (int i = 0; i < 4; ++i) {
            // One digit is added to the character '0', which gives P0 to P3; the scheme holds for
            // indices up to 9. The header cases expect exactly these names.
            const std::u16string name = std::u16string(u"P") + static_cast<char16_t>(u'0' + i);
            PlayerOf(i).name = name.c_str();
        }
    }
    // The index must be that of an existing player, 0 to 3 here, because the chain is dereferenced
    // without a check.
    IPlayer& PlayerOf(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }
    // Writes one direction only: what player "index" holds about "other". The other player's
    // record stays as it was.
    void Befriend(int index, int other) {
        PlayerOf(index).GetAlliance().GetAllianceStatus(other, AllianceType::CeaseFire).isAllied = true;
    }
    // Holds what a card is built from instead of a card: the callbacks construct an
    // EntityGroupInfoCard from these pointers whenever they run. Both pointers are borrowed and
    // must stay valid until Run returns.
    struct Painter {
        const EntityGroup* group;
        InfoCardPaintContext* paint;
        bool header;
    };
    CardPasses RunHeader(const std::vector<Entity*>& entities) {
        // Starts from an empty group, because several tests call this more than once and entities
        // of the earlier call would otherwise still count towards the owner and the content word.
        group = EntityGroup();
        for (Entity* entity : entities) group.AddEntity(entity, true);
        return Run<Painter>(
            [](Painter& p) { EntityGroupInfoCard(*p.paint, *p.group, p.paint->alpha).PaintHeader(); },
            [this](InfoCardPaintContext* paint) { return Painter{&group, paint, true}; });
    }
    // Takes the same path as RunHeader but paints the item lines. The two fixed flags are those
    // that RunLines calls usePlayerColors and includeLocalPlayer, so here lines take player
    // colours and the local player's entities are listed.
    CardPasses RunItems(const std::vector<Entity*>& entities, int mode) {
        group = EntityGroup();
        for (Entity* entity : entities) group.AddEntity(entity, true);
        return Run<Painter>(
            [mode](Painter& p) { EntityGroupInfoCard(*p.paint, *p.group, p.paint->alpha).PaintItems(mode, true, true); },
            [this](InfoCardPaintContext* paint) { return Painter{&group, paint, false}; });
    }
    // A member and not a local, so that the address given to each Painter outlives the function
    // that fills the group.
    EntityGroup group;
};

// A single owner is named, whether friend, foe or the local player, and unowned entities beside it
// do not change that. With several owners the allied notice appears only when all are friends; a
// foe, the local player's own ship or an unowned entity in the mixture leaves the owner blank.
TEST_F(EntityGroupHeader, TheOwnershipFollowsTheOwnersAndTheirFriendship) {
    // Checks the treaties of SetUp first, so that a broken truce stops the test here and does not
    // show up as a puzzling header further down.
    ASSERT_TRUE(PlayerOf(0).GetAlliance().IsFriendlyToPlayer(1));
    ASSERT_FALSE(PlayerOf(0).GetAlliance().IsFriendlyToPlayer(3));
    struct Case {
        const char* what;
        std::vector<int> owners;
        std::u16string header;
    };
    // Reading two rows: owners {-1, 2} have one real player, so the header is "[P2][ships]";
    // owners {-1, 1, 2} have two friends, yet the unowned ship keeps the allied notice away and
    // the result is "[][ships]".
    const Case cases[] = {
        {"one allied player's frigates", {1, 1}, u"[P1][ships]"},
        {"two friendly players", {1, 2}, u"[allied][ships]"},
        {"friend and foe", {1, 3}, u"[][ships]"},
        {"an own ship among friends", {0, 1, 2}, u"[][ships]"},
        {"an own ship among foes", {0, 3}, u"[][ships]"},
        {"one enemy", {3}, u"[P3][ships]"},
        {"only own ships", {0}, u"[P0][ships]"},
        {"unowned beside one player", {-1, 2}, u"[P2][ships]"},
        {"unowned alone", {-1}, u"[][ships]"},
        {"unowned beside two friends", {-1, 1, 2}, u"[][ships]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entity*> entities;
        for (int owner : c.owners) {
            Entity* frigate = Make("FrigateA", owner);
            ASSERT_NE(frigate, nullptr);
            // Writes the index again for the unowned cases, so that the frigate has no owner
            // however Make treated the -1.
            if (owner == -1) frigate->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
            entities.push_back(frigate);
        }
        const CardPasses passes = RunHeader(entities);
        // A header without an owner is still one row, and the next line reads rows[0], which needs
        // that row to exist.
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), c.header);
        // The measuring pass and the painting pass must advance by the same height, or the room
        // reckoned for the card would not match what is drawn in it.
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    }
}

TEST_F(EntityGroupHeader, TheNoticesTakeTheirOwnColoursAndAPlayerHisDisplayColour) {
    // The alpha of 0.3 differs from the card's 1.0, so a notice that kept its own alpha, or
    // multiplied the two, would come out at 0.3 and fail.
    g_HUDColor->maxAllianceFriendly = Color{0.1f, 0.9f, 0.1f, 0.3f};
    g_HUDColor->maxAllianceEnemy = Color{0.9f, 0.1f, 0.1f, 0.3f};
    {
        const CardPasses passes = RunHeader({Make("FrigateA", 1), Make("FrigateA", 2)});
        ASSERT_EQ(passes.rows.size(), 1u);
        // The notice keeps its colour's channels with the card's alpha in place of its own.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"allied"), Color{0.1f, 0.9f, 0.1f, 1.0f}));
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"ships"), g_HUDColor->normal));
    }
    {
        // Withdraws only player 0's side of the truce; player 2's own record still says allied.
        // The enemy notice appears all the same, so the local player's view decides. This block
        // has to follow the allied one, which needs the truce.
        PlayerOf(0).GetAlliance().GetAllianceStatus(2, AllianceType::CeaseFire).isAllied = false;
        const CardPasses passes = RunHeader({Make("FrigateA", 3), Make("FrigateA", 2)});
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), u"[enemy][ships]");
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"enemy"), Color{0.9f, 0.1f, 0.1f, 1.0f}));
    }
    {
        // A lone enemy owner gets his name in his display colour, not the enemy notice, which is
        // for groups of several owners.
        const CardPasses passes = RunHeader({Make("FrigateA", 3)});
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"P3"), g_HUDColor->GetPlayerDisplayColor(3, 1.0f)));
    }
}

TEST_F(EntityGroupHeader, PlanetsAreNamedSoAndAMixtureIsShips) {
    Entity* planet = Make("PlanetA", 1);
    Entity* other = Make("PlanetA", 1);
    ASSERT_NE(planet, nullptr);
    {
        const CardPasses passes = RunHeader({planet, other});
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), u"[P1][planets]");
    }
    {
        // One frigate beside the planet is enough to turn the content word from planets to ships;
        // the owner stays P1, as both belong to him.
        const CardPasses passes = RunHeader({planet, Make("FrigateA", 1)});
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), u"[P1][ships]");
    }
}

TEST_F(EntityGroupHeader, TheHeaderStandsBetweenTwoGapsAboveAndTwoBelowAndAnEmptyGroupHasNone) {
    const CardPasses passes = RunHeader({Make("FrigateA", 1)});
    ASSERT_EQ(passes.rows.size(), 1u);
    // The row starts after two gaps, so its top is 2 * kGap with the card starting at 0.
    EXPECT_EQ(passes.rows[0].top, 2 * kGap);
    // With no entities the gaps go as well: the height is 0, not four gaps around nothing.
    const CardPasses none = RunHeader({});
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.paintedHeight, 0);
}

// Three frigates of one type and one owner become a single item with a count of 3, so one row is
// painted and not three.
TEST_F(EntityGroupHeader, AMergedLineCountsItsFrigatesInHighlight) {
    const CardPasses passes =
        RunItems({Make("FrigateA", 1), Make("FrigateA", 1), Make("FrigateA", 1)}, EntityGroupInfoCardColumn::None);
    ASSERT_EQ(passes.rows.size(), 1u);
    const std::u16string text = passes.rows[0].Text();
    // Looks for a part of the row, since only the name and count matter here. The message narrows
    // the text character by character, which is enough for these ASCII names.
    EXPECT_NE(text.find(u"Frigate x3"), std::u16string::npos) << std::string(text.begin(), text.end());
    // The count is a piece of its own within the row, so it can carry the highlight colour while
    // the name has another.
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"3"), g_HUDColor->highlight));
}

// Tests item lines from values set by hand, so hull, shield and slot numbers can be picked freely
// without real entities behind them.
class EntityGroupLines : public EntityGroupHeader {
protected:
    // The count is fixed at 2, which is why the expected texts of this fixture hold "x2" before
    // any column value. The type must be one that AddDefinitions registers, because the line
    // prints its name.
    EntityGroupItem Item(int owner, float hull, float maxHull, float shield, float maxShield) {
        EntityGroupItem item;
        item.defType = EntityDefName(u"FrigateA");
        item.playerIndex = owner;
        item.count = 2;
        item.hull = hull;
        item.maxHull = maxHull;
        item.shield = shield;
        item.maxShield = maxShield;
        return item;
    }
    // Paints whatever the group holds at the time and does not clear it; the test fills it
    // beforehand.
    CardPasses RunLines(int mode, bool usePlayerColors, bool includeLocalPlayer) {
        return Run<Painter>(
            [=](Painter& p) {
                EntityGroupInfoCard(*p.paint, *p.group, p.paint->alpha).PaintItems(mode, usePlayerColors, includeLocalPlayer);
            },
            [this](InfoCardPaintContext* paint) { return Painter{&group, paint, false}; });
    }
};

TEST_F(EntityGroupLines, HullAndShieldColumnsAreFractionsOfTheirMaximaAndAHullOfNoMaximumHasNone) {
    group = EntityGroup();
    group.items.push_back(Item(1, 30.0f, 40.0f, 5.0f, 20.0f));
    // A maximum of zero has no meaningful fraction (0 / 0), so the column stays empty. The shields
    // of 10 / 20 are dropped with it, although they could be reckoned.
    group.items.push_back(Item(2, 0.0f, 0.0f, 10.0f, 20.0f));
    group.items.push_back(Item(3, 10.0f, 40.0f, 0.0f, 0.0f));
    // The pieces run together in the expected texts: "x275%25%" is the count x2, the hull 75% and
    // the shields 25%. In the third row "x225%" is x2 and a hull of 10 / 40 = 25%.
    const CardPasses passes = RunLines(EntityGroupInfoCardColumn::HullAndShields, false, true);
    // (The painted rows join their pieces; the templates' blanks are layout, not text.)
    ASSERT_EQ(passes.rows.size(), 3u);
    // 30 / 40 = 75%, 5 / 20 = 25%.
    EXPECT_EQ(passes.rows[0].Text(), u"Frigate x275%25%");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"75%"), g_HUDColor->GetHullColor(0.75f, 1.0f)));
    // A quarter of the way from minShields (0, 0, 0, 1) to maxShields (0, 0, 1, 1).
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"25%"), Color{0.0f, 0.0f, 0.25f, 1.0f}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"2"), g_HUDColor->highlight));
    // No hull maximum: no value at all, its shields left out too.
    EXPECT_EQ(passes.rows[1].Text(), u"Frigate x2");
    // No shield maximum: the hull alone.
    EXPECT_EQ(passes.rows[2].Text(), u"Frigate x225%");
}

TEST_F(EntityGroupLines, ShipSlotLinesLeaveOutTheSlotlessAndTheLocalPlayerCanBeLeftOut) {
    group = EntityGroup();
    EntityGroupItem own = Item(0, 1.0f, 1.0f, 0.0f, 0.0f);
    own.shipSlots = 4.0f;
    // Keeps the default shipSlots, and so gets no line in the ship slot mode, though it does
    // appear in the count mode below.
    EntityGroupItem slotless = Item(1, 1.0f, 1.0f, 0.0f, 0.0f);
    EntityGroupItem other = Item(2, 1.0f, 1.0f, 0.0f, 0.0f);
    // 2.6 slots are printed as 3, not cut down to 2; the second row "x23" is therefore x2 followed
    // by 3.
    other.shipSlots = 2.6f;
    group.items.push_back(own);
    group.items.push_back(slotless);
    group.items.push_back(other);
    {
        const CardPasses passes = RunLines(EntityGroupInfoCardColumn::ShipSlots, false, true);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Frigate x24", u"Frigate x23"}));
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"4"), g_HUDColor->negative));
    }
    {
        // The last flag leaves out the line of player 0, so two of the three items remain. Each
        // ends in "x22": the count x2, then the count column with 2 again.
        const CardPasses passes = RunLines(EntityGroupInfoCardColumn::Count, false, false);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Frigate x22", u"Frigate x22"}));
    }
}

// Both lines are painted with player colours switched on, but the one holding a selected ship
// falls back to the normal colour, which sets it apart.
TEST_F(EntityGroupLines, PlayerColoursGoToLinesWithoutASelectedShip) {
    group = EntityGroup();
    EntityGroupItem selected = Item(1, 1.0f, 1.0f, 0.0f, 0.0f);
    selected.isSelected = true;
    group.items.push_back(selected);
    group.items.push_back(Item(3, 1.0f, 1.0f, 0.0f, 0.0f));
    const CardPasses passes = RunLines(EntityGroupInfoCardColumn::None, true, true);
    ASSERT_EQ(passes.rows.size(), 2u);
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Frigate"), g_HUDColor->normal));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Frigate"), g_HUDColor->GetPlayerDisplayColor(3, 1.0f)));
}

TEST_F(EntityGroupLines, AnOverflowedGroupEndsWithTheNoticeAndOneGap) {
    group = EntityGroup();
    // Items pushed straight into the list are not merged, so equal items still give one line each
    // and fill the group to its limit. As AddEntity is not involved, the overflow flag has to be
    // set by hand.
    for (int i = 0; i < EntityGroup::kMaxItemCount; ++i) group.items.push_back(Item(1, 1.0f, 1.0f, 0.0f, 0.0f));
    group.exceededMaxItemCount = true;
    const CardPasses passes = RunLines(EntityGroupInfoCardColumn::None, false, true);
    // 25 item lines and the notice after them.
    ASSERT_EQ(passes.rows.size(), 26u);
    EXPECT_EQ(passes.rows.back().Text(), u"More");
    EXPECT_TRUE(SameColour(passes.rows.back().ColourOf(u"More"), g_HUDColor->normal));
    // The notice is one line of 16 pixels, and a single gap follows it; there is no extra gap
    // between the items and the notice for the height to include.
    EXPECT_EQ(passes.paintedHeight, passes.rows.back().top + 16 + kGap);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

}  // namespace
}  // namespace Zorv::Testing
