/*
 * Builds the screen on which the active player composes a mission, either an ordinary quest or a
 * pirate raid. Each row wraps one button, and the editing buttons write their choice into the
 * QuestInfo of one shared ComposedMission and can ask the window to validate it. ValidateMission
 * runs the rows in passes, type and target first, and folds requests made during a pass into the
 * next one. ReloadMission goes the other way and pushes mission values into the buttons, which is
 * how a new quest level reaches the rows. The definitions are borrowed by pointer and have to
 * outlive the window.
 */
#include "game/window/screens/player_create_mission_window.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_giving_ai.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_type.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_type_names.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/userinput/user_action_support.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/mission_info_card.h"
#include "game/window/screens/screen_layout.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;
using QuantityType = QuantityButtonWindow::QuantityType;

// Indexed by QuantityType, so the order has to follow that enumeration. The same strings are the
// archive keys of the shared labels and the results of ToString.
const Char* const kQuantityNames[QuantityType::Count] = {
    u"TimeLimit",   u"PriceCredits", u"PriceMetal",       u"PriceCrystal",           u"RewardCredits",          u"RewardMetal",
    u"RewardCrystal", u"KillShips",  u"KillCapitalShips", u"KillTacticalStructures", u"KillCivilianStructures"};

// Indexed by QuantityType like the names above; entry i fills quantityDefs[i], which the window
// hands to quantity row i.
const Char* const kQuantityDefKeys[QuantityType::Count] = {
    u"timeLimitDef",   u"priceCreditsDef", u"priceMetalDef",       u"priceCrystalDef",           u"rewardCreditsDef",
    u"rewardMetalDef", u"rewardCrystalDef", u"killShipsDef",       u"killCapitalShipsDef",       u"killTacticalStructuresDef",
    u"killCivilianStructuresDef"};

// Row p is built as column p of the planet buttons, so the order star, type, name has to agree
// with the column constants.
const Char* const kPlanetDefKeys[PlayerCreateMissionWindow::kPlanetRowCount] = {u"planetStarDef", u"planetTypeDef",
                                                                                 u"planetNameDef"};

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Null without a game, without an active player, or when that entity has no player part; callers
// check for it.
IPlayer* ActivePlayer() {
    const PlayerSystem* players = Players();
    Entity* entity = players != nullptr ? players->GetActivePlayer() : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// A negative index, such as the -1 of a mission without a target, gives null instead of a lookup.
IPlayer* PlayerOf(int index) {
    const PlayerSystem* players = Players();
    Entity* entity = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

int PlayerCount() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->allPlayers.Size() : 0;
}

// The id -1 stands for no entity and is answered with null before the galaxy is asked.
Entity* FindEntity(int id) { return g_Game != nullptr && id != -1 ? g_Game->GetGalaxy().FindEntityById(id) : nullptr; }

// Points at a member of the galaxy, so the result is borrowed and must not be kept beyond the
// game.
const PirateRaidSystem* Raids() { return g_Game != nullptr ? &g_Game->GetGalaxy().m_pirateRaidSystem : nullptr; }

float RaidCost(int level) {
    const PirateRaidSystem* raids = Raids();
    return raids != nullptr ? raids->GetRaidCost(level) : 0.0f;
}

// Gives -1 when there is no raid system, which keeps "no level" apart from level 0.
int RaidLevelOf(float credits) {
    const PirateRaidSystem* raids = Raids();
    return raids != nullptr ? raids->GetAffordableRaidLevel(credits) : -1;
}

// The highest level the raid system's present strength amounts to. It caps both the reward that
// can be offered and the fleet level that is shown, whatever the player can pay.
int ReachableRaidLevel() {
    const PirateRaidSystem* raids = Raids();
    if (raids == nullptr) return 0;
    PirateRaidStrength strength;
    raids->GetRaidStrength(strength);
    return raids->GetRaidStrengthLevel(strength);
}

// Any resource other than credits and metal reads as crystal, so callers must pass one of the
// three. Without an active player the stock counts as 0, which drives the reward limits to 0.
float Held(int resource) {
    const IPlayer* active = ActivePlayer();
    if (active == nullptr) return 0.0f;
    const PlayerEconomy& economy = active->GetEconomy();
    return resource == Resource::Credits ? economy.credits : resource == Resource::Metal ? economy.metal : economy.crystal;
}

// The first cursor button steps forward; any other source steps backward.
bool IsForward(int source) { return source == ButtonPressSource::CURSOR_BUTTON_0; }

const PlayerDiplomacyAI* ActiveDiplomacy() {
    const IPlayer* active = ActivePlayer();
    return active != nullptr ? &active->GetDiplomacyAI() : nullptr;
}

// The bounds check on the quest type protects the index into questLevelInfos. A count of 0 makes
// the level searches below find nothing and keep the current level.
int LevelCount(int questType) {
    const PlayerDiplomacyAI* ai = ActiveDiplomacy();
    const PlayerDiplomacyAIDef* def = ai != nullptr ? ai->GetDefinition() : nullptr;
    if (def == nullptr || questType < 0 || questType >= QuestType::Count) return 0;
    return static_cast<int>(def->questLevelInfos[questType].questDefNames.size());
}

// Without a quest giving AI no level counts as affordable.
bool IsAffordable(int questType, int level) {
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    return ai != nullptr && ai->CanAffordQuestLevel(questType, level);
}

// Setting the flag is followed by the notification here on every call, even when the visibility
// did not change; Paint calls this for its rows each time it runs.
void Show(Window& window, bool visible) {
    window.SetVisible(visible);
    window.OnVisibilityChanged();
}

}  // namespace

// ----- definitions --------------------------------------------------------------------------

void QuantityButtonWindow::SharedDef::ReadContents(Archive& archive) {
    // Label i is read under the name of quantity i, so QuantityButton can index the labels by its
    // own quantity.
    for (int i = 0; i < QuantityType::Count; ++i) archive.ReadObject(kQuantityNames[i], labels[i]);
}

// Invalid has a name of its own and passes quietly. Any other value outside the range asserts and
// returns null, so a caller must not use the result unchecked.
const Char* QuantityButtonWindow::QuantityType::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kQuantityNames[value];
}

// Folds the eleven quantities into four button kinds; credits, metal and crystal share one kind,
// as do the four kill counts. Anything else gives -1.
int QuantityButtonWindow::QuantityType::GetButtonKind(int value) {
    switch (value) {
        case TimeLimit: return MissionButtonKind::TimeLimit;
        case PriceCredits:
        case PriceMetal:
        case PriceCrystal: return MissionButtonKind::Price;
        case RewardCredits:
        case RewardMetal:
        case RewardCrystal: return MissionButtonKind::Reward;
        case KillShips:
        case KillCapitalShips:
        case KillTacticalStructures:
        case KillCivilianStructures: return MissionButtonKind::KillCount;
        default: return -1;
    }
}

void PlayerCreateMissionWindowDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"buttonsBackdrop", buttonsBackdrop);
    io.Rect(u"buttonsArea", buttonsArea);
    // Fonts are stored by name and turned into an index through the shared font table.
    io.Enum(u"labelFont", labelFont, ScreenButtonInternals::FontIDNames());
    io.Enum(u"strengthFont", strengthFont, ScreenButtonInternals::FontIDNames());
    io.Rect(u"typeLabelArea", typeLabelArea);
    io.Rect(u"targetLabelArea", targetLabelArea);
    io.Rect(u"durationLabelArea", durationLabelArea);
    io.Rect(u"amountLabelArea", amountLabelArea);
    io.Rect(u"rewardLabelArea", rewardLabelArea);
    io.Rect(u"pirateFleetTextArea", pirateFleetTextArea);
    io.Rect(u"starLabelArea", starLabelArea);
    io.Rect(u"planetTypeLabelArea", planetTypeLabelArea);
    io.Rect(u"planetNameLabelArea", planetNameLabelArea);
    io.Object(u"cancelOfferMissionDef", cancelOfferMissionDef);
    io.Object(u"submitOfferMissionDef", submitOfferMissionDef);
    io.Object(u"changeMissionTypeDef", changeMissionTypeDef);
    io.Object(u"playerTargetDef", playerTargetDef);
    io.Object(u"quantityButtonSharedDef", quantityButtonSharedDef);
    // These loops rely on the key tables having exactly one entry per array slot; a new quantity
    // needs an entry in both quantity tables.
    for (int i = 0; i < QuantityType::Count; ++i) io.Object(kQuantityDefKeys[i], quantityDefs[i]);
    for (int i = 0; i < PlayerCreateMissionWindow::kPlanetRowCount; ++i) io.Object(kPlanetDefKeys[i], planetDefs[i]);
    io.Object(u"changeLevelDef", changeLevelDef);
}

// ----- cancel and submit --------------------------------------------------------------------

PlayerCreateMissionButtonWindow::PlayerCreateMissionButton::PlayerCreateMissionButton(ComposedMission* context, int kind,
                                                                                      ValidateMissionCallback* validate,
                                                                                      Def* def_)
    : MissionButton(context, kind, validate), ScreenButton(u"PlayerCreateMissionButton", this), def(def_) {
    // The look is shared by pointer with the definition, not copied, so the definition must stay
    // alive as long as the button.
    sharedInternals = &def->buttonInternals;
}

// The button is its own callback, and both arguments are ignored, so every press source has the
// same effect.
void PlayerCreateMissionButtonWindow::PlayerCreateMissionButton::OnScreenButtonPressed(ScreenButton*, int) { Apply(); }

// The base class still gets the cursor event, but its result is dropped; whether the event counts
// as handled depends on the info card.
bool PlayerCreateMissionButtonWindow::PlayerCreateMissionButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    return ShowInfoCard();
}

PlayerCreateMissionButtonWindow::PlayerCreateMissionButtonWindow(ComposedMission* context, int kind,
                                                                 ValidateMissionCallback* validate, Def* def_)
    : MissionButtonWindow(context, kind, validate),
      Window(u"PlayerCreateMissionButtonWindow"),
      def(def_),
      button(context, kind, validate, def_) {
    // The generic row code reaches the button through this pointer, so it has to be set before the
    // row is validated or reset.
    rowButton = &button;
    AddChild(&button);
}

// The button is a member and dies before the Window base class does, so it is taken out of the
// child list first; otherwise the base would be left with a pointer to a destroyed child.
PlayerCreateMissionButtonWindow::~PlayerCreateMissionButtonWindow() { RemoveChild(&button); }

// ----- level --------------------------------------------------------------------------------

ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::ChangeMissionLevelButton(ComposedMission* context,
                                                                                   ValidateMissionCallback* validate,
                                                                                   Def* def_)
    : MissionButton(context, MissionButtonKind::Level, validate), ScreenButton(u"PlayerCreateMissionButton", this), def(def_) {
    sharedInternals = &def->buttonInternals;
}

bool ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    return ShowInfoCard();
}

// Finds the next affordable level in the pressed direction, wrapping round once. With five levels,
// level 3 current and 0, 2 and 3 affordable, the first cursor button tries 4, wraps and returns 0,
// while the second button returns 2 at once. The mission is not changed here.
int ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::GetPressedLevel(int source) const {
    const QuestInfo& mission = context->GetMission();
    const int type = mission.Type;
    const int level = mission.Level;
    const int count = LevelCount(type);
    if (source == ButtonPressSource::CURSOR_BUTTON_0) {
        for (int n = level + 1; n < count; ++n) {
            if (IsAffordable(type, n)) return n;
        }
        // The level may lie beyond the count when the quest type has fewer levels, so the wrap
        // stops at the smaller of the two. With level 6 and four levels it searches 0 to 3.
        for (int n = 0; n < std::min(level, count); ++n) {
            if (IsAffordable(type, n)) return n;
        }
        // Nothing else is affordable, so the level stays; SetLevel then sees no change and does
        // nothing.
        return level;
    }
    if (source == ButtonPressSource::CURSOR_BUTTON_1) {
        // Starts just below the current level, or at the last existing one when the current level
        // is too high. With level 6 and four levels the first try is 3.
        for (int n = std::min(level, count) - 1; n >= 0; --n) {
            if (IsAffordable(type, n)) return n;
        }
        // Wraps to the top and stops above the current level, so that level is not tried again.
        for (int n = count - 1; n > level; --n) {
            if (IsAffordable(type, n)) return n;
        }
        return level;
    }
    return level;
}

void ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::OnScreenButtonPressed(ScreenButton*, int source) {
    const int next = GetPressedLevel(source);
    ZV_ASSERT_MSG(next > -1, u"nextLevel > -1");
    // A negative result is possible when the mission itself carries a negative level and no level
    // is affordable; it must not reach the definition lookup.
    if (next < 0) return;
    SetLevel(next);
}

// Replaces a level that is no longer affordable. SetLevel is called even when the level stands,
// because the quest type may have changed since the last call and the same level number then means
// another quest definition.
void ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::Validate() {
    QuestInfo& mission = context->GetMission();
    if (!IsAffordable(mission.Type, mission.Level)) {
        const PlayerDiplomacyAI* ai = ActiveDiplomacy();
        if (ai != nullptr) mission.Level = ai->FindAffordableQuestLevel(mission.Type, mission.Level);
    }
    SetLevel(mission.Level);
}

