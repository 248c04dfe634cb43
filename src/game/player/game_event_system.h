// The local player's recent game events: the 227 kinds' definitions from
// "GameEventData.gameeventdata", five category lists of at most 10 events each, the cull
// lists that limit groups of kinds, the ageing every 100 ticks and the saved section.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/deferred.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/window/brush_ref.h"
#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"

namespace Zorv {

class Entity;
class PlayerSystem;

struct GameEventCategory {
    enum Enum : int32_t { Invalid = -1, Default = 0, Ping, Production, Alliance, Threat, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct GameEventFocusActionType {
    enum Enum : int32_t {
        Invalid = -1,
        OpenResearchWindow = 0,
        OpenPlayerWindow,
        OpenPirateWindow,
        OpenMarketWindow,
        OpenRelationshipWindow,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The definition of one kind, in file order.
class GameEventDef : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"categoryId", categoryId, GameEventCategory::kNames);
        io.SingleLine(u"hudButtonBrush", hudButtonBrush);
        io.Float(u"entityThrottleTime", entityThrottleTime);
        io.Float(u"globalSoundThrottleTime", globalSoundThrottleTime);
        io.Enum(u"thottleSharedGameEventId", thottleSharedGameEventId, GameEventId::kNames);
        io.Bool(u"onlyAddIfNotFocused", onlyAddIfNotFocused);
        io.Bool(u"onlyAddIfSelected", onlyAddIfSelected);
        io.Bool(u"onlyAddIfNotInView", onlyAddIfNotInView);
        io.Bool(u"shouldRemoveAllSimilarEvents", shouldRemoveAllSimilarEvents);
    }

    int categoryId = GameEventCategory::Invalid;
    BrushRef hudButtonBrush;
    float entityThrottleTime = 0.0f;
    float globalSoundThrottleTime = 0.0f;
    int thottleSharedGameEventId = GameEventId::Invalid;
    bool onlyAddIfNotFocused = false;
    bool onlyAddIfSelected = false;
    bool onlyAddIfNotInView = false;
    bool shouldRemoveAllSimilarEvents = false;
};

// At most maxCount events of these kinds (together) stay in a list.
class GameEventCullList : public Archivable {
public:
    static constexpr int kMaxKinds = 5;
    // "maxCount", "eventTypeCount", then each "event" by name; a sixth kind is reported
    // ("m_CurrentSize < MAX_SIZE") and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    int32_t maxCount = -1;
    FixedVector<int32_t, kMaxKinds> kinds;
};

class GameEventFocusAction : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    int32_t type = GameEventFocusActionType::Invalid;
    int32_t playerIndex = -1;
    int32_t researchField = -1;
};

class GameEvent : public Archivable {
public:
    // Stamped with the current game time; instance -1 until listed.
    GameEvent();
    GameEvent(int id, const Char* text, Entity* focusEntity = nullptr);
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    // "id" by name, "gameTime", "contextString", "focusEntity", "focusAction", "instanceId".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    int32_t id = GameEventId::Invalid;
    float gameTime = 0.0f;
    FixedString<256> contextString;
    // The second text, shown beside the first (not saved).
    FixedString<256> detailsText;
    Entity* focusEntity = nullptr;
    // An explicit place for the focus and similarity tests (never saved); while null the
    // place is that of the focus entity.
    Entity* throttleEntity = nullptr;
    GameEventFocusAction focusAction;
    int32_t instanceId = -1;

    // The player the event is about (its portrait shows with it): the focus action's player;
    // -1 for none.
    int GetPlayerIndex() const { return focusAction.playerIndex; }

    // Adds the focus entity to the selection when it is not selected yet.
    void FocusEntity() const;
    // Opens the heads-up display's screen the focus action names.
    void PerformFocusAction() const;
};

class GameEventSystem : public Archivable, public IGameEventSink {
public:
    static constexpr int kMaxEventsPerCategory = 10;
    static constexpr int kMaxCullLists = 10;

    struct GameEventSelection {
        int32_t instanceId = -1;
        float selectTime = 0.0f;
        void Clear(float now) {
            instanceId = -1;
            selectTime = now;
        }
    };
    struct CategoryInfo {
        FixedVector<GameEvent, kMaxEventsPerCategory> gameEvents;
        GameEventSelection selection;
    };

    GameEventSystem();
    virtual ~GameEventSystem() = default;
    GameEventSystem(const GameEventSystem&) = delete;
    GameEventSystem& operator=(const GameEventSystem&) = delete;

    // Reads the definitions, the four times and the cull lists; a missing file keeps the
    // defaults.
    void LoadDefinitions();
    // The definitions' file form, read by LoadDefinitions.
    void ReadDefinitions(Archive& archive);

