/*
 * Runs the culture contest along a connection between two planets and stores its state. Each
 * direction has its own record of rates and points: UpdateLeader turns the rates into a change of
 * the leader's points, and ResolveCultureLimit then weighs the two leaders against each other. The
 * rates have to be filled in before UpdateLeader, and previous points saved before it changes
 * them. Reading and writing use the same field order, and the end points are checked separately
 * after a load.
 */
#include "game/entity/interfaces/planets/planet_connection.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_rule_constants.h"

namespace Zorv {
namespace {

const Char* const kConnectionTypeNames[] = {u"PhaseLane", u"Wormhole"};
static_assert(sizeof(kConnectionTypeNames) / sizeof(kConnectionTypeNames[0]) == PlanetConnectionType::Count);

using Info = IPlanetConnection::PlayerCultureInfo;

// The wrapper receives the address of the end pointer rather than its value, so that reading can
// set the connection's own member.
void ReadReference(Archive& archive, const Char* key, Entity** target) {
    ArchivableEntityPtr reference(u"entityID", target);
    archive.ReadObject(key, reference);
}

void WriteReference(Archive& archive, const Char* key, const Entity* source) {
    const Entity* const value = source;
    ArchivableEntityPtr reference(u"entityID", &value);
    archive.WriteObject(key, reference);
}

// A missing end counts as 0, so the checksum can be taken on a connection with no ends.
uint32_t IdOf(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }

}  // namespace

const Char* PlanetConnectionType::ToString(int value) { return ZV_ENUM_NAME(kConnectionTypeNames, value); }
const EnumNames PlanetConnectionType::kNames = {&PlanetConnectionType::ToString, PlanetConnectionType::Count,
                                                "PlanetConnectionType"};

// Reads as many entries as the archive announces, not as many as the table holds, so that
// leaderIndex is read from the right place. With a count of 12, entries 10 and 11 land in the
// scratch object; with a count of 8, entries 8 and 9 keep the values they had.
void IPlanetConnection::PlayerCultureInfoWithLeader::ReadContents(Archive& archive) {
    int count = 0;
    archive.ReadInt(u"playerCultureInfoCount", count);
    ZV_ASSERT_MSG(count == kPlayerCount, u"elementCount == data->Size()");
    for (int i = 0; i < count; ++i) {
        // A damaged count can be very large, so the loop stops as soon as the archive reports
        // failure.
        if (archive.HasFailed()) break;
        Info scratch;
        archive.ReadObject(u"playerCultureInfo", i < kPlayerCount ? entries[i] : scratch);
    }
    archive.ReadInt(u"leaderIndex", leaderIndex);
}

void IPlanetConnection::PlayerCultureInfoWithLeader::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerCultureInfoCount", kPlayerCount);
    for (Info& info : entries) archive.WriteObject(u"playerCultureInfo", info);
    archive.WriteInt(u"leaderIndex", leaderIndex);
}

// The sums are unsigned and wrap on overflow, so a leader index of -1 simply lowers the result by
// 1 modulo 2^32.
uint32_t IPlanetConnection::PlayerCultureInfoWithLeader::GetCheckSum() const {
    uint32_t sum = 0;
    for (const Info& info : entries) {
        sum += CheckSum::Fletcher32(info.cultureRate) + CheckSum::Fletcher32(info.culturePoints) +
               CheckSum::Fletcher32(info.prevCulturePoints) + static_cast<uint32_t>(info.playerIndex);
    }
    return sum + static_cast<uint32_t>(leaderIndex);
}

Info* IPlanetConnection::PlayerCultureInfoWithLeader::GetLeader() {
    return leaderIndex >= 0 && leaderIndex < kPlayerCount ? &entries[leaderIndex] : nullptr;
}

const Info* IPlanetConnection::PlayerCultureInfoWithLeader::GetLeader() const {
    return leaderIndex >= 0 && leaderIndex < kPlayerCount ? &entries[leaderIndex] : nullptr;
}

// Points and leader are kept. UpdateLeader treats a direction whose rates are all 0 as unpushed,
// so new rates must be entered between this call and that one.
void IPlanetConnection::ResetCultureRates(PlayerCultureInfoWithLeader& record) {
    for (Info& info : record.entries) info.cultureRate = 0.0f;
}

