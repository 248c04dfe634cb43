// A fight of the sample game (samples/game) as computer players play it: the program's game
// started on the sample folder, and fleets of the races' combat frigates, worn by an earlier
// fight, set round the galaxy's planets in rings of one ship per player, within each other's
// weapons' range. Shared by the galaxy benchmark and the tests of the tick's passes.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/ai/player_ai.h"
#include "game/core/exe_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "support/sample_game_folder.h"
#include "support/headless_game.h"
#include "support/sample_computer_players.h"

namespace Zorv::Testing {

namespace SampleFightDetail {

constexpr int kIsWatchedFilesOn = 112;

// The combat frigates each race builds, given out in turn.
inline const Char* const kFrigateKinds[] = {u"Light", u"Heavy", u"Lrm", u"AntiFighter", u"Siege", u"Carrier"};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace SampleFightDetail

// The program's game on a copy of the sample game's folder, as the sample game's own tests
// start it, on its four-player random galaxy with four computer players (RaceVell and RaceKorr
// in turn, one of each style); the destructor puts the program's globals back.
class SampleFight {
public:
    SampleFight() {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        wasWatching = g_Settings->GetBool(SampleFightDetail::kIsWatchedFilesOn);
        g_Settings->SetBool(SampleFightDetail::kIsWatchedFilesOn, false);
        const std::filesystem::path samples = SampleGameFolder();
        std::filesystem::copy(samples, headless->GetFolder().Path() / "Data",
                 std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        headless->WriteManifestText(SampleFightDetail::ReadAll(samples / "entity.manifest"));
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(headless->DataPath("Mesh").c_str()));
        g_SkyboxRenderer.Unload();
        stringsWereStarted = g_StringSystem->HasStartedUp();
        if (stringsWereStarted) g_StringSystem->ShutDown();
    }
    ~SampleFight() {
        if (TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
        if (TheGame()->IsStartedUp()) TheGame()->Shutdown();
        headless.reset();
        g_MeshSystem->ReleaseAllMeshes();
        if (g_StringSystem->HasStartedUp()) g_StringSystem->ShutDown();
        if (stringsWereStarted) g_StringSystem->StartUp();
        g_Settings->SetBool(SampleFightDetail::kIsWatchedFilesOn, wasWatching);
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }
    SampleFight(const SampleFight&) = delete;
    SampleFight& operator=(const SampleFight&) = delete;

    static constexpr int kPlayers = 4;

    // The start-up and the computer players' game of the seed; false when a part failed.
    bool Start(int seed) {
        headless->LoadRegistry();
        if (!g_StringSystem->StartUp() || !TheGame()->Startup()) return false;
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 50);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 2);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
        return StartSampleComputerPlayersGame(*TheGame(), seed);
    }
    // The start-up and the game of the named save or recording of the type.
    bool StartFromSave(const Char* name, int type) {
        headless->LoadRegistry();
        if (!g_StringSystem->StartUp() || !TheGame()->Startup()) return false;
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 50);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 2);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
        return StartSampleComputerPlayersSave(*TheGame(), name, type);
    }

    // The race's name and the word its frigates' names carry.
    static const Char* RaceOf(int player) { return SampleRaceOf(player); }
    static const Char* ShipWordOf(int player) { return player % 2 == 0 ? u"Vell" : u"Korr"; }

    std::unique_ptr<HeadlessGame> headless = std::make_unique<HeadlessGame>();

private:
    bool settingsWereSetUp = false;
    bool wasWatching = false;
    bool stringsWereStarted = false;
};

// A requested squad of the carrier's type, built full at once as the replenishment adds
// finished fighters (docked); null when the carrier cannot have it.
inline Entity* GiveFullSquad(Entity* carrier, int type) {
    ISquadOwner* hangars = carrier != nullptr ? carrier->GetISquadOwnerPtr() : nullptr;
    Galaxy* galaxy = carrier != nullptr ? carrier->GetGalaxy() : nullptr;
    if (hangars == nullptr || galaxy == nullptr || !hangars->CanHaveSquads() || !hangars->IsSquadTypeAvailable(type)) {
        return nullptr;
    }
    hangars->GetSquadTypeInfo(type).numRequested += 1;
    Entity* squad = hangars->CreateSquad(type);
    ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    if (part == nullptr) return nullptr;
    while (!part->IsFull()) {
        Entity* fighter = galaxy->CreateEntity(part->GetSquadDefinition()->fighterEntityDef);
        if (fighter == nullptr) break;
        part->AddFighter(fighter);
        part->AddStatCount(IStats::StatType::NumFightersBuilt);
    }
    return squad;
}

