// The trigger's event matching and the actions it performs.
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/interfaces/ships/experience.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// A null entity or one without a definition matches no name, so callers may pass an entity they
// have not checked.
bool DefNameIs(const Entity* entity, const EntityDefName& name) {
    const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
    return def != nullptr && def->name == name;
}

// An entity without a buff container is passed over silently. The owner handed on is null when the
// entity has no player-owned part or no owning player.
void ApplyBuff(Entity* entity, const FixedString<256>& buffName, float level) {
    IBuffContainer* container = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    if (container == nullptr) return;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    Entity* owner = owned != nullptr ? owned->GetPlayerOwner() : nullptr;
    // The level comes from an action's float parameter and loses its fraction here: 2.9 applies
    // level 2.
    container->AddBuff(EntityDefName(buffName.CStr()), entity, owner, entity, entity, static_cast<int>(level), 0.0f, 0.0f,
                       Vector3(0.0f, 0.0f, 0.0f));
}

// The text of a definition name for a report: never null.
const Char* NameText(const EntityDefName& name) {
    const Char* text = name.GetName();
    return text != nullptr && text[0] != 0 ? text : u"Invalid";
}

// The unit of a definition near an entity: B's orbit body (B itself when it is one) builds
// or holds it, and it is placed beside B.
void SpawnNear(Galaxy& galaxy, const EntityDefName& defName, int nearEntityId, int playerIndex) {
    const EntitySystem* registry = GetGameEntitySystem();
    // The dummy is only asked which parts it has, and that picks the branch below. The unit itself
    // is created from the definition name.
    Entity* dummy = registry != nullptr ? registry->GetDummyEntity(defName, -1) : nullptr;
    if (dummy == nullptr) {
        ZV_ERROR_AT(u"TriggerSystem-SpawnItem Error: No EntityRef found for '%s'.\n", NameText(defName));
        return;
    }
    Entity* near = galaxy.FindEntityById(nearEntityId);
    const IChild* child = near != nullptr ? near->GetIChildPtr() : nullptr;
    // An entity that is neither an orbit body nor a child of one leaves this null, which is
    // reported below before anything is created.
    Entity* place = near == nullptr                        ? nullptr
                    : near->GetIOrbitBodyPtr() != nullptr ? near
                    : child != nullptr                    ? child->GetParentOfKind(ParentKind::OrbitBody, true)
                                                          : nullptr;
    // This applies to each kind of unit, modules included, and comes before the check of the
    // place, so a spawn that lacks both is reported for its player.
    if (playerIndex == -1) {
        ZV_ERROR_AT(u"TriggerSystem-SpawnItem Error: Unsupported EntityRef found for '%s'.\n", NameText(defName));
        return;
    }
    if (near == nullptr || place == nullptr) {
        // The entity to spawn near, or its orbit body, is missing: nothing is spawned.
        ZV_ERROR_AT(u"TriggerSystem-SpawnItem Error: No entity %d with an orbit body to spawn '%s' near.\n", nearEntityId,
                    NameText(defName));
        return;
    }
    const bool isFrigate = dummy->GetIFrigatePtr() != nullptr;
    const bool isCapitalShip = dummy->GetICapitalShipPtr() != nullptr;
    if (isFrigate || isCapitalShip) {
        // The orbit body has to be a ship builder itself. The ship is created there but placed
        // beside the entity the trigger named, which may be a different one, such as a ship in
        // orbit.
        if (place->GetIShipBuilderPtr() != nullptr) {
            Entity* ship = IShipBuilder::CreateShipAtBuilder(defName, playerIndex, -1, false, place, nullptr, false);
            if (ship != nullptr) IShipBuilder::PlaceShipAtFactory(near, ship);
        } else {
            ZV_ERROR_AT(isFrigate ? u"AddFrigate Failed - PlanetID does not exist: %d\n"
                                  : u"AddCapitalShip Failed - PlanetID does not exist: %d\n",
                        place->GetEntityID());
        }
        // Each branch runs this after its unit has been created and placed, and also when nothing
        // could be created.
        galaxy.ProcessCreatedEntities();
        return;
    }
    if (const IPlanetModule* moduleDummy = dummy->GetIPlanetModulePtr()) {
        IPlanet* planet = place->GetIPlanetPtr();
        if (planet != nullptr && planet->modules != nullptr) {
            const IPlanetModuleDefinition* moduleDef = moduleDummy->GetDefinition();
            // The extraction type decides how the module finds its position: Invalid means a free
            // spot computed around the planet, while another value means an asteroid of that
            // resource. A module without a definition is treated as the first case.
            const int resource = moduleDef != nullptr ? moduleDef->resourceExtractionType : Resource::Invalid;
            Entity* module = nullptr;
            // A scenario's module is given: complete, free and for the planet's owner.
            const int ownerIndex = ::Zorv::GetPlayerOwnerIndex(place);
            const IMinorFactionOwned* minor = place->GetIMinorFactionOwnedPtr();
            const int minorIndex = minor != nullptr ? minor->minorFactionPlayerIndex : -1;
            if (resource == Resource::Invalid) {
                GalaxyPosition position;
                // When no spot can be computed the module is left out without a report.
                if (BuildPlanetModulesAI::ComputeModulePlacement(defName, place, position)) {
                    module = planet->modules->CreateModule(position, nullptr, defName, true, true, false, true, ownerIndex,
                                                           minorIndex);
                    if (module != nullptr) IShipBuilder::PlaceShipAtFactory(near, module);
                }
            } else if (Entity* asteroid = planet->resources.FindFreeResourceAsteroid(resource)) {
                // An extractor stands on its asteroid, so it takes the asteroid's position and is
                // not moved beside the named entity afterwards. With no free asteroid of the
                // resource nothing is built.
                const ISpatial* spatial = asteroid->GetISpatialPtr();
                module = planet->modules->CreateModule(spatial != nullptr ? spatial->basis.Pos : GalaxyPosition(), asteroid,
                                                       defName, true, true, false, true, ownerIndex, minorIndex);
            }
        } else {
            ZV_ERROR_AT(u"AddPlanetModule Failed - PlanetID does not exist: %d\n", place->GetEntityID());
        }
        galaxy.ProcessCreatedEntities();
        return;
    }
    if (dummy->GetIStarBasePtr() != nullptr) {
        if (place->GetIOrbitBodyPtr() != nullptr) {
            Entity* starBase = galaxy.CreateEntity(defName);
            // The new entity is kept only if it really has the star base part. It gets its player
            // and orbit body before it is placed, and an entity without the part is released
            // again.
            if (IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr) {
                part->Initialize(playerIndex, place);
                IShipBuilder::PlaceShipAtFactory(near, starBase);
            } else if (starBase != nullptr) {
                galaxy.ReleaseEntity(starBase);
            }
        } else {
            ZV_ERROR_AT(u"AddStarBase Failed - PlanetID does not exist: %d\n", place->GetEntityID());
        }
        galaxy.ProcessCreatedEntities();
        return;
    }
    // Reached only when the dummy is no frigate, capital ship, planet module or star base.
    ZV_ERROR_AT(u"TriggerSystem-SpawnItem Error: Unsupported EntityRef found for '%s'.\n", NameText(defName));
}

}  // namespace

