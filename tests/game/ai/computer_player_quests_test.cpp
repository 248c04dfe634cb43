// The quests a computer player offers and answers: the quest it composes for a player (type by
// weight, level by relationship and purse, the target it likes least), when it may send one,
// the failure of quests past their deadline, a computer receiver's answer, and its bounty
// bids.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/time/time_system.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_manager.h"
#include "game/ai/taunt_type.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/all_player_sensor_info.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using M = RelationshipModType;

// A quest record of the type with the reward's credits, the demanded credits, the amount to
// kill, a duration of 100 s, the weight and no constraints.
std::string QuestKeys(const char* type, float rewardCredits, float demandedCredits, float kill, float weight) {
    // snprintf cuts off anything past the buffer without failing, and the keys at the end, the
    // weight last of all, would be lost first. Records made with the short types and small numbers
    // used here fit with room to spare.
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "entityType \"Quest\"\ntitleStringId \"IDS_T\"\ninfoCardDescStringId \"IDS_D\"\nquestType \"%s\"\n"
                  "duration 100.0\nrelationshipDecayRate 0.01\nhappinessChangeForSuccess 4.0\n"
                  "happinessChangeForFailure -3.0\nreward\n\tcredits %f\n\tmetal 0.0\n\tcrystal 0.0\n"
                  "priceDemanded\n\tcredits %f\n\tmetal 0.0\n\tcrystal 0.0\nvalueToKill %f\n"
                  "numReceiverConstraints 0\nnumTargetConstraints 0\nweight %f\n",
                  type, static_cast<double>(rewardCredits), static_cast<double>(demandedCredits),
                  static_cast<double>(kill), static_cast<double>(weight));
    return text;
}

