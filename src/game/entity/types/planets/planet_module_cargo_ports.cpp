/*
 * Puts a cargo interface on top of the shared module and joins the two by chaining: loading,
 * saving, reference checks and checksums run the module's version first and then the cargo part's.
 * A record is therefore the module's rows followed by the cargo rows, and reading must keep the
 * order that writing used. Trading and refining both depend on the module's functional state.
 */
#include "game/entity/types/planets/planet_module_cargo_ports.h"

#include "game/entity/types/planets/planet_module_defs.h"

namespace Zorv {

// The cargo part points into the definition instead of copying it, so the definition must outlive
// the module; a null one is passed on as null.
PlanetModuleOrbit_TradePort::PlanetModuleOrbit_TradePort(const PlanetModuleOrbit_TradePortDef* def)
    : PlanetModuleOrbit(def), ITradePort(def != nullptr ? &def->tradePort : nullptr, this), m_pTradePortDef(def) {}

float PlanetModuleOrbit_TradePort::GetBaseTradeIncome() const {
    return m_pTradePortDef != nullptr ? m_pTradePortDef->baseTradeIncomeRate : 0.0f;
}

bool PlanetModuleOrbit_TradePort::IsTradeActive() const { return GetFunctionalState() == FunctionalState::Functional; }

void PlanetModuleOrbit_TradePort::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    ReadTradePortContents(archive);
}

void PlanetModuleOrbit_TradePort::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    WriteTradePortContents(archive);
}

void PlanetModuleOrbit_TradePort::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
    GetCargoShipController().CheckReferencesAfterLoad();
}

uint32_t PlanetModuleOrbit_TradePort::ComputeCheckSum() const {
    // The unsigned sum wraps instead of overflowing: 0xFFFFFFFF plus a term of 2 gives 1.
    return PlanetModuleOrbit::ComputeCheckSum() + GetTradePortCheckSum();
}

PlanetModuleOrbit_Refinery::PlanetModuleOrbit_Refinery(const PlanetModuleOrbit_RefineryDef* def)
    : PlanetModuleOrbit(def), IRefinery(def != nullptr ? &def->refinery : nullptr, this) {}

bool PlanetModuleOrbit_Refinery::IsRefining() const { return GetFunctionalState() == FunctionalState::Functional; }

void PlanetModuleOrbit_Refinery::Read(Archive& archive) {
    PlanetModuleOrbit::Read(archive);
    ReadRefineryContents(archive);
}

void PlanetModuleOrbit_Refinery::Write(Archive& archive) {
    PlanetModuleOrbit::Write(archive);
    WriteRefineryContents(archive);
}

void PlanetModuleOrbit_Refinery::CheckReferencesAfterLoad() {
    PlanetModuleOrbit::CheckReferencesAfterLoad();
    CheckRefineryReferencesAfterLoad();
}

uint32_t PlanetModuleOrbit_Refinery::ComputeCheckSum() const {
    return PlanetModuleOrbit::ComputeCheckSum() + GetRefineryCheckSum();
}

}  // namespace Zorv
