// The entity group card: whose entities the header names (one player, the allied or enemy
// notice, or nothing), what kind, the item lines with and without a count in each column
// mode, the hull and shield percentages of mode 5, the colours by owner and selection, and
// the overflow notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/entity_group.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/userinput/selection.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/infocards/entity_group_info_card.h"

namespace Zorv::Testing {
namespace {

// Runs the header and item sections of the entity group card on groups made mostly of hand-built
// items, and compares whole rows, colours and heights. RunGroup builds the card for each paint
// context and lets a callback choose the section; Header cuts that down to the text of the first
// row. Treaties belong to the players and not to the group, so a test can change them and paint
// the same group again with another result. The last test goes round these helpers and paints a
// list of entities through the detailed card window, reading the texts queued in the window
// painter.
class EntityGroupCard : public EntityCardFixture {
protected:
    // Players 1 and 2 can both be made friends or both foes of player 0, which is what the allied
    // and enemy notices need.
    int PlayerCount() const override { return 3; }
    void AddDefinitions() override {
        // Both frigates come from the same sample; only the replaced name key differs, so their
        // lines can be told apart as Alpha and Beta.
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"\"IDS_FRIGATE_NAME\"", "\"IDS_FRIGATE_A\""}});
        game.AddSampleDefinition("FrigateB", "Frigate.entity", {{"\"IDS_FRIGATE_NAME\"", "\"IDS_FRIGATE_B\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // Gives the header a type that counts as a planet module, the only way to reach the
        // content word "modules".
        game.AddSampleDefinition("ModuleTactical", "PlanetModuleWeaponDefense.entity");
    }
    // The words "Count=" and "One=" show which of the two templates a line used, and the bars keep
    // empty values visible: "Count=Alpha|3||" is a name and a count with both column values empty.
    // VALUE0 stands before the word and is empty in the lines expected here.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_FRIGATE_A", "Alpha"},
            {"IDS_FRIGATE_B", "Beta"},
            {"IDS_ENTITYGROUPINFOCARD_HEADER", "Header=*VALUE0*|*VALUE1*"},
            {"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ALLIED", "Allied"},
            {"IDS_ENTITYGROUPINFOCARD_OWNERSHIPPARAM_ENEMY", "Enemy"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETMODULES", "modules"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_PLANETS", "planets"},
            {"IDS_ENTITYGROUPINFOCARD_CONTENTPARAM_SHIPS", "ships"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "*VALUE0*Count=*VALUE1*|*VALUE2*|*VALUE3*|*VALUE4*"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHOUTCOUNT", "*VALUE0*One=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_ENTITYGROUPINFOCARD_EXCEEDEDMAXITEMCOUNT", "More"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The alliance colours carry an alpha of 0.3 while the cards are painted at 1.0, so the
        // colour checks can tell whose alpha was used.
        g_HUDColor->maxAllianceFriendly = Color{0.0f, 0.8f, 0.0f, 0.3f};
        g_HUDColor->maxAllianceEnemy = Color{0.8f, 0.0f, 0.0f, 0.3f};
    }
    void TearDown() override {
        // The selection is global and would carry over to the next test. It is reset before the
        // base tears down the game in which selected entities live.
        g_Selection.SelectOnly(nullptr);
        EntityCardFixture::TearDown();
    }
    IPlayer& PlayerOf(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }
    // Sets both directions of the treaty, since each player has a record of its own about the
    // other.
    void MakePeace(int a, int b) {
        PlayerOf(a).GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = true;
        PlayerOf(b).GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = true;
    }
    // Sets type, owner and count and leaves the rest at its defaults: no entity, no selection and
    // no hull, shield or slot values unless the test adds them. The type must be a name registered
    // in AddDefinitions.
    static EntityGroupItem Item(const Char* type, int player, int count) {
        EntityGroupItem item;
        item.defType.SetName(type);
        item.playerIndex = player;
        item.count = count;
        return item;
    }
    // The card is made inside the factory for the context it is given, so a section starts with a
    // new card whenever one is made. The group is captured by reference and has to live until Run
    // returns.
    CardPasses RunGroup(const EntityGroup& group, const std::function<void(EntityGroupInfoCard&)>& section) {
        return Run<EntityGroupInfoCard>(section, [&group](InfoCardPaintContext* paint) {
            // A negative alpha in the context is replaced by 1, so the card never multiplies its
            // colours by a negative value; any other alpha is passed on unchanged.
            return EntityGroupInfoCard(*paint, group, paint->alpha < 0.0f ? 1.0f : paint->alpha);
        });
    }
    // Returns "(none)" when no row was painted, which differs from a header with a blank owner,
    // "Header=|ships". Items are added as given, without merging.
    std::u16string Header(const std::vector<EntityGroupItem>& items) {
        EntityGroup group;
        for (const EntityGroupItem& item : items) group.items.Add(item);
        const CardPasses passes = RunGroup(group, [](EntityGroupInfoCard& card) { card.PaintHeader(); });
        return passes.rows.empty() ? u"(none)" : passes.rows[0].Text();
    }
};

// The steps build on each other: peace with player 1 alone for the table, peace with both for the
// allied notice, then war with both for the enemy notice. Changing their order changes the
// expected texts.
TEST_F(EntityGroupCard, TheHeaderNamesOnePlayerTheAlliesTheEnemiesOrNoOne) {
    MakePeace(0, 1);
    // Player 2 is at war with the local player; player 1 is at peace with it.
    struct Case {
        std::vector<EntityGroupItem> items;
        std::u16string header;
    };
    // Players 1 and 2 together are a friend and a foe, so neither notice fits and the owner is
    // blank. Unowned items are passed over beside one real owner, as in -1 with 2, which names
    // Player2. The content word needs a uniform group: modules alone give "modules", but with a
    // frigate beside them the whole becomes "ships".
    const std::vector<Case> cases = {
        {{Item(u"FrigateA", 1, 3)}, u"Header=Player1|ships"},
        {{Item(u"FrigateA", 1, 1), Item(u"FrigateB", 1, 2)}, u"Header=Player1|ships"},
        {{Item(u"FrigateA", -1, 1), Item(u"FrigateA", 2, 1)}, u"Header=Player2|ships"},
        {{Item(u"FrigateA", -1, 1)}, u"Header=|ships"},
        {{Item(u"FrigateA", 1, 1), Item(u"FrigateA", 2, 1)}, u"Header=|ships"},
        {{Item(u"FrigateA", 0, 1), Item(u"FrigateA", 1, 1)}, u"Header=|ships"},
        {{Item(u"PlanetA", -1, 1), Item(u"PlanetA", -1, 1)}, u"Header=|planets"},
        {{Item(u"ModuleTactical", 1, 2)}, u"Header=Player1|modules"},
        {{Item(u"ModuleTactical", 1, 2), Item(u"FrigateA", 1, 2)}, u"Header=Player1|ships"},
        {{}, u"(none)"},
    };
    // The index of the case is printed on failure, as the table has no names for its rows.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Header(cases[i].items), cases[i].header) << i;

    // Two players friendly to the local one: the allied notice in the alliance colour, its
    // alpha the card's.
    MakePeace(0, 2);
    // The same two owners gave a blank in the table above; only the new treaty between players 0
    // and 2 turns that into the allied notice.
    EntityGroup group;
    group.items.Add(Item(u"FrigateA", 1, 1));
    group.items.Add(Item(u"FrigateA", 2, 1));
    CardPasses passes = RunGroup(group, [](EntityGroupInfoCard& card) { card.PaintHeader(); });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Header=Allied|ships"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Allied"), Color{0.0f, 0.8f, 0.0f, 1.0f}));
    // 16 is the height of the one header line; the gaps around it make up the rest.
    EXPECT_EQ(passes.paintedHeight, 16 + 4 * kGap) << "two gaps above and two below";
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    // Measuring may only add up sizes. A text queued in that pass would be drawn in addition to
    // the one from the painting pass.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);

    // Both at war: the enemy notice.
    for (int other : {1, 2}) {
        // The group is left untouched and only the treaties are taken back, so the next run shows
        // that the notice is worked out from the alliances at painting time and not stored in the
        // group.
        PlayerOf(0).GetAlliance().GetAllianceStatus(other, AllianceType::PeaceTreaty).isAllied = false;
        PlayerOf(other).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = false;
    }
    passes = RunGroup(group, [](EntityGroupInfoCard& card) { card.PaintHeader(); });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Header=Enemy|ships"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Enemy"), Color{0.8f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(EntityGroupCard, EachModePrintsItsColumnAndAPlanetLineHasNoCount) {
    EntityGroup group;
    EntityGroupItem frigates = Item(u"FrigateA", 1, 3);
    // The slot values belong to the whole line: with a count of 3 the column still prints 18, not
    // 3 * 18.
    frigates.shipSlots = 18.0f;
    frigates.civilianModuleSlots = 2.0f;
    frigates.tacticalModuleSlots = 4.0f;
    group.items.Add(frigates);
    EntityGroupItem planet = Item(u"PlanetA", -1, 1);
    // The planet's line is named after the entity itself and not after its type, so this item
    // needs a real one.
    planet.entity = Make("PlanetA", -1);
    group.items.Add(planet);
    // Asks the game for the expected name, so the test does not depend on how a planet's display
    // name is put together.
    const std::u16string planetName = GetEntityDisplayName(planet.entity);

    struct Case {
        int mode;
        std::vector<std::u16string> lines;
    };
    // The planet has no slots of any kind, but the modes treat that differently: the ship slot
    // mode drops its line, while the two module modes print it with 0. The count mode shows 1 for
    // it, though its template has no count.
    const std::vector<Case> cases = {
        {EntityGroupInfoCardColumn::None, {u"Count=Alpha|3||", u"One=" + planetName + u"||"}},
        {EntityGroupInfoCardColumn::ShipSlots, {u"Count=Alpha|3|18|"}},
        {EntityGroupInfoCardColumn::Count, {u"Count=Alpha|3|3|", u"One=" + planetName + u"|1|"}},
        {EntityGroupInfoCardColumn::CivilianModuleSlots, {u"Count=Alpha|3|2|", u"One=" + planetName + u"|0|"}},
        {EntityGroupInfoCardColumn::TacticalModuleSlots, {u"Count=Alpha|3|4|", u"One=" + planetName + u"|0|"}},
    };
    for (const Case& c : cases) {
        const CardPasses passes = RunGroup(group, [&c](EntityGroupInfoCard& card) { card.PaintItems(c.mode, false, true); });
        EXPECT_EQ(passes.Texts(), c.lines) << c.mode;
        EXPECT_EQ(passes.paintedHeight, 16 * static_cast<int>(c.lines.size()) + kGap) << "one gap after the lines";
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight) << c.mode;
    }
    const CardPasses slots = RunGroup(group, [](EntityGroupInfoCard& card) {
        card.PaintItems(EntityGroupInfoCardColumn::ShipSlots, false, true);
    });
    // The ship slot value takes the negative colour, unlike the count beside it. Reading the row
    // with at(0) makes a missing row an exception instead of an invalid access.
    EXPECT_TRUE(SameColour(slots.rows.at(0).ColourOf(u"18"), g_HUDColor->negative));
    EXPECT_TRUE(SameColour(slots.rows.at(0).ColourOf(u"3"), g_HUDColor->highlight)) << "the count";

    // Without the local player's lines; a card with no line adds no gap.
    EntityGroup own;
    own.items.Add(Item(u"FrigateA", 0, 2));
    // The last argument leaves out player 0, who owns the only item. The gap after the lines
    // depends on at least one line having been painted, so the height is 0.
    const CardPasses none = RunGroup(own, [](EntityGroupInfoCard& card) { card.PaintItems(0, true, false); });
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.paintedHeight, 0);
}

