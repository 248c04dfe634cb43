#include "game/window/screens/player_screen.h"

#include <algorithm>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/player_sent_quests.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/entity/support/price.h"
#include "game/player/player_alliance.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/research/player_research.h"
#include "game/userinput/user_action_support.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/screens/screen_players.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;

constexpr int kCentred = 2;
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

constexpr const Char* kRankingTypeNames[PlayerRanking::kTypeCount] = {
    u"IDSPlayerRankingNameMilitary",      u"IDSPlayerRankingNameCivilian",
    u"IDSPlayerRankingNameEconomy",       u"IDSPlayerRankingNameDiplomacy",
    u"IDSPlayerRankingNameCapitalShip",   u"IDSPlayerRankingNameFleet",
    u"IDSPlayerRankingNameTacticalModule", u"IDSPlayerRankingNameCulture",
    u"IDSPlayerRankingNamePlanetsOwned",  u"IDSPlayerRankingNameResearch",
    u"IDSPlayerRankingNameCreditIncome",  u"IDSPlayerRankingNameMetalIncome",
    u"IDSPlayerRankingNameCrystalIncome", u"IDSPlayerRankingNameRelationship",
    u"IDSPlayerRankingNameDiplomaticPoints", u"IDSPlayerRankingNameEnvoyBonuses"};

constexpr int kSubRankings[PlayerRankingWindow::kGroupCount][PlayerRankingWindow::kSubRankingCount] = {
    {5, 6, 4}, {8, 9, 7}, {10, 11, 12}, {14, 13, 15}};

void Outline(const Rectangle& area) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, kWhite, 1);
    }
}

void Show(Window& window, bool visible) {
    window.SetVisible(visible);
    window.OnVisibilityChanged();
}

}  // namespace

// ----- definitions --------------------------------------------------------------------------

void PlayerRankingWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"backdrop", backdrop);
    io.Object(u"rankingGroupSharedDef", rankingGroupSharedDef);
    io.Object(u"militiaryGroupDef", militiaryGroupDef);
    io.Object(u"civilianGroupDef", civilianGroupDef);
    io.Object(u"economyGroupDef", economyGroupDef);
    io.Object(u"diplomacyGroupDef", diplomacyGroupDef);
}

void PlayerHappinessWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"textArea", textArea);
    io.Rect(u"barArea", barArea);
    io.Sz(u"barIndicatorSize", barIndicatorSize);
    io.Font(u"textFontId", textFontId);
    io.SingleLine(u"backdropForAIPlayer", backdropForAIPlayer);
    io.SingleLine(u"backdropForHumanPlayer", backdropForHumanPlayer);
    io.SingleLine(u"overlay", overlay);
    io.SingleLine(u"barIndicator", barIndicator);
}

void PlayerTradeResourceButton::SpecificDef::ReadContents(Archive& archive) {
    internals.ReadContents(archive);
    LayoutReader io(archive);
    io.SingleLine(u"icon", icon);
    io.String(u"textFormat", textFormat);
}

void PlayerTradeResourcesWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"backdrop", backdrop);
    io.Object(u"tradeResourceButtonSharedDef", tradeResourceButtonSharedDef);
    io.Object(u"tradeCreditsButtonDef", tradeCreditsButtonDef);
    io.Object(u"tradeMetalButtonDef", tradeMetalButtonDef);
    io.Object(u"tradeCrystalButtonDef", tradeCrystalButtonDef);
}

void PlayerTabContentWindowDef::ReadTabContents(LayoutReader& io) {
    io.SingleLine(u"portraitOverlayWhenDead", portraitOverlayWhenDead);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"nameArea", nameArea);
    io.Font(u"nameFont", nameFont);
    io.Object(u"rankingWindowDef", rankingWindowDef);
    io.Object(u"tradeResourcesWindowDef", tradeResourcesWindowDef);
    io.Rect(u"alliancesBackdropArea", alliancesBackdropArea);
    io.SingleLine(u"alliancesBackdrop", alliancesBackdrop);
    // The alliance, manage-pacts, go-to-war and mission-offer definitions belong to those
    // windows, which read them themselves. The stored order is not the children's: the toggle
    // comes before the go-to-war window, the relationship and quest layouts after the offer.
    io.Object(u"allianceWindowSharedDef", allianceWindowSharedDef);
    io.Object(u"ceaseFireAllianceWindowDef", ceaseFireAllianceWindowDef);
    io.Object(u"peaceTreatyAllianceWindowDef", peaceTreatyAllianceWindowDef);
    io.Object(u"tradeAllianceWindowDef", tradeAllianceWindowDef);
    io.Object(u"externalVisionAllianceWindowDef", externalVisionAllianceWindowDef);
    io.Object(u"internalVisionAllianceWindowDef", internalVisionAllianceWindowDef);
    io.Object(u"managePactsWindowDef", managePactsWindowDef);
    io.Object(u"goToWarWindowDef", goToWarWindowDef);
    io.Object(u"offerMissionWindowDef", offerMissionWindowDef);
    io.Object(u"happinessWindowDef", happinessWindowDef);
    io.Object(u"questWindowDef", questWindowDef);
    io.Object(u"createMissionWindowDef", createMissionWindowDef);
    io.Object(u"playerScreenManagePactsDef", playerScreenManagePactsDef);
}

void PlayerQuestWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"backdrop", backdrop);
    io.Object(u"titleLabelDef", titleLabelDef);
    io.Object(u"statusLabelDef", statusLabelDef);
    io.Object(u"targetLabelDef", targetLabelDef);
    io.Object(u"rewardLabelDef", rewardLabelDef);
    io.Object(u"penaltyLabelDef", penaltyLabelDef);
    io.Object(u"planetLabelDef", planetLabelDef);
    io.Object(u"targetDef", targetDef);
    io.Object(u"planetDef", planetDef);
    io.Object(u"happinessRewardDef", happinessRewardDef);
    io.Object(u"happinessPenaltyDef", happinessPenaltyDef);
    io.Object(u"creditRewardDef", creditRewardDef);
    io.Object(u"metalRewardDef", metalRewardDef);
    io.Object(u"crystalRewardDef", crystalRewardDef);
    io.Object(u"status1Def", status1Def);
    io.Object(u"status2Def", status2Def);
    io.Object(u"status3Def", status3Def);
    io.SingleLine(u"happinessRewardIcon", happinessRewardIcon);
    io.SingleLine(u"happinessPenaltyIcon", happinessPenaltyIcon);
    io.SingleLine(u"creditRewardIcon", creditRewardIcon);
    io.SingleLine(u"metalRewardIcon", metalRewardIcon);
    io.SingleLine(u"crystalRewardIcon", crystalRewardIcon);
    io.Object(u"titleDef", titleDef);
    io.Object(u"timeDef", timeDef);
    io.Object(u"rejectMissionButtonDef", rejectMissionButtonDef);
}

// ----- ranking ------------------------------------------------------------------------------

const Char* PlayerRankingWindow::GetRankingTypeName(int type) {
    return type >= 0 && type < PlayerRanking::kTypeCount ? kRankingTypeNames[type] : nullptr;
}

const int* PlayerRankingWindow::GetSubRankingTypes(int groupType) {
    return groupType >= 0 && groupType < kGroupCount ? kSubRankings[groupType] : nullptr;
}

void PlayerRankingWindow::Paint(const Point&) {
    PaintBrushIn(def->backdrop, GetArea(), GetAlpha());
    IPlayer* player = tab->GetPlayer();
    if (player == nullptr) return;
    for (RankingGroupSpecificDef* group :
         {&def->militiaryGroupDef, &def->civilianGroupDef, &def->economyGroupDef, &def->diplomacyGroupDef}) {
        PaintGroup(*group, *player);
    }
}

