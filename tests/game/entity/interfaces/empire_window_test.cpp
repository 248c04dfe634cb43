// The empire-window part and nodes: rows start expanded and unpinned, a window taking a row
// over resets it (its own id changes nothing), the row flag is written only with the
// user-interface state, and the hyperspace node collects the ships in hyperspace into its
// pip clouds, with its icon in white at exactly the given alpha; the registry keeps a reserve
// of nodes for the empire window's grouped rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/types/empire_window_node.h"
#include "game/galaxy/pip_cloud_container_system.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// The smallest entity that carries the empire-window part. Entity has to stay the first base:
// bases are constructed in the order listed, and the constructor hands this object to the part, so
// the entity side must exist by then.
class Row : public Entity, public IEmpireWindow {
public:
    Row() : IEmpireWindow(this) {}
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
};

TEST(EmpireWindowPart, RecordsStartExpandedAndANewBuildResetsThem) {
    Row row;
    EXPECT_TRUE(row.rows[0].areChildrenVisible);
    EXPECT_TRUE(row.rows[1].areChildrenVisible);
    EXPECT_FALSE(row.isPinned);
    // A fresh record belongs to no build. Its -1 differs from the ids used here, so the first
    // ResetToBuild(3) takes it over.
    EXPECT_EQ(row.rows[0].buildNumber, -1);

    EmpireWindowRowState& state = row.rows[0];
    state.ResetToBuild(3);
    // The row itself serves as the child and as the stacked entity, since only the sizes of the
    // two lists matter here.
    state.childrenEntities.PushBack(&row);
    state.stackedEntities.PushBack(&row);
    state.isRoot = true;
    state.isStackMember = true;
    state.nameArea = Rectangle{1, 2, 3, 4};
    state.row = 7;
    state.column = 2;
    state.areChildrenVisible = false;
    state.ResetToBuild(3);  // the same build: nothing changes
    EXPECT_EQ(state.childrenEntities.Size(), 1);
    EXPECT_TRUE(state.isRoot);
    EXPECT_EQ(state.row, 7);
    // IsValid compares the record with the asking build. It holds for 3 because the record was
    // last reset to 3.
    EXPECT_TRUE(state.IsValid(3));
    state.ResetToBuild(4);
    EXPECT_EQ(state.buildNumber, 4);
    EXPECT_TRUE(state.childrenEntities.IsEmpty());
    EXPECT_TRUE(state.stackedEntities.IsEmpty());
    EXPECT_FALSE(state.isRoot);
    EXPECT_FALSE(state.isStackMember);
    EXPECT_EQ(state.nameArea, (Rectangle{0, 0, 0, 0}));
    EXPECT_EQ(state.row, -1);
    EXPECT_EQ(state.column, -1);
    // Of the values set by hand above, this is the only one that survives the new build. If it
    // were reset too, a row the player had collapsed would spring open whenever the window was
    // rebuilt.
    EXPECT_FALSE(state.areChildrenVisible);

    Testing::ReportRecorder reports;
    // Row supplies no sort key of its own, so the part's default answers: it asserts and returns
    // -1. An entity that is to be sorted needs its own version.
    EXPECT_EQ(row.GetEmpireWindowSortKey(), -1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(EmpireWindowPart, TheRowFlagIsWrittenOnlyWithTheUserInterfaceState) {
    Testing::HeadlessGame game;
    Row row;
    // Rows start expanded, so FALSE can be told apart from the default both in the text and after
    // reading.
    row.rows[0].areChildrenVisible = false;
    const std::string with = game.RecordText([&](Archive& a) { row.WriteContents(a); });
    EXPECT_NE(with.find("areChildrenVisible FALSE"), std::string::npos) << with;
    g_ArchiveUserInterfaceState = false;
    const std::string without = game.RecordText([&](Archive& a) { row.WriteContents(a); });
    // The switch is global and outlives this test, so it is put back as soon as the record is
    // taken.
    g_ArchiveUserInterfaceState = true;
    EXPECT_EQ(without.find("areChildrenVisible"), std::string::npos) << without;

    // Reading takes the key whatever the flag.
    Row other;
    g_ArchiveUserInterfaceState = false;
    // The recorded text is given the header line in front before it is read as an archive.
    game.ReadRecord("TXT\n" + with, [&](Archive& a) { other.ReadContents(a); });
    g_ArchiveUserInterfaceState = true;
    EXPECT_FALSE(other.rows[0].areChildrenVisible);
}

// Sets up what a hyperspace node needs: its own definition, one pip cloud definition for each of
// the four types, and two players with player 0 as the viewer. The definitions are added before
// the registry is loaded, and the players are created from it afterwards.
class HyperspaceNode : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
        // One sample file serves all four clouds. Its type is "FriendlyShips", which is replaced
        // for three of them and left alone for the fourth.
        game.AddSampleDefinition("PipCloudPlanets", "PipCloud.entity", {{"\"FriendlyShips\"", "\"Planets\""}});
        game.AddSampleDefinition("PipCloudModules", "PipCloud.entity", {{"\"FriendlyShips\"", "\"Modules\""}});
        game.AddSampleDefinition("PipCloudFriendlyShips", "PipCloud.entity");
        game.AddSampleDefinition("PipCloudEnemyShips", "PipCloud.entity", {{"\"FriendlyShips\"", "\"EnemyShips\""}});
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            // The index has to match the slot in normalPlayers, because the ships below name their
            // owner by that number.
            entity->GetIPlayerPtr()->SetIndex(i);
            // The alliance is told about both players, so that player 0 can be asked how it stands
            // towards player 1.
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        players.SetActivePlayerIndex(0);
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        // The list still points at ships that were local variables of the test body. They are gone
        // by now, so the pointers are dropped before anything else is taken down.
        players.normalPlayers[0]->GetIPlayerPtr()->GetEntities().detectedShips.Clear();
        players.allPlayers.Clear();
        // The loop variable is a reference, so the slots themselves are set to null and not copies
        // of them.
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
};

TEST_F(HyperspaceNode, TheNodeCollectsTheShipsInHyperspaceAsTheLocalPlayerSeesThem) {
    PipCloudContainerSystem system(&game.GetGalaxy());
    system.CreateHyperspaceNode(EntityDefName(u"EmpireWindowNode"));
    Entity* node = system.GetHyperspaceNode();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->GetIEmpireWindowNodePtr()->isHyperspaceNode);
    PipCloudContainer& container = node->GetIPipCloudContainerPtr()->GetPipCloudContainer();
    // The container is indexed by cloud type, so slot and type must agree. The clouds belong to
    // hyperspace and not to a planet, hence no orbit body.
    for (int t = 0; t < PipCloudType::Count; ++t) {
        ASSERT_NE(container.GetIPipCloud(t), nullptr) << t;
        EXPECT_EQ(container.GetIPipCloud(t)->GetPipCloudType(), t);
        EXPECT_EQ(container.GetIPipCloud(t)->orbitBody, nullptr);
    }

    Testing::MotionParts parts;
    parts.playerOwned = true;
    parts.capitalShip = true;
    parts.hyperspace = true;
    Testing::MotionTestEntity own(500, parts), enemy(501, parts), unseen(502, parts);
    for (Testing::MotionTestEntity* ship : {&own, &enemy, &unseen}) {
        ship->SetGalaxy(&game.GetGalaxy());
        // Having the hyperspace part is not enough. A ship is collected while its state says that
        // it is in hyperspace.
        ship->m_state = HyperspaceState::Hyperspace;
    }
    own.playerOwnerIndex = 0;
    enemy.playerOwnerIndex = 1;
    unseen.playerOwnerIndex = 1;
    IPlayer& player = *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr();
    // Only two of the three ships are entered as detected. The third shares its owner with the
    // enemy ship, so detection is the only thing that sets those two apart.
    player.GetEntities().detectedShips.PushBack(&own);
    player.GetEntities().detectedShips.PushBack(&enemy);
    Galaxy::EntityList all;
    for (Entity* ship : {static_cast<Entity*>(&own), static_cast<Entity*>(&enemy), static_cast<Entity*>(&unseen)}) {
        all.PushBack(ship);
    }

    system.Update(false, all);
    // The viewer's own ship goes to the friendly cloud and the detected enemy to the other. The
    // undetected ship is in the list passed in but is left out.
    EXPECT_EQ(container.GetIPipCloud(PipCloudType::FriendlyShips)->entities.Size(), 1);
    EXPECT_EQ(container.GetIPipCloud(PipCloudType::EnemyShips)->entities.Size(), 1);
    // With everything visible, every ship in hyperspace counts.
    system.Update(true, all);
    // The enemy cloud now holds the detected and the undetected ship. The result is 2 and not 3,
    // because each update rebuilds the clouds and does not append to them.
    EXPECT_EQ(container.GetIPipCloud(PipCloudType::EnemyShips)->entities.Size(), 2);
    // The caller names no cloud; the container finds the one that holds the ship.
    container.RemoveEntity(&enemy);
    EXPECT_EQ(container.GetIPipCloud(PipCloudType::EnemyShips)->entities.Size(), 1);
    // Without an active player the rebuild leaves the clouds empty.
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    system.Update(true, all);
    // One ship was left in this cloud, so the 0 shows that the old content is cleared even when
    // there is no viewer to sort ships for.
    EXPECT_EQ(container.GetIPipCloud(PipCloudType::EnemyShips)->entities.Size(), 0);
    all.Clear();

    // The icon is white with exactly the given alpha.
    const EmpireWindowNode* nodeEntity = static_cast<const EmpireWindowNode*>(node);
    const Color colour = nodeEntity->GetIconColor(0.25f);
    EXPECT_EQ(colour, (Color{1.0f, 1.0f, 1.0f, 0.25f}));

    // The node saves its flag and its four clouds, and the system its node.
    Entity* second = game.Create("EmpireWindowNode");
    Entity* third = game.Create("EmpireWindowNode");
    EXPECT_TRUE(game.RecordRoundTrips(*node->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
    // A newly created node does not have this flag, so it must have come through the record.
    EXPECT_TRUE(third->GetIEmpireWindowNodePtr()->isHyperspaceNode);
    PipCloudContainer& copy = third->GetIPipCloudContainerPtr()->GetPipCloudContainer();
    // The slots compare equal as pointers: the record refers to the existing cloud entities and
    // does not make copies of them.
    EXPECT_EQ(copy.pipClouds[PipCloudType::EnemyShips], container.pipClouds[PipCloudType::EnemyShips]);
    // Both copies now point at the clouds of the system's own node. Their slots are emptied so
    // that these clouds are not left referenced from three containers when the entities are
    // destroyed.
    for (Entity* held : {second, third}) {
        for (Entity*& slot : held->GetIPipCloudContainerPtr()->GetPipCloudContainer().pipClouds) slot = nullptr;
    }
}

TEST(EmpireWindowNodeReserve, LoadingTheRegistryReservesAHundredNodesOutsideAnyGalaxy) {
    Testing::HeadlessGame game;
    game.AddSampleDefinition("EmpireWindowNode", "EmpireWindowNode.entity");
    game.LoadRegistry();
    // Used after the first load and again after the reload, so both reserves have to meet the same
    // conditions.
    auto check = [&](const EmpireWindowNodeEntitySystemHelper& reserve) {
        EXPECT_EQ(reserve.owner, &game.GetRegistry());
        ASSERT_EQ(reserve.availableNodes.Size(), EmpireWindowNodeEntitySystemHelper::kReserveSize);
        EXPECT_EQ(reserve.usedNodes.Size(), 0);
        for (int i = 0; i < reserve.availableNodes.Size(); ++i) {
            Entity* node = reserve.availableNodes[i];
            ASSERT_NE(node, nullptr);
            ASSERT_NE(node->GetIEmpireWindowNodePtr(), nullptr);
            EXPECT_FALSE(node->GetIEmpireWindowNodePtr()->isHyperspaceNode);
            EXPECT_TRUE(node->GetIEmpireWindowNodePtr()->m_entities.IsEmpty());
            EXPECT_EQ(node->GetGalaxy(), nullptr);
            // The nodes are not registered with a galaxy, so they have neither a galaxy nor an id.
            EXPECT_EQ(node->GetEntityID(), -1);
            // Each node is compared with all those before it, so a node entered twice would be
            // found.
            for (int j = 0; j < i; ++j) EXPECT_NE(reserve.availableNodes[j], node);
        }
    };
    check(game.GetRegistry().GetEmpireWindowNodes());
    // The nodes are no galaxy's entities.
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::EmpireWindowNode).Size(), 0);

    // Unloading frees the reserve; loading again builds it anew.
    Testing::ReportRecorder reports;
    game.UnloadRegistry();
    EXPECT_TRUE(game.GetRegistry().GetEmpireWindowNodes().availableNodes.IsEmpty());
    game.LoadRegistry();
    check(game.GetRegistry().GetEmpireWindowNodes());
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());

    // A node still lent out when the registry goes is reported (the borrower frees it here
    // itself, while its definition still exists).
    EmpireWindowNodeEntitySystemHelper& reserve = game.GetRegistry().GetEmpireWindowNodes();
    // Lending is imitated by hand: the last node moves from the available list to the used list,
    // so the unload finds one node still out.
    Entity* lent = reserve.availableNodes[reserve.availableNodes.Size() - 1];
    reserve.availableNodes.Remove(lent);
    reserve.usedNodes.Add(lent);
    delete lent;
    game.UnloadRegistry();
    EXPECT_EQ(reports.CountAsserts(u"usedNodes.Size() == 0"), 1);
    EXPECT_TRUE(reserve.availableNodes.IsEmpty());
    // Only the size of this list was looked at, since its one pointer refers to the deleted node.
    // It is removed before the game is torn down.
    reserve.usedNodes.Clear();
}

