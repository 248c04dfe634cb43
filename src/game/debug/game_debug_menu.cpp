/*
 * Builds the debug menu's page tree in the constructor and finds pages, lines and toggles in it by
 * their text. Pages hold bare pointers, so the objects made here are kept alive by ownToggles and
 * ownItems, while other toggles are borrowed from the code that reads them. Five toggles are also
 * published to the engine and game through query functions, which the destructor withdraws again.
 * Each search flattens the tree with CollectPages, first from root and then from steam, which the
 * constructor links to no other page. FindToggle puts a locked cache in front of that walk and
 * empties it when the version of the page lines changes.
 */
#include "game/debug/game_debug_menu.h"

#include "engine/debug/assert.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/texture_system.h"

#include "game/core/simulation_debug_values.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/debug/game_debug_menu_spawn.h"
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

// Declared ahead because FindItem calls it before its definition further down in the same unnamed
// namespace.
void CollectPages(DebugMenuPage* page, std::vector<DebugMenuPage*>& pages);

// The "Ignore Asserts" toggle of the menu that answers the assertion reports.
const BoolDebugMenuItem* g_IgnoreAssertsToggle = nullptr;
// The value is read at each call, so flipping the line in the menu takes effect with the next
// assertion. Without a menu the pointer is null and the answer is false.
bool AreAssertsIgnoredByMenu() { return g_IgnoreAssertsToggle != nullptr && g_IgnoreAssertsToggle->value; }

// The rendering toggles of the menu that the drawing parts ask.
const BoolDebugMenuItem* g_RenderMipMapDebugToggle = nullptr;
// These pointers are set by the constructor and cleared by the destructor. They sit at namespace
// scope because the query functions below take no argument and so have no menu object to ask.
const BoolDebugMenuItem* g_ShowEntityShieldToggle = nullptr;
const BoolDebugMenuItem* g_ShowElevatorConnectionsToggle = nullptr;
const BoolDebugMenuItem* g_HotloadTexturesToggle = nullptr;
// A null toggle counts as off, which covers the time before a menu exists and after it is gone.
bool IsOn(const BoolDebugMenuItem* toggle) { return toggle != nullptr && toggle->value; }
// Each published toggle needs a function of its own, since the function itself is all that tells
// the caller's question apart.
bool IsRenderMipMapDebugOnInMenu() { return IsOn(g_RenderMipMapDebugToggle); }
bool IsShowEntityShieldOnInMenu() { return IsOn(g_ShowEntityShieldToggle); }
bool IsShowElevatorConnectionsOnInMenu() { return IsOn(g_ShowElevatorConnectionsToggle); }
bool IsHotloadTexturesOnInMenu() { return IsOn(g_HotloadTexturesToggle); }

// A null text matches nothing, not even another null. The searches depend on this, because a line
// that writes its own text may have a null text member.
bool SameText(const Char* a, const Char* b) {
    if (a == nullptr || b == nullptr) return false;
    return StringLibrary::Compare(a, b) == 0;
}

}  // namespace

