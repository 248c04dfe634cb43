// Saved games passed between players, cut short, bit-flipped or crafted, against the small
// running galaxy: a galaxy read that fails part-way fails the start cleanly and leaves nothing
// of the read behind; references naming no entity leave no null element in any list; a
// parent's lists and its children's parents agree after a load, so the game ends cleanly; a
// weapon slot that resolves to no weapon stays empty in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/report_recorder.h"
#include "support/small_galaxy.h"

namespace Zorv::Testing {
namespace {

constexpr int kSettingSavedGameFileFormat = 141;

std::string PathOf(const Char* name, int type = GameSaveType::SinglePlayer) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    std::string os = StringConvert::ToUtf8(path.CStr());
    for (char& c : os) c = c == '\\' ? '/' : c;
    return os;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string AllReports(const ReportRecorder& reports) {
    std::string text;
    for (const auto& r : reports.All()) text += StringConvert::ToUtf8(r.text) + "\n";
    return text;
}

bool Reported(const ReportRecorder& reports, const std::u16string& text) {
    for (const auto& r : reports.All()) {
        if (r.text.find(text) != std::u16string::npos) return true;
    }
    return false;
}

class SavedGameFaults : public SmallGalaxyTest {
protected:
    // The small galaxy a few ticks on, saved as text under "Galaxy"; the file's bytes.
    std::string SaveGalaxy() {
        g_Settings->SetInt(kSettingSavedGameFileFormat, 0);
        EXPECT_TRUE(game.StartGlobalGame(11));
        BuildGalaxy();
        game.RunGlobalGameTicks(5);
        EXPECT_TRUE(GameSaveSystem::Save(u"Galaxy", GameSaveType::SinglePlayer, g_Game->GetGalaxy(), false));
        ids.clear();
        for (Entity* e : frigates) ids.push_back(e->GetEntityID());
        capitalShipId = capitalShip->GetEntityID();
        planetIds.clear();
        for (Entity* e : planets) planetIds.push_back(e->GetEntityID());
        game.StopGlobalGame();
        return ReadBytes(PathOf(u"Galaxy"));
    }
    // Starts the game from the bytes saved as "Edited".
    bool StartFrom(const std::string& bytes) {
        WriteBytes(PathOf(u"Edited"), bytes);
        GalaxySetup load;
        load.savedGameType = GameSaveType::SinglePlayer;
        load.savedGameFileName = u"Edited";
        return game.StartGlobalGame(11, load);
    }
    static Entity* FindEntity(int id) {
        Galaxy& galaxy = g_Game->GetGalaxy();
        for (int t = 0; t < EntityType::Count; ++t) {
            for (Entity* e : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(t))) {
                if (e->GetEntityID() == id) return e;
            }
        }
        return nullptr;
    }
    // The entity record of the entity with the identifier: from its "entityDefName" line to
    // the next entity's (or "nextEntityID").
    static std::pair<size_t, size_t> RecordOf(const std::string& text, int id) {
        const size_t idLine = text.find("\n\tentityID " + std::to_string(id) + "\n");
        EXPECT_NE(idLine, std::string::npos) << id;
        const size_t begin = text.rfind("\n\tentityDefName ", idLine);
        size_t end = text.find("\n\tentityDefName ", idLine);
        if (end == std::string::npos) end = text.find("\n\tnextEntityID ", idLine);
        return {begin, end};
    }
    // Replaces the first `from` inside the entity's record by `to`.
    static std::string EditRecord(std::string text, int id, const std::string& from, const std::string& to) {
        const auto [begin, end] = RecordOf(text, id);
        const size_t at = text.find(from, begin);
        EXPECT_TRUE(at != std::string::npos && at < end) << from << " not in the record of " << id;
        if (at != std::string::npos && at < end) text.replace(at, from.size(), to);
        return text;
    }