// The hull decides whether a line has percentages at all. The damaged item shows 30 / 40 = 75% and
// 5 / 20 = 25%.
TEST_F(EntityGroupCard, HullAndShieldPercentagesOnlyForLinesWithHull) {
    EntityGroup group;
    EntityGroupItem damaged = Item(u"FrigateA", 1, 2);
    damaged.hull = 30.0f;
    damaged.maxHull = 40.0f;
    damaged.shield = 5.0f;
    damaged.maxShield = 20.0f;
    group.items.Add(damaged);
    // No maximum shield is set, so the hull of 10 / 10 = 100% stands alone and the second value
    // stays empty.
    EntityGroupItem unshielded = Item(u"FrigateB", 1, 1);
    unshielded.hull = 10.0f;
    unshielded.maxHull = 10.0f;
    group.items.Add(unshielded);
    // Its shields are full at 5 / 5, but without a maximum hull neither value is printed, and the
    // line ends in two empty columns.
    EntityGroupItem hullless = Item(u"FrigateA", 2, 1);
    hullless.shield = 5.0f;
    hullless.maxShield = 5.0f;
    group.items.Add(hullless);

    const CardPasses passes = RunGroup(group, [](EntityGroupInfoCard& card) {
        card.PaintItems(EntityGroupInfoCardColumn::HullAndShields, false, true);
    });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Count=Alpha|2|75%|25%", u"Count=Beta|1|100%|",
                                                           u"Count=Alpha|1||"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"75%"), g_HUDColor->GetHullColor(0.75f, 1.0f)));
    // A quarter of the way from "minShields" (0, 0, 0) to "maxShields" (0, 0, 1).
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"25%"), Color{0.0f, 0.0f, 0.25f, 1.0f}));
}

