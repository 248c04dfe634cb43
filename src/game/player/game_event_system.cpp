/*
 * Filters game events for the local player, plays their sounds and keeps the accepted ones in
 * short lists by category. Post builds an event's texts and hands it to AddEvent, which tests
 * focus, selection, view and throttle in that order before it stamps, sounds and lists the event.
 * The definition of the event's kind steers those steps, so LoadDefinitions has to run first: a
 * default definition has no category, and its events are never listed. Update later drops aged
 * events, and the archive methods save the lists and the instance counter but not the definitions,
 * selections or throttle times.
 */
#include "game/player/game_event_system.h"

#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/string/string_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"
#include "engine/string/safe_text_format.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/game_event.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/core/game_event_focus_target.h"

namespace Zorv {

namespace {

// The core's stream that is not part of the synchronised state.
constexpr int kLocalRandomStream = 1;

// The order must follow the GameEventCategory enum. These names are also the archive keys of the
// category sections, so changing one changes the saved format as well as the displayed name.
const Char* const kCategoryNames[GameEventCategory::Count] = {u"Default", u"Ping", u"Production", u"Alliance", u"Threat"};
const Char* const kFocusActionNames[GameEventFocusActionType::Count] = {
    u"OpenResearchWindow", u"OpenPlayerWindow", u"OpenPirateWindow", u"OpenMarketWindow", u"OpenRelationshipWindow"};

// Falls back to 0 without a time system, so events can be built and the system reset before one
// exists.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// Kinds that definition files below version 193 do not hold. The numbers are raw GameEventId
// values, so inserting a kind ahead of them would make this test skip the wrong entries.
bool IsLaterKind(int kind) {
    return kind == 167 || kind == 178 || kind == 182 || kind == 194 || kind == 195 || kind == 202;
}

}  // namespace

// Only -1 and the values below Count have a name. Another value asserts and yields null, so a
// caller must not use the result unchecked for a number from elsewhere.
const Char* GameEventCategory::ToString(int value) {
    if (value == -1) return u"Invalid";
    if (value >= 0 && value < Count) return kCategoryNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}
const EnumNames GameEventCategory::kNames = {&GameEventCategory::ToString, GameEventCategory::Count,
                                             "GameEventCategory"};

const Char* GameEventFocusActionType::ToString(int value) {
    if (value == -1) return u"Invalid";
    if (value >= 0 && value < Count) return kFocusActionNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}
const EnumNames GameEventFocusActionType::kNames = {&GameEventFocusActionType::ToString, GameEventFocusActionType::Count,
                                                    "GameEventFocusActionType"};

void GameEventCullList::ReadContents(Archive& archive) {
    // Reading replaces the kinds, so loading into a list that was already filled does not append
    // to it.
    kinds.Clear();
    archive.ReadInt(u"maxCount", maxCount);
    ArchiveReader reader(archive);
    int count = 0;
    reader.Count(u"eventTypeCount", count, 1);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        // Declared inside the loop so that each element starts from Invalid and not from the kind
        // read before it.
        int kind = GameEventId::Invalid;
        reader.Enum(u"event", kind, GameEventId::kNames);
        // A sixth kind is reported by the vector and dropped; the file stays in step.
        kinds.Add(kind);
    }
}

void GameEventCullList::WriteContents(Archive& archive) {
    archive.WriteInt(u"maxCount", maxCount);
    const int count = kinds.Size();
    archive.WriteInt(u"eventTypeCount", count);
    ArchiveWriter writer(archive);
    for (int kind : kinds) writer.Enum(u"event", kind, GameEventId::kNames);
}

void GameEventFocusAction::ReadContents(Archive& archive) {
    ArchiveReader reader(archive);
    reader.Enum(u"type", type, GameEventFocusActionType::kNames);
    archive.ReadInt(u"playerIndex", playerIndex);
    reader.Enum(u"researchField", researchField, ResearchField::kNames);
}

