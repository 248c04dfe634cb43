// Choosing the event a category's button shows, clicking through a category's events, the
// focus actions, and the tests the raisers of events use (throttle place, visible allies,
// fleet classification).
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/player/game_event_system.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/core/game_event_focus_target.h"
#include "game/core/hud_focus_screens.h"
#include "game/core/user_selection_face.h"

namespace Zorv {

namespace {

// Selections, ages and fades are all measured on this clock; without a time system it stands at
// zero, so nothing ages.
float CurrentTime() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// Takes the last element instead of comparing ids, so the answer is the newest event only while
// the list is kept in the order the events were raised. An empty list gives null.
const GameEvent* Newest(const GameEventSystem::EventList& events) {
    return events.Size() > 0 ? &events[events.Size() - 1] : nullptr;
}

// The strength is 1 up to t0, then falls in a straight line to 0 at t0 + fade. With t0 = 8 and
// fade = 2, a time of 9 gives 1 - 1/2 = 0.5.
float Fade(float now, float t0, float fade) {
    // A fade of no length is over at once.
    if (!(fade > 0.0f)) return now >= t0 ? 0.0f : 1.0f;
    // The clamp holds the value at 1 before t0, where the quotient is negative, and at 0 once the
    // fade has run out.
    return std::clamp(1.0f - (now - t0) / fade, 0.0f, 1.0f);
}

constexpr int kScoutRole = 0;
// The tutorial's event kind of a game event focused from the heads-up display.
constexpr int kTutorialEventFocused = 23;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Events

void GameEvent::FocusEntity() const {
    // This only adds to the selection; clearing what was selected before is left to the caller, as
    // CycleCategory does. An entity already selected is not added twice.
    IGameEventFocusTarget* target = GetGameEventFocusTarget();
    if (focusEntity != nullptr && target != nullptr && !target->IsSelected(focusEntity)) target->AddEntity(focusEntity);
    // The tutorial hears of every focus, with an entity or without.
    if (g_Game != nullptr) g_Game->GetGalaxy().GetTutorial().MarkHappened(kTutorialEventFocused);
}

void GameEvent::PerformFocusAction() const {
    IHUDFocusScreens* screens = GetHUDFocusScreens();
    if (screens == nullptr) return;
    switch (focusAction.type) {
        case GameEventFocusActionType::OpenResearchWindow: screens->OpenResearchScreen(focusAction.researchField); break;
        case GameEventFocusActionType::OpenPlayerWindow: screens->OpenPlayerScreen(focusAction.playerIndex); break;
        case GameEventFocusActionType::OpenPirateWindow:
            // The pirate and market actions pick a tab of the same NPC screen, and close the other
            // screens before showing it.
            screens->CloseAllScreens();
            screens->ShowNPCScreen(IHUDFocusScreens::PirateTab);
            break;
        case GameEventFocusActionType::OpenMarketWindow:
            screens->CloseAllScreens();
            screens->ShowNPCScreen(IHUDFocusScreens::MarketTab);
            break;
        case GameEventFocusActionType::OpenRelationshipWindow:
            screens->OpenRelationshipsScreen(focusAction.playerIndex);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Choosing

Entity* GameEventSystem::GetThrottleEntity(Entity* entity) {
    // Gives the orbit body an entity belongs to, so that entities at one body share a single
    // place. A null entity, or one without a child part, gives null.
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetOrbitBody() : nullptr;
}

// The check is made twice over: the assertion reports a bad index, and the null return keeps the
// array from being read with it. Callers must therefore test the result.
const GameEventSystem::CategoryInfo* GameEventSystem::Category(int category) const {
    const bool valid = category >= 0 && category < GameEventCategory::Count;
    ZV_ASSERT_MSG(valid, u"i < MAX_SIZE");
    return valid ? &categories[category] : nullptr;
}

// The selection keeps an instance id and no pointer, so an event that has left the list is simply
// not found and counts as no selection. An id of -1 means nothing was selected.
const GameEvent* GameEventSystem::GetSelectedEvent(int category) const {
    const CategoryInfo* info = Category(category);
    if (info == nullptr || info->selection.instanceId == -1) return nullptr;
    for (const GameEvent& event : info->gameEvents) {
        if (event.instanceId == info->selection.instanceId) return &event;
    }
    return nullptr;
}

// A selected event comes before a new one. The alpha is written only when an event is returned, so
// a caller must not read it after null.
const GameEvent* GameEventSystem::GetEventToShow(int category, float* alpha) const {
    const CategoryInfo* info = Category(category);
    if (info == nullptr) return nullptr;
    const float now = CurrentTime();
    if (const GameEvent* selected = GetSelectedEvent(category)) {
        // The fade fills the last fadeGameEventTime seconds before the reset time. Selected at 100
        // with a reset of 10 and a fade of 2, the event is at full strength until 108, at 0.5 at
        // 109 and at 0 from 110. It is still returned after that, for this method does not end the
        // selection.
        if (alpha != nullptr) {
            *alpha = Fade(now, info->selection.selectTime + resetSelectedGameEventTime - fadeGameEventTime, fadeGameEventTime);
        }
        return selected;
    }
    const GameEvent* newest = Newest(info->gameEvents);
    // Without a selection only a recent event shows. An age equal to showNewGameEventTime still
    // passes, with an alpha that has just reached 0.
    if (newest == nullptr || now - newest->gameTime > showNewGameEventTime) return nullptr;
    if (alpha != nullptr) *alpha = Fade(now, showNewGameEventTime + newest->gameTime - fadeGameEventTime, fadeGameEventTime);
    return newest;
}

// Unlike GetEventToShow this sets no age limit, so a pending order in CycleCategory can still take
// the entity of an event that no longer shows.
const GameEvent* GameEventSystem::GetSelectedOrNewestEvent(int category) const {
    if (const GameEvent* selected = GetSelectedEvent(category)) return selected;
    const CategoryInfo* info = Category(category);
    return info != nullptr ? Newest(info->gameEvents) : nullptr;
}

// Finds the smallest id above the reference and below the bound; a reference of -1 or a null bound
// lifts that limit. With ids 3, 5 and 9, a reference of 5 gives 9. A reference of 9 leaves
// nothing, and wrap then goes round to 3.
const GameEvent* GameEventSystem::GetNextEvent(const EventList& events, const GameEvent* bound, int reference,
                                               bool wrap) {
    const GameEvent* best = nullptr;
    for (const GameEvent& event : events) {
        if (reference != -1 && event.instanceId <= reference) continue;
        if (bound != nullptr && event.instanceId >= bound->instanceId) continue;
        if (best == nullptr || event.instanceId < best->instanceId) best = &event;
    }
    // The wrap ignores the bound. The callers here pass either a bound or wrap, not both.
    if (best == nullptr && wrap && events.Size() > 0) best = &events[0];
    return best;
}

// The mirror of GetNextEvent: the largest id below the reference, with the bound now as the lower
// limit. With ids 3, 5 and 9, a reference of 5 gives 3, while 3 wraps to 9 and -1 gives 9 at once.
const GameEvent* GameEventSystem::GetPreviousEvent(const EventList& events, const GameEvent* bound, int reference,
                                                   bool wrap) {
    const GameEvent* best = nullptr;
    for (const GameEvent& event : events) {
        if (reference != -1 && event.instanceId >= reference) continue;
        if (bound != nullptr && event.instanceId <= bound->instanceId) continue;
        if (best == nullptr || event.instanceId > best->instanceId) best = &event;
    }
    if (best == nullptr && wrap) best = Newest(events);
    return best;
}

// The best event so far is passed as the bound, so a later category replaces it only with a larger
// id. With a selection of 8, a first category giving 4 is beaten by a second one holding 2 and 7,
// and 7 is returned. With no selection the result is the newest event of all categories.
const GameEvent* GameEventSystem::GetNewestEventBeforeSelection() const {
    const GameEvent* best = nullptr;
    for (const CategoryInfo& info : categories) {
        if (const GameEvent* found = GetPreviousEvent(info.gameEvents, best, selection.instanceId, false)) best = found;
    }
    return best;
}

void GameEventSystem::CycleCategory(int category, bool forward) {
    const CategoryInfo* info = Category(category);
    if (info == nullptr) return;
    // Category has already accepted the index, so the array can be indexed directly for writing.
    CategoryInfo& mutableInfo = categories[category];
    // Stepping starts from the category's own selection, not the system-wide one, so each category
    // resumes where it was left. With -1, forward begins at the lowest id and backward at the
    // highest.
    const int reference = info->selection.instanceId;
    const GameEvent* event = forward ? GetNextEvent(info->gameEvents, nullptr, reference, true)
                                     : GetPreviousEvent(info->gameEvents, nullptr, reference, true);
    IGameEventFocusTarget* target = GetGameEventFocusTarget();
    // An order waiting for its target takes the category's event's entity instead.
    if (target != nullptr && target->HasSubSelectedEntity() && !target->IsShiftHeld()) {
        const int pending = target->GetPendingActionState();
        // Either state consumes the click: the selections and the camera stay as they are. The
        // state goes back to 0 only when an entity was there to take the order; otherwise the
        // order keeps waiting.
        if (pending == 1 || pending == 2) {
            const GameEvent* shown = GetSelectedOrNewestEvent(category);
            if (shown != nullptr && shown->focusEntity != nullptr) {
                target->ApplyPendingActionTo(shown->focusEntity);
                target->SetPendingActionState(0);
            }
            return;
        }
    }
    // Since both searches wrap, null here means that the category has no events.
    if (event == nullptr) return;
    if (target != nullptr) {
        // With shift held the rest of the selection stays and only the entity of the previous step
        // is taken out. This has to come before FocusEntity: if two events in a row name the same
        // entity, it is removed and added again, whereas the other order would leave it
        // unselected.
        if (target->IsShiftHeld()) {
            if (lastFocusedEntity != nullptr) {
                target->RemoveEntity(lastFocusedEntity);
                lastFocusedEntity = nullptr;
            }
        } else {
            target->SelectOnly(nullptr);
        }
    }
    const float now = CurrentTime();
    // Both selections get the same id and time. The category's drives GetSelectedEvent and the
    // fade, the system-wide one limits GetNewestEventBeforeSelection.
    mutableInfo.selection.instanceId = event->instanceId;
    mutableInfo.selection.selectTime = now;
    selection.instanceId = event->instanceId;
    selection.selectTime = now;
    event->FocusEntity();
    // Stored even when null, so that the next step with shift does not remove an entity from an
    // older step.
    lastFocusedEntity = event->focusEntity;
    // The view goes to the event's place: its entity, else the place the event names.
    Entity* place = event->focusEntity != nullptr ? event->focusEntity : event->throttleEntity;
    IUserSelectionFace* face = GetUserSelectionFace();
    if (place != nullptr && face != nullptr) face->FocusCameraOnEntity(0, place);
}

// ---------------------------------------------------------------------------------------------
// Raisers' tests

bool GameEventSystem::IsVisibleAllyEntity(const Entity* entity, int ownerIndex) const {
    // True only for an entity of another player who is friendly to the active one, and only once
    // the active player has detected it. The active player's own entities are turned away first.
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (local < 0 || local >= PlayerSetup::MaxNormalPlayerCount || ownerIndex == local) return false;
    const Entity* localEntity = players->GetActivePlayer();
    const IPlayer* localPlayer = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
    if (localPlayer == nullptr || !localPlayer->GetAlliance().IsFriendlyToPlayer(ownerIndex)) return false;
    const Galaxy* galaxy = players->GetGalaxy();
    const OrbitBodyKnowledge* knowledge = galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
    return knowledge != nullptr && entity != nullptr && knowledge->IsEntityDetected(local, entity);
}

int GameEventSystem::GetFleetTypeAtOrbitBody(const Entity* orbitBody, int playerIndex) const {
    return GetFleetTypeAtOrbitBody(players, orbitBody, playerIndex);
}

// The result is a code settled from the most particular case down: 0 or 1 for a lone frigate, 3
// for a lone capital ship or titan, 4 on friendly ground, 6 for a large force elsewhere, then 2 or
// 5 for what remains. Without an orbit body it is -1.
int GameEventSystem::GetFleetTypeAtOrbitBody(const PlayerSystem* players, const Entity* orbitBody, int playerIndex) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return -1;
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(orbitBody);
    // Friendly ground is judged from the active player's side, while the ships counted below are
    // those of playerIndex.
    bool friendlyGround = owner == local;
    if (!friendlyGround && local >= 0 && players != nullptr) {
        const Entity* localEntity = players->GetActivePlayer();
        const IPlayer* localPlayer = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
        friendlyGround = localPlayer != nullptr && owner >= 0 && localPlayer->GetAlliance().IsFriendlyToPlayer(owner);
    }
    // The player's own entities at the body, as that player's record of it keeps them.
    const PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfos().Find(playerIndex);
    const int listed = record != nullptr ? static_cast<int>(record->ownedChildren.Size()) : 0;
    int capitals = 0;
    int frigates = 0;
    float slots = 0.0f;
    // Starts true and is cleared by the first ship that is not a scout, so a body where no ships
    // are counted also ends as all scouts and gives 2 on ground that is not friendly.
    bool allScouts = true;
    if (record != nullptr) {
        for (Entity* entity : record->ownedChildren) {
            const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
            if (def == nullptr) continue;
            switch (def->type) {
                // A titan counts as a capital ship below. The type is what makes each downcast
                // valid, so a case must cast to the definition of its own type.
                case EntityType::Titan:
                    ++capitals;
                    slots += static_cast<const TitanDef*>(def)->shipSection.slotCount;
                    allScouts = false;
                    break;
                case EntityType::CapitalShip:
                    ++capitals;
                    slots += static_cast<const CapitalShipDef*>(def)->shipSection.slotCount;
                    allScouts = false;
                    break;
                case EntityType::Frigate:
                    ++frigates;
                    slots += static_cast<const FrigateDef*>(def)->frigate.slotCount;
                    if (allScouts) allScouts = IsFrigateWithRole(entity, kScoutRole);
                    break;
                default: break;
            }
        }
    }
    if (listed > 0) {
        // A lone frigate is settled before slots and ground are looked at, so it gives 0 or 1 on
        // friendly ground too.
        if (frigates == 1 && capitals == 0) return allScouts ? 0 : 1;
        // One capital ship is enough for a large force; frigates alone need 21 slots. A capital
        // ship with one frigate gives 6 on hostile ground, but frigates of 20 slots in all fall
        // through to the last lines and give 5, or 2 if they are all scouts.
        if (slots >= 21.0f || capitals > 0) {
            if (capitals == 1 && frigates == 0) return 3;
            return friendlyGround ? 4 : 6;
        }
    }
    if (friendlyGround) return 4;
    return allScouts ? 2 : 5;
}

}  // namespace Zorv
