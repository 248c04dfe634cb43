// The planet's periodic update, its fall when bombed down and the allegiance step of buffs.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/math/matrix.h"
#include "engine/math/primitives.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/research/research_enums.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/support/spawn_ships.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The tutorial event of a planet bombed out of its owner's hands.
constexpr int kTutorialEventPlanetFell = 20;

// A positive modifier multiplies by 1 + m and a negative one divides by 1 - m, so a large penalty
// shrinks the value but never reaches zero or turns its sign: 4 with m = 0.5 gives 6, with m = -1
// it gives 2.
float Scaled(float value, float m) { return m >= 0.0f ? value * (1.0f + m) : value * (1.0f / (1.0f - m)); }

}  // namespace

// The item is built on the first call and lives until the program ends, so each caller shares one
// switch and may keep the reference.
BoolDebugMenuItem& GetMaxPlanetPopulationToggle() {
    static BoolDebugMenuItem toggle(u"Max Planet Population", false);
    return toggle;
}

// Colonizing, allegiance and culture run before the owner is tested, so an owner change made by
// them already counts for the bombing, growth and regeneration steps of the same tick. Modules and
// minor faction units are updated with or without an owner.
void IPlanet::Update(float dt) {
    if (colonizingPlayerIndex != -1 && beingColonizedTimer.GetElapsedTime() > timeUntilColonized) OnColonized(true);
    UpdateAllegiance(dt);
    CheckCultureTakeOver(dt);
    ruin.Update(dt);
    if (GetOwnerIndex() != -1) {
        const PlanetRuleConstants& k = GetPlanetRuleConstants();
        // Set when the planet falls in this tick; the owner is gone by then, so growth and health
        // regeneration are skipped.
        bool fell = false;
        // A starbase of the owner that prevents the loss keeps the planet and lets it regenerate.
        if (health <= 0.0f && !IsProtectedFromLossByBombing()) {
            OnDestroyedByBombing();
            fell = true;
        }
        if (!fell) {
            if (planetUpgrade != nullptr) {
                PlanetPopulationInfo info;
                planetUpgrade->GetPopulationInfo(info);
                float growth = info.growthRate;
                // The flag is tested first because the timer says nothing about a planet that was
                // never bombed. With a growth rate of 2, a bombed factor of 0.5 and dt = 0.1, the
                // population grows by 0.1 in the tick.
                if (hasBeenBombed && hasBeenBombedTimer.GetElapsedTime() < k.considerBeingBombedTimeForPopulationGrowth) {
                    growth *= k.populationGrowthPercWhenBombed;
                }
                growth *= dt;
                // Adding the whole maximum lets the cap below fill the planet in a single tick.
                if (GetMaxPlanetPopulationToggle().value) growth = info.maxPopulation;
                // The cap also works downwards: when the maximum drops below the present
                // population, the surplus is lost at once.
                resources.population = std::min(info.maxPopulation, resources.population + growth);
                planetUpgrade->Update(dt);
            }
            ruin.Update(dt);
            // Health has its own time window, apart from the one for growth, so the two penalties
            // can end at different moments.
            const bool recentlyBombed = hasBeenBombed && hasBeenBombedTimer.GetElapsedTime() < k.considerBeingBombedTimeForHealthRegen;
            const float factor = recentlyBombed ? k.healthRegenRatePercWhenBombed : 1.0f;
            // The bombed value is a plain factor, so 0.25 leaves a quarter of the rate. A planet
            // without a definition does not regenerate.
            float regen = (planetDefinition != nullptr ? planetDefinition->healthRegenRate : 0.0f) * factor;
            if (GetOwnerIndex() != -1) {
                const IPlayer* owner = GetOwnerPlayer();
                const float m = owner != nullptr
                                    ? owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::PlanetHealthRegenRateAdjustment)
                                    : 0.0f;
                regen = Scaled(regen, m);
            }
            // A planet kept by a starbase climbs back from zero or below through this line, while
            // health above a lowered maximum is cut to it.
            health = std::min(GetMaxHealth(), health + regen * dt);
        }
    }
    if (modules != nullptr) modules->Update(dt);
    const IMinorFactionOwned* minor = m_entity != nullptr ? m_entity->GetIMinorFactionOwnedPtr() : nullptr;
    if (minor != nullptr && minor->minorFactionPlayerIndex != -1) UpdateMinorFactionUnits();
}

