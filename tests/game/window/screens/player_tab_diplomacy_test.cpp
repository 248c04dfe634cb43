// Another player's tab: the alliance buttons' statuses, texts and commands, the pact slots of
// the manage-pacts page and its toggles, and the go-to-war button with its cooldown clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/player_screen_fixture.h"
#include "game/window/screens/player_tab_diplomacy.h"

namespace Zorv::Testing {
namespace {

using AT = AllianceType;
using Status = AllianceStatusForUI;

// Drives another player's tab through real button presses and checks what comes out: the command
// sent, the alliance flags, the button's text and enabled state, and the info card. Player 0 is
// the local player and player 2 the one whose tab is shown. Tests set flags directly with Flag, or
// send a change through Press, which executes the command and hands back a copy of its fields.
// GivePacts fills the pact slots and SlotTypes reads them back. The research subjects belong to
// the fixture while the players hold bare pointers to them, so TearDown empties the players' lists
// first.
class PlayerTabDiplomacyTest : public PlayerScreenTest {
protected:
    // Gives one direction only, the status that the first player holds towards the second, and by
    // reference, so a test can write it without any command. An alliance that holds both ways
    // needs two calls with the indices swapped.
    PlayerAlliance::AllianceStatus& Flag(int from, int to, int type) {
        return Player(from).GetAlliance().GetAllianceStatus(to, type);
    }
    struct Request {
        // The defaults are values a real command should not show. The alliance type starts at -2
        // because -1 is a genuine value: going to war sends it.
        int action = -1, requesterPlayerIndex = -1, requesteePlayerIndex = -1, allianceType = -2;
        bool isOffering = true;
    };
    // Presses the button and executes the one command it sent.
    Request Press(ScreenButton& button) {
        // The button is its own press callback. The cast to a reference throws if a button passed
        // here does not implement the callback, so a wrong button cannot pass unnoticed.
        dynamic_cast<ScreenButtonCallback&>(button).OnScreenButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0);
        std::vector<Command*> sent = TakeSent();
        Request copy;
        // Not an ASSERT, which cannot be used in a function that returns a value. With any other
        // count nothing is executed, the defaults are returned, and the commands are still deleted
        // below.
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() == 1) {
            EXPECT_EQ(sent[0]->commandId, CommandId::RequestAllianceChange);
            auto* command = static_cast<RequestAllianceChangeCommand*>(sent[0]);
            command->Execute(&g_Game->GetGalaxy());
            command->OnLocalExecute(&g_Game->GetGalaxy());
            // The fields are copied because the command is deleted before this function returns.
            copy.action = command->action;
            copy.requesterPlayerIndex = command->requesterPlayerIndex;
            copy.requesteePlayerIndex = command->requesteePlayerIndex;
            copy.allianceType = command->allianceType;
            copy.isOffering = command->isOffering;
        }
        // TakeSent hands over bare pointers, and whoever takes them deletes them.
        for (Command* command : sent) delete command;
        return copy;
    }

    // A research subject of the player that unlocks the pacts, in order.
    void GivePacts(int player, const std::vector<int>& pacts) {
        // Makes one subject with a single level and one unlock modifier per pact. The order of the
        // modifiers is the order in which the pacts appear in the slots. A second call for the
        // same player adds another subject, whose pacts follow those of the first.
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(u"PactSubject");
        def->researchSubject.m_MaxNumResearchLevels = 1;
        for (int pact : pacts) {
            ResearchBoolModifierTable unlock;
            unlock.modifierType = ResearchBoolModifierType::UnlockPact;
            unlock.allianceType = pact;
            def->researchSubject.boolModifierTables.Add(unlock);
        }
        auto subject = std::make_unique<ResearchSubject>(def.get());
        subject->playerOwnerIndex = player;
        Player(player).GetResearch().AddResearchSubject(subject.get());
        // Moving the unique_ptr leaves the object at the same address, so the pointers already
        // given to the subject and to the player's research stay valid.
        defs.push_back(std::move(def));
        subjects.push_back(std::move(subject));
    }
    void TearDown() override {
        // Must come before the fixture's members are destroyed, since the lists would otherwise
        // keep pointers to deleted subjects. All four players are cleared, whichever of them got
        // pacts.
        for (int i = 0; i < 4; ++i) Player(i).GetResearch().researchSubjects.Clear();
        PlayerScreenTest::TearDown();
    }
    // Reads the types of all slots in order and checks on the way that each slot agrees with
    // itself: it is visible exactly when it has a type, and its button carries the same type. An
    // empty slot is -1.
    static std::vector<int> SlotTypes(PlayerScreenManagePacts& pacts) {
        std::vector<int> types;
        for (int n = 0; n < PlayerScreenManagePacts::kPactSlotCount; ++n) {
            PlayerPactAllianceWindow& slot = pacts.GetPactWindow(n);
            EXPECT_EQ(slot.IsVisible(), slot.allianceType != -1) << n;
            EXPECT_EQ(slot.changePactAllianceButton.allianceType, slot.allianceType) << n;
            types.push_back(slot.allianceType);
        }
        return types;
    }

