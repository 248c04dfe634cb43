// A player's income and extraction rates per second of game time, recomputed from its
// possessions by every player update, and the payment of that income into its economy.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "game/core/game_save_system.h"

namespace Zorv {

class Entity;
class IPlayer;

class PlayerEconomyRates : public Archivable {
public:
    // Saved games before this version carry no smuggling rates.
    static constexpr int kSmugglingRatesVersion = 39;

    explicit PlayerEconomyRates(IPlayer* owner_ = nullptr) : owner(owner_) {}

    // The income factor of a computer player's difficulty (Easy 0.95 ... Impossible 7.0); any
    // other value reports "false" and gives 1.
    static float GetAIDifficultyIncomeFactor(int difficulty);

    // Sets every rate to 0, then the smuggling rates from the players' smuggling values and
    // trade rates (the ten normal players of the player system), and the capital-ship income
    // from the number of the player's capital ships that belong to no minor faction, after
    // the shares of the player's planets, trade ports, starbases, extractor planets and
    // refineries (AddPossessionRates).
    void Update(int nonMinorFactionCapitalShipCount);
    // The walks of the player's owned lists, s being the galaxy's income speed: each planet's
    // tax ((rate × base + bonus) × allegiance × corruption × minor-faction scalar + upgrade
    // bonus) × F(s), times the share not stolen while it is not negative, as tax or, when
    // negative, as upkeep; each trade port's trade income; each starbase's tax; each
    // extractor planet's metal and crystal for this player; each refinery's metal and crystal.
    void AddPossessionRates(float s);
    // The extraction and refinery rates alone, recomputed from the extractor planets and
    // refineries the player owns now (after one of them changed hands).
    void RefreshExtractionAndRefineryRates();
    // Which extractors each of the player's refineries serves: those of the player at the
    // refinery's own planet, then at every planet one phase lane away; every asteroid of the
    // player's extractors counts the refineries it serves (counted from 0 anew).
    void RebuildRefineryNetwork();
    // The player's extractors at the planet join the refinery's list, each asteroid counting
    // one more refinery.
    void AssignPlanetExtractorsToRefinery(Entity* refinery, const Entity* planet);
    // One planet's tax at the income speed s, as AddPossessionRates counts it: negative for a
    // planet that costs upkeep.
    static float GetPlanetTaxIncome(const Entity* planet, float s);
    // A starbase's tax: its Population upgrade times the base tax rate per population, scaled
    // in a gravity well by the owner's tax-rate research (and the enemy-in-well research while
    // the owner sees armed enemies there).
    static float GetStarBaseTaxIncome(const Entity* starBase, const IPlayer* owner);
    // The smuggling step alone: T the sum of the ten smuggling values, v this player's,
    // totalTrade the sum of the ten trade rates.
    void ApplySmuggling(float T, float v, float totalTrade);
    // The sum of the "smugglingPercent" of the current Smuggler stage of the player's planets.
    float GetSmugglingValue() const;
    // The smuggling step over the ten normal players of the player system: their smuggling
    // values and their trade rates as they stand (players updated later still hold the rates
    // of their previous update).
    void UpdateSmuggling();

    // Credits for the elapsed seconds: taxes (a computer player's by its difficulty factor),
    // starbase and capital-ship income, trade, then the planets' upkeep (never below 0 credits).
    void ApplyCreditIncome(float elapsed);
    // Metal or crystal from extraction (a computer player's by its difficulty factor); another
    // resource reports "false" and adds nothing.
    void ApplyExtractionIncome(int resource, float elapsed);
    // Refinery metal, then crystal, under "GainedFromCargoShip".
    void ApplyRefineryIncome(int resource, float elapsed);

    // A rate after the player's income loss when applyLoss.
    float ApplyIncomeLoss(float rate, bool applyLoss) const;
    float GetIncomeRate(int resource, bool applyLoss) const;
    float GetExtractionRate(int resource, bool applyLoss) const;
    float GetRefineryIncomeRate(int resource, bool applyLoss) const;

    uint32_t GetCheckSum() const;

    // The eleven rates; a reader of a saved game older than the smuggling version keeps the
    // two smuggling rates as they are.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"planetTaxIncomeRate", planetTaxIncomeRate);
        io.Float(u"planetUpkeepRate", planetUpkeepRate);
        io.Float(u"tradeNetworkIncomeRate", tradeNetworkIncomeRate);
        // Gated on the saved game being read, not on the archive's own format version.
        const int version = g_SaveGameVersion;
        if (!Io::Reading || version == -1 || version >= kSmugglingRatesVersion) {
            io.Float(u"smugglingIncomeRate", smugglingIncomeRate);
            io.Float(u"smugglingLossRate", smugglingLossRate);
        }
        io.Float(u"starBaseTaxIncomeRate", starBaseTaxIncomeRate);
        io.Float(u"capitalShipIncomeRate", capitalShipIncomeRate);
        io.Float(u"metalExtractionRate", metalExtractionRate);
        io.Float(u"crystalExtractionRate", crystalExtractionRate);
        io.Float(u"metalRefineryIncomeRate", metalRefineryIncomeRate);
        io.Float(u"crystalRefineryIncomeRate", crystalRefineryIncomeRate);
    }

    IPlayer* owner;
    float planetTaxIncomeRate = 0.0f;
    float planetUpkeepRate = 0.0f;
    float starBaseTaxIncomeRate = 0.0f;
    float capitalShipIncomeRate = 0.0f;
    float tradeNetworkIncomeRate = 0.0f;
    float smugglingIncomeRate = 0.0f;
    float smugglingLossRate = 0.0f;
    float metalExtractionRate = 0.0f;
    float crystalExtractionRate = 0.0f;
    float metalRefineryIncomeRate = 0.0f;
    float crystalRefineryIncomeRate = 0.0f;

private:
    // The difficulty factor when the player is a computer player of a normal slot, else 1.
    float IncomeFactor() const;
    void AddExtractionAndRefineryRates();
};

}  // namespace Zorv
