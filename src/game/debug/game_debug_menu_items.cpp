/*
 * Carries out the debug menu's lines on the running game: a line picks its targets, changes them
 * directly or through the command system, and often reports in the chat window. Two base Activate
 * methods do the picking, one walking the occupied player slots and one the selection, and pass
 * each target to an ActOnPlayer or ActOnEntity hook. Lines aimed at the other players go through
 * ForEveryOtherOccupiedPlayer instead. State is reached through globals such as g_Game and
 * g_Selection, which may be null or empty, so methods test what they need first. Many lines that
 * change the simulation call RefuseDebugItemInNetworkedGame before touching anything.
 */
#include "game/debug/game_debug_menu_items.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/ai/quest_manager.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/core/game_options.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/entity_interfaces.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/support/entity_enums.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/render/render_scene.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/render/camera_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/userinput/selection.h"
#include "game/core/hud_chat_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

// Player indices 0 to 9 are the regular players. The same number bounds the active player's index,
// marks where KillAllNPCPlayerEntities begins to look (10 and up), and is the modulus for stepping
// a slot's colour index.
constexpr int kRegularPlayerCount = 10;
// The last level the experience line raises to: a ship at 8 goes to 9, and one at 9 is left as it
// is.
constexpr int kMaxExperienceLevel = 9;
constexpr float kGivenAmount = 1000.0f;

PlayerSystem* GetPlayers() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Null when there is no game, the index is outside the regular players, the slot is empty or its
// entity has no player part, so callers need only one test. The range test comes first, which
// keeps a negative index away from the slot lookups.
IPlayer* ActivePlayer() {
    PlayerSystem* players = GetPlayers();
    if (players == nullptr) return nullptr;
    const int index = players->GetActivePlayerIndex();
    if (index < 0 || index >= kRegularPlayerCount || !players->IsSlotOccupied(index)) return nullptr;
    Entity* player = players->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// True means the line was refused and the chat text already shown, so the caller only has to
// return. Without a game the answer is false, not a refusal, and a caller that goes on to use
// g_Game must still test it for null.
bool RefuseDebugItemInNetworkedGame() {
    if (g_Game == nullptr || !g_Game->IsNetworked()) return false;
    AddChatTextLine(kDebugItemRefusedInNetworkedGame);
    return true;
}

// The networked-game test is made once here, before the loop, so the ActOnPlayer hooks don't
// repeat it. Empty slots and entities without a player part are passed over, which is why the hook
// can take a reference.
void AllPlayersDebugMenuItem::Activate(bool increment) {
    if (RefuseDebugItemInNetworkedGame()) return;
    PlayerSystem* players = GetPlayers();
    if (players == nullptr) return;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (!players->IsSlotOccupied(slot)) continue;
        Entity* player = players->GetPlayer(slot);
        IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part != nullptr) ActOnPlayer(increment, *part);
    }
}

// One call adds 1000 metal and 1000 crystal. SetupQuickPlayDebugMenuItem calls this hook directly
// in a loop to reach larger sums.
void GivePlayerResourcesDebugMenuItem::ActOnPlayer(bool, IPlayer& player) {
    player.AddResource(Resource::Metal, 0, kGivenAmount);
    player.AddResource(Resource::Crystal, 0, kGivenAmount);
}

void GivePlayerCreditsDebugMenuItem::ActOnPlayer(bool, IPlayer& player) {
    player.AddResource(Resource::Credits, 0, kGivenAmount);
}

// Writes the maximum level straight into each subject's m_CurrentLevel instead of going through a
// research order. Subjects without a definition and those in the PactBonus and ResearchUnlock
// fields keep their level.
void GivePlayerMaxResearchLevelsDebugMenuItem::ActOnPlayer(bool increment, IPlayer& player) {
    PlayerResearch& research = player.GetResearch();
    for (Entity* subject : research.researchSubjects) {
        IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* definition = part != nullptr ? part->GetDefinition() : nullptr;
        if (definition == nullptr) continue;
        const int field = definition->m_ResearchField;
        if (field == ResearchField::PactBonus || field == ResearchField::ResearchUnlock) continue;
        part->m_CurrentLevel = definition->m_MaxNumResearchLevels;
        if (field == ResearchField::Artifact) part->ChangeArtifactOwnershipCount(increment);
    }
    // The levels were set as plain fields, so the modifiers derived from them are recomputed here,
    // once after the loop rather than per subject, and for both values of the first argument.
    research.RecomputeModifiers(true, false);
    research.RecomputeModifiers(false, false);
    FixedString<600> text;
    text.Format(u"%s now has all research.", player.name.CStr());
    AddChatTextLine(text.CStr());
}