void PlayerRankingWindow::PaintGroup(RankingGroupSpecificDef& group, IPlayer& player) {
    const RankingGroupSharedDef& shared = def->rankingGroupSharedDef;
    const float alpha = GetAlpha();
    const PlayerRanking& ranking = player.GetRanking();
    const Rectangle area = Placed(group.area, *this);
    const Point origin = TopLeft(area);
    const Rectangle icon = Moved(ScaleAreaByUIScale(shared.iconArea), origin);
    PaintBrushIn(group.icon, icon, alpha);
    const Rectangle name = Moved(ScaleAreaByUIScale(shared.nameArea), origin);
    PaintTextIn(LookUp(GetRankingTypeName(group.rankingType)), name, shared.nameFont, 0, group.titleColor);
    const Rectangle number = Moved(ScaleAreaByUIScale(shared.numberArea), origin);
    FixedString<64> rank;
    ranking.GetNumberText(rank, group.rankingType);
    PaintTextIn(rank.CStr(), number, shared.numberFont, 0, ranking.GetNumberColor(group.rankingType, alpha));

    const Size start = ScaleSizeByUIScale({shared.subRankingTypesStartTopLeft.x, shared.subRankingTypesStartTopLeft.y});
    const Size step = ScaleSizeByUIScale({shared.subRankingTypesNumberLeftOffset, shared.subRankingTypesHeight});
    Point at{origin.x + start.width, origin.y + start.height};
    const int* subTypes = GetSubRankingTypes(group.rankingType);
    if (subTypes != nullptr) {
        for (int i = 0; i < kSubRankingCount; ++i) {
            const int type = subTypes[i];
            const Rectangle line{at.x, at.y, area.right, at.y + step.height};
            PaintTextIn(LookUp(GetRankingTypeName(type)), line, shared.subRankingTypesFont, 0,
                        Color(1.0f, 1.0f, 1.0f, alpha));
            ranking.GetNumberText(rank, type);
            const Rectangle numberLine{at.x + step.width, at.y, area.right, at.y + step.height};
            PaintTextIn(rank.CStr(), numberLine, shared.subRankingTypesFont, 0, ranking.GetNumberColor(type, alpha));
            at.y += step.height;
        }
    }
    Outline(area);
    Outline(icon);
    Outline(name);
}

// ----- relationship -------------------------------------------------------------------------

float PlayerHappinessWindow::GetRelationship() const {
    const IPlayer* player = tab->GetPlayer();
    const int local = ActivePlayerIndex();
    if (player == nullptr || local < 0) return 0.0f;
    // Read only: a paint never changes what the simulation keeps.
    return player->GetDiplomacyAI().GetRelationship(local, true);
}

int PlayerHappinessWindow::GetMarkerOffset(float relationship) const {
    const IPlayer* player = tab->GetPlayer();
    const PlayerDiplomacyAIDef* aiDef = player != nullptr ? player->GetDiplomacyAI().GetDefinition() : nullptr;
    const float maximum = aiDef != nullptr ? aiDef->maxRelationship : 0.0f;
    if (!(maximum > 0.0f)) return 0;
    const Rectangle bar = ScaleAreaByUIScale(def->barArea);
    const int free = (bar.right - bar.left) - ScaleByUIScale(def->barIndicatorSize.width);
    return static_cast<int>(std::max(0.0f, relationship / (2.0f * maximum) * static_cast<float>(free)));
}

void PlayerHappinessWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    if (tab->IsLocalPlayersTab()) {
        PaintBrushIn(def->backdropForHumanPlayer, GetArea(), alpha);
        Outline(GetArea());
        return;
    }
    PaintBrushIn(def->backdropForAIPlayer, GetArea(), alpha);
    const float relationship = GetRelationship();
    const Rectangle text = Placed(def->textArea, *this);
    PaintTextIn(StringFormat::FormatNumber(StringFormat::TwoDecimals, relationship), text, def->textFontId, kCentred,
                HUDColorOr(&HUDColor::normalInverted, alpha));
    const Rectangle bar = Placed(def->barArea, *this);
    const Size size = ScaleSizeByUIScale(def->barIndicatorSize);
    const int left = bar.left + GetMarkerOffset(relationship);
    const Rectangle marker{left, bar.top, left + size.width, bar.top + size.height};
    PaintBrushIn(def->barIndicator, marker, alpha);
    PaintBrushIn(def->overlay, GetArea(), alpha);
    Outline(text);
    Outline(bar);
    Outline(marker);
    Outline(GetArea());
}

bool PlayerHappinessWindow::OnCursorOver(const Point&) {
    // How another tab's player regards the local player; nothing on the local player's own tab.
    IPlayer* player = tab->GetPlayer();
    if (player != nullptr && !tab->IsLocalPlayersTab()) {
        PlayerScreenInfoCard& card = tab->infoCard;
        card.Reset();
        card.kind = PlayerScreenInfoCard::Kind::Relationship;
        card.player = player->GetEntity();
        card.perspectivePlayerIndex = -1;
        card.Show();
    }
    return true;
}

// ----- trade --------------------------------------------------------------------------------

PlayerTradeResourceButton::PlayerTradeResourceButton(const Char* name, PlayerTabContentWindow* tab_,
                                                     SharedDef* sharedDef_, SpecificDef* specificDef_, int resource_)
    : ScreenButton(name, this), tab(tab_), sharedDef(sharedDef_), specificDef(specificDef_), resource(resource_) {
    sharedInternals = &specificDef->internals;
    SetEnabledCallback(this);
}

