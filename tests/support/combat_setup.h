// What a fight in a headless galaxy needs beyond the registry: a damage section through which
// every attack hits at its plain damage, and a frigate definition built for battle from the
// sample (the sample's values are placeholders: it carries trade cargo, regenerates its
// shields faster than any weapon wears them and its shields can absorb every shot) whose
// meshes carry one weapon point for each of its two weapons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/entity/support/combat/damage_data.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

// Every attack type hits every target type with no armour bonus.
inline void MakeEveryAttackHit(DamageData& data) {
    for (int a = 0; a < DamageData::kAttackTypeCount; ++a) {
        for (int t = 0; t < DamageData::kTargetTypeCount; ++t) data.chanceToHitTargetType[a][t] = 1.0f;
        for (int r = 0; r < DamageData::kArmorTypeCount; ++r) data.damagePercentBonus[a][r] = 1.0f;
    }
}

// The four level rows of one of the sample's per-level values (base, base + 1, ...; all 0
// for a base of 0).
inline std::string SampleLevelRows(int base) {
    std::string rows;
    for (int level = 0; level < 4; ++level) {
        const int value = base == 0 ? 0 : base + level;
        rows += "\tLevel:" + std::to_string(level) + " " + std::to_string(value) + ".000000\n";
    }
    return rows;
}

// The sample frigate as a warship without its ability, with no regeneration and no shield
// mitigation, and its two meshes ("FrigateMesh0", "FrigateMesh1") with forward-facing weapon
// points. Meshes must be real: a mock mesh is never loaded and carries no weapon points.
// Further edits of the sample's text apply after those.
inline void AddWarshipFrigateDefinition(HeadlessGame& game, const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& more = {}) {
    std::vector<std::pair<std::string, std::string>> edits = {
        {"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
        {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""},
        {"HullPointRestoreRate\n" + SampleLevelRows(40), "HullPointRestoreRate\n" + SampleLevelRows(0)},
        {"ShieldPointRestoreRate\n" + SampleLevelRows(50), "ShieldPointRestoreRate\n" + SampleLevelRows(0)},
        {"maxMitigation\n" + SampleLevelRows(70), "maxMitigation\n" + SampleLevelRows(0)}};
    edits.insert(edits.end(), more.begin(), more.end());
    game.AddSampleDefinition(name, "Frigate.entity", edits);
    game.WriteMeshWithPoints("FrigateMesh0.mesh", {"Weapon-0", "Weapon-1"});
    game.WriteMeshWithPoints("FrigateMesh1.mesh", {"Weapon-0", "Weapon-1"});
}

}  // namespace Zorv::Testing