// Loads the quest definition behind a type and level into the mission and has the window take over
// the values. Does nothing when neither the type nor the level differs from the last call.
void ChangeMissionLevelButtonWindow::ChangeMissionLevelButton::SetLevel(int level) {
    QuestInfo& mission = context->GetMission();
    if (level == levelSet && mission.Type == questTypeSet) return;
    // Remembered before the reload at the end, which validates the rows again and can come back
    // here. The nested call then finds the same pair and returns, which ends the recursion.
    levelSet = level;
    questTypeSet = mission.Type;
    const PlayerDiplomacyAI* ai = ActiveDiplomacy();
    const EntitySystem* registry = GetGameEntitySystem();
    if (ai == nullptr || registry == nullptr) return;
    const EntityDefName& name = ai->GetQuestLevelDefName(mission.Type, level);
    const EntityDef* found = name.IsValid() ? registry->GetEntityDefByName(name) : nullptr;
    // The lookup by name can return a definition of any entity type, so the type has to be checked
    // before the cast to QuestDef.
    if (found == nullptr || found->type != EntityType::Quest) return;
    const IQuestDefinition& quest = static_cast<const QuestDef*>(found)->quest;
    mission.Type = quest.questType;
    mission.Reward = quest.reward;
    mission.Price = quest.priceDemanded;
    mission.KillValue = quest.valueToKill;
    mission.Duration = quest.duration;
    mission.Level = level;
    // The buttons hold their own copies of these values. Without the reload they would go on
    // showing the old ones and write them back over the mission at their next Apply.
    if (validateCallback != nullptr) validateCallback->ReloadMission();
}

ChangeMissionLevelButtonWindow::ChangeMissionLevelButtonWindow(ComposedMission* context, ValidateMissionCallback* validate,
                                                               Def* def_)
    : MissionButtonWindow(context, MissionButtonKind::Level, validate),
      Window(u"ChangeMissionLevelButtonWindow"),
      def(def_),
      button(context, validate, def_) {
    rowButton = &button;
    AddChild(&button);
}

ChangeMissionLevelButtonWindow::~ChangeMissionLevelButtonWindow() { RemoveChild(&button); }

// ----- target player ------------------------------------------------------------------------

PlayerTargetButtonWindow::PlayerTargetButton::PlayerTargetButton(ComposedMission* context, ValidateMissionCallback* validate,
                                                                 Def* def_)
    : MissionButton(context, MissionButtonKind::TargetPlayer, validate),
      ScreenButton(u"PlayerTargetButtonWindow", this),
      def(def_) {
    sharedInternals = &def->buttonInternals;
}

// Walks the players in a circle until one passes the quest target check, for which 0 means
// acceptable. With four players, forward from 3 gives (3 + 1) % 4 = 0 and backward from 0 gives (0
// + 4 - 1) % 4 = 3. With keepCurrentIfValid the current target is tested first and may stay.
void PlayerTargetButtonWindow::PlayerTargetButton::SelectTarget(bool forward, bool keepCurrentIfValid) {
    const int count = PlayerCount();
    const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
    if (count <= 0 || ai == nullptr) return;
    const QuestInfo& mission = context->GetMission();
    int tries = 0;
    bool check = keepCurrentIfValid;
    while (true) {
        // On a plain step the first round skips this test, so a press moves on even when the
        // current target is valid.
        if (check && ai->CheckQuestTarget(mission.ReceiverIndex, target, mission.Type, mission.IsPirateQuest) == 0) break;
        target = forward ? (target + 1) % count : (target + count - 1) % count;
        ++tries;
        check = true;
        // After as many steps as there are players the walk is back at its start, so it ends there
        // even when no player is acceptable.
        if (tries >= count) break;
    }
    // A target that was kept is not applied here, so callers that need it in the mission have to
    // call Apply themselves.
    if (tries >= 1) Apply();
}

void PlayerTargetButtonWindow::PlayerTargetButton::OnScreenButtonPressed(ScreenButton*, int source) {
    SelectTarget(IsForward(source), false);
    // SelectTarget returns early without players or a quest giving AI; this call writes the target
    // and asks for validation in that case too.
    Apply();
}

bool PlayerTargetButtonWindow::PlayerTargetButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    return ShowInfoCard();
}

// Copies the chosen target into the mission and asks for validation. Inside a running pass the
// request just leads to one more pass, in which the planet rows can react to the new target.
void PlayerTargetButtonWindow::PlayerTargetButton::Apply() {
    if (kind != MissionButtonKind::TargetPlayer) {
        ZV_ASSERT_MSG(false, u"false");
    } else {
        context->GetMission().TargetIndex = target;
    }
    RequestValidation();
}

void PlayerTargetButtonWindow::PlayerTargetButton::Reset() {
    // The search starts at player 0 and keeps that player if the target check accepts it.
    target = 0;
    SelectTarget(true, true);
    // Needed when player 0 was acceptable at once, because SelectTarget then made no step and
    // wrote nothing.
    Apply();
}

// The text belongs to the player object and is borrowed; an unknown target gives an empty string,
// not null.
const Char* PlayerTargetButtonWindow::PlayerTargetButton::GetText() {
    const IPlayer* player = PlayerOf(target);
    return player != nullptr ? player->name.CStr() : u"";
}

Brush* PlayerTargetButtonWindow::PlayerTargetButton::GetIconBrush() {
    IPlayer* player = PlayerOf(target);
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    // The player stores the theme group by name, so it is looked up first; -1 means no such group
    // and leaves the button without an icon.
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Icon, player->themeRef.themeIndex) : nullptr;
}

// Uses the target's own HUD colour, with white as the fallback; the button's alpha applies in both
// cases so that it fades with the rest.
Color& PlayerTargetButtonWindow::PlayerTargetButton::GetTextColor(Color& colour) {
    colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(target, GetAlpha()) : Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

Color& PlayerTargetButtonWindow::PlayerTargetButton::GetIconColor(Color& colour) { return GetTextColor(colour); }

PlayerTargetButtonWindow::PlayerTargetButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_)
    : MissionButtonWindow(context, MissionButtonKind::TargetPlayer, validate),
      Window(u"PlayerTargetButtonWindow"),
      def(def_),
      button(context, validate, def_) {
    rowButton = &button;
    AddChild(&button);
}

PlayerTargetButtonWindow::~PlayerTargetButtonWindow() { RemoveChild(&button); }