    std::vector<int> ids;
    std::vector<int> planetIds;
    int capitalShipId = -1;
};

// Replaces the identifier of the first entry of the list under `key` (its "NumEntites" line
// next) inside the entity's record.
std::string EditFirstListEntry(std::string text, const std::pair<size_t, size_t>& record, const std::string& key,
                               int id) {
    const size_t list = text.find("\t" + key + "\n", record.first);
    EXPECT_TRUE(list != std::string::npos && list < record.second) << key;
    const size_t entry = text.find("EntityID ", list);
    EXPECT_TRUE(entry != std::string::npos && entry < record.second) << key;
    if (list == std::string::npos || entry == std::string::npos) return text;
    const size_t number = entry + 9;
    text.replace(number, text.find('\n', number) - number, std::to_string(id));
    return text;
}

// The last entity of the file is read after the hyperspace node, the players and every ship,
// whose references (the pip-cloud system's node among them) wait for it; the read that fails
// there releases what it read, and nothing resolves to a released entity. The start fails
// with the game released, and the next game starts and ends as usual.
TEST_F(SavedGameFaults, AGalaxyReadThatFailsPartWayFailsTheStartAndLeavesNothingBehind) {
    const std::string text = SaveGalaxy();
    const size_t last = text.rfind("\tentityDefName \"");
    ASSERT_NE(last, std::string::npos);
    const size_t lastId = text.find("\tentityID ", last);
    const size_t nameEnd = text.find('\n', last);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string unknownName = text;
    unknownName.replace(last, nameEnd - last, "\tentityDefName \"NoSuchDefinition\"");
    std::string duplicateId = text;
    duplicateId.replace(lastId, text.find('\n', lastId) - lastId, "\tentityID " + std::to_string(ids.front()));
    const Case cases[] = {
        {"a definition name that names nothing", unknownName},
        {"an identifier read before", duplicateId},
        {"the file cut short inside the last record", text.substr(0, nameEnd + 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRecorder reports;
        EXPECT_FALSE(StartFrom(c.bytes));
        EXPECT_FALSE(TheGame()->m_IsGameCreated);
        EXPECT_TRUE(Reported(reports, u"could not be read")) << AllReports(reports);
    }
    ReportRecorder reports;
    ASSERT_TRUE(StartFrom(text)) << AllReports(reports);
    game.RunGlobalGameTicks(2);
    game.StopGlobalGame();
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty()) << AllReports(reports);
}

// A child or squad that names no entity resolves to null, and no list keeps it: the lists
// hold their other entries, and the game ends (each part lets go of its children and squads).
TEST_F(SavedGameFaults, ReferencesNamingNoEntityLeaveNoNullInAnyList) {
    std::string text = SaveGalaxy();
    const int well = planetIds[0];
    // The first planet lists the capital ship and two frigates; a fourth child is saved as
    // none and a fifth names no entity.
    text = EditRecord(text, well, "numChildren 3\n", "numChildren 5\n\tid -1\n\tid 99999\n");
    // The capital ship has no squads; one that names nothing joins the list.
    text = EditRecord(text, capitalShipId, "\tnumSquads 0\n\tnumSquadTypes", "\tnumSquads 1\n\tid 99998\n\tnumSquadTypes");
    ReportRecorder reports;
    ASSERT_TRUE(StartFrom(text)) << AllReports(reports);
    const IParent* parent = FindEntity(well)->GetIParentPtr();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetChildren().Size(), 3);
    EXPECT_FALSE(parent->GetChildren().Contains(nullptr));
    const ISquadOwner* owner = FindEntity(capitalShipId)->GetISquadOwnerPtr();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->squads.IsEmpty());
    EXPECT_TRUE(Reported(reports, u"The list holds no null elements")) << AllReports(reports);
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 2) << AllReports(reports);
    game.RunGlobalGameTicks(2);
    game.StopGlobalGame();
}

// A record with a fifth squad type is read in step and the surplus dropped: the squad it
// names is no fix-up any more once the scratch record has gone, so the resolution writes into
// nothing released.
TEST_F(SavedGameFaults, ASurplusSquadTypeOfASavedShipLeavesNoReferenceBehind) {
    std::string text = SaveGalaxy();
    const auto [begin, end] = RecordOf(text, capitalShipId);
    const std::string entry = "\tsquadTypeInfo\n\t\tnumSquads 0\n\t\tnumRequested 0\n";
    size_t at = text.find("\tnumSquadTypes 4\n", begin);
    ASSERT_TRUE(at != std::string::npos && at < end);
    text.replace(at, 17, "\tnumSquadTypes 5\n");
    at += 17;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(text.compare(at, entry.size(), entry), 0) << text.substr(at, 200);
        at += entry.size();
    }
    text.insert(at, "\tsquadTypeInfo\n\t\tnumSquads 1\n\t\tid " + std::to_string(ids[0]) + "\n\t\tnumRequested 0\n");
    ReportRecorder reports;
    ASSERT_TRUE(StartFrom(text)) << AllReports(reports);
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1) << AllReports(reports);
    game.RunGlobalGameTicks(2);
    game.StopGlobalGame();
}

