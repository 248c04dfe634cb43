// The planet-connection part of a connection entity: its two end points, its kind and length,
// and the culture contest along it. For each direction (culture flowing out of end A and out
// of end B) every player has a culture rate and culture points, and one player leads; the
// galaxy's orbit pass advances the contest, the orbit bodies and planets read the leaders.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/render/debug_text_render.h"

namespace Zorv {

class Entity;

struct PlanetConnectionType {
    enum Enum : int { Invalid = -1, PhaseLane = 0, Wormhole = 1, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IPlanetConnection {
public:
    static constexpr int kPlayerCount = 10;
    // The two directions' leading points never add up to more than this (beyond rounding).
    static constexpr float kMaxCulturePoints = 100.0f;

    class PlayerCultureInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"playerIndex", playerIndex);
            io.Float(u"cultureRate", cultureRate);
            io.Float(u"culturePoints", culturePoints);
            io.Float(u"prevCulturePoints", prevCulturePoints);
        }
        int playerIndex = -1;
        float cultureRate = 0.0f;
        float culturePoints = 0.0f;
        float prevCulturePoints = 0.0f;
    };

    // Entry i is player i's.
    class PlayerCultureInfoWithLeader : public Archivable {
    public:
        PlayerCultureInfoWithLeader() {
            for (int i = 0; i < kPlayerCount; ++i) entries[i].playerIndex = i;
        }
        // "playerCultureInfoCount" (10; another count is reported, the entries that fit are
        // read and the rest skipped), the entries, "leaderIndex".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        uint32_t GetCheckSum() const;
        // The leader's entry, or none; a leader index outside the table counts as none.
        PlayerCultureInfo* GetLeader();
        const PlayerCultureInfo* GetLeader() const;

        PlayerCultureInfo entries[kPlayerCount];
        int leaderIndex = -1;
    };

    virtual ~IPlanetConnection() = default;

    // The other end as seen from the body: B from A, A from B, null from anywhere else.
    Entity* GetOtherEnd(const Entity* body) const {
        if (body == endA) return endB;
        if (body == endB) return endA;
        return nullptr;
    }

    static void ResetCultureRates(PlayerCultureInfoWithLeader& record);
    static void SavePrevCulturePoints(PlayerCultureInfoWithLeader& record);
    // One pass of a direction: the best pusher leads an unled lane; the leader gains at
    // maxRate² / total (or loses at its rate less the best one's) times the speed of the lane
    // (reference length / length, 0 for a length ≤ 0); nobody pushing decays it at the decay
    // rate; a leader below 0 points leads no more; the others' points are 0.
    void UpdateLeader(PlayerCultureInfoWithLeader& record, float elapsedSeconds, float referenceLength,
                      float decayRate) const;
    // The same with the galaxy's culture speed and the culture section's decay rate.
    void UpdateLeader(PlayerCultureInfoWithLeader& record, float elapsedSeconds) const;
    // The two leaders' points together stay within 100, the harder pusher losing less.
    void ResolveCultureLimit();
    // A copy of the leader's entry; playerIndex -1 and zeros without a leader.
    static PlayerCultureInfo GetLeaderInfo(const PlayerCultureInfoWithLeader& record);

    // The saved record: "endPointA", "endPointB", "length", "playerCultureInfoFromA",
    // "playerCultureInfoFromB", "type".
    void ReadConnection(Archive& archive);
    void WriteConnection(Archive& archive);
    // End A's ID + direction A + end B's ID + direction B; length and type stay out.
    uint32_t GetConnectionCheckSum() const;
    // After a saved game: an end that is no orbit body is reported and forgotten.
    void CheckReferencesAfterLoad();

    // For the debug overlay, while both ends are seen by camera 0: "Type: %s", then for the
    // culture out of end A and out of end B "BestFrom %d: index: %d Rate: %.2f Points: %.1f"
    // (the end, its leader's player index, rate and points).
    void AppendDebugText(DebugTextRender::StringInfoVector& lines) const;

    Entity* endA = nullptr;
    Entity* endB = nullptr;
    float length = 0.0f;
    PlayerCultureInfoWithLeader playerCultureInfoFromA;
    PlayerCultureInfoWithLeader playerCultureInfoFromB;
    // The generator sets the kind; a new connection has none.
    int type = PlanetConnectionType::Invalid;
};

}  // namespace Zorv
