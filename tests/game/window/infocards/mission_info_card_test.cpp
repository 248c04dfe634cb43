// The mission cards: a composition row's explanation, and the offer card's reason line,
// running quest (target, time, goal) or its end, read back from the painted rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/quest_giving_ai.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/player_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/mission_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class OfferAnswer : public QuestGivingAI {
public:
    OfferAnswer() { SetActivePlayerQuestGivingAI(this); }
    ~OfferAnswer() { SetActivePlayerQuestGivingAI(nullptr); }
    bool CanGiveQuest(int, int, bool) const override { return true; }
    bool CanAffordQuestLevel(int, int) const override { return true; }
    int CanOfferQuest(int, bool) const override { return result; }
    int result = 0;
};

class MissionCardTest : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("QuestCardTest", "Quest.entity");
        game.AddSampleDefinition("PlanetCardTest", "Planet.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {{"IDSPlayerScreenCreateMissionActionButton", "Create"},
                {"IDS_PLAYERSCREEN_CHANGEMISSIONTYPEDESC", "TypeDesc"},
                {"IDS_PLAYERSCREEN_CHANGEMISSIONTIME", "TimeDesc"},
                {"IDSPlayerScreenInfoCardOfferMissionButtonDesc", "OfferDesc"},
                {"IDSPlayerScreen_CanOfferQuest_NotEnoughCredits", "NoCredits"},
                {"IDS_QUESTINFOCARDSTATUS_TARGET", "Target=*VALUE0*"},
                {"IDS_QUESTINFOCARDSTATUS_TIME", "Time=*VALUE0*"},
                {"IDS_QUESTINFOCARDSTATUS_KILLSHIPS", "Kill %d"},
                {"IDS_QUESTTYPE_KILLSHIPSLABEL", "KillLabel"},
                {"IDS_QUESTINFOCARDSTATUS_GIVERESOURCES", "Give %d %d %d"},
                {"IDS_QUESTINFOCARDSTATUS_BOMBPLANET", "Bomb %s"},
                {"IDS_QUESTINFOCARDSTATUS_SENDENVOY", "Envoy %s"},
                {"IDS_QUESTINFOCARDSTATUS_KILLTACTICALSTRUCTURES", "Tactical %d"},
                {"IDS_OFFERMISSIONBUTTON_FAILEDSTATUS", "Failed"},
                {"IDS_OFFERMISSIONBUTTON_COMPLETEDSTATUS", "Done"}};
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // A header as tall as its 32-pixel icon, so the lines below it start lower.
        layout.entityIconSize = Size{32, 32};
    }
    void TearDown() override {
        // Entities made in the global game are released here, while the galaxy is still up; the
        // base TearDown comes after. A test that creates one must add it to the list, as the
        // planet of the goal test is.
        for (Entity* entity : quests) g_Game->GetGalaxy().ReleaseEntity(entity);
        EntityCardFixture::TearDown();
    }
    struct Pass {
        InfoCardPaintContext* context;
    };
    // The handled flag is optional and is written on each pass, so the caller sees the answer of
    // the last one.
    CardPasses RunCard(MissionInfoCard& card, bool* handled = nullptr) {
        return Run<Pass>(
            [&](Pass& pass) {
                const bool painted = card.Paint(*pass.context);
                if (handled != nullptr) *handled = painted;
            },
            [](InfoCardPaintContext* context) { return Pass{context}; });
    }
    // The smallest offer card: player 1 is the receiver and no quest has been sent, so the lines
    // of a running quest stay out until a test sets sentQuest.
    MissionInfoCard OfferCard() {
        MissionInfoCard card;
        card.cardKind = MissionInfoCard::kOfferCard;
        card.title = u"Offer";
        card.receiver = g_Game->GetPlayerSystem()->GetPlayer(1);
        return card;
    }
    // Starts a quest between players 0 and 1 and then sets the fields the card reads: 900 seconds
    // left, player 1 as target and 3.7 still to kill. The entity goes on the release list, so the
    // returned reference is good until TearDown.
    IQuest& RunningQuest(bool pirate) {
        Entity* entity = game.CreateInGlobalGame("QuestCardTest");
        EXPECT_NE(entity, nullptr);
        quests.push_back(entity);
        IQuest& quest = *entity->GetIQuestPtr();
        quest.Start(0, 1);
        quest.isPlayerCreatedQuest = true;
        quest.overrideDuration = 900.0f;
        quest.targetPlayerIndex = 1;
        quest.valueToKillRemaining = 3.7f;
        quest.isPirateQuest = pirate;
        return quest;
    }

    OfferAnswer answer;
    std::vector<Entity*> quests;
    ReportRecorder reports;
};