TEST_F(EntityGroupCard, PlayerColoursExceptForALineWithASelectedEntityAndTheOverflowNotice) {
    EntityGroup group;
    group.items.Add(Item(u"FrigateA", 1, 2));
    // Same owner as the first line, so the selection alone explains why one is painted in the
    // player's colour and the other in the normal one.
    EntityGroupItem selected = Item(u"FrigateB", 1, 1);
    selected.isSelected = true;
    group.items.Add(selected);
    // Only two items are in the group, so the notice follows this flag and not the number of
    // lines.
    group.exceededMaxItemCount = true;
    const CardPasses passes = RunGroup(group, [](EntityGroupInfoCard& card) { card.PaintItems(0, true, true); });
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Count=Alpha|2||", u"Count=Beta|1||", u"More"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Alpha"), g_HUDColor->GetPlayerDisplayColor(1, 1.0f)));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Beta"), g_HUDColor->normal));
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"More"), g_HUDColor->normal));
}

TEST_F(EntityGroupCard, AnOverflowedGroupOfEntitiesPrintsItsTwentyFiveLinesAndTheNotice) {
    List<Entity*> entities;
    // One planet more than the group has room for. Planets are not merged into a counted line, so
    // each takes an item; frigates of one type and owner would end up as a single line and never
    // overflow.
    for (int i = 0; i < 26; ++i) entities.PushBack(Make("PlanetA", -1));
    EntityGroup group;
    group.AddEntities(entities, true);
    const CardPasses passes = RunGroup(group, [](EntityGroupInfoCard& card) { card.PaintItems(0, false, true); });
    // 25 planet lines and the notice, which takes the place of the 26th planet.
    ASSERT_EQ(passes.rows.size(), 26u);
    EXPECT_EQ(passes.rows.back().Text(), u"More");
}

