// What the front end asks of the desktop: whether the store platform is loaded (this build
// has none, so never), opening a web address in the user's browser, and the close request of
// the main window. A web address is opened only when it is an https address of plain
// printable characters, and it is handed to the desktop's opener as one argument of an
// argument list, never through a shell. Tests install an opener that records the request.
#pragma once

#include <string>
#include <vector>

#include "engine/string/string_library.h"

namespace Zorv::Platform {

bool IsStorePlatformLoaded();

// The program and its arguments to start; answers whether it was started.
using DesktopOpener = bool (*)(const std::vector<std::string>& arguments);
// Null restores the desktop's own opener ("xdg-open").
void SetDesktopOpener(DesktopOpener opener);

// The https address in the text: the whole text, or its first word that begins with
// "https://", cut at a space or a quote. Empty when there is none or when it holds a
// character outside printable ASCII or one of " ' ` \ < > | ^ { }.
std::u16string FindWebAddress(const Char* text);
// Opens the https address found in the text; false (and nothing started) when it holds none.
bool OpenWebAddress(const Char* text);

// The main window's close message: the program shuts down at its next frame.
void PostMainWindowClose();
bool IsMainWindowCloseRequested();
void ClearMainWindowCloseRequest();

}  // namespace Zorv::Platform
