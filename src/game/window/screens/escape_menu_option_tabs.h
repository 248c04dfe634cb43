// The five option tabs the escape menu shares with the front end's options screen, in the
// least form the menu needs: each has its place in the menu's tab order, its tab button's
// icon and text, and a definition read from its own file. Their settings widgets come with
// the options screen.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

// What the option tabs share; the options screen fills it.
class OptionsScreenSharedDef : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
};

class OptionsTabContentWindow : public FixedIconAndTextTabContentWindow {
public:
    // The tab's definition file: "tabButtonIcon" and "tabButtonText".
    class Def : public WindowDef {
    public:
        explicit Def(OptionsTabContentWindow* tab_) : tab(tab_) {}
        void ReadContents(Archive& archive) override { tab->ReadContents(archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        OptionsTabContentWindow* tab;
    };

    OptionsTabContentWindow(const Char* name, OptionsScreenSharedDef* sharedDef_)
        : FixedIconAndTextTabContentWindow(name), sharedDef(sharedDef_), definition(this) {}

    OptionsScreenSharedDef* sharedDef;
    Def definition;
};

class SoundOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit SoundOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef)
        : OptionsTabContentWindow(u"SoundOptionsTabContentWindow", sharedDef) {}
};

class VideoOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit VideoOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef)
        : OptionsTabContentWindow(u"VideoOptionsTabContentWindow", sharedDef) {}
};

class EffectOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit EffectOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef)
        : OptionsTabContentWindow(u"EffectOptionsTabContentWindow", sharedDef) {}
};

class KeyBindingsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit KeyBindingsTabContentWindow(OptionsScreenSharedDef* sharedDef)
        : OptionsTabContentWindow(u"KeyBindingsTabContentWindow", sharedDef) {}
};

class UserInterfaceOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit UserInterfaceOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef)
        : OptionsTabContentWindow(u"UserInterfaceOptionsTabContentWindow", sharedDef) {}
};

}  // namespace Zorv