    // Lists the event in its kind's category while a game runs with a local player.
    void AddEvent(const GameEvent& event);
    // The game layer's posting: the texts looked up, their values put in place of their
    // placeholders in order (data text is never a format), the focus and its action kept.
    void Post(const GameEventPost& post) override;
    using IGameEventSink::AddEvent;
    // Ages the lists out, on ticks that are multiples of 100.
    void Update();
    // Empties the lists and clears the selections.
    void Reset();

    // "nextInstanceId", then the five categories by name, each with its "gameEvents".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The synchronisation-error form: "nextInstanceId" 0 and five empty lists.
    void WriteEmptyContents(Archive& archive);

    // Built on first use.
    Deferred<FixedArray<GameEventDef, GameEventId::Count>> definitions;
    float resetSelectedGameEventTime = 0.0f;
    float showNewGameEventTime = 0.0f;
    float fadeGameEventTime = 0.0f;
    float removeExpiredGameEventTime = 0.0f;
    CategoryInfo categories[GameEventCategory::Count];
    GameEventSelection selection;
    int32_t nextInstanceId = 0;
    FixedVector<GameEventCullList, kMaxCullLists> cullLists;
    FixedArray<float, GameEventId::Count> lastSoundTimes;
    // The running game's players (events are kept only while a game runs and has a local
    // player); null outside a game.
    const PlayerSystem* players = nullptr;

    // --- Choosing and focusing events (all at the game time now).
    using EventList = FixedVector<GameEvent, kMaxEventsPerCategory>;
    // The place of an entity for throttling and similarity: the orbit body it is at; null
    // without a child part.
    static Entity* GetThrottleEntity(Entity* entity);
    // The throttle of an event kind at the entity's place: whether the kind was raised there
    // within its entityThrottleTime, and the stamp of the current game time (for the kind and
    // the kind it shares its times with). Nothing is held back or stamped for an entity
    // without a place or a kind outside the table.
    bool IsThrottledAt(int eventId, Entity* entity) const;
    void StampThrottleAt(int eventId, Entity* entity);
    // The event's place: its throttle entity, else the throttle entity of its focus entity.
    static Entity* GetPlace(const GameEvent& event);
    // The category's event of the selected instance; null without one (a category outside
    // 0..4 is reported).
    const GameEvent* GetSelectedEvent(int category) const;
    // The selected event, fading out before the selection expires, else the newest event
    // while it is new, fading out at the end of that time; alpha is written only with an event.
    const GameEvent* GetEventToShow(int category, float* alpha) const;
    const GameEvent* GetSelectedOrNewestEvent(int category) const;
    // The next (smallest instance above the reference, below the bound) or previous (largest
    // below the reference, above the bound) event; with wrap the oldest or newest otherwise.
    static const GameEvent* GetNextEvent(const EventList& events, const GameEvent* bound, int reference, bool wrap);
    static const GameEvent* GetPreviousEvent(const EventList& events, const GameEvent* bound, int reference, bool wrap);
    // The newest event of all categories older than the system-wide selection.
    const GameEvent* GetNewestEventBeforeSelection() const;
    // The click on a category's button: steps to its next or previous event, selects and
    // focuses it (or hands it to an order waiting for its target).
    void CycleCategory(int category, bool forward);
    // The owner is not the local player, who is friendly to it and detects the entity.
    bool IsVisibleAllyEntity(const Entity* entity, int ownerIndex) const;
    // The code of a player's fleet at an orbit body from that player's entities there, as the
    // body's record for that player lists them: -1 no orbit body, 0 scout, 1 ship, 2 scouting
    // party, 3 capital ship, 4 defence, 5 small, 6 large. The ground is judged for the local
    // player.
    int GetFleetTypeAtOrbitBody(const Entity* orbitBody, int playerIndex) const;
    // The same with the local player of the given players (none when null); raisers outside
    // the game object's event system use it.
    static int GetFleetTypeAtOrbitBody(const PlayerSystem* players, const Entity* orbitBody, int playerIndex);
    // The entity the last click through events focused.
    Entity* lastFocusedEntity = nullptr;
    // The galaxy removes the entity: an event about it is about its parent from now on (none
    // without one), an event placed at it has no place of its own, and the last click's
    // entity is forgotten.
    void OnEntityRemoved(const Entity* entity);

private:
    const CategoryInfo* Category(int category) const;
    void List(CategoryInfo& category, const GameEvent& event, const GameEventDef& def, float now);
    // The kind's voice in the race of the player the event names (else the local player's),
    // at most once per the kind's global sound throttle time.
    void PlayEventSound(const GameEvent& event, const GameEventDef& def, float now);
    void WriteCategories(Archive& archive, bool empty);
};

}  // namespace Zorv
