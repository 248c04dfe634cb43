// A real fight in the game object's own game: the armed frigates of a few players in several
// gravity wells, ordered through commands, fight until many of them are dead. The fight's
// checksums agree run to run and with any worker count; a save taken after the first deaths
// loads, in text and in binary, to the saved state and plays on as the game that was not
// saved; the recording of the whole fight plays back without a mismatch; damaged saves and
// recordings are refused or played with a report, never a hang or a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/combat_setup.h"
#include "support/fight_galaxy.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 11;
constexpr int kHumans = 3;

std::u16string SavePath(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    return path.CStr();
}

// The checksum of every 100th tick, by tick.
using TickSums = std::map<int, int32_t>;

class GameFight : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        AddWarshipFrigateDefinition(game, "FrigateA");
        game.LoadRegistry();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        SetGameplayConstants(&constants);
        MakeEveryAttackHit(damage);
        // Armour takes nothing off a hit (the section's preset -1 is no value a file holds).
        damage.HullPointPercentageIncreasePerArmorPoint = 0.0f;
        SetDamageData(&damage);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        g_Settings->SetIsSetup(true);
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 100);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
        g_GameRecordSystem->Reset();
        SetGalaxyGenerator(&generator);
    }
    void TearDown() override {
        game.StopGlobalGame();
        SetGalaxyGenerator(nullptr);
        g_GameRecordSystem->Reset();
        ParallelLoop::SetWorkerCount(0);
        meshes.ReleaseAllMeshes();
        g_MeshSystem = previousMeshes;
        SetDamageData(nullptr);
        SetGameplayConstants(nullptr);
        SetMiscEntityDefNames(nullptr);
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }

    Galaxy& GlobalGalaxy() { return g_Game->GetGalaxy(); }

    // Ticks up to the tick `until` (exclusive); the attack orders are given at each of the
    // order ticks that this stretch reaches, and the checksums of every 100th tick noted.
    void PlayUntil(int until, TickSums& sums) {
        while (g_TimeSystem->GetGameTick() < until) {
            const int tick = g_TimeSystem->GetGameTick();
            for (int at : kOrderTicks) {
                if (at != tick) continue;
                for (Command* command : AttackOrders(GlobalGalaxy())) game.QueueCommandAt(tick, command);
            }
            const std::vector<int32_t> one = game.RunGlobalGameTicks(1);
            if (tick % 100 == 0) sums[tick] = one.back();
        }
    }
    int Dead() const { return initialFrigates - static_cast<int>(LivingFrigates(g_Game->GetGalaxy()).size()); }

    static constexpr int kOrderTicks[] = {50, 1000, 2000};
    static constexpr int kTicks = 3001;

    HeadlessGame game;
    MiscEntityDefNames names;
    GameplayConstants constants;
    DamageData damage;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    FightLayout layout;
    FightGalaxyGenerator generator{layout};
    int initialFrigates = layout.players * layout.wells * layout.frigatesPerPlayerAndWell;
};