// ----- target planets -----------------------------------------------------------------------

namespace {

// The galaxy's entities of a type in list order.
std::vector<Entity*> EntitiesOfType(EntityType::Enum type) {
    // The pointers are copied into a vector because the star column steps through the list by
    // index. The entities still belong to the galaxy.
    std::vector<Entity*> out;
    if (g_Game == nullptr) return out;
    for (Entity* entity : g_Game->GetGalaxy().GetEntityListOfType(type)) out.push_back(entity);
    return out;
}

// A planet reaches its star through its child part; null means no planet, no such part or no star.
const Entity* StarOf(const Entity* planet) {
    const IChild* child = planet != nullptr ? planet->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetStar() : nullptr;
}

// The filter shared by the planet searches. A planet must be explored by the local player, so that
// unexplored planets are not offered. A null star accepts any star and a type index of -1 accepts
// any type.
bool IsCandidate(const Entity* planet, const Entity* star, int typeIndex) {
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr || !body->IsExploredByLocalPlayer()) return false;
    if (star != nullptr && StarOf(planet) != star) return false;
    return typeIndex == -1 || PlanetTargetButtonWindow::PlanetTargetButton::GetPlanetTypeIndex(planet) == typeIndex;
}

// The game's planet type names, one per distinct type name of its planets.
int PlanetTypeCount() { return g_PlanetTypeNames.Size(); }

}  // namespace

// Gives -1 for an entity that is no planet; the same value means "any type" when passed on to
// IsCandidate.
int PlanetTargetButtonWindow::PlanetTargetButton::GetPlanetTypeIndex(const Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr ? part->typeNameIndex : -1;
}

// Takes the first match in the order of the player's owned planets, so repeated calls give the
// same planet while that list is unchanged.
Entity* PlanetTargetButtonWindow::PlanetTargetButton::FindFirstPlanet(const IPlayer* player, const Entity* star,
                                                                     int typeIndex) {
    if (player == nullptr) return nullptr;
    for (Entity* planet : player->GetEntities().ownedPlanets) {
        if (IsCandidate(planet, star, typeIndex)) return planet;
    }
    return nullptr;
}

// Steps to the match after the given planet and wraps to the first. With matches A, B and C, B
// leads to C and C leads to A; a single match leads back to itself. Null when the given planet is
// not among the matches.
Entity* PlanetTargetButtonWindow::PlanetTargetButton::FindNextPlanet(const IPlayer* player, const Entity* star,
                                                                    int typeIndex, const Entity* planet) {
    if (player == nullptr) return nullptr;
    Entity* first = nullptr;
    bool met = false;
    for (Entity* candidate : player->GetEntities().ownedPlanets) {
        if (!IsCandidate(candidate, star, typeIndex)) continue;
        if (first == nullptr) first = candidate;
        // Tested before the comparison below, so the given planet itself is not returned as its
        // own successor while others follow.
        if (met) return candidate;
        if (candidate == planet) met = true;
    }
    return met ? first : nullptr;
}

// The target button belongs to a sibling row and is borrowed, so that row must be built before
// this button and outlive it.
PlanetTargetButtonWindow::PlanetTargetButton::PlanetTargetButton(
    ComposedMission* context, ValidateMissionCallback* validate, Def* def_, int column_,
    const PlayerTargetButtonWindow::PlayerTargetButton* targetButton_)
    : MissionButton(context, MissionButtonKind::TargetPlanet, validate),
      ScreenButton(u"PlanetTargetButtonWindow", this),
      def(def_),
      column(column_),
      targetButton(targetButton_) {
    sharedInternals = &def->buttonInternals;
}

// Changes the planet along this button's column. The star column moves to another star, the type
// column to another type at the same star, and the name column to another planet of the same star
// and type. The result is a planet of the target player that the local player has explored.
void PlanetTargetButtonWindow::PlanetTargetButton::OnScreenButtonPressed(ScreenButton*, int source) {
    QuestInfo& mission = context->GetMission();
    Entity* planet = FindEntity(mission.PlanetID);
    // The target row's own value is preferred to the mission's; the mission is the source when no
    // target button was given.
    const IPlayer* target = PlayerOf(targetButton != nullptr ? targetButton->target : mission.TargetIndex);
    if (planet == nullptr || target == nullptr) {
        // No planet chosen yet: the validation picks the target's first one.
        RequestValidation();
        return;
    }
    const bool forward = IsForward(source);
    const Entity* star = StarOf(planet);
    const int type = GetPlanetTypeIndex(planet);
    Entity* chosen = nullptr;
    if (column == kStarColumn) {
        const std::vector<Entity*> stars = EntitiesOfType(EntityType::Star);
        int at = -1;
        for (size_t i = 0; i < stars.size(); ++i) {
            // If the star is not in the list, at stays -1, the search below is skipped and the
            // planet is kept.
            if (stars[i] == star) at = static_cast<int>(i);
        }
        const int count = static_cast<int>(stars.size());
        for (int step = 1; at != -1 && step <= count && chosen == nullptr; ++step) {
            // Adding count keeps the backward index from going negative. With four stars, at 1 and
            // step 3, it is (1 - 3 + 4) % 4 = 2. The step is reduced first so that the full
            // circle, step 4, gives (1 - 0 + 4) % 4 = 1, the star it started from.
            const int index = forward ? (at + step) % count : (at - step % count + count) % count;
            // Stars where the target has no explored planet yield null and are passed over. The
            // planet type is left open, since the old type may not exist at the new star.
            chosen = FindFirstPlanet(target, stars[static_cast<size_t>(index)], -1);
        }
    } else if (column == kPlanetTypeColumn) {
        const int count = PlanetTypeCount();
        // The last step comes back to the current type, so a press can end on the first planet of
        // the same type. Without a known type there is no starting point and the loop does not
        // run.
        for (int step = 1; type != -1 && step <= count && chosen == nullptr; ++step) {
            const int index = forward ? (type + step) % count : (type - step % count + count) % count;
            chosen = FindFirstPlanet(target, star, index);
        }
    } else if (forward) {
        chosen = FindNextPlanet(target, star, type, planet);
    } else {
        // The owned planets can be walked forwards, so the predecessor is collected on the way.
        // With matches A, B and C, current B stops the walk with previous A. Current A has no
        // predecessor, so the walk runs on and last ends as C, which is the wrap.
        Entity* previous = nullptr;
        Entity* last = nullptr;
        bool met = false;
        for (Entity* candidate : target->GetEntities().ownedPlanets) {
            if (!IsCandidate(candidate, star, type)) continue;
            if (candidate == planet) {
                met = true;
                // The predecessor is already known here; the rest of the list matters just for the
                // wrap, which needs last.
                if (previous != nullptr) break;
            } else if (!met) {
                previous = candidate;
            }
            last = candidate;
        }
        // A planet that fails the filter itself is not met, and then nothing is chosen.
        chosen = !met ? nullptr : previous != nullptr ? previous : last;
    }
    // When no planet was found the mission keeps the one it has.
    if (chosen != nullptr) mission.PlanetID = chosen->GetEntityID();
}