void GameEventFocusAction::WriteContents(Archive& archive) {
    ArchiveWriter writer(archive);
    writer.Enum(u"type", type, GameEventFocusActionType::kNames);
    archive.WriteInt(u"playerIndex", playerIndex);
    writer.Enum(u"researchField", researchField, ResearchField::kNames);
}

GameEvent::GameEvent() : gameTime(Now()) {}

GameEvent::GameEvent(int id_, const Char* text, Entity* focusEntity_)
    : id(id_), gameTime(Now()), contextString(text != nullptr ? text : u""), focusEntity(focusEntity_) {}

// The saved time replaces the stamp set at construction, so a loaded event goes on ageing from the
// moment it was raised. The field order must match WriteContents.
void GameEvent::ReadContents(Archive& archive) {
    ArchiveReader reader(archive);
    reader.Enum(u"id", id, GameEventId::kNames);
    archive.ReadFloat(u"gameTime", gameTime);
    // The text goes straight into the string's own buffer, so the limit must stay equal to the
    // capacity of contextString.
    archive.ReadString(u"contextString", contextString.Data(), 256);
    ArchivableEntityPtr(u"focusEntity", &focusEntity).ReadContents(archive);
    archive.ReadObject(u"focusAction", focusAction);
    archive.ReadInt(u"instanceId", instanceId);
}

void GameEvent::WriteContents(Archive& archive) {
    ArchiveWriter writer(archive);
    writer.Enum(u"id", id, GameEventId::kNames);
    archive.WriteFloat(u"gameTime", gameTime);
    archive.WriteString(u"contextString", contextString.CStr(), 256);
    const Entity* const focus = focusEntity;
    ArchivableEntityPtr(u"focusEntity", &focus).WriteContents(archive);
    archive.WriteObject(u"focusAction", focusAction);
    archive.WriteInt(u"instanceId", instanceId);
}

GameEventSystem::GameEventSystem() { Reset(); }

void GameEventSystem::LoadDefinitions() {
    FixedString<260> path;
    if (g_Core == nullptr ||
        !g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), u"GameEventData.gameeventdata",
                                                   Directories::GetPath(Directories::GameInfo), true, true)) {
        // The definitions keep their present values, and there is no return value to tell the
        // caller that nothing was read.
        return;
    }
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    ReadDefinitions(*archive);
    archives->CloseArchive(archive);
}

void GameEventSystem::ReadDefinitions(Archive& archive) {
    archive.ReadFloat(u"resetSelectedGameEventTime", resetSelectedGameEventTime);
    archive.ReadFloat(u"showNewGameEventTime", showNewGameEventTime);
    archive.ReadFloat(u"fadeGameEventTime", fadeGameEventTime);
    archive.ReadFloat(u"removeExpiredGameEventTime", removeExpiredGameEventTime);
    const int version = archive.GetVersion();
    for (int i = 0; i < GameEventId::Count; ++i) {
        // The skipped definition is left as it was. On a first load that means no category and
        // zero throttle times.
        if (version < 193 && IsLaterKind(i)) continue;
        FixedString<300> label;
        label.Format(u"GameEventDef:%s", GameEventId::ToString(i));
        archive.ReadObject(label.CStr(), definitions[i]);
        // Every kind outside the plain "Default" group needs a button picture in the HUD.
        GameEventDef& def = definitions[i];
        if (def.categoryId != GameEventCategory::Default && def.hudButtonBrush.GetBrush() == nullptr) {
            ZV_LOG(u"GameEventDef:%s found with a valid categoryId but no valid hudButtonBrush.\n", GameEventId::ToString(i));
        }
    }
    ArchiveReader reader(archive);
    int count = 0;
    reader.Count(u"cullLists", count, 1);
    // Too many lists are reported, but the loop below still reads the full count. With 12 lists in
    // the file, the first ten are kept and the last two are read and thrown away.
    if (count > kMaxCullLists) ReportListTooLong(archive, u"cullLists", count, kMaxCullLists);
    cullLists.Clear();
    for (int j = 0; j < count && !archive.HasFailed(); ++j) {
        if (j < kMaxCullLists) {
            archive.ReadObject(u"cullList", *cullLists.Add());
        } else {
            // The surplus list is read into a temporary so that the archive moves past it and
            // whatever follows is read from the right position.
            GameEventCullList scratch;
            archive.ReadObject(u"cullList", scratch);
        }
    }
}