float PlayerTradeResourceButton::GetCurrentAmount() const {
    const ButtonPressAmount& amount = sharedDef->buttonPressAmount;
    return UserActionSupport::IsShiftHeld() ? amount.largeAmount : amount.smallAmount;
}

const Char* PlayerTradeResourceButton::GetText() {
    FormatTextSafely(text, LookUp(specificDef->textFormat.CStr()), {IntToString(static_cast<int>(GetCurrentAmount()))});
    return text.CStr();
}

bool PlayerTradeResourceButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"this == &window");
    const int local = ActivePlayerIndex();
    const IPlayer* active = local >= 0 && local < PlayerSetup::MaxNormalPlayerCount ? PlayerAt(local) : nullptr;
    const IPlayer* other = tab->GetPlayer();
    if (active == nullptr || other == nullptr) return false;
    if (!const_cast<IPlayer*>(active)->GetResearch().GetModifiers(false).boolModifiers
            [ResearchBoolModifierType::AllowResourceDemandAndGifts]) {
        return false;
    }
    const PlayerSystem* players = g_Game->GetPlayerSystem();
    if (players->economyOptions.areTeamsLocked) {
        return other->GetAlliance().HasAlliance(local, AllianceType::PeaceTreaty, true);
    }
    return active->GetVictoryStatus() != IPlayer::kVictoryStatusLost &&
           other->GetVictoryStatus() != IPlayer::kVictoryStatusLost;
}

void PlayerTradeResourceButton::OnScreenButtonPressed(ScreenButton*, int) {
    TradeResourceCommand command;
    command.traderPlayerIndex = ActivePlayerIndex();
    command.tradeePlayerIndex = tab->GetPlayerIndex();
    command.resource = resource;
    command.delta = GetCurrentAmount();
    ZV_ASSERT_MSG(command.traderPlayerIndex != -1, u"trader != -1");
    ZV_ASSERT_MSG(command.resource != Resource::Invalid, u"resource != Resource::Invalid");
    if (command.traderPlayerIndex == -1 || command.resource == Resource::Invalid) return;
    UserActionSupport::Send(command);
    if (resource == Resource::Credits && g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"EFFECT_COINDROP");
}

bool PlayerTradeResourceButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    PlayerScreenInfoCard& card = tab->infoCard;
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::GiveResources;
    card.resource = resource;
    card.Show();
    return true;
}

PlayerTradeResourcesWindow::PlayerTradeResourcesWindow(PlayerTabContentWindow* tab_, Def* def_)
    : DefinedAreaWindow(u"PlayerTradeResourcesWindow", def_->area),
      tab(tab_),
      def(def_),
      tradeCreditsButton(u"tradeCreditsButton", tab_, &def_->tradeResourceButtonSharedDef, &def_->tradeCreditsButtonDef,
                         Resource::Credits),
      tradeMetalButton(u"tradeMetalButton", tab_, &def_->tradeResourceButtonSharedDef, &def_->tradeMetalButtonDef,
                       Resource::Metal),
      tradeCrystalButton(u"tradeCrystalButton", tab_, &def_->tradeResourceButtonSharedDef, &def_->tradeCrystalButtonDef,
                         Resource::Crystal) {
    AddChild(&tradeCreditsButton);
    AddChild(&tradeMetalButton);
    AddChild(&tradeCrystalButton);
}

void PlayerTradeResourcesWindow::Paint(const Point&) { PaintBrushIn(def->backdrop, GetArea(), GetAlpha()); }

// ----- quest --------------------------------------------------------------------------------

PlayerQuestWindow::RejectMissionButton::RejectMissionButton(PlayerTabContentWindow* tab_, RejectMissionButtonDef* def_)
    : ScreenButton(u"RejectMissionButton", this), tab(tab_), def(def_) {
    sharedInternals = &def->buttonInternals;
    SetEnabledCallback(this);
}

const Char* PlayerQuestWindow::RejectMissionButton::GetText() { return LookUp(def->buttonTextId.CStr()); }

