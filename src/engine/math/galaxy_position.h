// Positions in the galaxy: an integer sector index per axis plus a float position inside
// the sector, sectors being 100000 units wide. Arithmetic carries whole sectors into the
// indices, and differences are formed from the integer indices first, so two nearby
// objects far from the origin still get an exact small offset.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/math/matrix.h"

namespace Zorv {

class GalaxyPosition : public Archivable {
public:
    static constexpr float kSectorSize = 100000.0f;

    GalaxyPosition() = default;
    GalaxyPosition(const GalaxyPosition&) = default;
    GalaxyPosition& operator=(const GalaxyPosition&) = default;
    // A copy of base moved by offset (with the carry).
    GalaxyPosition(const GalaxyPosition& base, const Vector3& offset) : GalaxyPosition(base) { *this += offset; }

    // Sets the position inside the sector and carries whole sectors into the indices.
    void SetSectorPosition(const Vector3& p) {
        SectorPosition = p;
        Carry();
    }
    GalaxyPosition& operator+=(const Vector3& offset) {
        SectorPosition += offset;
        Carry();
        return *this;
    }

    // The vector from this position to other, exact for nearby positions in any sector. Two
    // positions of one sector (the usual case) differ by their positions inside it.
    Vector3 GetVectorTo(const GalaxyPosition& other) const {
        if (SectorIndexX == other.SectorIndexX && SectorIndexY == other.SectorIndexY && SectorIndexZ == other.SectorIndexZ) {
            return other.SectorPosition - SectorPosition;
        }
        return GetVectorToOtherSector(other);
    }
    // GetVectorTo for a position in another sector: the index differences first.
    Vector3 GetVectorToOtherSector(const GalaxyPosition& other) const;
    // The same vector from the absolute coordinates; loses precision far from the origin.
    Vector3 GetAbsoluteVectorTo(const GalaxyPosition& other) const;

    bool IsFinite() const { return SectorPosition.IsFinite(); }
    bool operator==(const GalaxyPosition& o) const {
        return SectorIndexX == o.SectorIndexX && SectorIndexY == o.SectorIndexY && SectorIndexZ == o.SectorIndexZ &&
               SectorPosition == o.SectorPosition;
    }

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"SectorIndexX", SectorIndexX);
        io.Int(u"SectorIndexY", SectorIndexY);
        io.Int(u"SectorIndexZ", SectorIndexZ);
        io.Vec3(u"SectorPosition", SectorPosition);
    }

    int32_t SectorIndexX = 0;
    int32_t SectorIndexY = 0;
    int32_t SectorIndexZ = 0;
    // Inside [0, 100000] on every axis after any operation of this class that changes it;
    // a position assigned or read directly is kept as given.
    Vector3 SectorPosition;

private:
    void Carry() {
        CarryAxis(SectorIndexX, SectorPosition.x);
        CarryAxis(SectorIndexY, SectorPosition.y);
        CarryAxis(SectorIndexZ, SectorPosition.z);
    }
    // Brings p into [0, 100000] by whole sectors. A NaN or infinite component, or one more
    // sectors away than an int can count, is left as it is with its index unchanged; an
    // index pushed past the int range wraps.
    static void CarryAxis(int32_t& index, float& p) {
        float sectors;
        if (p < 0.0f) {
            sectors = -(kSectorSize - p) / kSectorSize;
        } else if (p > kSectorSize) {
            sectors = p / kSectorSize;
        } else {
            return;
        }
        if (!(sectors > -2147483648.0f && sectors < 2147483648.0f)) return;
        const int32_t k = Math::FloatToInt(sectors);
        index = static_cast<int32_t>(static_cast<uint32_t>(index) + static_cast<uint32_t>(k));
        p = p - static_cast<float>(k) * kSectorSize;
    }
};

// The placement of an entity: an orientation and a galaxy position.
class GalaxyBasis : public Archivable {
public:
    GalaxyBasis() { Rot.SetIdentity(); }
    GalaxyBasis(const GalaxyBasis&) = default;
    GalaxyBasis& operator=(const GalaxyBasis&) = default;

    // Copies the indices and the sector position as they are (no carry); a non-finite
    // position is reported and stored anyway.
    void SetPosition(const GalaxyPosition& pos);

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"Pos", Pos);
        io.Mat33(u"Rot", Rot);
    }

    Matrix33 Rot;
    GalaxyPosition Pos;
};

}  // namespace Zorv
