// The engine's only source of random numbers: a seedable generator whose whole state is
// archived, so that a saved game or a replay continues with exactly the same draws.
//
// The generator is the Park-Miller minimal standard (multiplier 16807, modulus 2^31 - 1)
// computed with Schrage's method, behind a Bays-Durham shuffle table of 32 entries. Every
// draw consumes exactly one generator step, and composite draws take their steps in a
// fixed order, so the same seed always gives the same results on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/math/vector.h"

namespace Zorv {

class RandomStream : public Archivable {
public:
    static constexpr int kTableSize = 32;

    // Unseeded: state 0 and shuffle output 0 (a stream must be seeded before drawing).
    RandomStream() = default;
    RandomStream(const RandomStream&) = default;
    RandomStream& operator=(const RandomStream&) = default;
    virtual ~RandomStream() = default;

    // Restarts the sequence. The value is used as given: a seed of 0 or below is
    // reported, and 0 then makes every draw 0.
    void Seed(int seedValue);

    // The next draw, in [2^-31, 0.99999988]; never 1.0, never negative.
    float GetRandomFloat() {
        Step();
        int slot = m_ShuffleOutput / kSlotDivisor;
        if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kTableSize)) {
            ReportBadSlot();  // only an archived negative shuffle output gets here
            slot = kTableSize - 1;
        }
        m_ShuffleOutput = m_Table[slot];
        m_Table[slot] = m_State;
        const float r = static_cast<float>(m_ShuffleOutput) * kScale;
        return r > kUpperCap ? kUpperCap : r;
    }
    // minV + r * (maxV - minV).
    float GetRandomFloat(float minV, float maxV) {
        ZV_ASSERT_MSG(maxV >= minV, u"maxV >= minV");
        return minV + GetRandomFloat() * (maxV - minV);
    }
    // An int in minV .. maxV, each value about equally likely; one draw.
    int RandomInt(int minV, int maxV);
    // An int in 0 .. rangeSize - 1.
    int GetRandomIndex(int rangeSize) {
        ZV_ASSERT_MSG(rangeSize > 0, u"rangeSize > 0");
        return RandomInt(0, rangeSize - 1);
    }
    // A standard normal deviate (Box-Muller, two draws per value).
    float GetRandomGaussian();
    // A direction from a point of the cube [-1, 1]^3 (three draws), normalised; (0, 0, 0)
    // when that point lies within 0.01 of the centre. Not uniform over the sphere.
    void GetRandomDirection(Vector3& out);
    // The axis tilted by two independent draws in [-halfAngle, halfAngle] around two axes
    // perpendicular to it (a square-shaped region rather than a round cone).
    void GetRandomDirectionInCone(Vector3& out, const Vector3& axis, float halfAngle);
    // The base orientation turned about its up axis (second row) by one draw in
    // [-halfAngle, halfAngle], then about its right axis (first row) by a second such draw:
    // base x R(up, a1) x R(right, a2).
    void GetRandomConeOrientation(Matrix33& out, const Matrix33& base, float halfAngle);
    // axisStart turned around axisRotation by one draw in [-maxAngle, maxAngle].
    void GetRandomDirectionAroundAxis(Vector3& out, const Vector3& axisStart, const Vector3& axisRotation,
                                      float maxAngle);

    // The items in a random order: one draw per item, each taking one of the items left
    // (position min(trunc(r × left), left − 1)); an empty list draws nothing. Any list with
    // Size, Add and indexing.
    template <class List>
    List Shuffle(const List& items) {
        List result;
        std::vector<int> left;
        for (int i = 0; i < static_cast<int>(items.Size()); ++i) left.push_back(i);
        while (!left.empty()) {
            const int m = static_cast<int>(left.size());
            int position = static_cast<int>(GetRandomFloat() * static_cast<float>(m));
            if (position > m - 1) position = m - 1;
            result.Add(items[left[static_cast<size_t>(position)]]);
            left.erase(left.begin() + position);
        }
        return result;
    }

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io);

    // The generator's current value, the table entry drawn last and the table itself.
    int32_t GetState() const { return m_State; }
    int32_t GetShuffleOutput() const { return m_ShuffleOutput; }
    int32_t GetTableEntry(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(kTableSize) ? m_Table[index] : 0;
    }
    bool operator==(const RandomStream& other) const;

    // One step of the minimal-standard generator; all arithmetic fits in signed 32 bits for
    // every int value (a negative value is brought into range by the correction).
    static int32_t NextState(int32_t state) {
        const int32_t k = state / kQuotient;
        int32_t next = kMultiplier * (state - k * kQuotient) - kRemainder * k;
        if (next < 0) next += kModulus;
        return next;
    }

private:
    static constexpr int32_t kMultiplier = 16807;
    static constexpr int32_t kModulus = 2147483647;
    static constexpr int32_t kQuotient = 127773;
    static constexpr int32_t kRemainder = 2836;
    static constexpr int32_t kSlotDivisor = 1 + (kModulus - 1) / kTableSize;  // 67108864
    static constexpr float kScale = 4.65661287e-10f;                         // 2^-31
    static constexpr float kUpperCap = 0.99999988f;
    static constexpr int kWarmUp = 8;

    void Step() { m_State = NextState(m_State); }
    static void ReportBadSlot();

    int32_t m_State = 0;
    int32_t m_ShuffleOutput = 0;
    int32_t m_Table[kTableSize] = {};
};

}  // namespace Zorv