// Player 0 is the local human, 1 to 3 computer players. Kill quests have two levels (rewards
// 100 and 500), a give-resources quest demands 50 credits, an envoy quest has no weight.
class ComputerPlayerQuests : public testing::Test {
public:
    // The order matters: the quest definitions are added before the registry is loaded, the
    // players are made next, and only then do the slots, the diplomacy definition and the player
    // count refer to them.
    void SetUp() override {
        game.AddDefinition("QuestKill0", QuestKeys("KillShips", 100.0f, 0.0f, 3.0f, 1.0f));
        game.AddDefinition("QuestKill1", QuestKeys("KillShips", 500.0f, 0.0f, 6.0f, 1.0f));
        game.AddDefinition("QuestGive", QuestKeys("GiveResources", 100.0f, 50.0f, 0.0f, 1.0f));
        game.AddDefinition("QuestEnvoy", QuestKeys("SendEnvoy", 100.0f, 0.0f, 0.0f, 0.0f));
        game.LoadRegistry();
        def.maxRelationship = 40.0f;
        def.timeBetweenQuests = 100.0f;
        // The thresholds rise by 5 a level: -20 at level 0, 0 at level 4, 20 at level 8. The
        // mission bonus is 1 at each level, so it does not differ from one liking to another.
        for (int i = 0; i < RelationshipLevel::Count; ++i) {
            def.flavorTextLevel[i] = -20.0f + 5.0f * static_cast<float>(i);
            def.relationshipLevelMissionBonus[i] = 1.0f;
        }
        def.questLevelInfos[QuestType::KillShips].questDefNames = {EntityDefName(u"QuestKill0"), EntityDefName(u"QuestKill1")};
        def.questLevelInfos[QuestType::GiveResources].questDefNames = {EntityDefName(u"QuestGive")};
        def.questLevelInfos[QuestType::SendEnvoy].questDefNames = {EntityDefName(u"QuestEnvoy")};
        players = std::make_unique<TestPlayers>(game.GetGalaxy(), kCount);
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kCount; ++i) {
            // The player system holds bare pointers to entities that `players` owns, which is why
            // TearDown clears them before it destroys the players.
            system.normalPlayers[i] = &P(i);
            system.playerSetup.slots[i].status = i == 0 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
            P(i).GetDiplomacyAI().SetDefinition(&def);
            P(i).GetDiplomacyAI().SetPlayerCount(kCount);
            P(i).SetPlayerAIControlActive(i != 0);
            P(i).GetEconomy().credits = 1000.0f;
        }
        system.SetActivePlayerIndex(0);
        // Starting at 1000 s leaves room for earlier time stamps, such as 950 and 899, that tests
        // set to be inside or outside the 100 s between quests.
        At(1000.0f);
    }
    // Empties what the tests left behind while the players and the galaxy still exist: created
    // entities are processed first, then the sent quests are released, then the pointers are
    // cleared, and the players go last.
    void TearDown() override {
        game.GetGalaxy().ProcessCreatedEntities();
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kCount; ++i) {
            GalaxyEntityList& quests = P(i).GetDiplomacyAI().questManager.sentQuests;
            while (!quests.IsEmpty()) {
                Entity* quest = *quests.Begin();
                // The entry leaves the list before its entity is released, so the list does not
                // hold a released quest. Taking the first entry each time avoids stepping an
                // iterator over an erased one.
                quests.Erase(quests.Begin());
                game.GetGalaxy().ReleaseEntity(quest);
            }
            P(i).GetDiplomacyAI().SetDefinition(nullptr);
            system.playerSetup.slots[i].status = PlayerSetupSlotStatus::Closed;
            system.normalPlayers[i] = nullptr;
        }
        system.SetActivePlayerIndex(-1);
        game.GetGalaxy().ProcessReleasedEntities();
        players.reset();
    }
    PlayerTestEntity& P(int i) { return (*players)[i]; }
    // The sender's quest for the receiver, registered with the galaxy as a tick would.
    Entity* Compose(int sender, int receiver) {
        // A composed quest is not yet in the sender's list and the receiver is not yet stamped.
        // The caller must release it or pass it to SendOrRelease; the result is null when no quest
        // can be given.
        Entity* quest = Quests(sender).CreateQuest(receiver, false);
        game.GetGalaxy().ProcessCreatedEntities();
        return quest;
    }
    QuestManager& Quests(int i) { return P(i).GetDiplomacyAI().questManager; }
    // There are 100 ticks to a second, and the added 0.5 rounds to the nearest tick instead of
    // cutting down: 1100.5 s becomes tick 110050.
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }
    void Like(int a, int b, float value) {
        // One direction only: what a thinks of b. The value is written, not added, so a later call
        // replaces an earlier one, while other modifiers, such as Missions, keep what they hold.
        P(a).GetDiplomacyAI().GetPlayerInfo(b)->relationshipMods[M::Aggressiveness] = value;
    }
    // Seeds the simulation stream so that its next value lies between the bounds, and
    // returns that value (left to be drawn).
    static float SeedForNextDrawBetween(float low, float high) {
        RandomStream& stream = g_Core->GetRandomStream(0);
        // Tries seeds from 1 upwards and seeds again after looking, so the value seen is drawn
        // next. The bounds are exclusive, and a range no seed can hit would loop forever. Call it
        // right before the code that rolls, since any other draw in between would use up the
        // value.
        for (int seed = 1;; ++seed) {
            stream.Seed(seed);
            const float value = stream.GetRandomFloat();
            stream.Seed(seed);
            if (value > low && value < high) return value;
        }
    }
    // Dereferences without a check, so a test must assert that the quest is not null first.
    static IQuest& Part(Entity* quest) { return *quest->GetIQuestPtr(); }
    static int TypeOf(Entity* quest) { return Part(quest).GetDefinition()->questType; }

    static constexpr int kCount = 4;
    // Declared first and so destroyed last, after the definition and the players that live in its
    // galaxy.
    HeadlessGame game;
    PlayerDiplomacyAIDef def;
    std::unique_ptr<TestPlayers> players;
};

