// The command traffic table counts what this machine sends: a command sent without a network
// is counted out (with its bytes) though it never left the machine, and nothing is counted in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/debug_menu.h"
#include "game/command/command_system.h"
#include "game/command/types/ping_commands.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GameDebugCommandCounts : public testing::Test {
protected:
    void TearDown() override {
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) delete pending[i];
        pending.Clear();
        reports.Clear();
    }
    // The table's lines as the overlay draws them now.
    std::vector<std::u16string> Table() {
        draws.Clear();
        menu.FindToggle(u"Show Commands")->value = true;
        overlay.Render();
        menu.FindToggle(u"Show Commands")->value = false;
        return draws.Texts();
    }
    // The In and Out columns of a command's row.
    static std::pair<int, int> Counts(const std::vector<std::u16string>& table, const std::u16string& name) {
        for (const std::u16string& line : table) {
            if (line.size() < 62 || line.compare(0, name.size(), name) != 0 || line[name.size()] != u' ') continue;
            const std::string in = StringConvert::ToUtf8(line.substr(41, 10));
            const std::string out = StringConvert::ToUtf8(line.substr(52));
            return {std::stoi(in), std::stoi(out)};
        }
        ADD_FAILURE() << "no row " << StringConvert::ToUtf8(name);
        return {-1, -1};
    }
    static int Bytes(const std::vector<std::u16string>& table, int line) {
        return std::stoi(StringConvert::ToUtf8(table.at(static_cast<size_t>(line)).substr(10)));
    }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    DrawRecord draws;
    ReportRecorder reports;
};

TEST_F(GameDebugCommandCounts, ALocallySentCommandCountsOutWithItsBytesAndNothingIn) {
    CommandSystem& commands = game.AttachCommandSystem();
    const std::vector<std::u16string> before = Table();
    ASSERT_EQ(before.size(), 63u);
    const auto ping = Counts(before, u"Ping");
    const int outBytes = Bytes(before, 0);
    const int inBytes = Bytes(before, 1);

    PingCommand command;
    command.playerID = 0;
    command.entityID = -1;
    commands.SendCommand(command);
    commands.SendCommand(command);

    const std::vector<std::u16string> after = Table();
    ASSERT_EQ(after.size(), 63u);
    EXPECT_EQ(Counts(after, u"Ping"), (std::pair<int, int>{ping.first, ping.second + 2}));
    EXPECT_GT(Bytes(after, 0), outBytes);
    EXPECT_EQ(Bytes(after, 1), inBytes);
    // The next id's row is untouched.
    EXPECT_EQ(Counts(after, u"PingAllyRequest"), Counts(before, u"PingAllyRequest"));
}

}  // namespace
}  // namespace Zorv::Testing
