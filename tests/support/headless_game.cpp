/*
 * Replaces the process-wide state that tests depend on (data folders, name registries, settings,
 * random streams, game time, the documents variable) with a known set, and puts back or resets
 * most of it in the destructor. Two galaxies are in play: the harness's own m_Galaxy, used by
 * Create, Release and the record helpers, and the one behind g_Game, used by the methods with
 * GlobalGame in their names. Definitions are first written as files, LoadRegistry then reads them,
 * and entities can be created from them after that. Saved-game records and checksum lines pass
 * through real files in the Scratch folder, so the engine's own archive and file code is
 * exercised.
 */
#include "support/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/texture_system.h"
#include "game/entity/support/entity_archive.h"
#include "support/archive_files.h"
#include "support/global_hud.h"
#include "support/file_bytes.h"
#include "engine/file/data_file_system.h"
#include "engine/network/network_system.h"
#include "engine/platform/sockets.h"
#include "engine/time/time_system.h"
#include "game/entity/entity_def.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/skybox_renderer.h"
#include "game/window/screens/relationships_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

namespace Zorv::Testing {

namespace {
constexpr int kHeadlessCreateGalaxyForFrontEndSetting = 50;  // "KV_CREATE_GALAXY_FOR_FRONTEND"
}  // namespace

// What the destructor restores is copied before it is changed. The registry and the pool are
// installed with SetGameEntityServices before the galaxy is built, and the destructor takes them
// down in the opposite order.
HeadlessGame::HeadlessGame() {
    DataFileSystem* files = g_Core->GetDataFileSystem();
    m_SavedDataFolders = files->GetDataFolders();
    m_SavedRaceNames = GetRaceNameRegistry();
    m_SavedFactionNames = GetFactionNameRegistry();
    // With the old list cleared, the temporary Data folder is the sole entry, so a test meets its
    // own files and not those of an installed game.
    files->GetDataFolders().Clear();
    files->GetDataFolders().Add(FixedString<260>(m_Folder.Wide("Data").c_str()));
    std::filesystem::create_directories(m_Folder.Path() / "Data" / "GameInfo");
    std::filesystem::create_directories(m_Folder.Path() / "User");

    // The value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer getenv returned. The flag keeps "was not set" apart from "was set to an empty text",
    // which the destructor has to undo differently.
    if (const char* documents = std::getenv("REMAKER_DOCUMENTS_DIR")) {
        m_HadDocuments = true;
        m_SavedDocuments = documents;
    }
    ::setenv("REMAKER_DOCUMENTS_DIR", (m_Folder.Path() / "User").string().c_str(), 1);

    g_Core->GetRandomStream(0).Seed(5);
    g_Core->GetRandomStream(1).Seed(5);
    // The defaults come first: applied after the SetBool below, they would overwrite it.
    g_Settings->SetDefaults(0);
    // No front-end galaxy behind the menus unless a test asks for one: its map is not here.
    g_Settings->SetBool(kHeadlessCreateGalaxyForFrontEndSetting, false);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);

    // The skybox records of the sample star's skybox meshes, as the game's start-up reads them
    // from the properties file.
    const Char* const skyboxes[] = {u"Skybox_Yellow0", u"Skybox_Yellow1", u"Skybox_DeepSpace0"};
    g_SkyboxRenderer.m_propertiesVector.clear();
    for (const Char* name : skyboxes) {
        SkyboxProperties properties;
        // Taken before the push_back, so the index equals the record's position: 0, 1 and 2 for
        // the three names.
        properties.index = static_cast<int>(g_SkyboxRenderer.m_propertiesVector.size());
        properties.meshName = name;
        g_SkyboxRenderer.m_propertiesVector.push_back(properties);
    }

    // A game hosted by a test listens on the loopback address only.
    if (TheGame() != nullptr && TheGame()->networkSystem != nullptr) {
        TheGame()->networkSystem->SetHostAddress(Platform::kLoopbackAddress);
    }