// Has to run before UpdateLeader in a pass, or the saved values would already include that pass's
// change.
void IPlanetConnection::SavePrevCulturePoints(PlayerCultureInfoWithLeader& record) {
    for (Info& info : record.entries) info.prevCulturePoints = info.culturePoints;
}

// Chooses a rate of change from the players' culture rates and applies it to the leader alone.
// With rates 3 and 1 and the stronger player leading, the rate is 9 / 4 = 2.25. If the weaker one
// leads, it is 1 - 3 = -2, and the stronger player takes over only in a later pass, after the
// leader has dropped below 0 points.
void IPlanetConnection::UpdateLeader(PlayerCultureInfoWithLeader& record, float elapsed, float referenceLength,
                                     float decayRate) const {
    float total = 0.0f;
    int best = -1;
    float maxRate = 0.0f;
    for (int i = 0; i < kPlayerCount; ++i) {
        const float r = record.entries[i].cultureRate;
        total += r;
        // The strict comparison gives a tie to the lower player index, and a player with no
        // positive rate is never picked.
        if (r > 0.0f && r > maxRate) {
            maxRate = r;
            best = i;
        }
    }
    // Turns an index outside the table into -1, so the branches below can index entries with
    // leaderIndex after testing only for -1.
    if (record.GetLeader() == nullptr) record.leaderIndex = -1;
    float rate = 0.0f;
    if (best == -1) {
        // Nobody pushes: the decay rate is added as it stands, so it lowers the points only when
        // it is negative. Without a leader it has no effect.
        rate = decayRate;
    } else if (record.leaderIndex == -1) {
        record.leaderIndex = best;
        rate = maxRate * maxRate / total;
    } else if (best == record.leaderIndex) {
        // The leader's rate is scaled by its share of all rates, so weaker rivals slow its gain
        // without reversing it.
        rate = maxRate * maxRate / total;
    } else {
        // The rate is 0 when the leader ties with a best player of lower index; the leader then
        // neither gains nor loses.
        rate = record.entries[record.leaderIndex].cultureRate - maxRate;
        ZV_ASSERT_MSG(rate <= 0.0f, u"leaderRate <= 0.f");
    }
    if (Info* leader = record.GetLeader()) {
        // A lane twice the reference length moves points at half speed. The test also avoids a
        // division by zero.
        const float speed = length > 0.0f ? referenceLength / length : 0.0f;
        leader->culturePoints += speed * rate * elapsed;
        // Exactly 0 points still keeps the lead. Once the index is -1, the loop below also clears
        // the fallen leader's negative points.
        if (leader->culturePoints < 0.0f) record.leaderIndex = -1;
    }
    for (int i = 0; i < kPlayerCount; ++i) {
        if (i != record.leaderIndex) record.entries[i].culturePoints = 0.0f;
    }
}

// The galaxy is found through end A. Without it, or before the constants have started up, the
// reference length stays 0: the speed is then 0 and points stand still, though an unled lane can
// still gain a leader.
void IPlanetConnection::UpdateLeader(PlayerCultureInfoWithLeader& record, float elapsed) const {
    float referenceLength = 0.0f;
    const Galaxy* galaxy = endA != nullptr ? endA->GetGalaxy() : nullptr;
    if (galaxy != nullptr && g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
        referenceLength = g_GameplayConstants->GetCultureSpeedData(*galaxy).cultureConnectionReferenceLength;
    }
    UpdateLeader(record, elapsed, referenceLength, GetPlanetRuleConstants().cultureDecayRate);
}

