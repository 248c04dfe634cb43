// The game event system's lists (eviction, similar events, cull lists), its ageing, the
// definitions file and the saved section with its synchronisation-error form; and the game
// statistics' samples.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/player/game_stats.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Raw kind ids, used as indexes into events.definitions. SetUp gives these three the Threat
// category, so events of these kinds gather in one list and their order can be compared directly.
constexpr int kA = 56;  // Ping
constexpr int kB = 60;  // NewPlanetDiscovered
constexpr int kC = 24;  // BuyNoCredits

// Drives a GameEventSystem of its own, linked to the headless game only through the player system
// pointer. Tests that post through the global sink have to install this object first and put the
// previous sink back afterwards.
class GameEvents : public HeadlessGameTest {
protected:
    void SetUp() override {
        // AddEvent keeps nothing while the active player index is -1, so without a local player
        // here the lists below would stay empty.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        events.players = &game.GetPlayerSystem();
        // A kind starts with the category Invalid, and an event of such a kind is not listed; the
        // tests need a real category before they add anything.
        for (int kind : {kA, kB, kC}) events.definitions[kind].categoryId = GameEventCategory::Threat;
    }
    void TearDown() override { game.GetPlayerSystem().SetActivePlayerIndex(-1); }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const GameEvent& e : events.categories[GameEventCategory::Threat].gameEvents) kinds.push_back(e.id);
        return kinds;
    }
    // Copies the Threat list's texts in list order, oldest first. The strings are copies, so the
    // result can be compared by content and stays valid after a later Reset.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const GameEvent& e : events.categories[GameEventCategory::Threat].gameEvents) texts.push_back(e.contextString.CStr());
        return texts;
    }
    GameEventSystem events;
};

TEST_F(GameEvents, ACullListKeepsTheNewestOfItsFirstKindsUpToItsCount) {
    GameEventCullList cull;
    // The list's kinds are served in their order, and the newest events of a kind come first. With
    // room for two, A1 and B1 both fit at first; A2 then takes B1's place, because kA stands
    // before kB. B2 finds both places held by kA and goes at once, though it is the newest event
    // of all.
    cull.maxCount = 2;
    cull.kinds.Add(kA);
    cull.kinds.Add(kB);
    events.cullLists.Add(cull);
    ReportRecorder reports;
    events.AddEvent(GameEvent(kA, u"A1"));
    events.AddEvent(GameEvent(kB, u"B1"));
    events.AddEvent(GameEvent(kA, u"A2"));
    events.AddEvent(GameEvent(kB, u"B2"));
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"A1", u"A2"}));
    // An event that is culled as soon as it arrives still uses up an instance id, so four
    // additions leave the counter at 4 with two events listed.
    EXPECT_EQ(events.nextInstanceId, 4);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(GameEvents, TheEleventhEventPushesOutTheOldestAndSimilarEventsReplaceEachOther) {
    // The texts run from Ea to Ek, since 'a' + 10 is 'k'. The temporary string behind c_str()
    // lives until the whole AddEvent call has ended, so the pointer is good while the event is
    // built.
    for (int i = 0; i < 11; ++i) events.AddEvent(GameEvent(kC, (u"E" + std::u16string(1, u'a' + i)).c_str()));
    const std::vector<std::u16string> texts = Texts();
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), u"Eb");
    EXPECT_EQ(texts.back(), u"Ek");
    // Ids start at 0 and are not reused: the eleventh event has id 10 although it sits at index 9
    // of a list holding ten.
    EXPECT_EQ(events.categories[GameEventCategory::Threat].gameEvents[9].instanceId, 10);

    // Reset empties the lists but leaves the definitions alone; the events added below still find
    // kA's Threat category.
    events.Reset();
    events.definitions[kA].shouldRemoveAllSimilarEvents = true;
    events.AddEvent(GameEvent(kA, u"first"));
    events.AddEvent(GameEvent(kA, u"second"));
    GameEvent withAction(kA, u"third");
    // Similarity takes in the focus action as well as the kind. "second" removes "first", but
    // "third" opens a window and so does not count as similar to "second", which stays.
    withAction.focusAction.type = GameEventFocusActionType::OpenMarketWindow;
    events.AddEvent(withAction);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"second", u"third"}));
}