TEST_F(ComputerPlayerQuests, AKillQuestIsAimedAtThePlayerTheSenderLikesLeastAtTheLevelItsLikingAndPurseAllow) {
    // Only the kill quests can be given: the give-resources quest has no weight here.
    def.questLevelInfos[QuestType::GiveResources].questDefNames.clear();
    // In the second case below the receiver is liked at -20, less than player 2 at -5, yet the
    // target is still player 2: the receiver is not a candidate for its own quest.
    Like(1, 2, -5.0f);
    Like(1, 3, 5.0f);
    struct Case {
        float likingOfReceiver;
        // A purse of 200 covers the first level's reward of 100 but not the second's 500; 1000
        // covers both.
        float credits;
        int level;
    };
    // Liked at 30 (level 9 of 10) asks the higher level; disliked at -20 the first; the higher
    // level unaffordable falls back to the first.
    const Case cases[] = {{30.0f, 1000.0f, 1}, {-20.0f, 1000.0f, 0}, {30.0f, 200.0f, 0}};
    for (const Case& c : cases) {
        Like(1, 0, c.likingOfReceiver);
        P(1).GetEconomy().credits = c.credits;
        Entity* quest = Compose(1, 0);
        ASSERT_NE(quest, nullptr) << c.likingOfReceiver << " " << c.credits;
        EXPECT_EQ(TypeOf(quest), QuestType::KillShips);
        EXPECT_EQ(Part(quest).senderPlayerIndex, 1);
        EXPECT_EQ(Part(quest).receiverPlayerIndex, 0);
        EXPECT_EQ(Part(quest).targetPlayerIndex, 2) << "the least liked of the others";
        // The amount to kill tells which definition was used: 3 comes from QuestKill0 and 6 from
        // QuestKill1.
        EXPECT_FLOAT_EQ(Part(quest).valueToKillRemaining, c.level == 0 ? 3.0f : 6.0f) << c.likingOfReceiver;
        EXPECT_FALSE(Part(quest).isPlayerCreatedQuest);
        // The quest was never sent, so TearDown, which walks the sent quests, would not find it.
        game.GetGalaxy().ReleaseEntity(quest);
    }
}

TEST_F(ComputerPlayerQuests, AGiveResourcesQuestAsksTheDefinitionsPriceAndAimsAtNobody) {
    // With no kill definitions and the envoy quest at weight zero, the give-resources quest is the
    // only one left to pick, so the outcome does not hang on the random stream.
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    Entity* quest = Compose(1, 0);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(TypeOf(quest), QuestType::GiveResources);
    EXPECT_EQ(Part(quest).targetPlayerIndex, -1);
    EXPECT_FLOAT_EQ(Part(quest).priceRemaining.credits, 50.0f);
    game.GetGalaxy().ReleaseEntity(quest);
}

