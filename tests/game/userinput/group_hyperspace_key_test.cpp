// The group-hyperspace key: one command for the selected formation members that switches the
// flag on unless every one of them has it already, then off. Through the input update.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/command/command_system.h"
#include "game/command/types/unit_order_commands.h"
#include "game/core/user_input_id.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

// Sends a key press through a real input update and collects the commands it leaves pending.
// Commands taken out by Sent belong to the caller, who has to delete them.
class GroupHyperspaceKeyTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity",
                                 {{"frigateRoleType \"Envoy\"", "frigateRoleType \"Heavy\""},
                                  {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""}});
    }
    void SetUpGame() override {
        game.AttachCommandSystem();
        system.SetChangeHandler(&system);
    }
    // Frees commands that are still pending, for instance when a tap queued one that no test step
    // collected. This comes before the base teardown because Sent reaches the list through the
    // running game.
    void TearDown() override {
        for (Command* command : Sent()) delete command;
        SelectionFixture::TearDown();
    }
    // Copies the pointers out and then empties the list, so each call returns only what was queued
    // since the last one and no command is handed out twice.
    std::vector<Command*> Sent() {
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        std::vector<Command*> sent;
        for (int i = 0; i < pending.Size(); ++i) sent.push_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // Replaces the input's bindings with a single key that needs no modifier. The first update
    // sees the key go down and the second sees it come up, so the next tap counts as a new press.
    // The binding is removed at the end because each tap uses the same key.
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

TEST_F(GroupHyperspaceKeyTest, OneCommandForTheMembersOnUnlessAllAreOn) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.SelectOnly(a);
    selection.AddEntity(b);
    ASSERT_NE(a->GetIFormationMemberPtr(), nullptr);
    const struct {
        bool first, second;
        bool isEnabled;
    } cases[] = {
        {false, false, true},
        {true, false, true},  // some but not all: on
        {true, true, false},
    };
    for (const auto& c : cases) {
        // Both flags are set by hand in each case: the command is only collected here and not
        // carried out, so the tap itself changes neither member.
        a->GetIFormationMemberPtr()->moveWithFormation = c.first;
        b->GetIFormationMemberPtr()->moveWithFormation = c.second;
        Tap(U::ActionToggleGroupHyperspaceShortCut);
        std::vector<Command*> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.first << c.second;
        // The id is checked before the cast because static_cast doesn't verify the command's real
        // type.
        ASSERT_EQ(sent[0]->commandId, CommandId::SetGroupHyperspaceState);
        const auto& command = static_cast<const SetGroupHyperspaceStateCommand&>(*sent[0]);
        EXPECT_EQ(command.isEnabled, c.isEnabled) << c.first << c.second;
        std::vector<int> ids(command.entityIDs.begin(), command.entityIDs.end());
        // The command may list the members in any order, so both lists are sorted before they are
        // compared.
        std::sort(ids.begin(), ids.end());
        std::vector<int> expected{a->GetEntityID(), b->GetEntityID()};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
        // Deleted last, since the reference used in the checks above points into sent[0].
        for (Command* command : sent) delete command;
    }
}

}  // namespace
}  // namespace Zorv
