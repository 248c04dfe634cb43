// The build progress of a ship builder's queue at the player's factories, the completion of a
// request, and the creation and placement of new ships at a builder.
#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "game/entity/support/entity_display_name.h"
#include "engine/string/string_system.h"
#include "game/core/game_event_sink.h"
#include "game/core/game_session.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/ships/experience.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/ui_simulation_value.h"
#include "game/research/research_debug_toggles.h"
#include "game/research/research_enums.h"
#include "game/core/local_view_notices.h"

namespace Zorv {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kNPCMilitia = 5;
constexpr int kNPCNeutral = 1;
// The tutorial's event of a frigate coming into being.
constexpr int kTutorialFrigateCreated = 12;

// A missing galaxy, player system or player entity, or a negative index such as the -1 of an
// ownerless ship, all end in null, so callers need just one test.
IPlayer* PlayerOf(const Galaxy* galaxy, int playerIndex) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr && playerIndex >= 0 ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// A new ship of the local player that the empire window pins: a capital ship under
// "AutoPinCapitalShips"; under "AutoPinFrigates" a frigate that carries no cargo, builds no
// modules and is no scout.
bool IsAutoPinned(const Entity* ship) {
    // A capital ship is decided by its own setting alone and never falls through to the frigate
    // setting.
    if (ship->GetICapitalShipPtr() != nullptr) {
        return EmpireWindowAutoPin::IsOn(EmpireWindowAutoPin::kCapitalShipsSetting);
    }
    const IFrigate* frigate = ship->GetIFrigatePtr();
    if (frigate == nullptr || !EmpireWindowAutoPin::IsOn(EmpireWindowAutoPin::kFrigatesSetting)) return false;
    // The cargo type of the definition (which a new ship's part holds when it has no section).
    if (const ICargoShip* cargo = ship->GetICargoShipPtr()) {
        const ICargoShipDef* cargoDef = cargo->GetCargoShipDef();
        if ((cargoDef != nullptr ? cargoDef->cargoType : cargo->cargoType) != CargoType::Invalid) return false;
    }
    return !CanConstructModules(ship) && !frigate->HasRole(FrigateRoleType::Scout);
}

// The builder's gravity well: the builder itself when it is an orbit body, else its nearest
// orbit-body parent.
Entity* GravityWellOf(Entity* entity) {
    if (entity == nullptr) return nullptr;
    if (entity->GetIOrbitBodyPtr() != nullptr) return entity;
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// Titan is tested first, so a ship with both parts counts as a titan, and whatever is neither
// counts as a frigate. The result is therefore always a valid row of the fallback table in
// CreateShipAtBuilder.
int KindOfShip(const Entity* ship) {
    if (ship->GetITitanPtr() != nullptr) return ShipKind::Titan;
    if (ship->GetICapitalShipPtr() != nullptr) return ShipKind::CapitalShip;
    return ShipKind::Frigate;
}

// The text of the player's next ship name (a position in the string table) becomes the new
// ship's name; an empty name list leaves it unnamed.
void NameNewShip(Entity* ship, IPlayer* player) {
    IName* name = ship->GetINamePtr();
    if (name == nullptr || player == nullptr) return;
    const int index = player->GetEntities().GetNextCapitalShipNameIndex();
    if (index == -1 || g_StringSystem == nullptr || !g_StringSystem->HasStartedUp()) return;
    name->name = g_StringSystem->GetStringByIndex(index);
}

// Reads the owner the ship carries now, so it gives a useful answer only after SetPlayerOwner has
// run.
IPlayer* GetPlayerOf(const Entity* entity) {
    return PlayerOf(entity->GetGalaxy(), IPlayerOwned::GetEntityPlayerOwnerIndex(entity));
}


}  // namespace

// Each kind gets its own pass with its own factories, so a titan, a capital ship and a frigate can
// progress in the same update without waiting for one another.
void IShipBuilder::Update(float elapsedSeconds) {
    UpdateBuildProgress(true, false, u"PlayerTitanCreated", u"IDS_GAMEMESSAGE_PLAYERTITANCREATED", elapsedSeconds);
    UpdateBuildProgress(false, true, u"PlayerCapitalShipCreated", u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPCREATED",
                        elapsedSeconds);
    UpdateBuildProgress(false, false, u"PlayerFrigateCreated", u"IDS_GAMEMESSAGE_PLAYERFRIGATECREATED",
                        elapsedSeconds);
}

// Pairs the player's requests, in queue order, with the player's finished factories of this kind.
// Each factory works on at most one request per update, so two factories advance two requests side
// by side and later ones wait.
void IShipBuilder::UpdateBuildProgress(bool isTitan, bool isCapitalShip, const Char* completionEvent,
                                       const Char* completionMessage, float elapsedSeconds) {
    const int kind = isTitan ? ShipKind::Titan : (isCapitalShip ? ShipKind::CapitalShip : ShipKind::Frigate);
    const int playerCount = GetPlayerEntityCount();
    for (int p = 0; p < playerCount; ++p) {
        EntityList factories;
        GetFactories(factories, p, kind, false);
        // Without a finished factory nothing progresses, but the requests are kept as long as one
        // is still being built. Only when the second search finds nothing either are they removed.
        if (factories.IsEmpty()) {
            EntityList unfinished;
            GetFactories(unfinished, p, kind, true);
            if (unfinished.IsEmpty()) RemoveRequestsOfKind(isTitan, isCapitalShip, p);
            continue;
        }
        // Starts out with all the factories. Those that receive a request are struck out below,
        // and the ones left at the end have their build effect cleared.
        std::vector<Entity*> idle(factories.begin(), factories.end());
        auto factory = factories.begin();
        bool completedAny = false;
        // The request and the factory advance separately: a request that is skipped uses up no
        // factory. With two factories and the requests A, B and C, where B is refused, A and C are
        // worked on.
        for (auto it = shipRequests.begin(); it != shipRequests.end() && factory != factories.end();) {
            ShipRequest& request = *it;
            if (request.requestingPlayerIndex != p || !request.IsOfKind(isTitan, isCapitalShip)) {
                ++it;
                continue;
            }
            // The conditions are checked only until the first progress is made. A ship already
            // under construction isn't stopped here by slots or research that change later.
            if (request.ConstructionPercentage <= 0.0f) {
                CanRequestShipStatus::Enum status = CanRequestShipStatus::Ok;
                if (kind == ShipKind::Titan) {
                    // Asked as a queued request, without messages since this repeats every update,
                    // and with the ship's own slot cost ignored.
                    status = GetCanRequestShipStatusForTitan(request.titanType, p, true, false, true,
                                                             UISimulationContext::Simulation);
                } else if (kind == ShipKind::CapitalShip) {
                    status = GetCanRequestShipStatusForCapitalShip(request.capitalShipType, p, true, false, true,
                                                                   UISimulationContext::Simulation);
                } else {
                    status = GetCanRequestShipStatusForFrigate(request.frigateType, p, true, false, true,
                                                               UISimulationContext::Simulation);
                }
                // A refused request keeps its place in the queue and is asked again in the next
                // update, while the factory goes to the next request that fits.
                if (status != CanRequestShipStatus::Ok) {
                    ++it;
                    continue;
                }
            }
            Entity* factoryEntity = *factory;
            for (Entity*& entry : idle) {
                if (entry == factoryEntity) entry = nullptr;
            }
            IBuildEffectHolder* holder = factoryEntity->GetIBuildEffectHolderPtr();
            // The holder receives the address of the queue entry itself, so it has to be cleared
            // before that entry is erased.
            if (holder != nullptr) holder->SetCurrentBuildRequest(&request);
            const IShipBuilderFactory* factoryPart = factoryEntity->GetIShipBuilderFactoryPtr();
            const float multiplier = factoryPart != nullptr ? factoryPart->GetBuildTimeMultiplier() : 1.0f;
            const float buildTime =
                GetRequestBuildTime(request.titanType, request.capitalShipType, request.frigateType, p) * multiplier;
            // Progress is a fraction of the whole. With a build time of 50 seconds, an update of
            // 0.5 seconds adds 0.01, and the ship is done after 100 such updates. A build time of
            // zero or less finishes at once and avoids a division by zero.
            float increment = buildTime > 0.0f ? elapsedSeconds / buildTime : 1.0f;
            if (IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle())) increment = 1.0f;
            request.ConstructionPercentage += increment;
            if (kind == ShipKind::Titan) {
                const IPlayer* player = GetPlayer(p);
                ZV_ASSERT_MSG(player != nullptr, u"allPlayers.IsIndexValid(playerIndex)");
                if (player != nullptr) {
                    // Research limits how far a titan can get. With a cap of 0.75 the request
                    // stays at 0.75, short of completion, and keeps its factory until research
                    // raises the cap. The cap is applied after the instant build switch, so it
                    // holds even then.
                    const float cap =
                        player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::TitanConstructionCap);
                    if (request.ConstructionPercentage > cap) request.ConstructionPercentage = cap;
                }
            }
            if (request.ConstructionPercentage >= 1.0f) {
                // Cleared before the completion, because the entry the holder points at is erased
                // right after it.
                if (holder != nullptr) holder->SetCurrentBuildRequest(nullptr);
                // The request is still queued while the ship is created (the completion counts
                // it); the copy keeps its record whatever the creation does to the queue.
                const ShipRequest completed = request;
                CompleteRequest(completed, factoryEntity, isTitan, isCapitalShip, completionEvent, completionMessage);
                // Erasing yields the next request, so the iterator must not be advanced as well or
                // that request would be skipped.
                it = shipRequests.erase(it);
                completedAny = true;
            } else {
                ++it;
            }
            // The factory is used up for this update even if its ship was just completed. Time
            // beyond the completion isn't carried over to the next request.
            ++factory;
        }
        // The slots are recounted once after the loop, when the finished requests have left the
        // queue.
        if (completedAny) UpdateSlotsUsed(p);
        for (Entity* entry : idle) {
            if (entry == nullptr) continue;
            if (IBuildEffectHolder* holder = entry->GetIBuildEffectHolderPtr()) holder->SetCurrentBuildRequest(nullptr);
        }
    }
}

