// The entity card's record and its first sections, each run through a measuring and a painting
// pass and read back line by line: the record's flags for live and dummy entities, the header's
// level and the two text operations, hull, shields, antimatter, armor and shield bonus,
// experience and ability points, starbase income, scuttle progress and space mines, and the
// order queue with the phase jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/window/window_services.h"
#include "game/player/player_entities.h"
#include "game/userinput/user_interface.h"
#include "game/userinput/selection.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/entity_info_card.h"
#include "support/report_recorder.h"
#include "game/window/infocards/entity_card_fixture.h"

namespace Zorv::Testing {
namespace {

// One upgrade track of one stage, built.
class BuiltUpgrade : public Entity, public IStarBaseUpgrade {
public:
    // The object is both the entity and its upgrade part, so it passes itself as the part's
    // entity. The part keeps the pointer to the definition, which must therefore outlive the
    // track; tests use this to change a stage between two paintings.
    BuiltUpgrade(const IStarBaseUpgradeDef* def, Entity* base) : IStarBaseUpgrade(this, def) { starBase = base; }
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

// Pairs of a text in the sample definition and its replacement. They blank the filled ability
// slots, so a capital ship loads without ability definitions.
const std::vector<std::pair<std::string, std::string>> kNoAbilities = {
    {"ability:0 \"AbilityA\"", "ability:0 \"\""},
    {"ability:1 \"AbilityB\"", "ability:1 \"\""},
    {"ability:3 \"AbilityD\"", "ability:3 \"\""}};

// Supplies the definitions and texts of the card tests. Several definitions are one sample with a
// single value changed, so two tests that differ in their result differ in that value alone.
class EntityCard : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "CapitalShip.entity", kNoAbilities);
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("FrigateNoHull", "Frigate.entity",
                                 {{"MaxHullPoints\n\tLevel:0 20.000000", "MaxHullPoints\n\tLevel:0 0.000000"}});
        game.AddSampleDefinition("FrigateNoShields", "Frigate.entity",
                                 {{"MaxShieldPoints\n\tLevel:0 30.000000", "MaxShieldPoints\n\tLevel:0 0.000000"}});
        // 0.9 lies above zero but has a floor of zero, which separates the question whether the
        // line shows from the question what it reads.
        game.AddSampleDefinition("FrigateLowXP", "Frigate.entity",
                                 {{"ExperiencePointsForDestroying\n\tLevel:0 10.000000",
                                   "ExperiencePointsForDestroying\n\tLevel:0 0.900000"}});
        // Weapons of 12.5 and 12.51 damage per second.
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("FrigateHalfDPS", "Frigate.entity",
                                 {{"DamagePerBank:FRONT 12.000000", "DamagePerBank:FRONT 0.500000"},
                                  {"DamagePerBank:BACK 8.000000", "DamagePerBank:BACK 9.020000"}});
        game.AddSampleDefinition("StarBaseA", "StarBase.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // The two abilities come from the same sample and differ just in where their level comes
        // from.
        game.AddSampleDefinition("AbilityOwnLevel", "AbilityArcStorm.entity");
        game.AddSampleDefinition("AbilityResearched", "AbilityArcStorm.entity",
                                 {{"levelSourceType \"Intrinsic\"", "levelSourceType \"ResearchWithBase\""}});
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
    }
    // The texts are short labels with bare placeholders. "On", "Off" and "Last" serve as
    // descriptions, so a test can tell from one word which description was picked.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_EXPERIENCEFORDESTROYING", "Worth=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYREWARDFORDESTROYING", "Bounty=*VALUE0*"},
            {"IDS_TOGGLE_ON", "On"},
            {"IDS_INFOCARD_WEAPONNAMEANDDPS", "*VALUE0*:*VALUE1*"},
            {"IDS_WEAPONCLASSTYPE_AUTOCANNON", "Cannon"},
            {"IDS_WEAPONCLASSTYPE_LASERTECH", "Laser"},
            {"IDS_TOGGLE_OFF", "Off"},
            {"IDS_STAGE_LAST", "Last"},
            {"IDS_INFOCARD_STRINGINFO_PLANETTYPE", "Type=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_HOMEPLANETTYPE", "Home=*VALUE0*|*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_HOMEPLANETTYPE_HOMESTRING", "capital"},
        };
    }

    // Builds the card anew for each pass, without a builder, without the next level and without
    // user input ids. A test that needs another record calls Run itself.
    CardPasses RunCard(Entity* entity, const std::function<void(EntityInfoCard&)>& section) {
        return Run<EntityInfoCard>(section, [entity](InfoCardPaintContext* paint) {
            return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
        });
    }
    // The dummy comes from the registry and is not made for one test, so a test that changes it
    // puts the old value back, as the first one does with the owner index.
    Entity* Dummy(const Char* name) { return game.GetRegistry().GetDummyEntity(EntityDefName(name), -1); }
};

// ---- Record

TEST_F(EntityCard, TheRecordTellsLiveFromDummyAndOwnedFromForeign) {
    Entity* own = Make("ShipA", 0);
    Entity* foreign = Make("ShipA", 1);
    Entity* dummy = Dummy(u"ShipA");
    ASSERT_NE(dummy, nullptr);
    // The dummy is given to the active player on purpose. If it is still not visible, that follows
    // from its being a dummy and not from its owner.
    dummy->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;

    InfoCardPaintContext measure;
    // The alpha is what marks a measuring pass. The record takes it over unchanged, so its
    // sections can tell the two passes apart.
    measure.alpha = InfoCardPaintContext::kMeasuringAlpha;
    const EntityInfoCard ownCard(&measure, own, nullptr, false, -1, -1);
    EXPECT_FALSE(ownCard.isDummy);
    EXPECT_TRUE(ownCard.isOwnedByActivePlayer);
    EXPECT_EQ(ownCard.alpha, -1.0f) << "the measuring pass's alpha";

    const EntityInfoCard foreignCard(&measure, foreign, nullptr, false, -1, -1);
    EXPECT_FALSE(foreignCard.isOwnedByActivePlayer);

    const EntityInfoCard dummyCard(&measure, dummy, nullptr, false, -1, -1);
    EXPECT_TRUE(dummyCard.isDummy);
    EXPECT_FALSE(dummyCard.isVisibleToActivePlayer) << "a dummy is never seen, whoever owns it";

    // Without an active player nobody owns anything, not even the entities of player 0.
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    for (Entity* entity : {own, foreign, dummy}) {
        EXPECT_FALSE(EntityInfoCard(&measure, entity, nullptr, false, -1, -1).isOwnedByActivePlayer);
    }
    dummy->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
}