TEST_F(GameEvents, NothingIsKeptWithoutALocalPlayerOrACategory) {
    // Kind 3 is not among the kinds SetUp gave a category. The next addition has the opposite gap:
    // a category but no local player.
    events.AddEvent(GameEvent(3, u"no category"));
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    events.AddEvent(GameEvent(kA, u"nobody"));
    for (const auto& c : events.categories) EXPECT_TRUE(c.gameEvents.IsEmpty());
    // The game layer's sink form fills the text's placeholder with its value.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    // The cast selects the interface's AddEvent, which takes a kind, a text and values, instead of
    // the one taking a finished GameEvent.
    static_cast<IGameEventSink&>(events).AddEvent(kA, u"Seen at %s!", u"Home");
    // Comparing the whole list also shows that neither of the two earlier events turned up late.
    EXPECT_EQ(Texts(), std::vector<std::u16string>{u"Seen at Home!"});
    // Its focus form keeps the entity the event focuses on.
    Entity focus;
    static_cast<IGameEventSink&>(events).AddEventWithFocus(kB, u"Look at %s", u"this", &focus);
    // Becomes true only when the text is found and its event holds this very entity, so a missing
    // event and a wrong focus both fail the check.
    bool found = false;
    for (const auto& c : events.categories) {
        for (const GameEvent& e : c.gameEvents) {
            if (std::u16string(e.contextString.CStr()) == u"Look at this") found = e.focusEntity == &focus;
        }
    }
    EXPECT_TRUE(found);
    // The listed event holds a pointer to the local entity, while the system outlives this
    // function; the lists are emptied before that entity goes away.
    events.Reset();
}

TEST_F(GameEvents, TheUpdateAgesEventsOutOnlyOnHundredthTicks) {
    // Five seconds are 500 ticks. At tick 1050 the event is already past that age, but 1050 % 100
    // is 50, so Update leaves it; at 1100 the remainder is 0 and it is removed.
    events.removeExpiredGameEventTime = 5.0f;
    events.AddEvent(GameEvent(kA, u"old"));
    game.SetGameTick(1050);
    events.Update();
    EXPECT_EQ(Texts().size(), 1u);
    game.SetGameTick(1100);
    events.Update();
    EXPECT_TRUE(Texts().empty());
    game.SetGameTick(0);
}

TEST_F(GameEvents, TheSavedSectionRoundTripsAndTheSyncErrorFormIsEmpty) {
    events.AddEvent(GameEvent(kA, u"one"));
    GameEvent second(kB, u"two");
    // An event with an action of its own makes the round trip cover the action's fields as well as
    // kind and text.
    second.focusAction.type = GameEventFocusActionType::OpenResearchWindow;
    second.focusAction.researchField = 0;
    events.AddEvent(second);
    const std::string text = TextOf(events);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The two
    // events took ids 0 and 1, so the next id is 2, and the empty Default category comes first.
    EXPECT_EQ(text.rfind("nextInstanceId 2\nDefault\n\tgameEvents\n\t\teventCount 0\n", 0), 0u) << text;
    EXPECT_NE(text.find("\t\tevent\n\t\t\tid \"Ping\"\n"), std::string::npos) << text;

    // This system has neither a player system nor filled definitions. That its events still arrive
    // under Threat shows that the category comes from the saved section and not from the kind's
    // definition.
    GameEventSystem read;
    ASSERT_TRUE(ReadRecordFromText(read, text));
    EXPECT_EQ(read.nextInstanceId, 2);
    ASSERT_EQ(read.categories[GameEventCategory::Threat].gameEvents.Size(), 2);
    EXPECT_EQ(std::u16string(read.categories[GameEventCategory::Threat].gameEvents[1].contextString.CStr()), u"two");
    // Writing the copy again and comparing the full text covers the fields not checked one by one,
    // the focus action among them.
    EXPECT_EQ(TextOf(read), text);

    const std::string empty =
        TextRecordBody(WriteRecordFile(false, [&](Archive& a) { events.WriteEmptyContents(a); }));
    // The empty form names all five categories in their fixed order, each with a count of 0, and
    // puts the next id at 0 although the system's own is 2.
    std::string expected = "nextInstanceId 0\n";
    for (const char* name : {"Default", "Ping", "Production", "Alliance", "Threat"}) {
        expected += std::string(name) + "\n\tgameEvents\n\t\teventCount 0\n";
    }
    EXPECT_EQ(empty, expected);
    // The real lists are untouched by it.
    EXPECT_EQ(TextOf(events), text);
}