// The event counts as handled, but no info card is shown for planets.
bool PlanetTargetButtonWindow::PlanetTargetButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    return true;
}

// Keeps the planet while it exists and belongs to the mission's target. A changed target or a
// change of owner sends it to Reset; a mission without a target, -1, does too.
void PlanetTargetButtonWindow::PlanetTargetButton::Validate() {
    const QuestInfo& mission = context->GetMission();
    const Entity* planet = FindEntity(mission.PlanetID);
    if (planet != nullptr && mission.TargetIndex != -1 && planet->GetPlayerOwnerIndex() == mission.TargetIndex) return;
    Reset();
}

// Picks the target's first explored planet at any star and of any type. If there is none, the
// mission's planet id stays as it was. No validation is requested, so this does not cause another
// pass.
void PlanetTargetButtonWindow::PlanetTargetButton::Reset() {
    QuestInfo& mission = context->GetMission();
    const IPlayer* target = PlayerOf(targetButton != nullptr ? targetButton->target : mission.TargetIndex);
    if (const Entity* first = FindFirstPlanet(target, nullptr, -1)) mission.PlanetID = first->GetEntityID();
}

// The three columns show parts of one and the same planet id: the name of its star, its type and
// its own name. They therefore change together when any of them picks another planet.
const Char* PlanetTargetButtonWindow::PlanetTargetButton::GetText() {
    const Entity* planet = FindEntity(context->GetMission().PlanetID);
    const Entity* shown = column == kStarColumn ? StarOf(planet) : planet;
    if (shown == nullptr) return u"";
    if (column == kPlanetTypeColumn) {
        // The type is a string id that has to be looked up, whereas star and planet names are used
        // as they are.
        const IPlanet* part = shown->GetIPlanetPtr();
        const Char* id = part != nullptr ? part->GetTypeNameStringID() : nullptr;
        return id != nullptr ? LookUpButtonText(id) : u"";
    }
    const IName* name = shown->GetINamePtr();
    return name != nullptr ? name->name.CStr() : u"";
}

Brush* PlanetTargetButtonWindow::PlanetTargetButton::GetIconBrush() {
    const Entity* planet = FindEntity(context->GetMission().PlanetID);
    // The star column shows the star's icon; the type and name columns both show the planet's.
    const Entity* shown = column == kStarColumn ? StarOf(planet) : planet;
    const IHUD* hud = shown != nullptr ? shown->GetIHUDPtr() : nullptr;
    return hud != nullptr ? hud->GetHudIcon() : nullptr;
}

// Planet texts and icons are opaque white, independent of the target's colour and of the button's
// alpha.
Color& PlanetTargetButtonWindow::PlanetTargetButton::GetTextColor(Color& colour) {
    colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
    return colour;
}

Color& PlanetTargetButtonWindow::PlanetTargetButton::GetIconColor(Color& colour) { return GetTextColor(colour); }

PlanetTargetButtonWindow::PlanetTargetButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_,
                                                   int column_,
                                                   const PlayerTargetButtonWindow::PlayerTargetButton* targetButton)
    : MissionButtonWindow(context, MissionButtonKind::TargetPlanet, validate),
      Window(u"PlanetTargetButtonWindow"),
      def(def_),
      column(column_),
      button(context, validate, def_, column_, targetButton) {
    rowButton = &button;
    AddChild(&button);
}

PlanetTargetButtonWindow::~PlanetTargetButtonWindow() { RemoveChild(&button); }

// ----- quantities ---------------------------------------------------------------------------

QuantityButtonWindow::QuantityButton::QuantityButton(ComposedMission* context, ValidateMissionCallback* validate, Def* def,
                                                     SharedDef* sharedDef_, int quantity_)
    : MissionButton(context, QuantityType::GetButtonKind(quantity_), validate),
      ScreenButton(u"QuantityButton", this),
      sharedDef(sharedDef_),
      quantity(quantity_) {
    sharedInternals = &def->buttonInternals;
}

// The lowest value a press can reach. Time is shown divided by 60, so its 60 appears as 1; a raid
// reward cannot go below the price of raid level 0.
float QuantityButtonWindow::QuantityButton::GetMinimum() const {
    switch (quantity) {
        case QuantityType::TimeLimit: return 60.0f;
        case QuantityType::RewardCredits: return RaidCost(0);
        case QuantityType::KillShips:
        case QuantityType::KillCapitalShips:
        case QuantityType::KillTacticalStructures:
        case QuantityType::KillCivilianStructures: return 1.0f;
        default: return 0.0f;
    }
}

float QuantityButtonWindow::QuantityButton::GetMaximum() const {
    switch (quantity) {
        case QuantityType::TimeLimit: return 3600.0f;
        case QuantityType::RewardCredits:
            // A raid reward is bounded by the player's credits and by the strength the raiders can
            // reach. If levels 0 to 2 cost 1000, 2000 and 4000, a player with 2500 credits affords
            // level 1, so even with level 2 reachable the maximum is 2000.
            return std::min(RaidCost(RaidLevelOf(Held(Resource::Credits))), RaidCost(ReachableRaidLevel()));
        case QuantityType::RewardMetal: return Held(Resource::Metal);
        case QuantityType::RewardCrystal: return Held(Resource::Crystal);
        default: return FLT_MAX;
    }
}

