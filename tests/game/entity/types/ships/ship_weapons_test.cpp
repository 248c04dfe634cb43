// The attacker and weapon-owner parts of the large ships: the queries, the weapons a new
// capital ship, titan and frigate creates, the attacker's row (after the antimatter, a
// frigate's after its level) and the weapons' rows of each saved record with their checksum
// terms, and the weapons released with the ship.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "support/report_recorder.h"
#include "ship_kinds_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Walks the fixture's ship kinds, and a capital ship and a titan on their own, through their
// attacker and weapon-owner interfaces. A kind carries its name, a function that makes the ship
// and one that gives a single named checksum term, so one loop body serves them all. Weapons are
// made under a ReportRecorder whose scope closes before the expectations; the record test opens
// another that must stay empty through the reloads. That test needs its order: weapons, changed
// attack settings, writing, then reading into further ships of the same kind.
class ShipWeaponsTest : public Testing::ShipKindsTest {};

TEST_F(ShipWeaponsTest, EveryShipKindAnswersItsAttackerAndWeaponOwner) {
    for (const ShipKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Entity* ship = kind.create(0);
        IAttacker* attacker = ship->GetIAttackerPtr();
        IWeaponOwner* weapons = ship->GetIWeaponOwnerPtr();
        // ASSERT ends the whole test, not just this pass of the loop, so a missing interface is
        // not dereferenced below and the remaining kinds go unchecked.
        ASSERT_NE(attacker, nullptr);
        ASSERT_NE(weapons, nullptr);
        EXPECT_EQ(attacker->GetOwner(), ship);
        EXPECT_EQ(weapons->GetOwner(), ship);
        EXPECT_TRUE(attacker->CanMoveToAttack());
        // The main attack type is the weapons' own.
        EXPECT_EQ(attacker->GetAttackType(), weapons->GetDefinition()->mainAttackType);
    }
    CapitalShip* ship = NewCapitalShip();
    // Both interfaces have a GetDefinition, so each call names its base. Comparing addresses shows
    // that the parts are those inside the ship's own definition, not copies.
    EXPECT_EQ(ship->IAttacker::GetDefinition(), &ship->GetShipDef()->attacker);
    EXPECT_EQ(ship->IWeaponOwner::GetDefinition(), &ship->GetShipDef()->weaponOwner);
}

TEST_F(ShipWeaponsTest, NewCapitalShipsAndTitansCreateTheirWeaponsOnTheirMesh) {
    CapitalShip* ship = NewCapitalShip();
    {
        ReportRecorder quiet;
        ship->InitializeNewShip();
    }
    Titan* titan = NewTitan();
    {
        ReportRecorder quiet;
        titan->OnCreated();
    }
    for (IWeaponOwner* owner : {static_cast<IWeaponOwner*>(ship), static_cast<IWeaponOwner*>(titan)}) {
        EXPECT_TRUE(owner->m_IsSetup);
        ASSERT_EQ(owner->m_Weapons.size(), owner->GetDefinition()->weapons.size());
        // An empty weapon list in the definition would satisfy the size comparison and skip the
        // loop, so at least one weapon is required.
        EXPECT_FALSE(owner->m_Weapons.empty());
        for (Entity* weapon : owner->m_Weapons) {
            ASSERT_NE(weapon->GetIWeaponPtr(), nullptr);
            EXPECT_EQ(weapon->GetIWeaponPtr()->m_pOwner, owner->GetOwner());
        }
        // The weapon points come from the layout of the current mesh entry.
        EXPECT_NE(owner->GetWeaponOwnerMeshDefData(), nullptr);
    }
    EXPECT_EQ(LargeTerm<CapitalShip>(*ship, "WO"), static_cast<uint32_t>(ship->m_Weapons.size()));
    EXPECT_EQ(LargeTerm<Titan>(*titan, "WO"), static_cast<uint32_t>(titan->m_Weapons.size()));
    // Released with the ship, the weapons leave the galaxy with it.
    const int before = game.GetGalaxy().GetEntityListOfType(EntityType::Weapon).Size();
    // Taken before the release, as the ship must not be used afterwards. The titan's weapons stay
    // listed, hence a difference and not zero: with 3 on the ship and 2 on the titan, 5 becomes 2.
    const int count = static_cast<int>(ship->m_Weapons.size());
    game.GetGalaxy().ReleaseEntity(ship);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Weapon).Size(), before - count);
}

