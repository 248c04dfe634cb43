// The four kinds of large ship side by side (capital ship, titan, cosmetic ship, frigate), on
// the large-ship game with a weapon type and a frigate type: each kind's maker and a lookup of
// the terms of its checksum line by label.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/cosmetic.h"
#include "game/entity/types/ships/frigate.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv::Testing {

class ShipKindsTest : public LargeShipTest {
protected:
    struct ShipKind {
        const char* name;
        std::function<Entity*(int owner)> create;
        // The term of the first checksum line with the label ("AT", "OD", "WO", ...).
        std::function<uint32_t(Entity&, const char*)> term;
    };

    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("CosmeticA", "Cosmetic.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
    }
    void TearDown() override {
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }

    Frigate* NewFrigate(int owner = 0) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = owner;
        // The second mesh entry names research these games do not have; choosing it reports.
        ReportRecorder quiet;
        frigate->InitializeNewShip(0);
        return frigate;
    }
    Cosmetic* NewCosmetic(int owner = 0) {
        auto* ship = static_cast<Cosmetic*>(game.Create("CosmeticA"));
        ship->playerOwnerIndex = owner;
        ship->name = u"Parade";
        return ship;
    }

    // The labels of the capital ship's line (titans and cosmetic ships share it) and of the
    // frigate's, in their orders.
    static int LabelIndex(const char* const* labels, int count, const char* label) {
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(labels[i], label) == 0) return i;
        }
        ADD_FAILURE() << "no term " << label;
        return 0;
    }
    template <class Ship>
    static uint32_t LargeTerm(Entity& entity, const char* label) {
        static const char* const labels[] = {"Ba", "AC", "AM", "AT", "BO", "BU", "CA", "DA", "IF",
                                             "F",  "HY", "MR", "MO", "MI", "MF", "NA", "OR", "OD",
                                             "PL", "IR", "SPh", "SPa", "SC", "ST", "SU", "WO"};
        uint32_t terms[Ship::kCheckSumTerms];
        static_cast<Ship&>(entity).GetCheckSumTerms(terms);
        return terms[LabelIndex(labels, Ship::kCheckSumTerms, label)];
    }
    static uint32_t FrigateTerm(Entity& entity, const char* label) {
        static const char* const labels[] = {"Ba", "AT", "AC", "AM", "BO", "BU", "DA", "IF", "FO", "HY", "MR", "MO",
                                             "MI", "MF", "OR", "OD", "PL", "IR", "SC", "SPh", "SPa", "SO", "WO", "CM"};
        uint32_t terms[Frigate::kFrigateCheckSumTerms];
        static_cast<Frigate&>(entity).GetFrigateCheckSumTerms(terms);
        return terms[LabelIndex(labels, Frigate::kFrigateCheckSumTerms, label)];
    }

    std::vector<ShipKind> Kinds() {
        return {
            {"capital ship", [this](int owner) -> Entity* { return NewCapitalShip(owner); }, &LargeTerm<CapitalShip>},
            {"titan", [this](int owner) -> Entity* { return NewTitan(owner); }, &LargeTerm<Titan>},
            {"cosmetic", [this](int owner) -> Entity* { return NewCosmetic(owner); }, &LargeTerm<Cosmetic>},
            {"frigate", [this](int owner) -> Entity* { return NewFrigate(owner); }, &FrigateTerm},
        };
    }

    // Copies read from another ship's record name that ship's weapons; they let go of them, so
    // that each weapon is released once, with its own ship.
    static void DropCopiedWeapons(Entity& copy) {
        if (IWeaponOwner* weapons = copy.GetIWeaponOwnerPtr()) weapons->m_Weapons.clear();
    }

    MiscEntityDefNames names;
};

}  // namespace Zorv::Testing
