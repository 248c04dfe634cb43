/*
 * Attaches each lobby screen's member windows as children and detaches them in reverse order, and
 * keeps the newest-first list of whisper senders.
 */
#include "game/window/screens/qel_lobby_screen.h"

namespace Zorv {

void RecentWhisperNames::Add(const Char* name) {
    if (name == nullptr || *name == 0) return;
    // Cut before comparing, so a 25-character name matches the 20 characters stored earlier; the
    // last place is left for the terminator.
    FixedString<kNameLength> cut;
    const int length = StringLibrary::GetLength(name);
    StringLibrary::CopySubString(cut.GetBuffer(), name, 0, length < kNameLength - 1 ? length : kNameLength - 1);
    // Rebuilt newest first: the name, then the others in their order, dropping the oldest.
    FixedVector<FixedString<kNameLength>, kMaxNames> next;
    next.Add(cut);
    // With A, B, C listed, adding B gives B, A, C; a new name joining ten keeps the first nine of
    // them.
    for (int i = 0; i < names.Size() && !next.IsFull(); ++i) {
        if (StringLibrary::Compare(names[i].CStr(), cut.CStr()) != 0) next.Add(names[i]);
    }
    names = next;
}

QELLobbyScreen::QELLobbyScreen() : FrontEndScreen(u"QELLobbyScreen") {
    AddChild(&chatList);
    AddChild(&channelList);
}

QELLobbyScreen::~QELLobbyScreen() {
    RemoveChild(&channelList);
    RemoveChild(&chatList);
}

QELGameLobbyScreen::QELGameLobbyScreen() : FrontEndScreen(u"QELGameLobbyScreen") {
    AddChild(&chatList);
    AddChild(&galaxyInfoWindow);
}

QELGameLobbyScreen::~QELGameLobbyScreen() {
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&chatList);
}

void QELGameLobbyScreen::OnGalaxySetupReceived(const GalaxySetup& setup) {
    galaxySetup = setup;
    galaxyInfoWindow.ShowGalaxySetup(galaxySetup);
}

}  // namespace Zorv