    // The asteroid and dust templates the sample planets name, empty (no asteroids, no dust),
    // as the start-up reads them from their data files.
    if (TheGame() != nullptr && TheGame()->asteroidDef != nullptr && TheGame()->dustCloudsDef != nullptr) {
        TheGame()->asteroidDef->groups.Clear();
        TheGame()->asteroidDef->templates.Clear();
        // Add hands back the stored element, which is named in place; the pointer is not kept
        // beyond the next Add.
        for (const Char* name : {u"", u"TerranAsteroids"}) TheGame()->asteroidDef->templates.Add(AsteroidTemplate())->name = name;
        TheGame()->dustCloudsDef->groups.Clear();
        TheGame()->dustCloudsDef->templates.Clear();
        for (const Char* name : {u"", u"TerranDustClouds"}) {
            TheGame()->dustCloudsDef->templates.Add(DustCloudTemplate())->name = name;
        }
    }

    m_Registry = std::make_unique<EntitySystem>();
    m_Pool = std::make_unique<EntityPool>();
    SetGameEntityServices(m_Registry.get(), m_Pool.get());
    m_Galaxy = std::make_unique<Galaxy>();
    m_Galaxy->SetIsStartedUp(true);
}

// The order matters. The global game ends while the registry and pool are still installed, the
// galaxy goes before the pool and the registry its entities depend on, and the saved process-wide
// state comes back last.
HeadlessGame::~HeadlessGame() {
    StopGlobalGame();
    // The command system belongs to the game object and outlives this harness, so it must let go
    // of m_Galaxy before that galaxy is destroyed.
    if (m_CommandSystemAttached && TheGame() != nullptr) TheGame()->commandSystem->Reset();
    if (m_PlayersCreated) {
        PlayerSystem& players = GetPlayerSystem();
        players.allPlayers.Clear();
        players.npcPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    if (m_BrushSet != nullptr) {
        m_BrushSet->Unload();
        g_Core->GetBrushSystem()->OnBrushSetReloaded();
    }
    m_Galaxy.reset();
    // m_Loaded records that LoadRegistry started the pool; a test that did not load a registry has
    // nothing to shut down here.
    if (m_Loaded) m_Pool->Shutdown();
    m_Registry->Unload();
    // The services are cleared before the two objects are deleted, so the global pointers do not
    // dangle in between.
    SetGameEntityServices(nullptr, nullptr);
    m_Pool.reset();
    m_Registry.reset();
    // The meshes the definitions' dummies registered go with the game's data folder, as a
    // game's shut-down lets them go, so that no later game finds them under the same path.
    if (g_MeshSystem != nullptr) {
        // The unused meshes are gathered first and destroyed in a second loop, so that DestroyMesh
        // cannot disturb the walk over the mesh system's own list. Meshes that still have
        // references are left alone.
        std::vector<Mesh*> unused;
        for (Mesh* mesh : g_MeshSystem->GetMeshes()) {
            if (mesh->GetRefCount() == 0) unused.push_back(mesh);
        }
        for (Mesh* mesh : unused) g_MeshSystem->DestroyMesh(mesh);
    }
    // Textures taken while offline (placeholders) are given back while still offline.
    if (m_BrushSet != nullptr) g_TextureSystem->SetOffline(m_TexturesWereOffline);
    g_SkyboxRenderer.m_propertiesVector.clear();

    g_Settings->SetDefaults(0);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
    g_Core->GetDataFileSystem()->GetDataFolders() = m_SavedDataFolders;
    GetRaceNameRegistry() = m_SavedRaceNames;
    GetFactionNameRegistry() = m_SavedFactionNames;
    if (m_HadDocuments) {
        ::setenv("REMAKER_DOCUMENTS_DIR", m_SavedDocuments.c_str(), 1);
    } else {
        ::unsetenv("REMAKER_DOCUMENTS_DIR");
    }
}

// All slots are closed before slots 0 and 1 are opened, so the game has one human and one AI
// player. The HUD is started ahead of StartGame. If StartGame fails, the flag stays false and
// StopGlobalGame releases no game, but it still shuts down a HUD started here.
bool HeadlessGame::StartGlobalGame(int randomStreamSeed, const GalaxySetup& galaxySetup) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    setup.slots[0].status = PlayerSetupSlotStatus::Human;
    setup.slots[1].status = PlayerSetupSlotStatus::AI;
    StartGlobalHUD();
    m_GlobalGameStarted = g_Game->StartGame(randomStreamSeed, galaxySetup, setup);
    return m_GlobalGameStarted;
}

