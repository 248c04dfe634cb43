// Arbitrary bytes as a window layout file (".window" in the data folder's "Window" folder),
// read by the window definition registry's own load (the main menu's forced archive version
// included) into one of the game's definition classes; the first byte chooses the class and
// whether the file is the main menu's. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "fuzz/fuzz_support.h"
#include "game/render/main_view_overlay_def.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/hudwindows/scuttle_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/support/galaxy_randomizer_window.h"
#include "game/window/support/galaxy_setup_window.h"
#include "game/window/support/player_theme_button.h"
#include "game/window/support/screen_button_def.h"
#include "game/window/support/window_defs.h"

namespace {

using namespace Zorv;

template <class Def>
std::unique_ptr<WindowDef> Make() {
    return std::make_unique<Def>();
}
// The definitions made with the window whose buttons they call; their layouts read alike
// without one.
template <class Def>
std::unique_ptr<WindowDef> MakeWithoutOwner() {
    return std::make_unique<Def>(nullptr);
}

const std::function<std::unique_ptr<WindowDef>()> kDefinitions[] = {
    Make<ScreenButtonDef>,
    Make<ChatWindowDef>,
    Make<GameEventWindowDef>,
    Make<EmpireWindowDef>,
    Make<InfoCardDef>,
    Make<BottomGameEventCategoryButton::Def>,
    Make<UserInputGridDef>,
    Make<HUDIconDef>,
    MakeWithoutOwner<GalaxySetupWindow::Def>,
    MakeWithoutOwner<GalaxyRandomizerWindow::Def>,
    Make<MainViewOverlaySystemDef>,
    Make<VictoryWindowDef>,
    MakeWithoutOwner<TutorialWindow::Def>,
    Make<ScuttleWindowDef>,
    Make<PlayerThemeButtonDef>,
};
constexpr int kDefinitionCount = static_cast<int>(sizeof(kDefinitions) / sizeof(kDefinitions[0]));

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::u16string folder = Fuzz::UseScratchDataFolder("Window");
    const bool isMainMenu = (data[0] & 0x80) != 0;
    const Char* name = isMainMenu ? u"MainMenuScreen" : u"FuzzLayout";
    Fuzz::WriteFile(folder + u"/Window/" + name + u".window", data + 1, size - 1);
    std::unique_ptr<WindowDef> def = kDefinitions[(data[0] & 0x7F) % kDefinitionCount]();
    WindowDefs::WindowDefFile file;
    file.name = name;
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const int openBefore = archives->GetOpenArchiveCount();
    file.LoadDef(def.get(), nullptr);
    if (archives->GetOpenArchiveCount() != openBefore) Fuzz::Fail("an archive was left open");
    return 0;
}