TEST_F(ComputerPlayerQuests, NoQuestIsComposedWhenTheReceiverCannotTakeOneOrTheSenderCannotPay) {
    struct Case {
        const char* what;
        std::function<void(ComputerPlayerQuests&)> arrange;
    };
    const Case cases[] = {
        {"the sender itself", [](ComputerPlayerQuests&) {}},
        {"a receiver who has lost", [](ComputerPlayerQuests& t) { t.P(0).SetVictoryStatus(IPlayer::kVictoryStatusLost); }},
        {"a sender who has lost", [](ComputerPlayerQuests& t) { t.P(1).SetVictoryStatus(IPlayer::kVictoryStatusLost); }},
        {"too soon after the last quest", [](ComputerPlayerQuests& t) { t.Quests(1).questTimeStamps[0] = 950.0f; }},
        {"nothing affordable", [](ComputerPlayerQuests& t) { t.P(1).GetEconomy().credits = 50.0f; }},
        // A game's player system holds a player for every slot, the empty ones too.
        {"the player of an empty slot",
         [](ComputerPlayerQuests& t) {
             t.game.GetGalaxy().GetPlayerSystem()->playerSetup.slots[0].status = PlayerSetupSlotStatus::Closed;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a state in which a quest is composed, proved by `before`, and then
        // changes one thing. A null result afterwards is therefore due to that change and not to
        // the setup.
        SCOPED_TRACE(c.what);
        game.GetGalaxy().GetPlayerSystem()->playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
        P(0).SetVictoryStatus(0);
        P(1).SetVictoryStatus(0);
        P(1).GetEconomy().credits = 1000.0f;
        Quests(1).questTimeStamps[0] = -1.0f;
        Entity* before = Compose(1, 0);
        ASSERT_NE(before, nullptr) << "composed before the case";
        game.GetGalaxy().ReleaseEntity(before);
        // The time stamp case leaves 50 s since the last quest where 100 are needed, and the purse
        // of 50 is below the cheapest reward of 100.
        c.arrange(*this);
        // The first case arranges nothing; its difference is the receiver, which is player 1
        // itself, so it is picked out by its text. Changing that text in the table means changing
        // it here.
        const int receiver = std::string(c.what) == "the sender itself" ? 1 : 0;
        EXPECT_EQ(Compose(1, receiver), nullptr);
    }
    // Once the time between quests has passed, the receiver may have one again.
    game.GetGalaxy().GetPlayerSystem()->playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    P(0).SetVictoryStatus(0);
    P(1).SetVictoryStatus(0);
    P(1).GetEconomy().credits = 1000.0f;
    // 1000 - 899 = 101 s, just over the 100 s between quests.
    Quests(1).questTimeStamps[0] = 899.0f;
    Entity* again = Compose(1, 0);
    EXPECT_NE(again, nullptr);
    if (again != nullptr) game.GetGalaxy().ReleaseEntity(again);
}

TEST_F(ComputerPlayerQuests, TheQuestPassSendsQuestsAndADelaySkipsAsManyPassesAsItCounts) {
    PlayerAI& ai = P(1).GetPlayerAI();
    ai.nextTimeToOfferRandomQuest = 1.0e9f;  // no random quest in between
    // A count of 2 falls to 1 on the first pass and to 0 on the second, both without a quest; the
    // third pass finds 0 and sends. Player 2, with no delay, shows that the passes themselves do
    // send.
    P(1).GetDiplomacyAI().GetPlayerInfo(0)->missionOfferDelayCount = 2;
    P(1).GetDiplomacyAI().GetPlayerInfo(2)->missionOfferDelayCount = 0;
    // Each pass: the quest timer is due.
    for (int pass = 0; pass < 3; ++pass) {
        P(1).GetDiplomacyAI().nextTimeToUpdateQuestsAndTaunts = 0.0f;
        // Passes are 200 s apart, longer than both a quest's 100 s duration and the 100 s between
        // quests, so player 2's last quest has run out and a new one is allowed.
        At(1000.0f + 200.0f * static_cast<float>(pass));
        ai.UpdateDiplomacy();
        game.GetGalaxy().ProcessCreatedEntities();
        const bool toZero = Quests(1).GetSentQuest(0) != nullptr;
        EXPECT_EQ(toZero, pass == 2) << "pass " << pass;
        EXPECT_EQ(P(1).GetDiplomacyAI().GetPlayerInfo(0)->missionOfferDelayCount, std::max(0, 1 - pass)) << pass;
        EXPECT_NE(Quests(1).GetSentQuest(2), nullptr) << "a quest at every pass, the last one failed by then " << pass;
    }
    EXPECT_EQ(Quests(1).GetSentQuest(1), nullptr) << "never to itself";
    // Sent quests are stamped for their receiver.
    EXPECT_FLOAT_EQ(Quests(1).questTimeStamps[0], 1400.0f);
}

TEST_F(ComputerPlayerQuests, AQuestPastItsDeadlineFailsAndLeavesTheSendersList) {
    ReportRecorder reports;
    def.questLevelInfos[QuestType::GiveResources].questDefNames.clear();
    // Composed at 1000 s with a duration of 100 s, so the deadline is 1100 s: the checks at 1099
    // and 1100.5 lie on either side of it.
    Entity* quest = Compose(1, 2);
    ASSERT_NE(quest, nullptr);
    // On success the quest is in the sender's list, and that list, not the test, looks after it
    // from here on.
    ASSERT_TRUE(Quests(1).SendOrRelease(quest));
    At(1099.0f);
    Quests(1).UpdateSentQuests();
    EXPECT_FALSE(Part(quest).isDone) << "one second left";
    At(1100.5f);
    Quests(1).UpdateSentQuests();
    EXPECT_TRUE(Quests(1).sentQuests.IsEmpty());
    // The definition's happiness change for failure, -3, shows up both in the running total of
    // failures and in the Missions modifier. The quest has left the list by now, so the outcome is
    // read from the sender's record of player 2.
    EXPECT_FLOAT_EQ(P(1).GetDiplomacyAI().GetPlayerInfo(2)->failedQuestModTotal, -3.0f);
    EXPECT_FLOAT_EQ(P(1).GetDiplomacyAI().GetPlayerInfo(2)->relationshipMods[M::Missions], -3.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(ComputerPlayerQuests, AComputerReceiverTakesAQuestOnByItsRollAgainstItsLikingOfTheSender) {
    struct Case {
        float relationship;
        float maxRelationship;
        float chance;
    };
    // The chance is 0.5 + 0.5 * relationship / maximum, held between 0.1 and 0.9: -10 of 40 gives
    // 0.5 - 0.125 = 0.375, and 40 of 40 would give 1 but stops at 0.9. A maximum of zero gives an
    // even 0.5.
    const Case chances[] = {{0.0f, 40.0f, 0.5f}, {20.0f, 40.0f, 0.75f}, {40.0f, 40.0f, 0.9f},
                            {-40.0f, 40.0f, 0.1f}, {-10.0f, 40.0f, 0.375f}, {10.0f, 0.0f, 0.5f}};
    for (const Case& c : chances) {
        EXPECT_FLOAT_EQ(PlayerQuestAI::GetAcceptChance(c.relationship, c.maxRelationship), c.chance) << c.relationship;
    }
    // Player 1 asks player 2 for 50 credits; player 2's roll decides once, by its liking of 1.
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    for (const bool takesItOn : {false, true}) {
        SCOPED_TRACE(takesItOn);
        Entity* quest = Compose(1, 2);
        ASSERT_NE(quest, nullptr);
        ASSERT_TRUE(Quests(1).SendOrRelease(quest));
        // Drawn after the quest is composed and sent, so nothing else uses the value up. Between
        // 0.2 and 0.8 the chance, 0.05 to either side, stays within 0.15 and 0.85, clear of the
        // limits at 0.1 and 0.9.
        const float roll = SeedForNextDrawBetween(0.2f, 0.8f);
        // The liking that makes the chance a little above (or below) the roll.
        const float chance = roll + (takesItOn ? 0.05f : -0.05f);
        // The chance formula turned round: a chance of 0.6 needs a liking of 0.1 / 0.5 * 40 = 8.
        Like(2, 1, (chance - 0.5f) / 0.5f * def.maxRelationship);
        // More than the 50 asked for, so a quest taken on is paid in the same update.
        P(2).GetEconomy().credits = 80.0f;
        P(2).GetPlayerAI().questAI.Update(P(2).GetPlayerAI(), P(2));
        EXPECT_FLOAT_EQ(Part(quest).cachedAIRoll, roll);
        EXPECT_TRUE(Part(quest).isDone);
        EXPECT_EQ(Part(quest).isSuccess, takesItOn) << "paid at once, or rejected";
        EXPECT_FLOAT_EQ(P(2).GetEconomy().credits, takesItOn ? 80.0f - 50.0f + 100.0f : 80.0f) << "paid, and rewarded";
        // The players carry over from one pass to the next: the rejection in the first leaves the
        // count at 2, and the success in the second brings it back to 0.
        EXPECT_EQ(P(1).GetDiplomacyAI().GetPlayerInfo(2)->missionRejectCount, takesItOn ? 0 : 2);
        // Takes the finished quest out of the sender's list. The time stamp must go too, since the
        // clock does not move and the second pass would otherwise be too soon for a new quest.
        Quests(1).UpdateSentQuests();
        Quests(1).questTimeStamps[2] = -1.0f;
    }
}

TEST_F(ComputerPlayerQuests, ARejectedQuestOfTheLocalPlayerIsAnsweredByTheReceiversLiking) {
    // The human asks player 2, who has met it; a roll above 0.9 rejects whatever the liking.
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    // The count is set before a player is marked as discovered, as the sensor information is kept
    // per player.
    P(2).GetSensorInfo().SetPlayerCount(kCount);
    P(2).GetSensorInfo().SetDiscovered(0);
    struct Case {
        float liking;
        int taunt;
    };
    const Case cases[] = {{-15.0f, TauntType::RejectQuestHate},
                          {-5.0f, TauntType::RejectQuestNeutral},
                          {5.0f, TauntType::RejectQuestLike}};
    float now = 1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liking);
        // Each case has its own second, so a taunt time equal to `now` can only have been set in
        // this case and not by an earlier one.
        At(now += 1.0f);
        // Only one second passes between cases, far less than the 100 s between quests, so the
        // stamp is cleared by hand.
        Quests(0).questTimeStamps[2] = -1.0f;
        Entity* quest = Compose(0, 2);
        ASSERT_NE(quest, nullptr);
        ASSERT_TRUE(Quests(0).SendOrRelease(quest));
        Like(2, 0, c.liking);
        // The accept chance never exceeds 0.9, so a roll above that rejects at each of the three
        // likings, and the liking decides the taunt alone.
        SeedForNextDrawBetween(0.9f, 1.0f);
        P(2).GetPlayerAI().questAI.Update(P(2).GetPlayerAI(), P(2));
        EXPECT_TRUE(Part(quest).isDone);
        EXPECT_FALSE(Part(quest).isSuccess);
        // All three are checked, so a second taunt sounded along with the right one would fail the
        // test.
        for (int taunt : {TauntType::RejectQuestHate, TauntType::RejectQuestNeutral, TauntType::RejectQuestLike}) {
            EXPECT_EQ(P(0).GetDiplomacyAI().tauntTime[taunt] == now, taunt == c.taunt) << taunt;
        }
        Quests(0).UpdateSentQuests();
    }
}

TEST_F(ComputerPlayerQuests, AGiveResourcesQuestTakenOnIsPaidOnceTheReceiverHoldsWhatIsOwed) {
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    Entity* quest = Compose(1, 2);
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(Quests(1).SendOrRelease(quest));
    // A roll of zero or more counts as already made, so the update does not draw again. Zero lies
    // below the lowest chance, 0.1, and so accepts whatever the liking.
    Part(quest).cachedAIRoll = 0.0f;  // taken on
    // 10 short of the 50 owed: the receiver keeps its credits whole and makes no part payment.
    P(2).GetEconomy().credits = 40.0f;
    P(2).GetPlayerAI().questAI.Update(P(2).GetPlayerAI(), P(2));
    EXPECT_FALSE(Part(quest).isDone) << "saving for it";
    EXPECT_FLOAT_EQ(P(2).GetEconomy().credits, 40.0f);
    // 60 - 50 = 10 are left after paying, and the reward of 100 comes on top.
    P(2).GetEconomy().credits = 60.0f;
    P(2).GetPlayerAI().questAI.Update(P(2).GetPlayerAI(), P(2));
    EXPECT_TRUE(Part(quest).isSuccess);
    EXPECT_FLOAT_EQ(P(2).GetEconomy().credits, 10.0f + 100.0f) << "paid 50, rewarded 100";
}

TEST_F(ComputerPlayerQuests, AnEnvoyQuestTakenOnMakesItsTargetTheFosterTarget) {
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    def.questLevelInfos[QuestType::GiveResources].questDefNames.clear();
    // Made directly from its definition, because its weight of zero keeps it from being picked
    // when a quest is composed. What composing and sending would do, the start, the target and the
    // place in the sender's list, is therefore done by hand below.
    Entity* quest = game.GetGalaxy().CreateEntity(EntityDefName(u"QuestEnvoy"));
    ASSERT_NE(quest, nullptr);
    game.GetGalaxy().ProcessCreatedEntities();
    Part(quest).Start(1, 2);
    Part(quest).targetPlayerIndex = 3;
    Quests(1).AddSentQuest(quest);
    // A liking equal to the maximum gives the top chance of 0.9, and a roll below 0.85 is then
    // sure to accept.
    Like(2, 1, 40.0f);
    SeedForNextDrawBetween(0.0f, 0.85f);
    P(2).GetPlayerAI().questAI.Update(P(2).GetPlayerAI(), P(2));
    // Taking the quest on does not complete it; it only sets whom the receiver is to foster.
    EXPECT_FALSE(Part(quest).isDone);
    EXPECT_EQ(P(2).GetDiplomacyAI().fosterTargetIndex, 3);
}

TEST_F(ComputerPlayerQuests, BountiesGoOnTheStrongestEnemyMetUpToTheBidLimitAndOnlyFromSpareCredits) {
    // Player 1 last saw player 3 own two planets, player 2 one, the human three (but holds a
    // cease-fire with it); player 2 is not yet discovered at first.
    AllPlayerSensorInfo& sensors = P(1).GetSensorInfo();
    sensors.SetPlayerCount(kCount);
    // By planets seen the human comes first, so only the cease-fire keeps the bounty off it;
    // player 3 is next and player 2 last.
    const int seen[kCount] = {3, 0, 1, 2};
    for (int i = 0; i < kCount; ++i) sensors.playerSensorInfo[static_cast<size_t>(i)].ownedPlanetCount = seen[i];
    sensors.SetDiscovered(0);
    sensors.SetDiscovered(3);
    // Set on both sides, so that the two players agree on the cease-fire whichever of them is
    // asked.
    P(0).GetAlliance().ChangeAlliance(1, AllianceType::CeaseFire, true);
    P(1).GetAlliance().ChangeAlliance(0, AllianceType::CeaseFire, true);
    BuildAI& build = P(1).GetPlayerAI().buildAI;
    build.bounty.maxBidCount = 2;
    PlayerEconomy& economy = P(1).GetEconomy();
    // One credit under the reserve, so there is nothing to spare for a bid.
    economy.credits = BuildAI::kBountyCreditReserve - 1.0f;
    build.UpdateBounties(P(1).GetPlayerAI());
    EXPECT_FLOAT_EQ(economy.bounty.amountOnPlayers[3], 0.0f) << "no spare credits";
    economy.credits = 3000.0f;
    const float bid = BuildAI::kBountyBid;
    struct Step {
        bool discoverTwo;
        float bounties[kCount];
    };
    // The amounts are running totals, not what each step adds. The second step shows that player 3
    // is not bid on twice, and the third that player 2 gets its bid as soon as it is discovered.
    const Step steps[] = {{false, {0.0f, 0.0f, 0.0f, bid}},
                          {false, {0.0f, 0.0f, 0.0f, bid}},  // nobody else met and unfriendly
                          {true, {0.0f, 0.0f, bid, bid}},
                          {false, {0.0f, 0.0f, bid, bid}}};  // the limit of two players
    for (const Step& step : steps) {
        if (step.discoverTwo) sensors.SetDiscovered(2);
        build.UpdateBounties(P(1).GetPlayerAI());
        for (int i = 0; i < kCount; ++i) {
            EXPECT_FLOAT_EQ(economy.bounty.amountOnPlayers[i], step.bounties[i]) << "step " << (&step - steps) << " player " << i;
        }
    }
    // Four passes with credits to spare, but only two bids paid; the same sum is booked under the
    // bounty category.
    EXPECT_FLOAT_EQ(economy.credits, 3000.0f - 2.0f * bid);
    EXPECT_FLOAT_EQ(build.creditsSpent[BuildAISpendingCategory::Bounty], 2.0f * bid);
    // A human's build AI places none.
    P(0).GetEconomy().credits = 3000.0f;
    P(0).GetPlayerAI().buildAI.bounty.maxBidCount = 2;
    P(0).GetSensorInfo().SetPlayerCount(kCount);
    P(0).GetSensorInfo().SetDiscovered(3);
    // The human has the same purse and bid limit and has met player 3, and still no credits go on
    // a bounty.
    P(0).GetPlayerAI().buildAI.UpdateBounties(P(0).GetPlayerAI());
    EXPECT_FLOAT_EQ(P(0).GetEconomy().bounty.amountOnPlayers[3], 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
