// A headless game with a capital ship type, a titan type with two upgrade types, three players
// and gameplay constants whose level thresholds are 100, 200, ... 1000 and whose level prices
// are 1000, 2000, ... 10000 credits; meshes are stand-ins of radius 40.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/capital_ship.h"
#include "game/entity/types/ships/titan.h"
#include "game/player/player_data_def.h"
#include "game/player/player_system.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_system.h"
#include "support/headless_game.h"
#include "support/sample_game_folder.h"
#include "support/sample_definition_edits.h"

namespace Zorv::Testing {

// The research of the galaxy's players, as the antimatter formulas ask for it.
class GalaxyPlayersResearch : public IPlayerResearchLookup {
public:
    explicit GalaxyPlayersResearch(PlayerSystem& players_) : players(players_) {}
    // Looks the player up on each call, so a modifier a test changes later is seen by the next
    // query. Without a player at the index it returns false and leaves value as the caller had it.
    bool GetResearchFloatModifier(int playerIndex, int modifierType, float& value) const override {
        Entity* player = players.GetPlayer(playerIndex);
        if (player == nullptr) return false;
        value = player->GetIPlayerPtr()->GetResearch().GetResearchFloatModifier(modifierType);
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // Every player's race jump data, as the test sets it (none by default).
    const PlayerHyperspaceData* GetHyperspaceData(int) const override { return hyperspace; }
    // Not owned, and the same data is answered for every player index. A test that points it at a
    // local object has to keep that object alive while ships may ask for it, and set it back to
    // null afterwards.
    const PlayerHyperspaceData* hyperspace = nullptr;

private:
    PlayerSystem& players;
};

// While it lives, particle simulations can run: the named sample "Particle" files are copied
// into the game's data folder, and the simulation system takes new simulations.
class RunningParticles {
public:
    // Remembers the settings flag first, since the body forces it to true. The files have to be
    // written before the data file index is refreshed, and the index refreshed before the
    // definition system is set up, or the copied names could not be found through it.
    RunningParticles(const HeadlessGame& game, const std::vector<std::string>& sampleNames)
        : settingsWereSetUp(g_Settings->IsSetup()) {
        for (const std::string& name : sampleNames) {
            const std::string relative = "Particle/" + name + ".particle";
            std::ifstream in(SampleGameFolder() + "/" + relative, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            // A sample that cannot be opened leaves the stream empty, so this check reports a
            // missing file by its relative path. It is an EXPECT, so the remaining names are still
            // copied.
            EXPECT_FALSE(bytes.str().empty()) << relative;
            game.WriteDataFile(relative, bytes.str());
        }
        g_Core->GetDataFileSystem()->RefreshIndex();
        g_Settings->SetIsSetup(true);
        g_ParticleSimulationDefinitionSystem->Setup();
        g_ParticleSimulationSystem->Setup();
    }
    // Shuts down in the reverse of the setup order, simulations before the definitions, and then
    // puts the settings flag back to what it was.
    ~RunningParticles() {
        g_ParticleSimulationSystem->Shutdown();
        g_ParticleSimulationDefinitionSystem->Shutdown();
        g_Settings->SetIsSetup(settingsWereSetUp);
    }
    // A copy would run the destructor a second time and shut the shared global systems down twice.
    RunningParticles(const RunningParticles&) = delete;
    RunningParticles& operator=(const RunningParticles&) = delete;

private:
    bool settingsWereSetUp;
};

// Builds the world afresh for each test and swaps globals to point at its own members, so SetUp
// and TearDown have to stay in step: whatever one installs, the other has to take out.
class LargeShipTest : public HeadlessGameTest {
protected:
    // Edits of the race's test definition (its build lists name nothing).
    virtual std::vector<std::pair<std::string, std::string>> RaceEdits() const { return {}; }
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace", RaceEdits());
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("TitanA", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
        // Both upgrade types come from the same sample file and differ only in name and in this
        // value, 100 against 50, so a test can tell which one was applied.
        game.AddSampleDefinition("TitanUpgradeWeapons", "TitanUpgrade.entity", {{"value 500.000000", "value 100.0"}});
        game.AddSampleDefinition("TitanUpgradeHull", "TitanUpgrade.entity", {{"value 500.000000", "value 50.0"}});
        // A buff that does nothing, kept until it is removed.
        game.AddDefinition("BuffQuiet", kQuietBuffKeys);
        // Runs before LoadRegistry, so a derived fixture's definitions are loaded together with
        // the ones above. An override should call its base version to keep what that adds.
        AddMoreDefinitions();
        game.LoadRegistry();
        // At i = 2 a capital ship needs 300 experience and 3000 credits for the next level and
        // gives 30 experience when destroyed; a titan needs 300 as well but gives 60. No titan
        // price is set here.
        for (int i = 0; i < GameConstants::MAX_NUM_EXPERIENCE_LEVELS; ++i) {
            ExperienceLevelData& level = constants.capitalShipData.levels[i];
            level.experienceNeededForNextLevel = 100.0f * static_cast<float>(i + 1);
            level.upgradePriceForNextLevel = 1000.0f * static_cast<float>(i + 1);
            level.experienceGainedForDestroying = 10.0f * static_cast<float>(i + 1);
            constants.titanData.levels[i].experienceNeededForNextLevel = 100.0f * static_cast<float>(i + 1);
            constants.titanData.levels[i].experienceGainedForDestroying = 20.0f * static_cast<float>(i + 1);
        }
        constants.capitalShipData.purchaseNextLevelTime = 10.0f;
        constants.economyData.defaultSalvageRefundPercent = 0.5f;
        SetGameplayConstants(&constants);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        // With the mock set, no mesh files are needed. A test that wants a real mesh calls
        // ClearMock first.
        meshes.SetMock(mock);
        // Kept so that TearDown can restore the global; the fixture's own mesh system dies with
        // the fixture.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        game.GetGalaxy().SetPlayerResearchLookup(&research);
        // The index, the position in allPlayers and the slot in normalPlayers agree for each
        // player, so owner 1 means the same player whichever way it is looked up.
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create("PlayerRace");
            player->GetIPlayerPtr()->SetIndex(i);
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
        }
    }
    // Entities are released first, while the research lookup, mesh system and constants they may
    // use are still installed. Only then are those globals detached from this fixture's members.
    void TearDown() override {
        game.ReleaseAll();
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        g_MeshSystem = previousMeshes;
        SetGameplayConstants(nullptr);
        // Puts the save globals back to fixed values, so a test that changes them for an archive
        // does not affect the next one.
        g_SaveGameVersion = -1;
        g_ArchiveUserInterfaceState = true;
    }