TEST_F(EntityCard, TheCardWindowBuildsTheRecordFromItsContextOrFromThePointedEntity) {
    Entity* ship = Make("ShipA", 0);
    Entity* planet = Make("PlanetA", 0);
    InfoCardPaintContext paint;
    paint.alpha = 0.5f;
    // The ids 7 and 9 differ from each other and from the default of -1, so swapped or dropped
    // arguments would show.
    const DetailedInfoCardContext context(ship, 0, true, 7, 9, planet);
    const EntityInfoCard fromContext = EntityInfoCard::FromContext(&paint, context);
    EXPECT_EQ(fromContext.entity, ship);
    EXPECT_EQ(fromContext.builder, planet) << "the builder is an entity, not a number";
    EXPECT_TRUE(fromContext.showNextLevel);
    EXPECT_EQ(fromContext.userInputId, 7);
    EXPECT_EQ(fromContext.secondaryUserInputId, 9);
    EXPECT_EQ(fromContext.alpha, 0.5f);

    // A card for the entity under the cursor has no button behind it, so the fields that describe
    // one take their empty values.
    const EntityInfoCard underCursor = EntityInfoCard::ForEntityUnderCursor(&paint, ship);
    EXPECT_EQ(underCursor.builder, nullptr);
    EXPECT_FALSE(underCursor.showNextLevel);
    EXPECT_EQ(underCursor.userInputId, -1);
    EXPECT_EQ(underCursor.secondaryUserInputId, -1);
}

TEST_F(EntityCard, TheCardWindowPaintsTheEntityCardOfItsContextUntilTargetOrBuilderGoes) {
    Entity* frigate = Make("FrigateA", 0);
    Entity* builder = Make("PlanetA", 0);
    ASSERT_NE(frigate, nullptr);
    DetailedInfoCardWindow& window = *g_DetailedInfoCardWindow;
    ReportRecorder reports;
    // The first flush sends anything still queued into the old record, which is then cleared. Only
    // after that is the window painted and flushed, so the returned texts are the window's alone.
    const auto paintedTexts = [this, &window] {
        g_WindowPainter->Flush();
        record.Clear();
        window.Paint(Point{0, 0});
        g_WindowPainter->Flush();
        return record.Texts();
    };
    const auto has = [](const std::vector<std::u16string>& texts, const std::u16string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    window.ShowContext(DetailedInfoCardContext(frigate));
    std::vector<std::u16string> texts = paintedTexts();
    EXPECT_TRUE(has(texts, u"Hull=")) << "the live frigate's durability block";

    // A build button's card: the dummy with the planet that would build it.
    Entity* dummy = Dummy(u"FrigateA");
    // The builder travels with the context, because the dummy itself does not say who would build
    // it.
    window.ShowContext(DetailedInfoCardContext(dummy, 0, false, -1, -1, builder));
    EXPECT_EQ(window.GetContext().builder, builder);
    texts = paintedTexts();
    EXPECT_FALSE(has(texts, u"Hull=")) << "a dummy has no present hull";
    EXPECT_FALSE(texts.empty());

    // Losing the builder drops the whole context and not just the builder field, since the card of
    // a button describes both together. The same must hold for the target, tested next.
    window.OnEntityReleased(builder);
    EXPECT_EQ(window.GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    EXPECT_EQ(window.GetContext().builder, nullptr);
    EXPECT_FALSE(window.IsVisible());
    window.ShowContext(DetailedInfoCardContext(frigate));
    window.OnEntityReleased(frigate);
    EXPECT_EQ(window.GetContext().m_pTarget, nullptr);
    EXPECT_TRUE(paintedTexts().empty());
    // Each assertion recorded during the paintings and releases above fails the test with its own
    // text.
    for (const auto& report : reports.Asserts()) ADD_FAILURE() << std::string(report.begin(), report.end());
}

// Shift as the window toolkit reads it.
class HeldShift : public WindowModifierKey {
public:
    // The earlier source is saved by the initializer before the body installs this object. The
    // reverse order would save the object itself, and the destructor would then restore a pointer
    // to something already gone.
    HeldShift() : previous(WindowServices::GetModifierKeySource()) { WindowServices::SetModifierKey(this); }
    ~HeldShift() { WindowServices::SetModifierKey(previous); }
    bool IsModifierHeld() const override { return true; }

private:
    const WindowModifierKey* previous;
};

TEST_F(EntityCard, WithShiftHeldOverTheSubSelectedEntityTheCategoryCardGivesWayToItsEntityCard) {
    Entity* frigate = Make("FrigateA", 0);
    ASSERT_NE(GetUserInterface(), nullptr);
    // Two conditions have to meet besides the key: the entity lies under the cursor, and it is the
    // sub-selected one. Both are set before the first painting, so the key alone makes the
    // difference there.
    GetUserInterface()->SetEntityUnderCursor(frigate);
    g_Selection.SelectOnly(frigate);
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), frigate);
    // The context names a category and no entity, so a hull line can come only from the entity
    // under the cursor.
    DetailedInfoCardContext category;
    category.m_Type = DetailedInfoCardContext::Type::GameEventCategory;
    category.gameEventCategory = 1;
    DetailedInfoCardWindow& window = *g_DetailedInfoCardWindow;
    const auto paintedTexts = [this, &window] {
        g_WindowPainter->Flush();
        record.Clear();
        window.Paint(Point{0, 0});
        g_WindowPainter->Flush();
        return record.Texts();
    };
    const auto hasHull = [](const std::vector<std::u16string>& texts) {
        return std::find(texts.begin(), texts.end(), u"Hull=") != texts.end();
    };
    window.ShowContext(category);
    EXPECT_FALSE(hasHull(paintedTexts())) << "without Shift the category's events";
    {
        HeldShift shift;
        EXPECT_TRUE(hasHull(paintedTexts()));
        // The key is still held and the cursor still on the frigate. Taking away the selection
        // alone must bring the category card back.
        g_Selection.SelectOnly(nullptr);
        EXPECT_FALSE(hasHull(paintedTexts())) << "only over the sub-selected entity";
    }
    // The window, the interface and the selection are globals that survive the test, so none of
    // them may keep the category or the frigate.
    window.ClearContext();
    GetUserInterface()->SetEntityUnderCursor(nullptr);
}

// ---- Header level and text operations

TEST_F(EntityCard, OnlyALiveLevelledEntityHasAHeaderLevel) {
    InfoCardPaintContext paint;
    Entity* ship = Make("ShipA", 0);
    EXPECT_EQ(EntityInfoCard(&paint, ship, nullptr, false, -1, -1).GetHeaderLevel(), 1) << "level index 0 shows 1";
    // The stored level is an index from zero while the header counts from one, so index 4 shows as
    // 5.
    ship->GetICapitalShipPtr()->m_ExperienceLevel = 4;
    EXPECT_EQ(EntityInfoCard(&paint, ship, nullptr, false, -1, -1).GetHeaderLevel(), 5);
    // The result -1 stands for "no level". It applies to the dummy of a levelled class as well as
    // to live entities without levels, such as frigates and planets.
    EXPECT_EQ(EntityInfoCard(&paint, Dummy(u"ShipA"), nullptr, false, -1, -1).GetHeaderLevel(), -1);
    EXPECT_EQ(EntityInfoCard(&paint, Make("FrigateA", 0), nullptr, false, -1, -1).GetHeaderLevel(), -1);
    EXPECT_EQ(EntityInfoCard(&paint, Make("PlanetA", 0), nullptr, false, -1, -1).GetHeaderLevel(), -1);
}