// The selection counterpart of AllPlayersDebugMenuItem::Activate: one networked-game test, then
// ActOnEntity for each selected entity. With nothing selected the loop has no turns and no message
// appears.
void AllSelectedEntitiesDebugMenuItem::Activate(bool increment) {
    if (RefuseDebugItemInNetworkedGame()) return;
    // A copy: killing an entity may take it out of the selection.
    DynamicVector<Entity*> entities;
    for (Entity* entity : g_Selection.GetSelectedEntities()) entities.Add(entity);
    for (Entity* entity : entities) {
        if (entity != nullptr) ActOnEntity(increment, *entity);
    }
}

void KillEntityDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    if (IDamage* damage = entity.GetIDamagePtr()) damage->Kill(nullptr, true);
}

void RemoveAllBuffsDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    if (IBuffContainer* buffs = entity.GetIBuffContainerPtr()) buffs->RemoveAllBuffs(false);
}

// A hit worth a fifth of the maximum hull: 2000 hull points give 400 damage. It is applied to
// shields and hull together, so a shielded target need not lose that much hull.
void DamageEntityDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    if (IDamage* damage = entity.GetIDamagePtr()) {
        const DamageInfo info(AttackType::CAPITALABILITY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                              DamageApplyType::BACKLOADED, DamageType::PHYSICAL, WeaponClassType::AUTOCANNON,
                              damage->GetMaxHullPoints() / 5.0f);
        damage->TakeDamage(nullptr, nullptr, nullptr, info, 0.0f, 0.0f, true, false, true);
        // An entity with a damage part is finished here; the planet branch below is reached only
        // by entities without one, and takes a fifth of the planet's maximum health instead.
        return;
    }
    if (IPlanet* planet = entity.GetIPlanetPtr()) planet->OnUnderAttack(nullptr, planet->GetMaxHealth() / 5.0f, 20.0f);
}

// Turns the entity about its own up row by the angle set in the debug menu. The menu holds
// degrees, and the factor 0.017453292 (pi / 180) makes radians of them: 90 becomes about 1.5708.
void RotateEntityDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    ISpatialModification* modification = entity.GetISpatialModificationPtr();
    if (modification == nullptr || g_DebugMenu == nullptr) return;
    const float angle = g_DebugMenu->GetFloat(DebugMenu::RotateObjectsAngle) * 0.017453292f;
    GalaxyBasis& basis = modification->GetModifiableBasis();
    // Each row turned about the up row (Rodrigues' formula); the up row itself stays.
    const Vector3 axis = basis.Rot.GetRow(1);
    // At 90 degrees c is 0 and s is 1, so a row at right angles to the axis becomes Cross(axis,
    // row): with the axis (0, 1, 0), the row (0, 0, 1) turns into (1, 0, 0).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The result is built in a separate matrix because each turn of the loop reads its row from
    // the unturned basis; the basis is replaced only when the new matrix is complete.
    Matrix33 turned = basis.Rot;
    for (int row = 0; row < 3; ++row) {
        const Vector3 v = basis.Rot.GetRow(row);
        turned.SetRow(row, v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c)));
    }
    // Rounding leaves the rows slightly off unit length and right angles, and repeated activations
    // would add that up, so the matrix is squared again before it is stored.
    turned.Orthonormalize();
    basis.Rot = turned;
}

// Creates no raid itself. It only sets the raid system's waiting time to zero and leaves the rest
// to that system.
void SpawnPirateRaidDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame() || g_Game == nullptr) return;
    g_Game->GetGalaxy().m_pirateRaidSystem.finishWaitingTime = 0.0f;
}

void SingleStepDebugMenuItem::Activate(bool) {
    if (g_Game != nullptr) g_Game->RequestSingleStep();
}

namespace {

// Each occupied slot other than the active player's, with the active player's index.
template <class Act>
void ForEveryOtherOccupiedPlayer(Act act) {
    // The refusal sits in this helper, so the relationship lines that hand it only a lambda need
    // no test of their own. In a networked game act is never called.
    if (RefuseDebugItemInNetworkedGame()) return;
    PlayerSystem* players = GetPlayers();
    // act receives the active player by reference, so the walk doesn't start without one. This
    // also guarantees that the index read next is within the regular players and its slot is
    // occupied.
    if (players == nullptr || ActivePlayer() == nullptr) return;
    const int active = players->GetActivePlayerIndex();
    IPlayer* activePlayer = ActivePlayer();
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (slot == active || !players->IsSlotOccupied(slot)) continue;
        Entity* other = players->GetPlayer(slot);
        IPlayer* part = other != nullptr ? other->GetIPlayerPtr() : nullptr;
        if (part != nullptr) act(*part, slot, *activePlayer, active);
    }
}

}  // namespace

// Changes what the other AI players think of the active one, by 0.1 up or down per activation. The
// active player's own view of them is untouched, unlike with the envoy bonus below.
void AIGiveRelationshipDebugMenuItem::Activate(bool increment) {
    const float amount = increment ? 0.1f : -0.1f;
    ForEveryOtherOccupiedPlayer([amount](IPlayer& other, int, IPlayer&, int active) {
        other.GetPlayerAI().diplomacyAI.ChangeRelationship(active, RelationshipChangeType::DiplomaticAction, amount);
    });
}

