// Where the game layer's parts post game events for the local player: the game session's
// event system implements it; until one is attached, events are dropped.
//
// Every event travels as one GameEventPost: its kind, the string ID of its text and every
// value of that text (texts, whole numbers and real numbers, put in place of the text's
// placeholders in order, each number as its placeholder asks), an optional second text with
// its values, the entity it focuses on and a focus action. A sink takes the whole post, so no
// value or focus can be lost on the way.
#pragma once

#include <initializer_list>

#include "engine/string/safe_text_format.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

// One game event as a raiser posts it. The texts and values it refers to live for the call
// that posts it.
struct GameEventPost {
    int eventId = -1;
    const Char* textStringId = u"";
    std::initializer_list<TextValue> values;
    // The second text, shown beside the first (an empty ID for none), and its values.
    const Char* detailsStringId = u"";
    std::initializer_list<TextValue> detailsValues;
    Entity* focusEntity = nullptr;
    // A GameEventFocusActionType (-1 for none), the player it opens (and the event is about)
    // and the research field it opens.
    int focusActionType = -1;
    int focusPlayerIndex = -1;
    int focusResearchField = -1;
};

class IGameEventSink {
public:
    virtual void Post(const GameEventPost& post) = 0;

    // The posts a raiser usually makes, all through Post.
    void AddEvent(int eventId, const Char* textStringId, std::initializer_list<TextValue> values = {}) {
        AddEventWithFocus(eventId, textStringId, values, nullptr);
    }
    void AddEvent(int eventId, const Char* textStringId, const TextValue& value) {
        AddEventWithFocus(eventId, textStringId, {value}, nullptr);
    }
    void AddEventWithFocus(int eventId, const Char* textStringId, std::initializer_list<TextValue> values,
                           Entity* focusEntity) {
        AddEventWithDetailsAndAction(eventId, textStringId, values, u"", {}, focusEntity, -1, -1, -1);
    }
    void AddEventWithFocus(int eventId, const Char* textStringId, const TextValue& value, Entity* focusEntity) {
        AddEventWithFocus(eventId, textStringId, {value}, focusEntity);
    }
    void AddEventWithDetails(int eventId, const Char* textStringId, std::initializer_list<TextValue> values,
                             const Char* detailsStringId, std::initializer_list<TextValue> detailsValues,
                             Entity* focusEntity) {
        AddEventWithDetailsAndAction(eventId, textStringId, values, detailsStringId, detailsValues, focusEntity, -1,
                                     -1, -1);
    }
    void AddEventWithAction(int eventId, const Char* textStringId, std::initializer_list<TextValue> values,
                            int focusActionType, int focusPlayerIndex) {
        AddEventWithDetailsAndAction(eventId, textStringId, values, u"", {}, nullptr, focusActionType,
                                     focusPlayerIndex, -1);
    }
    void AddEventWithDetailsAndAction(int eventId, const Char* textStringId, std::initializer_list<TextValue> values,
                                      const Char* detailsStringId, std::initializer_list<TextValue> detailsValues,
                                      Entity* focusEntity, int focusActionType, int focusPlayerIndex,
                                      int focusResearchField) {
        GameEventPost post;
        post.eventId = eventId;
        post.textStringId = textStringId != nullptr ? textStringId : u"";
        post.values = values;
        post.detailsStringId = detailsStringId != nullptr ? detailsStringId : u"";
        post.detailsValues = detailsValues;
        post.focusEntity = focusEntity;
        post.focusActionType = focusActionType;
        post.focusPlayerIndex = focusPlayerIndex;
        post.focusResearchField = focusResearchField;
        Post(post);
    }

protected:
    ~IGameEventSink() = default;
};

IGameEventSink* GetGameEventSink();
// The sink the running game posts to (null detaches).
void SetGameEventSink(IGameEventSink* sink);

// The GameEventId of a name; -1 when no event has it.
int FindGameEventId(const Char* name);
// Posts the named event with its text's values to the attached sink, if any.
void PostGameEvent(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values = {});
void PostGameEvent(const Char* eventName, const Char* textStringId, const TextValue& value);
// Posts the named event with the entity it focuses on.
void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                            Entity* focusEntity);
void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, const TextValue& value,
                            Entity* focusEntity);
// Posts the named event with its text's values, its second text with that text's values (an
// empty ID for none) and the entity it focuses on.
void PostGameEventWithDetails(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                              const Char* detailsStringId, std::initializer_list<TextValue> detailsValues,
                              Entity* focusEntity);
// Posts the named event with its text's values and a focus action of the type on the player.
void PostGameEventWithAction(const Char* eventName, const Char* textStringId, std::initializer_list<TextValue> values,
                             int focusActionType, int focusPlayerIndex);
// Posts the named event with every part an event may carry: its text's values, its second
// text with that text's values, the entity it focuses on and a focus action of the type on the
// player and the research field.
void PostGameEventWithDetailsAndAction(const Char* eventName, const Char* textStringId,
                                       std::initializer_list<TextValue> values, const Char* detailsStringId,
                                       std::initializer_list<TextValue> detailsValues, Entity* focusEntity,
                                       int focusActionType, int focusPlayerIndex, int focusResearchField = -1);

}  // namespace Zorv
