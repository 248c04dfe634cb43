/*
 * Drives the quest-type button of a mission being composed, and sends the finished offer. A press
 * or a reset moves the button's state past types that cannot be given, copies the state into the
 * mission held by the shared ComposedMission and requests validation through the callback.
 * Validate writes the mission again only when the state had to move. Submitting checks the offer,
 * sends the payment, then the quest, and clears the composing flag.
 */
#include "game/window/support/mission_state_button_window.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/quest_giving_ai.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_support.h"
#include "game/window/infocards/mission_info_card.h"

namespace Zorv {

using QuestRow = MissionStateButtonWindow<QuestType>;

namespace {

// Null when there is no game, no player system or no active player, or when that entity has no
// player interface, so callers test one result for all four cases.
IPlayer* ActivePlayer() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    Entity* entity = players != nullptr ? players->GetActivePlayer() : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

}  // namespace

// The area is scaled first and moved second, so the parent's position is not scaled again. A
// scaled area of 10, 20, 110, 60 under a parent whose top-left is 100, 50 becomes 110, 70, 210,
// 110.
void LayOutMissionRow(Window& row, const Rectangle& area) {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    const Point origin = row.GetParent() != nullptr ? Point{row.GetParent()->GetArea().left, row.GetParent()->GetArea().top}
                                                    : Point{0, 0};
    row.SetArea({scaled.left + origin.x, scaled.top + origin.y, scaled.right + origin.x, scaled.bottom + origin.y});
}

void OutlineMissionRow(const Window& row) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(row.GetArea(), Color(NamedColor::Yellow), 1);
    }
}

// ----- mission buttons ----------------------------------------------------------------------

void MissionButton::Apply() {
    // Submit uses the context without testing it, so this check has to stay ahead of the switch.
    if (context == nullptr) return;
    switch (kind) {
        case MissionButtonKind::Cancel: context->SetComposing(false); break;
        case MissionButtonKind::Submit: Submit(); break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
}

// Without an active player, or with an offer that fails the checks, nothing is sent and the
// composing flag stays set.
void MissionButton::Submit() {
    IPlayer* active = ActivePlayer();
    if (active == nullptr) return;
    QuestInfo& mission = context->GetMission();
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    // The quest command repeats these checks when it runs; a quest it would refuse is not
    // paid for.
    const bool offerable = ai != nullptr && ai->CanOfferQuest(mission.ReceiverIndex, mission.IsPirateQuest) == 0 &&
                           ai->CheckQuestTarget(mission.ReceiverIndex, mission.TargetIndex, mission.Type,
                                                mission.IsPirateQuest) == 0 &&
                           ai->IsQuestPlanetValid(mission);
    if (!offerable) return;
    Price paid;
    // Each resource is limited to what the player holds and never falls below zero: a reward of
    // 500 with 300 held pays 300, and a negative reward pays 0.
    for (int r = 0; r < Resource::Count; ++r) {
        const float wanted = mission.Reward.Get(r);
        const float held = active->GetResource(r);
        paid.Set(r, std::max(0.0f, std::min(wanted, held)));
    }
    PlayerChangeResourceCommand payment;
    payment.playerIndex = active->GetIndex();
    // The command carries a change and not a balance, hence the negation: 300 credits paid go out
    // as -300.
    payment.deltaResource = Price(-paid.credits, -paid.metal, -paid.crystal);
    UserActionSupport::Send(payment);
    // The quest has to promise exactly what was taken from the player, so the limited amounts
    // replace the wanted ones before the mission is copied into the command.
    mission.Reward = paid;
    SendQuestCommand send;
    send.quest = mission;
    UserActionSupport::Send(send);
    context->SetComposing(false);
}

bool MissionButton::ShowInfoCard() {
    // The range test relies on the kinds with a card being numbered without a gap. A new kind
    // numbered between Type and TimeLimit would fill the card too.
    if (kind < MissionButtonKind::Type || kind > MissionButtonKind::TimeLimit || context == nullptr) return true;
    MissionInfoCard* card = context->GetMissionInfoCard();
    if (card == nullptr) return true;
    card->Reset();
    card->cardKind = MissionInfoCard::kRowCard;
    card->rowKind = kind;
    card->isPirateQuest = context->GetMission().IsPirateQuest;
    card->Show();
    return true;
}

// ----- the quest-type row -------------------------------------------------------------------

void QuestRow::Def::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadObject(u"buttonInternals", buttonInternals);
    // Each state is stored under its quest type's name and lands at that type's index, which lets
    // the button use its state directly as the quest type.
    for (int i = 0; i < QuestType::Count; ++i) archive.ReadObject(QuestType::ToString(i), stateDefs[i]);
}

