/*
 * Lets game code raise events by name without knowing who receives them. The shorter PostGameEvent
 * variants fill in neutral values for what they leave out and all end in
 * PostGameEventWithDetailsAndAction, which turns the name into its number and passes everything to
 * the attached sink. That sink pointer is the only state, so a sink must be attached before the
 * first event that is to be seen.
 */
#include "game/core/game_event_sink.h"

#include "engine/string/string_library.h"
#include "game/core/game_event_id.h"

namespace Zorv {

namespace {
// Not owned: the setter only stores the pointer, so a sink must be detached with null before it is
// destroyed.
IGameEventSink* g_EventSink = nullptr;
}  // namespace

IGameEventSink* GetGameEventSink() { return g_EventSink; }
void SetGameEventSink(IGameEventSink* sink) { g_EventSink = sink; }

int FindGameEventId(const Char* name) {
    if (name == nullptr) return -1;
    // A linear search in which the index is the id: a name found at index 99 gives 99,
    // QuestCompleted. Stopping below Count keeps ToString away from the values it asserts on.
    for (int i = 0; i < GameEventId::Count; ++i) {
        const Char* eventName = GameEventId::ToString(i);
        if (eventName != nullptr && StringLibrary::Compare(eventName, name) == 0) return i;
    }
    return -1;
}

void PostGameEvent(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values) {
    PostGameEventWithDetailsAndAction(eventName, textStringId, values, u"", {}, nullptr, -1, -1, -1);
}

void PostGameEvent(const Char* eventName, const Char* textStringId, const TextValue& value) {
    // The braces build a one-element list that lives only until this call ends, so a sink that
    // keeps the value must copy it.
    PostGameEventWithDetailsAndAction(eventName, textStringId, {value}, u"", {}, nullptr, -1, -1, -1);
}

void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                            Entity* focusEntity) {
    PostGameEventWithDetailsAndAction(eventName, textStringId, values, u"", {}, focusEntity, -1, -1, -1);
}

void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, const TextValue& value,
                            Entity* focusEntity) {
    PostGameEventWithDetailsAndAction(eventName, textStringId, {value}, u"", {}, focusEntity, -1, -1, -1);
}

void PostGameEventWithDetails(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                              const Char* detailsStringId, std::initializer_list<TextValue> detailsValues,
                              Entity* focusEntity) {
    PostGameEventWithDetailsAndAction(eventName, textStringId, values, detailsStringId, detailsValues, focusEntity,
                                      -1, -1, -1);
}

void PostGameEventWithAction(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                             int focusActionType, int focusPlayerIndex) {
    PostGameEventWithDetailsAndAction(eventName, textStringId, values, u"", {}, nullptr, focusActionType,
                                      focusPlayerIndex, -1);
}

void PostGameEventWithDetailsAndAction(const Char* eventName, const Char* textStringId,
                                       std::initializer_list<TextValue> values, const Char* detailsStringId,
                                       std::initializer_list<TextValue> detailsValues, Entity* focusEntity,
                                       int focusActionType, int focusPlayerIndex, int focusResearchField) {
    // Tested before the name lookup, so a dropped event costs no search.
    if (g_EventSink == nullptr) return;
    // An unknown name does not stop the post: the sink receives it with event id -1.
    g_EventSink->AddEventWithDetailsAndAction(FindGameEventId(eventName), textStringId, values, detailsStringId,
                                              detailsValues, focusEntity, focusActionType, focusPlayerIndex,
                                              focusResearchField);
}

}  // namespace Zorv