// What entityID, extraInt and defName mean depends on the type: entityID is a player index for the
// defeat and research events and an entity ID for the events about one entity, while the entity
// type events ignore it.
bool ITriggerEvent::Matches(int eventType, const Entity* entity, const Entity* secondEntity) const {
    // Equal types are not enough: a value outside the valid range is refused even when the record
    // holds the same one, so a trigger with an invalid type never fires.
    if (eventType != type || eventType < 0 || eventType >= TriggerEventType::Count) return false;
    switch (type) {
        case TriggerEventType::ON_GAME_START: return true;
        case TriggerEventType::ON_PLAYER_DEFEATED: {
            const IPlayer* player = entity != nullptr ? const_cast<Entity*>(entity)->GetIPlayerPtr() : nullptr;
            return player != nullptr && player->GetIndex() == entityID;
        }
        case TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A: {
            const IResearchSubject* subject =
                entity != nullptr ? const_cast<Entity*>(entity)->GetIResearchSubjectPtr() : nullptr;
            const IPlayer* owner = subject != nullptr ? subject->GetOwnerPlayer() : nullptr;
            // The level must be equal, not merely reached: a record with extraInt 2 matches when
            // the subject's effective level is 2 and not when it is 3. The owner test also guards
            // the subject, since an owner is found only through a subject that exists.
            return owner != nullptr && owner->GetIndex() == entityID && subject->GetEffectiveLevel(true) == extraInt &&
                   DefNameIs(entity, defName);
        }
        case TriggerEventType::ON_ENTITY_A_DEATH: return entity != nullptr && entity->GetEntityID() == entityID;
        case TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X:
        case TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X:
            // The first entity is the one that carries the buff and is matched by ID; the second
            // is the buff and is matched by definition name. Gaining and losing differ only in the
            // type compared above.
            return entity != nullptr && entity->GetEntityID() == entityID && DefNameIs(secondEntity, defName);
        case TriggerEventType::ON_ENTITYTYPE_DEATH:
        // Matches each entity of the definition, whoever owns it.
        case TriggerEventType::ON_ENTITYTYPE_CREATED: return DefNameIs(entity, defName);
        default: return false;
    }
}

