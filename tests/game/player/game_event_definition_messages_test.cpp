// What reading the game-event definitions tells a modder about the file.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/player/game_event_system.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A definitions file whose every kind has the category and brush given.
std::string DefinitionsFile(const std::string& category, const std::string& brush, int cullLists) {
    std::string body = "resetSelectedGameEventTime 1\nshowNewGameEventTime 2\nfadeGameEventTime 3\nremoveExpiredGameEventTime 4\n";
    // One block per kind in id order, all alike but for the name, so a report about one kind is
    // expected for every other kind too.
    for (int i = 0; i < GameEventId::Count; ++i) {
        body += "GameEventDef:" + StringConvert::ToUtf8(GameEventId::ToString(i)) + "\n\tcategoryId \"" + category +
                "\"\n\thudButtonBrush \"" + brush +
                "\"\n\tentityThrottleTime 1\n\tglobalSoundThrottleTime 0\n"
                "\tthottleSharedGameEventId \"Invalid\"\n\tonlyAddIfNotFocused FALSE\n\tonlyAddIfSelected FALSE\n"
                "\tonlyAddIfNotInView FALSE\n\tshouldRemoveAllSimilarEvents FALSE\n";
    }
    // The count always equals the number of blocks that follow, so a count of 13 is backed by 13
    // complete lists and the reader meets the limit, not a short file.
    body += "cullLists " + std::to_string(cullLists) + "\n";
    for (int j = 0; j < cullLists; ++j) body += "cullList\n\tmaxCount 1\n\teventTypeCount 1\n\tevent \"Ping\"\n";
    return body;
}

// Builds the expected line with its closing newline; kind 56, for example, gives
// "GameEventDef:Ping found with a valid categoryId but no valid hudButtonBrush."
std::u16string MissingBrushLine(int kind) {
    return u"GameEventDef:" + std::u16string(GameEventId::ToString(kind)) +
           u" found with a valid categoryId but no valid hudButtonBrush.\n";
}

class GameEventDefinitionMessages : public HeadlessGameTest {};

TEST_F(GameEventDefinitionMessages, AKindOutsideTheDefaultGroupWithoutAButtonPictureIsNamedAndStillUsed) {
    struct Case {
        const char* category;
        const char* brush;
        bool reported;
    };
    // An empty brush name and a name that matches no brush are treated alike; the category alone
    // decides whether the line is logged.
    const Case cases[] = {
        {"Threat", "", true},
        {"Threat", "NoSuchBrushAnywhere", true},
        {"Production", "", true},
        {"Alliance", "", true},
        {"Ping", "", true},
        {"Default", "", false},
        {"Default", "NoSuchBrushAnywhere", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " / \"" + c.brush + "\"");
        // The recorder and the system are new for each case, so the expected count of 1 cannot
        // include lines from an earlier pass.
        ReportRecorder reports;
        GameEventSystem system;
        ASSERT_TRUE(ReadRecordFile(TextRecordFile(DefinitionsFile(c.category, c.brush, 1), 194),
                                   [&](Archive& a) { system.ReadDefinitions(a); }));
        // Three ids spread over the range. Each has the same definition, so each must be named
        // exactly once, or not at all in the Default group.
        for (int kind : {0, 56, 226}) {
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, MissingBrushLine(kind)), c.reported ? 1 : 0) << kind;
        }
        // Loading goes on: the definitions after a reported one are read all the same.
        EXPECT_EQ(system.definitions[226].entityThrottleTime, 1.0f);
        // The cull lists stand last in the text, so this one arriving shows that the reader got
        // past all the definitions.
        EXPECT_EQ(system.cullLists.Size(), 1);
    }
}

TEST_F(GameEventDefinitionMessages, TooManyCullListsNameTheKeyTheCountAndTheLimit) {
    ReportRecorder reports;
    GameEventSystem system;
    ASSERT_TRUE(ReadRecordFile(TextRecordFile(DefinitionsFile("Default", "", 13), 194),
                               [&](Archive& a) { system.ReadDefinitions(a); }));
    const std::u16string line =
        u"cullLists exceeds the maximum allowed. 13 requested but only 10 allowed. If a larger number is needed bug a programmer!\n";
    // The sum accepts either channel, log or error, but the line may appear only once in total.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, line) + reports.Count(ReportRecorder::Kind::Error, line), 1);
    // The surplus lists are dropped, not the whole table: 13 requested leaves 10.
    EXPECT_EQ(system.cullLists.Size(), 10);
}

}  // namespace
}  // namespace Zorv::Testing
