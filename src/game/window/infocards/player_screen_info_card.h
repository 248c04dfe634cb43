// The hover card of the player and relationships screens: the relationship between two
// players with its factors, an AI player's quest, an alliance or pact type (its status, the
// relationship it needs and, for a pact, what the research subject that unlocks it does), the
// go-to-war, give-resources, reject-mission and manage-pacts buttons, and the diplomatic
// points. Every value is read from the game at each paint.
#pragma once

#include "game/window/infocards/mission_info_card.h"
#include "engine/string/string_library.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Brush;
class Entity;
class IPlayer;
struct ResearchImprovementFilter;

// The player tab's card; the mission offer's card is its mission part, painted first.
class PlayerScreenInfoCard : public MissionInfoCard {
public:
    struct Kind {
        enum Enum : int {
            Relationship = 0,
            Quest,
            Alliance,
            Pact,
            GoToWar,
            GiveResources,
            RejectMission,
            ManagePacts,
            DiplomaticPoints,
            Count
        };
    };
    static constexpr int kRelationshipFactorCount = 14;

    ~PlayerScreenInfoCard() override = default;

    // Every field back to its construction value, the mission part's too.
    void Reset() override;
    // In the detailed info card (nothing without one).
    void Show() override;
    // Reset, kind 3 for the player, the type and the row, the active player's subject that
    // unlocks the pact (found through the research of the row's player), then Show.
    void ShowPactCard(Entity* player_, int allianceType_, bool isActivePlayerPact_);

    void PaintInfoCard(InfoCardPaintContext& context) override;
    // Docked at the detailed window's fixed place.
    bool IsForFullScreenDialog() const override { return IsDocked(); }
    bool IsDocked() const { return true; }

    void PaintRelationship(InfoCardPaintContext& context);
    void PaintQuest(InfoCardPaintContext& context);
    void PaintAllianceTitle(InfoCardPaintContext& context);
    void PaintAllianceChangeReason(InfoCardPaintContext& context);
    void PaintRequiredRelationship(InfoCardPaintContext& context);
    void PaintAllianceStatus(InfoCardPaintContext& context);
    void PaintAllianceDescription(InfoCardPaintContext& context);
    void PaintGoToWar(InfoCardPaintContext& context);
    void PaintGiveResources(InfoCardPaintContext& context);
    void PaintDiplomaticPoints(InfoCardPaintContext& context);

    // The pact research block: a line per float modifier of the subject (none after a second
    // weapon modifier), then the race's entity kinds they improve.
    static void PaintPactResearch(InfoCardPaintContext& context, Entity* subject, Entity* activePlayer);
    // Capital ships, frigates, modules, fighters, starbases and planets, as the research card.
    static void PaintImprovedEntityLists(InfoCardPaintContext& context, const ResearchImprovementFilter& filter,
                                         Entity* activePlayer);

    // The level name of a relationship value and its colour on the ramp over twice the active
    // player's "maxRelationship" (alpha 1).
    static const Char* GetRelationshipLevelName(float relationship);
    static Color GetRelationshipLevelColor(float relationship);
    // With queued changes: 0 both sides have the type, 1 only the active player, 2 only the
    // other player, 3 neither (also without an active player).
    static int GetActivePlayerAllianceState(int otherIndex, int allianceType);

    // The player the card describes; the quest an AI player offers.
    Entity* player = nullptr;
    Entity* quest = nullptr;
    int kind = -1;
    int allianceType = -1;
    int resource = -1;
    Brush* goToWarIcon = nullptr;
    const Char* goToWarTitle = nullptr;
    int perspectivePlayerIndex = -1;
    bool isActivePlayerPact = true;
    Brush* manageIcon = nullptr;
    Entity* pactUnlockSubject = nullptr;
};

}  // namespace Zorv