// A planet's list names a frigate of another planet, and a frigate whose parent is none: both
// leave the planet's lists (reported), so the end of the game, which releases the frigates
// before the planets, leaves the planet pointing at nothing released.
TEST_F(SavedGameFaults, AChildListedByAParentItDoesNotNameLeavesThatParentsLists) {
    std::string text = SaveGalaxy();
    const int well = planetIds[0];
    // Frigate 1 belongs to the second planet; frigate 0 (of the first) is made to name none.
    const std::string child = "\tid " + std::to_string(ids[1]) + "\n";
    text = EditRecord(text, well, "numChildren 3\n", "numChildren 4\n" + child);
    text = EditRecord(text, well, "numCapitalShipsAndFrigatesAndStarBases 3\n",
                      "numCapitalShipsAndFrigatesAndStarBases 4\n" + child);
    ReportRecorder reports;
    const std::string parentKey = "\tparent\n\t\tentityID " + std::to_string(well) + "\n";
    text = EditRecord(text, ids[0], parentKey, "\tparent\n\t\tentityID -1\n");
    ASSERT_TRUE(StartFrom(text)) << AllReports(reports);
    const IParent* parent = FindEntity(well)->GetIParentPtr();
    for (const Galaxy::EntityList* list : {&parent->GetChildren(), &parent->GetCapitalShipsAndFrigatesAndStarBases(),
                                           &parent->GetSensorShips()}) {
        EXPECT_FALSE(list->Contains(FindEntity(ids[1])));
        EXPECT_FALSE(list->Contains(FindEntity(ids[0])));
        for (const Entity* e : *list) EXPECT_EQ(e->GetIChildPtr()->GetParent(), FindEntity(well));
    }
    EXPECT_TRUE(parent->GetChildren().Contains(FindEntity(capitalShipId)));
    EXPECT_TRUE(Reported(reports, u"GetParent() == this")) << AllReports(reports);
    game.RunGlobalGameTicks(2);
    game.StopGlobalGame();
}

// A weapon slot's position names its weapon definition and its mesh points: a slot whose
// reference names no entity stays empty, and one that names an entity of another kind (a
// planet) is emptied in its place (reported), so the weapon after it keeps the second
// definition and the frigate's end releases no planet.
TEST_F(SavedGameFaults, AWeaponSlotThatResolvesToNoWeaponStaysEmptyInItsPlace) {
    std::string text = SaveGalaxy();
    text = EditFirstListEntry(text, RecordOf(text, ids[0]), "Weapons", 99999);
    text = EditFirstListEntry(text, RecordOf(text, ids[1]), "Weapons", planetIds[2]);
    ReportRecorder reports;
    ASSERT_TRUE(StartFrom(text)) << AllReports(reports);
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1) << AllReports(reports);
    EXPECT_EQ(reports.CountAsserts(u"weapon->GetIWeaponPtr() != NULL"), 1) << AllReports(reports);
    for (int id : {ids[0], ids[1]}) {
        SCOPED_TRACE(id);
        const IWeaponOwner* owner = FindEntity(id)->GetIWeaponOwnerPtr();
        ASSERT_NE(owner, nullptr);
        ASSERT_EQ(owner->GetDefinition()->weapons.size(), 2u);
        ASSERT_EQ(owner->GetWeapons().size(), 2u);
        EXPECT_EQ(owner->GetWeapons()[0], nullptr);
        const IWeapon* second = owner->GetWeapons()[1]->GetIWeaponPtr();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->m_def, &owner->GetDefinition()->weapons[1]);
    }

    // The frigate that listed the planet dies and is released; the planet stays.
    Entity* planet = FindEntity(planetIds[2]);
    FindEntity(ids[1])->GetIDamagePtr()->Kill(nullptr, true);
    game.RunGlobalGameTicks(30);
    EXPECT_EQ(FindEntity(planetIds[2]), planet);
    EXPECT_FALSE(g_Game->GetGalaxy().IsEntityReleased(planet));
    game.StopGlobalGame();
}

// Replaces the number after the first `key` at or after `from` (up to its line's end).
std::string EditNumberAfter(std::string text, size_t from, const std::string& key, int value) {
    const size_t at = text.find(key, from);
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    const size_t number = at + key.size();
    text.replace(number, text.find('\n', number) - number, std::to_string(value));
    return text;
}