// Trims only when both leaders together exceed the limit, each losing the excess times the other's
// share of the rates. With points 70 and 50 and rates 3 and 1, the excess is 20: A loses 0.25 × 20
// = 5 and B loses 15, leaving 65 and 35.
void IPlanetConnection::ResolveCultureLimit() {
    Info* a = playerCultureInfoFromA.GetLeader();
    Info* b = playerCultureInfoFromB.GetLeader();
    if (a == nullptr && b == nullptr) return;
    if (a == nullptr || b == nullptr) {
        Info* only = a != nullptr ? a : b;
        only->culturePoints = std::min(only->culturePoints, kMaxCulturePoints);
        return;
    }
    const float total = a->culturePoints + b->culturePoints;
    if (total > kMaxCulturePoints) {
        const float rates = a->cultureRate + b->cultureRate;
        // With no positive combined rate there is no share to compute, so the excess is split
        // evenly.
        const float shareA = rates > 0.0f ? a->cultureRate / rates : 0.5f;
        const float shareB = rates > 0.0f ? b->cultureRate / rates : 0.5f;
        const float excess = total - kMaxCulturePoints;
        a->culturePoints -= (1.0f - shareA) * excess;
        b->culturePoints -= (1.0f - shareB) * excess;
    }
    // Trimming can push the weaker side below 0. A at 2 points with rate 0 against B at 108 with
    // rate 5 loses the whole excess of 10 and lands at -8; A is then set to 0 and B is capped at
    // 100.
    if (a->culturePoints < 0.0f) {
        b->culturePoints = std::min(b->culturePoints - a->culturePoints, kMaxCulturePoints);
        a->culturePoints = 0.0f;
    }
    if (b->culturePoints < 0.0f) {
        a->culturePoints = std::min(a->culturePoints - b->culturePoints, kMaxCulturePoints);
        b->culturePoints = 0.0f;
    }
    // The extra 1.0 leaves room for float rounding in the trimming above.
    ZV_ASSERT_MSG(a->culturePoints + b->culturePoints <= kMaxCulturePoints + 1.0f,
                  u"(leaderInfoFromA->culturePoints + leaderInfoFromB->culturePoints) <= (MaxCulturePoints + 1.0f)");
}

Info IPlanetConnection::GetLeaderInfo(const PlayerCultureInfoWithLeader& record) {
    if (const Info* leader = record.GetLeader()) return *leader;
    return Info();
}

// The calls must stay in the order used by WriteConnection.
void IPlanetConnection::ReadConnection(Archive& archive) {
    ReadReference(archive, u"endPointA", &endA);
    ReadReference(archive, u"endPointB", &endB);
    archive.ReadFloat(u"length", length);
    archive.ReadObject(u"playerCultureInfoFromA", playerCultureInfoFromA);
    archive.ReadObject(u"playerCultureInfoFromB", playerCultureInfoFromB);
    ArchiveReader io(archive);
    io.Enum(u"type", type, PlanetConnectionType::kNames);
}

void IPlanetConnection::WriteConnection(Archive& archive) {
    WriteReference(archive, u"endPointA", endA);
    WriteReference(archive, u"endPointB", endB);
    archive.WriteFloat(u"length", length);
    archive.WriteObject(u"playerCultureInfoFromA", playerCultureInfoFromA);
    archive.WriteObject(u"playerCultureInfoFromB", playerCultureInfoFromB);
    ArchiveWriter io(archive);
    io.Enum(u"type", type, PlanetConnectionType::kNames);
}

uint32_t IPlanetConnection::GetConnectionCheckSum() const {
    return IdOf(endA) + playerCultureInfoFromA.GetCheckSum() + IdOf(endB) + playerCultureInfoFromB.GetCheckSum();
}

// Looping over the addresses of the two members lets the body clear the connection's own pointer.
// Code that follows can then take a non-null end to be an orbit body.
void IPlanetConnection::CheckReferencesAfterLoad() {
    for (Entity** end : {&endA, &endB}) {
        if (*end != nullptr && (*end)->GetIOrbitBodyPtr() == nullptr) {
            ZV_ASSERT_MSG(false, u"endPoint->GetIOrbitBodyPtr() != NULL");
            *end = nullptr;
        }
    }
}

void IPlanetConnection::AppendDebugText(DebugTextRender::StringInfoVector& lines) const {
    const auto seen = [](const Entity* end) {
        const IRender* render = end != nullptr ? end->GetIRenderPtr() : nullptr;
        return render != nullptr && render->IsVisibleInCamera(0);
    };
    // Both ends are known to be non-null past this point, which addDirection relies on when it
    // reads their IDs.
    if (!seen(endA) || !seen(endB)) return;
    AddTextLine(lines, u"Type: %s", PlanetConnectionType::ToString(type));
    const auto addDirection = [&lines](const Entity* end, const PlayerCultureInfoWithLeader& record) {
        const PlayerCultureInfo leader = GetLeaderInfo(record);
        AddTextLine(lines, u"BestFrom %d: index: %d Rate: %.2f Points: %.1f", end->GetEntityID(), leader.playerIndex,
                    static_cast<double>(leader.cultureRate), static_cast<double>(leader.culturePoints));
    };
    addDirection(endA, playerCultureInfoFromA);
    addDirection(endB, playerCultureInfoFromB);
}

}  // namespace Zorv