// Takes the definition's time and multiplies in the game speed, the builder's buffs, the player's
// research, the planet's upgrades and the builder's own multiplier. The multiplier of the single
// factory isn't included; UpdateBuildProgress applies it. With no valid type the time is 0, which
// the update treats as finished at once.
float IShipBuilder::GetRequestBuildTime(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                        const EntityDefName& frigateType, int playerIndex) const {
    IPlayer* player = GetPlayer(playerIndex);
    float time = 0.0f;
    if (titanType.IsValid()) {
        time = GetShipDefinitionValues(titanType, ShipKind::Titan).buildTime;
        // A titan type with a record of a lost ship takes longer by the level it had. At level 4
        // and a modifier of 0.25 per level the factor is 1 + 4 * 0.25 = 2, twice the time. Without
        // a record the factor is 1.
        const auto* record = player != nullptr ? player->GetShipResurrection().FindDeadShipLevelInfo(titanType) : nullptr;
        const float level = record != nullptr ? static_cast<float>(record->level) : 0.0f;
        time *= 1.0f + level * GetGameplayConstants().titanData.additionalBuildTimeModifierPerLevel;
    } else if (capitalShipType.IsValid()) {
        time = GetShipDefinitionValues(capitalShipType, ShipKind::CapitalShip).buildTime;
    } else if (frigateType.IsValid()) {
        time = GetShipDefinitionValues(frigateType, ShipKind::Frigate).buildTime;
    }
    const PlayerSystem* players = owner != nullptr && owner->GetGalaxy() != nullptr ? owner->GetGalaxy()->GetPlayerSystem()
                                                                                      : nullptr;
    const float speed = players != nullptr ? players->economyOptions.shipBuildRateGameSpeedScalar : 0.0f;
    // Build rates shorten the time, so their factors are inverted here and for research below. The
    // buff value between them scales the time itself and is multiplied in directly.
    time *= 1.0f / AdjustmentFactor(speed);
    if (const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr) {
        time *= buffs->GetFloatModifierScalar(BuffEntityModifierType::ShipBuildTime);
    }
    if (player != nullptr) {
        time *= 1.0f / AdjustmentFactor(
                           player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ShipBuildRateAdjustment));
    }
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->planetUpgrade != nullptr) {
        float modifiers = 0.0f;
        // The two paths are added up before the division, not applied one after the other.
        // Modifiers of 0.1 and 0.15 give a divisor of 1.25, which turns 100 seconds into 80.
        for (int type : {PlanetUpgradePathType::Social, PlanetUpgradePathType::Industry}) {
            const PlanetUpgradePathStageDef* stage = planet->planetUpgrade->GetPath(type).GetCurrentStageDef();
            if (stage != nullptr) modifiers += stage->GetShipBuildRateModifier();
        }
        // A sum that takes the divisor to zero or below would give no time or a negative one;
        // such a planet's paths are left out.
        const float divisor = 1.0f + modifiers;
        ZV_ASSERT_MSG(divisor > 0.0f, u"1 + shipBuildRateModifiers > 0");
        if (divisor > 0.0f) time *= 1.0f / divisor;
    }
    time *= GetBuildTimeMultiplier();
    return time;
}

