// The empire window's hover card read from outside: the stacked toggle's status follows the
// setting at paint time, the two plain toggles are a title over their description, an empty
// hot-key group names its index, a filled one lists its entities with hull and shield, a finder
// button with nothing to select shows its description, a gap, the no-entities text, a gap and
// the key lines of its action, a finder type outside the ten is reported, and the show-children
// toggle reads the row's flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/userinput/user_interface.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Points an EmpireWindowInfoCard at one control at a time, puts it through a measuring and a
// painting pass, and checks the text, colour and position of the rows that come back. Set picks
// the kind and its arguments, and RunCard hands the card to the fixture's Run, which returns a
// CardPasses. What the card reports lives outside it: a setting, the hot-key groups of the user
// interface, and a flag on an entity's row. A test therefore changes that state first and calls
// RunCard afterwards, often without calling Set again.
constexpr int kSettingIsEmpireWindowStacked = 76;
// Height of one text line under the fixture's fixed-pitch measuring. Two lines with a category gap
// between them have tops 16 + 5 = 21 apart.
constexpr int kRow = 16;

class EmpireHoverCard : public EntityCardFixture {
protected:
    // The base SetUp calls this before it loads the registry, so Make can create both entities by
    // these names.
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
    }
    // Each text is a short distinct word, so a painted row shows which identifier it came from.
    // The base SetUp appends these entries to its own before it writes the string file.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDSEmpireWindowInfoCardIsStackedButtonName", "Stacking"},
            {"IDSEmpireWindowInfoCardIsStackedStatus", "Stacked=*VALUE0*"},
            {"IDSEmpireWindowInfoCardIsStackedTrue", "yes"},
            {"IDSEmpireWindowInfoCardIsStackedFalse", "no"},
            {"IDSEmpireWindowInfoCardIsStackedButtonDesc", "StackDesc"},
            {"IDSEmpireWindowInfoCardFinderButtonName", "Finder"},
            {"IDSEmpireWindowInfoCardFinderButtonDesc", "FinderDesc"},
            {"IDSEmpireWindowInfoCardIsPinnedButtonName", "Pinning"},
            {"IDSEmpireWindowInfoCardIsPinnedButtonDesc", "PinDesc"},
            {"IDSEmpireWindowInfoCardHotKeyButtonFormat", "Group %d"},
            {"IDSEmpireWindowInfoCardHotKeyButtonNoEntities", "Group %d is empty"},
            {"IDSEmpireWindowInfoCardSelectEntitiesButtonNoEntities", "None"},
            {"IDSEmpireWindowInfoCardToggleShowChildrenButton", "Children"},
            {"IDSEmpireWindowInfoCardShowChildrenStatus", "Shown=*VALUE0*"},
            {"IDSEmpireWindowInfoCardAreChildrenVisibleTrue", "open"},
            {"IDSEmpireWindowInfoCardAreChildrenVisibleFalse", "closed"},
            {"IDSEmpireWindowInfoCardToggleShowChildrenButtonDesc", "ChildrenDesc"},
            {"IDS_FINDER_COLONY_DESC", "Ours"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHOUTCOUNT", "*VALUE0* *VALUE1* *VALUE2* *VALUE3*"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "*VALUE0* *VALUE1* x*VALUE2* *VALUE3* *VALUE4*"},
            {"IDS_ENTITYGROUPINFOCARD_EXCEEDEDMAXITEMCOUNT", "More"},
            {"IDS_FRIGATE_NAME", "Frigate"},
        };
    }
    // The base goes first because it starts the game and registers the layout. The icon size can
    // still be changed afterwards, since the layout was registered by address.
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
        // An existing user interface is left in place. One is created just when there is none, and
        // ownInterface then records that this fixture must remove it.
        if (GetUserInterface() == nullptr) {
            ownInterface = std::make_unique<UserInterface>();
            SetUserInterface(ownInterface.get());
        }
    }
    void TearDown() override {
        if (ownInterface != nullptr) {
            // The global pointer is cleared before the object is destroyed, so nothing run by the
            // base TearDown can reach a deleted interface.
            SetUserInterface(nullptr);
            ownInterface.reset();
        }
        // g_Settings outlives the test, so the flag is put to false here whatever the test last
        // stored.
        g_Settings->SetBool(kSettingIsEmpireWindowStacked, false);
        EntityCardFixture::TearDown();
    }
    // Adapter for Run, which builds one object per pass from a paint context. This card takes its
    // context as an argument of PaintInfoCard, so the pair of pointers stands in for such an
    // object.
    struct Painter {
        EmpireWindowInfoCard* card;
        InfoCardPaintContext* paint;
    };
    // Both passes use the same card, with a new Painter around it each time. Painter is named
    // explicitly because Run cannot deduce its type from lambdas.
    CardPasses RunCard(EmpireWindowInfoCard& card) {
        return Run<Painter>([](Painter& p) { p.card->PaintInfoCard(*p.paint); },
                            [&card](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }
    static std::vector<int> Tops(const CardPasses& passes) {
        std::vector<int> tops;
        for (const CardRow& row : passes.rows) tops.push_back(row.top);
        return tops;
    }
    // Null when an interface was already installed, in which case TearDown leaves that one alone.
    std::unique_ptr<UserInterface> ownInterface;
};

TEST_F(EmpireHoverCard, TheStackedStatusFollowsTheSettingAtEachPaint) {
    EmpireWindowInfoCard card;
    // Set is called once, ahead of the loop. A card that kept the status from this moment would
    // fail one of the two rounds.
    card.Set(EmpireWindowInfoCard::IsStackedToggle, nullptr);
    for (bool stacked : {true, false}) {
        SCOPED_TRACE(stacked);
        g_Settings->SetBool(kSettingIsEmpireWindowStacked, stacked);
        const CardPasses passes = RunCard(card);
        // A fatal check, because the lines below index rows 1 and 2.
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Stacking", stacked ? u"Stacked=yes" : u"Stacked=no",
                                                                u"StackDesc"}));
        // ColourOf needs a piece with exactly this text, so this also proves that the value is
        // queued apart from its "Stacked=" label.
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(stacked ? u"yes" : u"no"), g_HUDColor->highlight));
        EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"StackDesc"), g_HUDColor->highlight));
        // The status and the description stand a category gap apart.
        EXPECT_EQ(passes.rows[2].top - passes.rows[1].top, kRow + kGap);
        // The height found while measuring must match what painting uses, or the card's box would
        // not fit its content.
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    }
}