// The initialiser list gives each page its title and starts the menu's own switches as off; the
// body then fills the pages. Lines are added in the order in which the searches will meet them, so
// moving one can change which of two equal texts is found first. A page can be linked before it
// has lines, because the link is its address.
GameDebugMenu::GameDebugMenu()
    : root(this, u"Root", u"Root"),
      changeGalaxy(this, u"Change Galaxy", u"Change Galaxy"),
      overrides(this, u"Overrides", u"Overrides"),
      changeEntity(this, u"Change Entity", u"Change Entity"),
      changePlayer(this, u"Change Player", u"Change Player"),
      changeAI(this, u"Change AI", u"Change AI"),
      spawnEntity(this, u"Spawn Entity", u"Spawn Entity"),
      spawnRandomEvent(this, u"Spawn Random Event", u"Spawn Random Event"),
      overlays(this, u"Overlays", u"Overlays"),
      entityInfo(this, u"Entity Info", u"Entity Info"),
      playerInfo(this, u"Player Info", u"Player Info"),
      rendering(this, u"Rendering", u"Rendering"),
      changeSkybox(this, u"Change Skybox", u"Change Skybox"),
      windows(this, u"Windows", u"Windows"),
      camera(this, u"Camera", u"Camera"),
      userInput(this, u"User Input", u"User Input"),
      sound(this, u"Sound", u"Sound"),
      playEffectSound(this, u"Play Effect Sound", 0),
      playWeaponSound(this, u"Play Weapon Sound", 1),
      playDialogueSound(this, u"Play Dialogue Sound", 2),
      playUISound(this, u"Play UI Sound", 3),
      playMusic(this, u"Play music", 4),
      dump(this, u"Dump", u"Dump"),
      settings(this, u"Settings", u"Settings"),
      network(this, u"Network", u"Network"),
      changeAsteroids(this, u"Change Asteroids", u"Change Asteroids"),
      changeDustClouds(this, u"Change DustClouds", u"Change DustClouds"),
      steam(this, u"Steam", u"Steam"),
      showWindowAreas(u"Show Window Areas", false),
      showWindowStatus(u"Show Window Status", false),
      showBrushesUnderCursor(u"Show Brushes Under Cursor", false),
      showBrushesRendered(u"Show Brushes Rendered", false),
      stopAllSounds(u"Stop all sounds", false),
      hotloadTextures(u"Hotload Diffuse Textures", false) {
    // Direct lines of the start page. The steam page is not among them, so a walk that begins at
    // root does not meet it and the searches have to start from it separately.
    root.AddItem(&changeGalaxy);
    root.AddItem(&overlays);
    root.AddItem(&entityInfo);
    root.AddItem(&playerInfo);
    root.AddItem(&rendering);
    root.AddItem(&windows);
    root.AddItem(&camera);
    root.AddItem(&userInput);
    root.AddItem(&sound);
    root.AddItem(&dump);
    root.AddItem(&settings);
    root.AddItem(&network);
    root.AddItem(Toggle(u"Crash Game"));
    // This call makes the toggle, and the lookup by the same text just below gets the same object
    // back. The line on the page and the assertion query therefore share one value.
    root.AddItem(Toggle(u"Ignore Asserts"));
    // While the option is on, a failed assertion is not reported.
    g_IgnoreAssertsToggle = Toggle(u"Ignore Asserts");
    // Registered after the pointer is set, so the first question asked already sees the menu's
    // toggle.
    SetIgnoreAssertsQuery(&AreAssertsIgnoredByMenu);
    // The ship effect served for mip-map debugging, the selected entities' shields, the
    // elevators' links and the reload of requested textures follow the rendering toggles.
    g_RenderMipMapDebugToggle = Toggle(u"Render MipMap Debug");
    // Made here, before the Entity Info page asks for the same label and receives this object. The
    // text must match in both places; a different spelling would create a second toggle that the
    // query never reads.
    g_ShowEntityShieldToggle = Toggle(u"Show Entity Shield");
    // The Rendering page later shows this same object under the same label.
    g_ShowElevatorConnectionsToggle = Toggle(u"Show Elevator Connections");
    SetRenderMipMapDebugQuery(&IsRenderMipMapDebugOnInMenu);
    SetShowEntityShieldQuery(&IsShowEntityShieldOnInMenu);
    SetShowElevatorConnectionsQuery(&IsShowElevatorConnectionsOnInMenu);
    // This switch is a member of the menu, so its address is taken directly and no lookup by label
    // is involved.
    g_HotloadTexturesToggle = &hotloadTextures;
    SetHotloadTexturesQuery(&IsHotloadTexturesOnInMenu);

    // The page gets a bare pointer and Own keeps the object alive. An item made with new and added
    // without Own would have no owner in this class.
    changeGalaxy.AddItem(Own(new SetupQuickPlayDebugMenuItem()));
    // The nested pages are linked here while still empty and receive their lines further down.
    changeGalaxy.AddItem(&overrides);
    changeGalaxy.AddItem(&changeEntity);
    changeGalaxy.AddItem(&changePlayer);
    changeGalaxy.AddItem(&changeAI);
    changeGalaxy.AddItem(&spawnEntity);
    changeGalaxy.AddItem(Own(new SingleStepDebugMenuItem()));
    changeGalaxy.AddItem(Own(new AutoSingleStepDebugMenuItem()));
    changeGalaxy.AddItem(Toggle(u"Take ScreenShot On SingleStep"));
    changeGalaxy.AddItem(Own(new ChangeBuildSpeedDebugMenuItem()));
    changeGalaxy.AddItem(Own(new ChangeCultureSpeedDebugMenuItem()));
    changeGalaxy.AddItem(Own(new ChangeIncomeSpeedDebugMenuItem()));
    changeGalaxy.AddItem(Own(new ChangeResearchSpeedDebugMenuItem()));
    changeGalaxy.AddItem(Own(new ChangeShipPhysicsSpeedDebugMenuItem()));
    changeGalaxy.AddItem(Own(new ChangeFleetSupplyScalarDebugMenuItem()));
    changeGalaxy.AddItem(&spawnRandomEvent);
    // This toggle belongs to other code and is borrowed by address, like the others reached
    // through a getter. It must stay alive for as long as the page can be walked.
    changeGalaxy.AddItem(&GetUseOptimizationsToggle());

    // Besides holding a value, this toggle calls a function when it is activated. The hook lives
    // on the shared toggle, so each new menu sets it again.
    GetAllEntitiesDetectedToggle().onActivate = &ActivateForceAllEntitiesDetected;
    overrides.AddItem(&GetAllEntitiesDetectedToggle());
    overrides.AddItem(&GetDamageDisabledToggle());
    overrides.AddItem(&GetHyperspaceDisabledToggle());
    overrides.AddItem(&GetInstantBuildTimesToggle());
    overrides.AddItem(&GetInstantAbilityCooldownsToggle());
    overrides.AddItem(&GetNoSlotRestrictionsToggle());
    overrides.AddItem(&GetInfiniteAntiMatterToggle());
    overrides.AddItem(&GetMaxPlanetPopulationToggle());
    overrides.AddItem(&GetWeaponsDisabledToggle());

    changeEntity.AddItem(Own(new DamageEntityDebugMenuItem()));
    changeEntity.AddItem(Own(new KillEntityDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCPiratesDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCRebelsDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCOccupationVictoryDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCMadQuorathDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCMilitiaDebugMenuItem()));
    changeEntity.AddItem(Own(new KillAllNPCMinorFactionDebugMenuItem()));
    changeEntity.AddItem(Own(new SpawnPirateRaidDebugMenuItem()));
    changeEntity.AddItem(Own(new ColonizePlanetDebugMenuItem()));
    changeEntity.AddItem(Own(new CultureFlipPlanetDebugMenuItem()));
    changeEntity.AddItem(Own(new GiveEntityExperienceDebugMenuItem()));
    changeEntity.AddItem(Own(new GiveEntityMaxPlanetUpgradesDebugMenuItem()));
    changeEntity.AddItem(Own(new RemoveAllBuffsDebugMenuItem()));
    changeEntity.AddItem(Own(new DoPhysicsTestBedDebugMenuItem()));
    changeEntity.AddItem(&changeAsteroids);
    changeEntity.AddItem(&changeDustClouds);
    changeEntity.AddItem(Own(new RotateEntityDebugMenuItem()));

    // The pointer is kept because the Sound page shows the very same item further down. This line
    // must run first, or that page would be given a null item.
    changePlayer.AddItem(changeActivePlayer = Own(new ChangeActivePlayerDebugMenuItem()));
    changePlayer.AddItem(Own(new ChangeActivePlayerIsAIDebugMenuItem()));
    changePlayer.AddItem(Own(new ChangePlayerRaceDebugMenuItem()));
    changePlayer.AddItem(Own(new ChangePlayerColorDebugMenuItem()));
    changePlayer.AddItem(Own(new ChangePlayerThemeDebugMenuItem()));
    changePlayer.AddItem(Own(new ChangePlayerPictureDebugMenuItem()));
    changePlayer.AddItem(Own(new GivePlayerResourcesDebugMenuItem()));
    changePlayer.AddItem(Own(new GivePlayerCreditsDebugMenuItem()));
    changePlayer.AddItem(Own(new GivePlayerMaxResearchLevelsDebugMenuItem()));

    // The four toggles here are borrowed; the lines after them are actions created for this menu
    // and handed to Own.
    changeAI.AddItem(&GetAIDisabledToggle());
    changeAI.AddItem(&GetAutoCastDisabledToggle());
    changeAI.AddItem(&GetAutoAttackDisabledToggle());
    changeAI.AddItem(&GetAIAlwaysAcceptAlliancesToggle());
    changeAI.AddItem(Own(new AIGiveRelationshipDebugMenuItem()));
    changeAI.AddItem(Own(new AITakeRelationshipDebugMenuItem()));
    changeAI.AddItem(Own(new AIGiveEnvoyBonusDebugMenuItem()));
    changeAI.AddItem(Own(new AIGiveQuestDebugMenuItem()));
    changeAI.AddItem(Own(new AIForceSendHostileFleetArrivedTauntDebugMenuItem()));

    // The label is also the key by which FindToggle finds the toggle. Changing the text here means
    // changing it wherever the toggle is asked for, or the search returns null.
    overlays.AddItem(Toggle(u"Show FPS"));
    overlays.AddItem(Toggle(u"Show Profiler"));
    overlays.AddItem(Toggle(u"Show Memory"));
    overlays.AddItem(Toggle(u"Show EntityType Counts"));
    overlays.AddItem(Toggle(u"Show Times"));
    overlays.AddItem(Toggle(u"Show Network State"));
    overlays.AddItem(Toggle(u"Show Commands"));
    overlays.AddItem(Toggle(u"Show Client Update Status"));
    overlays.AddItem(Toggle(u"Show Effect Stats"));
    overlays.AddItem(Toggle(u"Show Particle Stats"));
    overlays.AddItem(Toggle(u"Show Bloom Composition Steps"));
    overlays.AddItem(Toggle(u"Show Shaders"));
    overlays.AddItem(Toggle(u"Show Direct3D Setup"));
    overlays.AddItem(Toggle(u"Show Textures"));
    // This toggle and the music one below are shown on the Sound page too. Toggle returns the same
    // object there, so switching it on one page switches it on both.
    overlays.AddItem(Toggle(u"Show Sounds"));
    overlays.AddItem(Toggle(u"Show Music"));
    overlays.AddItem(Toggle(u"Show Entity Create Counts"));
    overlays.AddItem(Own(new ResetEntityCreateCountsDebugMenuItem()));
    overlays.AddItem(Toggle(u"Show Market status"));

    entityInfo.AddItem(Toggle(u"Show Entity Internals"));
    entityInfo.AddItem(Toggle(u"Show Spatial Sphere"));
    entityInfo.AddItem(Toggle(u"Show Bounding Box"));
    // Returns the toggle made near the top of the constructor, the one that the entity shield
    // query reads.
    entityInfo.AddItem(Toggle(u"Show Entity Shield"));
    entityInfo.AddItem(Toggle(u"Show Far Orbit Sphere"));
    entityInfo.AddItem(&GetShowMovementStateToggle());
    entityInfo.AddItem(Toggle(u"Show Movement Path"));
    entityInfo.AddItem(&GetShowFormationConnectionsToggle());
    entityInfo.AddItem(&GetShowFleetConnectionsToggle());
    entityInfo.AddItem(&GetShowPhysicsVelocityToggle());
    entityInfo.AddItem(&GetShowPhysicsDestinationToggle());
    entityInfo.AddItem(&GetShowPhysicsOtherToggle());
    entityInfo.AddItem(&GetShowOrdersToggle());
    entityInfo.AddItem(Toggle(u"Show Target Lines"));
    entityInfo.AddItem(Toggle(u"Show Pre Auto Attack Positions"));
    entityInfo.AddItem(Toggle(u"Show Hangar Points"));
    entityInfo.AddItem(Toggle(u"Show Weapon State"));
    entityInfo.AddItem(Toggle(u"Show Weapon Ranges"));
    entityInfo.AddItem(Toggle(u"Show Asteroids"));
    entityInfo.AddItem(Toggle(u"Show Dust Clouds"));
    entityInfo.AddItem(&GetShowSpatialGridToggle());
    entityInfo.AddItem(Toggle(u"Show Point of Approach"));
    entityInfo.AddItem(Toggle(u"Show Distances"));
    entityInfo.AddItem(Toggle(u"Show Entry Vehicle Positions"));
    entityInfo.AddItem(Toggle(u"Show Entity IDs"));
    entityInfo.AddItem(Toggle(u"Show Mesh Points"));
    entityInfo.AddItem(Toggle(u"Show IShipBuilder Info"));
    // Unlike its neighbours this label is written as an identifier. It is still the lookup key, so
    // tidying it for display would break searches that use the present text.
    entityInfo.AddItem(Toggle(u"showClosestAdjacentPlanetsInEmpireThatAreColonizeable"));
    entityInfo.AddItem(Toggle(u"showClosestAdjacentPlanetsInEmpireThatAreAttackable"));
    entityInfo.AddItem(Toggle(u"showAllThreatenedFrontierPlanetsInEmpire"));

    playerInfo.AddItem(Toggle(u"Show Mission Queue"));
    playerInfo.AddItem(Toggle(u"Show Fleet Comparison"));
    playerInfo.AddItem(Toggle(u"Show Combat State"));
    playerInfo.AddItem(Toggle(u"Show Economy"));
    playerInfo.AddItem(Toggle(u"Show Spending"));
    playerInfo.AddItem(Toggle(u"Show Build Lists"));
    playerInfo.AddItem(Toggle(u"Show Savings"));
    playerInfo.AddItem(Toggle(u"Show Research"));
    playerInfo.AddItem(Toggle(u"Show Diplomacy AI"));
    playerInfo.AddItem(Toggle(u"Show Pirates"));

    // A page placed among toggles: it opens a further level, and CollectPages descends into it
    // before going on to the next page.
    rendering.AddItem(&changeSkybox);
    rendering.AddItem(Toggle(u"Show GreenScreen"));
    rendering.AddItem(&GetAllEntitiesVisibleToggle());
    rendering.AddItem(&GetForceMeshVisibleStarToggle());
    rendering.AddItem(&GetForceMeshVisiblePlanetToggle());
    rendering.AddItem(&GetForceMeshVisibleOtherToggle());
    rendering.AddItem(Toggle(u"Show Bottom Bar"));
    rendering.AddItem(Toggle(u"Show Top Bar"));
    rendering.AddItem(Toggle(u"Show Chat Window"));
    rendering.AddItem(Toggle(u"Show Playback Window"));
    rendering.AddItem(Toggle(u"Show Linear Path Effects"));
    rendering.AddItem(Toggle(u"Show Elevator Connections"));
    // The same object that the mip-map query reads, found again by its label.
    rendering.AddItem(Toggle(u"Render MipMap Debug"));
    rendering.AddItem(&hotloadTextures);
    rendering.AddItem(Toggle(u"Show Shadow Texture"));

    // The window switches are members rather than named toggles because the WindowDebugSwitches
    // overrides return their values directly, without any search.
    windows.AddItem(&showWindowAreas);
    windows.AddItem(&showWindowStatus);
    windows.AddItem(Toggle(u"Show Window Overlay"));
    windows.AddItem(Toggle(u"Show Window Tab Order"));
    windows.AddItem(&showBrushesUnderCursor);
    windows.AddItem(&showBrushesRendered);
    windows.AddItem(Toggle(u"Show FrontEnd Status"));
    // The assignment sits inside the call because Own returns the base type. Taking the result of
    // new keeps the exact type that the public member needs.
    windows.AddItem(Own(forceNetworkStatusAction = new ForceEscapeMenuNetworkStatusActionDebugMenuItem()));
    windows.AddItem(Own(showLoadScreen = new ShowLoadScreenDebugMenuItem()));

    camera.AddItem(Toggle(u"MinDistance Disabled"));
    camera.AddItem(Toggle(u"Show State"));
    camera.AddItem(Toggle(u"Show Stored Position"));
    camera.AddItem(Toggle(u"Show Zoom Position"));
    camera.AddItem(Own(new StoreCameraPosDebugMenuItem()));
    camera.AddItem(Own(new ResetCameraAnglesDebugMenuItem()));
    camera.AddItem(Own(new ShakeCameraDebugMenuItem()));

    userInput.AddItem(Toggle(u"Show Cursor HotSpot"));
    userInput.AddItem(Toggle(u"Show Mesh Picking"));
    userInput.AddItem(Toggle(u"Show XInput Status"));
    userInput.AddItem(Toggle(u"Output Console Selection"));
    userInput.AddItem(Toggle(u"Alternate Z Interface"));

    sound.AddItem(Toggle(u"Show Sounds"));
    sound.AddItem(Toggle(u"Show Music"));
    sound.AddItem(Toggle(u"Show valid music tracks"));
    // The five sound pages share one class and differ in their title and in the number, 0 to 4,
    // given in the initialiser list.
    sound.AddItem(&playEffectSound);
    sound.AddItem(&playWeaponSound);
    sound.AddItem(&playDialogueSound);
    sound.AddItem(&playUISound);
    sound.AddItem(&playMusic);
    sound.AddItem(Toggle(u"Skip to next track"));
    sound.AddItem(Toggle(u"Play activeplayer announcement"));
    // The second home of the item made for the Change Player page. It is already owned, so it must
    // not go through Own again: two owners would delete it twice.
    sound.AddItem(changeActivePlayer);
    sound.AddItem(&stopAllSounds);
    sound.AddItem(Own(new PlaySoundStressTestDebugMenuItem()));

    dump.AddItem(Own(new DumpWatchedFilesDebugMenuItem()));
    // Stored with its exact type before Own takes it, so that code outside can reach the dump to
    // write to it and close it. The array only refers to the items; ownItems owns them.
    renderingDumps[0] = new DumpRenderingDebugMenuItem(u"Dump Icon Rendering", u"Dump-IconRendering.txt");
    dump.AddItem(Own(renderingDumps[0]));
    renderingDumps[1] =
        new DumpRenderingDebugMenuItem(u"Dump IconOverlay Rendering", u"Dump-IconOverlayRendering.txt");
    dump.AddItem(Own(renderingDumps[1]));
    renderingDumps[2] = new DumpRenderingDebugMenuItem(u"Dump Window Rendering", u"Dump-WindowRendering.txt");
    dump.AddItem(Own(renderingDumps[2]));
    dump.AddItem(Own(new DumpTexturesDebugMenuItem()));
    dump.AddItem(Own(new DumpMeshesDebugMenuItem()));
    dump.AddItem(Toggle(u"Dump MultiPlayer Updates"));

    // Three lines of one class, told apart by their text and by the second argument.
    network.AddItem(Own(new LagTimeDebugMenuItem(u"Fake Lag to Server", 100)));
    network.AddItem(Own(new LagTimeDebugMenuItem(u"Fake Lag to Clients", 100)));
    network.AddItem(Own(new LagTimeDebugMenuItem(u"Fake Lag of CPU", 1)));
    network.AddItem(Toggle(u"Server Migration - Block New Clients"));
    network.AddItem(Toggle(u"Server Migration - Use Old Server"));
    network.AddItem(&GetForceShowSimulationValuesToggle());

    // These lines can be found by FindItem because it also walks the steam page, although no line
    // of the root tree leads there.
    steam.AddItem(Own(new DumpSteamGlobalStats()));
    steam.AddItem(Own(new ResetSteamPlayerStats()));
    steam.AddItem(Own(new ResetSteamPlayerStatsAndAchievements()));

    // The lines of the network page that hold numbers, and the automatic single step, come
    // with their item family.
    root.Activate(true);
}

