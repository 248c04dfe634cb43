// The two module kinds that keep cargo ships: the trade port, which earns credits from its
// fleet, and the refinery, which collects metal and crystal from the extractors it serves.
// Their records add the fleet ("cargoShips", "cargoShipRespawnTime") and, for the refinery,
// "resourceExtractors"; their checksums the fleet's and the extractors' terms.
#pragma once

#include <cstdint>

#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/types/planets/planet_module.h"

namespace Zorv {

class PlanetModuleOrbit_TradePortDef;
class PlanetModuleOrbit_RefineryDef;

class PlanetModuleOrbit_TradePort : public PlanetModuleOrbit, public ITradePort {
public:
    explicit PlanetModuleOrbit_TradePort(const PlanetModuleOrbit_TradePortDef* def);

    ZV_ENTITY_PART(TradePort, ITradePort)

    // "baseTradeIncomeRate"; trading while functional (built, alive, not disabled).
    float GetBaseTradeIncome() const override;
    bool IsTradeActive() const override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    void CheckReferencesAfterLoad() override;
    uint32_t ComputeCheckSum() const override;

private:
    const PlanetModuleOrbit_TradePortDef* m_pTradePortDef;
};

class PlanetModuleOrbit_Refinery : public PlanetModuleOrbit, public IRefinery {
public:
    explicit PlanetModuleOrbit_Refinery(const PlanetModuleOrbit_RefineryDef* def);

    ZV_ENTITY_PART(Refinery, IRefinery)

    // Working while functional.
    bool IsRefining() const;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    void CheckReferencesAfterLoad() override;
    uint32_t ComputeCheckSum() const override;
};

}  // namespace Zorv