// The mirror of the line above: the forward direction takes 0.1 away and the backward direction
// gives it back.
void AITakeRelationshipDebugMenuItem::Activate(bool increment) {
    const float amount = increment ? -0.1f : 0.1f;
    ForEveryOtherOccupiedPlayer([amount](IPlayer& other, int, IPlayer&, int active) {
        other.GetPlayerAI().diplomacyAI.ChangeRelationship(active, RelationshipChangeType::DiplomaticAction, amount);
    });
}

// Applied on both sides: the other player's bonus towards the active player and the active
// player's towards the other change by the same 0.5, which is why this lambda also uses the slot
// index and the active player's reference.
void AIGiveEnvoyBonusDebugMenuItem::Activate(bool increment) {
    const float amount = increment ? 0.5f : -0.5f;
    ForEveryOtherOccupiedPlayer([amount](IPlayer& other, int otherIndex, IPlayer& activePlayer, int active) {
        other.GetPlayerAI().diplomacyAI.ChangeRelationship(active, RelationshipChangeType::EnvoyBonus, amount);
        activePlayer.GetPlayerAI().diplomacyAI.ChangeRelationship(otherIndex, RelationshipChangeType::EnvoyBonus,
                                                                  amount);
    });
}

// The speaker is the owner of the sub-selected entity, not the active player. Without a
// sub-selection, or when its owner has no player part, nothing is sent. The second argument is
// fixed text standing where the taunt takes a planet name.
void AIForceSendHostileFleetArrivedTauntDebugMenuItem::Activate(bool) {
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    Entity* owner = sub != nullptr ? GetPlayerOwner(sub) : nullptr;
    IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return;
    player->GetPlayerAI().diplomacyAI.TrySendTaunt(kHostileFleetArrivedTaunt, u"planet name param");
}

void ShakeCameraDebugMenuItem::Activate(bool) {
    if (g_RenderScene == nullptr) return;
    g_RenderScene->StartShake(g_Selection.GetSubSelectedEntity(), Vector3{0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 40000.0f);
}

// One level per activation for capital ships and titans; other entities are ignored. The two parts
// are tested separately because they are separate interfaces with their own raise methods.
void GiveEntityExperienceDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    if (ICapitalShip* ship = entity.GetICapitalShipPtr()) {
        if (ship->GetExperienceLevel() < kMaxExperienceLevel) ship->RaiseExperienceLevel(ship->GetExperienceLevel() + 1, false);
    }
    if (ITitan* titan = entity.GetITitanPtr()) {
        if (titan->GetExperienceLevel() < kMaxExperienceLevel) titan->RaiseExperienceLevel(titan->GetExperienceLevel() + 1);
    }
}

// The line's option selects which speed setting is stepped. The switch only gathers what differs
// between them (the stored value, its label, its name function and its list length), and the
// stepping and the message below are shared.
void ChangeGameSpeedDebugMenuItem::Activate(bool increment) {
    if (RefuseDebugItemInNetworkedGame() || g_Game == nullptr) return;
    GameOptions& options = g_Game->GetGalaxy().GetGalaxySetup().gameOptions;
    int32_t* value = nullptr;
    const Char* label = u"";
    // These defaults fit BuildSpeed, and a case overrides only what it must. Culture, research,
    // income and ship physics keep this count, so the stepping treats their lists as having the
    // same length as BuildSpeed's; only the fleet supply list brings its own.
    int count = BuildSpeed::Count;
    const Char* (*name)(int) = &BuildSpeed::ToString;
    switch (option) {
        case Build:
            value = &options.buildSpeed;
            label = u"BuildSpeed";
            break;
        case Culture:
            value = &options.cultureSpeed;
            label = u"CultureSpeed";
            name = &CultureSpeed::ToString;
            break;
        case Research:
            value = &options.researchSpeed;
            label = u"ResearchSpeed";
            name = &ResearchSpeed::ToString;
            break;
        case Income:
            value = &options.incomeSpeed;
            label = u"IncomeSpeed";
            name = &IncomeSpeed::ToString;
            break;
        case ShipPhysics:
            value = &options.shipPhysicsSpeed;
            label = u"ShipPhysicsSpeed";
            name = &ShipPhysicsSpeed::ToString;
            break;
        case FleetSupply:
            value = &options.fleetSupplyScalar;
            label = u"FleetSupplyScalar";
            name = &FleetSupplyScalar::ToString;
            count = FleetSupplyScalar::Count;
            break;
    }
    // Still null when option matched none of the cases; there is then nothing to step.
    if (value == nullptr) return;
    // A stored value outside the list (say "Invalid") steps from the first.
    int next = *value < 0 || *value >= count ? 0 : *value;
    // In C++ the remainder of a negative number is negative or zero, hence the added count and
    // second remainder. With a count of 5, stepping back from 0 gives -1, then 4; stepping on from
    // 4 gives 5, then 0.
    next = ((next + (increment ? 1 : -1)) % count + count) % count;
    *value = next;
    FixedString<256> text;
    text.Format(u"%s changed to %s", label, name(next));
    AddChatTextLine(text.CStr());
}