// Posts the titan notices, records the built capital ship type, creates the ship and then
// announces it to the local player. It must run while the request is still in the queue, because
// the frigate announcement counts the queue.
void IShipBuilder::CompleteRequest(const ShipRequest& request, Entity* factory, bool isTitan, bool isCapitalShip,
                                   const Char* completionEvent, const Char* completionMessage) {
    const int requester = request.requestingPlayerIndex;
    IPlayer* player = GetPlayer(requester);
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int activeIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const IPlayer* active = PlayerOf(galaxy, activeIndex);
    EntityDefName shipType;
    if (isTitan) {
        shipType = request.titanType;
        if (active != nullptr) {
            // The ally notice goes first, and only a requester who fails that test can cause the
            // enemy notice. One who is friendly but not allied in the tested sense causes neither.
            if (requester != activeIndex && requester >= 0 && active->GetAlliance().GetAllianceStatus(requester, 4).isAllied) {
                PostGameEvent(u"AllyTitanCompleted", u"IDS_GAMEMESSAGE_ALLYTITANCOMPLETED");
            } else if (requester != -1 && !active->GetAlliance().IsFriendlyToPlayer(requester)) {
                PostGameEvent(u"EnemyTitanCompleted", u"IDS_GAMEMESSAGE_ENEMYTITANCOMPLETED");
            }
        }
    } else if (isCapitalShip) {
        shipType = request.capitalShipType;
        ZV_ASSERT_MSG(player != nullptr, u"playerOwner != 0");
        const EntitySystem* registry = GetGameEntitySystem();
        // The statistics record the type by its manifest index, so a type known only by name is
        // looked up first. If the lookup fails, the index stays negative and the ship isn't
        // recorded below, but its creation is still attempted.
        if (player != nullptr && registry != nullptr && shipType.GetIndex() < 0) {
            const int index = registry->FindEntityManifestIndex(shipType.GetName());
            shipType.SetIndex(index);
            if (index < 0 && shipType.IsValid()) {
                ZV_LOG(u"Required EntityDef not found: %s. This could eventually crash the game.\n", shipType.GetName());
            }
        }
        if (player != nullptr && shipType.GetIndex() >= 0) player->GetStats().AddBuiltCapitalShipType(shipType.GetIndex());
    } else {
        shipType = request.frigateType;
        if (!shipType.IsValid()) ZV_ASSERT_MSG(false, u"false");
    }
    // The factory is passed on, so the ship appears in front of it and no random factory is
    // picked.
    Entity* ship = CreateShipAtBuilder(shipType, requester, -1, false, owner, factory, false);
    // Capital ships are announced with their class name, titans and frigates with the builder's
    // name. Frigates are announced only when the last one is done: three that finish one after
    // another count 3, 2 and 1, and only the third sets a name.
    if (requester == activeIndex && active != nullptr) {
        const Char* name = nullptr;
        // The builder as the local player knows it.
        const std::u16string builderName = GetEntityDisplayName(owner);
        if (isCapitalShip) {
            // The class name of the ship, looked up in the string table.
            const Char* id = GetShipDefinitionValues(shipType, ShipKind::CapitalShip).nameStringID;
            name = g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
        } else if (isTitan) {
            name = builderName.c_str();
        } else if (GetNumRequestsOfKind(false, false, requester, 0, UISimulationContext::Simulation) +
                       GetNumRequestsOfKind(false, false, requester, 1, UISimulationContext::Simulation) ==
                   1) {
            // The completed request is still queued: this was the player's last frigate here.
            name = builderName.c_str();
        }
        // A null name means that there is nothing to announce, as with a frigate that has others
        // queued behind it.
        if (name != nullptr && ship != nullptr) PostGameEventWithFocus(completionEvent, completionMessage, name, ship);
    }
    // Runs for each requester with a player, not only the local one, and even if no ship could be
    // created.
    if (player != nullptr) player->GetResearch().RefreshFieldInfos();
}