    // Declared before the subjects so that it is destroyed after them: members go in reverse
    // order, and each subject was built on a pointer to its definition.
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
};

TEST_F(PlayerTabDiplomacyTest, AnOfferIsAcceptedByTheOtherSidesPressAndStatusesCountQueuedChanges) {
    PlayerTabContentWindow& tab = AddTabs();
    PlayerAllianceWindow::ChangeAllianceButton& ceaseFire = tab.ceaseFireAllianceWindow.changeAllianceButton;
    EXPECT_EQ(std::u16string(tab.ceaseFireAllianceWindow.GetName()), u"ceaseFireAllianceWindow");
    // The fixture's status formats wrap the type's name, so one string shows both which status was
    // chosen and which alliance it was chosen for.
    EXPECT_EQ(std::u16string(ceaseFire.GetText()), u"S_NoAlliance(IDSAllianceTypeNameCeaseFire)");
    EXPECT_EQ(std::u16string(ceaseFire.GetIconBrush() != nullptr ? u"icon" : u""), u"") << "no brushes loaded";
    EXPECT_TRUE(ceaseFire.IsEnabled());

    // Neither side has offered: the press offers, and its prediction shows at once.
    ceaseFire.OnScreenButtonPressed(&ceaseFire, ButtonPressSource::CURSOR_BUTTON_0);
    // The button was pressed directly and not through Press, which would execute the command. Left
    // unexecuted, the change stays queued and its prediction can be observed.
    std::vector<Command*> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    const auto* first = static_cast<RequestAllianceChangeCommand*>(sent[0]);
    EXPECT_EQ(first->action, 0);
    EXPECT_EQ(first->requesterPlayerIndex, 0);
    EXPECT_EQ(first->requesteePlayerIndex, 2);
    EXPECT_EQ(first->allianceType, AT::CeaseFire);
    EXPECT_TRUE(first->isOffering);
    // The two readings differ on purpose while a change is queued. The status shown to the user
    // already counts it, but IsOffering looks at the current flags, which no command has changed
    // yet.
    EXPECT_EQ(GetAllianceStatusForUI(2, AT::CeaseFire), Status::AllianceOfferedByActiveOnly) << "queued change counted";
    EXPECT_TRUE(ceaseFire.IsOffering()) << "current values only";
    EXPECT_EQ(std::u16string(ceaseFire.GetText()), u"S_AllianceOfferedByActiveOnly(IDSAllianceTypeNameCeaseFire)");
    // The command is thrown away unexecuted, so its prediction has to be removed by hand or it
    // would still count in the statuses checked below.
    Flag(0, 2, AT::CeaseFire).pending.Clear();
    for (Command* command : sent) delete command;

    // Player 2 offers; the local press accepts and the alliance holds both ways.
    Flag(2, 0, AT::CeaseFire).isAllied = true;
    EXPECT_EQ(GetAllianceStatusForUI(2, AT::CeaseFire), Status::AllianceOfferedToActiveOnly);
    EXPECT_FALSE(ceaseFire.IsOffering());
    // The same button now sends an acceptance, because player 2's flag towards player 0 is set.
    // After execution both directions hold and the status becomes mutual.
    const Request accept = Press(ceaseFire);
    EXPECT_FALSE(accept.isOffering);
    EXPECT_TRUE(Player(0).GetAlliance().HasAlliance(2, AT::CeaseFire, false));
    EXPECT_EQ(GetAllianceStatusForUI(2, AT::CeaseFire), Status::MutualAlliance);
    EXPECT_EQ(std::u16string(ceaseFire.GetText()), u"S_MutualAlliance(IDSAllianceTypeNameCeaseFire)");

    // Without an active player nothing is allied and nothing can be pressed.
    Players().SetActivePlayerIndex(-1);
    EXPECT_EQ(GetAllianceStatusForUI(2, AT::CeaseFire), Status::NoAlliance);
    EXPECT_FALSE(ceaseFire.IsEnabled());
    // Pressed directly again, since Press expects exactly one command and here none may be sent.
    ceaseFire.OnScreenButtonPressed(&ceaseFire, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(TakeSent().empty());
    Players().SetActivePlayerIndex(0);
}

// The relationship an alliance needs is asked of an offer only: an alliance that holds can be
// revoked and an offer accepted however the two players regard each other now, and the card
// names no missing relationship for them.
TEST_F(PlayerTabDiplomacyTest, OnlyAnOfferNeedsTheRelationshipTheAllianceAsksFor) {
    // A local object that all four players point to, so the pointers are set back to null at the
    // end of the test before it goes out of scope.
    PlayerDiplomacyAIDef aiDef;
    aiDef.maxRelationship = 100.0f;
    // Only trade is given a requirement here. The players' relationship in this fixture falls
    // short of 10, which is why the offer below is refused.
    aiDef.relationshipRequirement[AT::Trade] = 10.0f;
    for (int i = 0; i < 4; ++i) Player(i).GetDiplomacyAI().SetDefinition(&aiDef);
    std::string strings;
    for (const char* id :
         {"IDSCanChangeAllianceNeedsBetterRelationship", "IDSCanChangeAllianceTargetPlayerNeedsBetterRelationship"}) {
        // Each string's value is its own id, so the painted text tells which line the card chose.
        strings += std::string("StringInfo\n\tID \"") + id + "\"\n\tValue \"" + id + "\"\n";
    }
    // The file has to be written before StartUp loads it, and NumStrings must match the two
    // entries built above.
    game.WriteDataFile("String/English.str", "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n" + strings);
    g_StringSystem = savedStrings;
    g_StringSystem->StartUp();
    PlayerTabContentWindow& tab = AddTabs();
    auto& trade = tab.tradeAllianceWindow.changeAllianceButton;
    // Whether the button's card says a better relationship is needed.
    const auto cardAsksForRelationship = [&] {
        // Hovering fills the card for the button's present state, so it is done anew on each call.
        // The painter is flushed before and after, which keeps texts of other windows out of this
        // result and this result out of later ones.
        EXPECT_TRUE(trade.OnCursorOver({0, 0}));
        g_WindowPainter->Flush();
        Size painted;
        InfoCardPaintContext paint;
        paint.isPainting = true;
        paint.size = &painted;
        tab.infoCard.PaintInfoCard(paint);
        const std::vector<std::u16string> texts = PaintedTexts();
        g_WindowPainter->Flush();
        // Either side may be the one whose regard is too low, so both wordings count as asking for
        // a better relationship.
        return ContainsInOrder(texts, {u"IDSCanChangeAllianceNeedsBetterRelationship"}) ||
               ContainsInOrder(texts, {u"IDSCanChangeAllianceTargetPlayerNeedsBetterRelationship"});
    };
    // The three states are walked in turn with the relationship unchanged: offering is refused,
    // accepting is allowed, and revoking the alliance that then holds is allowed too. Only the
    // flags differ, so only they can explain the change.
    EXPECT_TRUE(trade.IsOffering());
    EXPECT_FALSE(trade.IsEnabled()) << "an offer needs the relationship";
    EXPECT_TRUE(cardAsksForRelationship());

    Flag(2, 0, AT::Trade).isAllied = true;  // player 2 offers
    EXPECT_FALSE(trade.IsOffering());
    EXPECT_TRUE(trade.IsEnabled()) << "accepting does not";
    const Request accept = Press(trade);
    EXPECT_FALSE(accept.isOffering);
    EXPECT_TRUE(Player(0).GetAlliance().HasAlliance(2, AT::Trade, false));
    EXPECT_TRUE(trade.IsEnabled()) << "nor does revoking";
    EXPECT_FALSE(cardAsksForRelationship());

    for (int i = 0; i < 4; ++i) Player(i).GetDiplomacyAI().SetDefinition(nullptr);
}

TEST_F(PlayerTabDiplomacyTest, TheFiveWindowsHoldTheBasicTypesAndLockedTeamsDisableThem) {
    PlayerTabContentWindow& tab = AddTabs();
    const struct {
        PlayerAllianceWindow* window;
        int type;
        const char16_t* name;
    } windows[] = {{&tab.ceaseFireAllianceWindow, AT::CeaseFire, u"ceaseFireAllianceWindow"},
                   {&tab.peaceTreatyAllianceWindow, AT::PeaceTreaty, u"peaceTreatyAllianceWindow"},
                   {&tab.tradeAllianceWindow, AT::Trade, u"tradeAllianceWindow"},
                   {&tab.externalVisionAllianceWindow, AT::ExternalVision, u"externalVisionAllianceWindow"},
                   {&tab.internalVisionAllianceWindow, AT::InternalVision, u"internalVisionAllianceWindow"}};
    // Locking the teams must disable all five buttons, so it is set once around the loop and taken
    // back before the layout checks.
    Players().economyOptions.areTeamsLocked = true;
    for (const auto& w : windows) {
        EXPECT_EQ(std::u16string(w.window->GetName()), w.name);
        EXPECT_EQ(w.window->changeAllianceButton.allianceType, w.type);
        EXPECT_FALSE(w.window->changeAllianceButton.IsEnabled()) << "locked teams";
    }
    Players().economyOptions.areTeamsLocked = false;
    // The windows sit at their areas in the tab and show on other players' tabs only.
    tab.SetArea({10, 20, 810, 620});
    // The tab's corner is at 10, 20, so the window lies 400 to the right and 25 below it, 100 wide
    // and 20 high: 10+400=410, 20+25=45, 410+100=510, 45+20=65.
    EXPECT_EQ(tab.peaceTreatyAllianceWindow.GetArea(), (Rectangle{410, 45, 510, 65}));
    tab.Paint({0, 0});
    EXPECT_TRUE(tab.tradeAllianceWindow.IsVisible());
    EXPECT_TRUE(tab.goToWarWindow.IsVisible());
    // Tab 0 is the local player's own, where an alliance or a pact with oneself makes no sense, so
    // the same windows exist there but are hidden after painting.
    screen->GetTab(0)->Paint({0, 0});
    EXPECT_FALSE(screen->GetTab(0)->tradeAllianceWindow.IsVisible());
    EXPECT_FALSE(screen->GetTab(0)->managePactsWindow.IsVisible());

    // Bound tables: a status or type outside them is reported and answered with the first.
    PlayerAllianceWindow::SharedDef& shared = screen->GetTabDef().allianceWindowSharedDef;
    // Addresses are compared, not contents, to show that the lookup returns the first entry
    // itself. Each of the two bad lookups adds one bounds assert, hence the count of 2.
    EXPECT_EQ(&shared.GetStatusDef(7), &shared.statusDefs[0]);
    EXPECT_EQ(&shared.GetTypeDef(-1), &shared.typeDefs[0]);
    EXPECT_EQ(reports.CountAsserts(u"index >= 0 && index < Size()"), 2);
    EXPECT_EQ(std::u16string(shared.typeDefs[AT::TradeIncomePact].buttonIcon.GetName()), u"I_TradeIncomePact");
}

TEST_F(PlayerTabDiplomacyTest, PactSlotsShowEachSidesFirstSixPactsAndRefreshOnlyWhenThePageOpens) {
    PlayerTabContentWindow& tab = AddTabs();
    GivePacts(0, {AT::ResearchPact, AT::ArmorPact});
    // Seven pacts for six places: the last, TradeIncomePact, must be missing from the slots below.
    GivePacts(2, {AT::ShieldPact, AT::MarketPact, AT::SupplyPact, AT::ThrusterPact, AT::CulturePact, AT::BeamWeaponPact,
                  AT::TradeIncomePact});
    PlayerScreenManagePacts& pacts = tab.managePacts;
    EXPECT_EQ(SlotTypes(pacts), std::vector<int>(12, -1)) << "invisible until the page opens";

    tab.Paint({0, 0});
    EXPECT_FALSE(pacts.IsVisible());
    // The press only flips the tab's managing flag; the test paints afterwards so that the page
    // takes up the new state and fills its slots.
    tab.managePactsWindow.toggleBoolButton.OnScreenButtonPressed(&tab.managePactsWindow.toggleBoolButton, 1);
    EXPECT_TRUE(tab.IsManagingPacts());
    tab.Paint({0, 0});
    EXPECT_TRUE(pacts.IsVisible());
    // Slots 0 to 5 belong to the local player and 6 to 11 to the other. Two pacts leave slots 2 to
    // 5 empty, and the other player's list still starts at 6 and does not move up.
    EXPECT_EQ(SlotTypes(pacts), (std::vector<int>{AT::ResearchPact, AT::ArmorPact, -1, -1, -1, -1, AT::ShieldPact,
                                                  AT::MarketPact, AT::SupplyPact, AT::ThrusterPact, AT::CulturePact,
                                                  AT::BeamWeaponPact}));

    // Staying open keeps the slots; closing and opening again refreshes them.
    GivePacts(0, {AT::PhaseJumpPact});
    tab.Paint({0, 0});
    // The new pact is the local player's third and belongs in slot 2, which stays empty as long as
    // the page is not reopened.
    EXPECT_EQ(pacts.GetPactWindow(2).allianceType, -1);
    PlayerToggleBoolWindow::ToggleBoolButton& close = pacts.closeButton.toggleBoolButton;
    // This button flips the same flag as the one that opened the page, so a second press opens it
    // again. The paint between the two presses lets the page be seen as closed; the refresh comes
    // with the next opening.
    close.OnScreenButtonPressed(&close, 1);
    tab.Paint({0, 0});
    EXPECT_FALSE(pacts.IsVisible());
    close.OnScreenButtonPressed(&close, 1);
    tab.Paint({0, 0});
    EXPECT_EQ(pacts.GetPactWindow(2).allianceType, AT::PhaseJumpPact);

    // A slot index outside the twelve is reported and answered with the first.
    EXPECT_EQ(&pacts.GetPactWindow(12), &pacts.GetPactWindow(0));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // Window names count from 1 while indices count from 0, so index 11 is pactButton12.
    EXPECT_EQ(std::u16string(pacts.GetPactWindow(11).GetName()), u"pactButton12");
}

TEST_F(PlayerTabDiplomacyTest, TheOtherPlayersPactWaitsForAnOfferWhileTheOwnIsOpenAtOnce) {
    PlayerTabContentWindow& tab = AddTabs();
    // The unlocked flags are set by hand because they are separate from the subjects: GivePacts
    // decides which slots are filled, while these flags say that the pact is already researched.
    for (int i : {0, 2}) Player(i).GetResearch().current.unlockedPacts[AT::ArmorPact] = true;
    GivePacts(0, {AT::ArmorPact});
    GivePacts(2, {AT::ArmorPact});
    // Pacts need a peace treaty first; give one both ways.
    Flag(0, 2, AT::PeaceTreaty).isAllied = true;
    Flag(2, 0, AT::PeaceTreaty).isAllied = true;
    // The enabled checks need a page that is really shown, so the screen is made visible and the
    // tab selected as well as the managing flag set.
    screen->SetVisible(true);
    screen->GetTabWindow().SelectTab(&tab);
    tab.SetManagingPacts(true);
    tab.Paint({0, 0});
    auto& own = tab.managePacts.GetPactWindow(0).changePactAllianceButton;
    auto& theirs = tab.managePacts.GetPactWindow(6).changePactAllianceButton;
    // Both slots hold the same pact type, so any difference between the two buttons comes from
    // whose row they are in.
    ASSERT_EQ(own.allianceType, AT::ArmorPact);
    ASSERT_EQ(theirs.allianceType, AT::ArmorPact);
    // The expected state is taken from the alliance rules and not written as a fixed value; 0
    // means that nothing blocks the change. The own button must follow this at once, the other
    // player's only after an offer.
    const int reason = Player(0).GetAlliance().GetAllianceChangeBlockReason(2, AT::ArmorPact, true, true);
    EXPECT_EQ(own.IsEnabled(), reason == 0);
    EXPECT_FALSE(theirs.IsEnabled()) << "no offer yet";
    // While there is no offer the other row shows the bare name without a status around it; the
    // own row shows its status from the start.
    EXPECT_EQ(std::u16string(theirs.GetText()), u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME") << "the name only";
    EXPECT_EQ(std::u16string(own.GetText()), u"S_NoAlliance(IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME)");

    Flag(2, 0, AT::ArmorPact).isAllied = true;
    // Player 2's offer lifts the extra condition of the other row, and from then on the button
    // follows the same block reason as the own one.
    EXPECT_EQ(theirs.IsEnabled(), reason == 0);
    EXPECT_EQ(std::u16string(theirs.GetText()), u"S_AllianceOfferedToActiveOnly(IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME)");

    // A hidden page disables every slot.
    tab.SetManagingPacts(false);
    tab.Paint({0, 0});
    EXPECT_FALSE(own.IsEnabled());
    screen->SetVisible(false);
}

TEST_F(PlayerTabDiplomacyTest, TheManagePactsToggleIsDisabledOnceThePlayerHasLostButTheCloseToggleNever) {
    PlayerTabContentWindow& tab = AddTabs();
    auto& open = tab.managePactsWindow.toggleBoolButton;
    auto& close = tab.managePacts.closeButton.toggleBoolButton;
    EXPECT_TRUE(open.IsEnabled());
    // Player 2 is the player this tab shows. The page must still be closable after that player has
    // lost, so only the opening toggle reacts.
    Player(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_FALSE(open.IsEnabled());
    EXPECT_TRUE(close.IsEnabled());
    EXPECT_EQ(std::u16string(open.GetText()), u"IDS_MANAGEPACTS");
    EXPECT_EQ(std::u16string(close.GetText()), u"IDS_CLOSE");
    Player(2).SetVictoryStatus(0);
}

TEST_F(PlayerTabDiplomacyTest, TheManagePactsPageNamesBothPlayersAndTheirRelationshipLevels) {
    PlayerTabContentWindow& tab = AddTabs();
    tab.SetManagingPacts(true);
    tab.Paint({0, 0});
    // Painting the tab has already queued texts, the page's among them. They are dropped so that
    // the next paint yields the page's four lines alone.
    g_WindowPainter->Flush();
    tab.managePacts.Paint({0, 0});
    const std::vector<std::u16string> texts = PaintedTexts();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], std::u16string(Player(0).name.CStr()));
    EXPECT_EQ(texts[1], std::u16string(Player(2).name.CStr()));
    // Without a text table the label formats are their ids: the level text is not placed.
    EXPECT_EQ(texts[2], u"IDS_PLAYERSCREEN_RELATIONSHIPLABELYOU");
    EXPECT_EQ(texts[3], u"IDS_PLAYERSCREEN_RELATIONSHIPLABELTHEM");
    g_WindowPainter->Flush();
}

// Resting on the tab's manage-pacts toggle explains it with the tab's card (the manage-pacts
// kind, with the toggle's icon); the close toggle inside the page explains nothing.
TEST_F(PlayerTabDiplomacyTest, TheManagePactsToggleExplainsItselfAndTheCloseToggleDoesNot) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    game.AddBrushes({"ManageIcon"});
    // Both the brush and the definition are prepared before AddTabs, so that the toggle is set up
    // with an icon that can be found.
    screen->GetTabDef().managePactsWindowDef.buttonIcon.SetName(u"ManageIcon");
    PlayerTabContentWindow& tab = AddTabs();
    auto& open = tab.managePactsWindow.toggleBoolButton;
    auto& close = tab.managePacts.closeButton.toggleBoolButton;
    ASSERT_EQ(open.GetIconBrush(), game.FindBrush("ManageIcon"));

    g_DetailedInfoCardWindow->ClearContext();
    // Stale values are planted on purpose: kind must be overwritten, and resource must go from 3
    // back to -1, which shows that the card is reset and not just given a new kind.
    tab.infoCard.kind = -1;
    tab.infoCard.resource = 3;
    EXPECT_TRUE(open.OnCursorOver({0, 0}));
    const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Callback);
    EXPECT_EQ(shown.callback, &tab.infoCard);
    EXPECT_EQ(tab.infoCard.kind, PlayerScreenInfoCard::Kind::ManagePacts);
    EXPECT_EQ(tab.infoCard.manageIcon, game.FindBrush("ManageIcon"));
    EXPECT_EQ(tab.infoCard.resource, -1) << "the card was reset first";

    g_DetailedInfoCardWindow->ClearContext();
    tab.infoCard.kind = -1;
    // The close toggle still reports the hover as handled, but it leaves both the cleared context
    // and the card's kind untouched.
    EXPECT_TRUE(close.OnCursorOver({0, 0}));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    EXPECT_EQ(tab.infoCard.kind, -1);
}

