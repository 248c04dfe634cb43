// The default bindings input by input: which inputs start bound, to which device, and with
// which modifier keys each of their keyboard bindings must be held.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

// Alt 1, Ctrl 2, Shift 4.
enum Modifiers { None = 0, Alt = 1, Ctrl = 2, Shift = 4 };

// Copies character by character with a plain cast, which keeps a name intact only while it is
// ASCII, as the names in the tables are. A null pointer gives an empty string.
std::string Narrow(const Char* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text) out.push_back(static_cast<char>(*text));
    return out;
}

// Both ends are included: the range 0 to 9 makes ten entries, ending in "0" to "9". A name already
// in the table gets the new modifiers without notice.
void AddRange(std::map<std::string, int>& table, const std::string& prefix, int first, int last, int modifiers) {
    for (int i = first; i <= last; ++i) table[prefix + std::to_string(i)] = modifiers;
}

// Builds the expected table by name first, then walks all input ids and sorts each into one of
// three groups: bound to the keyboard, bound to the mouse, or unbound. An id found in neither
// table must have no binding, so a new default binding fails here until its name is added.
TEST(DefaultBindingModifiers, EachBoundInputHasItsModifiersAndEveryOtherStartsUnbound) {
    std::map<std::string, int> keyboard;
    for (const char* name :
         {"TakeScreenShot", "ActionTogglePaused", "ActionIncreaseGameSpeed", "ActionDecreaseGameSpeed",
          "ActionCycleSubSelected", "ActionDoEscapeAction", "ActionOpenGameMenuScreen", "ActionOpenPlayerScreen",
          "ActionOpenResearchScreen", "ActionOpenMarketScreen", "ActionOpenPirateScreen",
          "ActionOpenNetworkStatusScreen", "ActionOpenRelationshipsScreen", "ActionSellMetal", "ActionSellCrystal",
          "ActionIncreaseBountyOnHighestEnemy", "ActionCameraZoomIn", "ActionCameraZoomOut",
          "ActionCameraZoomInstantWithContext", "ActionCameraStrafeLeft", "ActionCameraStrafeRight",
          "ActionCameraStrafeUp", "ActionCameraStrafeDown", "ActionCameraToggleFreeLook",
          "ActionCameraToggleZoomToCursor", "ACTION_RESPOND_TO_GALAXYEVENT", "ActionToggleIsAutoPlaceModuleActive",
          "ActionToggleEmpireWindowStacked", "ActionCollapseAllEmpireWindowNodes",
          "ActionExpandSelectedEmpireWindowNode", "ActionPing", "ActionToggleVoiceChat", "DEBUGMENU_INCREMENTITEM",
          "DEBUGMENU_DECREMENTITEM", "DEBUGMENU_NEXT", "DEBUGMENU_PREV", "DEBUG_ATTEMPT_SINGLESTEP",
          "DebugNextMusicTrack", "ShowAllBars", "ShowAllNames", "ShowWeaponRanges", "ShowTacticalGrid",
          "ShowTravelLines", "ShowPlanetConnections"}) {
        keyboard[name] = None;
    }
    AddRange(keyboard, "ActionCameraZoomInstant", 0, 2, None);
    AddRange(keyboard, "ActionSelectHotKeyGroup", 0, 9, None);
    for (const char* name :
         {"TOGGLE_FULLSCREEN", "ActionToggleShowInfoCards", "ActionToggleShowConnections", "ActionToggleShowNames",
          "ActionToggleShowMainViewIcons", "ActionToggleTeamColors", "SelectOwnedColonyShips",
          "SelectOwnedScoutShips", "SelectOwnedCapitalShips", "SelectOwnedStarbases", "SelectOwnedEnvoys",
          "SelectOwnedPlanetsWithResourceAsteroids", "SelectOwnedPlanetsWithFactories",
          "SelectOwnedPlanetsWithUpgrades", "SelectOwnedPlanetsWithCivilianSlots", "SelectPlanetsWithArtifacts"}) {
        keyboard[name] = Alt;
    }
    for (const char* name : {"ActionCycleSubSelectedReverse", "ActionBuyMetal", "ActionBuyCrystal",
                             "ActionRemoveAllPinned", "ActionExpandAllEmpireWindowNodes"}) {
        keyboard[name] = Ctrl;
    }
    AddRange(keyboard, "ActionMapHotKeyGroup", 0, 9, Ctrl);
    for (const char* name :
         {"ActionOpenRenameWindow", "ActionCreateFleet", "ActionRetreat", "ActionToggleScuttle", "ActionToggleIsPinned"}) {
        keyboard[name] = Shift;
    }
    for (const char* name :
         {"ToggleHUD", "ToggleQuickNPCWindow", "TakeHighResScreenShot", "DEBUGMENU_TOGGLEOPENCLOSE", "ToggleDebugMenu",
          "DEBUG_TOGGLE_DISABLEMINIMUMDISTANCETOTARGET", "DebugToggleProfiler", "DebugToggleEntityState",
          "DebugToggleEntityIDs", "DEBUG_TOGGLEPLAYERAI", "DEBUG_IGNORESENSORS"}) {
        keyboard[name] = Ctrl | Shift;
    }
    // Each pair of digits gives two inputs on the same slot, the left click without a modifier and
    // the right click with Ctrl: 20 entries from 10 pairs.
    for (const char* column : {"00", "10", "20", "30", "40", "01", "11", "21", "31", "41"}) {
        keyboard[std::string("LeftClickActionGridButton") + column] = None;
        keyboard[std::string("RightClickActionGridButton") + column] = Ctrl;
    }
    // Each value is the device followed by the input's number on that device, so the scroll wheel
    // is axis 2 and CURSOR_BUTTON_2 is button 2.
    const std::map<std::string, std::pair<int, int>> mouse = {
        {"CURSOR_MOVE_X", {Device::MOUSE_AXIS, 0}},      {"CURSOR_MOVE_Y", {Device::MOUSE_AXIS, 1}},
        {"SCROLLWHEEL", {Device::MOUSE_AXIS, 2}},        {"CURSOR_BUTTON_0", {Device::MOUSE_BUTTONS, 0}},
        {"CURSOR_BUTTON_1", {Device::MOUSE_BUTTONS, 1}}, {"CURSOR_BUTTON_2", {Device::MOUSE_BUTTONS, 2}},
    };
    // 124 keyboard names and 6 mouse names. A name listed twice under the keyboard would be merged
    // by the map, and the sum would fall short of 130.
    ASSERT_EQ(keyboard.size() + mouse.size(), 130u);

    UserInputSystem system;
    system.SetDefaultMappings();
    int seen = 0;
    for (int id = 0; id < U::kCount; ++id) {
        const std::string name = Narrow(U::ToString(id));
        const auto& list = system.m_UserInputMappings[id].m_Mappings;
        if (const auto key = keyboard.find(name); key != keyboard.end()) {
            ++seen;
            // Without this check an input that lost its bindings would pass, since the loop below
            // would have nothing to compare.
            ASSERT_FALSE(list.IsEmpty()) << name;
            for (int i = 0; i < list.Size(); ++i) {
                const auto& m = list[i];
                EXPECT_EQ(m.device, Device::KEYBOARD) << name;
                // Packs the three flags into one number to compare: Ctrl and Shift held give 2 | 4
                // = 6, no modifier gives 0. An input may have several keys, but all of them must
                // carry the same modifiers.
                const int modifiers = (m.isAltDown ? Alt : 0) | (m.isCtrlDown ? Ctrl : 0) | (m.isShiftDown ? Shift : 0);
                EXPECT_EQ(modifiers, key->second) << name;
            }
        } else if (const auto button = mouse.find(name); button != mouse.end()) {
            ++seen;
            // Unlike the keyboard inputs, a mouse input must have exactly one binding, which also
            // makes list[0] valid below.
            ASSERT_EQ(list.Size(), 1) << name;
            EXPECT_EQ(list[0].device, button->second.first) << name;
            EXPECT_EQ(list[0].deviceInputID, button->second.second) << name;
            EXPECT_FALSE(list[0].isAltDown || list[0].isCtrlDown || list[0].isShiftDown) << name;
        } else {
            EXPECT_TRUE(list.IsEmpty()) << name << " starts bound";
        }
    }
    // Catches what the size check can't: a misspelled name still counts among the 130 entries but
    // matches no id, so seen would stop at 129. The id that was meant would also be reported as
    // starting bound.
    EXPECT_EQ(seen, 130);
}

}  // namespace
}  // namespace Zorv