TEST_F(EmpireHoverCard, TheFinderAndPinnedTogglesAreATitleOverTheirDescriptionWithoutAGap) {
    struct Case {
        int kind;
        std::u16string title;
        std::u16string description;
    };
    const Case cases[] = {
        {EmpireWindowInfoCard::FinderToggle, u"Finder", u"FinderDesc"},
        {EmpireWindowInfoCard::IsPinnedToggle, u"Pinning", u"PinDesc"},
    };
    // The title's own height, read off the stacked card (title, then its status line).
    EmpireWindowInfoCard stacked;
    stacked.Set(EmpireWindowInfoCard::IsStackedToggle, nullptr);
    const CardPasses reference = RunCard(stacked);
    ASSERT_GE(reference.rows.size(), 2u);
    // The step from the title to the next line is taken from a real card, so this test does not
    // depend on how the title's height is worked out.
    const int titleStep = reference.rows[1].top - reference.rows[0].top;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EmpireWindowInfoCard card;
        card.Set(c.kind, nullptr);
        const CardPasses passes = RunCard(card);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{c.title, c.description}));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(c.description), g_HUDColor->highlight));
        // A category gap after the title would make this step 5 larger than the reference.
        EXPECT_EQ(passes.rows[1].top - passes.rows[0].top, titleStep);
    }
}

TEST_F(EmpireHoverCard, AnEmptyHotKeyGroupNamesItsIndexInTheTitleAndTheNoEntitiesText) {
    for (int group : {0, 3, 9}) {
        SCOPED_TRACE(group);
        EmpireWindowInfoCard card;
        // The fifth argument is the group index; the title and description stay null because the
        // card builds both texts from that index.
        card.Set(EmpireWindowInfoCard::HotKeyButton, nullptr, nullptr, nullptr, group);
        const CardPasses passes = RunCard(card);
        // Builds a single digit, so it holds for groups 0 to 9: group 3 gives "3", and the title
        // "Group 3".
        const std::u16string index = std::u16string(1, static_cast<char16_t>(u'0' + group));
        ASSERT_EQ(passes.Texts(),
                  (std::vector<std::u16string>{u"Group " + index, u"Group " + index + u" is empty"}));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Group " + index + u" is empty"), g_HUDColor->highlight));
    }
}

TEST_F(EmpireHoverCard, AFilledHotKeyGroupListsItsEntitiesWithHullAndShield) {
    Entity* ship = Make("FrigateA", 0);
    ASSERT_NE(ship, nullptr);
    GetUserInterface()->AddToHotKeyGroup(4, ship);
    // Checked before painting, so that a ship which failed to join the group is not mistaken for a
    // fault of the card.
    ASSERT_EQ(GetUserInterface()->GetHotKeyGroup(4).Size(), 1);
    EmpireWindowInfoCard card;
    card.Set(EmpireWindowInfoCard::HotKeyButton, nullptr, nullptr, nullptr, 4);
    const CardPasses passes = RunCard(card);
    ASSERT_GE(passes.rows.size(), 2u);
    EXPECT_EQ(passes.rows[0].Text(), u"Group 4");
    EXPECT_EQ(passes.Find(u"Group 4 is empty"), nullptr);
    // The ship's line: its type, its count and the hull and shield percentages.
    const CardRow* line = passes.Find(u"Frigate x1");
    ASSERT_NE(line, nullptr);
    // The hull is not set in this test, so the row is checked for a percent sign and not for exact
    // figures.
    EXPECT_NE(line->Text().find(u"%"), std::u16string::npos);
}