bool PlayerQuestWindow::RejectMissionButton::IsWindowEnabled(const Window*) const {
    const IQuest* quest = tab->questWindow.GetQuest();
    if (quest == nullptr) return true;
    const IQuestDefinition* questDef = quest->GetDefinition();
    const float duration = quest->isPlayerCreatedQuest ? quest->overrideDuration
                                                       : (questDef != nullptr ? questDef->duration : 0.0f);
    // A quest without a length has no time left to reject in.
    if (!(duration > 0.0f)) return false;
    const IPlayer* sender = tab->GetPlayer();
    const PlayerDiplomacyAIDef* aiDef = sender != nullptr ? sender->GetDiplomacyAI().GetDefinition() : nullptr;
    const float ratio = aiDef != nullptr ? aiDef->questTimeoutRatio : 0.0f;
    return quest->GetTimeRemaining() / duration > 1.0f - ratio;
}

bool PlayerQuestWindow::RejectMissionButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    PlayerScreenInfoCard& card = tab->infoCard;
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::RejectMission;
    card.Show();
    return true;
}

void PlayerQuestWindow::RejectMissionButton::OnScreenButtonPressed(ScreenButton*, int) {
    // The answering player sends the answer; the command names the quest's sender as its
    // receiver.
    RespondToMissionCommand command;
    command.response = RespondToMissionCommand::kReject;
    command.sendingPlayerIndex = ActivePlayerIndex();
    command.receivingPlayerIndex = tab->GetPlayerIndex();
    if (command.sendingPlayerIndex == -1) return;
    UserActionSupport::Send(command);
}

PlayerQuestWindow::PlayerQuestWindow(PlayerTabContentWindow* tab_, Def* def_)
    : DefinedAreaWindow(u"PlayerQuestWindow", def_->area),
      tab(tab_),
      def(def_),
      rejectMissionButton(tab_, &def_->rejectMissionButtonDef) {
    AddChild(&rejectMissionButton);
}

IQuest* PlayerQuestWindow::GetQuest() const {
    IPlayer* sender = tab->GetPlayer();
    const int local = ActivePlayerIndex();
    if (sender == nullptr || local < 0) return nullptr;
    return GetSentQuest(*sender, local);
}

bool PlayerQuestWindow::OnCursorOver(const Point&) {
    // A computer player's quest for the local player, or the text that it offers none.
    const IPlayer* player = tab->GetPlayer();
    if (player != nullptr && player->IsPlayerAIControlActive()) {
        PlayerScreenInfoCard& card = tab->infoCard;
        card.Reset();
        card.kind = PlayerScreenInfoCard::Kind::Quest;
        const IQuest* quest = GetQuest();
        card.quest = quest != nullptr ? quest->ownerEntity : nullptr;
        card.Show();
    }
    return true;
}

void PlayerQuestWindow::PaintLabel(const LabelDef& label, const Color& colour) {
    const Rectangle area = Placed(label.area, *this);
    PaintTextIn(LookUp(label.text.CStr()), area, label.font, 0, colour);
    Outline(area);
}

void PlayerQuestWindow::PaintValue(const TextAndIconValueDef& value, const Char* text, const Color& textColour,
                                   Brush* icon, const Color& iconColour) {
    const Rectangle area = Placed(value.area, *this);
    const int offset = ScaleByUIScale(value.textOffsetFromLeft);
    const Rectangle iconArea{area.left, area.top, area.left + offset, area.bottom};
    const Rectangle textArea{area.left + offset, area.top, area.right, area.bottom};
    PaintBrushIn(icon, iconArea, iconColour);
    PaintTextIn(text, textArea, value.font, 0, textColour);
    Outline(iconArea);
    Outline(textArea);
}

void PlayerQuestWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    PaintBrushIn(def->backdrop, GetArea(), alpha);
    const IQuest* quest = GetQuest();
    if (quest == nullptr) {
        Show(rejectMissionButton, false);
        return;
    }
    const IQuestDefinition* questDef = quest->GetDefinition();
    const int type = questDef != nullptr ? questDef->questType : QuestType::Invalid;
    const Color normal = HUDColorOr(&HUDColor::normal, alpha);
    const Color inverted = HUDColorOr(&HUDColor::normalInverted, alpha);
    PaintLabel(def->titleLabelDef, inverted);
    PaintLabel(def->statusLabelDef, normal);
    PaintLabel(def->rewardLabelDef, normal);
    PaintLabel(def->penaltyLabelDef, normal);
    Show(rejectMissionButton, true);

    if (quest->targetPlayerIndex != -1) {
        const IPlayer* target = PlayerAt(quest->targetPlayerIndex);
        const Color colour = PlayerColour(quest->targetPlayerIndex, alpha);
        Brush* icon = PlayerTheme(target, PlayerThemeType::PlanetIcon);
        PaintLabel(def->targetLabelDef, normal);
        PaintValue(def->targetDef, target != nullptr ? target->name.CStr() : u"", colour, icon, colour);
        if (type == QuestType::BombAnyPlanet && g_Game != nullptr) {
            Entity* planet = g_Game->GetGalaxy().FindEntityById(quest->planetId);
            const IName* name = planet != nullptr ? planet->GetINamePtr() : nullptr;
            if (name != nullptr) {
                PaintLabel(def->planetLabelDef, normal);
                PaintValue(def->planetDef, name->name.CStr(), colour, icon, colour);
            }
        }
    }

    const Color highlight = HUDColorOr(&HUDColor::highlight, alpha);
    if (type == QuestType::GiveResources) {
        const TextAndIconValueDef* lines[] = {&def->status1Def, &def->status2Def, &def->status3Def};
        for (int r = Resource::Credits; r < Resource::Count; ++r) {
            PaintValue(*lines[r], quest->GetStatusText(r), highlight,
                       GetHUDSkinBrush(FindHUDSkinBrush(quest->GetStatusIconBrushName(r))), normal);
        }
    } else {
        const Char* iconName = quest->GetStatusIconBrushName(-1);
        Brush* icon = iconName != nullptr ? GetHUDSkinBrush(FindHUDSkinBrush(iconName)) : nullptr;
        PaintValue(def->status1Def, quest->GetStatusText(-1), highlight, icon, normal);
    }

    const Rectangle title = Placed(def->titleDef.area, *this);
    PaintTextIn(quest->GetTitle(), title, def->titleDef.font, 0, inverted);
    Outline(title);

    Price reward = quest->GetReward();
    const IPlayer* local = PlayerAt(ActivePlayerIndex());
    const float lost = local != nullptr ? local->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::IncomePercLost)
                                        : 0.0f;
    reward.credits -= reward.credits * lost;
    reward.metal -= reward.metal * lost;
    reward.crystal -= reward.crystal * lost;
    const Color positive = HUDColorOr(&HUDColor::positive, alpha);
    const Color subValue = HUDColorOr(&HUDColor::subValue, alpha);
    const bool rewardsRelationship = questDef != nullptr && questDef->happinessChangeForSuccess > 0.0f;
    PaintValue(def->happinessRewardDef, StringFormat::FormatNumber(StringFormat::TwoDecimals, quest->GetSuccessHappinessChange()),
               rewardsRelationship ? positive : subValue, def->happinessRewardIcon.GetBrush(), normal);
    const struct {
        const TextAndIconValueDef* line;
        float amount;
        BrushRef* icon;
    } rewards[] = {{&def->creditRewardDef, reward.credits, &def->creditRewardIcon},
                   {&def->metalRewardDef, reward.metal, &def->metalRewardIcon},
                   {&def->crystalRewardDef, reward.crystal, &def->crystalRewardIcon}};
    for (const auto& line : rewards) {
        PaintValue(*line.line, StringFormat::FormatNumber(StringFormat::NoDecimals, line.amount),
                   line.amount > 0.0f ? positive : subValue, line.icon->GetBrush(), normal);
    }
    PaintValue(def->happinessPenaltyDef, StringFormat::FormatNumber(StringFormat::TwoDecimals, quest->GetFailureHappinessChange()),
               HUDColorOr(&HUDColor::negative, alpha), def->happinessPenaltyIcon.GetBrush(), normal);

    const Rectangle time = Placed(def->timeDef.area, *this);
    PaintBrushIn(def->timeDef.backdrop, time, alpha);
    const ClockTime clock(std::max(0.0f, quest->GetTimeRemaining()));
    PaintTextIn(clock.FormatMinutesSeconds(), time, def->timeDef.font, kCentred, Color(1.0f, 1.0f, 1.0f, alpha));
    PaintBrushIn(def->timeDef.overlay, time, alpha);
    Outline(time);
}

// ----- tab ----------------------------------------------------------------------------------

