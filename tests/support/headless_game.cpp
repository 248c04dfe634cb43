#include "support/headless_game.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity_def.h"
#include "game/entity/game_entity_services.h"

namespace Zorv::Testing {

HeadlessGame::HeadlessGame() {
    DataFileSystem* files = g_Core->GetDataFileSystem();
    m_SavedDataFolders = files->GetDataFolders();
    files->GetDataFolders().Clear();
    files->GetDataFolders().Add(FixedString<260>(m_Folder.Wide("Data").c_str()));
    std::filesystem::create_directories(m_Folder.Path() / "Data" / "GameInfo");
    std::filesystem::create_directories(m_Folder.Path() / "User");

    if (const char* documents = std::getenv("REMAKER_DOCUMENTS_DIR")) {
        m_HadDocuments = true;
        m_SavedDocuments = documents;
    }
    ::setenv("REMAKER_DOCUMENTS_DIR", (m_Folder.Path() / "User").string().c_str(), 1);

    g_Core->GetRandomStream(0).Seed(5);
    g_Core->GetRandomStream(1).Seed(5);
    g_Settings->SetDefaults(0);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);

    m_Registry = std::make_unique<EntitySystem>();
    m_Pool = std::make_unique<EntityPool>();
    SetGameEntityServices(m_Registry.get(), m_Pool.get());
    m_Galaxy = std::make_unique<Galaxy>();
    m_Galaxy->SetIsStartedUp(true);
}

HeadlessGame::~HeadlessGame() {
    m_Galaxy.reset();
    if (m_Loaded) m_Pool->Shutdown();
    m_Registry->Unload();
    SetGameEntityServices(nullptr, nullptr);
    m_Pool.reset();
    m_Registry.reset();

    g_Settings->SetDefaults(0);
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(0, 0.0);
    g_Core->GetDataFileSystem()->GetDataFolders() = m_SavedDataFolders;
    if (m_HadDocuments) {
        ::setenv("REMAKER_DOCUMENTS_DIR", m_SavedDocuments.c_str(), 1);
    } else {
        ::unsetenv("REMAKER_DOCUMENTS_DIR");
    }
}

void HeadlessGame::AddDefinition(const std::string& name, const std::string& keys) {
    WriteDataFile("GameInfo/" + name + ".entity", "TXT\n" + keys);
    m_DefinitionFiles.push_back(name + ".entity");
}

void HeadlessGame::AddSampleDefinition(const std::string& name, const std::string& sampleFile) {
    std::ifstream in(std::string(REMAKER_SOURCE_DIR) + "/samples/entity/" + sampleFile, std::ios::binary);
    EXPECT_TRUE(in.good()) << "no sample definition " << sampleFile;
    std::stringstream bytes;
    bytes << in.rdbuf();
    WriteDataFile("GameInfo/" + name + ".entity", bytes.str());
    m_DefinitionFiles.push_back(name + ".entity");
}

void HeadlessGame::WriteDataFile(const std::string& relative, const std::string& bytes) const {
    m_Folder.WriteBytes("Data/" + relative, bytes);
}

void HeadlessGame::WriteManifest(const std::vector<std::string>& entityNames) {
    std::string text = "TXT\nentityNameCount " + std::to_string(entityNames.size()) + "\n";
    for (const std::string& name : entityNames) text += "entityName \"" + name + "\"\n";
    WriteDataFile("entity.manifest", text);
    m_ManifestWritten = true;
}

void HeadlessGame::LoadRegistry() {
    if (!m_ManifestWritten) WriteManifest(m_DefinitionFiles);
    m_Registry->Load();
    if (!m_Loaded) m_Pool->Startup();
    m_Loaded = true;
}

void HeadlessGame::UnloadRegistry() { m_Registry->Unload(); }

Entity* HeadlessGame::CreateUnprocessed(const std::string& definitionName) {
    const std::u16string name = StringConvert::FromUtf8(definitionName);
    return m_Galaxy->CreateEntity(EntityDefName(name.c_str()));
}

Entity* HeadlessGame::Create(const std::string& definitionName) {
    Entity* entity = CreateUnprocessed(definitionName);
    ProcessCreated();
    return entity;
}

void HeadlessGame::Release(Entity* entity) {
    m_Galaxy->ReleaseEntity(entity);
    m_Galaxy->ProcessReleasedEntities();
}

void HeadlessGame::SetGameTick(int tick) {
    if (g_TimeSystem != nullptr) g_TimeSystem->SetGameTime(tick, tick * 0.01);
}

}  // namespace Zorv::Testing