namespace {

// The string table's text of the ID (the ID itself without a table or such a text) with the
// values in place of its placeholders.
template <int N>
void FormatEventText(FixedString<N>& destination, const Char* stringId, std::initializer_list<TextValue> values) {
    // A null ID is not looked up and ends as an empty text. An ID without an entry is itself used
    // as the text, which keeps a missing translation visible.
    const StringSystem::StringInfo* info =
        g_StringSystem != nullptr && stringId != nullptr ? g_StringSystem->FindStringInfo(stringId) : nullptr;
    const Char* text = info != nullptr ? info->Value.CStr() : stringId;
    FormatTextSafely(destination, text != nullptr ? text : u"", values);
}

}  // namespace

// The throttle entity is left null here, so a posted event's place is found from its focus entity.
void GameEventSystem::Post(const GameEventPost& post) {
    GameEvent event(post.eventId, u"", post.focusEntity);
    FormatEventText(event.contextString, post.textStringId, post.values);
    // Details are optional: a null or empty ID leaves detailsText empty and its values unused.
    if (post.detailsStringId != nullptr && post.detailsStringId[0] != 0) {
        FormatEventText(event.detailsText, post.detailsStringId, post.detailsValues);
    }
    event.focusAction.type = post.focusActionType;
    event.focusAction.playerIndex = post.focusPlayerIndex;
    event.focusAction.researchField = post.focusResearchField;
    AddEvent(event);
}

void GameEventSystem::AddEvent(const GameEvent& event) {
    if (players == nullptr || players->GetActivePlayerIndex() == -1) return;
    ZV_ASSERT_MSG(event.id >= 0 && event.id < GameEventId::Count, u"id >= 0 && id < GameEventId::Count");
    // The ID indexes both the definitions and the last sound times, so a bad one must stop here
    // even where the assert does not halt the program.
    if (event.id < 0 || event.id >= GameEventId::Count) return;
    const GameEventDef& def = definitions[event.id];
    const float now = Now();
    // Throttling goes by the place of the focus entity. An explicit throttleEntity counts only in
    // GetPlace, for the focus and similarity tests. Without a place that holds times, the event is
    // neither held back nor stamped.
    Entity* const throttle = GetThrottleEntity(event.focusEntity);
    IGameEvent* const throttleTimes = throttle != nullptr ? throttle->GetIGameEventPtr() : nullptr;
    // The place's times of the kind (and of the kind it shares them with) become now.
    auto stamp = [&] {
        if (throttleTimes == nullptr) return;
        throttleTimes->SetLastTime(event.id, now);
        const int shared = def.thottleSharedGameEventId;
        if (shared >= 0 && shared < GameEventId::Count) throttleTimes->SetLastTime(shared, now);
    };
    const IGameEventCameraView* camera = GetGameEventCameraView();
    // Focus: nothing to tell about the place the camera looks at.
    if (def.onlyAddIfNotFocused && camera != nullptr) {
        if (GetPlace(event) == GetThrottleEntity(camera->GetFocusedEntity())) {
            // The suppressed event still counts as raised. With an entityThrottleTime of 30, one
            // suppressed at time 100 also holds back another at 120 after the camera has moved
            // away, because 30 > 20.
            stamp();
            return;
        }
    }
    // Selection: only about a selected entity.
    if (def.onlyAddIfSelected) {
        const IGameEventFocusTarget* target = GetGameEventFocusTarget();
        // Unlike the focus test, this leaves the throttle unstamped, so a rejected event does not
        // delay a later one about a selected entity. Without a focus target nothing counts as
        // selected.
        if (target == nullptr || event.focusEntity == nullptr || !target->IsSelected(event.focusEntity)) return;
    }
    // View: nothing about an orbit body the camera is near.
    if (def.onlyAddIfNotInView && camera != nullptr && event.focusEntity != nullptr) {
        if (const IChild* child = event.focusEntity->GetIChildPtr()) {
            // A focus entity that is itself an orbit body is tested directly, another one through
            // the body it is at. An entity without a child part skips the view test.
            const Entity* orbitBody =
                event.focusEntity->GetIOrbitBodyPtr() != nullptr ? event.focusEntity : child->GetOrbitBody();
            if (orbitBody != nullptr && camera->IsCameraNearPlanet(orbitBody)) return;
        }
    }
    // Throttle: the kind was raised at this place too recently.
    if (throttleTimes != nullptr && def.entityThrottleTime > now - throttleTimes->GetLastTime(event.id)) return;
    // Stamped only after the throttle test, so dropped repeats do not prolong the wait.
    stamp();
    PlayEventSound(event, def, now);
    // The sound comes before this check, so a kind without a category can be heard although it is
    // never listed.
    if (def.categoryId < 0 || def.categoryId >= GameEventCategory::Count) return;
    List(categories[def.categoryId], event, def, now);
    // List has cleared the category's own selection; this clears the system-wide one, so a new
    // event ends both.
    selection.Clear(now);
}