namespace {
// Read at the moment a global game starts. Switching it off later does not affect a HUD that is
// already running, since StopGlobalGame goes by m_GlobalHUD and not by this flag.
bool g_GlobalGamesStartTheHUD = false;
}  // namespace

void SetGlobalGamesStartTheHUD(bool start) { g_GlobalGamesStartTheHUD = start; }
bool DoGlobalGamesStartTheHUD() { return g_GlobalGamesStartTheHUD; }

void HeadlessGame::StartGlobalHUD() {
    // The game's start-up (which the harness does not run) starts the HUD with the game's
    // definitions; the harness does the same for its global game, when asked, and undoes it
    // with it.
    if (!g_GlobalGamesStartTheHUD) return;
    // A HUD that is already started is left as it is and m_GlobalHUD stays null, so StopGlobalGame
    // will not shut down a HUD that somebody else started.
    if (g_HUD == nullptr || g_HUD->IsStartedUp() || TheGame() == nullptr || TheGame()->windowDefs == nullptr) return;
    g_HUD->Startup(*TheGame()->windowDefs);
    g_HUD->SetArea({0, 0, 1024, 768});
    // Without the data's layout files the definitions stay empty; the relationships screen's
    // layout declares a frame for each of the nine other players, as the game's file does.
    if (auto* relationships = dynamic_cast<RelationshipsScreen*>(g_HUD->GetScreen(HUD::ChildRelationshipsScreen))) {
        relationships->GetTabDef().otherPlayerFrameCount = RelationshipTabContentWindowDef::kMaxOtherPlayers;
    }
    m_GlobalHUD = g_HUD;
}

// With humanCount 3, slots 0 to 2 are Human and the others Closed; unlike StartGlobalGame, no slot
// is given to an AI.
bool HeadlessGame::StartGlobalGameWithHumans(int randomStreamSeed, int humanCount, const GalaxySetup& galaxySetup) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        setup.slots[i].status = i < humanCount ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::Closed;
    }
    StartGlobalHUD();
    m_GlobalGameStarted = g_Game->StartGame(randomStreamSeed, galaxySetup, setup);
    return m_GlobalGameStarted;
}

// Works on g_Game's galaxy, not on m_Galaxy, so a global game must have been started. The entity
// is processed at once, and with it other entities still waiting in that galaxy.
Entity* HeadlessGame::CreateInGlobalGame(const std::string& definitionName) {
    const std::u16string name = StringConvert::FromUtf8(definitionName);
    Entity* entity = g_Game->GetGalaxy().CreateEntity(EntityDefName(name.c_str()));
    g_Game->GetGalaxy().ProcessCreatedEntities();
    return entity;
}

// The tick is matched exactly when RunGlobalGameTicks reaches it. A command queued for a tick that
// has already gone by is not handed over; it waits here until StopGlobalGame deletes it.
void HeadlessGame::QueueCommandAt(int tick, Command* command) { m_QueuedCommands.emplace_back(tick, command); }

