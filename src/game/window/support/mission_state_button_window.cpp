#include "game/window/support/mission_state_button_window.h"

#include "engine/debug/assert.h"
#include "game/ai/quest_giving_ai.h"

namespace Zorv {

using QuestRow = MissionStateButtonWindow<QuestType>;

void QuestRow::Def::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadObject(u"buttonInternals", buttonInternals);
    for (int i = 0; i < QuestType::Count; ++i) archive.ReadObject(QuestType::ToString(i), stateDefs[i]);
}

QuestRow::MissionStateButton::MissionStateButton(ComposedMission* mission_, Window*, ValidateMissionCallback* validate,
                                                 const Def& def)
    : MissionButton(mission_, kButtonKind, validate), StatefulEnumScreenButton<QuestType>(u"MissionStateButton", nullptr) {
    internals = def.buttonInternals;
    for (int i = 0; i < QuestType::Count; ++i) {
        states[i].icon = def.stateDefs[i].icon;
        states[i].text = def.stateDefs[i].text;
    }
    state = 0;
    // Registered once the button is whole, so the first announcement reaches a built object.
    statefulCallback = this;
}

void QuestRow::MissionStateButton::OnScreenButtonPressed(ScreenButton* pressed, int source) {
    ZV_ASSERT_MSG(pressed == this, u"screenButton == this");
    lastPressSource = source;
    ChangeState(source);
}

void QuestRow::MissionStateButton::OnStateChanged(ScreenButton*) {
    SkipUnavailableStates();
    Apply();
}

bool QuestRow::MissionStateButton::IsAvailable(int questType) const {
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    if (ai == nullptr || mission == nullptr) return false;
    const int receiver = mission->GetReceiverIndex();
    if (mission->IsPirateQuest()) return ai->CanGiveQuest(receiver, questType, true);
    return ai->CanGiveQuest(receiver, questType, false) && ai->CanAffordQuestLevel(questType, 0);
}

bool QuestRow::MissionStateButton::SkipUnavailableStates() {
    const bool forward = lastPressSource == ButtonPressSource::ENTER_KEY ||
                         lastPressSource == ButtonPressSource::CURSOR_BUTTON_0 ||
                         lastPressSource == ButtonPressSource::GAMEPAD_ACCEPT;
    for (int tries = 0; tries < QuestType::Count; ++tries) {
        if (IsAvailable(state)) return tries > 0;
        state = (state + (forward ? 1 : QuestType::Count - 1)) % QuestType::Count;
    }
    if (mission != nullptr) mission->SetRowAvailable(kind, false);
    return true;
}

void QuestRow::MissionStateButton::Apply() {
    if (kind != kButtonKind) {
        ZV_ASSERT_MSG(false, u"false");
    } else if (mission != nullptr && state != mission->GetQuestType()) {
        mission->SetQuestType(state);
        switch (state) {
            case QuestType::KillShips:
            case QuestType::KillCapitalShips:
            case QuestType::KillTacticalStructures:
            case QuestType::KillCivilianStructures: mission->SetKillValue(mission->GetCurrentKillValue(state)); break;
            case QuestType::BombAnyPlanet: mission->SetKillValue(1.0f); break;
            default: mission->SetKillValue(0.0f); break;
        }
        mission->SetLevel(0);
    }
    if (validateCallback != nullptr) validateCallback->ValidateMission();
}

void QuestRow::MissionStateButton::Refresh() {
    if (SkipUnavailableStates()) Apply();
}

void QuestRow::MissionStateButton::Reset() {
    state = 0;
    OnStateChanged(this);
    Refresh();
}

QuestRow::MissionStateButtonWindow(ComposedMission* mission, Window* composingWindow, ValidateMissionCallback* validate,
                                   const Def& def)
    : Window(u"MissionStateButtonWindow"), button(mission, composingWindow, validate, def) {
    AddChild(&button);
}

QuestRow::~MissionStateButtonWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

}  // namespace Zorv