TEST_F(EmpireHoverCard, AFinderButtonWithNothingToSelectShowsItsDescriptionTheNoticeAndItsKeyLines) {
    EmpireWindowInfoCard card;
    // The title is passed as finished text, while the description is an identifier that the card
    // looks up, giving "Ours". The -1 means no hot-key group, and 0 is the finder type.
    card.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony ships", u"IDS_FINDER_COLONY_DESC", -1, 0);
    const CardPasses passes = RunCard(card);
    // At least three rows, as the number of key lines depends on settings and key mappings this
    // test does not fix.
    ASSERT_GE(passes.rows.size(), 3u);
    EXPECT_EQ(passes.rows[0].Text(), u"Colony ships");
    EXPECT_EQ(passes.rows[1].Text(), u"Ours");
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Ours"), g_HUDColor->highlight));
    EXPECT_EQ(passes.rows[2].Text(), u"None");
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"None"), g_HUDColor->subValue));
    EXPECT_EQ(passes.rows[2].top - passes.rows[1].top, kRow + kGap);
    // After the notice a gap, then the key lines of the action (or, with none bound, the end of
    // the card below a second gap).
    const int noticeBottom = passes.rows[2].top + kRow + kGap;
    if (passes.rows.size() > 3) {
        EXPECT_EQ(passes.rows[3].top, noticeBottom);
    } else {
        EXPECT_GE(passes.paintedHeight, noticeBottom);
    }
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(EmpireHoverCard, AFinderTypeOutsideTheTenIsReportedAndAddsNoKeyLines) {
    EmpireWindowInfoCard inside;
    // Type 9 is the last one inside the range and gives the height to compare with; type 10 below
    // is the first one outside.
    inside.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony ships", u"IDS_FINDER_COLONY_DESC", -1, 9);
    const CardPasses expected = RunCard(inside);

    EmpireWindowInfoCard outside;
    outside.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony ships", u"IDS_FINDER_COLONY_DESC", -1, 10);
    // Created after the run with type 9, so an assert found below comes from type 10.
    ReportRecorder reports;
    const CardPasses passes = RunCard(outside);
    EXPECT_FALSE(reports.Asserts().empty());
    ASSERT_GE(passes.rows.size(), 3u);
    EXPECT_EQ(passes.rows[2].Text(), u"None");
    EXPECT_EQ(passes.rows.size(), 3u);
    // Less or equal, because the card for type 9 may have no key lines to show either.
    EXPECT_LE(passes.paintedHeight, expected.paintedHeight);
}

TEST_F(EmpireHoverCard, TheShowChildrenToggleReadsTheRowsFlag) {
    Entity* planet = Make("PlanetA", 0);
    ASSERT_NE(planet, nullptr);
    IEmpireWindow* rows = planet->GetIEmpireWindowPtr();
    ASSERT_NE(rows, nullptr);
    EmpireWindowInfoCard card;
    card.Set(EmpireWindowInfoCard::ShowChildrenToggle, nullptr, nullptr, nullptr, -1, -1, planet);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        // Changed on the entity's first row after Set, so the card has to read the flag again at
        // each paint.
        rows->rows[0].areChildrenVisible = visible;
        const CardPasses passes = RunCard(card);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Children", visible ? u"Shown=open" : u"Shown=closed",
                                                                u"ChildrenDesc"}));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(visible ? u"open" : u"closed"), g_HUDColor->highlight));
        EXPECT_EQ(passes.rows[2].top - passes.rows[1].top, kRow + kGap);
    }
}

TEST_F(EmpireHoverCard, AnUnknownKindShowsNothing) {
    // -1 is also the kind a newly made card holds, so a card painted before Set behaves like this
    // one.
    for (int kind : {-1, 6}) {
        SCOPED_TRACE(kind);
        EmpireWindowInfoCard card;
        card.Set(kind, nullptr);
        const CardPasses passes = RunCard(card);
        EXPECT_TRUE(passes.rows.empty());
        // Zero height shows that no title space or gap was reserved for the missing content.
        EXPECT_EQ(passes.paintedHeight, 0);
        EXPECT_FALSE(card.IsForFullScreenDialog());
    }
}

}  // namespace
}  // namespace Zorv::Testing
