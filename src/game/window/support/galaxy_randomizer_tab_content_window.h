// The tab page that hosts the random-galaxy editor in a setup screen. Its tab button shows
// the icon and text of its definition; each time it becomes the shown tab the editor lists
// the scenario files again, so files added or removed meanwhile appear or go.
#pragma once

#include "game/window/support/galaxy_randomizer_window.h"
#include "game/window/support/tab_window.h"

namespace Zorv {

class GalaxyRandomizerTabContentWindow : public FixedIconAndTextTabContentWindow {
public:
    GalaxyRandomizerTabContentWindow();
    ~GalaxyRandomizerTabContentWindow() override;

    void OnTabActivated() override { galaxyRandomizerWindow.RefreshFileList(); }
    // "tabButtonIcon", "tabButtonText", then "galaxyRandomizerWindow" (the editor's area).
    void ReadContents(Archive& archive) override;

    GalaxyRandomizerWindow galaxyRandomizerWindow;
};

}  // namespace Zorv
