// The sample game's four computer players with trade ports and refineries at their home
// planets: the homes send out their cargo ships, which fetch goods and resources and bring
// them home. The game is saved in text and in binary while ships of both kinds are on their
// way (to a pickup point or home), each save loaded in a fresh process (this test program run
// again, by the child test below) with one worker and with four and played on: every
// hundredth tick's checksum equals the uninterrupted game's, and the ships go on with their
// trips. No process raises an assertion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/child_game_report.h"
#include "support/file_bytes.h"
#include "support/fresh_process_play.h"
#include "support/report_recorder.h"
#include "support/run_program.h"
#include "support/sample_fight.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;
constexpr int kSeed = 5;
// The homes are built at kHomesTick; the game is saved at kSaveTick and played to kEndTick.
constexpr int kHomesTick = 100;
constexpr int kSaveTick = 3500;
constexpr int kEndTick = 5000;

using TickSums = std::map<int, int32_t>;

// Two trade ports, a refinery and an extractor of each resource at every player's home.
bool BuildCargoHomes(Galaxy& galaxy) {
    GalaxyGenerator generator(galaxy);
    PlayerSystem* players = galaxy.GetPlayerSystem();
    for (int i = 0; i < SampleFight::kPlayers; ++i) {
        Entity* player = players != nullptr ? players->GetPlayer(i) : nullptr;
        IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        Entity* home = part != nullptr ? part->GetEntities().homePlanet : nullptr;
        if (home == nullptr) return false;
        const std::u16string race = SampleFight::ShipWordOf(i);
        for (const char16_t* kind : {u"TradePort", u"TradePort", u"Refinery"}) {
            const std::u16string name = u"Module" + race + kind;
            if (generator.AddPlanetModule(home, EntityDefName(name.c_str()), true) == nullptr) return false;
        }
        // An extractor more of each resource where an asteroid is free (the home may have
        // them all already).
        for (const char16_t* kind : {u"MetalExtractor", u"CrystalExtractor"}) {
            const std::u16string name = u"Module" + race + kind;
            generator.AddPlanetModule(home, EntityDefName(name.c_str()), true);
        }
    }
    return true;
}

// The cargo ships alive, by ID: their cargo type and step of the trip.
struct Trip {
    int cargoType = -1;
    int state = -1;
    bool underWay = false;  // on its way to a pickup point or home, with a move order
};
using Trips = std::map<int, Trip>;
Trips CargoTrips(const Galaxy& galaxy) {
    Trips trips;
    for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        const ICargoShip* cargo = frigate->GetICargoShipPtr();
        const IDamage* damage = frigate->GetIDamagePtr();
        if (cargo == nullptr || cargo->cargoType == -1 || (damage != nullptr && damage->IsDead)) continue;
        Trip& trip = trips[frigate->GetEntityID()];
        trip.cargoType = cargo->cargoType;
        trip.state = cargo->state;
        const IOrder* order = frigate->GetIOrderPtr();
        trip.underWay = (cargo->state == ICargoShip::State::Pickup || cargo->state == ICargoShip::State::Dropoff) &&
                        order != nullptr && order->GetCurrentOrderType() != OrderType::NONE;
    }
    return trips;
}
int UnderWay(const Trips& trips, int cargoType) {
    int count = 0;
    for (const auto& [id, trip] : trips) count += trip.cargoType == cargoType && trip.underWay ? 1 : 0;
    return count;
}
// The ships of the first state that are at another step of their trip in the second.
int MovedOn(const Trips& from, const Trips& to) {
    int count = 0;
    for (const auto& [id, trip] : from) {
        const auto found = to.find(id);
        count += found != to.end() && found->second.state != trip.state ? 1 : 0;
    }
    return count;
}

// The child's side: loads the save the parent names (copied into this process's own user
// folder), plays to the end tick and writes the checksums, the load's own checksum errors,
// how many ships moved on in their trips and every assertion's text.
TEST(SampleCargoTripsInAFreshProcess, PlaysTheSaveTheParentNames) {
    const char* source = ChildEnv("ZORV_CARGO_LOAD_FILE");
    const char* out = ChildEnv("ZORV_CARGO_LOAD_OUT");
    if (source == nullptr || out == nullptr) GTEST_SKIP() << "run by SampleCargoTripsFreshProcess";
    ParallelLoop::SetWorkerCount(std::atoi(ChildEnv("ZORV_CARGO_WORKERS") != nullptr ? ChildEnv("ZORV_CARGO_WORKERS") : "1"));
    ReportRecorder reports;
    TickSums sums;
    int underWay = -1;
    int movedOn = -1;
    {
        SampleFight game;
        const std::u16string destination = SavedGameFullName(u"FromParent", GameSaveType::SinglePlayer);
        std::filesystem::create_directories(std::filesystem::path(OsPath(destination)).parent_path());
        std::filesystem::copy_file(source, OsPath(destination), std::filesystem::copy_options::overwrite_existing);
        if (game.StartFromSave(u"FromParent", GameSaveType::SinglePlayer)) {
            UseFullCheckSums();
            const Trips loaded = CargoTrips(g_Game->GetGalaxy());
            underWay = UnderWay(loaded, CargoType::TradeCredits) + UnderWay(loaded, CargoType::RefineryResources);
            PlayUntil(*game.headless, kEndTick, sums);
            movedOn = MovedOn(loaded, CargoTrips(g_Game->GetGalaxy()));
        }
    }
    ParallelLoop::SetWorkerCount(0);
    std::ofstream file(out, std::ios::binary);
    int loadMismatches = 0;
    for (const std::u16string& error : reports.Errors()) {
        loadMismatches += error.find(u"isn't the same as the state of the game saved out") != std::u16string::npos ? 1 : 0;
    }
    file << "trips " << underWay << ' ' << movedOn << ' ' << loadMismatches << '\n';
    for (const std::u16string& report : reports.Asserts()) file << "assert " << StringConvert::ToUtf8(report.c_str()) << '\n';
    file << "sums\n" << TickSumsText(sums);
}

