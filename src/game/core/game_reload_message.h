// The line a reload of a watched data file posts: to the chat window, or to the message sink a
// caller installs instead. The session's watched files carry it out.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

using GameReloadMessageSink = void (*)(const Char* text);
// Where the reload lines go instead of the chat window; null gives them back to it.
void SetGameReloadMessageSink(GameReloadMessageSink sink);
// Posts one reload line: the format with the file's path in place of its "%s".
void PostGameReloadMessage(const Char* format, const Char* path);

}  // namespace Zorv