// The distance of one press; holding shift enlarges it, except for the raid reward, whose step
// depends on the level costs.
float QuantityButtonWindow::QuantityButton::GetStep(bool forward) const {
    const bool large = UserActionSupport::IsShiftHeld();
    switch (quantity) {
        case QuantityType::TimeLimit: return large ? 300.0f : 60.0f;
        case QuantityType::PriceCredits:
        case QuantityType::PriceMetal:
        case QuantityType::PriceCrystal:
        case QuantityType::RewardMetal:
        case QuantityType::RewardCrystal: return large ? 500.0f : 50.0f;
        case QuantityType::KillShips:
        case QuantityType::KillCapitalShips:
        case QuantityType::KillTacticalStructures:
        case QuantityType::KillCivilianStructures: return large ? 5.0f : 1.0f;
        case QuantityType::RewardCredits: {
            const int level = RaidLevelOf(value);
            // The step is the price difference to the neighbouring level, so a value on one
            // level's cost lands on the next one's. With costs 1000 and 2500, forward from 1000
            // adds 1500, and backward from 2500 takes 1500 off. At the reachable level the forward
            // step is 0.
            if (forward) return level < ReachableRaidLevel() ? RaidCost(level + 1) - RaidCost(level) : 0.0f;
            // At level 0 the step is the whole cost, which leads to 0; the caller's minimum then
            // lifts the value back to the level 0 cost.
            return level >= 0 ? RaidCost(level) - (level > 0 ? RaidCost(level - 1) : 0.0f) : 0.0f;
        }
        default: ZV_ASSERT_MSG(false, u"false"); return 0.0f;
    }
}

void QuantityButtonWindow::QuantityButton::OnScreenButtonPressed(ScreenButton*, int source) {
    // Quantities can be edited for pirate raids; in an ordinary quest a press has no effect,
    // because the values come from the level's quest definition.
    if (!context->GetMission().IsPirateQuest) return;
    const bool forward = IsForward(source);
    const float step = GetStep(forward);
    // The lower limit is applied first and the upper one last, so the maximum wins when the two
    // cross. A kill count of 3 lowered with shift becomes 3 - 5 = -2 and is lifted to 1.
    value = std::min(GetMaximum(), std::max(GetMinimum(), forward ? value + step : value - step));
    Apply();
}

bool QuantityButtonWindow::QuantityButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    // An inert button takes the cursor event but shows no info card.
    if (isInert) return true;
    return ShowInfoCard();
}

const Char* QuantityButtonWindow::QuantityButton::GetText() {
    if (quantity < 0 || quantity >= QuantityType::Count) return u"";
    // The time limit is kept in units of which 60 make one on screen, so 300 is shown as 5.
    const float shown = quantity == QuantityType::TimeLimit ? value / 60.0f : value;
    // A value that is not finite is shown as 0.
    const Char* number = StringFormat::FormatNumber(StringFormat::NoDecimals, std::isfinite(shown) ? shown : 0.0f);
    // The number is copied first, so the text no longer depends on the storage FormatNumber
    // returned while the label is looked up.
    FixedString<64> copy(number);
    // The looked-up label is the format string and takes the number as its one argument. The
    // result lives in the button's own text member and changes with the next call.
    FormatTextSafely(text, LookUpButtonText(sharedDef->labels[quantity].label.CStr()), {copy.CStr()});
    return text.CStr();
}

Brush* QuantityButtonWindow::QuantityButton::GetIconBrush() {
    if (quantity < 0 || quantity >= QuantityType::Count) return nullptr;
    return sharedDef->labels[quantity].brush.GetBrush();
}

// Pulls the value back into what the player can pay after the stock or the mission changed.
// Quantities without a case here are left alone.
void QuantityButtonWindow::QuantityButton::Validate() {
    const QuestInfo& mission = context->GetMission();
    float next = value;
    switch (quantity) {
        case QuantityType::RewardCredits:
            // For a raid the value is raised to the level 0 cost and then capped by the dearest
            // level the player can afford, so the cap wins for a poor player. An ordinary reward
            // is simply capped by the credits held: 900 with 400 in stock becomes 400.
            next = mission.IsPirateQuest ? std::min(RaidCost(RaidLevelOf(Held(Resource::Credits))), std::max(value, RaidCost(0)))
                                         : std::min(value, Held(Resource::Credits));
            break;
        case QuantityType::RewardMetal: next = std::min(value, Held(Resource::Metal)); break;
        case QuantityType::RewardCrystal: next = std::min(value, Held(Resource::Crystal)); break;
        case QuantityType::KillShips:
        case QuantityType::KillTacticalStructures:
        case QuantityType::KillCivilianStructures: next = std::max(value, 1.0f); break;
        default: break;
    }
    // Apply asks for another validation, so it may run just for a real change; otherwise every
    // pass would request the next.
    if (next != value) {
        value = next;
        Apply();
    }
}

// Writes the button's value into its mission field and asks for validation.
void QuantityButtonWindow::QuantityButton::Apply() {
    QuestInfo& mission = context->GetMission();
    switch (quantity) {
        case QuantityType::TimeLimit: mission.Duration = value; break;
        case QuantityType::PriceCredits: mission.Price.credits = value; break;
        case QuantityType::PriceMetal: mission.Price.metal = value; break;
        case QuantityType::PriceCrystal: mission.Price.crystal = value; break;
        case QuantityType::RewardCredits: mission.Reward.credits = value; break;
        case QuantityType::RewardMetal: mission.Reward.metal = value; break;
        case QuantityType::RewardCrystal: mission.Reward.crystal = value; break;
        case QuantityType::KillShips:
        case QuantityType::KillCapitalShips:
        case QuantityType::KillTacticalStructures:
        // The four kill counts share one mission field, so the last one applied decides its value.
        case QuantityType::KillCivilianStructures: mission.KillValue = value; break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
    RequestValidation();
}

// Sets the starting value and applies it at once: 300 shows as a time limit of 5, and a raid
// reward starts at the cost of level 0. The mission must already know whether it is a pirate
// quest.
void QuantityButtonWindow::QuantityButton::Reset() {
    switch (quantity) {
        case QuantityType::TimeLimit: value = 300.0f; break;
        case QuantityType::PriceCredits: value = 50.0f; break;
        case QuantityType::RewardCredits: value = context->GetMission().IsPirateQuest ? RaidCost(0) : 50.0f; break;
        case QuantityType::KillShips:
        case QuantityType::KillCapitalShips:
        case QuantityType::KillTacticalStructures:
        case QuantityType::KillCivilianStructures: value = 1.0f; break;
        default: value = 0.0f; break;
    }
    Apply();
}

QuantityButtonWindow::QuantityButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_,
                                           SharedDef* sharedDef, int quantity)
    : MissionButtonWindow(context, QuantityType::GetButtonKind(quantity), validate),
      Window(u"QuantityButtonWindow"),
      def(def_),
      button(context, validate, def_, sharedDef, quantity) {
    rowButton = &button;
    AddChild(&button);
}

QuantityButtonWindow::~QuantityButtonWindow() { RemoveChild(&button); }

// ----- the window ---------------------------------------------------------------------------