TEST_F(EntityCard, AnAbilityShowsALevelOnlyWhenItKeepsItsOwn) {
    InfoCardPaintContext paint;
    Entity* own = Make("AbilityOwnLevel", 0);
    Entity* researched = Make("AbilityResearched", 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(researched, nullptr);
    // Just the presence of a level is checked. An ability whose level comes from research has none
    // of its own to show, so it gets -1.
    EXPECT_NE(EntityInfoCard(&paint, own, nullptr, false, -1, -1).GetHeaderLevel(), -1);
    EXPECT_EQ(EntityInfoCard(&paint, researched, nullptr, false, -1, -1).GetHeaderLevel(), -1);
}

TEST_F(EntityCard, TheHeaderShowsTheLevelAsItsBigNumberAndEndsWithAGap) {
    // The icon's offset of 4 and its height of 32 make up the header's 36, and the section's own
    // gap comes on top.
    layout.entityIconOffsetFromTopAndBottom = 4;
    layout.entityIconSize = {32, 32};
    Entity* ship = Make("ShipA", 0);
    ship->GetINamePtr()->name = u"Vigilant";
    const auto header = [](EntityInfoCard& card) { card.PaintHeader(); };
    const CardPasses live = RunCard(ship, header);
    // The measuring pass may advance the height but must not put anything into the paint queue.
    EXPECT_EQ(live.queuedWhileMeasuring, 0);
    EXPECT_EQ(live.paintedHeight, 36 + kGap);
    // The header sets icon, name and level side by side, so the pieces of all rows are gathered
    // and searched without regard to their row.
    std::vector<std::u16string> texts;
    for (const CardRow& row : live.rows) {
        for (const CardRow::Piece& piece : row.pieces) texts.push_back(piece.text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Vigilant"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"L1"), texts.end()) << "level index 0 shows level 1";

    // The dummy's header lacks the level but keeps the full height, so cards of live and dummy
    // ships line up.
    const CardPasses dummy = RunCard(Dummy(u"ShipA"), header);
    for (const CardRow& row : dummy.rows) {
        for (const CardRow::Piece& piece : row.pieces) EXPECT_NE(piece.text, u"L1");
    }
    EXPECT_EQ(dummy.paintedHeight, 36 + kGap);

    // The player entity has no HUD part: no header and no gap.
    const CardPasses player = RunCard(g_Game->GetPlayerSystem()->GetPlayer(0), header);
    EXPECT_TRUE(player.rows.empty());
    EXPECT_EQ(player.paintedHeight, 0);
}

// The words are taken apart and joined again with single spaces: "  Heavy   Cruiser " gives
// "Heavy", then " Class", then " Cruiser". A name without words is kept as it stands, so three
// spaces and " Class" give four spaces before the word.
TEST_F(EntityCard, TheClassDescriptorFollowsTheFirstWordWhateverTheSpacing) {
    const struct {
        const Char* typeName;
        const Char* expected;
    } cases[] = {
        {u"Heavy Cruiser", u"Heavy Class Cruiser"},
        {u"  Heavy   Cruiser ", u"Heavy Class Cruiser"},
        {u"Scout", u"Scout Class"},
        {u"", u" Class"},
        {u"   ", u"    Class"},
    };
    for (const auto& c : cases) {
        // The destination starts with a character of its own, which shows that the text is
        // appended and does not replace what is there.
        FixedString<256> text(u">");
        InsertClassDescriptor(text, c.typeName);
        EXPECT_EQ(std::u16string(text.CStr()), std::u16string(u">") + c.expected);
    }
}

// Every append is bounded by the destination's 256 characters: a longer text is reported and
// cut there, whichever append it falls in.
TEST_F(EntityCard, TheClassDescriptorIsCutAtTheDestinationsCapacity) {
    struct Case {
        std::u16string typeName;
        std::u16string expected;
    };
    const Case cases[] = {
        // The first word, a space and the descriptor fit (206); the second word is cut.
        {std::u16string(200, u'x') + u" " + std::u16string(100, u'y'),
         std::u16string(200, u'x') + u" Class " + std::u16string(48, u'y')},
        // The first word alone fills the destination: the descriptor finds no room.
        {std::u16string(300, u'x'), std::u16string(255, u'x')},
        // A name without words is appended itself, and cut.
        {std::u16string(300, u' '), std::u16string(255, u' ')},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the reports of one case from satisfying the next.
        ReportRecorder reports;
        FixedString<256> text;
        InsertClassDescriptor(text, c.typeName.c_str());
        // In the first case 200 characters, the 6 of " Class", a space and 48 of the second word
        // make 255. With the terminator that fills the 256.
        EXPECT_EQ(std::u16string(text.CStr()), c.expected);
        // At least one report and not exactly one, because several appends can overflow in turn:
        // in the second case first the word and then the descriptor.
        EXPECT_GE(reports.CountAsserts(u"GetLength( destination.m_Buffer ) + GetLength( source ) < destination.m_BufferSize"), 1);
    }
    // Exactly full: no report.
    ReportRecorder reports;
    // 249 characters and the 6 of " Class" make 255, the longest text that fits beside the
    // terminator.
    FixedString<256> text;
    InsertClassDescriptor(text, (std::u16string(249, u'x')).c_str());
    EXPECT_EQ(std::u16string(text.CStr()), std::u16string(249, u'x') + u" Class");
    EXPECT_TRUE(reports.Asserts().empty());
}

// The arguments are an item's index and the number of items. Index 0 is tested before the last
// index, so a single item, which is both, gets no "and". An index below zero counts as the start
// of the list too.
TEST_F(EntityCard, TheItemSeparatorIsEmptyThenMiddleThenLast) {
    EXPECT_EQ(std::u16string(GetItemSeparator(0, 1).CStr()), u"");
    EXPECT_EQ(std::u16string(GetItemSeparator(0, 3).CStr()), u"");
    EXPECT_EQ(std::u16string(GetItemSeparator(1, 3).CStr()), u", ");
    EXPECT_EQ(std::u16string(GetItemSeparator(2, 3).CStr()), u" and ");
    EXPECT_EQ(std::u16string(GetItemSeparator(-2, 3).CStr()), u"");
}

// ---- Durability

TEST_F(EntityCard, HullShieldsAndAntiMatterAreRoundedDownAndColouredByHowFullTheyAre) {
    Entity* ship = Make("ShipA", 0);
    IDamage* damage = ship->GetIDamagePtr();
    const float maxHull = damage->GetMaxHullPoints(ship->GetGalaxy());
    // Rounding to the nearest would print 100 here, so 99 proves that the value is rounded down.
    damage->hullPoints = 99.9f;
    // Shields and antimatter are set beyond their maximum to show two different rules: the shield
    // colour stops at full, while the antimatter colour runs on past the end of its range.
    damage->shieldPoints = damage->GetMaxShieldPoints(ship->GetGalaxy()) * 2.0f;
    IAntiMatterPool* pool = ship->GetIAntiMatterPoolPtr();
    const float maxAntiMatter = pool->GetMaxAntiMatter(ship->GetGalaxyPlayers());
    pool->SetAntiMatter(maxAntiMatter * 1.5f);
    damage->shieldBonus = 0.4f;

    // A true result says that the durability block applies to this entity. For a dummy it is false
    // and nothing is painted.
    const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintDurability()); });
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    // Both passes have to agree on the height, because the first one decides how much room the
    // second one gets.
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    ASSERT_GE(passes.rows.size(), 4u);
    EXPECT_EQ(passes.rows[0].top, kGap) << "a capital ship's block starts with a gap";
    const CardRow* hull = passes.Find(u"Hull=");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->pieces[1].text, u"99");
    // The colour follows the unrounded 99.9 and not the printed 99.
    const float f = 99.9f / maxHull;
    EXPECT_TRUE(SameColour(&hull->pieces[1].colour, g_HUDColor->GetHullColor(f, 1.0f)));

    const CardRow* shields = passes.Find(u"Shields=");
    ASSERT_NE(shields, nullptr);
    EXPECT_TRUE(SameColour(&shields->pieces[1].colour, g_HUDColor->maxShields)) << "above the maximum is full";

    const CardRow* antiMatter = passes.Find(u"AM=");
    ASSERT_NE(antiMatter, nullptr);
    // Past the range: 1.5 of the way from black to (0, 0.5, 0).
    EXPECT_FLOAT_EQ(antiMatter->pieces[1].colour.g, 0.75f);

    const CardRow* armor = passes.Find(u"Armor=");
    ASSERT_NE(armor, nullptr);
    EXPECT_TRUE(SameColour(&armor->pieces[1].colour, g_HUDColor->highlight));
    // One row is 16 high, so any distance above 16 means that a gap lies between the two lines.
    EXPECT_GT(armor->top, antiMatter->top + 16) << "a gap between the values and the armor";
    ASSERT_NE(passes.Find(u"Bonus="), nullptr);
    EXPECT_EQ(passes.Find(u"Bonus=")->pieces[1].text, u"40%");
}

