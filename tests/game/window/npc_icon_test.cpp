// The faction badges beside an icon: always two entries, none for an unexplored body, the
// minor-faction badge by the place it is drawn and moved by that place's offset.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/window/support/npc_icon.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/support/hud_icon.h"

namespace Zorv::Testing {
namespace {

// An outlaw unit that a minor faction holds, seen as its owner reports it.
class FactionUnit : public Entity, public IOutlaw, public IMinorFactionOwned, public IPlayerOwned {
public:
    FactionUnit() : IOutlaw(this), IMinorFactionOwned(this), IPlayerOwned(this) {}
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    int GetMinorFactionOwnerIndexKnownTo(int) const override { return faction; }
    int GetPlayerOwnerIndexKnownTo(int) const override { return owner; }
    int faction = -1;
    int owner = -1;
};

class NPCIcons : public testing::Test {
protected:
    void SetUp() override {
        g_WindowPainter->Flush();
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
        saved = g_GameplayConstants->lesserholdsData.npcIconOffsets[NPCIconType::HUDIcon];
        g_GameplayConstants->lesserholdsData.npcIconOffsets[NPCIconType::HUDIcon].xOffset = 12;
        g_GameplayConstants->lesserholdsData.npcIconOffsets[NPCIconType::HUDIcon].yOffset = -4;
    }
    void TearDown() override {
        g_GameplayConstants->lesserholdsData.npcIconOffsets[NPCIconType::HUDIcon] = saved;
        g_Settings->SetBool(NPCIcon::kShowNamesSetting, false);
        g_WindowPainter->Flush();
        game.StopGlobalGame();
    }
    // The kinds of the entries one render adds, and the area of the brush entry when there.
    std::vector<int> Kinds(int iconType, Rectangle* brushArea = nullptr) {
        WindowPainter::LayeredItem item;
        NPCIcon::Render(item, Rectangle{100, 100, 132, 132}, &unit, 1, iconType, 0.5f);
        std::vector<int> kinds;
        for (const auto& entry : item.entries) {
            kinds.push_back(entry.kind);
            if (entry.kind == LayerEntryKind::Brush && brushArea != nullptr) {
                *brushArea = g_WindowPainter->GetBrushInfo(entry.index).area;
            }
        }
        return kinds;
    }
    HeadlessGame game;
    FactionUnit unit;
    NPCIconOffset saved;
};

constexpr int kEmpty = LayerEntryKind::Empty;
constexpr int kBrush = LayerEntryKind::Brush;

TEST_F(NPCIcons, TheMinorFactionBadgeFollowsThePlaceItIsDrawnAndItsOffset) {
    // No faction: two empty entries everywhere.
    for (int type = 0; type < NPCIconType::Count; ++type) EXPECT_EQ(Kinds(type), (std::vector<int>{kEmpty, kEmpty}));

    unit.faction = 1;
    unit.owner = 1;
    Rectangle area;
    EXPECT_EQ(Kinds(NPCIconType::HUDIcon, &area), (std::vector<int>{kEmpty, kBrush}));
    EXPECT_EQ(area, (Rectangle{112, 96, 144, 128})) << "12 right and 4 up, the size kept";
    EXPECT_EQ(Kinds(NPCIconType::MainViewIcon), (std::vector<int>{kEmpty, kBrush}));
    // Held by the faction itself: no badge on the mesh.
    EXPECT_EQ(Kinds(NPCIconType::Mesh), (std::vector<int>{kEmpty, kEmpty}));
    unit.owner = 2;
    EXPECT_EQ(Kinds(NPCIconType::Mesh), (std::vector<int>{kEmpty, kBrush}));

    // A faction player that does not exist gives an empty entry, not a failure.
    unit.faction = 7;
    EXPECT_EQ(Kinds(NPCIconType::HUDIcon), (std::vector<int>{kEmpty, kEmpty}));
}

TEST_F(NPCIcons, AnOutlawWithoutItsNPCPlayerStillTakesExactlyTwoEntries) {
    unit.isOutlaw = true;
    unit.faction = 1;
    EXPECT_EQ(Kinds(NPCIconType::HUDIcon), (std::vector<int>{kEmpty, kBrush}));
}

// A planet held by a minor faction that its owner reports as the faction itself.
class FactionPlanet : public PlanetTestEntity {
public:
    FactionPlanet() : PlanetTestEntity(nullptr) {}
    int GetMinorFactionOwnerIndexKnownTo(int) const override { return 1; }
    int GetPlayerOwnerIndexKnownTo(int) const override { return 1; }
};

// The bottom bar's event button under the pointer, as the badge rule asks it.
class HoveredEventOn : public IHoveredGameEventEntity {
public:
    explicit HoveredEventOn(const Entity* entity) : entity(entity) { SetHoveredGameEventEntitySource(this); }
    ~HoveredEventOn() { SetHoveredGameEventEntitySource(nullptr); }
    const Entity* GetHoveredGameEventEntity() const override { return entity; }
    const Entity* entity;
};

// On a planet icon the badge of a faction that holds the planet itself shows only while the
// planet's name shows: "ShowAllNames" held, the setting "ShowNames" on, or the planet the
// focus of the game event under the pointer.
TEST_F(NPCIcons, APlanetIconShowsItsOwnFactionsBadgeWhileThePlanetsNameShows) {
    FactionPlanet planet;
    FactionPlanet other;
    const auto kinds = [&planet] {
        WindowPainter::LayeredItem item;
        NPCIcon::Render(item, Rectangle{100, 100, 132, 132}, &planet, 3, NPCIconType::PlanetIcon, 1.0f);
        std::vector<int> found;
        for (const auto& entry : item.entries) found.push_back(entry.kind);
        return found;
    };
    EXPECT_EQ(kinds(), (std::vector<int>{kEmpty, kEmpty})) << "no name shown";
    UserInput& showAll = g_UserInputSystem.m_UserInputs[UserInputID::ShowAllNames];
    showAll.isDown = true;
    EXPECT_EQ(kinds(), (std::vector<int>{kEmpty, kBrush})) << "ShowAllNames held";
    showAll.isDown = false;
    g_Settings->SetBool(NPCIcon::kShowNamesSetting, true);
    EXPECT_EQ(kinds(), (std::vector<int>{kEmpty, kBrush})) << "ShowNames on";
    g_Settings->SetBool(NPCIcon::kShowNamesSetting, false);
    {
        HoveredEventOn hovered(&planet);
        EXPECT_EQ(kinds(), (std::vector<int>{kEmpty, kBrush})) << "the hovered event's planet";
    }
    {
        HoveredEventOn hovered(&other);
        EXPECT_EQ(kinds(), (std::vector<int>{kEmpty, kEmpty})) << "another planet's event";
    }
}

}  // namespace
}  // namespace Zorv::Testing