// Makes the same comparison as AddEvent but stamps nothing, so asking does not affect later
// events. The two tests must be changed together.
bool GameEventSystem::IsThrottledAt(int eventId, Entity* entity) const {
    if (eventId < 0 || eventId >= GameEventId::Count) return false;
    Entity* const place = GetThrottleEntity(entity);
    const IGameEvent* const times = place != nullptr ? place->GetIGameEventPtr() : nullptr;
    return times != nullptr && definitions[eventId].entityThrottleTime > Now() - times->GetLastTime(eventId);
}

// Does what the stamp step in AddEvent does, without raising an event. The shared kind must be
// stamped here too, or the two kinds would stop holding each other back.
void GameEventSystem::StampThrottleAt(int eventId, Entity* entity) {
    if (eventId < 0 || eventId >= GameEventId::Count) return;
    Entity* const place = GetThrottleEntity(entity);
    IGameEvent* const times = place != nullptr ? place->GetIGameEventPtr() : nullptr;
    if (times == nullptr) return;
    const float now = Now();
    times->SetLastTime(eventId, now);
    const int shared = definitions[eventId].thottleSharedGameEventId;
    if (shared >= 0 && shared < GameEventId::Count) times->SetLastTime(shared, now);
}

Entity* GameEventSystem::GetPlace(const GameEvent& event) {
    return event.throttleEntity != nullptr ? event.throttleEntity : GetThrottleEntity(event.focusEntity);
}