// Creates the entity and sets its owner, statistics, name, type-specific state and triggers, but
// not its place in the world. Returns null without a galaxy or when the entity can't be created,
// so callers have to test the result.
Entity* IShipBuilder::CreateShip(const EntityDefName& name, int playerIndex, int minorFactionIndex, bool isOutlaw,
                                 Galaxy* galaxy, int frigateLevel) {
    if (galaxy == nullptr) return nullptr;
    Entity* ship = galaxy->CreateEntity(name);
    if (ship == nullptr) return nullptr;
    // The owner has to be set before the statistics step below, which reads it back from the ship.
    if (IPlayerOwned* owned = ship->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(playerIndex, 1, true);
    if (minorFactionIndex != -1) {
        if (IMinorFactionOwned* minor = ship->GetIMinorFactionOwnedPtr()) minor->minorFactionPlayerIndex = minorFactionIndex;
    }
    if (IOutlaw* outlaw = ship->GetIOutlawPtr()) outlaw->isOutlaw = isOutlaw;
    // The player of the index, or for none the first neutral faction.
    IPlayer* player = PlayerOf(galaxy, playerIndex);
    // Only the index -1 falls back to the neutral faction; another index without a player stays
    // null. The player found here serves just to draw the ship's name and doesn't change the
    // owner.
    if (player == nullptr && playerIndex == -1 && galaxy->GetPlayerSystem() != nullptr) {
        Entity* npc = galaxy->GetPlayerSystem()->GetNPCPlayer(kNPCNeutral);
        player = npc != nullptr ? npc->GetIPlayerPtr() : nullptr;
    }
    // The statistics count the ship for its owner (a ship of nobody is counted nowhere).
    if (GetPlayerOf(ship) != nullptr) PlayerStats::OnEntityCreated(ship);
    ITitan* titan = ship->GetITitanPtr();
    // Left null for a titan, so that exactly one of the two initialisations runs even for a ship
    // with both parts.
    ICapitalShip* capitalShip = titan == nullptr ? ship->GetICapitalShipPtr() : nullptr;
    if (titan != nullptr || capitalShip != nullptr) {
        NameNewShip(ship, player);
        if (titan != nullptr) {
            titan->OnCreated();
        } else {
            capitalShip->InitializeNewShip();
        }
    }
    if (IFrigate* frigate = ship->GetIFrigatePtr()) {
        // The level reaches frigates only; titans and capital ships are set up without it.
        frigate->InitializeNewShip(frigateLevel);
        const EntityDef* def = ship->GetDef();
        galaxy->GetTutorial().NotifyEvent(kTutorialFrigateCreated, def != nullptr ? def->name : EntityDefName(),
                                          playerIndex);
    }
    // The ship begins at rest and without orders. CreateShipAtBuilder issues the first orders
    // afterwards, so clearing them later than this would lose them.
    if (IShipPhysics* physics = ship->GetIShipPhysicsPtr()) physics->GetState().Stop();
    if (IOrder* orders = ship->GetIOrderPtr()) orders->ClearOrders(0, true);
    // Comes last so that triggers find the ship with its owner, name and initial state set. A ship
    // made through CreateShipAtBuilder hasn't been placed at this point.
    galaxy->m_triggerSystem.HandleEvent(TriggerEventType::ON_ENTITYTYPE_CREATED, ship, nullptr);
    return ship;
}

// Creates the ship, then settles its owner, gravity well and player records, places it, and
// finally issues its orders. Placement comes before the orders because they are given the source
// where the ship appeared.
Entity* IShipBuilder::CreateShipAtBuilder(const EntityDefName& name, int playerIndex, int minorFactionIndex,
                                          bool isOutlaw, Entity* builder, Entity* factory, bool snapToFormation) {
    if (builder == nullptr) return nullptr;
    Galaxy* galaxy = builder->GetGalaxy();
    Entity* ship = CreateShip(name, playerIndex, minorFactionIndex, isOutlaw, galaxy, 0);
    if (ship == nullptr) return nullptr;
    IShipBuilder* builderPart = builder->GetIShipBuilderPtr();
    IPlayer* player = PlayerOf(galaxy, playerIndex);
    const IMinorFactionOwned* builderMinor = builder->GetIMinorFactionOwnedPtr();
    // A ship made for the militia that controls the builder as its minor faction goes to the
    // builder's owner. If militia player 11 controls a planet owned by player 2, the ship ends up
    // with player 2. The player variable still means the militia afterwards.
    if (player != nullptr && player->GetNPCType() == kNPCMilitia && builderMinor != nullptr &&
        playerIndex == builderMinor->minorFactionPlayerIndex) {
        if (IPlayerOwned* owned = ship->GetIPlayerOwnedPtr()) {
            owned->SetPlayerOwner(IPlayerOwned::GetEntityPlayerOwnerIndex(builder), 1, true);
        }
    }
    // Called once the final owner is set, so the builder sees the ship under that owner.
    if (builderPart != nullptr) builderPart->OnShipCreated(ship);
    Entity* well = GravityWellOf(builder);
    // Removed from the old parent before it is added to the well, so it is never listed under
    // both. A ship that is already a child of the well is left alone.
    if (IChild* child = ship->GetIChildPtr(); child != nullptr && well != nullptr && child->GetParent() != well) {
        if (Entity* previous = child->GetParent()) {
            if (IParent* oldParent = previous->GetIParentPtr()) oldParent->RemoveChild(ship);
        }
        if (IParent* newParent = well->GetIParentPtr()) newParent->AddChild(ship);
    }
    if (ICapitalShip* capitalShip = ship->GetICapitalShipPtr(); capitalShip != nullptr && player != nullptr) {
        // Only the player's first capital ship gets the mark. The flag is kept on the player and
        // set for each capital ship, so later ones at other builders don't get it again.
        if (!player->hasBuiltFirstCapitalShip) capitalShip->m_isKing = true;
        player->hasBuiltFirstCapitalShip = true;
    }
    if (ship->GetITitanPtr() != nullptr && player != nullptr) {
        // From here on GetCanRequestShipStatusForTitan refuses this player another titan, at all
        // builders.
        player->hasTitan = true;
        const auto* record = player->GetShipResurrection().FindDeadShipLevelInfo(name);
        if (IExperience* experience = ship->GetIExperiencePtr()) {
            // A titan type that was lost before gets back the experience in its record, the same
            // record that made its build time longer. Without a record it starts from 0.
            experience->AddExperience(record != nullptr ? record->experiencePoints : 0.0f);
        }
    }
    // Ends up as the place the ship came from: the given factory, a randomly picked one, or the
    // builder itself.
    Entity* source = factory;
    if (factory != nullptr) {
        PlaceShipAtFactory(factory, ship);
    } else {
        EntityList candidates;
        if (builderPart != nullptr) {
            const int kind = KindOfShip(ship);
            // The row is the kind of the ship, and its two entries are the other kinds. They are
            // tried only if there is no factory of the ship's own kind, and both go into one list:
            // a frigate with one capital ship factory and one titan factory has two to pick from.
            static const int kFallbacks[3][2] = {{ShipKind::Frigate, ShipKind::CapitalShip},
                                                 {ShipKind::Frigate, ShipKind::Titan},
                                                 {ShipKind::CapitalShip, ShipKind::Titan}};
            builderPart->GetFactories(candidates, playerIndex, kind, true);
            if (candidates.IsEmpty()) {
                for (int other : kFallbacks[kind]) builderPart->GetFactories(candidates, playerIndex, other, true);
            }
        }
        if (!candidates.IsEmpty() && g_Core != nullptr) {
            // The list isn't empty here, so there is a valid index to draw.
            const int pick = g_Core->GetRandomStream(0).GetRandomIndex(candidates.Size());
            source = *candidates.GetIteratorAt(pick);
            PlaceShipAtFactory(source, ship);
        } else {
            PlaceShipNearBuilder(builder, ship);
            source = builder;
        }
    }
    // A builder without the builder part can still produce ships; they then get the general first
    // orders instead of the builder's own.
    if (builderPart != nullptr) {
        builderPart->IssueInitialOrders(ship, source, snapToFormation);
    } else {
        IssueFirstOrders(ship, source, snapToFormation, nullptr);
    }
    // The local player hears its new ship report in (the voice draws only from the
    // presentation stream) and finds it pinned in the empire window when the settings say so.
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The owner is read from the ship, not from the parameter, so a ship handed over from the
    // militia counts for its new owner.
    if (active != -1 && IPlayerOwned::GetEntityPlayerOwnerIndex(ship) == active) {
        if (g_Game != nullptr && g_Game->IsGameCreated() && !IsMinorFactionOwned(ship)) {
            if (IUnitSound* voice = ship->GetIUnitSoundPtr()) voice->PlayUnitSound(UnitSoundType::ONCREATION);
        }
        if (IsAutoPinned(ship)) {
            PinInEmpireWindow(ship);
        }
    }
    return ship;
}

void IShipBuilder::PlaceShipAtFactory(Entity* factory, Entity* ship) {
    const ISpatial* from = factory != nullptr ? factory->GetISpatialPtr() : nullptr;
    ISpatial* to = ship != nullptr ? ship->GetISpatialPtr() : nullptr;
    if (from == nullptr || to == nullptr) return;
    GalaxyPosition position = from->basis.Pos;
    // The distance is measured between centres. For a ship of radius 50 and a factory of radius
    // 200 it is 2 * 50 + 200 = 300, which leaves a gap of 50, one ship radius, between the two.
    position += from->basis.Rot.GetForward() * (2.0f * to->radius + from->radius);
    to->basis.Rot = from->basis.Rot;
    to->basis.SetPosition(position);
}

// Used when no factory can be found: the ship gets a random place around the builder. Without a
// spatial part on either side or without the engine core it isn't moved.
void IShipBuilder::PlaceShipNearBuilder(Entity* builder, Entity* ship) {
    const ISpatial* from = builder != nullptr ? builder->GetISpatialPtr() : nullptr;
    ISpatial* to = ship != nullptr ? ship->GetISpatialPtr() : nullptr;
    if (from == nullptr || to == nullptr || g_Core == nullptr) return;
    Entity* well = GravityWellOf(builder);
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const float minDistance = from->radius;
    // The well's hyperspace exit radius is the outer limit. Without a well both limits are the
    // builder's radius, so the ship appears at just that distance.
    const float maxDistance = body != nullptr ? body->GetHyperspaceExitRadius() : minDistance;
    RandomStream& random = g_Core->GetRandomStream(0);
    const float distance = random.GetRandomFloat(minDistance, maxDistance);
    const float angle = random.GetRandomFloat() * kTwoPi;
    // The height comes out as 0 and keeps the ship in the builder's plane, but the draw still
    // advances the shared random stream. Dropping it would shift the results of later draws from
    // that stream.
    const float height = random.GetRandomFloat() * 0.0f;
    // Normalised because it serves as the axis of the rotation below, which turns the builder's
    // forward direction by the random angle.
    const Vector3 up = from->basis.Rot.GetUp().GetNormalized();
    Matrix33 turn;
    turn.SetRotationAxisAngle(up, angle);
    const Vector3 direction = from->basis.Rot.GetForward() * turn;
    GalaxyPosition position = from->basis.Pos;
    position += direction * distance + up * height;
    // The ship takes the builder's own rotation, not the random direction it was moved in, so it
    // doesn't necessarily face away from the builder.
    to->basis.Rot = from->basis.Rot;
    to->basis.SetPosition(position);
}

}  // namespace Zorv