// Each name is in its own player's colour; the line of how the local player regards the other
// is in the other's colour, and the other's line in the local player's.
TEST_F(PlayerTabDiplomacyTest, TheManagePactsLinesAreColouredCrosswise) {
    PlayerTabContentWindow& tab = AddTabs();
    tab.SetManagingPacts(true);
    tab.Paint({0, 0});
    g_WindowPainter->Flush();
    HUDColor colours;
    for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) {
        // Red rises and blue falls with the index, so every palette entry is different: index 1
        // gives 0.1, 0.5, 0.9 and index 4 gives 0.4, 0.5, 0.6.
        colours.playerColors[i] = Color(0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1.0f);
    }
    HUDColor* previous = g_HUDColor;
    g_HUDColor = &colours;
    Players().GetPlayerSetup().slots[0].colorIndex = 1;
    Players().GetPlayerSetup().slots[2].colorIndex = 4;
    tab.managePacts.Paint({0, 0});
    // Put back right after painting, ahead of the first ASSERT that could leave the test, because
    // the global points at a local object.
    g_HUDColor = previous;
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 4);
    // The page's own alpha goes into the expected colours, since the painted ones are compared
    // whole, alpha included.
    const float alpha = tab.managePacts.GetAlpha();
    const Color own = colours.GetPlayerDisplayColor(0, alpha);
    const Color other = colours.GetPlayerDisplayColor(2, alpha);
    ASSERT_NE(own, other) << "the fixture's players need colours of their own";
    // In painting order: the local player's name, the other's name, the local player's regard in
    // the other's colour, and the other's regard in the local player's.
    const Color expected[] = {own, other, other, own};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_WindowPainter->GetFontTextInfo(i).colour, expected[i]) << i;
    g_WindowPainter->Flush();
}

