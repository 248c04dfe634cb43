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
    };

    RecordingGameEvents() : previous(GetGameEventSink()) { SetGameEventSink(this); }
    ~RecordingGameEvents() { SetGameEventSink(previous); }
    RecordingGameEvents(const RecordingGameEvents&) = delete;
    RecordingGameEvents& operator=(const RecordingGameEvents&) = delete;

    void AddEvent(int eventId, const Char* textStringId, const Char* argument) override {
        const Char* name = eventId >= 0 ? GameEventId::ToString(eventId) : u"";
        events.push_back({name != nullptr ? name : u"", textStringId, argument});
    }
    void AddEventWithFocus(int eventId, const Char* textStringId, const Char* argument, Entity* focusEntity) override {
        AddEvent(eventId, textStringId, argument);
        events.back().focusEntity = focusEntity;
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