// Returns count checksums, entry i being the value found after update i + 1 of this call.
std::vector<int32_t> HeadlessGame::RunGlobalGameTicks(int count) {
    std::vector<int32_t> checkSums;
    for (int i = 0; i < count; ++i) {
        // Read before the update, so the commands of this tick are in the pending list when the
        // simulation runs.
        const int tick = g_TimeSystem->GetGameTick();
        for (auto it = m_QueuedCommands.begin(); it != m_QueuedCommands.end();) {
            if (it->first == tick) {
                TheGame()->commandSystem->GetPendingCommands().Add(it->second);
                // Erasing the entry gives up the harness's ownership, otherwise StopGlobalGame
                // would delete a command that the command system holds. erase returns the next
                // entry, so several commands for one tick are added in the order they were queued.
                it = m_QueuedCommands.erase(it);
            } else {
                ++it;
            }
        }
        TheGame()->UpdateLocalSimulation();
        checkSums.push_back(TheGame()->currentCheckSum);
    }
    return checkSums;
}

// Needs the "HeadlessPlayer" definition in the loaded registry and a started global game. A count
// above MaxNormalPlayerCount is cut down to it.
void HeadlessGame::CreateGlobalGamePlayers(int count) {
    Galaxy& galaxy = g_Game->GetGalaxy();
    PlayerSystem& players = *galaxy.GetPlayerSystem();
    for (int i = 0; i < count && i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        Entity* entity = CreateInGlobalGame("HeadlessPlayer");
        IPlayer* part = entity->GetIPlayerPtr();
        part->SetIndex(i);
        part->name.Format(u"Player%d", i);
        // Sized for the full number of normal players even when count is smaller, so a relation to
        // an index without a player still has its place in the table.
        part->GetAlliance().SetPlayerCount(PlayerSetup::MaxNormalPlayerCount);
        players.normalPlayers[i] = entity;
        players.allPlayers.Add(entity);
        PlayerSetupSlot& slot = players.playerSetup.slots[i];
        slot.status = PlayerSetupSlotStatus::Human;
        slot.name.Format(u"Slot%d", i);
    }
    players.SetActivePlayerIndex(0);
}

// Can be called again without effect, as each part clears its own mark; the destructor relies on
// this when a test has already stopped its game.
void HeadlessGame::StopGlobalGame() {
    // What is left here was not handed to the command system, so it still belongs to the harness.
    for (auto& queued : m_QueuedCommands) delete queued.second;
    m_QueuedCommands.clear();
    // A test may have released the game itself, hence the second condition.
    if (m_GlobalGameStarted && TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
    m_GlobalGameStarted = false;
    // The HUD this game started (a test may have put another in g_HUD meanwhile).
    if (m_GlobalHUD != nullptr && m_GlobalHUD->IsStartedUp()) {
        m_GlobalHUD->Shutdown(*TheGame()->windowDefs);
        m_GlobalHUD->SetVisible(false);
    }
    m_GlobalHUD = nullptr;
}

void HeadlessGame::AddPlayerDefinition() { AddTestPlayerDefinition("HeadlessPlayer"); }

// Entities are appended to allPlayers without emptying it, so call this once per galaxy: a second
// call would list the new players behind the old ones while normalPlayers names just the new ones.
void CreateNormalPlayerEntities(Galaxy& galaxy, const std::string& definition) {
    PlayerSystem& players = *galaxy.GetPlayerSystem();
    const std::u16string name = StringConvert::FromUtf8(definition);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        Entity* entity = galaxy.CreateEntity(EntityDefName(name.c_str()));
        galaxy.ProcessCreatedEntities();
        IPlayer* part = entity->GetIPlayerPtr();
        part->SetIndex(i);
        part->name.Format(u"Player%d", i);
        part->GetAlliance().SetPlayerCount(PlayerSetup::MaxNormalPlayerCount);
        players.normalPlayers[i] = entity;
        players.allPlayers.Add(entity);
    }
}

