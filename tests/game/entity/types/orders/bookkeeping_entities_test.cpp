// The quest, research subject, trigger and player entities: their saved records (which must
// convert text -> binary -> text unchanged), their checksums and checksum lines, and the
// research subject's HUD icon.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "game/entity/entity.h"
#include "game/entity/types/orders/player.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/trigger.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using CheckSum::Fletcher32;
using Testing::ReportRecorder;

// Widens each byte to one UTF-16 unit without decoding, so it is right for ASCII text and would
// turn a multi-byte UTF-8 character into several wrong ones. The player's checksum line, its one
// use here, is plain ASCII.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Shared setup for the tests below. GoogleTest builds a new fixture for each test, so fields
// changed on an entity in one test do not reach the next. A test makes its entities through Make,
// by the definition names that SetUp registers.
class BookkeepingEntities : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        game.AddSampleDefinition("ResearchArmor", "ResearchSubject.entity");
        // The relic is the armor's sample turned into an artifact by text replacement: artifact
        // field, no prerequisite, minimum artifact level 0 instead of -1, one level instead of
        // three. The left-hand texts must match the sample to the tab and line break, so a change
        // to the sample's layout has to be repeated here. The icon names are left as they are,
        // which is why both subjects share brushes in the icon test.
        game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                                 {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""},
                                  {"\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                   "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1\n",
                                   "\tNumResearchPrerequisites 0\n"},
                                  {"MinimumArtifactLevel -1", "MinimumArtifactLevel 0"},
                                  {"MaxNumResearchLevels 3", "MaxNumResearchLevels 1"}});
        game.AddSampleDefinition("TriggerOne", "TriggerDefault.entity");
        game.AddTestPlayerDefinition("PlayerRace");
        // Loaded last, once all five definitions have been added.
        game.LoadRegistry();
    }
    // The cast is unchecked: T must be the class that the named definition creates, or using the
    // result is undefined behaviour. A failed creation is recorded, but the test goes on with a
    // null pointer, since EXPECT does not stop it.
    template <class T>
    T* Make(const std::string& name) {
        Entity* entity = game.Create(name);
        EXPECT_NE(entity, nullptr) << name;
        return static_cast<T*>(entity);
    }
};

