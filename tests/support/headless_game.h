// The one headless game of the run-time tests: the program's global objects without window or
// device (started by the test entry), both random streams seeded 5, default settings, a
// temporary data and user folder tree, the game's entity registry and entity pool, and a
// galaxy builder that creates entities from small definitions and registers them.
//
// Typical use:
//     HeadlessGame game;
//     game.AddDefinition("QuestKill", "entityType \"Quest\"\n");
//     game.LoadRegistry();
//     Entity* quest = game.Create("QuestKill");
//
// Every run-time subsystem extends this class (its fixtures, its fakes) instead of writing a
// fixture of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/brush_system.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_pool.h"
#include "game/entity/entity_system.h"
#include "game/galaxy/galaxy.h"
#include "game/player/name_registries.h"
#include "support/temp_folder.h"

namespace Zorv {
class Command;
class GalaxySetup;
class HUD;
class IPlayer;
class CommandSystem;
class PlayerSystem;
}  // namespace Zorv

namespace Zorv::Testing {

class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The data folder (with "GameInfo" and the other data folders below it) and the user
    // folder ("My Games" stands here while the game lives).
    const TempFolder& GetFolder() const { return m_Folder; }
    std::u16string DataPath(const std::string& relative) const { return m_Folder.Wide("Data/" + relative); }

    // Writes "GameInfo/<name>.entity" as a text definition with the given keys (after the
    // text form's first line) and lists it in the manifest that LoadRegistry writes.
    void AddDefinition(const std::string& name, const std::string& keys);
    // Adds a definition with the keys of one of the sample definition files (samples/entity,
    // a complete and valid file of its type), saved under the given name.
    // Each edit replaces the first occurrence of its first text by its second.
    void AddSampleDefinition(const std::string& name, const std::string& sampleFile,
                             const std::vector<std::pair<std::string, std::string>>& edits = {});
    // A player (race) definition with the sample player's keys, whose build lists (modules,
    // titans, capital ships, frigates, research, starbases, flagship) name nothing: the
    // sample's lists name the sample race's own definitions, which a test's registry does not
    // hold, and loading the registry resolves every race's lists. The edits apply afterwards,
    // as with AddSampleDefinition.
    void AddTestPlayerDefinition(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& edits = {});
    // Writes a file below the data folder byte for byte (a manifest of one's own, say).
    void WriteDataFile(const std::string& relative, const std::string& bytes) const;
    // Writes a real mesh (the sample pyramid) below the data folder whose points carry the
    // given names; point i lies at (i, 0, 0) and faces along +z.
    void WriteMeshWithPoints(const std::string& relative, const std::vector<std::string>& pointNames) const;
    // Writes "entity.manifest" with the listed names as they are (nothing else is written
    // by LoadRegistry then).
    void WriteManifest(const std::vector<std::string>& entityNames);
    // Writes "entity.manifest" with exactly these bytes.
    void WriteManifestText(const std::string& bytes);

    // Writes the manifest of the added definitions (unless WriteManifest wrote one), loads
    // the registry and reserves the pools, as the game's start-up does.
    void LoadRegistry();
    // Releases every entity of the galaxy, then unloads the registry (the pools stay).
    void UnloadRegistry();
    // Releases and destroys every entity of the galaxy.
    void ReleaseAll();

    EntitySystem& GetRegistry() { return *m_Registry; }
    EntityPool& GetPool() { return *m_Pool; }
    Galaxy& GetGalaxy() { return *m_Galaxy; }
    PlayerSystem& GetPlayerSystem() { return *m_Galaxy->GetPlayerSystem(); }

    // Hands this galaxy to the game object's command system, as creating a game does; the
    // command system is reset (its galaxy and every queued command dropped) when this game
    // goes.
    CommandSystem& AttachCommandSystem();

    // The players of a game: before LoadRegistry, AddPlayerDefinition adds the test player
    // definition ("HeadlessPlayer", AddTestPlayerDefinition); afterwards CreateNormalPlayers makes the ten normal players (indices 0..9,
    // alliance tables for ten), the first humanCount slots Human with the given network
    // player identifiers (when given), the rest Closed, and makes activeIndex this machine's
    // player. The player lists are emptied again before the galaxy goes.
    void AddPlayerDefinition();
    void CreateNormalPlayers(int humanCount, int activeIndex, const std::vector<uint32_t>& networkPlayerIDs = {});
    // Players 0..count-1 of the given player definition, each knowing count players, and
    // nothing else of the set-up (no slots, no active player).
    void CreatePlainPlayers(const std::string& definition, int count);
    IPlayer& NormalPlayer(int index);

