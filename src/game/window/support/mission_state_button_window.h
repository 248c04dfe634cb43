// The quest-type row of the mission composing window: one enumeration button over the seven
// quest types that skips the types that cannot be given now and writes the chosen type into
// the mission being composed.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/window.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/window/support/screen_button.h"

namespace Zorv {

// The mission being composed, as the rows use it: the quest's type, receiver, pirate flag,
// kill value and level, the composing window's current kill value per kill type, and the
// row's availability flag. The composing window of the player screen provides it.
class ComposedMission {
public:
    virtual int GetQuestType() const = 0;
    virtual void SetQuestType(int questType) = 0;
    virtual int GetReceiverIndex() const = 0;
    virtual bool IsPirateQuest() const = 0;
    virtual void SetKillValue(float value) = 0;
    virtual void SetLevel(int level) = 0;
    // The composing window's current value for a kill quest type.
    virtual float GetCurrentKillValue(int questType) const = 0;
    virtual void SetRowAvailable(int buttonKind, bool available) = 0;

protected:
    ~ComposedMission() = default;
};

class ValidateMissionCallback {
public:
    virtual void ValidateMission() = 0;

protected:
    ~ValidateMissionCallback() = default;
};

// The base of every row button of the mission composing window.
class MissionButton {
public:
    MissionButton(ComposedMission* mission_, int kind_, ValidateMissionCallback* validate)
        : mission(mission_), kind(kind_), validateCallback(validate) {}
    virtual ~MissionButton() = default;

    virtual void Refresh() = 0;
    virtual void Apply() = 0;
    virtual void Reset() = 0;

    ComposedMission* mission;
    int kind;
    ValidateMissionCallback* validateCallback;
};

// The base of every row window of the mission composing window.
class MissionButtonWindow {
public:
    virtual ~MissionButtonWindow() = default;
};

template <class T>
class MissionStateButtonWindow;

template <>
class MissionStateButtonWindow<QuestType> : public MissionButtonWindow, public Window {
public:
    static constexpr int kButtonKind = 2;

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
        MissionStateButton(ComposedMission* mission, Window* composingWindow, ValidateMissionCallback* validate,
                           const Def& def);

        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        void OnStateChanged(ScreenButton* button) override;
        // Steps past the types that cannot be given, in the direction of the last press;
        // true when the state had to change. With none available the row is marked
        // unavailable and the state ends where it started.
        bool SkipUnavailableStates();
        void Refresh() override;
        void Apply() override;
        void Reset() override;

        int lastPressSource = ButtonPressSource::CURSOR_BUTTON_0;

    private:
        bool IsAvailable(int questType) const;
    };

    MissionStateButtonWindow(ComposedMission* mission, Window* composingWindow, ValidateMissionCallback* validate,
                             const Def& def);
    ~MissionStateButtonWindow() override;

    MissionStateButton button;
};

}  // namespace Zorv
