/*
 * Builds the debug menu's spawn, planet field, sound and skybox pages and carries out the lines on
 * them. Choosing a page usually drops its old lines, makes new ones from the game's current data
 * and then hands over to DebugMenuPage::Activate. Nested pages and lines are given the player
 * selector, kind and definition name picked so far, so the last line can act without looking back
 * up the menu. Targets are read from the selection when a line is chosen, often by walking up from
 * the selected entity to its planet or orbit body. Lines that create entities first ask
 * RefuseDebugItemInNetworkedGame.
 */
#include "game/debug/game_debug_menu_spawn.h"

#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/entity/entity_interfaces.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/types/orders/player_def.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/random_event_defs.h"
#include "game/galaxy/random_event_system.h"
#include "game/galaxy/galaxy.h"
#include "game/player/hud_color.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "game/render/effect/entity_sounds.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/skybox_renderer.h"
#include "game/userinput/selection.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {

// Gives null while there is no session, so callers test the result and need not look at g_Game
// themselves.
PlayerSystem* GetPlayers() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Null and an entity without a child part both give null, so a selection can be passed straight in
// and one test of the result covers both cases.
Entity* ParentOfKind(Entity* entity, int kind) {
    IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(kind, true) : nullptr;
}

// The result points into the entity system's own lists and is no copy: use it within the call and
// do not store it.
const AllDefNameEntitySystemHelper* DefNames() {
    return g_Game != nullptr && g_Game->GetEntitySystem() != nullptr ? &g_Game->GetEntitySystem()->GetAllDefNames() : nullptr;
}

// Two indexed names are settled by index alone. If either index is negative the texts are compared
// instead, so 3 against 3 matches at once, while 3 against -1 depends on the names.
bool SameDefName(const EntityDefName& a, const EntityDefName& b) {
    if (a.GetIndex() >= 0 && b.GetIndex() >= 0) return a.GetIndex() == b.GetIndex();
    return StringLibrary::Compare(a.GetName(), b.GetName()) == 0;
}

}  // namespace

// Resolved when a line is chosen and not when its page is built, so Active follows a change of the
// active player and Random draws anew on each call. -1 means no player could be named.
int SpawnPlayerSelector::ChoosePlayerIndex() const {
    switch (kind) {
        case Fixed:
            return playerIndex;
        case Random: {
            // Any of the ten slots, occupied or not: the ship builder decides what a ship for an
            // empty slot is.
            if (g_Core == nullptr) return -1;
            // A draw of 0.37 becomes 3.7 and is cut to slot 3. The clamp below covers a draw of
            // exactly 1.0, which would otherwise give slot 10.
            const int drawn = static_cast<int>(g_Core->GetRandomStream(1).GetRandomFloat() * 10.0f);
            return drawn > 9 ? 9 : drawn;
        }
        case Active: {
            PlayerSystem* players = GetPlayers();
            return players != nullptr ? players->GetActivePlayerIndex() : -1;
        }
        default:
            return -1;
    }
}

// The text lives in the caller's buffer, and the returned pointer is good for as long as that
// buffer is. The first character is cleared up front so that an unknown kind yields an empty
// string and not whatever the buffer held before.
const Char* SpawnPlayerSelector::GetText(StringLibrary::Buffer buffer) const {
    buffer.m_Buffer[0] = 0;
    switch (kind) {
        case Fixed: {
            PlayerSystem* players = GetPlayers();
            // The name is looked up on each call and not kept in the selector. An empty slot, or
            // an entity without a player part, ends up as "Unknown Player".
            const Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
            const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
            StringLibrary::Format(buffer, u"%s", part != nullptr ? part->name.CStr() : u"Unknown Player");
            break;
        }
        case Random:
            StringLibrary::Format(buffer, u"%s", u"Random Player");
            break;
        case Active:
            StringLibrary::Format(buffer, u"%s", u"Active Player");
            break;
        default:
            break;
    }
    return buffer.m_Buffer;
}

