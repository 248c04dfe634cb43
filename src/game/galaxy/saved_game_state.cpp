#include "game/core/game_save_system.h"

#include <ctime>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/command/checksum_system.h"
#include "game/player/game_event_system.h"
#include "game/core/game_session.h"
#include "game/player/game_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

// The simulation's part of a saved game: the header, the players' setup, the clock, the game
// events, the galaxy with every entity, the simulation random stream and the checksum that
// proves a load rebuilt what was saved. The local views' sections sit between the clock and
// the events; the session installs them.

namespace Zorv {

namespace {

constexpr int kSettingSaveStats = 99;

GameSaveSystem::ILocalSections* g_LocalSections = nullptr;

void WriteGameEventSection(Archive& archive) {
    if (GameEventSystem* events = GetCreatedGameEventSystem()) {
        archive.WriteObject(u"gameEventSystem", *events);
    } else {
        GameEventSystem none;
        archive.WriteObject(u"gameEventSystem", none);
    }
}
void ReadGameEventSection(Archive& archive) {
    if (GameEventSystem* events = GetCreatedGameEventSystem()) {
        archive.ReadObject(u"gameEventSystem", *events);
    } else {
        GameEventSystem none;
        archive.ReadObject(u"gameEventSystem", none);
    }
}
void WriteMostRecentGameStats(Archive& archive) {
    GameStats none;
    const GameStats* stats = GetCreatedGameStats();
    (stats != nullptr ? *stats : none).WriteMostRecent(archive);
}
void ReadMostRecentGameStats(Archive& archive) {
    GameStats none;
    GameStats* stats = GetCreatedGameStats();
    (stats != nullptr ? *stats : none).ReadMostRecent(archive);
}
int CountPlayers(const Galaxy& galaxy) {
    const PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players == nullptr) return 0;
    int count = 0;
    for (const PlayerSetupSlot& slot : players->playerSetup.slots) count += slot.IsPlayer() ? 1 : 0;
    return count;
}

}  // namespace

void GameSaveSystem::SetLocalSections(ILocalSections* sections) { g_LocalSections = sections; }
GameSaveSystem::ILocalSections* GameSaveSystem::GetLocalSections() { return g_LocalSections; }

void GameSaveSystem::WriteGameState(Archive& archive, Galaxy& galaxy) {
    GameSaveInfo info;
    info.playerCount = CountPlayers(galaxy);
    info.gameTime = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    info.gameOptions = galaxy.GetGalaxySetup().gameOptions;
    info.requiredDLCIds.Add(GameSaveInfo::kBaseEditionDLCId);
    info.saveTime = static_cast<int64_t>(std::time(nullptr));
    info.checkSum = static_cast<int32_t>(galaxy.GetCheckSum(true));
    archive.WriteObject(u"gameSaveInfo", info);
    PlayerSetup empty;
    PlayerSystem* players = galaxy.GetPlayerSystem();
    archive.WriteObject(u"playerSetup", players != nullptr ? players->playerSetup : empty);
    archive.WriteString(u"vyreVersion", u"Mutinance v1.94 Dev", 256);
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    const double seconds = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTime() : 0.0;
    archive.WriteInt(u"gameTick", tick);
    archive.WriteDouble(u"gameSeconds", seconds);
    if (ILocalSections* local = GetLocalSections()) local->WriteLocalSections(archive);
    WriteGameEventSection(archive);
    archive.WriteObject(u"galaxy", galaxy);
    if (g_Core != nullptr) archive.WriteObject(u"randomStream", g_Core->GetRandomStream(0));
    const int checkSum = static_cast<int32_t>(galaxy.GetCheckSum(true));
    archive.WriteInt(u"checkSum", checkSum);
    const bool hasMostRecent = g_Settings != nullptr && !g_Settings->GetBool(kSettingSaveStats);
    archive.WriteBool(u"hasMostRecentGameStats", hasMostRecent);
    if (hasMostRecent) WriteMostRecentGameStats(archive);
    g_SaveGameVersion = -1;
}