PlayerCreateMissionWindow::PlayerCreateMissionWindow(ComposedMission* context_, PlayerCreateMissionWindowDef* def_)
    : Window(u"PlayerCreateMissionWindow"),
      def(def_),
      context(context_),
      cancelRow(context_, MissionButtonKind::Cancel, this, &def_->cancelOfferMissionDef),
      submitRow(context_, MissionButtonKind::Submit, this, &def_->submitOfferMissionDef),
      typeRow(context_, this, this, def_->changeMissionTypeDef),
      targetPlayerRow(context_, this, &def_->playerTargetDef),
      levelRow(context_, this, &def_->changeLevelDef) {
    // A row is created for every quantity, even those not added as children below, so that
    // validation and reload can index the array without null checks.
    for (int q = 0; q < QuantityType::Count; ++q) {
        quantityRows[q] = new QuantityButtonWindow(context_, this, &def_->quantityDefs[q], &def_->quantityButtonSharedDef, q);
    }
    for (int p = 0; p < kPlanetRowCount; ++p) {
        // The planet rows keep a pointer to the target row's button; it is a member and already
        // built at this point.
        planetRows[p] = new PlanetTargetButtonWindow(context_, this, &def_->planetDefs[p], p, &targetPlayerRow.button);
    }
    // Read once, so the kind of mission must be settled before the window is built; the set of
    // children is not changed later.
    const bool pirate = context->GetMission().IsPirateQuest;
    AddChild(&cancelRow);
    AddChild(&submitRow);
    AddChild(&typeRow);
    AddChild(&targetPlayerRow);
    for (int q : {QuantityType::PriceCredits, QuantityType::PriceMetal, QuantityType::PriceCrystal,
                  QuantityType::RewardCredits}) {
        AddChild(quantityRows[q]);
    }
    // A raid has no metal or crystal reward, time limit or level row among its children.
    if (!pirate) {
        AddChild(quantityRows[QuantityType::RewardMetal]);
        AddChild(quantityRows[QuantityType::RewardCrystal]);
        AddChild(quantityRows[QuantityType::TimeLimit]);
        AddChild(&levelRow);
    }
    for (int q : {QuantityType::KillShips, QuantityType::KillCapitalShips, QuantityType::KillTacticalStructures,
                  QuantityType::KillCivilianStructures}) {
        AddChild(quantityRows[q]);
    }
    for (PlanetTargetButtonWindow* row : planetRows) AddChild(row);
    for (QuantityButtonWindow* row : quantityRows) {
        // Rows start silent and inert; ReloadMission turns the credit reward back on for a raid.
        row->button.SetPlaysPressSound(false);
        row->button.isInert = true;
    }
    isValidating = false;
    validateAgain = false;
}

PlayerCreateMissionWindow::~PlayerCreateMissionWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[0]);
    // The rows are detached by now, so deleting them leaves no dangling child. The planet rows go
    // while the target row they point to still exists.
    for (int p = kPlanetRowCount - 1; p >= 0; --p) delete planetRows[p];
    for (int q = QuantityType::Count - 1; q >= 0; --q) delete quantityRows[q];
}

// Reads the kill count from the button that belongs to the quest type, because the mission's
// single kill field may hold the value of another one. Types without a kill count give 0.
float PlayerCreateMissionWindow::GetCurrentKillValue(int questType) const {
    switch (questType) {
        case QuestType::KillShips: return quantityRows[QuantityType::KillShips]->button.value;
        case QuestType::KillCapitalShips: return quantityRows[QuantityType::KillCapitalShips]->button.value;
        case QuestType::KillTacticalStructures: return quantityRows[QuantityType::KillTacticalStructures]->button.value;
        case QuestType::KillCivilianStructures: return quantityRows[QuantityType::KillCivilianStructures]->button.value;
        default: return 0.0f;
    }
}

// Runs the rows until none asks for more. A call made while a pass is running merely sets the flag
// and returns, so rows do not recurse into each other; the running loop then makes one more pass.
void PlayerCreateMissionWindow::ValidateMission() {
    validateAgain = true;
    if (isValidating) return;
    isValidating = true;
    // A pass is at most a few dozen row checks; a row that keeps asking cannot hold the
    // window for ever.
    constexpr int kMaxPasses = 64;
    for (int pass = 0; validateAgain && pass < kMaxPasses; ++pass) {
        // Cleared before the rows run, so a request made by any of them survives until the loop
        // test.
        validateAgain = false;
        // The type comes first because the target check depends on it, and the target precedes the
        // planets, which must belong to that player.
        typeRow.Validate();
        // Checking the type can leave the mission no longer being composed; the other rows then
        // have nothing to check.
        if (!context->IsComposing()) break;
        targetPlayerRow.Validate();
        for (int q : {QuantityType::TimeLimit, QuantityType::RewardCredits, QuantityType::RewardMetal,
                      QuantityType::RewardCrystal, QuantityType::PriceCredits, QuantityType::PriceMetal,
                      QuantityType::PriceCrystal, QuantityType::KillShips, QuantityType::KillCapitalShips,
                      QuantityType::KillTacticalStructures, QuantityType::KillCivilianStructures}) {
            quantityRows[q]->Validate();
        }
        for (PlanetTargetButtonWindow* row : planetRows) row->Validate();
        // Comes last because a changed level reloads the mission. That reload clears isValidating
        // and runs a complete validation of its own before control returns to this loop.
        if (!context->GetMission().IsPirateQuest) levelRow.Validate();
    }
    isValidating = false;
}