// Turns on four cheats by name, then gives the active player full research and a large stock of
// resources. The cheats are set even when there is no active player, since that test comes after
// them.
void SetupQuickPlayDebugMenuItem::Activate(bool increment) {
    if (RefuseDebugItemInNetworkedGame()) return;
    if (GameDebugMenu* menu = GetGameDebugMenu()) {
        for (const Char* label :
             {u"Instant Build Times", u"Infinite AntiMatter", u"Instant Ability Cooldowns", u"No Slot Restrictions"}) {
            // The toggles are looked up by their menu text, so renaming one in the menu without
            // changing it here makes this skip it without a message. The value is set, not
            // flipped, so activating the line twice leaves the cheats on.
            if (BoolDebugMenuItem* toggle = menu->FindToggle(label)) toggle->value = true;
        }
    }
    IPlayer* player = ActivePlayer();
    if (player == nullptr) return;
    // These items live on the stack only to borrow their hooks. Calling ActOnPlayer directly, not
    // Activate, limits the gift to the active player; Activate would serve each occupied slot.
    GivePlayerMaxResearchLevelsDebugMenuItem research;
    research.ActOnPlayer(increment, *player);
    GivePlayerResourcesDebugMenuItem resources;
    GivePlayerCreditsDebugMenuItem credits;
    // 1000 rounds of 1000 ask for 1,000,000 each of metal, crystal and credits.
    for (int i = 0; i < 1000; ++i) {
        resources.ActOnPlayer(increment, *player);
        credits.ActOnPlayer(increment, *player);
    }
}

// Moves control to the next occupied slot. It tests for a networked game itself because it shows
// its own text instead of the shared refusal.
void ChangeActivePlayerDebugMenuItem::Activate(bool) {
    if (g_Game != nullptr && g_Game->IsNetworked()) {
        AddChatTextLine(u"Sorry, can't change active player in a multiplayer game.");
        return;
    }
    PlayerSystem* players = GetPlayers();
    if (players == nullptr) return;
    const int oldIndex = players->GetActivePlayerIndex();
    if (oldIndex < 0 || oldIndex >= PlayerSetup::MaxNormalPlayerCount) return;
    int index = oldIndex;
    // Walks the slots upwards and wraps after the last. With slots 0 and 2 occupied and 0 active,
    // it tries 1, then stops at 2. Coming back round to the old index means no other slot is
    // occupied, and the method ends without a message or a change.
    for (int step = 0; step < PlayerSetup::MaxNormalPlayerCount; ++step) {
        index = (index + 1) % PlayerSetup::MaxNormalPlayerCount;
        if (index == oldIndex) return;
        if (players->IsSlotOccupied(index)) break;
    }
    if (index == oldIndex) return;
    const Entity* oldPlayer = players->GetPlayer(oldIndex);
    const Entity* newPlayer = players->GetPlayer(index);
    const IPlayer* oldPart = oldPlayer != nullptr ? oldPlayer->GetIPlayerPtr() : nullptr;
    const IPlayer* newPart = newPlayer != nullptr ? newPlayer->GetIPlayerPtr() : nullptr;
    FixedString<600> text;
    text.Format(u"Active Player changed from '%s' to '%s'.", oldPart != nullptr ? oldPart->name.CStr() : u"",
                newPart != nullptr ? newPart->name.CStr() : u"");
    AddChatTextLine(text.CStr());
    players->SetActivePlayerIndex(index);
}

namespace {

// Two names that both have an index are compared by it; if either lacks one (a negative index),
// the text decides. Comparing a missing index with a real one would make equal names look
// different.
bool SameDefName(const EntityDefName& a, const EntityDefName& b) {
    if (a.GetIndex() >= 0 && b.GetIndex() >= 0) return a.GetIndex() == b.GetIndex();
    return StringLibrary::Compare(a.GetName(), b.GetName()) == 0;
}

}  // namespace