TEST_F(GameEvents, AnOldDefinitionsFileLeavesTheSixLaterKindsAtTheirDefaultsAndCullListsAreBounded) {
    std::string body = "resetSelectedGameEventTime 1\nshowNewGameEventTime 2\nfadeGameEventTime 3\nremoveExpiredGameEventTime 4\n";
    for (int i = 0; i < GameEventId::Count; ++i) {
        // These six kinds have no entry in the body. The reader must pass over them without
        // consuming text; otherwise it would take the following kind's entry for the missing one
        // and all later kinds would shift.
        if (i == 167 || i == 178 || i == 182 || i == 194 || i == 195 || i == 202) continue;
        // Threat and a throttle time of 1 differ from the defaults, so an entry that was read can
        // be told from one left untouched.
        body += "GameEventDef:" + StringConvert::ToUtf8(GameEventId::ToString(i)) +
                "\n\tcategoryId \"Threat\"\n\thudButtonBrush \"\"\n\tentityThrottleTime 1\n\tglobalSoundThrottleTime 0\n"
                "\tthottleSharedGameEventId \"Invalid\"\n\tonlyAddIfNotFocused FALSE\n\tonlyAddIfSelected FALSE\n"
                "\tonlyAddIfNotInView FALSE\n\tshouldRemoveAllSimilarEvents FALSE\n";
    }
    body += "cullLists 12\n";
    // maxCount repeats the list's position, which makes it visible below which of the twelve lists
    // were kept.
    for (int j = 0; j < 12; ++j) body += "cullList\n\tmaxCount " + std::to_string(j) + "\n\teventTypeCount 1\n\tevent \"Ping\"\n";
    ReportRecorder reports;
    GameEventSystem system;
    // Too many cull lists do not make the read fail: it returns true, and the surplus shows only
    // in the report.
    ASSERT_TRUE(ReadRecordFile(TextRecordFile(body, 192), [&](Archive& a) { system.ReadDefinitions(a); }));
    EXPECT_EQ(system.removeExpiredGameEventTime, 4.0f);
    EXPECT_EQ(system.definitions[166].categoryId, GameEventCategory::Threat);
    // Kind 166 was read, 167 is the first gap and keeps Invalid, and 226 lies beyond the last gap.
    // Its throttle time of 1 shows that the reader was still in step there.
    EXPECT_EQ(system.definitions[167].categoryId, GameEventCategory::Invalid);
    EXPECT_EQ(system.definitions[226].entityThrottleTime, 1.0f);
    ASSERT_EQ(system.cullLists.Size(), 10);
    // The first ten lists are kept, with maxCount 0 to 9; those with 10 and 11 are dropped.
    EXPECT_EQ(system.cullLists[9].maxCount, 9);
    const std::u16string tooMany =
        u"cullLists exceeds the maximum allowed. 12 requested but only 10 allowed. If a larger number is needed bug a programmer!\n";
    // The message may arrive as a log line or as an error, but it must come exactly once and not
    // once per surplus list.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, tooMany) + reports.Count(ReportRecorder::Kind::Error, tooMany), 1);
}

TEST(GameStatistics, SamplesAtTickZeroAndEverySixThousandAndKeepFiveHundred) {
    HeadlessGame game;
    GameStats stats;
    PlayerSystem& players = game.GetPlayerSystem();
    // Of these ticks 0 and 6000 are multiples of 6000, which gives two samples. No player was
    // created, and a sample is taken all the same.
    for (int tick : {0, 1, 5999, 6000}) {
        game.SetGameTick(tick);
        stats.Update(&players);
    }
    EXPECT_EQ(stats.GetSampleCount(), 2);
    EXPECT_EQ(stats.maxSampledStats.values[GameStatType::OverallCulturePercentage], 100.0f);
    ReportRecorder reports;
    // With two samples, index 2 equals the count and reads 0 without a report. Index 3 also reads
    // 0, but breaks the condition named in the assert below.
    EXPECT_EQ(stats.GetSampledStatValue(0, 0, 2), 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(stats.GetSampledStatValue(0, 0, 3), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"sampleIndex <= sampledStats.Size()"), 1);

    stats.Reset();
    for (int i = 0; i < 501; ++i) {
        game.SetGameTick(i * 6000);
        stats.Update(&players);
    }
    EXPECT_EQ(stats.GetSampleCount(), 500);
    // 501 samples are one more than the ring holds. Dropping the one from tick 0 makes tick 6000
    // the first kept, and at 100 ticks a second that is 60 seconds.
    EXPECT_EQ(stats.firstSampleTime, 60.0f);
    EXPECT_EQ(std::u16string(GameStatType::ToString(151)), u"UserActions");
    EXPECT_EQ(std::u16string(GameStatType::ToString(110)), u"CreditsAvailable");
    game.SetGameTick(0);
}

