/*
 * Seeds the generator, and builds integers, normal deviates, directions and orientations from its
 * draws. Seed or an archive read has to give the stream its state before the first draw. State,
 * last output and table together decide the later draws, and they are what Transfer archives and
 * operator== compares. Changing the number or order of draws in a method shifts the results of
 * whatever draws from the same stream afterwards.
 */
#include "engine/math/random_stream.h"

#include <bit>

#include "engine/archive/archive_io.h"
#include "engine/math/matrix.h"

namespace Zorv {

// These pin the bit patterns of the literals used for kScale and kUpperCap, 2^-31 and 1 - 2^-23; a
// literal that rounded differently would change the drawn values.
static_assert(std::bit_cast<uint32_t>(4.65661287e-10f) == 0x30000000u);
static_assert(std::bit_cast<uint32_t>(0.99999988f) == 0x3F7FFFFEu);

void RandomStream::Seed(int seedValue) {
    ZV_ASSERT_MSG(seedValue > 0, u"seedValue > 0");
    m_State = seedValue;
    // The first steps are discarded; the next ones fill the table from its last entry down.
    for (int j = kTableSize + kWarmUp - 1; j >= 0; --j) {
        Step();
        if (j < kTableSize) m_Table[j] = m_State;
    }
    // This is the value of the last step, so up to the first draw it equals m_State; that draw
    // uses it to choose its slot.
    m_ShuffleOutput = m_Table[0];
}

void RandomStream::ReportBadSlot() { ZV_ASSERT_MSG(false, u"false"); }

int RandomStream::RandomInt(int minV, int maxV) {
    ZV_ASSERT_MSG(maxV >= minV, u"maxV >= minV");
    const float r = GetRandomFloat();
    // The range and the sum are taken in 64 bits so that extreme bounds cannot overflow;
    // inside the int range this is the single-precision product truncated toward zero.
    const int64_t range = static_cast<int64_t>(maxV) - minV + 1;
    // For 1 to 6 the range is 6: r = 0.5 gives 3 and the result 4, while the largest r gives just
    // under 6, truncated to 5, and the result 6.
    const float scaled = r * static_cast<float>(range);
    // The range can reach 2^32, so a product outside the int range takes the 64-bit conversion
    // instead.
    const int64_t offset = (scaled >= -2147483648.0f && scaled < 2147483648.0f)
                               ? Math::FloatToInt(scaled)
                               : static_cast<int64_t>(scaled);
    int64_t value = static_cast<int64_t>(minV) + offset;
    if (value > maxV) value = maxV;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int>(value);
}

float RandomStream::GetRandomGaussian() {
    // A seeded stream draws at least 2^-31, so the logarithm stays finite and the result stays
    // within about 6.56 of zero.
    const float u1 = GetRandomFloat(0.0f, 1.0f);
    const float u2 = GetRandomFloat(0.0f, 1.0f);
    return Math::SqrtChecked(-2.0f * Math::LogChecked(u1)) * Math::Cos(MathConst::TwoPi * u2);
}

void RandomStream::GetRandomDirection(Vector3& out) {
    const float x = GetRandomFloat(-1.0f, 1.0f);
    const float y = GetRandomFloat(-1.0f, 1.0f);
    const float z = GetRandomFloat(-1.0f, 1.0f);
    out = Vector3(x, y, z);
    out.Normalize();
}

void RandomStream::GetRandomConeOrientation(Matrix33& out, const Matrix33& base, float halfAngle) {
    const float a1 = GetRandomFloat(-halfAngle, halfAngle);
    const float a2 = GetRandomFloat(-halfAngle, halfAngle);
    Matrix33 aboutUp;
    aboutUp.SetRotationAxisAngle(base.GetRow(1), a1);
    Matrix33 aboutRight;
    // Both axes are read from base, so the second turn is about the original right axis, not the
    // one already turned by a1.
    aboutRight.SetRotationAxisAngle(base.GetRow(0), a2);
    out = base * aboutUp * aboutRight;
}

void RandomStream::GetRandomDirectionInCone(Vector3& out, const Vector3& axis, float halfAngle) {
    ZV_ASSERT_MSG(Vector3::IsNormalized(axis), u"Vector3::IsNormalized(axis)");
    // For a unit axis the squared length is 1 - x², so the fallback below applies once |x| exceeds
    // about 0.995; the axis (1, 0, 0) then gives (0, 0, 1).
    Vector3 perpendicular = Vector3::Cross(axis, Vector3(1.0f, 0.0f, 0.0f));
    if (perpendicular.GetLengthSquared() < 0.01f) {
        // The axis lies nearly along x.
        perpendicular = Vector3::Cross(axis, Vector3(0.0f, 1.0f, 0.0f));
        ZV_ASSERT_MSG(perpendicular.GetLengthSquared() > MathConst::ZeroWithErrorTolerance(),
                      u"perpendicular.GetLengthSquared() > MathConst::ZeroWithErrorTolerance()");
    }
    perpendicular.Normalize();
    const Vector3 second = Vector3::Cross(axis, perpendicular).Normalize();
    Matrix33 first;
    first.SetRotationAxisAngle(perpendicular, GetRandomFloat(-halfAngle, halfAngle));
    Matrix33 then;
    then.SetRotationAxisAngle(second, GetRandomFloat(-halfAngle, halfAngle));
    out = axis;
    out *= first;
    out *= then;
    // IsNormalized accepts a squared length off by almost 0.2, so the result is scaled here rather
    // than relying on the axis.
    out.Normalize();
}

void RandomStream::GetRandomDirectionAroundAxis(Vector3& out, const Vector3& axisStart, const Vector3& axisRotation,
                                                float maxAngle) {
    ZV_ASSERT_MSG(Vector3::IsNormalized(axisStart), u"Vector3::IsNormalized(axisStart)");
    ZV_ASSERT_MSG(Vector3::IsNormalized(axisRotation), u"Vector3::IsNormalized(axisRotation)");
    Matrix33 rotation;
    // A maxAngle of zero still consumes one draw.
    rotation.SetRotationAxisAngle(axisRotation, GetRandomFloat(-maxAngle, maxAngle));
    out = axisStart;
    out *= rotation;
    out.Normalize();
}

template <class Io>
void RandomStream::Transfer(Io& io) {
    io.Int(u"Seed", m_State);
    io.Int(u"IY", m_ShuffleOutput);
    // "IV%d" with the entry's index.
    static_assert(kTableSize <= 100);
    for (int i = 0; i < kTableSize; ++i) {
        // Room for "IV", two digits and the terminator, which is why the table may not exceed 100
        // entries; entry 7 is "IV7" and entry 31 is "IV31".
        Char label[5] = {u'I', u'V', 0, 0, 0};
        if (i < 10) {
            label[2] = static_cast<Char>(u'0' + i);
        } else {
            label[2] = static_cast<Char>(u'0' + i / 10);
            label[3] = static_cast<Char>(u'0' + i % 10);
        }
        io.Int(label, m_Table[i]);
    }
}

void RandomStream::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void RandomStream::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

bool RandomStream::operator==(const RandomStream& other) const {
    if (m_State != other.m_State || m_ShuffleOutput != other.m_ShuffleOutput) return false;
    for (int i = 0; i < kTableSize; ++i) {
        if (m_Table[i] != other.m_Table[i]) return false;
    }
    return true;
}

}  // namespace Zorv