// The item list is emptied before the lines are destroyed, so the page at no point lists a dead
// line. Pointers that Own returned earlier are invalid after this, including those to nested
// pages.
void SelfBuildingDebugMenuPage::DeleteLines() {
    ClearItems();
    ownLines.clear();
}

// Takes over a newly allocated line: ownLines decides how long it lives, AddItem puts it on the
// page. The caller must not delete it or pass it in twice, since two unique_ptrs would then free
// the same line.
DebugMenuItem2* SelfBuildingDebugMenuPage::Own(DebugMenuItem2* item) {
    ownLines.push_back(std::unique_ptr<DebugMenuItem2>(item));
    AddItem(item);
    return item;
}

SpawnShipDebugMenuItem::SpawnShipDebugMenuItem(const SpawnPlayerSelector& selector_, int shipKind_,
                                               const EntityDefName& name)
    : DebugMenuItem2(nullptr), selector(selector_), shipKind(shipKind_), shipDefName(name) {
    // The base class was given null because nameText is not yet constructed when the base
    // constructor runs. The text pointer can be set once the member holds the name, hence this
    // order.
    nameText = name.GetName();
    text = nameText.CStr();
}

// Serves page titles as well as the chat line. An unknown kind trips the assert but still gives an
// empty string, so the Format calls that use the result get a valid pointer.
const Char* SpawnShipDebugMenuItem::GetShipKindName(int shipKind) {
    switch (shipKind) {
        case Titan:
            return u"Titan";
        case CapitalShip:
            return u"CapitalShip";
        case Frigate:
            return u"Frigate";
        default:
            ZV_ASSERT_MSG(false, u"false");
            return u"";
    }
}

void SpawnShipDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    Entity* sub = g_Selection.GetSubSelectedEntity();
    // The body is found through the selected entity's parents, so the selection may be something
    // that belongs to the orbit body.
    Entity* body = ParentOfKind(sub, ParentKind::OrbitBody);
    if (sub == nullptr || body == nullptr) {
        FixedString<128> line;
        line.Format(u"Need orbit body selected to spawn %s.", GetShipKindName(shipKind));
        AddChatTextLine(line.CStr());
        return;
    }
    // The selector is asked at this moment, so choosing a Random line twice can give ships to two
    // different slots.
    IShipBuilder::CreateShipAtBuilder(shipDefName, selector.ChoosePlayerIndex(), -1, false, body, sub, true);
    // The local player sees the new ship's well at once rather than at the next sensor pass.
    IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
    Galaxy* galaxy = body->GetGalaxy();
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    // Null without an orbit body part, a galaxy or an active player. The ship has been requested
    // by then, and just the refresh is left out.
    PlayerOrbitBodyInfo* record = orbitBody != nullptr && local != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(local) : nullptr;
    if (record != nullptr) record->Refresh();
}

// No race pages are made here; they come in Activate. The title is passed as null because GetTitle
// composes it from the selector's current text.
SpawnShipSelectPlayerRacePage::SpawnShipSelectPlayerRacePage(DebugMenu2* menu_, const SpawnPlayerSelector& selector_,
                                                             int shipKind_)
    : SelfBuildingDebugMenuPage(menu_, SpawnShipDebugMenuItem::GetShipKindName(shipKind_), nullptr),
      selector(selector_),
      shipKind(shipKind_) {}

// The player's text goes into a buffer of its own first, since formatting a buffer into itself
// would overwrite the source while reading it. A titan page for the active player reads "Active
// Player:Titan - Select Race".
const Char* SpawnShipSelectPlayerRacePage::GetTitle(StringLibrary::Buffer buffer) {
    FixedString<256> name;
    selector.GetText(name.GetBuffer());
    StringLibrary::Format(buffer, u"%s:%s - Select Race", name.CStr(), SpawnShipDebugMenuItem::GetShipKindName(shipKind));
    return buffer.m_Buffer;
}

