// The definition sections of the presentation parts that ship and unit definitions carry:
// the shadow range of the render part, the zoom limit of the user-interface part and the unit
// voice lists of the unit-sound part.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class IRenderDefinition : public Archivable {
public:
    virtual ~IRenderDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"minShadow", minShadow);
        io.Float(u"maxShadow", maxShadow);
    }

    float minShadow = 0.0f;
    float maxShadow = 0.0f;
};

// Constructed as 5.0; each ship definition sets its own default before reading.
class IUserInterfaceDef : public Archivable {
public:
    IUserInterfaceDef() = default;
    explicit IUserInterfaceDef(float zoomMult) : minZoomDistanceMult(zoomMult) {}
    virtual ~IUserInterfaceDef() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"minZoomDistanceMult", minZoomDistanceMult);
    }

    float minZoomDistanceMult = 5.0f;
};

// For each unit sound type in order, "NumSoundsFor:<type>" and that many "SoundID" lines.
// A list holds at most six sounds; a longer one is reported by the assertion
// "m_CurrentSize < MAX_SIZE" per excess sound, which is read and dropped. A sound that the
// sound system does not know is logged while the definition is read, and stays in the list.
class IUnitSoundDefinition : public Archivable {
public:
    static constexpr int kMaxSoundsPerType = 6;
    using SoundsVector = std::vector<SoundID>;

    virtual ~IUnitSoundDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    SoundsVector sounds[UnitSoundType::Count];

    // Logs "SoundData does not exists for: <name>" when the sound system has no such sound.
    static void CheckSoundExists(const SoundID& sound);
};

}  // namespace Zorv

#include "game/entity/support/definition_keys.h"

namespace Zorv {

template <class Io>
void IUnitSoundDefinition::Transfer(Io& io) {
    for (int type = 0; type < UnitSoundType::Count; ++type) {
        FixedString<256> countLabel;
        countLabel.Format(u"NumSoundsFor:%s", UnitSoundType::ToString(type));
        TransferAssertedList(io, countLabel.CStr(), sounds[type], kMaxSoundsPerType,
                             [](auto& each, SoundID& sound) {
                                 each.SingleLine(u"SoundID", sound);
                                 if constexpr (std::decay_t<decltype(each)>::Reading) CheckSoundExists(sound);
                             });
    }
}

}  // namespace Zorv
