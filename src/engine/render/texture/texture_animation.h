// A strip of animation frames cut from one texture, described by a small archive file in
// the "TextureAnimations" folder.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FileTexture;

class TextureAnimation {
public:
    static constexpr int kMaxFrames = 20;

    // Texture coordinates of one frame: top-left, top-right, bottom-right, bottom-left.
    struct Frame {
        Vector2 corners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    };

    TextureAnimation() = default;
    TextureAnimation(const TextureAnimation&) = delete;
    TextureAnimation& operator=(const TextureAnimation&) = delete;
    // The owner gives the texture back (ReleaseTexture) before the animation goes.
    ~TextureAnimation();

    void Load(const Char* name);
    // Gives the texture back to the texture system.
    void ReleaseTexture();
    // Gives the texture back and forgets the frames, so that the animation can be loaded
    // again.
    void Unload() {
        ReleaseTexture();
        m_frameTextureCoords.Clear();
        numFrames = 0;
    }

    FileTexture* GetTexture() const { return m_texture; }
    int32_t GetNumFrames() const { return numFrames; }
    int32_t GetNumFramesPerRow() const { return numFramesPerRow; }
    const FixedVector<Frame, kMaxFrames>& GetFrameTextureCoords() const { return m_frameTextureCoords; }

private:
    FileTexture* m_texture = nullptr;
    int32_t numFrames = 0;
    int32_t numFramesPerRow = 0;
    Point startTopLeft;
    Size frameSize;
    Size frameStride;
    FixedVector<Frame, kMaxFrames> m_frameTextureCoords;
};

}  // namespace Zorv