TEST_F(PlayerTabDiplomacyTest, GoingToWarNeedsATruceAndUnlockedTeamsAndTheClockFollowsABrokenPeaceTreaty) {
    PlayerTabContentWindow& tab = AddTabs();
    PlayerGoToWarWindow& war = tab.goToWarWindow;
    PlayerGoToWarWindow::GoToWarButton& button = war.goToWarButton;
    EXPECT_FALSE(button.IsEnabled()) << "no truce";
    // The cease fire is built up one direction at a time to show that a one-sided offer is not yet
    // a truce that war could end.
    Flag(0, 2, AT::CeaseFire).isAllied = true;
    EXPECT_FALSE(button.IsEnabled()) << "one way only";
    Flag(2, 0, AT::CeaseFire).isAllied = true;
    EXPECT_TRUE(button.IsEnabled());
    Players().economyOptions.areTeamsLocked = true;
    EXPECT_FALSE(button.IsEnabled()) << "locked teams";
    Players().economyOptions.areTeamsLocked = false;
    EXPECT_FLOAT_EQ(war.GetCooldownShown(), 0.0f) << "a truce shows no clock";

    // War: every alliance type ends both ways.
    Flag(0, 2, AT::Trade).isAllied = true;
    const Request sent = Press(button);
    EXPECT_EQ(sent.action, 1);
    EXPECT_EQ(sent.requesterPlayerIndex, 0);
    EXPECT_EQ(sent.requesteePlayerIndex, 2);
    // With -1 the command concerns every alliance type at once and not a single one.
    EXPECT_EQ(sent.allianceType, -1);
    EXPECT_FALSE(sent.isOffering);
    EXPECT_FALSE(Player(0).GetAlliance().HasAlliance(2, AT::CeaseFire, false));
    EXPECT_FALSE(Flag(0, 2, AT::Trade).isAllied);
    EXPECT_FLOAT_EQ(war.GetCooldownShown(), 0.0f) << "no peace treaty was ever broken";

    // A broken peace treaty runs its cooldown on the clock.
    Players().economyOptions.timeForPeaceTreatyCooldown = 525.0f;
    // The treaty is marked as broken at the present game time, so nothing of the cooldown has
    // passed and the full 525 seconds remain. The clock shows 525 = 8*60+45 as 08:45.
    const float now = static_cast<float>(g_TimeSystem->GetGameSeconds());
    Flag(0, 2, AT::PeaceTreaty).lastBrokenAllianceTime = now;
    EXPECT_FLOAT_EQ(war.GetCooldownShown(), 525.0f);
    g_WindowPainter->Flush();
    war.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{u"08:45"});
    g_WindowPainter->Flush();
    // The cooldown is ended by shortening its length to 0 and not by moving the game time on; with
    // nothing left, no text is painted at all.
    Players().economyOptions.timeForPeaceTreatyCooldown = 0.0f;
    war.Paint({0, 0});
    EXPECT_TRUE(PaintedTexts().empty()) << "the cooldown is over";
    g_WindowPainter->Flush();
}