void GameEventSystem::PlayEventSound(const GameEvent& event, const GameEventDef& def, float now) {
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (local < 0 || local >= PlayerSetup::MaxNormalPlayerCount || players->GetPlayer(local) == nullptr) return;
    // The limit is per kind and applies across the whole map, not per place. Being strict, it lets
    // a kind sound once at a given moment even with a throttle time of 0.
    if (!(now - lastSoundTimes[event.id] > def.globalSoundThrottleTime)) return;
    // Stamped before a voice is looked up, so a kind without a sound for the race uses up its time
    // as well. The music below is under the same limit.
    lastSoundTimes[event.id] = now;
    // Only -1 falls back to the local player. Another index outside the player range finds no
    // voice, and the event stays silent.
    const int voiceIndex = event.focusAction.playerIndex != -1 ? event.focusAction.playerIndex : local;
    const Entity* voice = voiceIndex >= 0 && voiceIndex < PlayerSetup::MaxNormalPlayerCount
                              ? players->GetPlayer(voiceIndex)
                              : nullptr;
    const IPlayer* player = voice != nullptr ? voice->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (race != nullptr) {
        const SoundID& sound = race->gameEventData.gameEventSounds[event.id];
        if (!sound.IsEmpty() && g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(sound.GetName());
    }
    // A discovered planet of a player brings on that player's race music. Only the local
    // machine hears the event, so the choice draws from the core's second stream and leaves
    // the simulation's own untouched.
    if (event.id == GameEventId::NewPlanetDiscovered && g_MusicSystem != nullptr) {
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(event.focusEntity);
        if (owner != -1) g_MusicSystem->PickAnnouncement(owner, kLocalRandomStream);
    }
}

void GameEventSystem::List(CategoryInfo& category, const GameEvent& event, const GameEventDef& def, float now) {
    category.selection.Clear(now);
    auto& events = category.gameEvents;
    // Add appends, so the front holds the oldest event. It is removed first to leave a free slot
    // for the new one.
    if (events.IsFull()) events.Erase(events.Begin());
    // An event with a focus action never replaces similar ones, even if its kind asks for that.
    if (def.shouldRemoveAllSimilarEvents && event.focusAction.type == GameEventFocusActionType::Invalid) {
        const Entity* place = GetPlace(event);
        for (int i = 0; i < events.Size();) {
            // Similar means the same kind at the same place or about the same entity. After an
            // erase the next event slides into index i, so i advances only when nothing was
            // removed.
            if (events[i].id == event.id && (GetPlace(events[i]) == place || events[i].focusEntity == event.focusEntity)) {
                events.Erase(events.Begin() + i);
            } else {
                ++i;
            }
        }
    }
    GameEvent* listed = events.Add(event);
    // The number goes to the listed copy; the caller's event keeps its own. Numbers rise with list
    // order, so a larger one means a newer event.
    listed->instanceId = nextInstanceId++;
    // The allowance is shared by the kinds of one cull list and spent in their listed order,
    // newest event first within a kind. With maxCount 2, kinds A then B, and events A1, B2, A3,
    // both A events stay and B2 goes, though it is newer than A1. The event just added can be
    // removed too, so listed must not be used from here on. A maxCount of 0 or less removes these
    // kinds entirely.
    for (const GameEventCullList& cull : cullLists) {
        int kept = 0;
        for (int kind : cull.kinds) {
            // Walking from the end keeps the indices still to be visited valid after an erase.
            for (int i = events.Size() - 1; i >= 0; --i) {
                if (events[i].id != kind) continue;
                if (kept < cull.maxCount) {
                    ++kept;
                } else {
                    events.Erase(events.Begin() + i);
                }
            }
        }
    }
}

void GameEventSystem::Update() {
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (tick % 100 != 0) return;
    const float now = Now();
    for (CategoryInfo& category : categories) {
        // Events are appended as they are raised, so the oldest is in front and the loop can stop
        // at the first one still young enough.
        while (!category.gameEvents.IsEmpty() && now - category.gameEvents[0].gameTime > removeExpiredGameEventTime) {
            category.gameEvents.Erase(category.gameEvents.Begin());
        }
        // Without a selection this merely restarts the timer. The instance number, not the time,
        // tells whether something is selected.
        if (now - category.selection.selectTime > resetSelectedGameEventTime) category.selection.Clear(now);
    }
    if (now - selection.selectTime > resetSelectedGameEventTime) selection.Clear(now);
}

// Definitions, cull lists, the instance counter and the players pointer survive a reset, so
// numbering goes on where it was.
void GameEventSystem::Reset() {
    const float now = Now();
    for (CategoryInfo& category : categories) {
        category.gameEvents.Clear();
        category.selection.Clear(now);
    }
    selection.Clear(now);
    // Far enough in the past for a kind's first sound to pass its throttle: at time 0 with a limit
    // of 60, 10000 > 60 holds. Starting from 0 would silence the kind for the first 60 seconds.
    for (int i = 0; i < GameEventId::Count; ++i) lastSoundTimes[i] = -10000.0f;
}

namespace {

// One category's saved object: its "gameEvents" list.
class CategorySection : public Archivable {
public:
    // Borrows the category for the length of one archive call and owns nothing. The empty flag
    // matters only when writing.
    CategorySection(GameEventSystem::CategoryInfo* info_, bool empty_) : info(info_), empty(empty_) {}
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    GameEventSystem::CategoryInfo* info;
    bool empty;
};

// One category's events as they are saved: "eventCount", then each "event" (at most ten; an
// empty list is written with count 0).
class GameEvents : public Archivable {
public:
    GameEvents(GameEventSystem::CategoryInfo* info_, bool empty_) : info(info_), empty(empty_) {}
    void ReadContents(Archive& archive) override {
        // Loading replaces the list, so events from before the load do not mix with saved ones.
        info->gameEvents.Clear();
        ArchiveReader reader(archive);
        int count = 0;
        reader.Count(u"eventCount", count, 8);
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            // An eleventh event is reported by the list and read into its scratch element.
            archive.ReadObject(u"event", *info->gameEvents.Add());
        }
    }
    void WriteContents(Archive& archive) override {
        // The empty form changes only the count written; the live list is untouched.
        const int count = empty ? 0 : info->gameEvents.Size();
        archive.WriteInt(u"eventCount", count);
        for (int i = 0; i < count; ++i) archive.WriteObject(u"event", info->gameEvents[i]);
    }
    GameEventSystem::CategoryInfo* info;
    bool empty;
};

void CategorySection::ReadContents(Archive& archive) {
    GameEvents events(info, false);
    archive.ReadObject(u"gameEvents", events);
}

void CategorySection::WriteContents(Archive& archive) {
    GameEvents events(info, empty);
    archive.WriteObject(u"gameEvents", events);
}

}  // namespace