void HeadlessGame::CreateNormalPlayers(int humanCount, int activeIndex, const std::vector<uint32_t>& networkPlayerIDs) {
    PlayerSystem& players = GetPlayerSystem();
    CreateNormalPlayerEntities(*m_Galaxy, "HeadlessPlayer");
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        PlayerSetupSlot& slot = players.playerSetup.slots[i];
        slot.status = i < humanCount ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::Closed;
        slot.name.Format(u"Slot%d", i);
        // The identifiers go by slot, not by Human status. With humanCount 2 and identifiers {7,
        // 9}, slots 0 and 1 get 7 and 9, and the later slots keep the identifier they had.
        if (static_cast<size_t>(i) < networkPlayerIDs.size()) slot.networkPlayerID = networkPlayerIDs[static_cast<size_t>(i)];
    }
    players.SetActivePlayerIndex(activeIndex);
    // Tells the destructor to empty the player lists, which would otherwise still point to
    // entities while the galaxy is torn down.
    m_PlayersCreated = true;
}

// The definition must be loaded and count must stay within normalPlayers, which is indexed
// directly. With count 3, the alliance tables have room for three players, not for ten.
void HeadlessGame::CreatePlainPlayers(const std::string& definition, int count) {
    PlayerSystem& players = GetPlayerSystem();
    for (int i = 0; i < count; ++i) {
        Entity* player = Create(definition);
        players.allPlayers.push_back(player);
        players.normalPlayers[i] = player;
        player->GetIPlayerPtr()->SetIndex(i);
        player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(count);
    }
}

// The slot must hold a player already; an empty one is a null pointer here.
IPlayer& HeadlessGame::NormalPlayer(int index) { return *GetPlayerSystem().normalPlayers[index]->GetIPlayerPtr(); }

// The registry does not see the definition until LoadRegistry runs. The name is kept with its
// ".entity" ending because that is the form the manifest lists.
void HeadlessGame::AddDefinition(const std::string& name, const std::string& keys) {
    WriteDataFile("GameInfo/" + name + ".entity", "TXT\n" + keys);
    m_DefinitionFiles.push_back(name + ".entity");
}