TEST(GameStatistics, TheNewestSampleRidesInTheSavedGameAndSetsTheRanges) {
    HeadlessGame game;
    GameStats stats;
    for (int i = 0; i < 30; ++i) {
        game.SetGameTick(i * 6000);
        stats.Update(&game.GetPlayerSystem());
    }
    const std::string text = TextRecordBody(WriteRecordFile(false, [&](Archive& a) { stats.WriteMostRecent(a); }));
    // The time written is that of the next sample, 30 × 60 = 1800, and not that of the newest, 29
    // × 60 = 1740. A game loaded without its history can go on from there.
    EXPECT_EQ(text.rfind("firstSampleTime 1800.000000\nmostRecentStats\n\tP0\n\t\tCreditIncomeRate 0.000000\n", 0), 0u) << text.substr(0, 200);
    GameStats read;
    ASSERT_TRUE(ReadRecordFile(TextRecordFile(text), [&](Archive& a) { read.ReadMostRecent(a); }));
    EXPECT_EQ(read.firstSampleTime, 1800.0f);
    // Reading takes over the time but adds no sample to the history.
    EXPECT_EQ(read.GetSampleCount(), 0);
    game.SetGameTick(0);
}

// Every form a raiser posts with carries values of any kind, each written as its placeholder
// asks, and the focus it names.
TEST_F(GameEvents, EveryPostFormCarriesValuesOfAnyKindAndTheFocus) {
    Entity focus;
    IGameEventSink& sink = events;
    // One row per way of posting, with the text it must show and whether the focus must be set. In
    // the third row 42.25 is exactly halfway between two one-digit results and rounds to the even
    // digit, 42.2, while %% becomes a single percent sign.
    const struct {
        std::function<void()> post;
        const Char* shown;
        bool focused;
    } cases[] = {
        {[&] { sink.AddEvent(kA, u"%d seconds", 12); }, u"12 seconds", false},
        {[&] { sink.AddEventWithFocus(kA, u"Scuttling %s in %d", {u"Vigilant", 9}, &focus); }, u"Scuttling Vigilant in 9",
         true},
        {[&] { sink.AddEventWithFocus(kA, u"%.1f%% left", 42.25f, &focus); }, u"42.2% left", true},
        {[&] { sink.AddEventWithDetails(kA, u"%s %I64d %s", {u"Got", int64_t{3}, u"ore"}, u"", {}, &focus); },
         u"Got 3 ore", true},
        {[&] { sink.AddEventWithAction(kA, u"%s offers %s", {u"Vasari", u"Peace"}, 1, 2); }, u"Vasari offers Peace",
         false},
        {[&] { PostGameEventWithFocus(GameEventId::ToString(kA), u"Level %d needed", 4, &focus); }, u"Level 4 needed",
         true},
    };
    // The last row posts through the global sink, which therefore has to be this system during the
    // loop. The earlier sink is put back at the end, since the fixture's system does not live as
    // long as the global pointer.
    IGameEventSink* previous = GetGameEventSink();
    SetGameEventSink(&events);
    for (const auto& c : cases) {
        c.post();
        bool found = false;
        for (const auto& category : events.categories) {
            for (const GameEvent& e : category.gameEvents) {
                // Without this flag an event that was not listed would pass, because the checks
                // inside the loop would not run.
                found = true;
                EXPECT_EQ(std::u16string(e.contextString.CStr()), c.shown);
                // The label is the first three characters of the expected text, narrowed to char;
                // a row's text must be at least that long.
                EXPECT_EQ(e.focusEntity, c.focused ? &focus : nullptr) << std::string(c.shown, c.shown + 3);
            }
        }
        EXPECT_TRUE(found) << std::string(c.shown, c.shown + 3);
        // Empties the lists between rows, so whatever the next pass finds was posted by its own
        // row.
        events.Reset();
    }
    SetGameEventSink(previous);
}

