// The mission composing window's row machinery: the composition context the rows write into,
// the mission-button interface every row and row button implements, the row base, the
// validation callback the window implements, and the quest-type row: one enumeration button
// over the seven quest types that skips the types that cannot be given now.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/window.h"
#include "game/ai/quest_info.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/window/support/screen_button.h"

namespace Zorv {

class MissionInfoCard;

// The composition context as the rows see it: the mission being composed, the composing
// flag (the window shows while it is set), the card that explains the row under the pointer,
// and the composing window's current value per kill quest type. The player tab's and the
// pirate tab's offer context provide it.
class ComposedMission {
public:
    virtual QuestInfo& GetMission() = 0;
    virtual bool IsComposing() const = 0;
    virtual void SetComposing(bool composing) = 0;
    // Null when there is no card.
    virtual MissionInfoCard* GetMissionInfoCard() = 0;
    // The composing window's current value for a kill quest type.
    virtual float GetCurrentKillValue(int questType) const = 0;

protected:
    ~ComposedMission() = default;
};

class ValidateMissionCallback {
public:
    virtual void ValidateMission() {}
    virtual void ReloadMission() {}

protected:
    ~ValidateMissionCallback() = default;
};

// The kinds of the composing window's rows.
struct MissionButtonKind {
    enum Enum : int {
        Cancel = 0,
        Submit = 1,
        Type = 2,
        TargetPlayer = 3,
        Reward = 4,
        Price = 5,
        KillCount = 6,
        TimeLimit = 7,
        TargetPlanet = 8,
        Level = 9,
    };
};

// The interface of every row and of every button in a row.
class MissionButton {
public:
    MissionButton(ComposedMission* context_, int kind_, ValidateMissionCallback* validate)
        : context(context_), kind(kind_), validateCallback(validate) {}
    virtual ~MissionButton() = default;

    // Brings the row's value into the allowed range and applies it when it changed.
    virtual void Validate() {}
    // Writes the row's value into the mission and asks for validation. Here the actions of
    // the cancel and submit buttons; any other kind is reported and changes nothing.
    virtual void Apply();
    // The row's default value, applied.
    virtual void Reset() = 0;

    // The rows' cursor-over: kinds 2 to 7 explain themselves in the context's card; the
    // others leave it. Always handled.
    bool ShowInfoCard();
    void RequestValidation() {
        if (validateCallback != nullptr) validateCallback->ValidateMission();
    }

    ComposedMission* context;
    int kind;
    ValidateMissionCallback* validateCallback;

private:
    void Submit();
};

// One row: a window holding exactly one mission button, to which it forwards validation and
// reset. Its Apply is the base's.
class MissionButtonWindow : public MissionButton {
public:
    MissionButtonWindow(ComposedMission* context_, int kind_, ValidateMissionCallback* validate)
        : MissionButton(context_, kind_, validate) {}
    void Validate() override {
        if (rowButton != nullptr) rowButton->Validate();
    }
    void Reset() override {
        if (rowButton != nullptr) rowButton->Reset();
    }

    MissionButton* rowButton = nullptr;
};

// A row's area: its definition's area scaled and moved by the composing window's top-left.
void LayOutMissionRow(Window& row, const Rectangle& area);
// The yellow outline of a row while window areas are shown.
void OutlineMissionRow(const Window& row);

template <class T>
class MissionStateButtonWindow;

template <>
class MissionStateButtonWindow<QuestType> : public MissionButtonWindow, public Window {
public:
    static constexpr int kButtonKind = MissionButtonKind::Type;

    struct Def : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        Rectangle area;
        ScreenButtonInternals buttonInternals;
        FixedArray<StatefulScreenButtonStateDef, QuestType::Count> stateDefs;
    };

    class MissionStateButton : public MissionButton,
                               public StatefulEnumScreenButton<QuestType>,
                               public StatefulScreenButtonCallback {
    public:
        MissionStateButton(ComposedMission* context, Window* composingWindow, ValidateMissionCallback* validate,
                           const Def& def);

        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        void OnStateChanged(ScreenButton* button) override;
        bool OnCursorOver(const Point& point) override;
        // Steps past the types that cannot be given, in the direction of the last press;
        // true when the state had to change. With none available the composition closes and
        // the state ends where it started.
        bool SkipUnavailableStates();
        void Validate() override;
        void Apply() override;
        void Reset() override;

        int lastPressSource = ButtonPressSource::CURSOR_BUTTON_0;

    private:
        bool IsAvailable(int questType) const;
    };

    MissionStateButtonWindow(ComposedMission* context, Window* composingWindow, ValidateMissionCallback* validate,
                             const Def& def);
    ~MissionStateButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    const Def* def;
    MissionStateButton button;
};

}  // namespace Zorv