PlayerTabContentWindow::PlayerTabContentWindow(PlayerTabContentWindowDef* def_, int playerIndex_)
    : TabContentWindow(u"PlayerTabContentWindow"),
      OfferMissionWindowInterface(playerIndex_, &infoCard, &def_->createMissionWindowDef, &def_->offerMissionWindowDef, false),
      rankingWindow(this, &def_->rankingWindowDef),
      tradeResourcesWindow(this, &def_->tradeResourcesWindowDef),
      happinessWindow(this, &def_->happinessWindowDef),
      questWindow(this, &def_->questWindowDef),
      ceaseFireAllianceWindow(u"ceaseFireAllianceWindow", this, &def_->allianceWindowSharedDef,
                              &def_->ceaseFireAllianceWindowDef, AllianceType::CeaseFire),
      peaceTreatyAllianceWindow(u"peaceTreatyAllianceWindow", this, &def_->allianceWindowSharedDef,
                                &def_->peaceTreatyAllianceWindowDef, AllianceType::PeaceTreaty),
      tradeAllianceWindow(u"tradeAllianceWindow", this, &def_->allianceWindowSharedDef, &def_->tradeAllianceWindowDef,
                          AllianceType::Trade),
      externalVisionAllianceWindow(u"externalVisionAllianceWindow", this, &def_->allianceWindowSharedDef,
                                   &def_->externalVisionAllianceWindowDef, AllianceType::ExternalVision),
      internalVisionAllianceWindow(u"internalVisionAllianceWindow", this, &def_->allianceWindowSharedDef,
                                   &def_->internalVisionAllianceWindowDef, AllianceType::InternalVision),
      goToWarWindow(this, &def_->goToWarWindowDef),
      managePactsWindow(this, &def_->managePactsWindowDef, &isManagingPacts, true, false),
      managePacts(this, &def_->playerScreenManagePactsDef, &def_->allianceWindowSharedDef, &isManagingPacts),
      def(def_),
      playerIndex(playerIndex_) {
    for (Window* child : OwnChildren()) AddChild(child);
}

PlayerTabContentWindow::~PlayerTabContentWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

std::vector<Window*> PlayerTabContentWindow::OwnChildren() {
    // The order of painting and of hits (the last on top).
    return {&rankingWindow,       &tradeResourcesWindow,         &ceaseFireAllianceWindow,
            &peaceTreatyAllianceWindow, &tradeAllianceWindow,    &externalVisionAllianceWindow,
            &internalVisionAllianceWindow, &goToWarWindow,       &offerMissionWindow,
            &happinessWindow,     &questWindow,                  &managePactsWindow,
            &managePacts,         &createMissionWindow};
}

// Read from the running game each time, so a tab never holds on to a galaxy that is gone.
IPlayer* PlayerTabContentWindow::GetPlayer() const { return PlayerAt(playerIndex); }

bool PlayerTabContentWindow::IsLocalPlayersTab() const { return playerIndex == ActivePlayerIndex(); }

void PlayerTabContentWindow::ShowOverview() {
    isManagingPacts = false;
    wasManagingPacts = false;
    isComposing = false;
}

void PlayerTabContentWindow::OnTabActivated() {
    isAttentionFlagged = false;
    ShowOverview();
}

void PlayerTabContentWindow::Paint(const Point&) {
    const bool overview = !isComposing && !isManagingPacts;
    if (overview) {
        PaintPortrait();
        PaintHeader();
    }
    const bool own = IsLocalPlayersTab();
    Show(happinessWindow, overview);
    Show(rankingWindow, overview && own);
    const bool others = overview && !own;
    Show(tradeResourcesWindow, others);
    Show(questWindow, others);
    for (Window* alliance : {static_cast<Window*>(&ceaseFireAllianceWindow), static_cast<Window*>(&peaceTreatyAllianceWindow),
                             static_cast<Window*>(&tradeAllianceWindow), static_cast<Window*>(&externalVisionAllianceWindow),
                             static_cast<Window*>(&internalVisionAllianceWindow), static_cast<Window*>(&goToWarWindow),
                             static_cast<Window*>(&managePactsWindow)}) {
        Show(*alliance, others);
    }
    if (others) {
        PaintBrushIn(def->alliancesBackdrop, Placed(def->alliancesBackdropArea, *this), GetAlpha());
    }
    Show(managePacts, isManagingPacts);
    UpdateVisibility(!own && !isManagingPacts);
    if (isManagingPacts && !wasManagingPacts) managePacts.UpdatePacts();
    wasManagingPacts = isManagingPacts;
}