// The ship lines are made once, here, because the race page above creates this whole object anew
// each time it is chosen. Without a session or a definition for the race the page keeps its label
// and has no lines.
SpawnShipSelectShipDefNamePage::SpawnShipSelectShipDefNamePage(DebugMenu2* menu_, const SpawnPlayerSelector& selector_,
                                                               int shipKind_, const EntityDefName& race)
    : SelfBuildingDebugMenuPage(menu_, nullptr, nullptr), selector(selector_), shipKind(shipKind_), raceDefName(race) {
    nameText = race.GetName();
    text = nameText.CStr();
    const EntitySystem* entities = g_Game != nullptr ? g_Game->GetEntitySystem() : nullptr;
    const PlayerDef* def = entities != nullptr ? entities->GetPlayerDefByName(raceDefName) : nullptr;
    if (def == nullptr) return;
    const PlayerDefEntities& ships = def->player.entities;
    const auto add = [&](const EntityDefName& name) { Own(new SpawnShipDebugMenuItem(selector, shipKind, name)); };
    switch (shipKind) {
        case SpawnShipDebugMenuItem::Titan:
            for (const EntityDefName& name : ships.titanInfo.page) add(name);
            break;
        case SpawnShipDebugMenuItem::CapitalShip:
            for (const EntityDefName& name : ships.capitalShipInfo.page) add(name);
            break;
        case SpawnShipDebugMenuItem::Frigate:
            for (const EntityDefName& name : ships.frigateInfo.allFrigates) add(name);
            break;
        default:
            break;
    }
}

const Char* SpawnShipSelectShipDefNamePage::GetTitle(StringLibrary::Buffer buffer) {
    FixedString<256> name;
    selector.GetText(name.GetBuffer());
    StringLibrary::Format(buffer, u"%s:%s:%s - Spawn", name.CStr(), SpawnShipDebugMenuItem::GetShipKindName(shipKind),
                          nameText.CStr());
    return buffer.m_Buffer;
}

// Selectable races come first, then the remaining player definitions, leaving out those already
// listed as selectable. With A and B selectable and a full list of A, B, C, the page shows A, B,
// C.
void SpawnShipSelectPlayerRacePage::Activate(bool increment) {
    DeleteLines();
    if (const AllDefNameEntitySystemHelper* names = DefNames()) {
        // Holds pointers into the entity system's name lists, which is enough because the vector
        // is gone when this call ends.
        DynamicVector<const EntityDefName*> races;
        for (const EntityDefName& name : names->allSelectablePlayerDefNames) races.Add(&name);
        for (const EntityDefName& name : names->allPlayerDefNames) {
            bool listed = false;
            for (const EntityDefName& selectable : names->allSelectablePlayerDefNames) {
                listed = listed || SameDefName(name, selectable);
            }
            if (!listed) races.Add(&name);
        }
        for (const EntityDefName* race : races) Own(new SpawnShipSelectShipDefNamePage(menu, selector, shipKind, *race));
    }
    // Comes after the rebuild so that the base page starts from the finished list and not from
    // lines that were just deleted.
    DebugMenuPage::Activate(increment);
}

// The order of selection sets the direction: the planet of the first selected entity launches, the
// planet of the second is the target, and further entities are ignored. With fewer than two
// selected, second stays null and the failure line is posted.
void SpawnCannonShellDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    const Selection::EntityList& selected = g_Selection.GetSelectedEntities();
    Entity* first = nullptr;
    Entity* second = nullptr;
    int index = 0;
    for (Entity* entity : selected) {
        if (index == 0) first = entity;
        if (index == 1) second = entity;
        ++index;
    }
    Entity* from = ParentOfKind(first, ParentKind::Planet);
    Entity* to = ParentOfKind(second, ParentKind::Planet);
    Galaxy* galaxy = from != nullptr ? from->GetGalaxy() : nullptr;
    // Both planets and the galaxy are checked before the shell is created, so a bad selection
    // makes no entity.
    Entity* shell = from != nullptr && to != nullptr && galaxy != nullptr
                        ? galaxy->CreateEntity(EntityDefName(u"CannonShellTech"))
                        : nullptr;
    ICannonShell* part = shell != nullptr ? shell->GetICannonShellPtr() : nullptr;
    // A shell exists only if from was found, so when part is not null from can be used here. The
    // order of the two tests matters for that reason.
    if (part == nullptr || from->GetISpatialPtr() == nullptr) {
        AddChatTextLine(u"Failed to spawn cannon shell.");
        return;
    }
    // The target is passed before the launching planet, and the shell gets the launching planet's
    // basis.
    part->Launch(from->GetISpatialPtr()->basis, -1, to, from, nullptr, false);
}