TEST(EmpireWindowNodeReserve, ARegistryWithoutTheNodeDefinitionKeepsNoneAndSaysNothing) {
    Testing::HeadlessGame game;
    game.AddSampleDefinition("QuestA", "Quest.entity");
    // The recorder is in place before loading, so a complaint about the absent definition would be
    // caught. Its absence is a normal case that simply leaves the reserve empty.
    Testing::ReportRecorder reports;
    game.LoadRegistry();
    EXPECT_TRUE(game.GetRegistry().GetEmpireWindowNodes().availableNodes.IsEmpty());
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
}

TEST_F(HyperspaceNode, AGroupNodeWithoutEntitiesHasNoIconAndIsReported) {
    Entity* node = game.Create("EmpireWindowNode");
    Testing::ReportRecorder reports;
    const EmpireWindowNode* nodeEntity = static_cast<const EmpireWindowNode*>(node);
    // The requested alpha of 1 is ignored: without entities the colour is fully transparent black.
    // The colour and the icon each assert once, which gives the count of 2 below.
    EXPECT_EQ(nodeEntity->GetIconColor(1.0f), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(nodeEntity->GetIcon(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"GetIEmpireWindowNodePtr()->m_entities.Size() > 0"), 2);
}

}  // namespace
}  // namespace Zorv
