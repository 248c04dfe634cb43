// The game's debug menu: a tree of pages under "Root" whose lines open further pages, switch
// toggles that other parts of the program read, or act on the running game. The game object
// builds it with the whole tree; the menu starts closed with "Root" current. Toggles that the
// simulation reads live beside their readers and stand on their pages here; the others are
// the menu's own, found by their text. The window toolkit reads the "Windows" page's switches
// through its debug interface.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/debug/debug_menu.h"
#include "engine/window/window_services.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "game/debug/game_debug_menu_spawn.h"

namespace Zorv {

class ShowLoadScreenDebugMenuItem;
class ForceEscapeMenuNetworkStatusActionDebugMenuItem;

class GameDebugMenu : public DebugMenu2, public WindowDebugSwitches {
public:
    // Builds the pages and makes "Root" the current page; the menu starts closed.
    GameDebugMenu();
    // Hands the assertion reports back when this menu answered them.
    ~GameDebugMenu() override;

    bool ShowWindowAreas() const override { return showWindowAreas.value; }
    bool ShowBrushesUnderCursor() const override { return showBrushesUnderCursor.value; }
    bool ShowBrushesRendered() const override { return showBrushesRendered.value; }
    bool ShowWindowStatus() const override { return showWindowStatus.value; }

    // The page with that text, searched from "Root" and the pages no line links to; null
    // when there is none.
    DebugMenuPage* FindPage(const Char* text);
    // The toggle with that name on any page; null when there is none.
    BoolDebugMenuItem* FindToggle(const Char* name);
    // The first line of any page showing that text (a page, toggle label or action); null
    // when there is none.
    DebugMenuItem2* FindItem(const Char* text);
    // Every distinct toggle of the tree, each once, in page order.
    std::vector<BoolDebugMenuItem*> GetToggles();

    DebugMenuPage root;
    DebugMenuPage changeGalaxy;
    DebugMenuPage overrides;
    DebugMenuPage changeEntity;
    DebugMenuPage changePlayer;
    DebugMenuPage changeAI;
    SpawnEntityRootPage spawnEntity;
    SpawnRandomEventPage spawnRandomEvent;
    DebugMenuPage overlays;
    DebugMenuPage entityInfo;
    DebugMenuPage playerInfo;
    DebugMenuPage rendering;
    ChangeSkyboxDebugMenuPage changeSkybox;
    DebugMenuPage windows;
    DebugMenuPage camera;
    DebugMenuPage userInput;
    DebugMenuPage sound;
    PlaySoundDebugMenuPage playEffectSound;
    PlaySoundDebugMenuPage playWeaponSound;
    PlaySoundDebugMenuPage playDialogueSound;
    PlaySoundDebugMenuPage playUISound;
    PlaySoundDebugMenuPage playMusic;
    DebugMenuPage dump;
    ChangeSettingDebugMenuPage settings;
    DebugMenuPage network;
    SelectPlanetAsteroidsPage changeAsteroids;
    SelectPlanetDustCloudsPage changeDustClouds;
    DebugMenuPage steam;

    BoolDebugMenuItem showWindowAreas;
    BoolDebugMenuItem showWindowStatus;
    BoolDebugMenuItem showBrushesUnderCursor;
    BoolDebugMenuItem showBrushesRendered;
    BoolDebugMenuItem stopAllSounds;
    // "Hotload Diffuse Textures": a loaded mesh may be loaded again.
    BoolDebugMenuItem hotloadTextures;

private:
    // The menu's own toggle of that name, made once; a second call gives the same one, so
    // that a toggle shown on two pages is one object.
    BoolDebugMenuItem* Toggle(const Char* name);
    // FindToggle's search over the pages.
    BoolDebugMenuItem* SearchToggle(const Char* name);
    // Keeps an item of the menu's own that acts on the game.
    DebugMenuItem2* Own(DebugMenuItem2* item);

    std::vector<std::unique_ptr<BoolDebugMenuItem>> ownToggles;
    std::vector<std::unique_ptr<DebugMenuItem2>> ownItems;
    // FindToggle's answers (misses too) while no page's lines have changed: the toggles are
    // looked up by name many times a frame. The lock lets loops on worker threads ask too.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<std::u16string, BoolDebugMenuItem*, NameHash, std::equal_to<>> foundToggles;
    uint64_t foundTogglesVersion = 0;
    std::mutex foundTogglesLock;
    DebugMenuItem2* changeActivePlayer = nullptr;

public:
    // "Dump Icon Rendering", "Dump IconOverlay Rendering", "Dump Window Rendering": each open
    // file is closed at the end of the frame's overlay.
    DumpRenderingDebugMenuItem* renderingDumps[3] = {};
    // "Force Show Load Screen"; its owner gives it the loading screen to step.
    ShowLoadScreenDebugMenuItem* showLoadScreen = nullptr;
    // "Force Escape Menu Network Status Action": the action the network-status rows show.
    ForceEscapeMenuNetworkStatusActionDebugMenuItem* forceNetworkStatusAction = nullptr;
};

}  // namespace Zorv