namespace {

// A missing sample marks the test as failed but does not stop it; the caller then goes on with an
// empty text.
std::string ReadSampleDefinition(const std::string& sampleFile) {
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/entity/" + sampleFile, std::ios::binary);
    EXPECT_TRUE(in.good()) << "no sample definition " << sampleFile;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The player record's build lists, every one empty.
constexpr const char* kEmptyRaceEntities =
    "entities\n"
    "\tplanetModuleInfo\n\t\tPage:0\n\t\t\tcount 0\n\t\tPage:1\n\t\t\tcount 0\n"
    "\ttitanInfo\n\t\tPage:0\n\t\t\tcount 0\n"
    "\tcapitalShipInfo\n\t\tPage:0\n\t\t\tcount 0\n"
    "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n\t\tPage:1\n\t\t\tcount 0\n\t\tNotOnPage\n\t\t\tcount 0\n"
    "\tresearchInfo\n\t\tcount 0\n"
    "\tstarBaseInfo\n\t\tcount 0\n"
    "\tflagship \"\"\n";

}  // namespace

void HeadlessGame::AddTestPlayerDefinition(const std::string& name,
                                           const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string text = ReadSampleDefinition("Player.entity");
    const size_t begin = text.find("\nentities\n");
    const size_t end = text.find("\ndebrisData\n");
    EXPECT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << "no build lists in Player.entity";
    if (begin != std::string::npos && end != std::string::npos && begin < end) {
        // Both positions point at the line break before their word. If they are 100 and 500, the
        // 400 characters from 101 to 500 are replaced: the break before "entities" stays, the one
        // before "debrisData" goes, and the replacement brings its own final break, so
        // "debrisData" still starts a line.
        text.replace(begin + 1, end - begin, kEmptyRaceEntities);
    }
    // The edits run in order, each searching the text the previous ones left, so an edit can also
    // change the emptied build lists. An edit whose text is not found fails the test and changes
    // nothing.
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " not in the test player";
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    WriteDataFile("GameInfo/" + name + ".entity", text);
    m_DefinitionFiles.push_back(name + ".entity");
}

// The sample file itself is not touched, so one sample can serve for several definitions with
// different names and edits.
void HeadlessGame::AddSampleDefinition(const std::string& name, const std::string& sampleFile,
                                       const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string text = ReadSampleDefinition(sampleFile);
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " not in " << sampleFile;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    WriteDataFile("GameInfo/" + name + ".entity", text);
    m_DefinitionFiles.push_back(name + ".entity");
}

void HeadlessGame::WriteDataFile(const std::string& relative, const std::string& bytes) const {
    m_Folder.WriteBytes("Data/" + relative, bytes);
    // As a changed file on disk would: the data-file index answers afresh.
    g_Core->GetDataFileSystem()->RefreshIndex();
}

// The sample's point block, from "NumPoints" up to but not including "NumVertices", is exchanged
// for a generated one; the vertices and all that follows stay. The sample must contain the
// "NumPoints" line, as replace throws std::out_of_range without it.
void HeadlessGame::WriteMeshWithPoints(const std::string& relative, const std::vector<std::string>& pointNames) const {
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/mesh/pyramid.mesh", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const size_t from = text.find("\tNumPoints");
    const size_t to = text.find("\tNumVertices");
    std::string points = "\tNumPoints " + std::to_string(pointNames.size()) + "\n";
    for (size_t i = 0; i < pointNames.size(); ++i) {
        // The index becomes the x coordinate in the file's decimal form: the third name, i = 2, is
        // written at [ 2.000000 0.000000 0.000000 ].
        points += "\tPoint\n\t\tDataString \"" + pointNames[i] + "\"\n\t\tPosition [ " + std::to_string(i) +
                  ".000000 0.000000 0.000000 ]\n\t\tOrientation\n\t\t\t [ 1.000000 0.000000 0.000000 ]\n"
                  "\t\t\t [ 0.000000 1.000000 0.000000 ]\n\t\t\t [ 0.000000 0.000000 1.000000 ]\n";
    }
    text.replace(from, to - from, points);
    WriteDataFile(relative, text);
}

void HeadlessGame::WriteManifest(const std::vector<std::string>& entityNames) {
    WriteManifestText(ManifestText(entityNames));
}

// For the single name "QuestKill.entity" the text is "TXT", then entityNameCount 1, then
// entityName "QuestKill.entity". The count is taken from the list, so the two agree.
std::string HeadlessGame::ManifestText(const std::vector<std::string>& entityNames) {
    std::string text = "TXT\nentityNameCount " + std::to_string(entityNames.size()) + "\n";
    for (const std::string& name : entityNames) text += "entityName \"" + name + "\"\n";
    return text;
}

void HeadlessGame::WriteManifestText(const std::string& bytes) {
    WriteDataFile("entity.manifest", bytes);
    // From here on LoadRegistry keeps this manifest, so definitions added with AddDefinition are
    // loaded only if it names them.
    m_ManifestWritten = true;
}

void HeadlessGame::LoadRegistry() {
    // Written through WriteDataFile and not WriteManifestText, so m_ManifestWritten stays false
    // and a later LoadRegistry writes the list afresh with the definitions added since.
    if (!m_ManifestWritten) WriteDataFile("entity.manifest", ManifestText(m_DefinitionFiles));
    // The start-up reads the gameplay constants before the definitions (an armed dummy makes
    // its weapons of the constants' weapon definition): data that holds them (a copied sample
    // game) loads its registry with them, and they go again afterwards for the game's own
    // start-up to read.
    std::error_code error;
    // Decided once, before StartUp changes what IsStartedUp answers, so the ShutDown below matches
    // a StartUp made here and leaves constants a test started itself. The error_code form reports
    // a missing file as false instead of throwing.
    const bool withConstants =
        g_GameplayConstants != nullptr && !g_GameplayConstants->IsStartedUp() &&
        std::filesystem::is_regular_file(m_Folder.Path() / "Data" / "GameInfo" / "Gameplay.constants", error);
    if (withConstants) g_GameplayConstants->StartUp();
    m_Registry->Load();
    if (withConstants) g_GameplayConstants->ShutDown();
    // UnloadRegistry leaves the pool running, so loading a second time must not start it again.
    if (!m_Loaded) m_Pool->Startup();
    m_Loaded = true;
}

void HeadlessGame::UnloadRegistry() {
    // Entities hold their definitions: they leave the galaxy first, as at the game's end.
    ReleaseAll();
    m_Registry->Unload();
}

void HeadlessGame::ReleaseAll() {
    // Entities made with CreateUnprocessed are not in the type lists yet; without this step the
    // loop below would miss them.
    m_Galaxy->ProcessCreatedEntities();
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_Galaxy->GetEntityListOfType(static_cast<EntityType::Enum>(t))) {
            m_Galaxy->ReleaseEntity(entity);
        }
    }
    // Called after the walk over the type lists has ended, so the releases are completed when no
    // list is being iterated.
    m_Galaxy->ProcessReleasedEntities();
}