// The second case has shields but no mitigation and loses just the bonus line. The third has
// mitigation but no maximum shields and loses both, so the bonus depends on two conditions. The
// armor line stays in all cases.
TEST_F(EntityCard, TheShieldLinesNeedMaximumShieldsAndTheBonusAlsoMitigation) {
    const struct {
        const char* definition;
        float mitigation;
        bool shields;
        bool bonus;
    } cases[] = {
        {"FrigateA", 0.25f, true, true},
        {"FrigateA", 0.0f, true, false},
        {"FrigateNoShields", 0.25f, false, false},
    };
    for (const auto& c : cases) {
        Entity* frigate = Make(c.definition, 0);
        frigate->GetIDamagePtr()->shieldBonus = c.mitigation;
        const CardPasses passes = RunCard(frigate, [](EntityInfoCard& card) { card.PaintDurability(); });
        ASSERT_FALSE(passes.rows.empty()) << c.definition;
        EXPECT_EQ(passes.rows[0].top, 0) << "only a capital ship's block starts with a gap";
        EXPECT_EQ(passes.Find(u"Shields=") != nullptr, c.shields) << c.definition;
        EXPECT_EQ(passes.Find(u"Bonus=") != nullptr, c.bonus) << c.definition;
        EXPECT_NE(passes.Find(u"Armor="), nullptr);
    }
    // The dummy has the same definition as the first case, so the missing block follows from its
    // not being alive.
    const CardPasses dummy =
        RunCard(Dummy(u"FrigateA"), [](EntityInfoCard& card) { EXPECT_FALSE(card.PaintDurability()); });
    EXPECT_TRUE(dummy.rows.empty());
    EXPECT_EQ(dummy.paintedHeight, 0);
}

TEST_F(EntityCard, TheHullValueOfAnEntityWithoutMaximumTakesTheColourOfAnEmptyBar) {
    Entity* frigate = Make("FrigateNoHull", 0);
    frigate->GetIDamagePtr()->hullPoints = 10.0f;
    // With a maximum of 0 there is no fraction to divide out, so the colour falls back to that of
    // an empty hull. The number does not depend on the maximum and still reads 10.
    const InfoCardStringInfo hull = FormatCurrentHullValue(frigate, 1.0f);
    EXPECT_TRUE(SameColour(&hull.colour, g_HUDColor->minHull));
    EXPECT_EQ(std::u16string(hull.text.CStr()), u"10");
}

// ---- Experience and ability points

TEST_F(EntityCard, ExperienceIsShownBelowTheLastLevelAndOnlyToTheOwner) {
    Entity* ship = Make("ShipA", 0);
    ICapitalShip* part = ship->GetICapitalShipPtr();
    // Experience is rounded down, so 12.7 reads 12.
    part->ExperiencePoints = 12.7f;
    CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintExperience()); });
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].pieces[1].text, u"12");

    // Index 9 is the last level, after which there is no next threshold to show. The section still
    // returns true: its result says whether the entity has experience to show to this player, not
    // whether a line was painted.
    part->m_ExperienceLevel = 9;
    passes = RunCard(ship, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintExperience()); });
    EXPECT_TRUE(passes.rows.empty()) << "no line at the last level, yet the section applies";

    // Both sections check the owner for themselves, so each must stay silent on another player's
    // ship.
    Entity* foreign = Make("ShipA", 1);
    passes = RunCard(foreign, [](EntityInfoCard& card) {
        EXPECT_FALSE(card.PaintExperience());
        card.PaintAbilityPoints();
    });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
}

TEST_F(EntityCard, TheDestructionRewardGoesToDetectedEnemiesAndRoundsDown) {
    Entity* enemy = Make("FrigateLowXP", 1);
    Entity* own = Make("FrigateLowXP", 0);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(own, nullptr);
    // The sample frigate carries cargo; a warship outside any gravity well is detected by the list.
    ICargoShip* cargo = enemy->GetICargoShipPtr();
    const int cargoType = cargo != nullptr ? cargo->cargoType : -1;
    // The cargo type is set to -1, so that the frigate no longer counts as a cargo ship and its
    // detection is decided by the player's list. The old value is put back at the end.
    if (cargo != nullptr) cargo->cargoType = -1;
    // Runs the section, compares its result inside the passes and returns the painted rows, so
    // each call checks both the answer and the lines.
    const auto reward = [&](Entity* target, bool expected) {
        return RunCard(target, [expected](EntityInfoCard& card) { EXPECT_EQ(card.PaintDestructionReward(), expected); });
    };
    EXPECT_TRUE(reward(enemy, false).rows.empty()) << "an enemy not detected yet";
    EXPECT_TRUE(reward(own, false).rows.empty()) << "the player's own ship";

    // Adding the enemy to the active player's detected ships is the one change between the silent
    // run above and the one that shows the reward.
    g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetEntities().detectedShips.PushBack(enemy);
    const CardPasses passes = reward(enemy, true);
    const CardRow* experience = passes.Find(u"Worth=");
    ASSERT_NE(experience, nullptr) << "0.9 experience is above 0, so the line shows";
    EXPECT_EQ(experience->Text(), u"Worth=0") << "and reads its floor";
    EXPECT_TRUE(SameColour(experience->ColourOf(u"0"), g_HUDColor->highlight));
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    if (cargo != nullptr) cargo->cargoType = cargoType;
}

