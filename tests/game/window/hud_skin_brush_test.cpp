// The HUD's skin roles: the role table, the brush of the local player's race in a game and of
// the first race in the front end, and the small mappings with their reports.
#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/entity/support/orders/order_type.h"
#include "game/window/support/hud_skin_brush.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks the HUD's skin role table and the lookups built on it, with a ReportRecorder telling a
// lookup that fails silently from one that asserts. The first two tests start no game: they match
// names with indices in both directions, then map user inputs, orders, resources and group move
// states to a role or a brush. The fixture adds two races with different brushes and asks for the
// same role before and after a game starts, so the answer must follow the race in use.
TEST(HUDSkinBrushNames, NamedRolesSitAtTheirIndices) {
    ReportRecorder reports;
    const struct {
        int index;
        const Char* name;
    } rows[] = {{HUDSkinBrush::Bandbox, u"Bandbox"},
                {HUDSkinBrush::FogOfWar, u"FogOfWar"},
                {HUDSkinBrush::InfoCardAttachedToBottomBackdrop, u"InfoCardAttachedToBottomBackdrop"},
                {HUDSkinBrush::InfoCardAttachedToScreenEdgeBackdrop, u"InfoCardAttachedToScreenEdgeBackdrop"},
                {HUDSkinBrush::GroupMoveStateNone, u"GroupMoveStateNone"},
                {HUDSkinBrush::HUDIconOverlayNotEnoughCredits, u"HUDIconOverlayNotEnoughCredits"},
                {HUDSkinBrush::HUDIconOverlayPlanetUpgradePathLastStageUpgraded,
                 u"HUDIconOverlayPlanetUpgradePathLastStageUpgraded"},
                {HUDSkinBrush::HUDIconOverlayPlanetBuildShipNoFrigateFactories,
                 u"HUDIconOverlayPlanetBuildShipNoFrigateFactories"},
                {HUDSkinBrush::HUDIconOverlayPlanetBuildShipNotEnoughCapitalShipSlots,
                 u"HUDIconOverlayPlanetBuildShipNotEnoughCapitalShipSlots"},
                {HUDSkinBrush::ResourceHUDIconCredits, u"ResourceHUDIconCredits"},
                {HUDSkinBrush::OrderInfoCardIconNone, u"OrderInfoCardIconNone"},
                {HUDSkinBrush::OrderInfoCardIconRetreat, u"OrderInfoCardIconRetreat"},
                {186, u"UserActionIconDecreaseGameSpeed"}};
    // Each row is looked up in both directions, so a name and an index that drift apart fail even
    // if one of the two lookups still agrees.
    for (const auto& row : rows) {
        EXPECT_EQ(std::u16string(GetHUDSkinBrushName(row.index)), row.name);
        EXPECT_EQ(FindHUDSkinBrush(row.name), row.index);
    }
    // Asked before the bad indices below, because valid lookups must leave no report at all.
    EXPECT_TRUE(reports.IsEmpty());
    // 186 in the last row above still has a name, so 187 is the first index past the end.
    EXPECT_EQ(GetHUDSkinBrushName(187), nullptr);
    EXPECT_EQ(GetHUDSkinBrushName(-1), nullptr);
    // One assert for each of the two bad indices.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    reports.Clear();
}

