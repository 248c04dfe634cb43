/*
 * Records a ping on an entity, tells the local player about it and shows an effect on the target.
 * The message is built first: the code works out how much the local player knows about the target,
 * picks a text that reveals no more than that, and posts it as a game event with the entity to
 * focus on. The effect follows whether or not there was a message. The player system comes from
 * the target's galaxy, so a target outside a galaxy gets the effect only.
 */
#include "game/entity/interfaces/ping.h"

#include <string>

#include "engine/math/matrix.h"
#include "engine/render/mesh/mesh.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/entity/support/entity_display_name.h"

namespace Zorv {

namespace {

// A missing body, orbit body part or record for the local player counts as unexplored.
bool IsExploredByLocalPlayer(const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    const PlayerOrbitBodyInfo* record = body != nullptr ? body->GetLocalPlayerOrbitBodyInfo() : nullptr;
    return record != nullptr && record->isExplored;
}

// Whether the body lies across a phase lane (never a wormhole) from a body the local player
// has explored.
bool IsNextToExploredBody(const Entity* target) {
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    if (body == nullptr) return false;
    // One explored neighbour is enough. The far end of the lane is asked for relative to the
    // target, so it does not matter which end the target is.
    for (Entity* connection : body->GetPhaseLaneConnections()) {
        const IPlanetConnection* link = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
        if (link == nullptr || link->type != PlanetConnectionType::PhaseLane) continue;
        if (IsExploredByLocalPlayer(link->GetOtherEnd(target))) return true;
    }
    return false;
}

// The text of a string ID with the arguments in its placeholders (the text is never a
// format); the ID itself without a string table entry.
void FormatMessage(FixedString<256>& out, const Char* stringId, std::initializer_list<TextValue> arguments) {
    const StringSystem::StringInfo* info = g_StringSystem != nullptr ? g_StringSystem->FindStringInfo(stringId) : nullptr;
    FormatTextSafely(out, info != nullptr ? info->Value.CStr() : stringId, arguments);
}

// The cases run from most to least known, and the first that fits wins. Their order matters,
// because a later text names less: the target, then only that it is unexplored, then its parent
// body, then nothing but the pinging player.
void PostPingMessage(Entity* pingingPlayer, Entity* target, Entity* localPlayer) {
    const IPlayer* pinger = pingingPlayer != nullptr ? pingingPlayer->GetIPlayerPtr() : nullptr;
    // A ping without a player leaves the name empty, and the text is posted all the same.
    const Char* playerName = pinger != nullptr ? pinger->name.CStr() : u"";
    const IPlayer* local = localPlayer->GetIPlayerPtr();
    FixedString<256> text;
    Entity* focus = nullptr;
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    const bool detected = local != nullptr && local->GetEntities().IsEntityDetected(target, local->GetIndex());
    // Any one of these is enough to name the target. A star is named even when it is neither
    // detected nor explored.
    if (detected || (body != nullptr && body->IsExploredByLocalPlayer()) || target->GetIStarPtr() != nullptr) {
        const std::u16string name = GetEntityDisplayName(target);
        FormatMessage(text, u"IDS_GAMEMESSAGE_PING", {playerName, name.c_str()});
        focus = target;
    } else if (IsNextToExploredBody(target)) {
        FormatMessage(text, u"IDS_GAMEMESSAGE_PING_NOTEXPLORED", {playerName});
        focus = target;
    } else {
        // The target itself is unknown here, so the message falls back on the orbit body it
        // belongs to, and the focus moves to that body too.
        const IChild* child = target->GetIChildPtr();
        Entity* parent = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        if (parent != nullptr && IsExploredByLocalPlayer(parent)) {
            const std::u16string name = GetEntityDisplayName(parent);
            FormatMessage(text, u"IDS_GAMEMESSAGE_PING_NOTDETECTED", {playerName, name.c_str()});
            focus = parent;
        } else {
            // The focus stays null, so the event gives no hint of where the ping was.
            FormatMessage(text, u"IDS_GAMEMESSAGE_PING_UNKNOWN", {playerName});
        }
    }
    // The game's event system keeps it while a game runs with a local player.
    if (GameEventSystem* events = g_Game != nullptr ? g_Game->GetGameEventSystem() : nullptr) {
        events->AddEvent(GameEvent(IPing::kPingGameEventId, text.CStr(), focus));
    }
}

void AttachPingEffect(Entity* target) {
    if (g_EffectSystem == nullptr || g_GameplayConstants == nullptr) return;
    const ParticleSimulationDefinitionRef& effect = g_GameplayConstants->effectData.pingEffect;
    // Stays at zero when the target has no buff container or no attach point of the wanted kind,
    // which puts the effect at the entity's own origin.
    GalaxyPositionOffset offset(0, Vector3(0.0f, 0.0f, 0.0f));
    if (const IBuffContainer* buffs = target->GetIBuffContainerPtr()) {
        const BuffEffectAttachInfo above(BuffEffectAttachType::Above);
        if (buffs->GetAttachPointCount(above) > 0) {
            if (const Mesh::Point* point = buffs->GetFirstAttachPoint(above)) offset = GalaxyPositionOffset(0, point->Position);
        }
    }
    Matrix33 identity;
    identity.SetIdentity();
    const AttachedEffectParams params(&effect, target, offset, GalaxyOrientation(1, identity), nullptr, 0);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
}

}  // namespace

void IPing::Ping(Entity* pingingPlayer, Entity* target, bool showMessage) {
    // Without a time system the ping is recorded at time 0.
    Ping(pingingPlayer, target, showMessage, g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f);
}

void IPing::Ping(Entity* pingingPlayer, Entity* target, bool showMessage, float now) {
    // Set before the target is checked, so the time changes even for a null target that gets
    // neither message nor effect.
    lastPingTime = now;
    if (target == nullptr) return;
    const Galaxy* galaxy = target->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* localPlayer = players != nullptr ? players->GetActivePlayer() : nullptr;
    // Without a local player nobody is there to read the message.
    if (showMessage && localPlayer != nullptr && localPlayer != pingingPlayer) {
        PostPingMessage(pingingPlayer, target, localPlayer);
    }
    // Outside the condition above on purpose of the rule that the pinging player sees the effect
    // too, though no message reaches that player.
    AttachPingEffect(target);
}

}  // namespace Zorv