struct ChildResult {
    bool ran = false;
    int underWay = -1;
    int movedOn = -1;
    int loadMismatches = -1;
    std::vector<std::string> asserts;
    TickSums sums;
    std::string err;
};

ChildResult RunChild(const std::string& file, int workers, const std::filesystem::path& out) {
    const std::string prefix = "export ZORV_CARGO_LOAD_FILE=" + ShellQuote(file) + " ZORV_CARGO_LOAD_OUT=" +
                               ShellQuote(out.string()) + " ZORV_CARGO_WORKERS=" + std::to_string(workers);
    const ProgramResult run = RunProgram(std::filesystem::read_symlink("/proc/self/exe").string(),
                                         {"--gtest_filter=SampleCargoTripsInAFreshProcess.PlaysTheSaveTheParentNames"}, prefix);
    ChildResult result;
    result.err = run.out + run.err;
    std::ifstream in(out, std::ios::binary);
    if (run.exitCode != 0 || !in) return result;
    result.ran = true;
    std::string word;
    in >> word >> result.underWay >> result.movedOn >> result.loadMismatches;
    ReadChildAssertsAndSums(in, result.asserts, result.sums);
    return result;
}

TEST(SampleCargoTripsFreshProcess, SavedInBothFormsWhileShipsAreOnTheirWayPlaysOnAsTheUninterruptedGame) {
    TempFolder handOver;
    ReportRecorder reports;
    TickSums uninterrupted;
    std::vector<std::string> saves;
    int underWayAtSave = 0;
    {
        SampleFight game;
        ParallelLoop::SetWorkerCount(1);
        ASSERT_TRUE(game.Start(kSeed));
        UseFullCheckSums();
        Galaxy& galaxy = g_Game->GetGalaxy();
        PlayUntil(*game.headless, kHomesTick, uninterrupted);
        ASSERT_TRUE(BuildCargoHomes(galaxy));
        PlayUntil(*game.headless, kSaveTick, uninterrupted);
        const Trips atSave = CargoTrips(galaxy);
        // Ships of both kinds are out: some on their way to a pickup point or home.
        EXPECT_GT(UnderWay(atSave, CargoType::TradeCredits), 0);
        EXPECT_GT(UnderWay(atSave, CargoType::RefineryResources), 0);
        underWayAtSave = UnderWay(atSave, CargoType::TradeCredits) + UnderWay(atSave, CargoType::RefineryResources);
        for (int form : {0, 1}) {
            g_Settings->SetInt(kSettingSavedGameFileFormat, form);
            const Char* name = form == 0 ? u"TripsText" : u"TripsBinary";
            ASSERT_TRUE(GameSaveSystem::Save(name, GameSaveType::SinglePlayer, galaxy));
            const std::filesystem::path copy = handOver.Path() / (StringConvert::ToUtf8(name) + ".savevyx");
            std::filesystem::copy_file(OsPath(SavedGameFullName(name, GameSaveType::SinglePlayer)), copy);
            saves.push_back(copy.string());
        }
        PlayUntil(*game.headless, kEndTick, uninterrupted);
        ASSERT_EQ(g_TimeSystem->GetGameTick(), kEndTick);
        // The trips go on after the save.
        EXPECT_GT(MovedOn(atSave, CargoTrips(galaxy)), 0);
        ParallelLoop::SetWorkerCount(0);
    }
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << "assertion in the game: " << StringConvert::ToUtf8(text.c_str());

    int run = 0;
    for (const std::string& file : saves) {
        for (int workers : {1, 4}) {
            SCOPED_TRACE(file + ", " + std::to_string(workers) + " workers");
            const ChildResult child = RunChild(file, workers, handOver.Path() / ("out" + std::to_string(++run)));
            ASSERT_TRUE(child.ran) << child.err;
            EXPECT_EQ(child.loadMismatches, 0) << "the loaded state's checksum is not the saved one's";
            for (const std::string& text : child.asserts) ADD_FAILURE() << "assertion in the loaded game: " << text;
            // The loaded ships are where the saved ones were in their trips, and go on.
            EXPECT_EQ(child.underWay, underWayAtSave);
            EXPECT_GT(child.movedOn, 0);
            EXPECT_EQ(child.sums, TickSums(uninterrupted.lower_bound(kSaveTick), uninterrupted.end()));
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