namespace {

// The specific debris of a definition: its stand-in entity's damage definition's pieces.
void SpawnDefinitionDebris(DebrisSystem& debris, Entity* at, Entity* body, const EntityDefName& name) {
    const Entity* dummy = g_Game->GetEntitySystem()->GetDummyEntity(name, -1);
    const IDamage* damage = dummy != nullptr ? dummy->GetIDamagePtr() : nullptr;
    const IDamageDefinition* def = damage != nullptr ? damage->GetDamageDefinition() : nullptr;
    if (def == nullptr) return;
    for (const FixedString<256>& mesh : def->specificDebrisMeshNames) debris.SpawnDebris(at, body, mesh.CStr());
}

}  // namespace

// Modules and fighters are taken race by race, so a module listed by two races drops its pieces
// twice. Titans, capital ships and frigates come from the game-wide lists afterwards, outside the
// race loop.
void SpawnAllDebrisDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    Entity* sub = g_Selection.GetSubSelectedEntity();
    const AllDefNameEntitySystemHelper* names = DefNames();
    if (sub == nullptr || names == nullptr || sub->GetGalaxy() == nullptr) return;
    DebrisSystem& debris = sub->GetGalaxy()->m_DebrisSystem;
    Entity* body = ParentOfKind(sub, ParentKind::OrbitBody);
    for (const EntityDefName& raceName : names->allPlayerDefNames) {
        const PlayerDef* race = g_Game->GetEntitySystem()->GetPlayerDefByName(raceName);
        // The assert reports a listed race that has no definition; the test after it passes over
        // that race so the others still get their debris.
        ZV_ASSERT_MSG(race != nullptr, u"player != NULL");
        if (race == nullptr) continue;
        const IPlayerDef& player = race->player;
        for (const FixedString<256>& mesh : player.debrisData.randomMeshNamesLarge) debris.SpawnDebris(sub, body, mesh.CStr());
        for (const FixedString<256>& mesh : player.debrisData.randomMeshNamesSmall) debris.SpawnDebris(sub, body, mesh.CStr());
        for (const EntityDefName& module : player.entities.planetModuleInfo.allModules) {
            SpawnDefinitionDebris(debris, sub, body, module);
        }
        for (const EntityDefName& fighter : player.entities.fighterEntityDefNames) {
            SpawnDefinitionDebris(debris, sub, body, fighter);
        }
    }
    for (const EntityDefNameList* list :
         {&names->allTitanDefNames, &names->allCapitalShipDefNames, &names->allFrigateDefNames}) {
        for (const EntityDefName& name : *list) SpawnDefinitionDebris(debris, sub, body, name);
    }
}

void SpawnPlanetBonusPage::Activate(bool increment) {
    DeleteLines();
    if (const AllDefNameEntitySystemHelper* names = DefNames()) {
        for (const EntityDefName& name : names->allPlanetBonusDefNames) Own(new SpawnPlanetBonusItem(name));
    }
    DebugMenuPage::Activate(increment);
}

void SpawnPlanetBonusItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    Entity* sub = g_Selection.GetSubSelectedEntity();
    // The selected entity itself must be a planet. There is no walk up to a parent here, so a
    // selected ship is turned down even when it is at a planet.
    IPlanet* planet = sub != nullptr ? sub->GetIPlanetPtr() : nullptr;
    if (planet == nullptr) {
        AddChatTextLine(u"Need planet selected to add planet bonus.");
        return;
    }
    Galaxy* galaxy = sub->GetGalaxy();
    // The planet's bonus list is tested before the entity is created, so no bonus is made that has
    // nowhere to go.
    Entity* bonus = galaxy != nullptr && planet->bonuses != nullptr ? galaxy->CreateEntity(bonusDefName) : nullptr;
    IPlanetBonus* part = bonus != nullptr ? bonus->GetIPlanetBonusPtr() : nullptr;
    ZV_ASSERT_MSG(bonus == nullptr || part != nullptr, u"bonus->GetIPlanetBonusPtr() != NULL");
    if (part == nullptr) {
        // Not a bonus after all: it goes again rather than sit on the planet as nothing.
        if (bonus != nullptr) galaxy->ReleaseEntity(bonus);
        return;
    }
    // Rolled before AddBonus, so the planet receives a bonus whose needed upgrade level is already
    // set.
    part->RollUpgradeLevelNeeded(g_Core->GetRandomStream(0));
    planet->bonuses->AddBonus(bonus);
}

void SpawnAllShipsDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    Entity* sub = g_Selection.GetSubSelectedEntity();
    Entity* body = ParentOfKind(sub, ParentKind::OrbitBody);
    const AllDefNameEntitySystemHelper* names = DefNames();
    if (sub == nullptr || body == nullptr || names == nullptr) {
        AddChatTextLine(u"Need orbit body selected to spawn all ships.");
        return;
    }
    // Drawn once before the loops: with a Random selector the whole set of ships goes to one slot,
    // where a draw inside the loop would scatter them over several.
    const int player = selector.ChoosePlayerIndex();
    for (const EntityDefNameList* list :
         {&names->allFrigateDefNames, &names->allCapitalShipDefNames, &names->allTitanDefNames}) {
        for (const EntityDefName& name : *list) IShipBuilder::CreateShipAtBuilder(name, player, -1, false, body, sub, true);
    }
}

// The seven lines are made at construction. The ship pages and the all-ships line carry the
// selector; the bonus, shell and debris lines work from the selection alone and act alike under
// each player.
SpawnEntitySelectEntityTypePage::SpawnEntitySelectEntityTypePage(DebugMenu2* menu_,
                                                                 const SpawnPlayerSelector& selector_)
    : SelfBuildingDebugMenuPage(menu_, nullptr, nullptr), selector(selector_) {
    for (int kind : {SpawnShipDebugMenuItem::Titan, SpawnShipDebugMenuItem::CapitalShip,
                     SpawnShipDebugMenuItem::Frigate}) {
        Own(new SpawnShipSelectPlayerRacePage(menu_, selector, kind));
    }
    Own(new SpawnPlanetBonusPage(menu_));
    Own(new SpawnCannonShellDebugMenuItem());
    Own(new SpawnAllDebrisDebugMenuItem());
    Own(new SpawnAllShipsDebugMenuItem(selector));
}

const Char* SpawnEntitySelectEntityTypePage::GetText(StringLibrary::Buffer buffer) { return selector.GetText(buffer); }

// Active and Random pages are built with index -1, so they keep the plain page colour and no slot
// colour is looked up for them.
Color SpawnEntitySelectEntityTypePage::GetColor() const {
    if (selector.kind == SpawnPlayerSelector::Fixed && g_HUDColor != nullptr) {
        return g_HUDColor->GetPlayerColor(selector.playerIndex, 1.0f);
    }
    return DebugMenuPage::GetColor();
}

const Char* SpawnEntitySelectEntityTypePage::GetTitle(StringLibrary::Buffer buffer) {
    FixedString<256> name;
    selector.GetText(name.GetBuffer());
    StringLibrary::Format(buffer, u"%s - Select Entity Type", name.CStr());
    return buffer.m_Buffer;
}

// Rebuilt at each opening so that the list matches the slots occupied now. With slots 0 and 2
// occupied there are four lines: Active, Random, 0 and 2. Without a player system the first two
// remain.
void SpawnEntityRootPage::Activate(bool increment) {
    DeleteLines();
    Own(new SpawnEntitySelectEntityTypePage(menu, SpawnPlayerSelector{SpawnPlayerSelector::Active, -1}));
    Own(new SpawnEntitySelectEntityTypePage(menu, SpawnPlayerSelector{SpawnPlayerSelector::Random, -1}));
    PlayerSystem* players = GetPlayers();
    for (int slot = 0; players != nullptr && slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (players->IsSlotOccupied(slot)) {
            Own(new SpawnEntitySelectEntityTypePage(menu, SpawnPlayerSelector{SpawnPlayerSelector::Fixed, slot}));
        }
    }
    DebugMenuPage::Activate(increment);
}