TEST_F(EntityCard, AToggleAbilityThatIsOnDescribesItsOnStateUnlessTheNextLevelIsShown) {
    Entity* ship = Make("ShipA", 0);
    Entity* abilityEntity = Make("AbilityOwnLevel", 0);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(abilityEntity, nullptr);
    IAbility* ability = abilityEntity->GetIAbilityPtr();
    // The toggle's buff sits on the ability's owner, so without this link the card could not find
    // out whether it is on.
    ability->m_owner = ship;
    // This registry is the test's own: its loaded definition becomes a toggle of the buff.
    IAbilityDef* def = const_cast<IAbilityDef*>(ability->GetAbilityDef());
    def->m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyOrRemoveBuffToSelf;
    def->m_buffApplyAction.buffType = EntityDefName(u"BuffArcStorm");
    def->m_buffApplyAction.toggleStateOnDescStringID = u"IDS_TOGGLE_ON";
    def->descStringID = u"IDS_TOGGLE_OFF";
    // Uses Run directly, because RunCard fixes showNextLevel to false. Just the first row is
    // returned, as each text fits in one line.
    const auto description = [&](bool showNextLevel) {
        const CardPasses passes = Run<EntityInfoCard>([](EntityInfoCard& card) { card.PaintDescription(); },
                                                      [&](InfoCardPaintContext* paint) {
                                                          return EntityInfoCard(paint, abilityEntity, nullptr,
                                                                                showNextLevel, -1, -1);
                                                      });
        return passes.rows.empty() ? std::u16string() : passes.rows[0].Text();
    };
    EXPECT_EQ(description(false), u"Off") << "the buff is not on yet";

    IBuffContainer* buffs = ship->GetIBuffContainerPtr();
    ASSERT_NE(buffs, nullptr);
    ASSERT_NE(buffs->AddBuff(EntityDefName(u"BuffArcStorm"), ship, nullptr, ship, ship, 0, 0.0f, 0.0f, Vector3{}), nullptr);
    // The new buff takes effect in two steps: the created entity is processed first, then the
    // container takes over the buffs added to it. The ASSERT below confirms that the toggle really
    // counts as on before the text is checked.
    game.ProcessCreated();
    buffs->CommitAddedBuffs();
    ASSERT_TRUE(ability->IsToggleBuffActive());
    EXPECT_EQ(description(false), u"On");
    EXPECT_EQ(description(true), u"Off") << "the next level is described by its own text";
}

TEST_F(EntityCard, AStarBaseUpgradeDescribesTheStageAfterTheQueuedOnesAndTheLastStageAtTheEnd) {
    Entity* starBase = Make("StarBaseA", 0);
    // Declared before the track, so it is destroyed after it; the track points to it for its whole
    // life.
    IStarBaseUpgradeDef def;
    def.stages.resize(3);
    def.stages[0].descStringID = u"IDS_TOGGLE_OFF";
    def.stages[1].descStringID = u"IDS_TOGGLE_ON";
    def.stages[2].descStringID = u"IDS_STAGE_LAST";
    BuiltUpgrade track(&def, starBase);
    const auto description = [this, &track]() {
        Entity* entity = &track;
        const CardPasses passes = Run<EntityInfoCard>([](EntityInfoCard& card) { card.PaintDescription(); },
                                                      [entity](InfoCardPaintContext* paint) {
                                                          return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
                                                      });
        // Each line is 16 high and a gap follows, but a card without a description takes no height
        // at all.
        EXPECT_EQ(passes.paintedHeight, passes.rows.empty() ? 0 : static_cast<int>(passes.rows.size()) * 16 + kGap);
        return passes.rows.empty() ? std::u16string() : passes.rows[0].Text();
    };
    // The stage described is the current one plus the queued ones plus one: 0 + 0 + 1 picks "On",
    // and 0 + 1 + 1 picks "Last". At stage 2 the sum is 3, past the three stages, so the index
    // stays at 2.
    track.currentStage = 0;
    EXPECT_EQ(description(), u"On") << "the next stage";
    track.queuedStageCount = 1;
    EXPECT_EQ(description(), u"Last") << "the stage after the queued one";
    track.queuedStageCount = 0;
    track.currentStage = 2;
    EXPECT_EQ(description(), u"Last") << "at the last stage, the last stage again";
}

TEST_F(EntityCard, APlanetsTypeIsShownOnceExploredAndMarkedAsAHomeOnlyWhileSeen) {
    Entity* planet = Make("PlanetA", 1);
    ASSERT_NE(planet, nullptr);
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    // The records kept for each player must be set up first, as there is nothing to look up before
    // that.
    body->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
    ASSERT_NE(record, nullptr);
    const auto type = [](EntityInfoCard& card) { card.PaintPlanetType(); };
    // The exploration flag belongs to the active player's own record, so what other players know
    // of the planet does not count.
    record->isExplored = false;
    EXPECT_EQ(RunCard(planet, type).paintedHeight, 0) << "an unexplored planet shows no type";

    record->isExplored = true;
    CardPasses passes = RunCard(planet, type);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Type=", 0), 0u);
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    // The owner's home planet, hidden from the active player: the plain line.
    PlayerEntities& owner = g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr()->GetEntities();
    // The planet is made a home while it is explored but not detected. The home line would tell
    // the player something they cannot see, so the plain type has to stay.
    owner.homePlanet = planet;
    passes = RunCard(planet, type);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Type=", 0), 0u) << "a home hidden by the fog is a plain planet";

    PlayerEntities& seen = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetEntities();
    // Being in the active player's list of detected bodies makes the planet visible. With that,
    // the same planet turns from the plain line into the home line.
    seen.detectedOrbitBodies.PushBack(planet);
    passes = RunCard(planet, type);
    ASSERT_EQ(passes.rows.size(), 1u);
    const std::u16string text = passes.rows[0].Text();
    EXPECT_EQ(text.rfind(u"Home=", 0), 0u) << StringConvert::ToUtf8(text);
    // The last 8 characters are the separator and the 7 of "capital", so the marker is checked
    // without fixing the type's name before it.
    EXPECT_EQ(text.substr(text.size() - 8), u"|capital");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"capital"), g_HUDColor->highlight));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Home="), g_HUDColor->normal)) << "normal literals";
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    // Both entries point to a planet of this test and live in the players' own data, so they are
    // removed here.
    seen.detectedOrbitBodies.Clear();
    owner.homePlanet = nullptr;
}