// Runs in a fixed order: tutorial event, bounty, loss of the owner, then the effects that depend
// on the bomber. With no known bomber the planet still loses its owner, but no bounty, statistic,
// buff or diplomacy step follows.
void IPlanet::OnDestroyedByBombing() {
    const int bomber = lastBomberPlayerIndex;
    // Kept before the owner is cleared below; the later steps compare against the former owner and
    // would otherwise read -1.
    const int prev = GetOwnerIndex();
    Galaxy* galaxy = m_entity != nullptr ? m_entity->GetGalaxy() : nullptr;
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // 1: the tutorial hears of the fall, with the former owner.
    if (galaxy != nullptr) galaxy->GetTutorial().MarkHappenedWithValue(kTutorialEventPlanetFell, prev);
    // 2: the bounty on the former owner, priced by the experience a destroyed planet gives.
    if (players != nullptr && bomber != -1) {
        const EconomyData& data = GetGameplayConstants().economyData;
        PlayerSystem::BountyConstants constants;
        constants.bountyPerExperiencePointMin = data.bountyPerExperiencePointMin;
        constants.bountyPerExperiencePointMax = data.bountyPerExperiencePointMax;
        constants.bountyThresholdMin = data.bountyThresholdMin;
        constants.bountyThresholdMax = data.bountyThresholdMax;
        // Without started gameplay constants the experience counts as zero, and the reward is
        // worked out from that.
        const float experience = g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()
                                     ? g_GameplayConstants->GetPlanetData().experienceGainedForDestroying
                                     : 0.0f;
        const float reward = players->ComputeBountyReward(bomber, prev, experience, constants);
        // No null test is needed for the entity here: the player system was reached through its
        // galaxy.
        const EntityDef* def = m_entity->GetDef();
        players->AwardBounty(bomber, prev, def != nullptr ? def->name.GetName() : nullptr, reward);
    }
    // 3
    if (IPlayerOwned* owned = m_entity != nullptr ? m_entity->GetIPlayerOwnedPtr() : nullptr) {
        // The owner is cleared before the players are told, so whatever they look up about the
        // planet already finds it without an owner.
        owned->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    }
    if (bomber == -1) return;
    IPlayer* b = GetPlayerOfIndex(bomber);
    if (b == nullptr) return;
    b->GetStats().playerMiscStats.values[9] += 1.0f;
    // 4b: the destroyer's research may leave buffs on the ruins, spawned by the bombing ship.
    if (b->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::ApplyBuffToPlanetAfterPlayerDestroys]) {
        // Only the identifier of the bombing entity is kept on the planet, so it has to be looked
        // up again here.
        Entity* bombingEntity = galaxy != nullptr ? galaxy->FindEntityById(lastBomberEntityId) : nullptr;
        b->GetResearch().ApplyBuffsToDestroyedPlanet(m_entity, bombingEntity);
    }
    // 4c: every player hears of it in list order.
    if (players == nullptr) return;
    for (Entity* entity : players->allPlayers) {
        IPlayer* q = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (q == nullptr) continue;
        const int index = q->GetIndex();
        // 1: the bomber's friends get insurgents at their home planets.
        Entity* home = q->GetEntities().homePlanet;
        // The bomber is named beside its friends so that it gets insurgents too. Each player's own
        // research decides, so one friend may receive ships while another gets none.
        if ((b->GetAlliance().IsFriendlyToPlayer(index) || index == bomber) && home != nullptr &&
            q->GetResearch().GetModifiers(false).boolModifiers
                [ResearchBoolModifierType::FriendlyInsurgentShipsSpawnedAtHomePlanetWhenEnemyPlanetLiberated] &&
            g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
            const ResearchData& research = g_GameplayConstants->GetResearchData();
            // Entry 1 is the one used, so the list needs at least two entries; a shorter one is
            // reported and spawns nothing.
            ZV_ASSERT_MSG(research.mutinanceInfo.Size() > 1, u"index < m_Count");
            if (research.mutinanceInfo.Size() > 1) {
                const ResearchData::MutinanceInfo& info = research.mutinanceInfo[1];
                info.spawnShips.Spawn(nullptr, home, index, -1, info.spawnShips.minFleetPoints,
                                      info.spawnShips.maxFleetPoints, 1.0f, info.arrivalDelayTime,
                                      HyperspaceSpawnType::Mutinance);
            }
        }
        // 2: the fallen planet's former owner: its research may buff its remaining ships.
        if (index == prev) q->GetResearch().OnOwnedPlanetLost();
        // 3: every player in the game weighs the fall against the bomber.
        if (index >= 0 && index < 10 && players->IsSlotOccupied(index)) {
            PlayerDiplomacyAI& diplomacy = q->GetDiplomacyAI();
            // Each player's own diplomacy AI sets the amount from the bomber and the former owner,
            // so the same fall can move relationships differently from player to player.
            const float amount = diplomacy.GetMilitaryActionChange(MilitaryActionType::KilledPlanet, m_entity, bomber, prev);
            diplomacy.ChangeRelationship(bomber, RelationshipChangeType::MilitaryAction, amount);
        }
    }
}

// Picks a direction within the given angle of the wanted one, then scales it by the distance to
// the surface. The angle must stay below a quarter turn. When no mesh is found the length stays
// zero and the offset falls on the planet's centre.
GalaxyPositionOffset IPlanet::GetRandomSurfaceOffset(const Vector3& direction, bool useShieldMesh, float a) const {
    ZV_ASSERT_MSG(a < 1.5707964f, u"angleVarianceInRadians < MathConst::HalfPi()");
    Vector3 d = direction;
    d.Normalize();
    // Starts as the wanted direction itself, which is what remains when there is no core to draw
    // random numbers from.
    Vector3 r = d;
    if (g_Core != nullptr) g_Core->GetRandomStream(0).GetRandomDirectionInCone(r, d, a);
    float length = 0.0f;
    if (useShieldMesh) {
        const IShield* shield = m_entity != nullptr ? m_entity->GetIShieldPtr() : nullptr;
        const Mesh* mesh = shield != nullptr ? shield->GetShieldMesh() : nullptr;
        // The shield is treated as a sphere: its bounding radius holds for every direction, so
        // with a radius of 500 the offset is 500 long wherever it points.
        length = mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
    } else {
        const IMesh* meshPart = m_entity != nullptr ? m_entity->GetIMeshPtr() : nullptr;
        const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
        const ISpatial* spatial = m_entity != nullptr ? m_entity->GetISpatialPtr() : nullptr;
        if (mesh != nullptr) {
            // The hull's distance differs by direction, so the drawn direction and the body's
            // rotation both go in; a body without a spatial part counts as unrotated.
            length = GetMeshSurfaceDistance(*mesh, spatial != nullptr ? spatial->basis.Rot : Matrix33::Identity(), r);
        }
    }
    return GalaxyPositionOffset(1, r * length);
}

void IPlanet::AddAllegiance(float amount) {
    allegiance += amount;
    if (allegiance < 0.0f) {
        allegiance = 0.0f;
    } else {
        allegiance = std::min(allegiance, GetMaxAllegiance());
    }
}

}  // namespace Zorv