// The frigates of the size, in groups of one per player: each group a ring of 1,000 units
// round a place of its planet (the planet itself first, then places 4,000 units apart, nearest
// first), the groups given to the planets in turn, every frigate facing the ring's centre.
// A carrier comes with a full squad of its first type, ordered to launch.
inline bool SpawnFleets(Galaxy& galaxy, int ships) {
    std::vector<Entity*> planets;
    for (Entity* planet : galaxy.GetEntityListOfType(EntityType::Planet)) planets.push_back(planet);
    if (planets.empty()) return false;
    std::vector<Vector3> places;
    for (int x = -6; x <= 6; ++x) {
        for (int z = -6; z <= 6; ++z) places.emplace_back(4000.0f * static_cast<float>(x), 0.0f, 4000.0f * static_cast<float>(z));
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Vector3& a, const Vector3& b) { return a.GetLengthSquared() < b.GetLengthSquared(); });
    RandomStream layout;
    layout.Seed(17);
    for (int i = 0; i < ships; ++i) {
        const int player = i % SampleFight::kPlayers;
        const int group = i / SampleFight::kPlayers;
        Entity* planet = planets[static_cast<size_t>(group) % planets.size()];
        const Vector3& place = places[static_cast<size_t>(group / static_cast<int>(planets.size())) % places.size()];
        const std::u16string name = std::u16string(u"Frigate") + SampleFight::ShipWordOf(player) +
                                    SampleFightDetail::kFrigateKinds[static_cast<size_t>(group) % std::size(SampleFightDetail::kFrigateKinds)];
        Entity* frigate = IShipBuilder::CreateShip(EntityDefName(name.c_str()), player, -1, false, &galaxy, 0);
        if (frigate == nullptr) return false;
        if (frigate->GetIChildPtr() != nullptr) {
            if (IParent* parent = planet->GetIParentPtr()) parent->AddChild(frigate);
        }
        // Rings of a place turn a little from group to group, so that no two frigates share a spot.
        const float angle = 6.2831853f * (static_cast<float>(player) / SampleFight::kPlayers + 0.05f * static_cast<float>(group % 5));
        const Vector3 side(1000.0f * std::cos(angle), 0.0f, 1000.0f * std::sin(angle));
        const Vector3 jitter(layout.GetRandomFloat(-50.0f, 50.0f), 0.0f, layout.GetRandomFloat(-50.0f, 50.0f));
        // Worn by an earlier fight: no shields and some of the hull, so that the measured
        // ticks see deaths from their start.
        if (IDamage* damage = frigate->GetIDamagePtr()) {
            damage->hullPoints = damage->GetMaxHullPoints() * layout.GetRandomFloat(0.03f, 0.4f);
            damage->shieldPoints = 0.0f;
        }
        ISpatial* spatial = frigate->GetISpatialPtr();
        GalaxyPosition position = planet->GetISpatialPtr()->basis.Pos;
        position += place + side + jitter;
        spatial->basis.Pos = position;
        const Vector3 forward = (Vector3(0.0f, 0.0f, 0.0f) - side).GetNormalized();
        const Vector3 up(0.0f, 1.0f, 0.0f);
        spatial->basis.Rot.SetRow(0, Vector3::Cross(up, forward));
        spatial->basis.Rot.SetRow(1, up);
        spatial->basis.Rot.SetRow(2, forward);
        // Its squad was launched in that fight.
        if (Entity* squad = GiveFullSquad(frigate, 0)) {
            IOrder::OrderSegment launch;
            launch.m_owner = squad;
            launch.m_order = OrderType::LAUNCH;
            squad->GetIOrderPtr()->PushNewOrder(launch, true, 0);
        }
    }
    galaxy.ProcessCreatedEntities();
    return true;
}

}  // namespace Zorv::Testing