TEST_F(MissionCardTest, RowCardsExplainKindsTwoToNineAndHandleEveryKind) {
    MissionInfoCard card;
    card.cardKind = MissionInfoCard::kRowCard;
    struct Case {
        int rowKind;
        std::vector<std::u16string> texts;
    };
    // Kinds 2 and 7 stand for the explained range; 0 and 1 lie below it and 10 just above. Those
    // three paint nothing but must still count as handled, so that the owning card does not paint
    // something else for them.
    for (const Case& c : {Case{2, {u"Create", u"TypeDesc"}}, Case{7, {u"Create", u"TimeDesc"}}, Case{0, {}}, Case{1, {}},
                          Case{10, {}}}) {
        card.rowKind = c.rowKind;
        // Starts as false so that true can only come from Paint; the check for the unknown card
        // kind further down starts from true for the same reason.
        bool handled = false;
        const CardPasses passes = RunCard(card, &handled);
        EXPECT_TRUE(handled) << c.rowKind;
        EXPECT_EQ(passes.Texts(), c.texts) << c.rowKind;
    }
    const CardPasses typeRow = [&] {
        card.rowKind = 2;
        return RunCard(card);
    }();
    EXPECT_TRUE(SameColour(typeRow.rows[1].ColourOf(u"TypeDesc"), g_HUDColor->highlight));

    // Any other card kind is left to the owning card.
    card.Reset();
    // Reset leaves both kinds at -1, which matches neither the row card nor the offer card, so the
    // run below is the unhandled case.
    EXPECT_EQ(card.cardKind, -1);
    EXPECT_EQ(card.rowKind, -1);
    bool handled = true;
    EXPECT_TRUE(RunCard(card, &handled).rows.empty());
    EXPECT_FALSE(handled);
}