// Replaces the active player's race in the running game. The order matters: definition first, then
// the research subjects, then the windows, because the later steps build on the new race.
void ChangePlayerRaceDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    IPlayer* player = ActivePlayer();
    EntitySystem* registry = g_Game != nullptr ? g_Game->GetEntitySystem() : nullptr;
    if (player == nullptr || registry == nullptr) return;
    Entity* entity = GetPlayers()->GetPlayer(GetPlayers()->GetActivePlayerIndex());
    const EntityDefNameList& races = registry->GetAllDefNames().allPlayerDefNames;
    if (entity == nullptr || races.Size() == 0) return;
    // The next name after the present one; the first when the present one is not listed.
    int next = 0;
    if (const EntityDef* present = entity->GetDef()) {
        for (int i = 0; i < static_cast<int>(races.Size()); ++i) {
            if (SameDefName(races[i], present->name)) {
                next = (i + 1) % static_cast<int>(races.Size());
                break;
            }
        }
    }
    // The lookup and its null test come before the first change, so a name without a definition
    // leaves the player exactly as before.
    const PlayerDef* race = registry->GetPlayerDefByName(races[next]);
    if (race == nullptr) return;
    // The definition is held in two places: the entity keeps the whole PlayerDef, and its player
    // part points at the player section inside it. Both must change together, or the two would
    // describe different races.
    entity->SetDef(race);
    player->SetPlayerDef(&race->player);
    // The old race's subjects go with the galaxy's next release pass; the new race's come at
    // once.
    PlayerResearch& research = player->GetResearch();
    Galaxy& galaxy = g_Game->GetGalaxy();
    for (Entity* subject : research.researchSubjects) {
        if (subject != nullptr) galaxy.ReleaseEntity(subject);
    }
    // The list is emptied before the new subjects are created, so it no longer holds the released
    // ones. The upgrade queues of the research fields are cleared with it, so nothing queued under
    // the old race carries over.
    research.researchSubjects.Clear();
    for (int field = 0; field < PlayerResearch::kFieldCount; ++field) research.researchSubjectsQueuedForUpgrade[field].Clear();
    research.CreateResearchSubjects(galaxy);
    // The old race's windows go: screens closed, the empire window emptied, then rebuilt.
    if (g_HUD != nullptr) {
        g_HUD->ResetWindows();
        g_HUD->RebuildPlayerScreens();
    }
    FixedString<600> text;
    text.Format(u"Player race changed to %s", race->name.GetName());
    AddChatTextLine(text.CStr());
}

// Steps the active player's colour index from 0 to 9 and back to 0: (9 + 1) % 10 is 0. The step
// takes no account of the colours of the other slots.
void ChangePlayerColorDebugMenuItem::Activate(bool) {
    PlayerSystem* players = GetPlayers();
    if (players == nullptr || ActivePlayer() == nullptr) return;
    const int slot = players->GetActivePlayerIndex();
    PlayerSetup& setup = players->GetPlayerSetup();
    setup.SetSlotColorIndex(slot, (setup.slots[slot].colorIndex + 1) % kRegularPlayerCount);
}

// Asks for a single step whenever more than rate real seconds have passed; a rate of zero or less
// switches this off. At most one step is requested per call and the clock restarts from now, so a
// long frame is not made up for. With a rate of 0.5 and a last step at 10.0, a call at 10.4 does
// nothing, and one at 10.6 steps and counts on from 10.6.
void AutoSingleStepDebugMenuItem::Update() {
    if (rate <= 0.0f || g_TimeSystem == nullptr || g_Game == nullptr) return;
    const float now = g_TimeSystem->GetRealSeconds();
    if (now - lastStepTime > rate) {
        lastStepTime = now;
        g_Game->RequestSingleStep();
    }
}

// The label is padded to 30 columns so that the values line up. The text is written into the
// caller's buffer and the returned pointer is into it, so it lasts no longer than that buffer.
const Char* AutoSingleStepDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    StringLibrary::Format(buffer, u"%-*s %.2f", 30, u"AutoSingleStepRate", static_cast<double>(rate));
    return buffer.m_Buffer;
}

// The sum is formed in 64 bits and clamped to 0..kMaxValue before it is narrowed again, so a step
// near the 32-bit limit can't overflow. Stepping down from a value smaller than the step ends at
// 0.
void LagTimeDebugMenuItem::Activate(bool increment) {
    int64_t next = static_cast<int64_t>(value) + (increment ? step : -step);
    if (next < 0) next = 0;
    if (next > kMaxValue) next = kMaxValue;
    value = static_cast<int32_t>(next);
}

// Red warns that an artificial delay is on; at 0 ms the line stays white.
Color LagTimeDebugMenuItem::GetColor() const {
    return value >= 1 ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(NamedColor::White, 1.0f);
}

const Char* LagTimeDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    StringLibrary::Format(buffer, u"%-*s %d (ms)", 30, name, value);
    return buffer.m_Buffer;
}

void StoreCameraPosDebugMenuItem::Activate(bool) {
    g_CameraSystem.GetCameraController(0).storedPosition = g_CameraSystem.GetCamera(0).GetPosition();
    AddChatTextLine(u"Camera Position Stored.");
}

void ResetCameraAnglesDebugMenuItem::Activate(bool) {
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.verticalAngle = 0.0f;
    controller.horizontalAngle = 0.0f;
    AddChatTextLine(u"Camera Angles Reset.");
}