TEST_F(BookkeepingEntities, QuestRecordHasItsFourteenKeysAndRoundTrips) {
    Quest* quest = Make<Quest>("QuestKill");
    // The starting values of a new quest. The checksum test below counts on both being -1.
    EXPECT_EQ(quest->cachedAIRoll, -1.0f);
    EXPECT_EQ(quest->planetId, -1);
    // Most fields get a value of their own, so that swapped or missing keys show up in the text.
    // The fields not set here (isSuccess, targetPlayerIndex, isPlayerCreatedQuest,
    // overrideDuration) must appear with their starting values.
    quest->isDone = true;
    quest->senderPlayerIndex = 2;
    quest->receiverPlayerIndex = 5;
    quest->startTime = 12.5f;
    quest->priceRemaining = Price(100.0f, 20.0f, 3.0f);
    quest->overrideReward = Price(1.0f, 2.0f, 4.0f);
    quest->valueToKillRemaining = 250.0f;
    quest->isPirateQuest = true;
    quest->planetId = 17;
    quest->cachedAIRoll = 0.25f;
    ReportRecorder reports;
    // The comparison is exact, so key order, tab nesting and the six decimals are part of what is
    // checked. The fourteen keys are the top-level ones; credits, metal and crystal are nested
    // under the two prices.
    EXPECT_EQ(game.RecordText([&](Archive& a) { quest->Write(a); }),
              "isDone TRUE\nisSuccess FALSE\nsenderPlayerIndex 2\nreceiverPlayerIndex 5\nstartTime 12.500000\n"
              "targetPlayerIndex -1\npriceRemaining\n\tcredits 100.000000\n\tmetal 20.000000\n\tcrystal 3.000000\n"
              "valueToKillRemaining 250.000000\nisPlayerCreatedQuest FALSE\noverrideDuration 0.000000\n"
              "overrideReward\n\tcredits 1.000000\n\tmetal 2.000000\n\tcrystal 4.000000\nisPirateQuest TRUE\n"
              "planetId 17\ncachedAIRoll 0.250000\n");
    Quest* second = Make<Quest>("QuestKill");
    Quest* third = Make<Quest>("QuestKill");
    // The second and third quests are fresh entities to read the record into, so values found in
    // them afterwards come from the record and not from the setup above.
    EXPECT_TRUE(game.RecordRoundTrips(*quest, *second, *third));
    EXPECT_EQ(third->ComputeCheckSum(), quest->ComputeCheckSum());
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(BookkeepingEntities, QuestChecksumFollowsItsFormulaAndPrintsItsLine) {
    Quest* quest = Make<Quest>("QuestKill");
    quest->isDone = quest->isSuccess = quest->isPlayerCreatedQuest = quest->isPirateQuest = true;
    // overrideReward and cachedAIRoll are left at their starting values; the expected sum carries
    // them as three hashes of 0 and one hash of -1.
    quest->startTime = 3.0f;
    quest->valueToKillRemaining = 7.0f;
    quest->overrideDuration = 60.0f;
    quest->priceRemaining = Price(1.0f, 2.0f, 3.0f);
    // Every int is -1: each adds 2^32 - 1 to the wrapping sum.
    uint32_t expected = Fletcher32(3.0f) + Fletcher32(1.0f) + Fletcher32(2.0f) + Fletcher32(3.0f) +
                        Fletcher32(7.0f) + 3U * Fletcher32(0.0f) + Fletcher32(60.0f) + Fletcher32(-1.0f) + 4U;
    quest->planetId = -1;
    // The sender, receiver, target and planet together add 4 * (2^32 - 1), which is -4 modulo
    // 2^32. That cancels the 4 from the true flags, so the expected value comes down to the sum of
    // the float hashes.
    expected += 4U * 0xFFFFFFFFU;
    EXPECT_EQ(quest->ComputeCheckSum(), expected);
    // The line prints the checksum as a signed int, so a sum of 2^31 or more appears as a negative
    // number. The expected text needs the same cast.
    EXPECT_EQ(game.CheckSumLine(*quest),
              u"Quest Checksum: " + StringConvert::FromUtf8(std::to_string(static_cast<int>(expected))) + u"\n");
}

TEST_F(BookkeepingEntities, ResearchSubjectRecordChecksumAndLine) {
    ResearchSubject* subject = Make<ResearchSubject>("ResearchArmor");
    // Setting the owner fills both playerIndex and creatorPlayerIndex: the record below has 4
    // under each key, and the checksum adds 4 twice.
    subject->SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    subject->createrEntityId = 9;
    subject->m_CurrentLevel = 2;
    subject->m_QueuedLevels = 1;
    subject->m_PendingQueuedLevels.Add(1);  // not saved
    subject->nextUpgradePerc = 0.5f;
    subject->nextUpgradePercTime = 30.0f;
    subject->artifactOwnershipCount = 1;
    subject->highestArtifactOwnershipCount = 2;
    ReportRecorder reports;
    EXPECT_EQ(game.RecordText([&](Archive& a) { subject->Write(a); }),
              "playerIndex 4\ncreatorPlayerIndex 4\ncreaterEntityId 9\nCurrentLevel 2\nQueuedLevels 1\n"
              "prevUpgradePerc 0.000000\nnextUpgradePerc 0.500000\nprevUpgradePercTime 0.000000\n"
              "nextUpgradePercTime 30.000000\nartifactOwnershipCount 1\nhighestArtifactOwnershipCount 2\n");
    // The UI sees the one queued level plus the pending one, 1 + 1 = 2, while the simulation
    // counts just the queued level.
    EXPECT_EQ(subject->GetQueuedLevels(UISimulationContext::UI), 2);
    EXPECT_EQ(subject->GetQueuedLevels(UISimulationContext::Simulation), 1);
    // Four float hashes, then level 2, queued 1, artifact counts 1 and 2, entity id 9 and the two
    // player indexes of 4. The pending level is in neither the record nor this sum.
    const uint32_t expected = Fletcher32(0.0f) + Fletcher32(0.5f) + Fletcher32(0.0f) + Fletcher32(30.0f) + 2U + 1U +
                              1U + 2U + 9U + 4U + 4U;
    EXPECT_EQ(subject->ComputeCheckSum(), expected);
    EXPECT_EQ(game.CheckSumLine(*subject),
              u"ResearchSubject:" + StringConvert::FromUtf8(std::to_string(static_cast<int>(expected))) + u"\n");
    ResearchSubject* second = Make<ResearchSubject>("ResearchArmor");
    ResearchSubject* third = Make<ResearchSubject>("ResearchArmor");
    EXPECT_TRUE(game.RecordRoundTrips(*subject, *second, *third));
    EXPECT_EQ(third->ComputeCheckSum(), expected);
    // The original answered 2 here; the copy answers 1 because the pending level did not travel
    // with the record.
    EXPECT_EQ(third->GetQueuedLevels(UISimulationContext::UI), 1);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(BookkeepingEntities, AnArtifactNeverOwnedShowsNoHudIcon) {
    game.AddBrushes({"ResearchSubjectArmorHudIcon", "ResearchSubjectArmorSmallHudIcon",
                     "ResearchSubjectArmorInfoCardIcon"});
    ReportRecorder reports;
    ResearchSubject* armor = Make<ResearchSubject>("ResearchArmor");
    ResearchSubject* relic = Make<ResearchSubject>("ResearchRelic");
    Brush* icon = game.FindBrush("ResearchSubjectArmorHudIcon");
    // Must stop the test: with a null icon the comparisons against it below would also pass for a
    // subject that shows nothing.
    ASSERT_NE(icon, nullptr);
    // An ordinary subject shows its icon at level 0.
    EXPECT_EQ(armor->GetHudIcon(), icon);
    // The relic has the same icon name as the armor, but its highest ownership count is still 0,
    // so it gives null.
    EXPECT_EQ(relic->GetHudIcon(), nullptr);
    // The other two icons are the defaults, for artifacts too.
    EXPECT_EQ(relic->GetSmallHudIcon(), game.FindBrush("ResearchSubjectArmorSmallHudIcon"));
    EXPECT_EQ(relic->GetInfoCardIcon(), game.FindBrush("ResearchSubjectArmorInfoCardIcon"));
    // The current count alone does not bring the icon up. With 1 owned now and a highest count of
    // 0 it stays hidden; raising the highest count to 1 shows it.
    relic->artifactOwnershipCount = 1;
    EXPECT_EQ(relic->GetHudIcon(), nullptr);
    relic->highestArtifactOwnershipCount = 1;
    EXPECT_EQ(relic->GetHudIcon(), icon);
    relic->artifactOwnershipCount = 0;  // lost again: once owned, it stays shown
    EXPECT_EQ(relic->GetHudIcon(), icon);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(BookkeepingEntities, AnEmptyTriggerWritesItsEventAndTwoZeroCounts) {
    Trigger* trigger = Make<Trigger>("TriggerOne");
    trigger->event.type = TriggerEventType::ON_ENTITY_A_DEATH;
    trigger->event.entityID = 12;
    trigger->event.extraInt = 3;
    trigger->event.defName.SetName(u"Ab");
    ReportRecorder reports;
    // Both counts are written even at zero, and no item keys follow them.
    EXPECT_EQ(game.RecordText([&](Archive& a) { trigger->Write(a); }),
              "event\n\ttype \"ON_ENTITY_A_DEATH\"\n\tentityID 12\n\textraInt 3\n\tdefName \"Ab\"\n"
              "conditionCount 0\nactionCount 0\n");
    // Event type 3, entityID 12, extraInt 3 and the character codes of the name, 65 + 98 = 163,
    // giving 181. The two zero counts add nothing.
    EXPECT_EQ(Trigger::GetCheckSum(trigger), 3U + 12U + 3U + static_cast<uint32_t>(u'A' + u'b'));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(BookkeepingEntities, TriggerActionsAndConditionsRoundTripUnderTheirItemKeys) {
    Trigger* trigger = Make<Trigger>("TriggerOne");
    trigger->event.type = TriggerEventType::ON_GAME_START;
    // These conditions stay as constructed, and each is written as a bare "condition" key with
    // nothing below it.
    trigger->conditions.resize(2);
    trigger->actions.resize(2);
    trigger->actions[0].type = TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A;
    trigger->actions[0].stringParam = u"Hi";
    trigger->actions[0].intParam = 1;
    trigger->actions[0].intParam2 = 2;
    trigger->actions[0].floatParam = 0.5f;
    trigger->actions[1].type = TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B;
    trigger->actions[1].defName.SetName(u"Frigate");
    ReportRecorder reports;
    const std::string text = game.RecordText([&](Archive& a) { trigger->Write(a); });
    // The item keys differ in form: each condition stands under "condition", each action under the
    // plural "actions".
    EXPECT_EQ(text,
              "event\n\ttype \"ON_GAME_START\"\n\tentityID -1\n\textraInt 0\n\tdefName \"\"\n"
              "conditionCount 2\ncondition\ncondition\nactionCount 2\n"
              "actions\n\ttype \"SEND_MESSAGE_X_TO_PLAYER_A\"\n\tstringParam \"Hi\"\n\tintParam 1\n\tintParam2 2\n"
              "\tfloatParam 0.500000\n\tdefName \"\"\n"
              "actions\n\ttype \"SPAWN_UNITTYPE_A_NEAR_B\"\n\tstringParam \"\"\n\tintParam 0\n\tintParam2 0\n"
              "\tfloatParam 0.000000\n\tdefName \"Frigate\"\n");
    Trigger* second = Make<Trigger>("TriggerOne");
    Trigger* third = Make<Trigger>("TriggerOne");
    second->actions.resize(5);  // reading replaces what was there
    EXPECT_TRUE(game.RecordRoundTrips(*trigger, *second, *third));
    EXPECT_EQ(second->actions.size(), 2U);
    EXPECT_EQ(third->conditions.size(), 2U);
    // Equal checksums do not prove that intParam2 or the actions' definition names survived, as
    // the sum leaves them out; the round trip above is what covers those.
    EXPECT_EQ(Trigger::GetCheckSum(third), Trigger::GetCheckSum(trigger));

    // intParam2 and the actions' definition names leave the checksum alone.
    const uint32_t before = Trigger::GetCheckSum(trigger);
    trigger->actions[0].intParam2 = 99;
    trigger->actions[1].defName.SetName(u"Other");
    EXPECT_EQ(Trigger::GetCheckSum(trigger), before);
    trigger->actions[0].intParam = 5;
    // Raising intParam from 1 to 5 moves the sum by exactly 4, so it is added as a plain number,
    // not hashed.
    EXPECT_EQ(Trigger::GetCheckSum(trigger), before + 4U);
    // The value from before the edits, so intParam counts as 1 here. The event's 0, -1 and 0 add
    // up to -1, which wraps to 0xFFFFFFFF and lowers the rest by one: 4 + 1 + 8 - 1 = 12, plus the
    // hashes of the text and the two floats.
    EXPECT_EQ(before, static_cast<uint32_t>(0 + -1 + 0) + 4U + CheckSum::FromString(u"Hi") + 1U + Fletcher32(0.5f) +
                          8U + Fletcher32(0.0f));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(BookkeepingEntities, TriggerCountsTheFileCannotHoldAreRefused) {
    Trigger* trigger = Make<Trigger>("TriggerOne");
    game.WriteDataFile("t.txt",
                       "TXT\nevent\n\ttype \"ON_GAME_START\"\n\tentityID 1\n\textraInt 0\n\tdefName \"\"\n"
                       "conditionCount 2000000000\nactionCount 0\n");
    ReportRecorder reports;
    // The text claims two billion conditions and holds none. The count has to be rejected before
    // the list is sized by it, so the list stays empty and an error is reported.
    game.ReadRecord("TXT\nevent\n\ttype \"ON_GAME_START\"\n\tentityID 1\n\textraInt 0\n\tdefName \"\"\n"
                    "conditionCount 2000000000\nactionCount 0\n",
                    [&](Archive& a) { trigger->Read(a); });
    EXPECT_TRUE(trigger->conditions.empty());
    // At least one error, because the exact number of reports is not part of the rule.
    EXPECT_GE(reports.Errors().size(), 1U);
}

TEST_F(BookkeepingEntities, ThePlayerEntitySavesAndSumsItsPlayerState) {
    Player* player = Make<Player>("PlayerRace");
    EXPECT_NE(player->GetIPlayerPtr(), nullptr);
    // Compares addresses: the player hands out the part inside its own definition, not a copy of
    // it.
    EXPECT_EQ(player->GetPlayerDef(), &static_cast<const PlayerDef*>(player->GetDef())->player);
    player->SetIndex(3);
    player->name = u"Kol";
    Player* second = Make<Player>("PlayerRace");
    Player* third = Make<Player>("PlayerRace");
    EXPECT_TRUE(game.RecordRoundTrips(*player, *second, *third));
    EXPECT_EQ(third->GetIndex(), 3);
    EXPECT_EQ(third->ComputeCheckSum(), player->ComputeCheckSum());
    // The entity's checksum is that of the player state it holds, with nothing added by the entity
    // itself.
    EXPECT_EQ(player->ComputeCheckSum(), player->GetCheckSum());
    EXPECT_EQ(game.CheckSumLine(*player),
              Wide("Player Checksum: " + std::to_string(static_cast<int>(player->ComputeCheckSum())) + "\n"));
}

}  // namespace
}  // namespace Zorv
