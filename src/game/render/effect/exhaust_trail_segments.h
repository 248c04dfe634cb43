// The parts of an exhaust trail that need no entity: the three tuning values of
// "ExhaustTrailDef.exhaustTrailDef", the ring of segments a trail is made of, and the quads a
// chain of segments is drawn as.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/color.h"

namespace Zorv {

struct ExhaustTrailDef {
    float segmentLifeTime = 0.0f;
    float segmentMaxLength = 0.0f;
    // Read and kept; no trail rule uses it.
    float segmentMaxAngle = 0.0f;

    // Reads the three values from the game-info data folder; a missing or unreadable file
    // leaves them as they are.
    void Load();
};

// Made by the game object; null while there is none.
extern ExhaustTrailDef* g_ExhaustTrailDef;

// One point of a trail: where the exhaust was and the game time it was there.
class ExhaustTrailSegment : public Archivable {
public:
    // Segments are never archived: both report "false".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    GalaxyPosition position;
    float time = -1.0f;
};

// The segments of one trail, oldest first, in a ring of 21 slots that holds at most its
// maximum size (never more than 20).
class ExhaustTrailSegmentRing {
public:
    static constexpr int kMaxSize = 20;

    int GetSize() const { return m_Size; }
    int GetMaxSize() const { return m_MaxSize; }
    bool IsEmpty() const { return m_Size == 0; }
    // Segment i, 0 the oldest.
    const ExhaustTrailSegment& Get(int index) const { return m_Slots[(m_Begin + index) % kSlots]; }
    const ExhaustTrailSegment& GetNewest() const { return Get(m_Size - 1); }

    // Empties the ring and sets its maximum, kept within 0 to 20 (a larger value is reported).
    void Reset(int maxSize);
    // Drops the oldest segments while now is later than their time plus lifeTime.
    void Expire(float now, float lifeTime);
    // Appends a segment; a full ring overwrites its oldest. A ring of maximum 0 holds nothing.
    void Add(const ExhaustTrailSegment& segment);

private:
    static constexpr int kSlots = kMaxSize + 1;
    FixedArray<ExhaustTrailSegment, kSlots> m_Slots;
    int m_Begin = 0;
    int m_Size = 0;
    int m_MaxSize = 0;
};

// One drawn quad of a trail, between two consecutive segments.
struct ExhaustTrailQuad {
    // Newer end: the minus-side then the plus-side corner; older end: plus-side then minus-side.
    Vector3 corners[4];
    Color newerColor;
    Color olderColor;
};
using ExhaustTrailQuads = FixedVector<ExhaustTrailQuad, ExhaustTrailSegmentRing::kMaxSize>;

// The quads of a trail seen from a camera at cameraPosition looking along viewDirection:
// camera-facing, width wide, the pairs from oldest to newest joined without gaps, fading
// from fully transparent at the oldest end. A pair of segments at one place draws nothing.
void BuildExhaustTrailQuads(const ExhaustTrailSegmentRing& segments, const GalaxyPosition& cameraPosition,
                            const Vector3& viewDirection, const Color& color, float width, ExhaustTrailQuads& quads);

}  // namespace Zorv