TEST_F(MissionCardTest, TheOfferCardGivesTheReasonOnlyWhenAnOfferIsRefused) {
    MissionInfoCard card = OfferCard();
    EXPECT_EQ(RunCard(card).Texts(), (std::vector<std::u16string>{u"Offer", u"OfferDesc"}));
    answer.result = 13;
    const CardPasses refused = RunCard(card);
    ASSERT_EQ(refused.Texts(), (std::vector<std::u16string>{u"Offer", u"NoCredits", u"OfferDesc"}));
    EXPECT_TRUE(SameColour(refused.rows[1].ColourOf(u"NoCredits"), g_HUDColor->negative));
    // A code without a text gives a null pointer and one report. The recorder belongs to the
    // fixture, so a count of exactly one also shows that the two cards painted above raised no
    // such report.
    EXPECT_EQ(MissionInfoCard::GetCanOfferQuestStringID(18), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(MissionCardTest, ARunningQuestShowsItsTargetTimeAndGoalAndAPirateQuestNoTime) {
    MissionInfoCard card = OfferCard();
    IQuest& quest = RunningQuest(false);
    // The card refers to the quest through the entity that owns it, not through the quest
    // interface.
    card.sentQuest = quest.ownerEntity;
    // The expected name is read from the player, so the test does not depend on what the fixture
    // calls its players.
    const std::u16string target = std::u16string(u"Target=") + g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr()->name.CStr();
    // 900 seconds read as 15:00, and the 3.7 still to kill is cut to 3, not rounded to 4.
    EXPECT_EQ(RunCard(card).Texts(),
              (std::vector<std::u16string>{u"Offer", u"KillLabel", target, u"Time=15:00", u"Kill 3", u"OfferDesc"}));

    quest.isPirateQuest = true;
    EXPECT_EQ(RunCard(card).Texts(), (std::vector<std::u16string>{u"Offer", u"KillLabel", target, u"Kill 3", u"OfferDesc"}));

    // Out of time (or done), only how it ended.
    quest.overrideDuration = 0.0f;
    // No time is left, so the label, target and goal lines all give way to the single status line.
    EXPECT_EQ(RunCard(card).Texts(), (std::vector<std::u16string>{u"Offer", u"Failed", u"OfferDesc"}));
    // The duration is still 0, yet the card now says Done: success takes precedence over having
    // run out of time.
    quest.isSuccess = true;
    EXPECT_EQ(RunCard(card).Texts(), (std::vector<std::u16string>{u"Offer", u"Done", u"OfferDesc"}));
}


// The goal line of a running quest carries its type's values: what is left to give (each
// amount cut to a whole number), the planet to bomb, the player to visit, what is left to
// destroy.
TEST_F(MissionCardTest, TheGoalLineOfARunningQuestCarriesWhatItsTypeStillAsksFor) {
    MissionInfoCard card = OfferCard();
    IQuest& quest = RunningQuest(true);  // no time line
    card.sentQuest = quest.ownerEntity;
    Entity* planet = game.CreateInGlobalGame("PlanetCardTest");
    ASSERT_NE(planet, nullptr);
    quests.push_back(planet);
    // The bombing goal below expects the planet's name, which the card has to find through the id
    // stored in the quest.
    planet->GetINamePtr()->name = u"Vesta";
    quest.planetId = planet->GetEntityID();
    // Every part has a fraction, so the goal line shows cutting and not rounding: 499.9 gives 499,
    // 12.5 gives 12 and 0.7 gives 0.
    quest.priceRemaining = Price(499.9f, 12.5f, 0.7f);
    quest.valueToKillRemaining = 6.99f;
    const std::u16string targetName = g_Game->GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr()->name.CStr();
    // The type belongs to the definition, which the quest hands out as const. Changing it in place
    // lets one running quest stand for each type in turn, and the next paint sees the new type.
    auto& def = const_cast<IQuestDefinition&>(*quest.GetDefinition());
    struct Case {
        int type;
        std::u16string goal;
    };
    // Each type draws on a different field: the remaining price, the planet id, the target player,
    // and the remaining value, where 6.99 is cut to 6.
    for (const Case& c : {Case{QuestType::GiveResources, u"Give 499 12 0"}, Case{QuestType::BombAnyPlanet, u"Bomb Vesta"},
                          Case{QuestType::SendEnvoy, u"Envoy " + targetName},
                          Case{QuestType::KillTacticalStructures, u"Tactical 6"}}) {
        def.questType = c.type;
        const std::vector<std::u16string> texts = RunCard(card).Texts();
        // Title, type label, target, goal and description. There is no time row because the quest
        // is a pirate one, which puts the goal at index 3.
        ASSERT_EQ(texts.size(), 5u) << c.type;
        EXPECT_EQ(texts[2], u"Target=" + targetName) << c.type;
        EXPECT_EQ(texts[3], c.goal) << c.type;
    }
    // The target's name is written in the target's colour.
    def.questType = QuestType::KillShips;
    const CardPasses passes = RunCard(card);
    ASSERT_GE(passes.rows.size(), 3u);
    // Index 2 is the target row, and the colour is the display colour of player 1, the target set
    // in RunningQuest, at full alpha.
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(targetName), g_HUDColor->GetPlayerDisplayColor(1, 1.0f)));
}

}  // namespace
}  // namespace Zorv::Testing
