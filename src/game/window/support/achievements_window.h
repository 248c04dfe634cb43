// The achievements page of the single-player setup screen: the 68 achievements of the local
// profile in a list coloured by completion, the completed share, and the name, completion,
// description and icon of the one selected. It only reads the achievement records.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

// The list of the achievements; rebuilt each time its page is shown.
class AchievementsList : public ScreenTextList {
public:
    AchievementsList() : ScreenTextList(u"AchievementsList") {}

    // One item per achievement in index order ("positive" when completed, else "subValue");
    // a selection made before is made again (index 0 when it no longer lies in the list),
    // none stays none.
    void Refresh();
};

class AchievementsWindow : public ScreenWindow, public ScreenLabelCallback {
public:
    struct DescDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.Enum(u"font", font, GetFontIDNames());
        }

        Rectangle area;
        int font = -1;
    };

    // The window's layout, registered as "Achievements"; it owns the window's children.
    class Def : public WindowDef {
    public:
        explicit Def(AchievementsWindow* owner);
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        AchievementsList achievementsList;
        FixedTextScreenLabel percCompleteLabel;
        ScreenLabel percCompleteValue;
        ScreenLabel selectedName;
        ScreenLabel selectedIsCompletedLabel;
        ScreenLabel selectedIsCompletedValue;
        DescDef selectedDesc;
        FixedString<256> selectedIsCompletedLabelString;
        FixedString<256> isCompletedString;
        FixedString<256> isNotCompletedString;
        BrushRef iconBackdrop;
        BrushRef notCompletedIcon;
        Rectangle iconArea;
        Rectangle iconBackdropArea;
    };

    AchievementsWindow();
    ~AchievementsWindow() override;

    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // The list's selected achievement, -1 for none.
    int GetSelectedIndex() const;
    // "%.0f%%" of the completed share of the 68.
    static void FormatCompletedShare(FixedString<32>& text, int completedCount);

    // The share, and for a selection its name, the completion label and its state; nothing
    // for the last three while nothing is selected.
    const Char* GetText(ScreenLabel* label) override;
    // The share in "highlight", the state in "positive" or "negative"; the rest White.
    Color& GetTextColor(Color& colour, ScreenLabel* label) override;
    // For a selection: the icon backdrop, the achievement's icon (or the not-completed one)
    // and the wrapped description in "highlight".
    void Paint(const Point& cursor) override;

    Def def;

private:
    FixedString<32> shareText;
    FixedString<256> nameText;
};

// The last tab of the single-player setup screen, holding the achievements window.
class AchievementsTabContentWindow : public FixedIconAndTextTabContentWindow {
public:
    AchievementsTabContentWindow();
    ~AchievementsTabContentWindow() override;

    // The list is rebuilt, keeping its selected position.
    void OnTabActivated() override;
    // The tab's keys, then "achievementsWindow" (the window's area).
    void ReadContents(Archive& archive) override;

    AchievementsWindow achievementsWindow;
};

}  // namespace Zorv