// Each pip cloud belongs to the one star, planet or node that holds it and releases it; the
// hyperspace node is released by the galaxy after every planet; a player releases its research
// subjects after every ship. A saved reference that names another kind of entity, or a cloud
// another container holds, is reported and dropped at the load, so the game's end releases
// nothing twice.
TEST_F(SavedGameFaults, AnOwnedReferenceNamingAnEntityOwnedElsewhereIsDroppedSoNothingIsReleasedTwice) {
    const std::string text = SaveGalaxy();
    const size_t nodeKey = text.find("\t\thyperspaceNode ");
    ASSERT_NE(nodeKey, std::string::npos);
    const int nodeId = std::stoi(text.substr(nodeKey + 17));
    const auto starRecord = RecordOf(text, planetIds[0] - 5);
    ASSERT_NE(text.substr(starRecord.first, 40).find("StarA"), std::string::npos);
    const int starCloudId = std::stoi(text.substr(text.find("\t\tpipCloud ", starRecord.first) + 11));
    const size_t research = text.find("\tresearchSubjectCount 0\n");
    ASSERT_NE(research, std::string::npos);
    std::string subjectIsAShip = text;
    subjectIsAShip.replace(research, 24, "\tresearchSubjectCount 1\n\tid " + std::to_string(ids[0]) + "\n");
    struct Case {
        const char* what;
        std::string bytes;
        const char16_t* reported;
    };
    const Case cases[] = {
        {"a planet's cloud names the hyperspace node",
         EditNumberAfter(text, RecordOf(text, planetIds[0]).first, "\t\tpipCloud ", nodeId),
         u"pipCloud->GetIPipCloudPtr() != NULL"},
        {"a planet's cloud names the star's",
         EditNumberAfter(text, RecordOf(text, planetIds[0]).first, "\t\tpipCloud ", starCloudId),
         u"pipCloud->GetIPipCloudPtr() != NULL"},
        {"the hyperspace node names a planet", EditNumberAfter(text, 0, "\t\thyperspaceNode ", planetIds[1]),
         u"hyperspaceNode->GetIEmpireWindowNodePtr() != NULL"},
        {"a research subject names a frigate", subjectIsAShip, u"researchSubject->GetIResearchSubjectPtr() != NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRecorder reports;
        ASSERT_TRUE(StartFrom(c.bytes)) << AllReports(reports);
        EXPECT_TRUE(Reported(reports, c.reported)) << AllReports(reports);
        Galaxy& galaxy = g_Game->GetGalaxy();
        // The node stays the one read; every cloud kept is a cloud, and the star's first cloud
        // has one holder.
        Entity* node = galaxy.m_PipCloudContainerSystem.hyperspaceNode;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetEntityID(), nodeId);
        const PipCloudContainer& planetClouds = FindEntity(planetIds[0])->GetIPipCloudContainerPtr()->GetPipCloudContainer();
        for (int type = 0; type < PipCloudType::Count; ++type) {
            const Entity* cloud = planetClouds.GetPipCloud(type);
            EXPECT_TRUE(cloud == nullptr || cloud->GetIPipCloudPtr() != nullptr);
        }
        int holders = 0;
        for (int id : {planetIds[0], planetIds[0] - 5}) {
            const Entity* cloud = FindEntity(id)->GetIPipCloudContainerPtr()->GetPipCloudContainer().GetPipCloud(0);
            if (cloud != nullptr && cloud->GetEntityID() == starCloudId) ++holders;
        }
        EXPECT_EQ(holders, 1);
        for (Entity* player : galaxy.GetEntityListOfType(EntityType::Player)) {
            for (Entity* subject : player->GetIPlayerPtr()->GetResearch().researchSubjects) {
                EXPECT_NE(subject->GetIResearchSubjectPtr(), nullptr);
            }
        }
        game.RunGlobalGameTicks(2);
        game.StopGlobalGame();
    }
}

// The inputs the long fuzz runs found (kept among the fuzz targets' seeds): two damaged saved
// games and a recording whose start fails, after which the game's release once called into a
// pip cloud already released. Each now starts and plays or is refused, and the game ends
// without a call into a released entity (the pools poison what they release).
TEST_F(SavedGameFaults, TheDamagedSavesAndTheRecordingTheFuzzRunsFoundEndTheGameCleanly) {
    const std::filesystem::path seeds = std::filesystem::path(REMAKER_SOURCE_DIR) / "fuzz" / "seeds";
    struct Finding {
        const char* file;
        int type;
        int ticks;
    };
    const Finding findings[] = {
        {"fuzz_saved_game/crash-pipcloud-01a0af46.bin", GameSaveType::SinglePlayer, 3},
        {"fuzz_saved_game/crash-pipcloud-7e9c3860.bin", GameSaveType::SinglePlayer, 3},
        {"fuzz_recording/crash-pipcloud-50eae892.bin", GameSaveType::RecordSinglePlayer, 40},
    };
    for (const Finding& finding : findings) {
        SCOPED_TRACE(finding.file);
        const std::string bytes = ReadBytes((seeds / finding.file).string());
        ASSERT_FALSE(bytes.empty());
        ReportRecorder reports;
        const std::string path = PathOf(u"Found", finding.type);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteBytes(path, bytes);
        GalaxySetup load;
        load.savedGameType = finding.type;
        load.savedGameFileName = u"Found";
        if (game.StartGlobalGame(11, load)) game.RunGlobalGameTicks(finding.ticks);
        game.StopGlobalGame();
        EXPECT_FALSE(TheGame()->m_IsGameCreated);
    }
    // The next game starts and ends as usual.
    SaveGalaxy();
}

}  // namespace
}  // namespace Zorv::Testing