void PlayerTabContentWindow::PaintPortrait() {
    const IPlayer* player = GetPlayer();
    const bool lost = player != nullptr && player->GetVictoryStatus() == IPlayer::kVictoryStatusLost;
    ScreenLayout::PaintPortrait(*def, *this, PlayerPicture(player, PlayerPictureType::LargeScreenPicture),
                                lost ? def->portraitOverlayWhenDead : def->portraitOverlay, kWhite, kWhite);
}

void PlayerTabContentWindow::PaintHeader() {
    const IPlayer* player = GetPlayer();
    const Color colour = PlayerColour(playerIndex, GetAlpha());
    const Rectangle icon = Placed(def->iconArea, *this);
    const Rectangle name = Placed(def->nameArea, *this);
    PaintBrushIn(PlayerTheme(player, PlayerThemeType::Picture), icon, colour);
    if (player != nullptr) PaintTextIn(player->name.CStr(), name, def->nameFont, 0, colour);
    Outline(icon);
    Outline(name);
}

Brush* PlayerTabContentWindow::GetTabButtonIcon() { return PlayerTheme(GetPlayer(), PlayerThemeType::Icon); }

const Char* PlayerTabContentWindow::GetTabButtonText() {
    const IPlayer* player = GetPlayer();
    return player != nullptr ? player->name.CStr() : u"";
}

Color& PlayerTabContentWindow::GetTabButtonIconColor(Color& colour) {
    colour = PlayerColour(playerIndex, GetAlpha());
    return colour;
}

Color& PlayerTabContentWindow::GetTabButtonTextColor(Color& colour) {
    colour = PlayerColour(playerIndex, GetAlpha());
    return colour;
}

void PlayerTabContentWindow::PaintTabIndicator(const Rectangle& buttonArea) {
    if (!isAttentionFlagged) return;
    BrushAnimationSystem* animations = GetBrushAnimationSystem();
    Brush* frame =
        animations != nullptr ? animations->GetCurrentFrameBrush(BrushAnimationType::PlayerTabButtonAttentionIndicator) : nullptr;
    PaintBrushInArea(frame, buttonArea);
}

// ----- screen -------------------------------------------------------------------------------

PlayerScreen::PlayerScreen() : TabScreen(u"PlayerScreen", kMaxTabs) {}

PlayerScreen::~PlayerScreen() {
    // Tabs still here are taken down rather than left behind.
    ZV_ASSERT_MSG(tabContentWindows.Size() == 0, u"tabContentWindows.Size() == 0");
    RemoveAllPlayerTabs();
}

HUD::ChildParts PlayerScreen::Make() {
    auto* screen = new PlayerScreen();
    HUD::ChildParts parts = HiddenParts(screen);
    parts.playerScreen = screen;
    return parts;
}

void PlayerScreen::AddPlayerTab(int playerIndex) {
    ZV_ASSERT_MSG(tabContentWindows.Size() < kMaxTabs, u"m_CurrentSize < MAX_SIZE");
    if (tabContentWindows.Size() >= kMaxTabs) return;
    auto* tab = new PlayerTabContentWindow(&tabDef, playerIndex);
    tabWindow.AddTab(tab);
    tabContentWindows.Add(tab);
}

void PlayerScreen::RemoveAllPlayerTabs() {
    tabWindow.RemoveAllTabs();
    for (PlayerTabContentWindow* tab : tabContentWindows) delete tab;
    tabContentWindows.Clear();
}

PlayerTabContentWindow* PlayerScreen::FindTab(int playerIndex) const {
    for (PlayerTabContentWindow* tab : tabContentWindows) {
        if (tab->GetPlayerIndex() == playerIndex) return tab;
    }
    return nullptr;
}

void PlayerScreen::FlagPlayerTab(int playerIndex) {
    if (PlayerTabContentWindow* tab = FindTab(playerIndex)) tab->SetAttentionFlagged(true);
}

void PlayerScreen::RefreshActiveTab() {
    for (PlayerTabContentWindow* tab : tabContentWindows) {
        if (tab == tabWindow.GetActiveContentWindow()) tab->ShowOverview();
    }
}

void PlayerScreen::PrepareToShow(int playerIndex) {
    for (PlayerTabContentWindow* tab : tabContentWindows) tab->ShowOverview();
    if (PlayerTabContentWindow* tab = FindTab(playerIndex)) tabWindow.SelectTab(tab);
}

void PlayerScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"playerTabContentWindowDef", tabDef);
}

}  // namespace Zorv