TEST_F(EntityCard, WeaponDamagePerSecondRoundsToNearestWithHalvesToEven) {
    MiscEntityDefNames names;
    names.weaponDefName = EntityDefName(u"WeaponDefault");
    // The weapons are created from the definition named here, so the names have to be installed
    // before CreateWeapons runs. The structure is a local variable, and the global pointer is set
    // back to null as soon as the weapons exist.
    SetMiscEntityDefNames(&names);
    Entity* frigate = Make("FrigateHalfDPS", 0);
    ASSERT_NE(frigate, nullptr);
    frigate->GetIWeaponOwnerPtr()->CreateWeapons(true);
    SetMiscEntityDefNames(nullptr);
    ASSERT_EQ(frigate->GetIWeaponOwnerPtr()->GetWeapons().size(), 2u);
    const CardPasses passes = RunCard(frigate, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintWeapons()); });
    // 12.5 lies halfway and goes to the even 12, while 12.51 is nearer to 13. Rounding down would
    // print 12 twice and rounding halves up 13 twice, so the pair rules out both.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Cannon:12", u"Laser:13"}));
    ASSERT_EQ(passes.rows.size(), 2u);
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Cannon"), g_HUDColor->normal));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"12"), g_HUDColor->highlight));
}

TEST_F(EntityCard, ALockedWeaponIsLeftOutAndAllLockedPaintNothing) {
    MiscEntityDefNames names;
    names.weaponDefName = EntityDefName(u"WeaponDefault");
    SetMiscEntityDefNames(&names);
    Entity* frigate = Make("FrigateHalfDPS", 0);
    ASSERT_NE(frigate, nullptr);
    frigate->GetIWeaponOwnerPtr()->CreateWeapons(true);
    SetMiscEntityDefNames(nullptr);
    const auto& weapons = frigate->GetIWeaponOwnerPtr()->GetWeapons();
    ASSERT_EQ(weapons.size(), 2u);
    // This registry is the test's own: a weapon that needs one more completed subject is locked.
    const auto lock = [](const Entity* weapon, bool locked) {
        auto* def = const_cast<IWeaponDefinition*>(weapon->GetIWeaponPtr()->m_def);
        def->fireConstraintType = locked ? WeaponFireConstaintType::Research : WeaponFireConstaintType::CanAlwaysFire;
        def->researchPrerequisites.RequiredCompletedResearchSubjects = locked ? 1 : 0;
    };
    lock(weapons[0], true);
    ASSERT_TRUE(weapons[0]->GetIWeaponPtr()->IsLocked());
    CardPasses passes = RunCard(frigate, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintWeapons()); });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Laser:13"}));

    lock(weapons[1], true);
    // When no line is left the section returns false and takes no height, so the caller sees it as
    // absent.
    passes = RunCard(frigate, [](EntityInfoCard& card) { EXPECT_FALSE(card.PaintWeapons()); });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
    // The definitions were changed in place, so both are unlocked again.
    lock(weapons[0], false);
    lock(weapons[1], false);
}

TEST_F(EntityCard, AnEnemyPlanetIsWorthItsBountyOnly) {
    g_GameplayConstants->StartUp();
    // The constants are global. Whole copies are kept and written back at the end, before
    // ShutDown.
    const PlanetData savedPlanet = g_GameplayConstants->planetData;
    const EconomyData savedEconomy = g_GameplayConstants->ships.economyData;
    // The bounty is worked out from experience: 10 points at 2 credits each make 20. The 100
    // credits placed on the player are more than that and do not limit it.
    g_GameplayConstants->planetData.experienceGainedForDestroying = 10.0f;
    EconomyData& economy = g_GameplayConstants->ships.economyData;
    // With the lowest and the highest rate both at 2, the result does not depend on where the
    // placed amount lies between the two thresholds.
    economy.bountyPerExperiencePointMin = 2.0f;
    economy.bountyPerExperiencePointMax = 2.0f;
    economy.bountyThresholdMin = 0.0f;
    economy.bountyThresholdMax = 1000.0f;
    // 100 credits are placed on player 1 by someone other than the active player.
    IPlayer& other = *g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr();
    other.bounty.amountOnPlayers[1] = 100.0f;

    Entity* planet = Make("PlanetA", 1);
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    body->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
    ASSERT_NE(record, nullptr);
    // A body counts as detected when the player's record carries the frame of the galaxy's latest
    // sensor update, so that frame is copied here instead of running the sensors.
    record->sensorSystemLastDetectedFrame = planet->GetGalaxy()->m_SensorSystem.lastUpdateFrame;
    const CardPasses passes = RunCard(planet, [](EntityInfoCard& card) { EXPECT_TRUE(card.PaintDestructionReward()); });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Bounty=20"})) << "a planet gives no experience line";

    other.bounty.amountOnPlayers[1] = 0.0f;
    g_GameplayConstants->planetData = savedPlanet;
    g_GameplayConstants->ships.economyData = savedEconomy;
    g_GameplayConstants->ShutDown();
}

// The count picks one of three texts: none for zero, the singular for one and the plural from two
// on. The singular text also prints its value, which gives "one point 1".
TEST_F(EntityCard, UnspentPointsPickTheirTextByCountThroughTheSafeFormatter) {
    Entity* ship = Make("ShipA", 0);
    ICapitalShip* part = ship->GetICapitalShipPtr();
    const struct {
        int points;
        const Char* expected;
    } cases[] = {
        {0, u"Points="},
        {1, u"Points=one point 1"},
        {2, u"Points=2 points "},
        {7, u"Points=7 points "},
    };
    for (const auto& c : cases) {
        part->m_UnspentAbilityPoints = c.points;
        const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintAbilityPoints(); });
        ASSERT_EQ(passes.rows.size(), 1u) << c.points;
        EXPECT_EQ(passes.rows[0].Text(), c.expected);
        // Without points the value is empty, so there is no second piece with a colour to compare.
        if (c.points > 0) {
            EXPECT_TRUE(SameColour(&passes.rows[0].pieces[1].colour, g_HUDColor->positive));
        }
        // The line stays in place with zero points, so the card keeps its height while points are
        // spent.
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    }
}

// The slots of this definition are blank, so the list has no entries, and the height of the
// dummy's card is the closing gap alone. The live ship skips the whole section, gap included.
TEST_F(EntityCard, ADummyCapitalShipsAbilityListEndsWithAGapEvenWhenEmpty) {
    const CardPasses passes =
        RunCard(Dummy(u"ShipA"), [](EntityInfoCard& card) { card.PaintAbilityDescriptions(); });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, kGap);
    const CardPasses live = RunCard(Make("ShipA", 0), [](EntityInfoCard& card) { card.PaintAbilityDescriptions(); });
    EXPECT_EQ(live.paintedHeight, 0);
}

// ---- Starbase income, scuttle, space mines

TEST_F(EntityCard, AnotherPlayersStarBaseShowsNoIncome) {
    // The station belongs to player 1 while player 0 is active, so the section ends at its check
    // of the owner.
    Entity* starBase = Make("StarBaseA", 1);
    const CardPasses passes = RunCard(starBase, [](EntityInfoCard& card) { card.PaintStarBaseIncome(); });
    EXPECT_TRUE(passes.rows.empty());
}

