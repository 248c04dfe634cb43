// What the layers below the front end ask of it: whether a front-end screen is open or about to
// open (the main view then shows no game), and the message window's notice of a failure.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

bool IsFrontEndScreenOpenOrPending();
// Shows the message window with a title, a text (at most 256 units are kept) and its font;
// nothing while there is no message window.
void ShowMessageWindow(const Char* title, const Char* text, int font);

}  // namespace Zorv