// The tab's buttons explain themselves in the tab's card, docked: the alliance and pact buttons
// with the reason a change is refused, the go-to-war button with its title and icon, and the
// manage-pacts toggle (the close toggle shows nothing).
TEST_F(PlayerTabDiplomacyTest, HoveredButtonsShowTheTabsCardWithTheReasonTheyAreDisabled) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // The card's texts come from the string table: one naming each line.
    std::string strings;
    // Counted in the loop so that the NumStrings header always agrees with the entries, also when
    // an id is added to the list.
    int count = 0;
    for (const char* id : {"IDSCanChangeAllianceDisabledByGameSettings", "IDSPlayerScreenInfoCardOtherPlayersAlliance"}) {
        strings += std::string("StringInfo\n\tID \"") + id + "\"\n\tValue \"" + id + "\"\n";
        ++count;
    }
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings " + std::to_string(count) + "\n" + strings);
    g_StringSystem = savedStrings;
    g_StringSystem->StartUp();
    PlayerTabContentWindow& tab = AddTabs();
    PlayerScreenInfoCard& card = tab.infoCard;
    // Returns the kind of card the button put up, or -1 when it did not show this tab's card.
    // Context and kind are cleared first, so an earlier hover cannot pass for this one.
    const auto hover = [&](Window& button) {
        g_DetailedInfoCardWindow->ClearContext();
        card.kind = -1;
        EXPECT_TRUE(button.OnCursorOver({0, 0}));
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        const bool isCard = shown.m_Type == DetailedInfoCardContext::Type::Callback && shown.callback == &card;
        return isCard ? card.kind : -1;
    };
    // The card's lines in a painting pass.
    const auto lines = [&] {
        g_WindowPainter->Flush();
        Size painted;
        // The card measures and paints through one call, and isPainting selects painting. The size
        // is required here only as a place to write to.
        InfoCardPaintContext paint;
        paint.isPainting = true;
        paint.size = &painted;
        card.PaintInfoCard(paint);
        std::vector<std::u16string> texts = PaintedTexts();
        g_WindowPainter->Flush();
        return texts;
    };
    using K = PlayerScreenInfoCard::Kind;

    auto& ceaseFire = tab.ceaseFireAllianceWindow.changeAllianceButton;
    EXPECT_EQ(hover(ceaseFire), K::Alliance);
    EXPECT_EQ(card.player, Players().GetPlayer(2));
    EXPECT_EQ(card.allianceType, AT::CeaseFire);
    EXPECT_TRUE(card.isActivePlayerPact);
    EXPECT_TRUE(ceaseFire.IsEnabled());
    const std::vector<std::u16string> allowed = lines();
    // The allowed case is checked first, so that finding the same line after the lock shows it
    // came from the lock and is not always there.
    EXPECT_FALSE(ContainsInOrder(allowed, {u"IDSCanChangeAllianceDisabledByGameSettings"}));
    // Locked teams disable the button, and its card says why.
    Players().economyOptions.areTeamsLocked = true;
    EXPECT_FALSE(ceaseFire.IsEnabled());
    EXPECT_EQ(hover(ceaseFire), K::Alliance);
    EXPECT_TRUE(ContainsInOrder(lines(), {u"IDSCanChangeAllianceDisabledByGameSettings"}));

    auto& war = tab.goToWarWindow.goToWarButton;
    // The teams are still locked, so the button is disabled here, and it must explain itself all
    // the same.
    EXPECT_EQ(hover(war), K::GoToWar);
    EXPECT_EQ(card.player, Players().GetPlayer(2));
    EXPECT_EQ(std::u16string(card.goToWarTitle), std::u16string(war.GetText()));
    EXPECT_EQ(card.goToWarIcon, war.GetIconBrush());
    // Unlocked again before the pact checks, so that the game settings are not a reason for
    // refusal there.
    Players().economyOptions.areTeamsLocked = false;

    // The other player's pact row without an offer: the card says it is theirs to offer.
    GivePacts(0, {AT::ArmorPact});
    GivePacts(2, {AT::ShieldPact});
    tab.SetManagingPacts(true);
    tab.Paint({0, 0});
    // Slot 6 is the first of the other player's row, so the card must say that this is not the
    // local player's pact.
    PlayerPactAllianceWindow* theirs = &tab.managePacts.GetPactWindow(6);
    ASSERT_EQ(theirs->allianceType, AT::ShieldPact);
    EXPECT_EQ(hover(theirs->changePactAllianceButton), K::Pact);
    EXPECT_EQ(card.allianceType, AT::ShieldPact);
    EXPECT_FALSE(card.isActivePlayerPact);
    EXPECT_TRUE(ContainsInOrder(lines(), {u"IDSPlayerScreenInfoCardOtherPlayersAlliance"}));
    // Once offered, nothing stands in the way.
    Flag(2, 0, AT::ShieldPact).isAllied = true;
    // Hovered again after the offer, so that the card is filled from the new state before its
    // lines are painted.
    EXPECT_EQ(hover(theirs->changePactAllianceButton), K::Pact);
    EXPECT_FALSE(ContainsInOrder(lines(), {u"IDSPlayerScreenInfoCardOtherPlayersAlliance"}));

    EXPECT_EQ(hover(tab.managePactsWindow.toggleBoolButton), K::ManagePacts);
    EXPECT_EQ(card.manageIcon, tab.managePactsWindow.toggleBoolButton.GetIconBrush());
    EXPECT_EQ(hover(tab.managePacts.closeButton.toggleBoolButton), -1) << "the close toggle explains nothing";
    // The context may still refer to the tab's card, so it is cleared before the string system
    // goes down and the test ends.
    g_DetailedInfoCardWindow->ClearContext();
    g_StringSystem->ShutDown();
    g_StringSystem = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
