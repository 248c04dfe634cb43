/*
 * Hosts the random-galaxy editor, held as a member, in a tab page: it becomes a child on
 * construction, is removed before its destruction, and is read after the base's entries.
 */
#include "game/window/support/galaxy_randomizer_tab_content_window.h"

namespace Zorv {

GalaxyRandomizerTabContentWindow::GalaxyRandomizerTabContentWindow()
    : FixedIconAndTextTabContentWindow(u"GalaxyRandomizerTabContentWindow") {
    AddChild(&galaxyRandomizerWindow);
}

GalaxyRandomizerTabContentWindow::~GalaxyRandomizerTabContentWindow() { RemoveChild(&galaxyRandomizerWindow); }

void GalaxyRandomizerTabContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"galaxyRandomizerWindow", galaxyRandomizerWindow);
}

}  // namespace Zorv