TEST_F(ShipWeaponsTest, TheAttackerAndWeaponRowsStandInEachRecordAndReloadWithAnEqualChecksum) {
    for (const ShipKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Entity* ship = kind.create(0);
        IWeaponOwner* weapons = ship->GetIWeaponOwnerPtr();
        {
            ReportRecorder quiet;
            weapons->CreateWeapons(true);
        }
        IAttacker* attacker = ship->GetIAttackerPtr();
        const uint32_t fresh = attacker->GetCheckSum();
        EXPECT_EQ(kind.term(*ship, "AT"), fresh);
        attacker->SetAutoAttackEnabled(false);
        attacker->SetAutoAttackRange(AutoAttackRange::LocalArea);
        EXPECT_NE(attacker->GetCheckSum(), fresh);
        EXPECT_EQ(kind.term(*ship, "AT"), attacker->GetCheckSum());
        EXPECT_EQ(kind.term(*ship, "WO"), static_cast<uint32_t>(weapons->m_Weapons.size()));
        EXPECT_NE(weapons->m_Weapons.size(), 0u);

        auto* archive = ship->GetIArchivePtr();
        const std::string text = game.RecordText([&](Archive& a) { archive->Write(a); });
        const bool frigate = std::string(kind.name) == "frigate";
        // The frigate's pattern takes in the BankTargets line, so it is found only where the level
        // stands directly before it; the match begins 9 characters ahead of that line.
        const size_t before = text.find(frigate ? "\nlevel 0\nBankTargets:0\n" : "CurrentAntiMatter ");
        const size_t bank = text.find("BankTargets:0\n");
        const size_t user = text.find("m_UserTarget\n\tentityID -1\n");
        const size_t list = text.find("Weapons\n\tNumEntites " + std::to_string(weapons->m_Weapons.size()) + "\n");
        const size_t setup = text.find("IsSetup TRUE\n");
        const size_t after = text.find(frigate ? "\noldMeshNameIndex" : "\ndefIndex");
        // npos is the largest size_t, so a missing last key would still pass the final order
        // check; the positions are therefore asserted first.
        for (size_t at : {before, bank, user, list, setup, after}) ASSERT_NE(at, std::string::npos) << text;
        EXPECT_LT(before, bank);
        EXPECT_LT(bank, user);
        EXPECT_LT(user, list);
        EXPECT_LT(list, setup);
        EXPECT_LT(setup, after);

        Entity* second = kind.create(0);
        Entity* third = kind.create(0);
        ReportRecorder reports;
        EXPECT_TRUE(game.RecordRoundTrips(*archive, *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        EXPECT_EQ(third->GetIAttackerPtr()->GetAutoAttackRange(), static_cast<int>(AutoAttackRange::LocalArea));
        EXPECT_FALSE(third->GetIAttackerPtr()->IsAutoAttackEnabled());
        // The lists hold Entity pointers, so equality means the reloaded ship names the very
        // weapons of the first ship and not new ones.
        EXPECT_EQ(third->GetIWeaponOwnerPtr()->m_Weapons, weapons->m_Weapons);
        EXPECT_TRUE(third->GetIWeaponOwnerPtr()->m_IsSetup);

        Entity* loaded = kind.create(0);
        // Binary, because the text form keeps six decimals and a rounded float could change the
        // checksum.
        game.ReadRecord(game.RecordText([&](Archive& a) { archive->Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->GetIArchivePtr()->Read(a); });
        EXPECT_EQ(loaded->GetICheckSumPtr()->ComputeCheckSum(), ship->GetICheckSumPtr()->ComputeCheckSum());
        EXPECT_EQ(game.CheckSumLine(*loaded->GetICheckSumPtr()), game.CheckSumLine(*ship->GetICheckSumPtr()));
        EXPECT_TRUE(reports.IsEmpty());
        // The copies refer to the first ship's weapons, so they give up their lists before the
        // next kind is made.
        for (Entity* copy : {second, third, loaded}) DropCopiedWeapons(*copy);
    }
}

}  // namespace
}  // namespace Zorv
