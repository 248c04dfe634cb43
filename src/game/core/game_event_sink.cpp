#include "game/core/game_event_sink.h"

#include "engine/string/string_library.h"
#include "game/core/game_event_id.h"

namespace Zorv {

namespace {
IGameEventSink* g_EventSink = nullptr;
}  // namespace

IGameEventSink* GetGameEventSink() { return g_EventSink; }
void SetGameEventSink(IGameEventSink* sink) { g_EventSink = sink; }

int FindGameEventId(const Char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < GameEventId::Count; ++i) {
        const Char* eventName = GameEventId::ToString(i);
        if (eventName != nullptr && StringLibrary::Compare(eventName, name) == 0) return i;
    }
    return -1;
}

void PostGameEvent(const Char* eventName, const Char* textStringId, const Char* argument) {
    if (g_EventSink == nullptr) return;
    g_EventSink->AddEvent(FindGameEventId(eventName), textStringId, argument != nullptr ? argument : u"");
}

void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, const Char* argument, Entity* focusEntity) {
    if (g_EventSink == nullptr) return;
    g_EventSink->AddEventWithFocus(FindGameEventId(eventName), textStringId, argument != nullptr ? argument : u"",
                                   focusEntity);
}

void PostGameEventWithDetails(const Char* eventName, const Char* textStringId, std::initializer_list<const Char*> arguments,
                              const Char* detailsStringId, std::initializer_list<const Char*> detailsArguments,
                              Entity* focusEntity) {
    if (g_EventSink == nullptr) return;
    g_EventSink->AddEventWithDetails(FindGameEventId(eventName), textStringId, arguments,
                                     detailsStringId != nullptr ? detailsStringId : u"", detailsArguments, focusEntity);
}

void PostGameEventWithAction(const Char* eventName, const Char* textStringId, std::initializer_list<const Char*> arguments,
                             int focusActionType, int focusPlayerIndex) {
    if (g_EventSink == nullptr) return;
    g_EventSink->AddEventWithAction(FindGameEventId(eventName), textStringId, arguments, focusActionType, focusPlayerIndex);
}

void PostGameEventWithDetailsAndAction(const Char* eventName, const Char* textStringId,
                                       std::initializer_list<const Char*> arguments, const Char* detailsStringId,
                                       std::initializer_list<const Char*> detailsArguments, Entity* focusEntity,
                                       int focusActionType, int focusPlayerIndex, int focusResearchField) {
    if (g_EventSink == nullptr) return;
    g_EventSink->AddEventWithDetailsAndAction(FindGameEventId(eventName), textStringId, arguments,
                                              detailsStringId != nullptr ? detailsStringId : u"", detailsArguments,
                                              focusEntity, focusActionType, focusPlayerIndex, focusResearchField);
}

}  // namespace Zorv
