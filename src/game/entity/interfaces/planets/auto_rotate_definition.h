// The turning part of fixed structures (starbases and planet modules): how fast they turn,
// the sound while they turn, which way they face and whether they spin constantly. Its keys
// stand among the holder's keys.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

struct AutoRotateFacingType {
    enum Enum : int { Invalid = -1, None = 0, TowardsOrbitBody, AwayFromOrbitBody, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IAutoRotateDef : public Archivable {
public:
    virtual ~IAutoRotateDef() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        TransferAngleInDegrees(io, u"angularSpeed", angularSpeed);
        io.String(u"rotateSoundName", rotateSoundName);
        io.Enum(u"rotateFacingType", rotateFacingType, AutoRotateFacingType::kNames);
        io.Bool(u"rotateConstantly", rotateConstantly);
    }

    float angularSpeed = 0.0f;  // radians per second; degrees per second in files
    FixedString<256> rotateSoundName;  // empty for none
    int rotateFacingType = AutoRotateFacingType::None;
    bool rotateConstantly = false;  // spins about its own forward axis
};

}  // namespace Zorv