// Sends a command with the player's index instead of changing the player here, so the change is
// left to the command system. g_Game needs no null test of its own: GetPlayers returns null
// without a game, and that is tested first.
void ChangeActivePlayerIsAIDebugMenuItem::Activate(bool) {
    PlayerSystem* players = GetPlayers();
    if (players == nullptr || g_Game->GetCommandSystem() == nullptr) return;
    const int index = players->GetActivePlayerIndex();
    if (index < 0) return;
    ChangePlayerIsAICommand command;
    command.playerIndex = index;
    g_Game->GetCommandSystem()->SendCommand(command);
}

namespace {

// index + 1 (or - 1), kept within 0..count-1.
int StepWithin(int index, bool increment, int count) {
    // An index outside the list counts as 0 before the step: with a count of 3, index 7 steps on
    // to 1 and back to 2. The count must be above zero because it is a divisor; the theme and
    // picture lines test that before calling.
    const int start = index < 0 || index >= count ? 0 : index;
    return ((start + (increment ? 1 : -1)) % count + count) % count;
}

}  // namespace

// Steps the theme within the player's present group, wrapping at both ends; the group name itself
// stays. An unknown group or one without themes leaves the player unchanged.
void ChangePlayerThemeDebugMenuItem::Activate(bool increment) {
    IPlayer* player = ActivePlayer();
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return;
    const PlayerThemeGroup* group = themes->GetThemeGroup(themes->FindThemeGroupIndex(player->themeRef.groupName.CStr()));
    if (group == nullptr || group->themeCount <= 0) return;
    player->themeRef.themeIndex = StepWithin(player->themeRef.themeIndex, increment, group->themeCount);
}

void ChangePlayerPictureDebugMenuItem::Activate(bool increment) {
    IPlayer* player = ActivePlayer();
    PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    if (player == nullptr || pictures == nullptr) return;
    const PlayerPictureGroup* group =
        pictures->GetPictureGroup(pictures->FindPictureGroupIndex(player->pictureRef.groupName.CStr()));
    if (group == nullptr || group->pictureCount <= 0) return;
    player->pictureRef.pictureIndex = StepWithin(player->pictureRef.pictureIndex, increment, group->pictureCount);
}

// Clears out the NPC players of one type: their ships are killed, their planets stay and lose
// their owner. Players with an index below 10 are skipped whatever their type. There is no
// networked-game test here, so a caller must make it, as the menu line below does.
void KillAllNPCPlayerEntities(int npcType) {
    PlayerSystem* players = GetPlayers();
    if (players == nullptr) return;
    DynamicVector<Entity*> all;
    for (Entity* entity : players->allPlayers) all.Add(entity);
    for (Entity* entity : all) {
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr || player->GetIndex() < kRegularPlayerCount || player->GetNPCType() != npcType) continue;
        // Copies: a death or an owner change takes the entity off the player's lists.
        PlayerEntities& owned = player->GetEntities();
        DynamicVector<Entity*> ships;
        for (PlayerEntities::EntityList* list : {&owned.ownedFrigates, &owned.ownedCapitalShips, &owned.ownedTitans}) {
            for (Entity* ship : *list) ships.Add(ship);
        }
        for (Entity* ship : ships) {
            if (IDamage* damage = ship != nullptr ? ship->GetIDamagePtr() : nullptr) damage->Kill(nullptr, false);
        }
        DynamicVector<Entity*> planets;
        for (Entity* planet : owned.ownedPlanets) planets.Add(planet);
        for (Entity* planet : planets) {
            if (IPlayerOwned* part = planet != nullptr ? planet->GetIPlayerOwnedPtr() : nullptr) {
                // Owner -1 means nobody, the same value ColonizePlanetDebugMenuItem and
                // CultureFlipPlanetDebugMenuItem test for an unowned planet.
                part->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
            }
        }
    }
}

void KillAllNPCPlayerEntitiesDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame()) return;
    KillAllNPCPlayerEntities(npcType);
}

// After flipping the switch, brings the stored knowledge of the orbit bodies up to date for the
// regular players at once. The flip comes first so that the refreshes below run with the new
// setting.
void ActivateForceAllEntitiesDetected(SimulationDebugToggle& toggle, bool increment) {
    if (RefuseDebugItemInNetworkedGame()) return;
    toggle.Flip(increment);
    if (g_Game == nullptr) return;
    for (Entity* entity : g_Game->GetGalaxy().m_OrbitSystem.m_orbitBodies) {
        IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
        if (body == nullptr) continue;
        AllPlayerOrbitBodyInfo& records = body->GetPlayerOrbitBodyInfos();
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
        for (int index = 0; index < kRegularPlayerCount; ++index) {
            PlayerOrbitBodyInfo* record = records.Find(index);
            if (record == nullptr) continue;
            record->Refresh();
            // After the first refresh, a record that still remembers another owner is given the
            // present one and refreshed again, so that what depends on the owner is worked out
            // from the corrected value. Records that already agree need only the one refresh.
            if (record->lastDetectedPlayerOwnerIndex != owner) {
                record->lastDetectedPlayerOwnerIndex = owner;
                record->Refresh();
            }
        }
    }
}

