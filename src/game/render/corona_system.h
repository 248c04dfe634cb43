// The tuning values and textures of the glow around stars and planets and of the badge shown
// over a planet colonised a short while ago, read from "Corona.coronadata" in "GameInfo".
// It draws nothing itself: the entity mesh renderer reads its members in the star, planet and
// colonisation-marker passes.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FileTexture;

class CoronaSystem {
public:
    static constexpr const Char* kFileName = u"Corona.coronadata";

    class CoronaInfo final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"textureName", textureName);
            io.Float(u"radiusMultiplier", radiusMultiplier);
        }

        FixedString<256> textureName;
        float radiusMultiplier = 0.0f;  // times twice the body's mesh radius: the quad's side
    };

    // The keys run in another order than the members.
    class ColonizePlanetInfo final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"solidDuration", solidDuration);
            io.Float(u"fadeInDuration", fadeInDuration);
            io.Float(u"fadeOutDuration", fadeOutDuration);
            io.Float(u"size", size);
            io.Float(u"distanceOffset", distanceOffset);
        }

        float fadeInDuration = 0.0f;   // seconds
        float fadeOutDuration = 0.0f;  // seconds
        float solidDuration = 0.0f;    // seconds, fully opaque between the fades
        float size = 0.0f;             // side of the badge quad
        float distanceOffset = 0.0f;   // outward push from the planet
    };

    CoronaSystem() = default;
    ~CoronaSystem() = default;
    CoronaSystem(const CoronaSystem&) = delete;
    CoronaSystem& operator=(const CoronaSystem&) = delete;

    // The file's full path; false when no data folder holds it (reported).
    static bool GetFileName(StringLibrary::Buffer path);
    // Reads the three records and acquires both textures. A file not found or not openable
    // leaves everything as it was. Called with a texture still held it reports and keeps that
    // texture instead of acquiring a second reference.
    void Load();
    // The file changed on disk: both textures released, then read again.
    void Reload();
    // Releases both textures; the records keep their values.
    void Shutdown();

    CoronaInfo starInfo;
    CoronaInfo planetInfo;
    ColonizePlanetInfo colonizePlanetInfo;
    FileTexture* m_starCoronaTexture = nullptr;
    FileTexture* m_planetCoronaTexture = nullptr;
};

// The game's corona data; null without a game.
CoronaSystem* GetCoronaSystem();

}  // namespace Zorv