// Withdraws each query only if its toggle belongs to this menu. If a newer menu has registered in
// the meantime, the pointers differ and its queries stay in force. The body runs before the
// members are destroyed, so Toggle can still search ownToggles here.
GameDebugMenu::~GameDebugMenu() {
    if (g_IgnoreAssertsToggle == Toggle(u"Ignore Asserts")) {
        // Cleared before the query is withdrawn; a question asked between the two steps gets false
        // and does not touch a toggle about to be destroyed.
        g_IgnoreAssertsToggle = nullptr;
        SetIgnoreAssertsQuery(nullptr);
    }
    if (g_RenderMipMapDebugToggle == Toggle(u"Render MipMap Debug")) {
        g_RenderMipMapDebugToggle = nullptr;
        SetRenderMipMapDebugQuery(nullptr);
    }
    if (g_ShowEntityShieldToggle == Toggle(u"Show Entity Shield")) {
        g_ShowEntityShieldToggle = nullptr;
        SetShowEntityShieldQuery(nullptr);
    }
    if (g_ShowElevatorConnectionsToggle == Toggle(u"Show Elevator Connections")) {
        g_ShowElevatorConnectionsToggle = nullptr;
        SetShowElevatorConnectionsQuery(nullptr);
    }
    // Compared with the member's own address, since this switch is not in ownToggles.
    if (g_HotloadTexturesToggle == &hotloadTextures) {
        g_HotloadTexturesToggle = nullptr;
        SetHotloadTexturesQuery(nullptr);
    }
}