// The line keeps a bare pointer to its definition, so the random event definitions must outlive
// it. Before the simulation has started, choosing it does nothing and posts no message.
void SpawnRandomEvent::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    if (g_Game == nullptr || !g_Game->IsSimulationStarted() || eventDef == nullptr) return;
    g_Game->GetGalaxy().GetRandomEventSystem().StartEvent(eventDef);
}

void SpawnRandomEventPage::Activate(bool increment) {
    // Lines are built while the page is empty and then kept, unlike the pages that rebuild at each
    // opening. If the definitions were not there the first time, the next opening tries again.
    if (items.Size() == 0) {
        if (const RandomEventDefs* defs = GetRandomEventDefs()) {
            for (int i = 0; i < defs->GetCount(); ++i) {
                const RandomEventDef& def = defs->Get(i);
                // Events with another spawn requirement than Timer get no line.
                if (def.spawnRequirement != RandomEventSpawnRequirementType::Timer) continue;
                const Char* name = g_StringSystem != nullptr ? g_StringSystem->GetString(def.nameID.CStr()) : nullptr;
                // The raw string id serves as the label when there is no string system or it
                // returns null.
                Own(new SpawnRandomEvent(name != nullptr ? name : def.nameID.CStr(), &def));
            }
        }
    }
    DebugMenuPage::Activate(increment);
}

// Finds the planet and leaves the work to ActOnPlanet, which may therefore use GetIPlanetPtr
// without a test. Nothing here refuses a networked game, so a new derived line that changes the
// simulation has to do so itself.
void PlanetDebugMenuItem::Activate(bool) {
    Entity* planet = ParentOfKind(g_Selection.GetSubSelectedEntity(), ParentKind::Planet);
    if (planet == nullptr || planet->GetIPlanetPtr() == nullptr) {
        AddChatTextLine(u"No planet selected.");
        return;
    }
    ActOnPlanet(*planet);
}

void SetPlanetAsteroidsItem::ActOnPlanet(Entity& planet) {
    if (g_Core == nullptr) return;
    planet.GetIPlanetPtr()->asteroidField.Create(g_Core->GetRandomStream(1), templateName.CStr(), &planet);
}

void SetPlanetDustCloudsItem::ActOnPlanet(Entity& planet) {
    if (g_Core == nullptr) return;
    planet.GetIPlanetPtr()->dustCloudField.Create(g_Core->GetRandomStream(1), templateName.CStr(), &planet);
}

// Old lines go before the definition is looked up, so without a session or definition the page
// ends up empty and does not show outdated templates.
void SelectPlanetAsteroidsPage::Rebuild() {
    DeleteLines();
    const AsteroidDef* def = g_Game != nullptr ? g_Game->GetAsteroidDef() : nullptr;
    if (def == nullptr) return;
    for (const AsteroidTemplate& entry : def->templates) Own(new SetPlanetAsteroidsItem(entry.name.CStr()));
}

void SelectPlanetAsteroidsPage::Activate(bool increment) {
    Rebuild();
    DebugMenuPage::Activate(increment);
}

void SelectPlanetDustCloudsPage::Rebuild() {
    DeleteLines();
    const DustCloudsDef* def = g_Game != nullptr ? g_Game->GetDustCloudsDef() : nullptr;
    if (def == nullptr) return;
    for (const DustCloudTemplate& entry : def->templates) Own(new SetPlanetDustCloudsItem(entry.name.CStr()));
}

void SelectPlanetDustCloudsPage::Activate(bool increment) {
    Rebuild();
    DebugMenuPage::Activate(increment);
}

}  // namespace Zorv