QuestRow::MissionStateButton::MissionStateButton(ComposedMission* context_, Window*, ValidateMissionCallback* validate,
                                                 const Def& def)
    : MissionButton(context_, kButtonKind, validate), StatefulEnumScreenButton<QuestType>(u"MissionStateButton", nullptr) {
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
    // Stored before the state changes, because SkipUnavailableStates takes its direction from it
    // once the change is announced.
    lastPressSource = source;
    ChangeState(source);
}

void QuestRow::MissionStateButton::OnStateChanged(ScreenButton*) {
    // Skipping comes first so that Apply writes the type the button has settled on, not one it is
    // about to step past.
    SkipUnavailableStates();
    Apply();
}

bool QuestRow::MissionStateButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    return ShowInfoCard();
}

// Without a quest-giving AI or a context no type counts as available. An ordinary quest must also
// be affordable at level 0, the level Apply sets for a new type; a pirate quest has no such test.
bool QuestRow::MissionStateButton::IsAvailable(int questType) const {
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    if (ai == nullptr || context == nullptr) return false;
    const QuestInfo& mission = context->GetMission();
    const int receiver = mission.ReceiverIndex;
    if (mission.IsPirateQuest) return ai->CanGiveQuest(receiver, questType, true);
    return ai->CanGiveQuest(receiver, questType, false) && ai->CanAffordQuestLevel(questType, 0);
}

bool QuestRow::MissionStateButton::SkipUnavailableStates() {
    const bool forward = lastPressSource == ButtonPressSource::ENTER_KEY ||
                         lastPressSource == ButtonPressSource::CURSOR_BUTTON_0 ||
                         lastPressSource == ButtonPressSource::GAMEPAD_ACCEPT;
    // Adding Count - 1 before the modulo steps back without going negative: with seven types,
    // state 0 goes to (0 + 6) % 7 = 6. A result at the first try returns false, as nothing moved.
    for (int tries = 0; tries < QuestType::Count; ++tries) {
        if (IsAvailable(state)) return tries > 0;
        state = (state + (forward ? 1 : QuestType::Count - 1)) % QuestType::Count;
    }
    if (context != nullptr) context->SetComposing(false);
    return true;
}

void QuestRow::MissionStateButton::Apply() {
    if (kind != kButtonKind) {
        ZV_ASSERT_MSG(false, u"false");
    } else if (context != nullptr && state != context->GetMission().Type) {
        QuestInfo& mission = context->GetMission();
        mission.Type = state;
        switch (state) {
            case QuestType::KillShips:
            case QuestType::KillCapitalShips:
            case QuestType::KillTacticalStructures:
            case QuestType::KillCivilianStructures: mission.KillValue = context->GetCurrentKillValue(state); break;
            case QuestType::BombAnyPlanet: mission.KillValue = 1.0f; break;
            default: mission.KillValue = 0.0f; break;
        }
        mission.Level = 0;
    }
    RequestValidation();
}

void QuestRow::MissionStateButton::Validate() {
    if (SkipUnavailableStates()) Apply();
}

// Type 0 is only the starting point: if it cannot be given, OnStateChanged moves on in the
// direction of the last press.
void QuestRow::MissionStateButton::Reset() {
    state = 0;
    OnStateChanged(this);
    Validate();
}

// The definition is kept by address and read at every layout, so it has to outlive the row.
QuestRow::MissionStateButtonWindow(ComposedMission* context, Window* composingWindow, ValidateMissionCallback* validate,
                                   const Def& def_)
    : MissionButtonWindow(context, kButtonKind, validate),
      Window(u"MissionStateButtonWindow"),
      def(&def_),
      button(context, composingWindow, validate, def_) {
    // The row's Validate and Reset go through this pointer and do nothing while it is null.
    rowButton = &button;
    AddChild(&button);
}

QuestRow::~MissionStateButtonWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

}  // namespace Zorv