// Selections and sound times are not part of the section and keep their present values. The
// counter is restored along with the lists so that new events get numbers above the loaded ones.
void GameEventSystem::ReadContents(Archive& archive) {
    archive.ReadInt(u"nextInstanceId", nextInstanceId);
    for (int c = 0; c < GameEventCategory::Count; ++c) {
        CategorySection section(&categories[c], false);
        archive.ReadObject(kCategoryNames[c], section);
    }
}

// Both forms write the same keys in the same order, so ReadContents can read either. Clearing the
// live lists is not needed for the empty one.
void GameEventSystem::WriteCategories(Archive& archive, bool empty) {
    const int next = empty ? 0 : nextInstanceId;
    archive.WriteInt(u"nextInstanceId", next);
    for (int c = 0; c < GameEventCategory::Count; ++c) {
        CategorySection section(&categories[c], empty);
        archive.WriteObject(kCategoryNames[c], section);
    }
}

void GameEventSystem::WriteContents(Archive& archive) { WriteCategories(archive, false); }
void GameEventSystem::WriteEmptyContents(Archive& archive) { WriteCategories(archive, true); }

// Events hold plain entity pointers, so this must run before the entity is destroyed and while its
// child part still knows the parent.
void GameEventSystem::OnEntityRemoved(const Entity* entity) {
    if (entity == nullptr) return;
    for (CategoryInfo& category : categories) {
        for (GameEvent& event : category.gameEvents) {
            if (event.focusEntity == entity) {
                const IChild* child = entity->GetIChildPtr();
                event.focusEntity = child != nullptr ? child->GetParent() : nullptr;
            }
            // With no explicit place left, GetPlace falls back to the focus entity, which the step
            // above has already moved to the parent if it was the removed one.
            if (event.throttleEntity == entity) event.throttleEntity = nullptr;
        }
    }
    if (lastFocusedEntity == entity) lastFocusedEntity = nullptr;
}

}  // namespace Zorv
