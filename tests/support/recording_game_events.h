// Records the game events posted while it lives (as the game session's event system would
// receive them), by event name.
#pragma once

#include <string>
#include <vector>

#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"

namespace Zorv::Testing {

class RecordingGameEvents : public IGameEventSink {
public:
    struct Event {
        std::u16string name;
        std::u16string textStringId;
        std::u16string argument;
        Entity* focusEntity = nullptr;
        // Every value of the text, the second text's string ID and its values.
        std::vector<std::u16string> arguments;
        std::u16string detailsStringId;
        std::vector<std::u16string> detailsArguments;
        // The focus action's type and player (-1 for none).
        int focusActionType = -1;
        int focusPlayerIndex = -1;
        int focusResearchField = -1;
    };

    RecordingGameEvents() : previous(GetGameEventSink()) { SetGameEventSink(this); }
    ~RecordingGameEvents() { SetGameEventSink(previous); }
    RecordingGameEvents(const RecordingGameEvents&) = delete;
    RecordingGameEvents& operator=(const RecordingGameEvents&) = delete;

    void AddEvent(int eventId, const Char* textStringId, const Char* argument) override {
        const Char* name = eventId >= 0 ? GameEventId::ToString(eventId) : u"";
        Event event;
        event.name = name != nullptr ? name : u"";
        event.textStringId = textStringId;
        event.argument = argument;
        events.push_back(event);
    }
    void AddEventWithFocus(int eventId, const Char* textStringId, const Char* argument, Entity* focusEntity) override {
        AddEvent(eventId, textStringId, argument);
        events.back().focusEntity = focusEntity;
    }
    void AddEventWithDetails(int eventId, const Char* textStringId, std::initializer_list<const Char*> arguments,
                             const Char* detailsStringId, std::initializer_list<const Char*> detailsArguments,
                             Entity* focusEntity) override {
        AddEventWithFocus(eventId, textStringId, arguments.size() > 0 ? *arguments.begin() : u"", focusEntity);
        Event& event = events.back();
        for (const Char* a : arguments) event.arguments.push_back(a != nullptr ? a : u"");
        event.detailsStringId = detailsStringId != nullptr ? detailsStringId : u"";
        for (const Char* a : detailsArguments) event.detailsArguments.push_back(a != nullptr ? a : u"");
    }
    void AddEventWithAction(int eventId, const Char* textStringId, std::initializer_list<const Char*> arguments,
                            int focusActionType, int focusPlayerIndex) override {
        AddEvent(eventId, textStringId, arguments.size() > 0 ? *arguments.begin() : u"");
        Event& event = events.back();
        for (const Char* a : arguments) event.arguments.push_back(a != nullptr ? a : u"");
        event.focusActionType = focusActionType;
        event.focusPlayerIndex = focusPlayerIndex;
    }
    void AddEventWithDetailsAndAction(int eventId, const Char* textStringId, std::initializer_list<const Char*> arguments,
                                      const Char* detailsStringId, std::initializer_list<const Char*> detailsArguments,
                                      Entity* focusEntity, int focusActionType, int focusPlayerIndex,
                                      int focusResearchField) override {
        AddEventWithDetails(eventId, textStringId, arguments, detailsStringId, detailsArguments, focusEntity);
        Event& event = events.back();
        event.focusActionType = focusActionType;
        event.focusPlayerIndex = focusPlayerIndex;
        event.focusResearchField = focusResearchField;
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }

    std::vector<Event> events;

private:
    IGameEventSink* previous;
};

}  // namespace Zorv::Testing