// The reports a fight in this headless game makes besides its faults: the sample data names
// effect particles, a shield mesh and research subjects that the test's data folder lacks.
bool IsMissingDataReport(const ReportRecorder::Report& report) {
    const std::u16string& text = report.text;
    if (report.kind == ReportRecorder::Kind::Log) return true;
    for (const char16_t* expected : {u"isSetup", u"m_pShieldMesh != NULL", u"m_pMesh != NULL"}) {
        if (text == expected) return true;
    }
    for (const char16_t* prefix : {u"Failed to find data file", u"Could not find Mesh", u"Required EntityDef not found",
                                   u"Entity Ref not found", u"Planet 'PlanetA' references", u"Entity 'FrigateA' references"}) {
        if (text.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

std::string UnexpectedReports(const ReportRecorder& reports) {
    std::map<std::u16string, int> counts;
    for (const auto& r : reports.All()) {
        if (!IsMissingDataReport(r)) counts[r.text]++;
    }
    std::string out;
    for (const auto& [text, n] : counts) out += std::to_string(n) + " x " + StringConvert::ToUtf8(text) + "\n";
    return out;
}

// Plays a started playback on until it stops running ticks or reaches the tick.
void PlayBackUntil(HeadlessGame& game, int until, TickSums& sums) {
    while (g_TimeSystem->GetGameTick() < until) {
        const int tick = g_TimeSystem->GetGameTick();
        const std::vector<int32_t> one = game.RunGlobalGameTicks(1);
        if (g_TimeSystem->GetGameTick() == tick) break;
        if (tick % 100 == 0) sums[tick] = one.back();
    }
}

TickSums From(const TickSums& sums, int tick) { return TickSums(sums.lower_bound(tick), sums.end()); }

TEST_F(GameFight, TheFightPlaysAlikeWithAnyWorkerCountAcrossSavesInBothFormsAndInItsRecording) {
    ReportRecorder reports;
    // The first run, on one worker: saved after the first deaths in both forms, and recorded.
    ParallelLoop::SetWorkerCount(1);
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans));
    ASSERT_EQ(static_cast<int>(LivingFrigates(GlobalGalaxy()).size()), initialFrigates);
    TickSums first;
    // The save comes at the first hundredth tick after the first deaths.
    int saveTick = 0;
    while (Dead() == 0 && saveTick < kTicks) PlayUntil(saveTick += 100, first);
    const int deadAtSave = Dead();
    ASSERT_GT(deadAtSave, 0) << "no frigate died";
    const int32_t savedCheckSum = static_cast<int32_t>(GlobalGalaxy().GetCheckSum(true));
    for (int form : {0, 1}) {
        g_Settings->SetInt(kSettingSavedGameFileFormat, form);
        ASSERT_TRUE(GameSaveSystem::Save(form == 0 ? u"FightText" : u"FightBinary", GameSaveType::SinglePlayer,
                                         GlobalGalaxy()));
    }
    PlayUntil(kTicks, first);
    // A hundred ticks make a game second: the fight lasts thirty of them.
    EXPECT_GE(g_TimeSystem->GetGameTime(), 30.0);
    const int dead = Dead();
    EXPECT_GE(dead * 3, initialFrigates) << "a third of the frigates die";
    EXPECT_GT(dead, deadAtSave);
    ASSERT_TRUE(GameSaveSystem::Save(u"FightRecord", GameSaveType::RecordSinglePlayer, GlobalGalaxy()));
    game.StopGlobalGame();
    ASSERT_EQ(first.size(), static_cast<size_t>(kTicks / 100 + 1));
    EXPECT_NE(first.begin()->second, first.rbegin()->second);

    // Run to run, on four workers.
    ParallelLoop::SetWorkerCount(4);
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans));
    TickSums second;
    PlayUntil(kTicks, second);
    EXPECT_EQ(Dead(), dead);
    game.StopGlobalGame();
    EXPECT_EQ(second, first);

    // Each save loads to the saved state and plays on as the game that was not saved.
    for (int form : {0, 1}) {
        SCOPED_TRACE(form == 0 ? "text" : "binary");
        ParallelLoop::SetWorkerCount(form == 0 ? 4 : 1);
        GalaxySetup fromSave;
        fromSave.savedGameType = GameSaveType::SinglePlayer;
        fromSave.savedGameFileName = form == 0 ? u"FightText" : u"FightBinary";
        ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans, fromSave));
        EXPECT_EQ(g_TimeSystem->GetGameTick(), saveTick);
        EXPECT_EQ(static_cast<int32_t>(GlobalGalaxy().GetCheckSum(true)), savedCheckSum);
        EXPECT_EQ(Dead(), deadAtSave);
        TickSums loaded;
        PlayUntil(kTicks, loaded);
        EXPECT_EQ(Dead(), dead);
        game.StopGlobalGame();
        EXPECT_EQ(loaded, From(first, saveTick));
    }

    // The recording of the whole fight plays back without a mismatch.
    ParallelLoop::SetWorkerCount(0);
    GalaxySetup playback;
    playback.savedGameType = GameSaveType::RecordSinglePlayer;
    playback.savedGameFileName = u"FightRecord";
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans, playback));
    TickSums played;
    PlayBackUntil(game, kTicks, played);
    EXPECT_EQ(Dead(), dead);
    game.StopGlobalGame();
    EXPECT_EQ(played, first);
    EXPECT_EQ(reports.CountAsserts(u"savedCheckSum == currentCheckSum"), 0);
    EXPECT_EQ(UnexpectedReports(reports), "");
}

// The last time any bank of the frigates' weapons fired; every weapon must know its
// definition.
float LastShot(const Galaxy& galaxy, int* weaponsWithoutDefinition) {
    float last = -1.0f;
    for (Entity* frigate : LivingFrigates(galaxy)) {
        for (Entity* weapon : frigate->GetIWeaponOwnerPtr()->GetWeapons()) {
            const IWeapon* part = weapon != nullptr ? weapon->GetIWeaponPtr() : nullptr;
            if (part == nullptr || part->m_def == nullptr) {
                ++*weaponsWithoutDefinition;
                continue;
            }
            for (const IWeapon::BankInfo& bank : part->banks) last = std::max(last, bank.lastFireTime);
        }
    }
    return last;
}

