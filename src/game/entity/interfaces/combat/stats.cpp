/*
 * Keeps an entity's running totals and its recently dealt damage, and saves and checksums them.
 * The static functions find the record through GetStatsOf, so a fighter without its own record
 * counts for its squad, and an entity with neither is passed over. Reading, writing and the
 * checksum cover the same fields and must be changed together.
 */
#include "game/entity/interfaces/combat/stats.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/fighter.h"

namespace Zorv {
namespace {

bool IsStat(int stat) { return stat >= 0 && stat < IStats::StatType::Count; }

}  // namespace

const Char* IStats::StatType::ToString(int value) {
    // The order must follow the StatType indices, because the value picks the name. The names are
    // also the archive keys, so changing one changes what a save is read by.
    static const Char* const kNames[] = {u"NumFightersBuilt",     u"NumFightersLost",   u"ShieldDamageTaken",
                                         u"HullDamageTaken",      u"ShieldDamageDone",  u"HullDamageDone",
                                         u"NumFightersKilled",    u"NumFrigatesKilled", u"NumCapitalShipsKilled",
                                         u"NumModulesKilled",     u"NumStarBasesKilled"};
    if (IsStat(value)) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

IStats::IStats() {
    for (int i = 0; i < StatType::Count; ++i) stats[i] = 0.0f;
}

IStats* IStats::GetStatsOf(Entity* entity) {
    if (entity == nullptr) return nullptr;
    if (IStats* own = entity->GetIStatsPtr()) return own;
    // The squad is asked only when the fighter has no record of its own.
    if (const IFighter* fighter = entity->GetIFighterPtr(); fighter != nullptr && fighter->squad != nullptr) {
        return fighter->squad->GetIStatsPtr();
    }
    return nullptr;
}

void IStats::AddStat(int stat, float amount) {
    ZV_ASSERT_MSG(IsStat(stat), u"stat inside the statistics");
    if (IsStat(stat)) stats[stat] += amount;
}

void IStats::AddRecentDamage(float amount) {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    // Damage gathers in the back buffer until the window has passed, then moves to the front. With
    // a window of 10 and a start at 100, hits of 50 at 101 and 30 at 104 make 80; a hit of 20 at
    // 112 moves 80 to the front and starts the back again at 20. The buffers change over only when
    // damage is added, so the front value stays until then.
    if (now - recentDamageTime > kRecentDamageWindow) {
        recentDamageDoneFrontBuffer = recentDamageDoneBackBuffer;
        recentDamageDoneBackBuffer = 0.0f;
        recentDamageTime = now;
    }
    recentDamageDoneBackBuffer += amount;
}

void IStats::AddDamageStats(Entity* target, Entity* attacker, int targetStat, int attackerStat, float amount) {
    if (IStats* own = GetStatsOf(target)) own->AddStat(targetStat, amount);
    // The two sides are independent: a target without a record does not cost the attacker its
    // credit. Only the attacker's side feeds the recent damage.
    if (IStats* other = GetStatsOf(attacker)) {
        other->AddStat(attackerStat, amount);
        other->AddRecentDamage(amount);
    }
}

void IStats::IncrementStat(Entity* entity, int stat) {
    if (IStats* own = GetStatsOf(entity)) own->AddStat(stat, 1.0f);
}

float IStats::GetStat(int stat) const {
    ZV_ASSERT_MSG(IsStat(stat), u"stat inside the statistics");
    // An index out of range is reported and reads as zero.
    return IsStat(stat) ? stats[stat] : 0.0f;
}

void IStats::ReadContents(Archive& archive) {
    for (int i = 0; i < StatType::Count; ++i) archive.ReadFloat(StatType::ToString(i), stats[i]);
    archive.ReadFloat(u"recentDamageDoneBackBuffer", recentDamageDoneBackBuffer);
    archive.ReadFloat(u"recentDamageDoneFrontBuffer", recentDamageDoneFrontBuffer);
    archive.ReadFloat(u"recentDamageTime", recentDamageTime);
}

void IStats::WriteContents(Archive& archive) const {
    for (int i = 0; i < StatType::Count; ++i) archive.WriteFloat(StatType::ToString(i), stats[i]);
    archive.WriteFloat(u"recentDamageDoneBackBuffer", recentDamageDoneBackBuffer);
    archive.WriteFloat(u"recentDamageDoneFrontBuffer", recentDamageDoneFrontBuffer);
    archive.WriteFloat(u"recentDamageTime", recentDamageTime);
}

uint32_t IStats::GetCheckSum() const {
    // The parts are added as unsigned numbers, so overflow simply wraps around and the order of
    // adding does not affect the result.
    uint32_t sum = 0;
    for (int i = 0; i < StatType::Count; ++i) sum += CheckSum::Fletcher32(stats[i]);
    sum += CheckSum::Fletcher32(recentDamageTime);
    sum += CheckSum::Fletcher32(recentDamageDoneFrontBuffer);
    sum += CheckSum::Fletcher32(recentDamageDoneBackBuffer);
    return sum;
}

}  // namespace Zorv