namespace Zorv {

// Takes one of three routes. Effect and Weapon hold the 3D sounds and need an entity to be heard
// from; Music takes over the music system's current context; Dialogue and Interface fall through
// to a plain stereo sound.
void PlaySoundDebugMenuItem::Activate(bool) {
    if (soundKind == Effect || soundKind == Weapon) {
        const Entity* entity = g_Selection.GetSubSelectedEntity();
        if (entity == nullptr) {
            AddChatTextLine(u"Need entity selected to play 3D sound.");
            return;
        }
        PlaySoundAtEntity(soundName.CStr(), entity, GalaxyPositionOffset());
        return;
    }
    if (soundKind == Music) {
        // The chosen piece replaces the one playing, from its start, and stays until changed.
        MusicSystem* music = g_MusicSystem;
        if (music == nullptr) return;
        // A fade time of 0 ends the current track before its context is changed below.
        music->FadeOutCurrentTrack(0.0f);
        // The current context is reused, so trying one piece after another does not pile up
        // contexts. One is created when there is none.
        MusicSystem::MusicContext* context = music->GetCurrentContext();
        if (context == nullptr) {
            context = music->CreateContext(nullptr);
            music->SetCurrentContext(context);
        }
        // The context is filled in before PlayTrack receives it. The position must go back to 0
        // because a reused context may still hold the place reached in the previous piece.
        context->trackName = soundName.CStr();
        context->position = 0.0f;
        context->isForced = true;
        music->SetCurrentTrackName(soundName.CStr());
        music->PlayTrack(context);
        return;
    }
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(soundName.CStr());
}

void PlaySoundStressTestDebugMenuItem::Activate(bool) {
    if (g_SoundSystem == nullptr || g_Core == nullptr) return;
    SoundDataPool& pool = g_SoundSystem->GetSoundDataPool();
    const int count = pool.GetCount();
    // Acts on one frame in kFramePeriod and does nothing on the others. Since the refusal is
    // tested after this, a line activated on each frame posts it at most once a period. The count
    // test also keeps the clamp below from producing index -1.
    if (count <= 0 || g_Core->GetFrameCount() % kFramePeriod != 0) return;
    if (RefuseDebugItemInNetworkedGame()) return;
    RandomStream& stream = g_Core->GetRandomStream(0);
    // The test's sounds play whatever the window's focus and mute state.
    g_SoundSystem->SetPlayWhileUnfocused(true);
    for (int i = 0; i < kDraws; ++i) {
        // With 200 sounds a draw of 0.5 gives index 100, and a draw of 1.0 gives 200, which is
        // brought back to 199. Draws that hit a missing or non-3D sound are passed over, so a
        // round may start fewer than kDraws sounds.
        int index = static_cast<int>(stream.GetRandomFloat() * static_cast<float>(count));
        if (index > count - 1) index = count - 1;
        SoundData* data = pool.GetSoundData(index);
        if (data != nullptr && data->Is3D()) g_SoundSystem->Start3DSound(data, Vector3{0.0f, 0.0f, 0.0f});
    }
    // The loop has no early exit, which matters: a return added inside it would leave the override
    // switched on.
    g_SoundSystem->SetPlayWhileUnfocused(false);
}

// The indices belong to the caller, which clears and refills the same vector for the next group.
// They are therefore turned into lines here and not kept.
SelectSoundDebugMenuPage::SelectSoundDebugMenuPage(DebugMenu2* menu_, int soundKind_, int groupIndex_,
                                                   const DynamicVector<int>& indices)
    : SelfBuildingDebugMenuPage(menu_, nullptr, u"Select Sound"), soundKind(soundKind_), groupIndex(groupIndex_) {
    for (int index : indices) {
        const SoundData* data =
            g_SoundSystem != nullptr ? g_SoundSystem->GetSoundDataPool().GetSoundData(index) : nullptr;
        if (data != nullptr) Own(new PlaySoundDebugMenuItem(soundKind, data->GetName()));
    }
}

// The numbers count the sounds that matched the kind, not pool indices. With a group size of 20,
// group 2 would read 40 -> 60, where 60 is the first number of the next group; a short last group
// still shows the full range.
const Char* SelectSoundDebugMenuPage::GetText(StringLibrary::Buffer buffer) {
    StringLibrary::Format(buffer, u"%-3d -> %-3d", groupIndex * kGroupSize, groupIndex * kGroupSize + kGroupSize);
    return buffer.m_Buffer;
}

// Sorts the whole pool by kind, then cuts the matches into pages of kGroupSize. 3D sounds are
// split by "WEAPON_" in their name and the rest by type, so a 3D sound of type Music is listed
// under Effect or Weapon and not under Music.
void PlaySoundDebugMenuPage::Activate(bool increment) {
    DeleteLines();
    DynamicVector<int> matching;
    SoundDataPool* pool = g_SoundSystem != nullptr ? &g_SoundSystem->GetSoundDataPool() : nullptr;
    for (int i = 0; pool != nullptr && i < pool->GetCount(); ++i) {
        const SoundData* data = pool->GetSoundData(i);
        if (data == nullptr) continue;
        const bool isWeapon = StringLibrary::Find(data->GetName(), u"WEAPON_") != nullptr;
        const bool isMusic = data->type == SoundType::Music;
        bool matches = false;
        switch (soundKind) {
            case PlaySoundDebugMenuItem::Effect:
                matches = data->Is3D() && !isWeapon;
                break;
            case PlaySoundDebugMenuItem::Weapon:
                matches = data->Is3D() && isWeapon;
                break;
            case PlaySoundDebugMenuItem::Dialogue:
                matches = !data->Is3D() && !isMusic && data->type == SoundType::Dialogue;
                break;
            case PlaySoundDebugMenuItem::Interface:
                matches = !data->Is3D() && !isMusic && data->type == SoundType::UI;
                break;
            case PlaySoundDebugMenuItem::Music:
                matches = !data->Is3D() && isMusic;
                break;
            default:
                break;
        }
        if (matches) matching.Add(i);
    }
    DynamicVector<int> group;
    int groupIndex = 0;
    for (int index : matching) {
        group.Add(index);
        // A full group becomes a page at once and the vector is reused. With a group size of 20,
        // 45 matches give pages 0 and 1 here and a page 2 of five sounds after the loop; 40
        // matches leave nothing over, so no empty page is added.
        if (group.Size() == SelectSoundDebugMenuPage::kGroupSize) {
            Own(new SelectSoundDebugMenuPage(menu, soundKind, groupIndex++, group));
            group.Clear();
        }
    }
    if (group.Size() > 0) Own(new SelectSoundDebugMenuPage(menu, soundKind, groupIndex, group));
    DebugMenuPage::Activate(increment);
}

// Searches from the start again after each removal, so a match formed by the removal goes too:
// "A.ME.MESHSH" becomes "A.MESH" and then "A". Each pass shortens the text, so the loop ends. The
// case must match, and a null name gives an empty result.
FixedString<260> ChangeSkyboxDebugMenuItem::StripMeshExtension(const Char* name) {
    std::u16string text = name != nullptr ? name : u"";
    const std::u16string extension = u".MESH";
    for (size_t at = text.find(extension); at != std::u16string::npos; at = text.find(extension)) {
        text.erase(at, extension.size());
    }
    FixedString<260> result;
    result = text.c_str();
    return result;
}

void ChangeSkyboxDebugMenuItem::Activate(bool) {
    const FixedString<260> name = StripMeshExtension(skyboxName.CStr());
    g_SkyboxRenderer.SetSkybox(name.CStr());
}

// Lists the mesh names the renderer has cached at this moment; with none cached the page has no
// lines. The extension stays in the label and is stripped when a line is chosen.
void ChangeSkyboxDebugMenuPage::Activate(bool increment) {
    DeleteLines();
    for (const FixedString<260>& name : g_SkyboxRenderer.m_cachedBackdropMeshNames) {
        Own(new ChangeSkyboxDebugMenuItem(name.CStr()));
    }
    DebugMenuPage::Activate(increment);
}

}  // namespace Zorv
