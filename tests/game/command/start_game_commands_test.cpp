// The host's start and galaxy-setup commands: their stored forms, the start on this machine
// that they trigger, and what a machine takes from the host's galaxy setup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/command/types/start_game_commands.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Writes both commands in their stored forms and reads them back, then executes them against the
// game object. A start creates the game and makes the human slot of its player setup the active
// player. A galaxy setup is either copied into the GameSetup that the game points to, or refused
// with a flag telling the machine to leave. The tests replace shared state for this, namely the
// setup pointer, a settings string and a player slot, and put it back when they are done.
constexpr int kLastUsedPlayerDefName = 98;

// Compares commands through their text, so a field is covered only if TextOf writes it. The bit
// stream is read into a fresh T, which therefore needs a default constructor; a value that was not
// read back shows up as a difference from the original text.
template <class T>
void ExpectAllFormsRoundTrip(T& command) {
    const std::string text = TextOf(command);
    EXPECT_TRUE(RecordRoundTrips(command)) << text;
    BitStreamArchive out;
    command.WriteContents(out);
    T back;
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    back.ReadContents(in);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(TextOf(back), text);
}

// The slot after the human one becomes the AI, so slot + 1 must still be a valid slot.
// OneHumanAt(3) gives a human in slot 3, an AI in slot 4 and closes the others.
PlayerSetup OneHumanAt(int slot) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    setup.slots[slot].status = PlayerSetupSlotStatus::Human;
    setup.slots[slot + 1].status = PlayerSetupSlotStatus::AI;
    return setup;
}

TEST(StartGameCommandForms, CreatedEmptyThenKeysInOrderInEveryForm) {
    StartGameCommand start;
    EXPECT_EQ(start.commandId, CommandId::StartGame);
    EXPECT_EQ(start.randomStreamSeed, -1);
    EXPECT_EQ(start.playerSetup.type, -1);
    EXPECT_EQ(start.galaxySetup.savedGameType, GalaxySetup::kNewGame);
    start.randomStreamSeed = 1234;
    start.galaxySetup.scenarioFileName = u"Two Stars";
    start.galaxySetup.tutorialType = 2;
    start.playerSetup = OneHumanAt(3);
    start.playerSetup.slots[3].name = u"Ada";
    const std::string text = TextOf(start);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with these keys.
    EXPECT_EQ(text.rfind("randomStreamSeed 1234\ngalaxySetup\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nplayerSetup\n"), std::string::npos) << text;
    // A missing scenario name would give npos, the largest position, and fail this check too.
    EXPECT_LT(text.find("scenarioFileName \"Two Stars\""), text.find("\nplayerSetup\n"));
    ExpectAllFormsRoundTrip(start);

    SetGalaxyCreationInfoCommand info;
    EXPECT_EQ(info.commandId, CommandId::SetGalaxyCreationInfo);
    EXPECT_EQ(info.scenarioFileChecksum, 0);
    info.galaxySetup.isPreview = true;
    // A negative value shows that the sign survives each form.
    info.scenarioFileChecksum = -77;
    const std::string infoText = TextOf(info);
    EXPECT_EQ(infoText.rfind("galaxySetup\n", 0), 0u) << infoText;
    EXPECT_NE(infoText.find("\nscenarioFileChecksum -77\n"), std::string::npos) << infoText;
    ExpectAllFormsRoundTrip(info);

    // The catalogue builds both for a receiving machine.
    for (int id : {static_cast<int>(CommandId::StartGame), static_cast<int>(CommandId::SetGalaxyCreationInfo)}) {
        // The caller owns the command it gets back, hence the delete at the end of the loop.
        Command* made = CommandId::CreateCommand(id);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->commandId, id);
        delete made;
    }
}

TEST(StartGameCommand, StartsTheGameAndRemembersTheActivePlayersRace) {
    HeadlessGame headless;
    headless.AddTestPlayerDefinition("PlayerTestRace");
    headless.LoadRegistry();
    ASSERT_NE(g_Game, nullptr);
    ReportRecorder reports;
    // Copied into a string of its own, because the start overwrites this setting and the old value
    // is put back at the end.
    const std::u16string before = g_Settings->GetString(kLastUsedPlayerDefName);
    // The galaxy generator makes the players; here the local one is laid out beforehand.
    Entity* local = headless.Create("PlayerTestRace");
    ASSERT_NE(local, nullptr);
    // The index has to match the human slot in OneHumanAt(2): the start picks its active player
    // from that slot and reads the race from the entity found here.
    g_Game->GetPlayerSystem()->normalPlayers[2] = local;
    StartGameCommand start(7, GalaxySetup(), OneHumanAt(2));
    // The galaxy passed is null, so the start has to work without one.
    start.Execute(nullptr);
    EXPECT_TRUE(TheGame()->m_IsGameCreated);
    EXPECT_TRUE(TheGame()->isSimulationStarted);
    ASSERT_NE(g_Game->GetPlayerSystem(), nullptr);
    EXPECT_EQ(g_Game->GetPlayerSystem()->GetActivePlayerIndex(), 2);
    const Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->GetDef(), nullptr);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kLastUsedPlayerDefName)), active->GetDef()->name.GetName());
    // Exactly one such line means that the active player is set once during the start.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"SetActivePlayerIndex:2\n"), 1);

    // A second start while the game runs is reported and leaves it as it was.
    reports.Clear();
    // Slot 5 differs from the first start's slot 2, so a second start that took effect would show
    // in the active player index.
    StartGameCommand again(9, GalaxySetup(), OneHumanAt(5));
    again.Execute(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"!m_IsGameCreated"), 1);
    EXPECT_EQ(g_Game->GetPlayerSystem()->GetActivePlayerIndex(), 2);
    reports.Clear();
    // What the test laid out by hand it also takes back by hand: the running game, the entity in
    // slot 2 and the settings string.
    g_Game->ReleaseGame(false);
    g_Game->GetPlayerSystem()->normalPlayers[2] = nullptr;
    g_Settings->SetString(kLastUsedPlayerDefName, before.c_str());
    reports.Clear();
}

