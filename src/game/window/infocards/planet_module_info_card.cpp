/*
 * Paints the extra lines of a resource extractor's card into the shared paint context.
 * PaintInfoCardLines first rules out modules without a planet or an asteroid, then unstarted
 * construction hidden from the active player, then owners whose modules the active player may not
 * see. The extraction rate and refinery usage follow for any module that passes. The resource
 * focus line comes last and needs a resolvable owner, because it multiplies that player's research
 * modifier by a scalar the planet keeps for the same owner.
 */
#include "game/window/infocards/planet_module_info_card.h"

#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/price.h"
#include "game/player/hud_color.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv::PlanetModuleInfoCard {

using namespace EntityInfoCardText;

namespace {

// Null while there is no session or no player system, so callers must handle having no active
// player.
const Entity* ActivePlayerEntity() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayer() : nullptr;
}

// An unowned module (-1) passes before the active player is looked at, so it shows even when there
// is none. For an owned module a missing active player means hidden. Otherwise the owner must be
// the active player or one the active player's alliance reports internal vision with, pending
// offers included.
bool IsOwnerSeenByActivePlayer(int owner, const Entity* activePlayer) {
    if (owner == -1) return true;
    const IPlayer* active = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (active == nullptr) return false;
    return owner == active->GetIndex() ||
           active->GetAlliance().HasOfferedAllianceWithPending(owner, AllianceType::InternalVision, true);
}

}  // namespace

void PaintInfoCardLines(InfoCardPaintContext& paint, const Entity* module, float alpha) {
    const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
    if (part == nullptr || part->m_pPlanet == nullptr || part->resourceAsteroid == nullptr) return;
    const IResourceAsteroid* asteroid = part->resourceAsteroid->GetIResourceAsteroidPtr();
    if (asteroid == nullptr) return;
    const IBuildOverTime* construction = module->GetIBuildOverTimePtr();
    // The negated comparison treats zero progress as not begun. Once progress rises above zero the
    // pending visibility is no longer asked for, and only the owner test below can still hide the
    // lines.
    if (construction != nullptr && !(construction->prevConstructionPerc > 0.0f) &&
        !construction->IsPendingVisibleToActivePlayer()) {
        return;
    }
    const Entity* activePlayer = ActivePlayerEntity();
    const int owner = GetPlayerOwnerIndex(module);
    if (!IsOwnerSeenByActivePlayer(owner, activePlayer)) return;

    const Entity* ownerPlayer = GetPlayerOwner(module);
    // Both tests matter: an index other than -1 may still come without a player entity, and the
    // focus line below dereferences that entity.
    const bool ownerKnown = owner != -1 && ownerPlayer != nullptr;
    const Color rateColour = Hud(ownerKnown ? &HUDColor::positive : &HUDColor::subValue, alpha);
    const Char* resourceId = Resource::GetNameStringID(asteroid->GetResource());
    Line(paint, InfoCardStringInfo::FormatStringID(
                    u"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_FROMEXTRACTOR",
                    Value(resourceId != nullptr ? Text(resourceId) : u"", rateColour),
                    Value(TwoDecimals(part->GetExtractionRate()), rateColour)));

    FixedString<64> usage;
    usage.Format(u"%d / %d", asteroid->refineryCount, asteroid->maxRefineryCount);
    // The highlight appears only when the two counts are equal: 3 / 3 is highlighted, 2 / 3 stays
    // in the normal colour.
    const bool full = asteroid->refineryCount == asteroid->maxRefineryCount;
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_REFINERYUSAGE",
                                                   Value(usage.CStr(), Hud(full ? &HUDColor::highlight
                                                                                : &HUDColor::normal,
                                                                           alpha))));
    // An unowned extractor ends here with its two lines painted, as the focus rate has no player
    // to take research from.
    if (!ownerKnown) return;
    const IPlayer* player = ownerPlayer->GetIPlayerPtr();
    const IPlanet* planet = part->m_pPlanet->GetIPlanetPtr();
    if (player == nullptr || planet == nullptr || planet->modules == nullptr) return;
    // The two factors multiply, so either one at zero drops the line: a research modifier of 0.2
    // with a planet scalar of 0.5 gives 0.1 and paints, while an unfocused scalar of 0 paints
    // nothing.
    const float focus =
        player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ExtractionRateFromResourceFocus) *
        planet->modules->GetCachedResourceFocusScalar(owner);
    if (focus > 0.0f) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID_RESOURCEFOCUSRATE",
                                                       Value(Percent(focus), Hud(&HUDColor::positive, alpha))));
    }
}

}  // namespace Zorv::PlanetModuleInfoCard