TEST(HUDSkinBrushMappings, SharedRolesAndReportsFollowTheTables) {
    ReportRecorder reports;
    EXPECT_EQ(GetUserInputIconRole(u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS"),
              FindHUDSkinBrush(u"UserActionIconOpenShipAbilityManagement"));
    // A titan's internals buttons share the capital ship's roles, so no titan role exists to look
    // for.
    EXPECT_EQ(GetUserInputIconRole(u"ACTION_TITAN_OPENMANAGEINTERNALS"),
              GetUserInputIconRole(u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS"));
    EXPECT_EQ(GetUserInputIconRole(u"ACTION_TITAN_CLOSEMANAGEINTERNALS"),
              FindHUDSkinBrush(u"UserActionIconCloseShipAbilityManagement"));
    // The action says Upgrade while the role says Update. Lookup goes by the exact text, so the
    // two spellings must stay different.
    EXPECT_EQ(GetUserInputIconRole(u"ActionPlanetUpgradeInfrastructure"),
              FindHUDSkinBrush(u"UserActionIconUpdatePlanetInfrastructure"));
    // A literal index pins the role's position, which a comparison through its name would not
    // notice moving.
    EXPECT_EQ(GetUserInputIconRole(u"ActionStarBaseCloseUpgradeManagement"), 158);
    const struct {
        int order;
        int role;
    } orders[] = {{OrderType::NONE, HUDSkinBrush::OrderInfoCardIconNone},
                  {OrderType::BOMBAUTO, HUDSkinBrush::OrderInfoCardIconAttack},
                  {OrderType::ENVOYESPIONAGE, HUDSkinBrush::OrderInfoCardIconMove},
                  {OrderType::USETARGETABILITYAUTO, HUDSkinBrush::OrderInfoCardIconAbility},
                  {OrderType::Retreat, HUDSkinBrush::OrderInfoCardIconRetreat}};
    for (const auto& row : orders) EXPECT_EQ(GetOrderTypeInfoCardIconRole(row.order), row.role);
    // An unknown input or order reports as well as giving -1, so silence here also shows that no
    // pair above matched merely because both inputs were unknown.
    EXPECT_TRUE(reports.IsEmpty());

    // A resource outside 0..2 gives nothing and reports nothing; the other mappings report.
    EXPECT_EQ(GetResourceHUDIconBrush(3), nullptr);
    EXPECT_EQ(GetResourceHUDIconBrush(-1), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(GetUserInputIconRole(u"ActionNoSuchThing"), -1);
    // Count is one past the last order type, so it is the smallest value that has no row.
    EXPECT_EQ(GetOrderTypeInfoCardIconRole(OrderType::Count), -1);
    EXPECT_EQ(GetGroupMoveStateBrush(3), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
    // Cleared so that the check after the next lookup speaks for Invalid alone, which must give
    // null without a report.
    reports.Clear();
    EXPECT_EQ(GetHUDSkinBrush(HUDSkinBrush::Invalid), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
}

class HUDSkinBrushRaces : public testing::Test {
protected:
    // The definitions are added before LoadRegistry, and their order matters: the front end takes
    // the first one. Only FrontRace names a metal icon brush here.
    void SetUp() override {
        // The race listed first is not the one the game's players are of.
        game.AddTestPlayerDefinition("FrontRace", {{"FogOfWar \"\"", "FogOfWar \"FogFront\""},
                                                   {"ResourceHUDIconMetal \"HUDSkinTech_ResourceHUDIconMetal",
                                                    "ResourceHUDIconMetal \"MetalFront"}});
        game.AddTestPlayerDefinition("HeadlessPlayer", {{"FogOfWar \"\"", "FogOfWar \"FogGame\""}});
        game.LoadRegistry();
        game.AddBrushes({"FogFront", "FogGame", "MetalFront"});
    }
    // GoogleTest runs this even when an ASSERT leaves the test early, so a started game does not
    // outlive its test.
    void TearDown() override { game.StopGlobalGame(); }
    HeadlessGame game;
};

TEST_F(HUDSkinBrushRaces, TheFrontEndWearsTheFirstRaceAndAGameTheLocalRace) {
    ReportRecorder reports;
    // Without this, a missing brush would make both sides of the next comparison null and let it
    // pass.
    ASSERT_NE(game.FindBrush("FogFront"), nullptr);
    EXPECT_EQ(GetHUDSkinBrush(HUDSkinBrush::FogOfWar), game.FindBrush("FogFront"));
    EXPECT_EQ(GetResourceHUDIconBrush(1), game.FindBrush("MetalFront"));
    ASSERT_TRUE(game.StartGlobalGame(11));
    // The local player's race decides the brush from here on, so the players must exist before the
    // role is asked for again.
    game.CreateGlobalGamePlayers(2);
    EXPECT_EQ(GetHUDSkinBrush(HUDSkinBrush::FogOfWar), game.FindBrush("FogGame"));
    // A role whose brush name is empty gives none.
    EXPECT_EQ(GetHUDSkinBrush(HUDSkinBrush::InfoCardAttachedToBottomBackdrop), nullptr);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