// Pushes the mission into the buttons, or resets the rows to their defaults when the mission has
// no target yet, and then validates once.
void PlayerCreateMissionWindow::ReloadMission() {
    // Held for the whole load, because every Apply below asks for validation. Otherwise a pass
    // would run with some buttons already loaded and others still holding old values.
    isValidating = true;
    QuestInfo& mission = context->GetMission();
    QuantityButtonWindow::QuantityButton& rewardCredits = quantityRows[QuantityType::RewardCredits]->button;
    // The credit reward is the amount that sets the raid's strength, so in a raid it shows its
    // info card and plays its press sound; in an ordinary quest it is merely displayed.
    rewardCredits.isInert = !mission.IsPirateQuest;
    rewardCredits.SetPlaysPressSound(mission.IsPirateQuest);
    // A target of -1 marks a mission that has not been filled in yet.
    if (mission.TargetIndex != -1) {
        // The type is used as the button's state, so it is forced into the range of known quest
        // types first.
        typeRow.button.state = std::clamp(mission.Type, 0, QuestType::Count - 1);
        typeRow.button.OnStateChanged(&typeRow.button);
        targetPlayerRow.button.target = mission.TargetIndex;
        targetPlayerRow.button.SelectTarget(true, true);
        // SelectTarget applies nothing when it keeps the current target, so it is done here for
        // both cases.
        targetPlayerRow.button.Apply();
        // The values are copied out before the loop, because Apply writes to the same mission
        // while the buttons are being loaded. The four kill buttons all receive the one kill
        // value.
        const struct {
            int quantity;
            float value;
        } loads[] = {{QuantityType::TimeLimit, mission.Duration},
                     {QuantityType::RewardCredits, mission.Reward.credits},
                     {QuantityType::RewardMetal, mission.Reward.metal},
                     {QuantityType::RewardCrystal, mission.Reward.crystal},
                     {QuantityType::PriceCredits, mission.Price.credits},
                     {QuantityType::PriceMetal, mission.Price.metal},
                     {QuantityType::PriceCrystal, mission.Price.crystal},
                     {QuantityType::KillShips, mission.KillValue},
                     {QuantityType::KillCapitalShips, mission.KillValue},
                     {QuantityType::KillTacticalStructures, mission.KillValue},
                     {QuantityType::KillCivilianStructures, mission.KillValue}};
        for (const auto& load : loads) {
            quantityRows[load.quantity]->button.value = load.value;
            quantityRows[load.quantity]->button.Apply();
        }
    } else {
        // The type is reset before the target, since the target search checks players against the
        // mission's type; the planets follow once the target is known.
        typeRow.Reset();
        targetPlayerRow.Reset();
        for (int q : {QuantityType::TimeLimit, QuantityType::RewardCredits, QuantityType::RewardMetal,
                      QuantityType::RewardCrystal, QuantityType::PriceCredits, QuantityType::PriceMetal,
                      QuantityType::PriceCrystal, QuantityType::KillShips, QuantityType::KillCapitalShips,
                      QuantityType::KillTacticalStructures, QuantityType::KillCivilianStructures}) {
            quantityRows[q]->Reset();
        }
        for (PlanetTargetButtonWindow* row : planetRows) row->Reset();
        levelRow.Reset();
    }
    // Must be cleared before the call below, which would otherwise just note the request and
    // return without a pass.
    isValidating = false;
    ValidateMission();
}

void PlayerCreateMissionWindow::OnParentAreaChanged() { LayOutFromParent(*this, def->area); }

// The lower of the level the reward pays for and the level the raiders can reach: a reward worth
// level 3 with level 1 reachable gives 1. It is -1 when the reward pays for no level.
int PlayerCreateMissionWindow::GetPirateFleetLevel() const {
    return std::min(RaidLevelOf(context->GetMission().Reward.credits), ReachableRaidLevel());
}

void PlayerCreateMissionWindow::Paint(const Point&) {
    // Visibility is derived from the mission type at each paint, so a changed type needs no notice
    // to the rows. It is set before the painter check and thus holds even when nothing can be
    // drawn.
    const int type = context->GetMission().Type;
    const struct {
        Window* row;
        // Giving resources shows the prices and hides the rewards; the other types do the reverse.
        // A kill type adds its own count, and bombing adds the three planet rows.
        bool visible;
    } rows[] = {{quantityRows[QuantityType::PriceCredits], type == QuestType::GiveResources},
                {quantityRows[QuantityType::PriceMetal], type == QuestType::GiveResources},
                {quantityRows[QuantityType::PriceCrystal], type == QuestType::GiveResources},
                {quantityRows[QuantityType::KillShips], type == QuestType::KillShips},
                {quantityRows[QuantityType::KillCapitalShips], type == QuestType::KillCapitalShips},
                {quantityRows[QuantityType::KillTacticalStructures], type == QuestType::KillTacticalStructures},
                {quantityRows[QuantityType::KillCivilianStructures], type == QuestType::KillCivilianStructures},
                {planetRows[0], type == QuestType::BombAnyPlanet},
                {planetRows[1], type == QuestType::BombAnyPlanet},
                {planetRows[2], type == QuestType::BombAnyPlanet},
                {quantityRows[QuantityType::RewardCredits], type != QuestType::GiveResources},
                {quantityRows[QuantityType::RewardMetal], type != QuestType::GiveResources},
                {quantityRows[QuantityType::RewardCrystal], type != QuestType::GiveResources}};
    for (const auto& row : rows) Show(*row.row, row.visible);

    if (g_WindowPainter == nullptr) return;
    if (Brush* backdrop = def->buttonsBackdrop.GetBrush()) {
        g_WindowPainter->PaintBrush(
            WindowPainter::BrushInfo(backdrop, Placed(def->buttonsArea, *this), Color(1.0f, 1.0f, 1.0f, 1.0f), 5));
    }
    if (context->GetMission().IsPirateQuest) {
        // Indexed by raid level, weakest first, so the order must follow the raid system's levels.
        static const struct {
            const Char* id;
            Color colour;
        } kStrengths[] = {{u"IDS_PIRATEFLEETSTRENGTH_WEAK", Color(0.0f, 0.5f, 0.0f, 1.0f)},
                          {u"IDS_PIRATEFLEETSTRENGTH_MODERATE", Color(0.0f, 0.0f, 1.0f, 1.0f)},
                          {u"IDS_PIRATEFLEETSTRENGTH_STRONG", Color(1.0f, 1.0f, 0.0f, 1.0f)},
                          {u"IDS_PIRATEFLEETSTRENGTH_MASSIVE", Color(1.0f, 0.65f, 0.0f, 1.0f)},
                          {u"IDS_PIRATEFLEETSTRENGTH_OVERWHELMING", Color(1.0f, 0.0f, 0.0f, 1.0f)}};
        const int level = GetPirateFleetLevel();
        // Guards the index into the five strengths; it also catches the -1 of a reward that pays
        // for no level.
        const bool known = level >= 0 && level < 5;
        FixedString<256> line;
        // Outside the five levels the strength word is left out.
        FormatTextSafely(line, u"%s %s",
                         {LookUpButtonText(u"IDS_OFFERMISSIONSCREEN_PIRATEFLEETLABEL"),
                          known ? LookUpButtonText(kStrengths[level].id) : u""});
        WindowPainter::FontTextInfo info;
        info.SetText(line.CStr());
        info.area = Placed(def->pirateFleetTextArea, *this);
        // The strength colours the whole line, label included; an unknown level is drawn in white.
        info.colour = known ? kStrengths[level].colour : Color(1.0f, 1.0f, 1.0f, 1.0f);
        info.fontIndex = def->labelFont;
        info.format.alignment[0] = 0;
        info.format.alignment[1] = 0;
        info.format.hasNoShadow = 1;
        g_WindowPainter->PaintFontText(info);
    }
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Red), 1);
}

}  // namespace Zorv
