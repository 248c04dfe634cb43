// The sample game's event kinds as the bottom bar's category buttons show them: a game started
// through the front end by clicks reads every kind's definition, and each kind of the Ping,
// Production, Alliance and Threat groups has a button picture that the brush files hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/core/game_event_id.h"
#include "game/player/game_event_system.h"
#include "game/session/game.h"
#include "support/front_end_clicks.h"
#include "support/report_recorder.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

TEST(GameEventButtonsTest, AStartedSampleGameLogsNoEventKindWithoutItsButtonPicture) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));
    int missing = 0;
    for (const ReportRecorder::Report& r : whole.Reports().All()) {
        if (r.text.find(u"found with a valid categoryId but no valid hudButtonBrush") != std::u16string::npos) {
            ++missing;
            ADD_FAILURE() << StringConvert::ToUtf8(r.text);
        }
    }
    EXPECT_EQ(missing, 0);

    ASSERT_NE(g_Game, nullptr);
    GameEventSystem* events = g_Game->GetGameEventSystem();
    ASSERT_NE(events, nullptr);
    int withButtons = 0;
    for (int i = 0; i < GameEventId::Count; ++i) {
        GameEventDef& def = (*events->definitions)[i];
        if (def.categoryId == GameEventCategory::Default) continue;
        EXPECT_NE(def.hudButtonBrush.GetBrush(), nullptr) << StringConvert::ToUtf8(GameEventId::ToString(i));
        ++withButtons;
    }
    EXPECT_EQ(withButtons, 91) << "the sample's kinds of the four button groups";
    whole.ExpectNoFaults("the game's start");
}

}  // namespace
}  // namespace Zorv::Testing