// Looks for the label among the toggles made so far and creates one, switched off, when there is
// none. The pages and the query pointers keep the returned address. It stays valid as the vector
// grows, because growth moves the unique_ptrs and not the toggles they hold.
BoolDebugMenuItem* GameDebugMenu::Toggle(const Char* name) {
    for (const auto& toggle : ownToggles) {
        if (SameText(toggle->label, name)) return toggle.get();
    }
    ownToggles.push_back(std::make_unique<BoolDebugMenuItem>(name, false));
    return ownToggles.back().get();
}

// Takes ownership and returns the same pointer, so the call can be nested inside AddItem. Pass
// each object once only.
DebugMenuItem2* GameDebugMenu::Own(DebugMenuItem2* item) {
    ownItems.push_back(std::unique_ptr<DebugMenuItem2>(item));
    return item;
}

// Tries three ways to match a line: its fixed text, its toggle label, and the leading name in a
// text it writes itself. The first hit in page order wins.
DebugMenuItem2* GameDebugMenu::FindItem(const Char* text) {
    std::vector<DebugMenuPage*> pages;
    CollectPages(&root, pages);
    CollectPages(&steam, pages);
    const int length = StringLibrary::GetLength(text);
    // One scratch buffer serves every line that formats its text, so what it holds is valid only
    // until the next GetText call.
    FixedString<DebugMenuItem2::kTextSize> buffer;
    for (DebugMenuPage* page : pages) {
        for (DebugMenuItem2* item : page->items) {
            if (SameText(item->text, text)) return item;
            // A toggle is judged by its label alone. If that differs, the line is done and its
            // displayed text is not looked at.
            if (const BoolDebugMenuItem* toggle = item->GetToggle()) {
                if (SameText(toggle->label, text)) return item;
                continue;
            }
            // A line that writes its own text starts with its name, padded by spaces.
            if (item->text != nullptr) continue;
            // Formats the line as it would be displayed, which reads the current state of whatever
            // the line shows.
            const Char* shown = item->GetText(buffer.GetBuffer());
            // The length test comes first and keeps the index inside the text. Searching for
            // "QelServerPort" (13 characters) accepts a line starting with that name because
            // position 13 is a padding space. Searching for "QelServer" (9) rejects it, as
            // position 9 holds "P".
            if (shown == nullptr || StringLibrary::GetLength(shown) <= length || shown[length] != u' ') continue;
            FixedString<DebugMenuItem2::kTextSize> name;
            // Cuts off the first length characters so that they can be compared as a whole string
            // with the wanted text.
            StringLibrary::CopySubString(name.GetBuffer(), shown, 0, length);
            if (SameText(name.CStr(), text)) return item;
        }
    }
    return nullptr;
}