// The parameters are shared by all action types, so intParam is a player index in one case and an
// entity ID in another. The player system may be null, and the cases that use it check for that.
void ITriggerAction::Execute(Galaxy& galaxy) const {
    PlayerSystem* players = galaxy.GetPlayerSystem();
    switch (type) {
        case TriggerActionType::DEFEAT_PLAYER_A: {
            // GetPlayer gives an entity, so the player part has to be fetched from it. A missing
            // player system, player or part all end in the same report.
            IPlayer* player = players != nullptr && players->GetPlayer(intParam) != nullptr
                                  ? players->GetPlayer(intParam)->GetIPlayerPtr()
                                  : nullptr;
            if (player != nullptr) {
                player->SetDefeated(0);
            } else {
                ZV_ERROR_AT(u"Trigger action DEFEAT_PLAYER_A names no player %d.\n", intParam);
            }
            break;
        }
        case TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A: {
            // The index goes straight into the bounty array, so one out of range must stop here;
            // the assert alone would not prevent the write.
            const bool valid = intParam >= 0 && intParam < PlayerSetup::MaxNormalPlayerCount;
            ZV_ASSERT_MSG(valid, u"i >= 0 && i < MAX_SIZE");
            // Bounties add up: two actions of 500 for the same player leave 1000 more than before.
            if (valid && players != nullptr) players->triggerBounties[intParam] += floatParam;
            break;
        }
        case TriggerActionType::APPLY_BUFF_X_TO_TARGET_UNIT_A: {
            Entity* entity = galaxy.FindEntityById(intParam);
            if (entity == nullptr) {
                ZV_ERROR_AT(u"Trigger action APPLY_BUFF_X_TO_TARGET_UNIT_A names no entity %d.\n", intParam);
                break;
            }
            ApplyBuff(entity, stringParam, floatParam);
            break;
        }
        case TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A: {
            Entity* entity = galaxy.FindEntityById(intParam);
            if (IExperience* experience = entity != nullptr ? entity->GetIExperiencePtr() : nullptr) {
                experience->AddExperience(floatParam);
            }
            break;
        }
        case TriggerActionType::APPLY_BUFF_X_TO_UNITTYPE_A: {
            // Over copies: a buff may change the lists.
            for (EntityType::Enum kind : {EntityType::CapitalShip, EntityType::Frigate, EntityType::StarBase}) {
                // Only capital ships, frigates and star bases are looked at, so a definition of
                // another entity type gets no buff. The copy is made just before its kind is
                // handled, so it includes changes caused by the kinds before it.
                std::vector<Entity*> copy;
                for (Entity* entity : galaxy.GetEntityListOfType(kind)) copy.push_back(entity);
                for (Entity* entity : copy) {
                    if (DefNameIs(entity, defName)) ApplyBuff(entity, stringParam, floatParam);
                }
            }
            break;
        }
        // There is no player check here, so the line goes to whatever chat window exists where the
        // action runs; without one it is dropped.
        case TriggerActionType::MESSAGE_ALL_PLAYERS_X:
            if (IHUDChatWindow* chat = GetHUDChatWindow()) chat->AddTextLine(stringParam.CStr());
            break;
        case TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A:
            // Only the machine of the receiving player shows it.
            if (players != nullptr && players->GetActivePlayerIndex() == intParam) {
                if (IHUDChatWindow* chat = GetHUDChatWindow()) chat->AddPlayerMessage(stringParam.CStr(), intParam2, 5);
            }
            break;
        case TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B:
            // Here intParam is the ID of the entity to spawn near, and intParam2 is the index of
            // the player who gets the unit.
            SpawnNear(galaxy, defName, intParam, intParam2);
            break;
        case TriggerActionType::END_CURRENT_GAME:
            // Both the game and its setup must exist, since quitting goes through the setup.
            if (g_Game != nullptr && g_Game->GetGameSetup() != nullptr) {
                g_Game->GetGameSetup()->QuitGame();
            } else {
                ZV_ERROR_AT(u"Trigger action END_CURRENT_GAME: there is no game to end.\n");
            }
            break;
        // An action still holding its default type, Invalid, has no case of its own and ends here,
        // doing nothing beyond the assert.
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
}

}  // namespace Zorv