// Event texts and their values come from data files and names: neither is ever a format.
// The text's first placeholder, whatever its conversion, takes the value as it is; the
// placeholders beyond the values become empty.
TEST_F(GameEvents, TheTextAndItsValueAreNeverUsedAsAFormat) {
    struct Case {
        const char16_t* text;
        const char16_t* argument;
        const char16_t* shown;
    };
    // In the first row %d takes the whole value "%s%n%d" unchanged, while %s, %n and %x have no
    // value left and vanish, leaving "%s%n%d at , ". If the result were scanned a second time, the
    // value's own marks would disappear too. In the last row "%%" must stay two characters.
    for (const Case& c : {Case{u"%d at %s, %n%x", u"%s%n%d", u"%s%n%d at , "},
                          Case{u"No place here %n", u"%s", u"No place here %s"},
                          Case{u"%s and %s", u"%%", u"%% and "}}) {
        static_cast<IGameEventSink&>(events).AddEvent(kA, c.text, c.argument);
        EXPECT_EQ(Texts(), std::vector<std::u16string>{c.shown});
        events.Reset();
    }
}

// A loss is told with a second text: both take their values in order, never as formats, and the
// event keeps its focus.
TEST_F(GameEvents, AnEventWithDetailsFillsBothTextsInOrderAndKeepsItsFocus) {
    Entity focus;
    IGameEventSink& sink = events;
    sink.AddEventWithDetails(kA, u"%s was lost", {u"Vigilant"}, u"Level %d %s at %s", {u"3", u"Battleship", u"Ceti"},
                             &focus);
    // A reference to the live list, not a copy: it follows the Reset and the second event below.
    const auto& listed = events.categories[GameEventCategory::Threat].gameEvents;
    ASSERT_EQ(listed.Size(), 1);
    EXPECT_EQ(std::u16string(listed[0].contextString.CStr()), u"Vigilant was lost");
    // The values are given as text, so %d accepts "3" as readily as %s would.
    EXPECT_EQ(std::u16string(listed[0].detailsText.CStr()), u"Level 3 Battleship at Ceti");
    EXPECT_EQ(listed[0].focusEntity, &focus);
    events.Reset();
    // A value missing for a placeholder is empty; without a second text none is shown.
    sink.AddEventWithDetails(kB, u"%s and %s", {u"%n%s"}, u"", {u"ignored"}, nullptr);
    ASSERT_EQ(listed.Size(), 1);
    EXPECT_EQ(std::u16string(listed[0].contextString.CStr()), u"%n%s and ");
    EXPECT_EQ(std::u16string(listed[0].detailsText.CStr()), u"");
    events.Reset();
}

// A notice that both explains itself and opens a screen keeps its texts, its focus and its
// action together.
TEST_F(GameEvents, AnEventWithDetailsAndAnActionKeepsAllOfThem) {
    Entity focus;
    IGameEventSink& sink = events;
    // The last two arguments are the action's player and research field; -1 names no player.
    sink.AddEventWithDetailsAndAction(kA, u"Raid on %s", {u"Ceti"}, u"Targets: %s", {u"[Vyre]"}, &focus,
                                      GameEventFocusActionType::OpenPirateWindow, -1, -1);
    const auto& listed = events.categories[GameEventCategory::Threat].gameEvents;
    ASSERT_EQ(listed.Size(), 1);
    EXPECT_EQ(std::u16string(listed[0].contextString.CStr()), u"Raid on Ceti");
    EXPECT_EQ(std::u16string(listed[0].detailsText.CStr()), u"Targets: [Vyre]");
    EXPECT_EQ(listed[0].focusEntity, &focus);
    EXPECT_EQ(listed[0].focusAction.type, GameEventFocusActionType::OpenPirateWindow);
    EXPECT_EQ(listed[0].GetPlayerIndex(), -1);
    events.Reset();
    // Through the posting call, with no focus and an action on a player.
    IGameEventSink* previous = GetGameEventSink();
    SetGameEventSink(&events);
    PostGameEventWithDetailsAndAction(GameEventId::ToString(kA), u"%s", {u"Quest"}, u"", {}, nullptr,
                                      GameEventFocusActionType::OpenResearchWindow, 2, 3);
    // The sink is put back before the next ASSERT, which leaves the function when it fails and
    // would otherwise leave the global pointer on this fixture's system.
    SetGameEventSink(previous);
    ASSERT_EQ(listed.Size(), 1);
    EXPECT_EQ(std::u16string(listed[0].contextString.CStr()), u"Quest");
    EXPECT_EQ(listed[0].focusEntity, nullptr);
    EXPECT_EQ(listed[0].focusAction.type, GameEventFocusActionType::OpenResearchWindow);
    // The 2 and 3 passed above differ, so an exchange of player and research field would show
    // here.
    EXPECT_EQ(listed[0].GetPlayerIndex(), 2);
    EXPECT_EQ(listed[0].focusAction.researchField, 3);
    events.Reset();
}

}  // namespace
}  // namespace Zorv::Testing