namespace {

// Every page reachable from the start pages, each once, in the order met.
void CollectPages(DebugMenuPage* page, std::vector<DebugMenuPage*>& pages) {
    // Stops the recursion where pages link back to one another, which would otherwise never end.
    // The list is shared between the calls for root and steam, so the second start adds only pages
    // not met before.
    for (DebugMenuPage* seen : pages) {
        if (seen == page) return;
    }
    // Recorded before its lines are followed, so a parent precedes its children and a link back to
    // it is recognised. The order goes depth first: Root, Change Galaxy, Overrides, Change Entity,
    // and the pages under Change Entity before Change Player.
    pages.push_back(page);
    for (DebugMenuItem2* item : page->items) {
        // A line that opens no page yields null here and is passed over, as is an empty slot.
        if (DebugMenuPage* child = item != nullptr ? item->GetPage() : nullptr) CollectPages(child, pages);
    }
}

}  // namespace

// Walks the whole tree on each call, without a cache, and returns the first page in walk order
// with that text.
DebugMenuPage* GameDebugMenu::FindPage(const Char* text) {
    std::vector<DebugMenuPage*> pages;
    CollectPages(&root, pages);
    CollectPages(&steam, pages);
    for (DebugMenuPage* page : pages) {
        if (SameText(page->text, text)) return page;
    }
    return nullptr;
}