Entity* HeadlessGame::CreateUnprocessed(const std::string& definitionName) {
    const std::u16string name = StringConvert::FromUtf8(definitionName);
    return m_Galaxy->CreateEntity(EntityDefName(name.c_str()));
}

// Processing covers the whole galaxy, so entities left over from CreateUnprocessed are registered
// here too.
Entity* HeadlessGame::Create(const std::string& definitionName) {
    Entity* entity = CreateUnprocessed(definitionName);
    ProcessCreated();
    return entity;
}

void HeadlessGame::Release(Entity* entity) {
    m_Galaxy->ReleaseEntity(entity);
    m_Galaxy->ProcessReleasedEntities();
}

CommandSystem& HeadlessGame::AttachCommandSystem() {
    // The command system gets a plain pointer; the harness keeps ownership of the galaxy, and the
    // flag set below makes the destructor detach it.
    TheGame()->commandSystem->SetGalaxy(m_Galaxy.get());
    m_CommandSystemAttached = true;
    return *TheGame()->commandSystem;
}

void HeadlessGame::SetGameTick(int tick) {
    // Tick and seconds are set together so that they agree: tick 250 gives 2.5 seconds.
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(tick, tick * 0.01);
}

// Each call rewrites the one brush file, so the set holds the names of the latest call and not
// those of earlier ones; pass all the names a test needs together.
void HeadlessGame::AddBrushes(const std::vector<std::string>& names) {
    if (m_BrushSet == nullptr) {
        // Saved on the first call alone. A second call would find the textures already offline,
        // and the destructor would then leave them so for later tests.
        m_TexturesWereOffline = g_TextureSystem->IsOffline();
        g_TextureSystem->SetOffline(true);
        m_BrushSet = g_Core->GetBrushSystem()->AddBrushSet(m_Folder.Wide("Data/Window/Headless.brushes").c_str());
    }
    std::string text = "TXT\nonlyLoadOnDemand FALSE\nbrushCount " + std::to_string(names.size()) + "\n";
    for (const std::string& name : names) {
        text += "brush\n\tname \"" + name + "\"\n\tcontent \"Simple\"\n\tfileName \"t.dds\"\n\tpixelBox [ 0 , 0 , 8 , 8 ]\n";
    }
    WriteDataFile("Window/Headless.brushes", text);
    m_BrushSet->Unload();
    EXPECT_TRUE(m_BrushSet->Load());
    g_Core->GetBrushSystem()->OnBrushSetReloaded();
}

