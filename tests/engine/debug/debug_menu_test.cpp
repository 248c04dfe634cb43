/*
 * Drives two debug menus as their callers would and reads the outcome back as values, a selection
 * or built text lines. DebugMenu is a tree of branches with typed items: steps move the selection,
 * a change opens a branch or alters an item, and a clock under the test's control decides when a
 * held input repeats. DebugMenu2 shows one current page, and a page can itself be a line of
 * another page. The last test covers the helpers that append text lines. Tests that alter
 * g_Settings or the static source of definition names put them back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/debug_text.h"
#include "support/fake_clock.h"
#include "engine/debug/debug_text.h"
#include "support/debug_lines.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Texts = std::vector<std::u16string>;

// Each test gets a fresh menu and a clock that moves only by Advance. The clock is declared before
// the menu, so it is in place while the menu is constructed and still there when the menu is
// destroyed.
class DebugMenuTest : public testing::Test {
protected:
    // Selects the item by walking the menu as the inputs would.
    void SelectItem(int item) {
        // The limit of 200 steps turns an item that cannot be reached into a failed assertion
        // below instead of an endless loop.
        for (int guard = 0; guard < 200 && menu.GetSelectedItem() != item; ++guard) {
            // Item -1 means that the selection is on a branch's own line. A closed branch has to
            // be opened first, because SelectNext passes over the items of closed branches.
            // Branches opened on the way stay open, so later walks in the same test meet more
            // lines.
            if (menu.GetSelectedItem() == -1 && !menu.GetBranchInfo(menu.GetSelectedBranch()).isOpen) {
                menu.ChangeSelected(true);  // open the branch
            }
            menu.SelectNext();
        }
        // A failed ASSERT leaves this helper but not the test that called it; the caller goes on
        // with the wrong item selected.
        ASSERT_EQ(menu.GetSelectedItem(), item);
    }

    Testing::ScopedFakeTime time{0};
    DebugMenu menu;
};

TEST_F(DebugMenuTest, VariablesStartWithTheirValues) {
    EXPECT_FALSE(menu.GetBool(DebugMenu::HideSkybox));
    EXPECT_TRUE(menu.GetBool(DebugMenu::EnableAutoAttack));
    EXPECT_TRUE(menu.GetBool(DebugMenu::EnableAutoCast));
    EXPECT_TRUE(menu.GetBool(DebugMenu::ShowMoveToRenderer));
    EXPECT_EQ(menu.GetInt(DebugMenu::ApplyBuffSelectType), 0);
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 100.0f);
    EXPECT_EQ(menu.GetFloat(DebugMenu::ShadowDepthBias), 0.008f);
    EXPECT_EQ(menu.GetFloat(DebugMenu::UIScale), 1.0f);
    // The minimum lies one below the starting value 0, because -1 is a valid choice that
    // BuildLines shows as "None".
    EXPECT_EQ(menu.GetItemInfo(DebugMenu::ApplyBuffSelectType).min, -1);
    EXPECT_FALSE(menu.GetItemInfo(DebugMenu::ApplyBuffSelectType).wrap);
    EXPECT_EQ(std::u16string(DebugMenu::GetItemName(19)), u"EnableScreenshotToggleWhenHUDDisabled");
    // An index without a name gives a printable text, not a null pointer, both above and below the
    // named range.
    EXPECT_EQ(std::u16string(DebugMenu::GetItemName(24)), u"*error*");
    EXPECT_EQ(std::u16string(DebugMenu::GetItemName(-1)), u"*error*");
    // The recorder is created just before the mismatched read, so its list holds the report of
    // that one call. HideSkybox is a BOOL; reading it as a float raises the type assertion and the
    // test still continues.
    ReportRecorder reports;
    menu.GetFloat(DebugMenu::HideSkybox);
    EXPECT_EQ(reports.Asserts(), Texts{u"m_DataType == DataType::FLOAT"});
}

TEST_F(DebugMenuTest, NextAndPreviousWalkBranchesAndOpenItems) {
    EXPECT_EQ(menu.GetSelectedBranch(), 0);
    menu.SelectNext();
    EXPECT_EQ(menu.GetSelectedBranch(), 1);
    EXPECT_EQ(menu.GetSelectedItem(), -1);
    menu.ChangeSelected(true);  // opens branch 1
    ASSERT_TRUE(menu.GetBranchInfo(1).isOpen);
    menu.SelectNext();
    EXPECT_EQ(menu.GetSelectedItem(), 4);
    menu.SelectNext();
    EXPECT_EQ(menu.GetSelectedItem(), 5);
    // Branch 1 holds the items 4 and 5. The step after its last item lands on the line of branch
    // 2, and the selected item becomes -1 again.
    menu.SelectNext();
    EXPECT_EQ(menu.GetSelectedBranch(), 2);
    EXPECT_EQ(menu.GetSelectedItem(), -1);
    menu.SelectPrevious();  // back to branch 1's last item
    EXPECT_EQ(menu.GetSelectedItem(), 5);
    // Two steps back: from item 5 to item 4, then to the line of branch 1 itself.
    menu.SelectPrevious();
    menu.SelectPrevious();
    EXPECT_EQ(menu.GetSelectedBranch(), 1);
    EXPECT_EQ(menu.GetSelectedItem(), -1);
    // An open branch without items is passed over.
    menu.SelectPrevious();
    // The selection is on branch 0 here. Opening it offers no item to stop at, so the next step
    // goes straight to branch 1.
    menu.ChangeSelected(true);
    menu.SelectNext();
    EXPECT_EQ(menu.GetSelectedBranch(), 1);

    // From branch 0's line, previous wraps to branch 14 (its last item when open).
    DebugMenu other;
    other.SelectPrevious();
    EXPECT_EQ(other.GetSelectedBranch(), 14);
    EXPECT_EQ(other.GetSelectedItem(), -1);
    // With branch 14 open, four steps from its line reach UIScale, its fourth and last item.
    other.ChangeSelected(true);
    other.SelectNext();
    other.SelectNext();
    other.SelectNext();
    other.SelectNext();
    EXPECT_EQ(other.GetSelectedItem(), DebugMenu::UIScale);
    other.SelectNext();  // wraps to branch 0
    // Going back over the wrap enters the open branch from below, so it stops at the last item and
    // not at the branch line.
    other.SelectPrevious();
    EXPECT_EQ(other.GetSelectedItem(), DebugMenu::UIScale);
}

// The size of a step belongs to the item: TranslateDist moves by 50, ShadowDepthBias by 0.001, an
// INT by 1, while a BOOL ignores the direction.
TEST_F(DebugMenuTest, ChangesByTypeAndTheFastFlag) {
    SelectItem(DebugMenu::TranslateDist);
    menu.ChangeSelected(true);
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 150.0f);
    SelectItem(DebugMenu::EnableAutoCast);
    menu.ChangeSelected(true);
    EXPECT_FALSE(menu.GetBool(DebugMenu::EnableAutoCast));
    menu.ChangeSelected(false);  // both directions flip
    EXPECT_TRUE(menu.GetBool(DebugMenu::EnableAutoCast));

    // A new menu has its branches closed, so the loop below meets branch lines only and the two
    // steps after opening branch 14 reach its second item.
    DebugMenu m;
    while (m.GetSelectedBranch() != 14) m.SelectNext();
    m.ChangeSelected(true);
    m.SelectNext();
    m.SelectNext();
    ASSERT_EQ(m.GetSelectedItem(), DebugMenu::ShadowDepthBias);
    m.ChangeSelected(false);
    EXPECT_FLOAT_EQ(m.GetFloat(DebugMenu::ShadowDepthBias), 0.007f);
    uint8_t fast = 1;
    // The menu keeps the address and reads the flag at each change, so the variable must stay
    // alive as long as changes are made. With 1 the step is ten times larger: 0.007 + 0.01 =
    // 0.017.
    m.SetFastChangeFlag(&fast);
    m.ChangeSelected(true);
    EXPECT_FLOAT_EQ(m.GetFloat(DebugMenu::ShadowDepthBias), 0.017f);
    // Written through the variable alone, without another SetFastChangeFlag. A value of 2 is not
    // zero, yet it does not count as fast: 0.017 + 0.001 = 0.018.
    fast = 2;
    m.ChangeSelected(true);
    EXPECT_FLOAT_EQ(m.GetFloat(DebugMenu::ShadowDepthBias), 0.018f);

    // An INT item does not wrap; with wrap set it stays in its range.
    SelectItem(DebugMenu::ApplyBuffSelectType);
    menu.ChangeSelected(false);
    EXPECT_EQ(menu.GetInt(DebugMenu::ApplyBuffSelectType), -1);
    // This is a reference to the menu's own record, so the new limits apply to the next change.
    DebugMenu::ItemInfo& info = menu.GetItemInfo(DebugMenu::ApplyBuffSelectType);
    info.wrap = true;
    info.min = 0;
    info.max = 2;
    // The value first goes from -1 to -2. The range 0..2 holds three values, so -2 + 3 = 1;
    // clamping would have given 0.
    menu.ChangeSelected(false);
    EXPECT_EQ(menu.GetInt(DebugMenu::ApplyBuffSelectType), 1);  // -2 brought into 0..2
    info.max = -5;  // an empty range is left alone
    menu.ChangeSelected(true);
    EXPECT_EQ(menu.GetInt(DebugMenu::ApplyBuffSelectType), 2);
}

TEST_F(DebugMenuTest, UIScaleChangesWriteTheSetting) {
    while (menu.GetSelectedBranch() != 14) menu.SelectNext();
    menu.ChangeSelected(true);
    for (int i = 0; i < 4; ++i) menu.SelectNext();
    ASSERT_EQ(menu.GetSelectedItem(), DebugMenu::UIScale);
    // g_Settings is shared by the whole test program, so the flag is remembered and put back at
    // the end.
    const bool wasSetup = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    menu.ChangeSelected(true);
    // One step of UIScale is 0.1, and the new value reaches setting 151 within the same call.
    // EXPECT is used here, so the restoring lines below run after a failure as well.
    EXPECT_FLOAT_EQ(g_Settings->GetFloat(151), 1.1f);
    g_Settings->SetFloat(151, 1.0f);
    g_Settings->SetIsSetup(wasSetup);
}

// A tap acts once, on release; a held input acts after 0.2 s, then every 0.05 s.
TEST_F(DebugMenuTest, TapsAndHeldInputsRepeat) {
    SelectItem(DebugMenu::TranslateDist);
    // The menu must be shown before the press, since a hidden menu ignores its inputs.
    menu.SetShown(true);
    menu.OnInputChanged(DebugMenu::Increase, true);
    // No time has passed since the press, so the hold has not begun to act.
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 100.0f);
    // 100 ms is shorter than the 200 ms that make a hold, so the release counts as a tap and adds
    // one step of 50.
    time.clock.Advance(100);
    menu.OnInputChanged(DebugMenu::Increase, false);
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 150.0f);
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 150.0f);

    menu.OnInputChanged(DebugMenu::Increase, true);
    // The hold is measured from the press: 199 ms is one short of the limit, and the 2 ms added
    // below bring it to 201.
    time.clock.Advance(199);
    menu.Update();  // not yet
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 150.0f);
    time.clock.Advance(2);
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 200.0f);
    // Repeats are measured from the last action, not from the press: 51 ms is enough for the next
    // step, while the 30 ms that follow are not.
    time.clock.Advance(51);
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 250.0f);
    time.clock.Advance(30);
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 250.0f);
    menu.OnInputChanged(DebugMenu::Increase, false);  // the release adds nothing
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 250.0f);
    // Long enough for several repeats, which shows that the release has ended the hold.
    time.clock.Advance(500);
    menu.Update();
    EXPECT_EQ(menu.GetFloat(DebugMenu::TranslateDist), 250.0f);

    // Hidden, the menu takes no input.
    menu.SetShown(false);
    menu.OnInputChanged(DebugMenu::Next, false);
    menu.Update();
    EXPECT_EQ(menu.GetSelectedItem(), DebugMenu::TranslateDist);
}

TEST_F(DebugMenuTest, LinesShowBranchesItemsAndTheSelection) {
    // The source belongs to the class and not to one menu, so it serves every DebugMenu until it
    // is replaced. The lambdas capture nothing.
    DebugMenu::SetDefinitionNameSource([] { return 3; },
                                       [](int i) -> const Char* {
                                           static const Char* const names[] = {u"Alpha", u"Beta", u"Gamma"};
                                           return names[i];
                                       });
    menu.SetShown(true);
    menu.SelectNext();
    menu.ChangeSelected(true);  // open branch 1
    menu.SelectNext();          // item 4
    // Raises the value from 0 to 4, beyond the three names, so that the lookup has to wrap.
    for (int i = 0; i < 4; ++i) menu.ChangeSelected(true);
    DebugTextRender::StringInfoVector lines;
    menu.BuildLines(lines);
    menu.Update();
    const Texts texts = Testing::LineTexts(lines);
    // 15 branch lines, 0 to 14, plus the two items of the open branch 1.
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts[0], u"+BreakNetwork1");
    EXPECT_EQ(texts[1], u"-BreakNetwork2");
    EXPECT_EQ(texts[2], u"  ApplyBuffSelectType: Beta");  // 4 modulo 3
    EXPECT_EQ(texts[3], u"  ApplyBuffDoAction: FALSE");
    EXPECT_EQ(texts[16], u"+Render");
    // The selected line swaps its colours to black on white; other lines are white on a clear
    // background.
    EXPECT_EQ(lines[2].textColor, DebugColors::Black());
    EXPECT_EQ(lines[2].backgroundColor, DebugColors::White());
    EXPECT_EQ(lines[1].textColor, DebugColors::White());
    EXPECT_EQ(lines[1].backgroundColor, DebugColors::Clear());

    // An item in two open branches is highlighted in both; floats show three decimals.
    menu.GetBranchInfo(3).isOpen = true;
    menu.GetBranchInfo(8).isOpen = true;
    SelectItem(DebugMenu::HideSkybox);
    // Emptied first, so that the highlighted line of the former build cannot be counted again.
    lines.Clear();
    menu.BuildLines(lines);
    int highlighted = 0;
    for (const DebugTextRender::StringInfo& line : lines) {
        if (line.textColor == DebugColors::Black()) {
            EXPECT_EQ(std::u16string(line.text.CStr()), u"  HideSkybox: FALSE");
            ++highlighted;
        }
    }
    EXPECT_EQ(highlighted, 2);
    const Texts after = Testing::LineTexts(lines);
    EXPECT_NE(std::find(after.begin(), after.end(), u"  TranslateDist: 100.000"), after.end());
    // A negative value shows "None".
    menu.GetItemInfo(DebugMenu::ApplyBuffSelectType).value.SetInt(-1);
    lines.Clear();
    menu.BuildLines(lines);
    // The index stays 2 whichever other branches are open: branch 0 has no items, so branch 1's
    // first item is the third line.
    EXPECT_EQ(Testing::LineTexts(lines)[2], u"  ApplyBuffSelectType: None");
    // Takes the names away again, or menus in later tests would still show Alpha, Beta and Gamma.
    DebugMenu::SetDefinitionNameSource(nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Pages

class CountingItem : public DebugMenuItem2 {
public:
    explicit CountingItem(const Char* text_) : DebugMenuItem2(text_) {}
    void Activate(bool) override { ++activations; }
    // The count shows which page's items an Update of the menu has reached.
    void Update() override { ++updates; }
    int activations = 0;
    int updates = 0;
};

TEST(DebugMenu2Test, PagesRememberTheirOpenerAndListTheirItems) {
    // Declared before the pages, which are given its address, so it is destroyed after them.
    DebugMenu2 menu;
    DebugMenuPage root(&menu, u"Root", u"Debug Menu");
    DebugMenuPage sound(&menu, u"Sound", u"Sound Options");
    BoolDebugMenuItem stop(u"Stop all sounds", false);
    CountingItem plain(u"Plain");
    // A page is also an item: added here, it becomes the line "[a] Sound" of the root page. Pages
    // receive plain addresses of local objects and must not delete them.
    root.AddItem(&sound);
    root.AddItem(&plain);
    sound.AddItem(&stop);

    // Each call builds into a new vector, so every check sees one build alone.
    const auto page = [&menu] {
        DebugTextRender::StringInfoVector lines;
        menu.BuildLines(lines);
        return lines;
    };
    menu.shown = true;
    menu.Update();
    EXPECT_EQ(Testing::LineTexts(page()), (Texts{std::u16string(40, u' '), u"No Debug Menu Page Available", u""}));
    EXPECT_EQ(page()[1].textColor, DebugColors::Red());

    // Activating a page makes it the current one and records the page that was current before.
    // Nothing was open yet, so root has no parent.
    root.Activate(true);
    EXPECT_EQ(root.parent, nullptr);
    menu.Update();
    EXPECT_EQ(Testing::LineTexts(page()),
              (Texts{std::u16string(40, u' '), u"    Debug Menu", u"", u"[a] Sound", u"[b] Plain", u""}));
    EXPECT_EQ(page()[1].textColor, DebugColors::Yellow());
    // The Update before root was opened had no page to pass on to, so this is the first one
    // counted.
    EXPECT_EQ(plain.updates, 1);

    sound.Activate(true);
    EXPECT_EQ(menu.currentPage, &sound);
    EXPECT_EQ(sound.parent, &root);
    stop.Activate(true);
    menu.Update();
    // The name has 15 characters and is filled up to 30 columns, which keeps the values of several
    // toggles in line.
    const std::u16string stopText = u"Stop all sounds" + std::u16string(15, u' ') + u" true";
    // A page with a parent gets two extra lines at its end: the way back, named after the parent,
    // and a blank one.
    EXPECT_EQ(Testing::LineTexts(page()), (Texts{std::u16string(40, u' '), u"    Sound Options", u"", u"[a] " + stopText,
                                                 u"", u"[<] Root", u""}));
    EXPECT_EQ(page()[3].textColor, DebugColors::Green());
    stop.Activate(true);
    EXPECT_EQ(stop.GetColor(), DebugColors::LightGray());
    EXPECT_EQ(plain.updates, 1);  // only the current page's items update

    // The parent is recorded on the first activation only.
    root.Activate(true);
    sound.Activate(true);
    menu.currentPage = &sound;
    DebugMenuPage other(&menu, u"Other", u"Other");
    other.Activate(true);
    // Opened from another page this time, yet the way back still leads to root.
    sound.Activate(true);
    EXPECT_EQ(sound.parent, &root);

    // Hidden, the items still update.
    menu.shown = false;
    menu.currentPage = &root;
    menu.Update();
    EXPECT_EQ(plain.updates, 2);
}

// A line answers as a page or a toggle only when it is one (a derived toggle too).
TEST(DebugMenu2Test, LinesAnswerAsPagesOrTogglesOnlyWhenTheyAreOne) {
    class NamedToggle : public BoolDebugMenuItem {
    public:
        NamedToggle() : BoolDebugMenuItem(u"Named", false) {}
    };
    DebugMenu2 menu;
    DebugMenuPage page(&menu, u"Page", u"Page");
    BoolDebugMenuItem toggle(u"Toggle", false);
    NamedToggle named;
    CountingItem plain(u"Plain");
    EXPECT_EQ(page.GetPage(), &page);
    EXPECT_EQ(page.GetToggle(), nullptr);
    EXPECT_EQ(toggle.GetToggle(), &toggle);
    EXPECT_EQ(toggle.GetPage(), nullptr);
    // Asked through the base class, as code that knows nothing but lines would do it.
    DebugMenuItem2& asLine = named;
    EXPECT_EQ(asLine.GetToggle(), &named);
    EXPECT_EQ(plain.GetPage(), nullptr);
    EXPECT_EQ(plain.GetToggle(), nullptr);
}

TEST(DebugMenu2Test, HotKeysRunOutAfterThe62nd) {
    // The order of the keys is the order of the lines: 26 small letters, 26 capitals and 10 digits
    // make 62.
    const FixedVector<Char, 100> keys = GetHotKeyCharacters();
    ASSERT_EQ(keys.Size(), 62);
    EXPECT_EQ(keys[0], u'a');
    EXPECT_EQ(keys[26], u'A');
    EXPECT_EQ(keys[52], u'0');
    EXPECT_EQ(keys[61], u'9');

    DebugMenu2 menu;
    DebugMenuPage page(&menu, u"Page", nullptr);
    // The vector owns the items on the heap, so the addresses given to the page stay valid while
    // the vector grows.
    std::vector<std::unique_ptr<CountingItem>> items;
    for (int i = 0; i < 63; ++i) {
        items.push_back(std::make_unique<CountingItem>(u"x"));
        page.AddItem(items.back().get());
    }
    page.Activate(true);
    DebugTextRender::StringInfoVector lines;
    menu.BuildLines(lines);
    const Texts texts = Testing::LineTexts(lines);
    // Three heading lines, one line for each of the 63 items and a closing blank line. The item
    // without a key is still listed, with a space in the brackets.
    ASSERT_EQ(texts.size(), 3u + 63u + 1u);
    EXPECT_EQ(texts[1], u"    ");  // no title text and an empty GetTitle
    EXPECT_EQ(texts[3 + 61], u"[9] x");
    EXPECT_EQ(texts[3 + 62], u"[ ] x");
    EXPECT_EQ(texts.back(), u"");  // no parent: no "[<]" line
}

// The line helpers format once: a percent in an argument is kept as it is.
TEST(DebugTextTest, LinesAreFormattedOnceWithTheirDefaultColours) {
    DebugTextRender::StringInfoVector lines;
    AddTextLine(lines, u"100%% done");
    // The second text is an argument. If the result were formatted again, its %d and %s would read
    // arguments that do not exist.
    AddTextLine(lines, u"%s", u"keep %d and %s");
    AddTextLineInColor(lines, DebugColors::Red(), u"%d", 7);
    AddColoredTextLine(lines, DebugColors::Black(), DebugColors::White(), u"x");
    ASSERT_EQ(lines.Size(), 4);
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"100% done");
    EXPECT_EQ(lines[0].textColor, DebugColors::White());
    EXPECT_EQ(lines[0].backgroundColor, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(std::u16string(lines[1].text.CStr()), u"keep %d and %s");
    EXPECT_EQ(lines[2].textColor, DebugColors::Red());
    EXPECT_EQ(lines[3].backgroundColor, DebugColors::White());
    // A long line is cut to the 255 characters of the record (the cut is reported).
    {
        ReportRecorder reports;
        AddTextLine(lines, u"%s", std::u16string(300, u'y').c_str());
        EXPECT_FALSE(reports.Asserts().empty());
    }
    EXPECT_EQ(lines[4].text.GetLength(), 255);

    // Both start at -1, so the zeros below prove that the call writes them even for an empty list.
    int width = -1, height = -1;
    GetTextLinesSize(DebugTextRender::StringInfoVector(), width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    DebugTextRender::StringInfo fresh;
    // A record made directly has a clear text colour; the white default comes from the line
    // helpers.
    EXPECT_EQ(fresh.textColor, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(fresh.text.IsEmpty());
}

}  // namespace
}  // namespace Zorv
