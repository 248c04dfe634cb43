// Records the game events posted while it lives (as the game session's event system would
// receive them), by event name.
#pragma once

#include <string>
#include <vector>

#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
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
        // The texts as the player reads them: the string table's text (the ID itself without
        // one) with the values in place.
        std::u16string text;
        std::u16string detailsText;
    };

    RecordingGameEvents() : previous(GetGameEventSink()) { SetGameEventSink(this); }
    ~RecordingGameEvents() { SetGameEventSink(previous); }
    RecordingGameEvents(const RecordingGameEvents&) = delete;
    RecordingGameEvents& operator=(const RecordingGameEvents&) = delete;

    // Each value is kept as its own text (a whole number in decimal, a real number as "%g");
    // with a string table the texts as the player reads them are kept too.
    void Post(const GameEventPost& post) override {
        const Char* name = post.eventId >= 0 ? GameEventId::ToString(post.eventId) : u"";
        Event event;
        event.name = name != nullptr ? name : u"";
        event.textStringId = post.textStringId;
        for (const TextValue& v : post.values) event.arguments.push_back(v.ToText());
        event.argument = event.arguments.empty() ? std::u16string() : event.arguments.front();
        event.focusEntity = post.focusEntity;
        event.detailsStringId = post.detailsStringId;
        for (const TextValue& v : post.detailsValues) event.detailsArguments.push_back(v.ToText());
        event.focusActionType = post.focusActionType;
        event.focusPlayerIndex = post.focusPlayerIndex;
        event.focusResearchField = post.focusResearchField;
        event.text = Read(post.textStringId, post.values);
        event.detailsText = post.detailsStringId[0] != 0 ? Read(post.detailsStringId, post.detailsValues) : u"";
        events.push_back(event);
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }

    std::vector<Event> events;

private:
    static std::u16string Read(const Char* stringId, std::initializer_list<TextValue> values) {
        const StringSystem::StringInfo* info =
            g_StringSystem != nullptr && stringId != nullptr ? g_StringSystem->FindStringInfo(stringId) : nullptr;
        Char buffer[256];
        FormatTextSafely(buffer, 256, info != nullptr ? info->Value.CStr() : stringId, values);
        return buffer;
    }

    IGameEventSink* previous;
};

}  // namespace Zorv::Testing