    // What a test adds before the registry loads.
    virtual void AddMoreDefinitions() {}

    // Dereferences without a check, so the index has to be one of the players made in SetUp, 0 to
    // 2.
    IPlayer& Player(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
    // The cast is unchecked and relies on the definition being a capital ship's. The owner is
    // written straight into the field.
    CapitalShip* NewCapitalShip(int owner = 0) {
        auto* ship = static_cast<CapitalShip*>(game.Create("CapitalShipA"));
        ship->playerOwnerIndex = owner;
        ship->name = u"Vigilant";
        return ship;
    }
    Titan* NewTitan(int owner = 0) {
        auto* titan = static_cast<Titan*>(game.Create("TitanA"));
        titan->playerOwnerIndex = owner;
        titan->name = u"Colossus";
        return titan;
    }

    // Writes the record as a saved game does (the text form with exact floats: "Bits=" after
    // the decimals), then reads it into the other entity with the galaxy's entities known.
    void ReloadAsSavedText(IArchive& from, IArchive& into) {
        // The name is fixed, so a second call in the same test reuses the same file.
        const std::u16string path = game.GetFolder().Wide("saved-record.txt");
        FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
        Archive* out = archives->CreateWriteArchive(path.c_str(), true, ArchiveType::Text);
        // A failed ASSERT leaves only this function; the calling test carries on unless it checks
        // for fatal failures itself.
        ASSERT_NE(out, nullptr);
        from.Write(*out);
        // Closed before the file is opened again, so that the reader finds the complete record.
        archives->CloseArchive(out);
        // The map has to hold the galaxy's entities before ResolveFixups runs, because references
        // in the record are matched to live entities by ID. Each entity is registered under its
        // present ID, so the reloaded record points at the same objects as the saved one.
        EntityArchive::CreateUIDMap();
        for (int t = 0; t < EntityType::Count; ++t) {
            for (Entity* entity : game.GetGalaxy().GetEntityListOfType(static_cast<EntityType::Enum>(t))) {
                EntityArchive::RegisterEntity(entity, entity->GetEntityID());
            }
        }
        Archive* in = archives->OpenReadArchive(path.c_str(), true);
        ASSERT_NE(in, nullptr);
        into.Read(*in);
        EXPECT_FALSE(in->HasFailed());
        archives->CloseArchive(in);
        // Comes last, as the references to settle are only known once the whole record has been
        // read.
        EntityArchive::ResolveFixups();
    }

    GameplayConstants constants;
    // Can use game here because the base class, which holds it, is constructed before this member.
    GalaxyPlayersResearch research{game.GetPlayerSystem()};
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

}  // namespace Zorv::Testing
