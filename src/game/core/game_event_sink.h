// Where the game layer's parts post game events for the local player: the game session's
// event system implements it; until one is attached, events are dropped.
#pragma once

#include <initializer_list>

#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

class IGameEventSink {
public:
    // One event of a GameEventId with the string ID of its text and the text's first
    // formatted value (empty when it has none); the event system looks the text up.
    virtual void AddEvent(int eventId, const Char* textStringId, const Char* argument) = 0;
    // The same with the entity the event focuses on; a sink that keeps no focus takes the
    // event without it.
    virtual void AddEventWithFocus(int eventId, const Char* textStringId, const Char* argument, Entity* focusEntity) {
        (void)focusEntity;
        AddEvent(eventId, textStringId, argument);
    }
    // An event whose text takes several values in order, with a second text (its string ID and
    // values; none for an empty ID) and the entity it focuses on. A sink that keeps neither
    // takes the event with the first value only.
    virtual void AddEventWithDetails(int eventId, const Char* textStringId, std::initializer_list<const Char*> arguments,
                                     const Char* detailsStringId, std::initializer_list<const Char*> detailsArguments,
                                     Entity* focusEntity) {
        (void)detailsStringId;
        (void)detailsArguments;
        AddEventWithFocus(eventId, textStringId, arguments.size() > 0 ? *arguments.begin() : u"", focusEntity);
    }
    // An event whose text takes several values in order, with a focus action of the type
    // (GameEventFocusActionType) on the player (-1 for none); the event is about that player.
    // A sink that keeps no action takes the event with the first value only.
    virtual void AddEventWithAction(int eventId, const Char* textStringId, std::initializer_list<const Char*> arguments,
                                    int focusActionType, int focusPlayerIndex) {
        (void)focusActionType;
        (void)focusPlayerIndex;
        AddEvent(eventId, textStringId, arguments.size() > 0 ? *arguments.begin() : u"");
    }
    // The whole event: its text's values, its second text with that text's values (an empty
    // ID for none), the entity it focuses on (null for none) and a focus action of the type on
    // the player and the research field (-1 for none). A sink that keeps no action takes the
    // event without it.
    virtual void AddEventWithDetailsAndAction(int eventId, const Char* textStringId,
                                              std::initializer_list<const Char*> arguments,
                                              const Char* detailsStringId,
                                              std::initializer_list<const Char*> detailsArguments, Entity* focusEntity,
                                              int focusActionType, int focusPlayerIndex, int focusResearchField) {
        (void)focusActionType;
        (void)focusPlayerIndex;
        (void)focusResearchField;
        AddEventWithDetails(eventId, textStringId, arguments, detailsStringId, detailsArguments, focusEntity);
    }

protected:
    ~IGameEventSink() = default;
};

IGameEventSink* GetGameEventSink();
// The sink the running game posts to (null detaches).
void SetGameEventSink(IGameEventSink* sink);

// The GameEventId of a name; -1 when no event has it.
int FindGameEventId(const Char* name);
// Posts the named event to the attached sink, if any.
void PostGameEvent(const Char* eventName, const Char* textStringId, const Char* argument = u"");
// Posts the named event with the entity it focuses on.
void PostGameEventWithFocus(const Char* eventName, const Char* textStringId, const Char* argument, Entity* focusEntity);
// Posts the named event with its text's values, its second text with that text's values (an
// empty ID for none) and the entity it focuses on.
void PostGameEventWithDetails(const Char* eventName, const Char* textStringId, std::initializer_list<const Char*> arguments,
                              const Char* detailsStringId, std::initializer_list<const Char*> detailsArguments,
                              Entity* focusEntity);
// Posts the named event with its text's values and a focus action of the type on the player.
void PostGameEventWithAction(const Char* eventName, const Char* textStringId, std::initializer_list<const Char*> arguments,
                             int focusActionType, int focusPlayerIndex);
// Posts the named event with every part an event may carry: its text's values, its second
// text with that text's values, the entity it focuses on and a focus action of the type on the
// player and the research field.
void PostGameEventWithDetailsAndAction(const Char* eventName, const Char* textStringId,
                                       std::initializer_list<const Char*> arguments, const Char* detailsStringId,
                                       std::initializer_list<const Char*> detailsArguments, Entity* focusEntity,
                                       int focusActionType, int focusPlayerIndex, int focusResearchField = -1);

}  // namespace Zorv