TEST_F(EntityCard, AnOwnStarBasesPopulationIsRoundedToTheNearestAndBringsItsTaxLine) {
    Entity* starBase = Make("StarBaseA", 0);
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    BuiltUpgrade track(&def, starBase);
    IStarBase* part = starBase->GetIStarBasePtr();
    // The station's list now points to a local object, so it is cleared at the end of the test,
    // before the track is destroyed.
    part->upgrades.Add(&track);
    const struct {
        float population;
        const Char* shown;  // null: no population and no tax line
    } cases[] = {{2.6f, u"Pop=3"}, {1.4f, u"Pop=1"}, {0.0f, nullptr}};
    for (const auto& c : cases) {
        // The value is changed in the definition while the track stays in place, since the station
        // reads its properties through the stage each time it is asked.
        def.stages[0].propertyValues[StarBaseUpgradePropertyType::Population] = c.population;
        const CardPasses passes = RunCard(starBase, [](EntityInfoCard& card) { card.PaintStarBaseIncome(); });
        if (c.shown == nullptr) {
            EXPECT_EQ(passes.Find(u"Pop="), nullptr);
            EXPECT_EQ(passes.Find(u"Tax="), nullptr);
            continue;
        }
        const CardRow* population = passes.Find(u"Pop=");
        ASSERT_NE(population, nullptr) << c.population;
        // 2.6 reads 3 and 1.4 reads 1. Rounding down would fail on the first and rounding up on
        // the second.
        EXPECT_EQ(population->Text(), c.shown);
        EXPECT_TRUE(SameColour(&population->pieces.back().colour, g_HUDColor->positive));
        const CardRow* tax = passes.Find(u"Tax=");
        ASSERT_NE(tax, nullptr) << "the tax line follows the population";
        EXPECT_TRUE(SameColour(&tax->pieces.back().colour, g_HUDColor->positive));
        const std::u16string rate = tax->pieces.back().text;
        EXPECT_NE(rate.find(u'.'), std::u16string::npos) << "one decimal";
        // The distance from the point to the end is 2, the point itself and one digit. The amount
        // is left open, because it depends on the tax rate.
        EXPECT_EQ(rate.size() - rate.find(u'.'), 2u) << "one decimal";
        EXPECT_EQ(passes.paintedHeight, static_cast<int>(passes.rows.size()) * 16) << "no gap of its own";
    }
    part->upgrades.Clear();
}

TEST_F(EntityCard, ANegativeTradeValueShowsItsRateInNegative) {
    Entity* starBase = Make("StarBaseA", 0);
    ASSERT_NE(starBase->GetITradePortPtr(), nullptr);
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    // A negative trade rate is set through a stage, because the station's trade value is built
    // from its upgrades. The sign is confirmed before the colour is checked.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = -2.0f;
    BuiltUpgrade track(&def, starBase);
    IStarBase* part = starBase->GetIStarBasePtr();
    part->upgrades.Add(&track);
    ASSERT_LT(starBase->GetITradePortPtr()->GetTradeValue(), 0.0f);
    CardPasses passes = RunCard(starBase, [](EntityInfoCard& card) { card.PaintStarBaseIncome(); });
    const CardRow* trade = passes.Find(u"Trade=");
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(trade->pieces.size(), 2u);
    EXPECT_TRUE(SameColour(&trade->pieces[1].colour, g_HUDColor->negative));

    // Zero is the case between the two colours and drops the line altogether.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 0.0f;
    passes = RunCard(starBase, [](EntityInfoCard& card) { card.PaintStarBaseIncome(); });
    EXPECT_EQ(passes.Find(u"Trade="), nullptr) << "no trade value, no line";
    part->upgrades.Clear();
}

TEST_F(EntityCard, TheScuttleLineIsNamedByWhatIsScuttledAndRoundsItsPercentage) {
    Entity* ship = Make("ShipA", 0);
    Entity* planet = Make("PlanetA", 0);
    const struct {
        Entity* entity;
        bool strips;
        const Char* expected;
    } cases[] = {
        {ship, false, u"Scuttle="},
        {planet, false, u"Abandon="},
        {planet, true, u"Strip="},
    };
    IPlayer& owner = *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    for (const auto& c : cases) {
        // The modifier belongs to the owner and is set for each case, so the ship and the plain
        // planet run with it off. On a planet it changes the label from "Abandon" to "Strip".
        owner.GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] =
            c.strips;
        IScuttle* scuttle = c.entity->GetIScuttlePtr();
        ASSERT_NE(scuttle, nullptr);
        scuttle->isScuttling = true;
        const CardPasses passes = RunCard(c.entity, [](EntityInfoCard& card) { card.PaintScuttleProgress(); });
        ASSERT_EQ(passes.rows.size(), 1u);
        const CardRow& row = passes.rows[0];
        EXPECT_EQ(row.pieces[0].text, c.expected);
        EXPECT_TRUE(SameColour(&row.pieces[1].colour, g_HUDColor->negative));
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
        // The ship has to be idle again for the check below, which expects no line without
        // scuttling.
        scuttle->isScuttling = false;
    }
    const CardPasses idle = RunCard(ship, [](EntityInfoCard& card) { card.PaintScuttleProgress(); });
    EXPECT_TRUE(idle.rows.empty());

    // 45.6 of a planet's 100 seconds passed prints 46%.
    owner.GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = false;
    g_GameplayConstants->StartUp();
    const float savedTime = g_GameplayConstants->planetData.scuttleTime;
    g_GameplayConstants->planetData.scuttleTime = 100.0f;
    IScuttle* scuttle = planet->GetIScuttlePtr();
    scuttle->isScuttling = true;
    // Tick 100000 is second 1000, so a timer started at 954.4 has run for 45.6 seconds. Of 100
    // seconds that is 45.6%, printed as 46%, where rounding down would give 45%.
    game.SetGameTick(100000);
    scuttle->ScuttleTimer.StartAt(1000.0f - 45.6f);
    const CardPasses running = RunCard(planet, [](EntityInfoCard& card) { card.PaintScuttleProgress(); });
    ASSERT_EQ(running.rows.size(), 1u);
    EXPECT_EQ(running.rows[0].Text(), u"Abandon=46%");
    scuttle->isScuttling = false;
    // The time is put back before ShutDown, as the constants are shared with other tests.
    g_GameplayConstants->planetData.scuttleTime = savedTime;
    g_GameplayConstants->ShutDown();
}

TEST_F(EntityCard, SpaceMinesAreCountedForTheActivePlayerOnly) {
    // The planet has no owner, so the count shown cannot follow from owning it.
    Entity* planet = Make("PlanetA", -1);
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    ASSERT_NE(body, nullptr);
    body->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfo(g_Game->GetPlayerSystem()->GetPlayer(0));
    ASSERT_NE(record, nullptr);
    // The mine count is a free function and not a section of the card, so it gets the paint
    // context and alpha from the card Run has built. The planet is passed separately.
    const auto paint = [planet](EntityInfoCard& card) { PaintSpaceMineCount(card.paintContext, planet, card.alpha); };
    EXPECT_TRUE(RunCard(planet, paint).rows.empty()) << "no mines, no line";
    record->spaceMineCount = 3;
    const CardPasses passes = RunCard(planet, paint);
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].pieces[1].text, u"3");
    // The caller adds the spacing, so the height is that of the bare row.
    EXPECT_EQ(passes.paintedHeight, 16) << "no gap";

    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_TRUE(RunCard(planet, paint).rows.empty()) << "without an active player nothing";
}