// Toggles are told apart by address, not by label. "Show Sounds" stands on two pages as one object
// and is listed once, at its first place, while two separate toggles with equal labels would both
// be listed.
std::vector<BoolDebugMenuItem*> GameDebugMenu::GetToggles() {
    std::vector<DebugMenuPage*> pages;
    CollectPages(&root, pages);
    CollectPages(&steam, pages);
    std::vector<BoolDebugMenuItem*> toggles;
    for (DebugMenuPage* page : pages) {
        for (DebugMenuItem2* item : page->items) {
            BoolDebugMenuItem* toggle = item != nullptr ? item->GetToggle() : nullptr;
            if (toggle == nullptr) continue;
            bool seen = false;
            for (BoolDebugMenuItem* other : toggles) seen = seen || other == toggle;
            if (!seen) toggles.push_back(toggle);
        }
    }
    return toggles;
}

// Asked many times a frame: the first toggle met with the label, without building the list;
// the answer is kept until some page's lines change.
BoolDebugMenuItem* GameDebugMenu::FindToggle(const Char* name) {
    // A string view cannot be built from a null pointer, so this test has to come first.
    if (name == nullptr) return nullptr;
    // A view is enough for the lookup because the map's hash and comparison accept one. A hit
    // therefore builds no string.
    const std::u16string_view key(name);
    // Held to the end, search included, so the map, its version and the new entry change together
    // even when several threads ask.
    std::lock_guard<std::mutex> lock(foundTogglesLock);
    // Read before the search: if lines change after this point, the next call sees another version
    // and drops the answer stored below.
    const uint64_t version = DebugMenuPage::GetItemsVersion();
    if (version != foundTogglesVersion) {
        // Stored pointers may refer to lines that have since been removed, so the whole map goes
        // rather than single entries.
        foundToggles.clear();
        foundTogglesVersion = version;
    }
    // Compared with the end of the map and not with null, because a null value is a remembered
    // miss and a valid answer.
    if (const auto found = foundToggles.find(key); found != foundToggles.end()) return found->second;
    BoolDebugMenuItem* toggle = SearchToggle(name);
    // The key is copied into a string of its own, since the caller's text need not outlive the
    // call.
    foundToggles.emplace(std::u16string(key), toggle);
    return toggle;
}

// Returns at the first match in page order. It runs while FindToggle holds the lock, so it must
// not call FindToggle itself: the mutex is not recursive and the thread would wait for itself.
BoolDebugMenuItem* GameDebugMenu::SearchToggle(const Char* name) {
    std::vector<DebugMenuPage*> pages;
    CollectPages(&root, pages);
    CollectPages(&steam, pages);
    for (DebugMenuPage* page : pages) {
        for (DebugMenuItem2* item : page->items) {
            BoolDebugMenuItem* toggle = item != nullptr ? item->GetToggle() : nullptr;
            if (toggle != nullptr && SameText(toggle->label, name)) return toggle;
        }
    }
    return nullptr;
}

}  // namespace Zorv
