/*
 * Turns what a player owns into rates per second and the rates into payments. Update clears the
 * rates, has them summed from the possessions, then works out smuggling, which needs the finished
 * trade rate, and capital-ship income. The Apply methods multiply the stored rates by the elapsed
 * seconds and add the result to the owner's resources, so they pay whatever the last Update left.
 * Income loss and the difficulty factor are applied when a rate is read or paid and are never
 * stored in it. Without an owner the rates stay at 0 and nothing is paid.
 */
#include "game/player/player_economy_rates.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {
using RT = ResearchFloatModifierType;
}  // namespace

float PlayerEconomyRates::GetAIDifficultyIncomeFactor(int difficulty) {
    switch (difficulty) {
        case PlayerAIDifficulty::Easy: return 0.95f;
        case PlayerAIDifficulty::Medium: return 1.0f;
        case PlayerAIDifficulty::Hard: return 2.0f;
        case PlayerAIDifficulty::Unfair: return 3.06f;
        case PlayerAIDifficulty::Nightmare: return 5.35f;
        case PlayerAIDifficulty::Impossible: return 7.0f;
        default: ZV_ASSERT_MSG(false, u"false"); return 1.0f;
    }
}

// Every case without a usable difficulty gives 1, so callers can multiply without checking. The
// index is tested before it selects a setup slot, since only normal players have one.
float PlayerEconomyRates::IncomeFactor() const {
    if (owner == nullptr || !owner->IsPlayerAIControlActive()) return 1.0f;
    const int index = owner->GetIndex();
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return 1.0f;
    const PlayerSystem* players = owner->GetPlayerSystem();
    if (players == nullptr) return 1.0f;
    return GetAIDifficultyIncomeFactor(players->playerSetup.slots[index].aiDifficulty);
}

// The research value is a fraction of the rate: a loss of 0.25 turns a rate of 8 into 6. The
// stored rate is not changed, so applying the loss twice to one amount would be the caller's
// mistake.
float PlayerEconomyRates::ApplyIncomeLoss(float rate, bool applyLoss) const {
    if (!applyLoss || owner == nullptr) return rate;
    return rate - rate * owner->GetResearch().GetResearchFloatModifier(RT::IncomePercLost);
}

// Both rates are cleared first, so a total of 0 leaves no smuggling. With T = 0.8, v = 0.2 and a
// total trade of 100, the share is 0.2 / (0.8 / 0.4) = 0.1 and the income 10. The loss is taken
// from this player's own trade alone, here 0.4 of it.
void PlayerEconomyRates::ApplySmuggling(float T, float v, float totalTrade) {
    smugglingIncomeRate = 0.0f;
    smugglingLossRate = 0.0f;
    if (T <= 0.0f) return;
    // Together the smugglers never take more than 0.4 of the trade.
    const float share = T > 0.4f ? v / (T / 0.4f) : v;
    smugglingIncomeRate = share * totalTrade;
    smugglingLossRate = std::min(0.4f, T) * tradeNetworkIncomeRate;
}

// The rates are cleared before the owner is checked, so an object without an owner ends at 0 and
// not with old values. The clearing is also needed because the possession walks only add.
void PlayerEconomyRates::Update(int nonMinorFactionCapitalShipCount) {
    planetTaxIncomeRate = planetUpkeepRate = starBaseTaxIncomeRate = capitalShipIncomeRate = 0.0f;
    tradeNetworkIncomeRate = smugglingIncomeRate = smugglingLossRate = 0.0f;
    metalExtractionRate = crystalExtractionRate = metalRefineryIncomeRate = crystalRefineryIncomeRate = 0.0f;
    if (owner == nullptr) return;
    const PlayerSystem* players = owner->GetPlayerSystem();
    const float s = players != nullptr ? players->economyOptions.incomeRateGameSpeedScalar : 1.0f;
    AddPossessionRates(s);
    // After the trade rate, which the smugglers take their share of.
    UpdateSmuggling();
    const float capitalShipTax = owner->GetResearch().GetResearchFloatModifier(RT::CapitalShipTaxIncome);
    // Without the research the rate keeps the 0 set above. With a research value of 0.5, four
    // ships give 2 before the speed factor.
    if (capitalShipTax > 0.0f) {
        capitalShipIncomeRate =
            static_cast<float>(nonMinorFactionCapitalShipCount) * capitalShipTax * AdjustmentFactor(s);
    }
}