    // The game object's own game on this harness: a single-player start (slot 0 Human, slot 1
    // AI) with the seed or from a saved game, entities created in its galaxy, N ticks by the
    // single-player driver with commands queued for chosen ticks, and the checksum each tick
    // left. The game is released with the harness at the latest. With support/global_hud.h on,
    // the global HUD starts with the game (when not started yet) and is shut down with it.
    bool StartGlobalGame(int randomStreamSeed, const GalaxySetup& galaxySetup = GalaxySetup());
    // The same with the first humanCount slots Human (the last of them this machine's
    // player) and the rest Closed.
    bool StartGlobalGameWithHumans(int randomStreamSeed, int humanCount, const GalaxySetup& galaxySetup = GalaxySetup());
    Entity* CreateInGlobalGame(const std::string& definitionName);
    // The command joins the pending list just before the tick runs (the driver then schedules
    // it like a command of that tick); the harness owns it until then.
    void QueueCommandAt(int tick, Command* command);
    std::vector<int32_t> RunGlobalGameTicks(int count);
    // The started global game's normal players 0..count-1 of the test player definition
    // (AddPlayerDefinition), each slot Human and each player knowing the ten normal players;
    // player 0 is this machine's. They go with the global game.
    void CreateGlobalGamePlayers(int count);
    void StopGlobalGame();
    // Whether the global game's start started the global HUD (support/global_hud.h).
    bool HasStartedGlobalHUD() const { return m_GlobalHUD != nullptr; }

    // Creates an entity of the named definition in the galaxy and registers it at once.
    Entity* Create(const std::string& definitionName);
    // Creates without registering; ProcessCreated registers.
    Entity* CreateUnprocessed(const std::string& definitionName);
    void ProcessCreated() { m_Galaxy->ProcessCreatedEntities(); }
    // Releases and destroys the entity at once.
    void Release(Entity* entity);

    // Sets the time system's game tick (and its game seconds, a tick being 0.01 s).
    void SetGameTick(int tick);

    // Loads a brush set holding one brush of each name (textures offline), so that brush
    // references of definitions resolve; the set is emptied again with the game.
    void AddBrushes(const std::vector<std::string>& names);
    Brush* FindBrush(const std::string& name) const;

    // The saved-game record of an entity part as text: written through write into a text
    // archive. The archive's header line is left out.
    std::string RecordText(const std::function<void(Archive&)>& write, ArchiveType type = ArchiveType::Text);
    // Reads a record (the bytes RecordText gave, header included) inside a UID map in which
    // every entity of the galaxy's type lists is registered with its identifier, as a saved
    // game's reading would do; the references are resolved afterwards.
    void ReadRecord(const std::string& bytes, const std::function<void(Archive&)>& read);
    // The record written from first as text, read into second, written as binary, read into
    // third and written as text again must give the first text.
    testing::AssertionResult RecordRoundTrips(IArchive& first, IArchive& second, IArchive& third);
    // The same through the given operations; each stands for one of the three objects.
    using RecordIo = std::function<void(Archive&)>;
    testing::AssertionResult RecordRoundTrips(const RecordIo& writeFirst, const RecordIo& readSecond,
                                              const RecordIo& writeSecond, const RecordIo& readThird,
                                              const RecordIo& writeThird);
    // The line an entity prints into the synchronisation log.
    std::u16string CheckSumLine(const ICheckSum& part);

private:
    void StartGlobalHUD();
    static std::string ManifestText(const std::vector<std::string>& entityNames);
    std::u16string ScratchPath(const std::string& name) const { return m_Folder.Wide("Scratch/" + name); }

    TempFolder m_Folder;
    BrushSystem::BrushSet* m_BrushSet = nullptr;
    bool m_TexturesWereOffline = false;
    std::string m_LastRecordBytes;
    DynamicVector<FixedString<260>> m_SavedDataFolders;
    // The process-wide race and faction names as they were before this game: the definitions
    // a test reads register theirs, and a later game in the same process (whose players draw
    // a relation for every pair of factions) must meet the names it meets on its own.
    NameRegistry m_SavedRaceNames;
    NameRegistry m_SavedFactionNames;
    std::string m_SavedDocuments;
    bool m_HadDocuments = false;
    std::vector<std::string> m_DefinitionFiles;
    bool m_ManifestWritten = false;
    std::unique_ptr<EntitySystem> m_Registry;
    std::unique_ptr<EntityPool> m_Pool;
    std::unique_ptr<Galaxy> m_Galaxy;
    bool m_Loaded = false;
    bool m_CommandSystemAttached = false;
    bool m_PlayersCreated = false;
    bool m_GlobalGameStarted = false;
    HUD* m_GlobalHUD = nullptr;
    std::vector<std::pair<int, Command*>> m_QueuedCommands;
};

// The ten normal players of a galaxy as CreateNormalPlayers makes them (indices 0..9, named
// "Player<i>", alliance tables for ten) from the named player definition, without touching
// the set-up slots: a galaxy generator's players.
void CreateNormalPlayerEntities(Galaxy& galaxy, const std::string& definition);

// A test with a headless game of its own.
class HeadlessGameTest : public testing::Test {
protected:
    HeadlessGame game;
};

}  // namespace Zorv::Testing