namespace {

// After a load each parent's lists and each child's parent agree: an entry whose child names
// another parent or none leaves the lists (reported), and a child naming a parent that lists
// it nowhere is held by that parent as unlisted, so no pointer outlives what it points at.
void ReconcileParentsAndChildren(Galaxy& galaxy) {
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) {
            if (IParent* parent = entity->GetIParentPtr()) parent->DropChildrenOfOthers();
        }
    }
    for (int type = 0; type < EntityType::Count; ++type) {
        for (Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) {
            const IChild* child = entity->GetIChildPtr();
            Entity* parent = child != nullptr ? child->GetParent() : nullptr;
            if (IParent* parentPart = parent != nullptr ? parent->GetIParentPtr() : nullptr) {
                parentPart->KeepNamingChild(entity);
            }
        }
    }
}

}  // namespace

bool GameSaveSystem::ReadGameState(Archive& archive, Galaxy& galaxy) {
    bool ok = true;
    {
        GameSaveInfo info;
        archive.ReadObject(u"gameSaveInfo", info);
        if (!info.isValid) return false;
        // The destructor of the header would end the read's version: it is kept until the end.
        const int version = g_SaveGameVersion;
        PlayerSetup setup;
        archive.ReadObject(u"playerSetup", setup);
        FixedString<256> vyreVersion;
        archive.ReadString(u"vyreVersion", vyreVersion.Data(), 256);
        int tick = -1;
        double seconds = -1.0;
        archive.ReadInt(u"gameTick", tick);
        archive.ReadDouble(u"gameSeconds", seconds);
        if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(tick, seconds);
        EntityArchive::CreateUIDMap();
        if (ILocalSections* local = GetLocalSections()) local->ReadLocalSections(archive);
        ReadGameEventSection(archive);
        g_SaveGameVersion = version;
        bool galaxyRead = false;
        struct GalaxyReader : Archivable {
            Galaxy* galaxy;
            bool* read;
            void ReadContents(Archive& a) override { *read = galaxy->ReadSection(a); }
            void WriteContents(Archive&) override {}
        } reader;
        reader.galaxy = &galaxy;
        reader.read = &galaxyRead;
        archive.ReadObject(u"galaxy", reader);
        // A galaxy that could not be read has dropped its pending references already, so
        // nothing resolves into what it released.
        if (EntityArchive::GetUIDMap() != nullptr) EntityArchive::ResolveFixups();
        if (ILocalSections* local = GetLocalSections()) local->OnReferencesResolved();
        if (!galaxyRead) {
            ok = false;
            // A galaxy that failed in a section after its entities was read still resolved
            // their references: they are checked as a loaded game's are, so that its release
            // follows only sound ones (one that failed earlier has nothing left to check).
            galaxy.OnSavedGameLoaded();
            ReconcileParentsAndChildren(galaxy);
        } else {
            galaxy.OnSavedGameLoaded();
            ReconcileParentsAndChildren(galaxy);
            galaxy.RefreshBuffsAndPlayersAfterLoad();
            galaxy.UpdateAllPlayerColors();
            if (g_Core != nullptr) archive.ReadObject(u"randomStream", g_Core->GetRandomStream(0));
            int checkSum = -1;
            archive.ReadInt(u"checkSum", checkSum);
            if (checkSum != static_cast<int32_t>(galaxy.GetCheckSum(true))) {
                Error(u"Error - the state of the game loaded in isn't the same as the state of the game saved out.\n");
                CheckSumSystem::SaveSnapShot(galaxy, u"InvalidChecksum", u"Load");
            }
            bool hasMostRecent = false;
            archive.ReadBool(u"hasMostRecentGameStats", hasMostRecent);
            if (hasMostRecent) ReadMostRecentGameStats(archive);
        }
    }
    g_SaveGameVersion = -1;
    return ok && !archive.HasFailed();
}

}  // namespace Zorv
