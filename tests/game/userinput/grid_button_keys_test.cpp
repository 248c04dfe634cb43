// The grid-button keys, through the input update: each of the twenty names a slot of the
// action grid by its two digits (column, then row) and a button (left or right), and the key
// runs that button's action; an empty button still counts as the key's action for the
// tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/user_input_id.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_input_system.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

// The grid as the keys ask it: one button of one slot holds "ActionPing", every other is
// empty; each question is recorded.
class RecordingSlots : public IActionGridSlots {
public:
    RecordingSlots() : previous(GetActionGridSlots()) { SetActionGridSlots(this); }
    ~RecordingSlots() { SetActionGridSlots(previous); }
    int GetActionGridSlotAction(int x, int y, int button) override {
        asked.push_back({x, y, button});
        return Ask{x, y, button} == ping ? static_cast<int>(UserInputID::ActionPing) : -1;
    }
    struct Ask {
        int x, y, button;
        bool operator==(const Ask&) const = default;
    };
    std::vector<Ask> asked;
    Ask ping{-1, -1, -1};

private:
    IActionGridSlots* previous;
};

class GridButtonKeysTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override {
        game.AttachCommandSystem();
        system.SetChangeHandler(&system);
    }
    void Tap(int id) {
        constexpr int kKey = 0x3B;
        system.m_UserInputMappings[id].m_Mappings.Clear();
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKey, false, false, false);
        input.Press(kKey);
        system.Update();
        input.Release(kKey);
        system.Update();
        system.m_UserInputMappings[id].m_Mappings.Clear();
    }

    Testing::ScriptedInput input;
    UserInputSystem system;
};

TEST_F(GridButtonKeysTest, EachKeyAsksItsSlotByColumnAndRowAndItsButton) {
    RecordingSlots slots;
    for (const char* side : {"Left", "Right"}) {
        for (const char* digits : {"00", "10", "20", "30", "40", "01", "11", "21", "31", "41"}) {
            const std::string name = std::string(side) + "ClickActionGridButton" + digits;
            int id = -1;
            for (int i = 0; i < U::kCount; ++i) {
                if (StringConvert::ToUtf8(U::ToString(i)) == name) id = i;
            }
            ASSERT_NE(id, -1) << name;
            const RecordingSlots::Ask expected{digits[0] - '0', digits[1] - '0', side[0] == 'L' ? 0 : 1};
            // The key runs the action of its own slot and button.
            slots.ping = expected;
            slots.asked.clear();
            Tap(id);
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::Ping) << name;
            for (const auto& ask : slots.asked) EXPECT_TRUE(ask.x == expected.x && ask.y == expected.y) << name;
            EXPECT_EQ(game.GetGalaxy().GetTutorial().GetEvents().actionId, id) << name;
            actions.SetPendingActionState(PendingCursorActionState::None);
            // The same slot's other button holds the action: this key does nothing.
            slots.ping = {expected.x, expected.y, 1 - expected.button};
            Tap(id);
            EXPECT_EQ(Pending().m_State, PendingCursorActionState::None) << name;
            // The empty slot still tells the tutorial the grid button's own id.
            EXPECT_EQ(game.GetGalaxy().GetTutorial().GetEvents().actionId, id) << name;
        }
    }
}

}  // namespace
}  // namespace Zorv
