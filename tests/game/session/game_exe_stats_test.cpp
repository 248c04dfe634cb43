// The game object's own fingerprint: the running program's size, the version text of saved
// games, the data roots' mesh folders, and the definition checksum of constants and entities.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(GameExeStats, TheRunningProgramsSizeVersionMeshesAndDefinitionsMakeTheFingerprint) {
    HeadlessGame headless;
    ReportRecorder reports;
    headless.WriteDataFile("Mesh/Ship.mesh", std::string(120, 'm'));
    TheGame()->ComputeExeStats();
    const ExeStats first = TheGame()->exeStats;
    FixedString<1024> program;
    Game::GetProgramPath(program.GetBuffer());
    const auto size = std::filesystem::file_size(StringConvert::ToUtf8(program.CStr()));
    EXPECT_EQ(first.exeCheckSum, static_cast<int32_t>(static_cast<uint32_t>(size)));
    EXPECT_EQ(std::u16string(first.gameVersionString.CStr()), u"Mutinance v1.94 Dev");
    EXPECT_EQ(first.meshCheckSum, 1 + 120);
    EXPECT_EQ(std::u16string(first.modName.CStr()), u"");
    const uint32_t expectedDefinitions = TheGame()->entitySystem->GetDefinitionCheckSum() +
                                         static_cast<uint32_t>(g_GameplayConstants->checkSum);
    EXPECT_EQ(first.gameInfoCheckSum, static_cast<int32_t>(expectedDefinitions));

    // An empty file more in a mesh folder counts one.
    headless.WriteDataFile("Mesh/Empty.mesh", "");
    TheGame()->ComputeExeStats();
    EXPECT_EQ(TheGame()->exeStats.meshCheckSum, first.meshCheckSum + 1);
    EXPECT_EQ(FindExeStatsDifference(first, TheGame()->exeStats), std::u16string(u"IDS_NETWORKERROR_MESHESDIFFERFROMHOST"));
    TheGame()->exeStats = ExeStats();
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