// Income is booked before upkeep, so credits earned in this step can pay the upkeep of the same
// step.
void PlayerEconomyRates::ApplyCreditIncome(float elapsed) {
    if (owner == nullptr) return;
    float tax = ApplyIncomeLoss(planetTaxIncomeRate, true) * elapsed;
    // Only planet tax gets the difficulty factor; starbase, capital-ship and trade income do not.
    // A tax rate of 10 with a loss of 0.1 over 0.5 seconds gives 4.5, which Hard doubles to 9.
    if (tax > 0.0f) tax *= IncomeFactor();
    owner->AddResource(Resource::Credits, ResourceChangeContext::GainedFromPlanetIncome,
                       tax + ApplyIncomeLoss(starBaseTaxIncomeRate, true) * elapsed +
                           ApplyIncomeLoss(capitalShipIncomeRate, true) * elapsed);
    owner->AddResource(Resource::Credits, ResourceChangeContext::GainedFromCargoShip,
                       ApplyIncomeLoss(tradeNetworkIncomeRate, true) * elapsed);
    const float upkeep = planetUpkeepRate * elapsed;
    // The charge is limited to the credits at hand: an upkeep of 3 with 2 credits left takes 2,
    // and the rest is not carried over as a debt.
    owner->AddResource(Resource::Credits, ResourceChangeContext::LostToPlanetIncome,
                       -std::min(upkeep, owner->GetResource(Resource::Credits, 0)));
}

void PlayerEconomyRates::ApplyExtractionIncome(int resource, float elapsed) {
    if (owner == nullptr) return;
    if (resource != Resource::Metal && resource != Resource::Crystal) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    // The loss comes off inside GetExtractionRate, so it must not be applied to the amount again.
    float amount = GetExtractionRate(resource, true) * elapsed;
    if (amount > 0.0f) amount *= IncomeFactor();
    owner->AddResource(resource, ResourceChangeContext::GainedFromResourceAsteroid, amount);
}

// Unlike extraction, refinery income gets no difficulty factor.
void PlayerEconomyRates::ApplyRefineryIncome(int resource, float elapsed) {
    if (owner == nullptr) return;
    if (resource != Resource::Metal && resource != Resource::Crystal) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    owner->AddResource(resource, ResourceChangeContext::GainedFromCargoShip,
                       GetRefineryIncomeRate(resource, true) * elapsed);
}

float PlayerEconomyRates::GetIncomeRate(int resource, bool applyLoss) const {
    if (resource == Resource::Credits) {
        // The buff credits are a sum over a minute, so 30 of them count as 0.5 per second. Neither
        // they nor the upkeep are reduced by the income loss.
        const float buffCredits = owner != nullptr ? owner->buffCreditsThisMinute / 60.0f : 0.0f;
        return ApplyIncomeLoss(planetTaxIncomeRate, applyLoss) - planetUpkeepRate +
               ApplyIncomeLoss(tradeNetworkIncomeRate, applyLoss) + ApplyIncomeLoss(starBaseTaxIncomeRate, applyLoss) +
               ApplyIncomeLoss(capitalShipIncomeRate, applyLoss) + buffCredits +
               ApplyIncomeLoss(smugglingIncomeRate, applyLoss) - ApplyIncomeLoss(smugglingLossRate, applyLoss);
    }
    if (resource == Resource::Metal || resource == Resource::Crystal) {
        return GetExtractionRate(resource, applyLoss) + GetRefineryIncomeRate(resource, applyLoss);
    }
    // Any other resource gives 0 without an assertion, unlike the two getters below.
    return 0.0f;
}

float PlayerEconomyRates::GetExtractionRate(int resource, bool applyLoss) const {
    if (resource == Resource::Metal) return ApplyIncomeLoss(metalExtractionRate, applyLoss);
    if (resource == Resource::Crystal) return ApplyIncomeLoss(crystalExtractionRate, applyLoss);
    ZV_ASSERT_MSG(false, u"false");
    return 0.0f;
}

float PlayerEconomyRates::GetRefineryIncomeRate(int resource, bool applyLoss) const {
    if (resource == Resource::Metal) return ApplyIncomeLoss(metalRefineryIncomeRate, applyLoss);
    if (resource == Resource::Crystal) return ApplyIncomeLoss(crystalRefineryIncomeRate, applyLoss);
    ZV_ASSERT_MSG(false, u"false");
    return 0.0f;
}

// Adds one checksum per rate, with unsigned wraparound on overflow. The owner pointer is left out
// because an address differs between runs; a new rate has to be added to this list to be covered.
uint32_t PlayerEconomyRates::GetCheckSum() const {
    uint32_t sum = 0;
    for (float v : {planetTaxIncomeRate, planetUpkeepRate, starBaseTaxIncomeRate, capitalShipIncomeRate,
                    tradeNetworkIncomeRate, smugglingIncomeRate, smugglingLossRate, metalExtractionRate,
                    crystalExtractionRate, metalRefineryIncomeRate, crystalRefineryIncomeRate}) {
        sum += CheckSum::Fletcher32(v);
    }
    return sum;
}

}  // namespace Zorv