// ---- Orders

class EntityCardOrders : public EntityCard {
protected:
    // Appends an order directly to the ship's segments, without the checks of a real command. The
    // first segment is the present order, and the later ones are queued behind it. A null target
    // is allowed.
    void Queue(Entity* ship, int type, Entity* target) {
        IOrder::OrderSegment segment;
        segment.m_owner = ship;
        segment.m_order = type;
        segment.m_target = target;
        ship->GetIOrderPtr()->GetSegments().PushBack(segment);
    }
    // Gives the ship a move through hyperspace and sets the drive's state by hand. The orders
    // section needs both: the segment says that a jump is going on, the state says which phase it
    // is in.
    void Jump(Entity* ship, Entity* target, int state) {
        IMove::MoveSegment segment;
        segment.owner = ship;
        segment.m_hyperspaceToPosition = true;
        segment.target = target;
        ship->GetIMovePtr()->AddMoveSegment(segment, true, false);
        ship->GetIHyperspacePtr()->m_state = state;
    }
    // Order segments can point to other ships of the test, so they are emptied and the drives
    // reset while all the ships still exist, before the base fixture's teardown.
    void TearDown() override {
        for (Entity* ship : ships) {
            ship->GetIOrderPtr()->GetSegments().Clear();
            ship->GetIHyperspacePtr()->m_state = HyperspaceState::None;
        }
        EntityCard::TearDown();
    }
    // Ships for order tests have to be made here and not with Make, because TearDown resets the
    // ones listed in ships and no others.
    Entity* Ship(int owner) {
        ships.push_back(Make("ShipA", owner));
        return ships.back();
    }
    std::vector<Entity*> ships;
};

TEST_F(EntityCardOrders, AnEnemyWithoutSharedVisionShowsNoOrders) {
    Entity* enemy = Ship(1);
    // The enemy has both an order and a charging jump, so neither the queue nor the phase may give
    // anything away.
    Queue(enemy, OrderType::ATTACK, nullptr);
    Jump(enemy, nullptr, HyperspaceState::Charging);
    const CardPasses passes = RunCard(enemy, [](EntityInfoCard& card) { card.PaintOrders(); });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
}

// For a plain move the jump is the move, and a second line would say the same thing twice. An
// attack is a purpose of its own, so its line follows the charging line. The bars are the empty
// places of the null target.
TEST_F(EntityCardOrders, ChargingUnderAMoveHidesTheMoveButNotAnAttack) {
    const struct {
        int order;
        std::vector<std::u16string> expected;
    } cases[] = {
        {OrderType::MOVEARBITRARY, {u"Charging||"}},
        {OrderType::ATTACK, {u"Charging||", u"Attack=||"}},
    };
    for (const auto& c : cases) {
        Entity* ship = Ship(0);
        Queue(ship, c.order, nullptr);
        Jump(ship, nullptr, HyperspaceState::Charging);
        const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintOrders(); });
        EXPECT_EQ(passes.Texts(), c.expected);
    }
}

TEST_F(EntityCardOrders, AJumpInNoChargeOrTransitStatePaintsNothingYetHidesTheMoveAndGaps) {
    Entity* ship = Ship(0);
    Queue(ship, OrderType::MOVEARBITRARY, nullptr);
    // A jump segment exists but the drive is in no phase that has a text. The move is still hidden
    // as in the charging case, and the gap after the jump block stays, so the height is exactly
    // one gap.
    Jump(ship, nullptr, HyperspaceState::None);
    const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintOrders(); });
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, kGap);
}

TEST_F(EntityCardOrders, QueuedOrdersStopAtTheLayoutsLimitWithAnOverflowLine) {
    const struct {
        int queued;
        size_t queuedLines;
        bool overflow;
    } cases[] = {{3, 3, false}, {5, 3, true}};
    for (const auto& c : cases) {
        Entity* ship = Ship(0);
        // The attack takes the place of the present order, so the moves added next are all queued
        // and the limit counts just them.
        Queue(ship, OrderType::ATTACK, nullptr);
        for (int i = 0; i < c.queued; ++i) Queue(ship, OrderType::MOVEARBITRARY, nullptr);
        const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintOrders(); });
        size_t queuedLines = 0;
        for (const CardRow& row : passes.rows) queuedLines += row.Text() == u"QMove" ? 1 : 0;
        // The limit is 3. Three queued moves fit without an overflow line; of five, three are
        // painted and "More" stands for the rest.
        EXPECT_EQ(queuedLines, c.queuedLines);
        EXPECT_EQ(passes.Find(u"More") != nullptr, c.overflow);
        if (c.overflow) {
            EXPECT_TRUE(SameColour(&passes.Find(u"More")->pieces[0].colour, g_HUDColor->subValue));
        }
    }
}

// After the attack three places are left for queued orders. The forced jump and the empty ability
// slot use up two of them without painting, Explore takes the third, and the move behind it turns
// into "More".
TEST_F(EntityCardOrders, EmptyLinesCountAgainstTheLimitAndExploreStaysAPresentLine) {
    Entity* ship = Ship(0);
    Queue(ship, OrderType::ATTACK, nullptr);
    Queue(ship, OrderType::FORCEHYPERSPACE, nullptr);
    Queue(ship, OrderType::USETARGETABILITY, nullptr);  // an empty ability slot
    Queue(ship, OrderType::EXPLORE, nullptr);
    Queue(ship, OrderType::MOVEARBITRARY, nullptr);
    const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintOrders(); });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Attack=||", u"Explore", u"More"}));
    const CardRow* explore = passes.Find(u"Explore");
    ASSERT_NE(explore, nullptr);
    EXPECT_TRUE(SameColour(&explore->pieces[0].colour, g_HUDColor->normal)) << "queued, yet in normal";
}

TEST_F(EntityCardOrders, TargetNamesTakeTheOwnersColourAndANullTargetLeavesBlanks) {
    Entity* ship = Ship(0);
    Entity* target = Ship(1);
    target->GetINamePtr()->name = u"Foe";
    Queue(ship, OrderType::ATTACK, target);
    // The second attack stands in the queue, so the row also shows the queued form of the text,
    // which starts with "QAttack".
    Queue(ship, OrderType::ATTACK, nullptr);
    const CardPasses passes = RunCard(ship, [](EntityInfoCard& card) { card.PaintOrders(); });
    ASSERT_EQ(passes.rows.size(), 2u);
    EXPECT_EQ(passes.rows[0].Text(), u"Attack=||Foe");
    // The colour is asked for with the target and full alpha, so the test follows the owner's
    // colour whatever it is.
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Foe"), g_HUDColor->GetEntityDisplayColor(target, 1.0f)));
    EXPECT_EQ(passes.rows[1].Text(), u"QAttack=|") << "a null target leaves its name and icon blank";
}

}  // namespace
}  // namespace Zorv::Testing
