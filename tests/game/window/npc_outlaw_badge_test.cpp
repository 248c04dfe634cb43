// The outlaw badge beside an icon: drawn from the outlaw NPC player's theme for every place,
// before the minor-faction badge, moved by the outlaw table's offset of the place and white
// with the icon's alpha.
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/window_painter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/window/support/npc_icon.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Checks the two badges that NPCIcon::Render adds to an icon, using one entity that is an outlaw,
// minor-faction-owned and player-owned at once, so plain fields switch the badges on and off. The
// fixture starts a global game, adds an outlaw player by hand and writes known offsets into the
// constants tables. Its Render helper draws into a fresh layered item and copies the entries into
// plain values for the test to compare. The constants, the painter and the game are globals, so
// whatever SetUp changes there has to be undone in TearDown.
class OutlawUnit : public Entity, public IOutlaw, public IMinorFactionOwned, public IPlayerOwned {
public:
    // Entity is the first base, so it is already built when the three parts receive this.
    OutlawUnit() : IOutlaw(this), IMinorFactionOwned(this), IPlayerOwned(this) {}
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    int GetMinorFactionOwnerIndexKnownTo(int) const override { return faction; }
    int GetPlayerOwnerIndexKnownTo(int) const override { return owner; }
    // With -1 the second entry comes out empty, which the loop over the places relies on.
    int faction = -1;
    int owner = -1;
};

class NPCOutlawBadge : public testing::Test {
protected:
    void SetUp() override {
        g_WindowPainter->Flush();
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
        // The outlaws' own player.
        outlaws = game.CreateInGlobalGame("HeadlessPlayer");
        ASSERT_NE(outlaws, nullptr);
        outlaws->GetIPlayerPtr()->SetIndex(10);
        outlaws->GetIPlayerPtr()->SetNPCType(NPCType::Rebel);
        g_Game->GetGalaxy().GetPlayerSystem()->npcPlayers.PushBack(outlaws);
        // Both tables are copied before the loop overwrites them, as they belong to the global
        // constants.
        savedOutlaw = g_GameplayConstants->driftmarchData.npcIconOffsets;
        savedFaction = g_GameplayConstants->lesserholdsData.npcIconOffsets;
        for (int type = 0; type < NPCIconType::Count; ++type) {
            // The offsets differ by place and by axis, so a wrong index or swapped axes moves the
            // badge elsewhere: place 0 gets (10, -1), place 2 gets (30, -3).
            g_GameplayConstants->driftmarchData.npcIconOffsets[type].xOffset = 10 * (type + 1);
            g_GameplayConstants->driftmarchData.npcIconOffsets[type].yOffset = -(type + 1);
            g_GameplayConstants->lesserholdsData.npcIconOffsets[type].xOffset = 0;
            g_GameplayConstants->lesserholdsData.npcIconOffsets[type].yOffset = 0;
        }
        unit.isOutlaw = true;
    }
    // The player list is reached through g_Game, so it is emptied while the game is still running.
    void TearDown() override {
        g_GameplayConstants->driftmarchData.npcIconOffsets = savedOutlaw;
        g_GameplayConstants->lesserholdsData.npcIconOffsets = savedFaction;
        g_Game->GetGalaxy().GetPlayerSystem()->npcPlayers.Clear();
        g_WindowPainter->Flush();
        game.StopGlobalGame();
    }
    struct Entry {
        int kind;
        Rectangle area;
        float alpha;
    };
    std::vector<Entry> Render(int iconType) {
        WindowPainter::LayeredItem item;
        NPCIcon::Render(item, Rectangle{100, 100, 132, 132}, &unit, 1, iconType, 0.5f);
        std::vector<Entry> entries;
        for (const auto& entry : item.entries) {
            // An entry that is not a brush keeps alpha -1, which cannot be mistaken for a drawn
            // alpha.
            Entry e{entry.kind, {}, -1.0f};
            if (entry.kind == LayerEntryKind::Brush) {
                // The entry holds just an index; area and colour lie in the painter, so this
                // lookup has to come before the next Flush.
                const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(entry.index);
                e.area = info.area;
                e.alpha = info.colour.a;
            }
            entries.push_back(e);
        }
        return entries;
    }

    HeadlessGame game;
    OutlawUnit unit;
    Entity* outlaws = nullptr;
    FixedArray<NPCIconOffset, NPCIconType::Count> savedOutlaw, savedFaction;
};

TEST_F(NPCOutlawBadge, TheOutlawBadgeComesFirstInEveryPlaceMovedByThatPlacesOffset) {
    for (int type = 0; type < NPCIconType::Count; ++type) {
        const std::vector<Entry> entries = Render(type);
        ASSERT_EQ(entries.size(), 2u) << type;
        EXPECT_EQ(entries[0].kind, LayerEntryKind::Brush) << type;
        const int dx = 10 * (type + 1), dy = -(type + 1);
        // For place 0 this is {110, 99, 142, 131}: the badge is shifted but keeps its 32 by 32
        // size.
        EXPECT_EQ(entries[0].area, (Rectangle{100 + dx, 100 + dy, 132 + dx, 132 + dy})) << type;
        EXPECT_FLOAT_EQ(entries[0].alpha, 0.5f) << type;
        EXPECT_EQ(entries[1].kind, LayerEntryKind::Empty) << type;
    }
    // Held by a minor faction as well, seen as owned by another: both badges, the outlaw's first.
    unit.faction = 1;
    unit.owner = 2;
    const std::vector<Entry> both = Render(NPCIconType::HUDIcon);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].kind, LayerEntryKind::Brush);
    // The corner (130, 97) is (100, 100) plus (30, -3), the offset written for place 2.
    EXPECT_EQ(both[0].area, (Rectangle{130, 97, 162, 129}));
    EXPECT_EQ(both[1].kind, LayerEntryKind::Brush);
    EXPECT_EQ(both[1].area, (Rectangle{100, 100, 132, 132}));
    // No longer an outlaw: the first entry is empty.
    unit.isOutlaw = false;
    const std::vector<Entry> faction = Render(NPCIconType::HUDIcon);
    ASSERT_EQ(faction.size(), 2u);
    // The outlaw's entry stays in the item as an empty one, so the faction badge keeps the second
    // position.
    EXPECT_EQ(faction[0].kind, LayerEntryKind::Empty);
    EXPECT_EQ(faction[1].kind, LayerEntryKind::Brush);
}

}  // namespace
}  // namespace Zorv::Testing