Brush* HeadlessGame::FindBrush(const std::string& name) const {
    return g_Core->GetBrushSystem()->FindBrush(StringConvert::FromUtf8(name).c_str());
}

std::string HeadlessGame::RecordText(const std::function<void(Archive&)>& write, ArchiveType type) {
    std::filesystem::create_directories(m_Folder.Path() / "Scratch");
    const std::u16string path = ScratchPath(type == ArchiveType::Text ? "record.txt" : "record.bin");
    EXPECT_TRUE(WriteArchiveFile(path, type, write));
    // Keeps the whole file, header included, because reading a record back needs the header that
    // the returned text lacks.
    m_LastRecordBytes = ReadBytes(m_Folder.Path() / "Scratch" / (type == ArchiveType::Text ? "record.txt" : "record.bin"));
    if (type != ArchiveType::Text) return m_LastRecordBytes;
    // The first lines are the text form's header ("TXT2", then the version line).
    std::string text = m_LastRecordBytes;
    // Each pass drops one line: a header line, a version line and "count 3" leave "count 3". A
    // text with fewer than two line breaks ends up empty.
    for (int line = 0; line < 2; ++line) {
        const size_t end = text.find('\n');
        text = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
    return text;
}

// The map must exist before entities are registered in it, and they must be registered before the
// references are resolved. Resolving waits until the whole record has been read. Entities of the
// global game's galaxy are not registered here.
void HeadlessGame::ReadRecord(const std::string& bytes, const std::function<void(Archive&)>& read) {
    m_Folder.WriteBytes("Scratch/read.record", bytes);
    EntityArchive::CreateUIDMap();
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_Galaxy->GetEntityListOfType(static_cast<EntityType::Enum>(t))) {
            EntityArchive::RegisterEntity(entity, entity->GetEntityID());
        }
    }
    EXPECT_TRUE(ReadArchiveFile(ScratchPath("read.record"), read));
    EntityArchive::ResolveFixups();
}

testing::AssertionResult HeadlessGame::RecordRoundTrips(const RecordIo& writeFirst, const RecordIo& readSecond,
                                                       const RecordIo& writeSecond, const RecordIo& readThird,
                                                       const RecordIo& writeThird) {
    const std::string text = RecordText(writeFirst);
    // Copied at once, as the next RecordText call overwrites m_LastRecordBytes.
    const std::string textBytes = m_LastRecordBytes;
    ReadRecord(textBytes, readSecond);
    RecordText(writeSecond, ArchiveType::Binary);
    const std::string binaryBytes = m_LastRecordBytes;
    ReadRecord(binaryBytes, readThird);
    const std::string again = RecordText(writeThird);
    // The two texts are compared without their headers, and the binary form is checked through
    // what third read from it. A field that the write operations leave out is missing from both
    // texts, so this comparison cannot reveal it.
    if (again == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "text -> binary -> text changed the record:\n" << text << "---\n" << again;
}

// The second and third objects both read and write, so they should start out different from the
// first; equal starting values would hide a field that is not read.
testing::AssertionResult HeadlessGame::RecordRoundTrips(IArchive& first, IArchive& second, IArchive& third) {
    return RecordRoundTrips([&](Archive& a) { first.Write(a); }, [&](Archive& a) { second.Read(a); },
                            [&](Archive& a) { second.Write(a); }, [&](Archive& a) { third.Read(a); },
                            [&](Archive& a) { third.Write(a); });
}

std::u16string HeadlessGame::CheckSumLine(const ICheckSum& part) {
    std::filesystem::create_directories(m_Folder.Path() / "Scratch");
    const std::u16string path = ScratchPath("sync.log");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return u"";
    part.PrintCheckSum(file);
    // Closed before the file is read back, so that buffered output has reached it.
    File::Close(file);
    return StringConvert::FromUtf8(ReadBytes(m_Folder.Path() / "Scratch" / "sync.log"));
}

}  // namespace Zorv::Testing