TEST_F(EntityGroupCard, TheDetailedCardOfAListOfEntitiesHasTheHeaderAndTheHullLines) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    MakePeace(0, 1);
    List<Entity*> list;
    for (int i = 0; i < 2; ++i) {
        Entity* frigate = Make("FrigateA", 1);
        IDamage* damage = frigate->GetIDamagePtr();
        // Half of the maximum is taken from the entity itself, so the expected 50% holds whatever
        // hull the sample defines.
        damage->hullPoints = damage->GetMaxHullPoints() / 2.0f;
        list.PushBack(frigate);
    }
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(list));
    // Empties the queue after the context is set, so that the texts read below come from this
    // Paint call alone.
    g_WindowPainter->Flush();
    g_DetailedInfoCardWindow->Paint(Point{0, 0});
    std::vector<std::u16string> texts;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        // Copies each string, because the queue is flushed before the texts are compared.
        texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
    }
    // The window is global; clearing its context keeps it from holding on to this test's list of
    // entities after the test ends.
    g_DetailedInfoCardWindow->ClearContext();
    g_WindowPainter->Flush();
    // Compares whole texts, so looking for "2" is not satisfied by a longer text that merely
    // contains a 2.
    const auto has = [&texts](const std::u16string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has(u"Player1")) << "the owner in the header";
    EXPECT_TRUE(has(u"Alpha"));
    EXPECT_TRUE(has(u"2")) << "the count of the merged line";
    // The merged line adds up hull and maximum: with a maximum of m each, that is (m/2 + m/2) / 2m
    // = 50%.
    EXPECT_TRUE(has(u"50%")) << "both frigates at half their hull";
}

}  // namespace
}  // namespace Zorv::Testing