class GalaxyCreationInfoTest : public testing::Test {
protected:
    void SetUp() override {
        saved = TheGame()->gameSetup;
        TheGame()->gameSetup = &setup;
    }
    // The fixture's setup is destroyed before the headless game, as members go in reverse order,
    // so the game must stop pointing at it here.
    void TearDown() override { TheGame()->gameSetup = saved; }

    HeadlessGame headless;
    GameSetup setup;
    GameSetup* saved = nullptr;
};

TEST_F(GalaxyCreationInfoTest, ANewGameSetupIsTakenWithTheHostsScenarioChecksum) {
    SetGalaxyCreationInfoCommand info;
    info.galaxySetup.scenarioFileName = u"Two Stars";
    info.galaxySetup.gameOptions.areTeamsLocked = true;
    info.scenarioFileChecksum = 4242;
    ReportRecorder reports;
    info.Execute(nullptr);
    EXPECT_TRUE(reports.All().empty());
    EXPECT_EQ(std::u16string(setup.galaxySetup.scenarioFileName.CStr()), u"Two Stars");
    EXPECT_TRUE(setup.galaxySetup.gameOptions.areTeamsLocked);
    // The host's checksum travels beside the galaxy setup in the command and is stored inside it
    // on this machine.
    EXPECT_EQ(setup.galaxySetup.hostScenarioCheckSum, 4242);
    EXPECT_FALSE(setup.mustLeaveNetworkGame);
}

TEST_F(GalaxyCreationInfoTest, ASavedGameThisMachineLacksIsRefusedAndTheClientLeaves) {
    struct Case {
        const char16_t* name;
        bool present;
    };
    // Present, missing, and a name that is no plain file name (never looked up).
    const Case cases[] = {{u"Evening", true}, {u"Morning", false}, {u"..\\Evening", false}, {u"", false}};
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), u"Evening", GameSaveType::MultiPlayer, true);
    ASSERT_GT(path.GetLength(), 0);
    std::u16string wide = path.CStr();
    // The game's paths use backslashes, which std::filesystem takes for ordinary characters on
    // some platforms; with slashes the parent folders are split off correctly. The game's own
    // lookup below still gets the unchanged path.
    for (char16_t& c : wide) c = c == u'\\' ? u'/' : c;
    const std::filesystem::path file(wide);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked up.
    std::ofstream(file) << "saved";
    ASSERT_TRUE(FileSystem::Exists(path.CStr()));
    for (const Case& c : cases) {
        // A new setup for each case keeps the leave flag and the error of a refused one from
        // carrying over.
        GameSetup fresh;
        TheGame()->gameSetup = &fresh;
        SetGalaxyCreationInfoCommand info;
        info.galaxySetup.savedGameType = GameSaveType::MultiPlayer;
        info.galaxySetup.savedGameFileName = c.name;
        info.scenarioFileChecksum = 5;
        ReportRecorder reports;
        info.Execute(nullptr);
        if (c.present) {
            EXPECT_TRUE(reports.All().empty());
            EXPECT_EQ(fresh.galaxySetup.savedGameType, GameSaveType::MultiPlayer);
            EXPECT_EQ(fresh.galaxySetup.hostScenarioCheckSum, 5);
            EXPECT_FALSE(fresh.mustLeaveNetworkGame);
        } else {
            EXPECT_EQ(reports.CountAsserts(u"false"), 1);
            // A refusal copies nothing: the type stays a new game and the checksum 0, although the
            // command carried MultiPlayer and 5.
            EXPECT_EQ(fresh.galaxySetup.savedGameType, GalaxySetup::kNewGame);
            EXPECT_EQ(fresh.galaxySetup.hostScenarioCheckSum, 0);
            EXPECT_TRUE(fresh.mustLeaveNetworkGame);
            ASSERT_NE(fresh.networkErrorStringID, nullptr);
            EXPECT_EQ(std::u16string(fresh.networkErrorStringID), u"IDS_GAMESERVERGALAXYSETUPNOTVALID");
        }
        // Points back at the fixture's setup before fresh goes out of scope.
        TheGame()->gameSetup = &setup;
    }
}

}  // namespace
}  // namespace Zorv::Testing
