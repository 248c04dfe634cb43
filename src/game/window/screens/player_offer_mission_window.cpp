#include "game/window/screens/player_offer_mission_window.h"

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_giving_ai.h"
#include "game/ai/quest_manager.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "game/window/infocards/mission_info_card.h"
#include "game/window/screens/screen_layout.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

IPlayer* ActivePlayer() {
    const PlayerSystem* players = Players();
    Entity* entity = players != nullptr ? players->GetActivePlayer() : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

QuestInfo NewMission(bool isPirateQuest) {
    QuestInfo mission;
    mission.Reset();
    mission.IsPirateQuest = isPirateQuest;
    return mission;
}

void PaintBrushIn(Brush* brush, const Rectangle& area, float alpha) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, Color(1.0f, 1.0f, 1.0f, alpha), 5));
}

}  // namespace

void PlayerOfferMissionWindow::Def::ReadContents(Archive& archive) {
    PlayerTabButtonDef::ReadContents(archive);
    ArchiveReader io(archive);
    io.Rect(u"statusArea", statusArea);
    io.SingleLine(u"noMissionStatusIcon", noMissionStatusIcon);
    io.SingleLine(u"missionOfferedStatusIcon", missionOfferedStatusIcon);
}

// ----- the offer button ---------------------------------------------------------------------

PlayerOfferMissionWindow::OfferMissionButton::OfferMissionButton(OfferMissionWindowInterface* offer_, Def* def_)
    : ScreenButton(u"OfferMissionButton", this), offer(offer_), def(def_) {
    sharedInternals = &def->buttonInternals;
    SetEnabledCallback(this);
}

bool PlayerOfferMissionWindow::OfferMissionButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    MissionInfoCard* card = offer->missionInfoCard;
    if (card == nullptr) return true;
    card->Reset();
    card->cardKind = MissionInfoCard::kOfferCard;
    const PlayerSystem* players = Players();
    card->receiver = players != nullptr && offer->playerIndex >= 0 ? players->GetPlayer(offer->playerIndex) : nullptr;
    card->isPirateQuest = offer->questInfo.IsPirateQuest;
    card->sentQuest = offer->GetSentQuest();
    card->icon = GetIconBrush();
    card->title = GetText();
    card->Show();
    return true;
}

bool PlayerOfferMissionWindow::OfferMissionButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    if (ActivePlayer() == nullptr) return false;
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    return ai != nullptr && ai->CanOfferQuest(offer->playerIndex, offer->questInfo.IsPirateQuest) == 0;
}

void PlayerOfferMissionWindow::OfferMissionButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    offer->isComposing = !offer->isComposing;
}

// ----- the offer window ---------------------------------------------------------------------

PlayerOfferMissionWindow::PlayerOfferMissionWindow(OfferMissionWindowInterface* offer_, Def* def_)
    : Window(u"PlayerOfferMissionWindow"), def(def_), offer(offer_), offerMissionButton(offer_, def_) {
    AddChild(&offerMissionButton);
    // A press beside the button reaches the windows underneath.
    SetHandlesCursorPresses(false);
}

PlayerOfferMissionWindow::~PlayerOfferMissionWindow() { RemoveChild(&offerMissionButton); }

Brush* PlayerOfferMissionWindow::GetStatusIcon() const {
    const Entity* sent = offer->GetSentQuest();
    const IQuest* quest = sent != nullptr ? sent->GetIQuestPtr() : nullptr;
    return quest != nullptr && !quest->isDone ? def->missionOfferedStatusIcon.GetBrush() : def->noMissionStatusIcon.GetBrush();
}

void PlayerOfferMissionWindow::OnParentAreaChanged() { LayOutFromParent(*this, def->area); }

void PlayerOfferMissionWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const Rectangle status = Placed(def->statusArea, *this);
    PaintBrushIn(GetStatusIcon(), status, alpha);
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Red), 1);
    }
    if (!offer->questInfo.IsPirateQuest || g_WindowPainter == nullptr) return;
    const IPlayer* active = ActivePlayer();
    const PirateRaidSystem* raids = g_Game != nullptr ? &g_Game->GetGalaxy().m_pirateRaidSystem : nullptr;
    if (active == nullptr || raids == nullptr) return;
    const int index = active->GetIndex();
    if (index < 0 || index >= static_cast<int>(raids->perPlayerQuestInfo.size())) return;
    const float time = raids->perPlayerQuestInfo[static_cast<size_t>(index)].pirateQuestTime;
    if (!(time > 0.0f)) return;
    const ClockTime clock(time);
    WindowPainter::FontTextInfo info;
    info.SetText(clock.FormatMinutesSeconds());
    info.area = status;
    info.colour = Color(1.0f, 1.0f, 1.0f, alpha);
    info.fontIndex = def->buttonInternals.fontId;
    info.format.alignment[0] = 2;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.hasNoShadow = 1;
    g_WindowPainter->PaintFontText(info);
}

// ----- the offer context --------------------------------------------------------------------

OfferMissionWindowInterface::OfferMissionWindowInterface(int playerIndex_, MissionInfoCard* missionInfoCard_,
                                                         PlayerCreateMissionWindowDef* createDef,
                                                         PlayerOfferMissionWindow::Def* offerDef, bool isPirateQuest)
    : playerIndex(playerIndex_),
      missionInfoCard(missionInfoCard_),
      questInfo(NewMission(isPirateQuest)),
      createMissionWindow(this, createDef),
      offerMissionWindow(this, offerDef) {
    const PlayerSystem* players = Players();
    questInfo.SenderIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
    questInfo.ReceiverIndex = playerIndex;
}

Entity* OfferMissionWindowInterface::GetSentQuest() const {
    const IPlayer* active = ActivePlayer();
    return active != nullptr ? active->GetDiplomacyAI().questManager.GetSentQuest(playerIndex) : nullptr;
}

void OfferMissionWindowInterface::UpdateVisibility(bool showOfferWindow) {
    if (isComposing && !wasComposing) {
        // The composing player is the one at this machine now.
        const PlayerSystem* players = Players();
        if (players != nullptr) questInfo.SenderIndex = players->GetActivePlayerIndex();
        createMissionWindow.ReloadMission();
    }
    wasComposing = isComposing;
    createMissionWindow.SetVisible(isComposing);
    createMissionWindow.OnVisibilityChanged();
    offerMissionWindow.SetVisible(showOfferWindow && !isComposing);
    offerMissionWindow.OnVisibilityChanged();
}

}  // namespace Zorv