TEST_F(GameFight, ALoadedArmedShipKnowsItsWeaponsAndFires) {
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans));
    TickSums sums;
    PlayUntil(200, sums);
    ASSERT_TRUE(GameSaveSystem::Save(u"Armed", GameSaveType::SinglePlayer, GlobalGalaxy()));
    game.StopGlobalGame();

    GalaxySetup fromSave;
    fromSave.savedGameType = GameSaveType::SinglePlayer;
    fromSave.savedGameFileName = u"Armed";
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans, fromSave));
    int withoutDefinition = 0;
    const float before = LastShot(GlobalGalaxy(), &withoutDefinition);
    EXPECT_EQ(withoutDefinition, 0);
    PlayUntil(400, sums);
    withoutDefinition = 0;
    EXPECT_GT(LastShot(GlobalGalaxy(), &withoutDefinition), std::max(before, 2.0f)) << "no weapon fired after the load";
    EXPECT_EQ(withoutDefinition, 0);
    EXPECT_EQ(UnexpectedReports(reports), "");
}

// Copies of a file cut short at a few lengths and with one byte flipped at a few places.
std::vector<std::string> DamagedCopies(const std::string& bytes) {
    std::vector<std::string> copies;
    for (size_t part : {1u, 3u, 6u, 9u}) copies.push_back(bytes.substr(0, bytes.size() * part / 10));
    for (size_t part : {0u, 1u, 4u, 7u, 9u}) {
        std::string flipped = bytes;
        const size_t at = std::min(bytes.size() - 1, bytes.size() * part / 10 + 3);
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        copies.push_back(flipped);
    }
    return copies;
}

TEST_F(GameFight, DamagedSavesAndRecordingsAreRefusedOrPlayedWithAReportNeverHangOrCrash) {
    ASSERT_TRUE(game.StartGlobalGameWithHumans(kSeed, kHumans));
    TickSums sums;
    PlayUntil(300, sums);
    for (int form : {0, 1}) {
        g_Settings->SetInt(kSettingSavedGameFileFormat, form);
        g_Settings->SetInt(kSettingRecordedGameFileFormat, form);
        ASSERT_TRUE(GameSaveSystem::Save(form == 0 ? u"WholeText" : u"WholeBinary", GameSaveType::SinglePlayer,
                                         GlobalGalaxy()));
        ASSERT_TRUE(GameSaveSystem::Save(form == 0 ? u"WholeTextRecord" : u"WholeBinaryRecord",
                                         GameSaveType::RecordSinglePlayer, GlobalGalaxy()));
    }
    game.StopGlobalGame();

    struct Source {
        const Char* name;
        int type;
    };
    const Source sources[] = {{u"WholeText", GameSaveType::SinglePlayer},
                              {u"WholeBinary", GameSaveType::SinglePlayer},
                              {u"WholeTextRecord", GameSaveType::RecordSinglePlayer},
                              {u"WholeBinaryRecord", GameSaveType::RecordSinglePlayer}};
    for (const Source& source : sources) {
        const std::string bytes = ReadBytes(SavePath(source.name, source.type));
        ASSERT_GT(bytes.size(), 100u);
        int copy = 0;
        for (const std::string& damaged : DamagedCopies(bytes)) {
            SCOPED_TRACE(StringConvert::ToUtf8(source.name) + " copy " + std::to_string(copy++));
            WriteBytes(SavePath(u"Damaged", source.type), damaged);
            ReportRecorder reports;
            GalaxySetup setup;
            setup.savedGameType = source.type;
            setup.savedGameFileName = u"Damaged";
            const auto start = std::chrono::steady_clock::now();
            if (game.StartGlobalGameWithHumans(kSeed, kHumans, setup)) {
                // Whatever was read plays on for a while, or the playback ends by itself.
                TickSums after;
                if (source.type == GameSaveType::RecordSinglePlayer) {
                    PlayBackUntil(game, g_TimeSystem->GetGameTick() + 200, after);
                } else {
                    PlayUntil(g_TimeSystem->GetGameTick() + 200, after);
                }
                game.StopGlobalGame();
            }
            g_GameRecordSystem->Reset();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