void ResetEntityCreateCountsDebugMenuItem::Activate(bool) { GameDebug::ResetEntityCreateCounts(); }


}  // namespace Zorv

namespace Zorv {

// Colonises a planet at once, for the active player if it is unowned or someone else's. A planet
// the active player already owns goes to a random other player, so repeating the line hands it
// back and forth. Planets whose definition is missing or not colonizable are ignored.
void ColonizePlanetDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    IPlanet* planet = entity.GetIPlanetPtr();
    PlayerSystem* players = GetPlayers();
    if (planet == nullptr || players == nullptr) return;
    if (planet->planetDefinition == nullptr || !planet->planetDefinition->isColonizable) return;
    const int owner = planet->GetOwnerIndex();
    const int active = players->GetActivePlayerIndex();
    // Without an active player there is nobody to colonise for.
    if (ActivePlayer() == nullptr) return;
    int colonist = active;
    if (owner != -1 && owner == active) {
        // The candidates are the occupied slots other than the owner. With slots 0, 2 and 5
        // occupied and player 2 owning the planet, the list is 0 and 5, and one of them is drawn.
        DynamicVector<int> validPlayerIndices;
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            if (slot != owner && players->IsSlotOccupied(slot)) validPlayerIndices.Add(slot);
        }
        ZV_ASSERT_MSG(validPlayerIndices.Size() > 0, u"validPlayerIndices.Size() > 0");
        // A game with no other player leaves the list empty. The return after the assertion keeps
        // the random draw from being asked for an index into nothing.
        if (validPlayerIndices.Size() == 0 || g_Core == nullptr) return;
        colonist = validPlayerIndices[g_Core->GetRandomStream(1).GetRandomIndex(validPlayerIndices.Size())];
    }
    // The colonising state is filled in before OnColonized is called: who colonises, no time left,
    // the timer running. The argument tells it whether the planet had no owner before; owner was
    // read earlier, so the answer describes the planet before the change.
    planet->colonizingPlayerIndex = colonist;
    planet->timeUntilColonized = 0.0f;
    planet->beingColonizedTimer.Start();
    planet->OnColonized(owner == -1);
}

// Adds the negative of the present allegiance, so 0.75 is met with -0.75 and the sum is 0, then
// runs the takeover check at once instead of waiting for the next regular one. Unowned planets are
// skipped, having no owner to lose.
void CultureFlipPlanetDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    IPlanet* planet = entity.GetIPlanetPtr();
    if (planet == nullptr || planet->GetOwnerIndex() == -1) return;
    planet->AddAllegiance(-planet->allegiance);
    planet->CheckCultureTakeOver(0.0f);
}

// Puts the upgrade paths other than Home at their last stage. Stages count from 0, so a path with
// 4 stages is set to stage 3.
void GiveEntityMaxPlanetUpgradesDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    IPlanet* planet = entity.GetIPlanetPtr();
    if (planet == nullptr || planet->planetUpgrade == nullptr) return;
    for (int path = 0; path < PlanetUpgradePathType::Count; ++path) {
        if (path == PlanetUpgradePathType::Home) continue;
        PlanetUpgradePath& upgradePath = planet->planetUpgrade->GetPath(path);
        upgradePath.SetStage(upgradePath.GetStageCount() - 1);
    }
    FixedString<256> name;
    FixedString<600> text;
    text.Format(u"%s now has max planet upgrades.", entity.GetDebugName(name));
    AddChatTextLine(text.CStr());
}

