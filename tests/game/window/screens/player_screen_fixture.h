// The player screen of a started four-player game (the local player is player 0), its tab
// layout as text, and the helpers its tests share: the commands sent, the texts painted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/directx/direct_input.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/support/price.h"
#include "engine/string/string_library.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/player/hud_color.h"
#include "game/window/screens/player_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/layout_text.h"

namespace Zorv::Testing {

// Builds the player screen's tab layout as text from small pieces and supplies the fixture whose
// tests run on it. The helpers each return one keyed block, and TabDefBody joins them in the order
// the tab definition reads them, so moving a block changes what is read. PlayerScreenTest starts a
// headless game, reads that text into the screen's tab definition, and leaves it to the test to
// add tabs afterwards. From there a test drives the windows and looks at two shared queues, the
// pending commands and the painter's texts, which the fixture empties between tests.
inline std::string TradeButton(const std::string& key, int left, const std::string& format) {
    return Nested(key, Area("area", left, 0, 40, 20) +
                           "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\nunderlay \"\"\n"
                           "overlay \"\"\nicon \"\"\ntextFormat \"" + format + "\"\n");
}

// The groups differ just in their top. At 60 high, the tops 0, 70, 140 and 210 passed by
// TabDefBody leave a gap of 10 between neighbours, and white is the title colour until a test sets
// another.
inline std::string Group(const std::string& key, int top) {
    return Nested(key, Area("area", 0, top, 200, 60) + "icon \"\"\ntitleColor ffffffff\n");
}

// Puts the button's own area and text settings in a nested block of their own. TradeButton writes
// the same settings straight into its key's block instead, so the two are not interchangeable.
inline std::string ButtonInternals(int left, int top) {
    return Nested("buttonInternals", Area("area", left, top, 40, 20) +
                                         "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\n"
                                         "underlay \"\"\noverlay \"\"\n");
}

// The alliance windows, the manage-pacts page and its toggles and the go-to-war window.
// Status texts are "S<status>(%s)", type icons "I_<type>".
inline std::string DiplomacyDefBody() {
    // The status area starts at x 50, past the right edge of the 40 wide button, so the two do not
    // overlap.
    std::string shared = ButtonInternals(0, 0) + Area("statusArea", 50, 0, 10, 10);
    // The order of the four names matters: the definition keeps them by index, and a test reads
    // NoAlliance back as statusDefs[3].
    for (const char* status : {"MutualAlliance", "AllianceOfferedByActiveOnly", "AllianceOfferedToActiveOnly", "NoAlliance"}) {
        shared += Nested(status, std::string("statusIcon \"St_") + status + "\"\nbuttonText \"S_" + status + "(%s)\"\n");
    }
    // Keys come from the enum's own names in enum order, so a new alliance type gets its block
    // here without an edit. Type 0 gives the icon "I_Trade".
    for (int type = 0; type < AllianceType::Count; ++type) {
        shared += Nested(StringConvert::ToUtf8(AllianceType::ToString(type)),
                         std::string("buttonIcon \"I_") + StringConvert::ToUtf8(AllianceType::ToString(type)) + "\"\n");
    }
    std::string out = Nested("allianceWindowSharedDef", shared);
    // The five windows are stacked 25 apart at x 400: tops 0, 25, 50, 75 and 100, the last being
    // the internal vision window.
    int top = 0;
    for (const char* key : {"ceaseFireAllianceWindowDef", "peaceTreatyAllianceWindowDef", "tradeAllianceWindowDef",
                            "externalVisionAllianceWindowDef", "internalVisionAllianceWindowDef"}) {
        out += Nested(key, Area("area", 400, top, 100, 20));
        top += 25;
    }
    // The status icon's name is written by this helper alone, so finding "ToggleStatus" after a
    // read proves that the toggle's block was reached.
    const auto toggle = [](const std::string& key, const std::string& text) {
        return Nested(key, Area("area", 400, 200, 60, 20) + ButtonInternals(0, 0) + "buttonIcon \"\"\nbuttonTextId \"" +
                               text + "\"\n" + Area("statusArea", 0, 0, 5, 5) + "statusIcon \"ToggleStatus\"\n");
    };
    out += toggle("managePactsWindowDef", "IDS_MANAGEPACTS");
    // Must follow the manage-pacts toggle. A test cuts the text at these two keys and swaps them
    // to show that the order counts.
    out += Nested("goToWarWindowDef", Area("area", 400, 250, 100, 40) + ButtonInternals(0, 0) +
                                          "buttonIcon \"\"\nbuttonTextId \"IDS_GOTOWAR\"\n" +
                                          Area("cooldownTimeBackdropArea", 0, 20, 50, 20) +
                                          Area("cooldownTimeArea", 0, 20, 50, 20) +
                                          "cooldownTimeFrame \"\"\ncooldownTimeUnderlay \"\"\ncooldownTimeOverlay \"\"\n"
                                          "cooldownTimeFontId \"ButtonLabel\"\n");
    return out;
}

// The offer window and the composition window (the pirate tab reads the composition first).
// Quantity labels are "Q_<quantity>(%s)".
inline std::string MissionDefBody(bool compositionFirst = false) {
    // A row with a fixed caption carries its icon and text id, while the plain row below has just
    // its area and button part and gets no caption from the layout.
    const auto rowButton = [](const std::string& key, const std::string& text) {
        return Nested(key, Area("area", 0, 0, 40, 20) + ButtonInternals(0, 0) + "buttonIcon \"\"\nbuttonTextId \"" + text +
                               "\"\n");
    };
    const auto row = [](const std::string& key) { return Nested(key, Area("area", 0, 0, 40, 20) + ButtonInternals(0, 0)); };
    std::string offer = Area("area", 400, 300, 100, 20) + ButtonInternals(0, 0) +
                        "buttonIcon \"\"\nbuttonTextId \"IDS_OFFERMISSION\"\n" + Area("statusArea", 0, 0, 10, 10) +
                        "noMissionStatusIcon \"NoMission\"\nmissionOfferedStatusIcon \"MissionOffered\"\n";
    // The page's own settings come first, then the label areas, the two page buttons, the type
    // button, the target, the shared labels and last the rows. Each append below adds to this
    // sequence, so a new block has to go in at the place where it is read.
    std::string create = Area("area", 0, 0, 600, 400) + "buttonsBackdrop \"\"\n" + Area("buttonsArea", 0, 0, 600, 400) +
                         "labelFont \"ButtonLabel\"\nstrengthFont \"ButtonLabel\"\n";
    for (const char* key : {"typeLabelArea", "targetLabelArea", "durationLabelArea", "amountLabelArea", "rewardLabelArea",
                            "pirateFleetTextArea", "starLabelArea", "planetTypeLabelArea", "planetNameLabelArea"}) {
        create += Area(key, 0, 0, 100, 20);
    }
    create += rowButton("cancelOfferMissionDef", "IDS_CANCEL") + rowButton("submitOfferMissionDef", "IDS_SUBMIT");
    std::string type = Area("area", 0, 0, 40, 20) + ButtonInternals(0, 0);
    // One caption per quest type, in enum order, written as "T_" and the type's name so that a
    // painted text shows which type it came from.
    for (int t = 0; t < QuestType::Count; ++t) {
        const std::string name = StringConvert::ToUtf8(QuestType::ToString(t));
        type += Nested(name, "icon \"\"\ntext \"T_" + name + "\"\n");
    }
    create += Nested("changeMissionTypeDef", type) + row("playerTargetDef");
    // These keys name the labels in the shared block. The row keys further down are separate and
    // include planet rows that have no label here.
    const char* quantities[] = {"TimeLimit",     "PriceCredits", "PriceMetal",       "PriceCrystal",
                                "RewardCredits", "RewardMetal",  "RewardCrystal",    "KillShips",
                                "KillCapitalShips", "KillTacticalStructures", "KillCivilianStructures"};
    std::string labels;
    for (const char* q : quantities) labels += Nested(q, std::string("label \"Q_") + q + "(%s)\"\nbrush \"\"\n");
    create += Nested("quantityButtonSharedDef", labels);
    for (const char* key : {"timeLimitDef", "priceCreditsDef", "priceMetalDef", "priceCrystalDef", "rewardCreditsDef",
                            "rewardMetalDef", "rewardCrystalDef", "killShipsDef", "killCapitalShipsDef",
                            "killTacticalStructuresDef", "killCivilianStructuresDef", "planetStarDef", "planetTypeDef",
                            "planetNameDef"}) {
        create += row(key);
    }
    create += rowButton("changeLevelDef", "IDS_LEVEL");
    // The flag changes nothing but the order of the two blocks; their contents are the same either
    // way.
    if (compositionFirst) return Nested("createMissionWindowDef", create) + Nested("offerMissionWindowDef", offer);
    return Nested("offerMissionWindowDef", offer) + Nested("createMissionWindowDef", create);
}

// The offer window's definition alone, and the composition window's alone (a player's tab reads
// its relationship and quest layouts between the two).
inline std::string OfferMissionDefBody() {
    // Cuts the joined text just before the second block's key. This works as long as the offer
    // comes first and its block never mentions that key.
    const std::string both = MissionDefBody();
    return both.substr(0, both.find("createMissionWindowDef"));
}
inline std::string CreateMissionDefBody() {
    // The other half of the same cut: put after OfferMissionDefBody's text, it gives
    // MissionDefBody's default text again, with nothing lost or doubled.
    const std::string both = MissionDefBody();
    return both.substr(both.find("createMissionWindowDef"));
}

inline std::string ManagePactsDefBody() {
    std::string pacts = Area("area", 0, 0, 600, 400) + "buttonsBackdrop \"\"\n" + Area("buttonsArea", 0, 0, 600, 400);
    // Two icon and name pairs and then the labels, each area written under its own key in reading
    // order.
    for (const char* key : {"icon1Area", "name1Area", "icon2Area", "name2Area", "label1Area", "label2Area"}) {
        pacts += Area(key, 0, 0, 100, 20);
    }
    pacts += "nameFont \"ButtonLabel\"\nlabelFont \"ButtonLabel\"\n";
    pacts += Nested("closeScreenButtonDef", Area("area", 500, 0, 60, 20) + ButtonInternals(0, 0) +
                                                "buttonIcon \"\"\nbuttonTextId \"IDS_CLOSE\"\n" +
                                                Area("statusArea", 0, 0, 5, 5) + "statusIcon \"\"\n");
    // The keys count from 1 and the array they are read into from 0: pactButton1Def at top 25
    // becomes entry 0, and pactButton12Def at top 300 becomes entry 11.
    for (int n = 1; n <= 12; ++n) pacts += Nested("pactButton" + std::to_string(n) + "Def", Area("area", 0, n * 25, 100, 20));
    return Nested("playerScreenManagePactsDef", pacts);
}

// Collects the blocks in locals first and fixes their order in the return statement alone, so that
// statement is the place to look when the reading order changes.
inline std::string TabDefBody() {
    const std::string ranking =
        Area("area", 0, 0, 300, 300) + "backdrop \"\"\n" +
        Nested("rankingGroupSharedDef", Area("iconArea", 0, 0, 10, 10) + Area("nameArea", 10, 0, 100, 10) +
                                            Area("numberArea", 110, 0, 20, 10) +
                                            "nameFont \"ButtonLabel\"\nnumberFont \"ButtonLabel\"\n"
                                            "subRankingTypesFont \"ButtonLabel\"\nsubRankingTypesStartTopLeft [ 5 , 12 ]\n"
                                            "subRankingTypesHeight 14\nsubRankingTypesNumberLeftOffset 90\n") +
        Group("militiaryGroupDef", 0) + Group("civilianGroupDef", 70) + Group("economyGroupDef", 140) +
        Group("diplomacyGroupDef", 210);
    // The small amount has a fraction on purpose: the caption shows 12 while the command carries
    // 12.75, which lets a test tell the shown value from the sent one. The buttons are 40 wide at
    // x 0, 50 and 100.
    const std::string trade = Area("area", 0, 400, 300, 40) + "backdrop \"\"\n" +
                              Nested("tradeResourceButtonSharedDef",
                                     Nested("buttonPressAmount", "smallAmount 12.75\nlargeAmount 1000\n")) +
                              TradeButton("tradeCreditsButtonDef", 0, "Give %d credits") +
                              TradeButton("tradeMetalButtonDef", 50, "Give %d metal") +
                              TradeButton("tradeCrystalButtonDef", 100, "Give %d crystal");
    // A 110 wide bar with a 10 wide marker leaves 100 pixels of travel, so marker offsets in the
    // tests read as percentages.
    const std::string happiness = Area("area", 300, 0, 200, 50) + Area("textArea", 0, 0, 200, 20) +
                                  Area("barArea", 0, 30, 110, 10) +
                                  "barIndicatorSize [ 10 , 10 ]\ntextFontId \"ButtonLabel\"\n"
                                  "backdropForAIPlayer \"\"\nbackdropForHumanPlayer \"\"\noverlay \"\"\n"
                                  "barIndicator \"\"\n";
    // The text repeats the key, for example "L_titleLabelDef", so a test can find a label among
    // the painted texts by its key.
    const auto label = [](const std::string& key) {
        return Nested(key, Area("area", 0, 0, 100, 20) + "text \"L_" + key + "\"\nfont \"ButtonLabel\"\n");
    };
    // Value lines have no text of their own in the layout, just an offset of 20 for what the
    // window writes at paint time.
    const auto value = [](const std::string& key) {
        return Nested(key, Area("area", 0, 0, 100, 20) + "textOffsetFromLeft 20\nfont \"ButtonLabel\"\n");
    };
    std::string quest = Area("area", 0, 100, 300, 300) + "backdrop \"\"\n";
    for (const char* key : {"titleLabelDef", "statusLabelDef", "targetLabelDef", "rewardLabelDef", "penaltyLabelDef",
                            "planetLabelDef"}) {
        quest += label(key);
    }
    for (const char* key : {"targetDef", "planetDef", "happinessRewardDef", "happinessPenaltyDef", "creditRewardDef",
                            "metalRewardDef", "crystalRewardDef", "status1Def", "status2Def", "status3Def"}) {
        quest += value(key);
    }
    quest += "happinessRewardIcon \"\"\nhappinessPenaltyIcon \"\"\ncreditRewardIcon \"\"\nmetalRewardIcon \"\"\n"
             "crystalRewardIcon \"\"\n" +
             Nested("titleDef", Area("area", 0, 0, 100, 20) + "font \"ButtonLabel\"\n") +
             Nested("timeDef", Area("area", 0, 0, 100, 20) + "backdrop \"\"\noverlay \"\"\nfont \"ButtonLabel\"\n") +
             Nested("rejectMissionButtonDef",
                    Nested("buttonInternals", Area("area", 0, 0, 40, 20) +
                                                  "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\n"
                                                  "underlay \"\"\noverlay \"\"\n") +
                        "buttonIcon \"\"\nbuttonTextId \"IDS_REJECT\"\n");
    // The relationship and quest blocks stand between the mission offer and the mission page,
    // which is why the mission text is used in two halves here.
    return Area("portraitFrameArea", 1, 2, 3, 4) + Area("portraitPictureArea", 0, 0, 1, 1) +
           "portraitUnderlay \"\"\nportraitOverlay \"\"\nportraitOverlayWhenDead \"Dead\"\n" +
           Area("iconArea", 0, 0, 1, 1) + Area("nameArea", 0, 0, 100, 20) + "nameFont \"ButtonLabel\"\n" +
           Nested("rankingWindowDef", ranking) + Nested("tradeResourcesWindowDef", trade) +
           Area("alliancesBackdropArea", 0, 0, 1, 1) + "alliancesBackdrop \"\"\n" +
           DiplomacyDefBody() + OfferMissionDefBody() + Nested("happinessWindowDef", happiness) +
           Nested("questWindowDef", quest) + CreateMissionDefBody() + ManagePactsDefBody();
}

class PlayerScreenTest : public testing::Test {
protected:
    // Definitions a test needs, added before the registry loads.
    virtual void AddDefinitions() {}
    // Order matters: definitions are added before the registry loads, the game starts before its
    // players are created, and the layout is read before a test adds tabs. A failed assertion here
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        savedStrings = g_StringSystem;
        g_StringSystem = nullptr;  // texts show their string ids
        game.AddPlayerDefinition();
        game.AddSampleDefinition("QuestScreenTest", "Quest.entity");
        AddDefinitions();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(13));
        game.CreateGlobalGamePlayers(4);
        Players().SetActivePlayerIndex(0);
        game.AttachCommandSystem().SetGalaxy(&g_Game->GetGalaxy());
        screen = std::make_unique<PlayerScreen>();
        ASSERT_TRUE(ReadRecordFromText(screen->GetTabDef(), TabDefBody()));
        screen->SetVisible(false);
        // Drops texts painted so far, so a test counts from an empty painter.
        g_WindowPainter->Flush();
    }
    // Runs after failed tests too, so it copes with commands never taken and with a screen never
    // made. Tabs and screen go before the game they show, and the saved string system returns
    // last.
    void TearDown() override {
        for (Command* command : TakeSent()) delete command;
        // SendQuest puts entity pointers in these lists, so they are emptied while the players
        // still exist.
        for (int i = 0; i < 4; ++i) Player(i).GetDiplomacyAI().questManager.sentQuests.Clear();
        // The key state is global. A test that stops early with shift held would otherwise change
        // the gift amounts in the next one.
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        if (screen != nullptr) screen->RemoveAllPlayerTabs();
        screen.reset();
        game.StopGlobalGame();
        g_WindowPainter->Flush();
        g_StringSystem = savedStrings;
    }

    static PlayerSystem& Players() { return *g_Game->GetPlayerSystem(); }
    static IPlayer& Player(int index) { return *Players().GetPlayer(index)->GetIPlayerPtr(); }
    // Hands the pending commands to the caller, who must delete them. The queue is cleared at
    // once, so a second call returns just what was sent in between and TearDown does not delete
    // the same command twice.
    std::vector<Command*> TakeSent() {
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        std::vector<Command*> sent;
        for (int i = 0; i < pending.Size(); ++i) sent.push_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // Copies the texts in paint order without flushing. Entry i therefore matches
    // GetFontTextInfo(i) until the painter is flushed or painted to again, and repeated paints
    // pile up unless a test flushes first.
    std::vector<std::u16string> PaintedTexts() {
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        return texts;
    }
    // Tabs for players 0 and 2, the local player's first.
    PlayerTabContentWindow& AddTabs() {
        screen->AddPlayerTab(0);
        screen->AddPlayerTab(2);
        for (int i = 0; i < screen->GetTabCount(); ++i) screen->GetTab(i)->SetArea({0, 0, 800, 600});
        // Index 1 is player 2's tab, the one most tests work on; the local player's own tab is
        // index 0.
        return *screen->GetTab(1);
    }

    // A quest player 2 sent to the local player, of the type, running for the duration.
    IQuest& SendQuest(int type, float duration) {
        Entity* entity = game.Create("QuestScreenTest");
        EXPECT_NE(entity, nullptr);
        IQuest& quest = *entity->GetIQuestPtr();
        // Type and duration belong to the definition, not to the quest, so a later call with
        // another type also changes what earlier quests report if they use the same definition.
        auto& def = const_cast<IQuestDefinition&>(*quest.GetDefinition());
        def.questType = type;
        def.duration = duration;
        quest.Start(2, 0);
        quest.targetPlayerIndex = -1;
        // The quest is listed with its sender, player 2, since that is where the tab's quest
        // window finds it.
        Player(2).GetDiplomacyAI().questManager.sentQuests.PushBack(entity);
        return quest;
    }
    // True when the wanted texts appear in this order, with others allowed in between: "a", "b",
    // "c" contains "a", "c" but not "c", "a". An empty wanted list always matches.
    static bool ContainsInOrder(const std::vector<std::u16string>& texts, const std::vector<std::u16string>& wanted) {
        size_t next = 0;
        for (const auto& text : texts) {
            if (next < wanted.size() && text == wanted[next]) ++next;
        }
        return next == wanted.size();
    }

    // Members are destroyed in reverse order, so the screen would go before the game and the
    // recorder last, even without TearDown's own reset.
    ReportRecorder reports;
    HeadlessGame game;
    StringSystem* savedStrings = nullptr;
    std::unique_ptr<PlayerScreen> screen;
};

}  // namespace Zorv::Testing