// Sets a ship up for a physics trial: drifting starts, its orders are dropped, it is placed beside
// a capital ship factory of its parent planet and given two moves. The first two steps happen
// before the planet is looked up, so a ship without a parent planet or factory still drifts and
// loses its orders but stays where it is.
void DoPhysicsTestBedDebugMenuItem::ActOnEntity(bool, Entity& entity) {
    IShipPhysics* physics = entity.GetIShipPhysicsPtr();
    IOrder* order = entity.GetIOrderPtr();
    if (physics == nullptr || order == nullptr) return;
    physics->StartDriftingTestBed();
    order->ClearOrders(0, true);
    IChild* child = entity.GetIChildPtr();
    Entity* planetEntity = child != nullptr ? child->GetParentOfKind(1, true) : nullptr;
    IPlanet* planet = planetEntity != nullptr ? planetEntity->GetIPlanetPtr() : nullptr;
    if (planet == nullptr || planet->modules == nullptr) return;
    PlanetModules::EntityList factories;
    PlanetModules::GetModulesOfRole(factories, planet->modules->allModules, PlanetModuleRoleType::CAPITALSHIPFACTORY,
                                    true, true);
    Entity* reference = factories.Size() > 0 ? *factories.begin() : nullptr;
    const ISpatial* referenceSpatial = reference != nullptr ? reference->GetISpatialPtr() : nullptr;
    ISpatial* spatial = entity.GetISpatialPtr();
    ISpatialModification* modification = entity.GetISpatialModificationPtr();
    if (referenceSpatial == nullptr || spatial == nullptr || modification == nullptr) return;
    const Matrix33& facing = referenceSpatial->basis.Rot;
    GalaxyBasis& basis = modification->GetModifiableBasis();
    GalaxyPosition position = referenceSpatial->basis.Pos;
    // Placed along the factory's third row at a distance that keeps the two apart: a ship of
    // radius 300 and a factory of radius 1000 give 2 * 300 + 1000 = 1600 between the centres.
    position += facing.GetRow(2) * (2.0f * spatial->radius + referenceSpatial->radius);
    basis.SetPosition(position);
    basis.Rot = facing;
    basis.Rot.Orthonormalize();
    // The first offset is built from the factory's own rows, so the course turns with it: an
    // unrotated factory gives (1500, 0, 8000). The second move is given relative to the planet
    // with fixed components, whatever way the factory faces.
    order->PushMoveArbitraryOrder(reference, facing.GetRow(0) * 1500.0f + facing.GetRow(2) * 8000.0f, 0);
    order->PushMoveArbitraryOrder(planetEntity, Vector3{20000.0f, 0.0f, -20000.0f}, 2);
}

// Replaces the quests the other players have sent to the active one with a new quest from each of
// them. The refusal is tested here as well as in the helper because the galaxy is fetched first;
// returning early also means its chat text appears only once.
void AIGiveQuestDebugMenuItem::Activate(bool) {
    if (RefuseDebugItemInNetworkedGame() || g_Game == nullptr) return;
    Galaxy& galaxy = g_Game->GetGalaxy();
    ForEveryOtherOccupiedPlayer([&galaxy](IPlayer& other, int, IPlayer&, int active) {
        QuestManager& manager = other.GetDiplomacyAI().questManager;
        // A copy: the list loses each quest as it goes.
        DynamicVector<Entity*> toActive;
        for (Entity* quest : manager.sentQuests) {
            const IQuest* part = quest != nullptr ? quest->GetIQuestPtr() : nullptr;
            if (part != nullptr && part->receiverPlayerIndex == active) toActive.Add(quest);
        }
        for (Entity* quest : toActive) {
            // Taken out of the list before it is released, so the manager never holds a quest that
            // has been given up. Quests sent to other receivers stay.
            manager.sentQuests.RemoveIfPresent(quest);
            galaxy.ReleaseEntity(quest);
        }
        // CreateQuest may return null; that player then has no quest for the active player until
        // the line is used again or one is sent in the ordinary way.
        if (Entity* quest = manager.CreateQuest(active, true)) manager.AddSentQuest(quest);
    });
}

// One line walks the load screen through its life: the first activation shows it, later ones add a
// quarter of progress, and once progress has reached 1 the next one hides it. Starting from 0,
// that is one activation to show, four to fill and one to hide.
void ShowLoadScreenDebugMenuItem::Activate(bool) {
    if (loadScreen == nullptr) return;
    if (!loadScreen->IsStarted()) {
        loadScreen->Show(u"");
    } else if (loadScreen->GetProgress() >= 1.0f) {
        loadScreen->Hide();
    } else {
        loadScreen->AddProgress(0.25f, false);
    }
}

// The constructors from here on differ only in their menu text and NPC type.
// KillAllNPCPlayerEntities compares that type for equality, so one line affects one type and no
// related ones.
KillAllNPCPiratesDebugMenuItem::KillAllNPCPiratesDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Pirates", NPCType::PirateRaider) {}

KillAllNPCRebelsDebugMenuItem::KillAllNPCRebelsDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Rebels", NPCType::Rebel) {}

KillAllNPCOccupationVictoryDebugMenuItem::KillAllNPCOccupationVictoryDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Occupation Victory", NPCType::OccupationVictory) {}

KillAllNPCMadQuorathDebugMenuItem::KillAllNPCMadQuorathDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Mad Quorath", NPCType::MadQuorath) {}

KillAllNPCMilitiaDebugMenuItem::KillAllNPCMilitiaDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Militia", NPCType::Militia) {}

KillAllNPCMinorFactionDebugMenuItem::KillAllNPCMinorFactionDebugMenuItem()
    : KillAllNPCPlayerEntitiesDebugMenuItem(u"Kill All NPC Minor Faction", NPCType::MinorFaction) {}

}  // namespace Zorv
