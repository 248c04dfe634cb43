// A brush: a named picture cut out of a texture, in one variant per window state, with
// optional stretch margins (nine-piece drawing) and content margins.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"

namespace Zorv {

class FileTexture;

// Texture coordinates (u, v) of the four corners of a quad: top-left, top-right,
// bottom-right, bottom-left.
struct TextureQuad {
    float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    bool operator==(const TextureQuad&) const = default;
};

// The state a window is drawn in; indexes a brush's five pictures.
struct BrushState {
    enum Enum : int { Disabled = 0, Pressed, CursorOver, Focused, Normal, Count };
    // The name of a state; null outside 0..4.
    static const Char* ToString(int value);
};

// What a stored brush contains besides its name. The writer decides it from the data.
struct ArchiveContent {
    enum Enum : int { Invalid = -1, Simple = 0, MarginsAndStates, Margins, States, Count };
    // The name of a value, "Invalid" for -1; null outside -1..3.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class Brush : public Archivable {
public:
    class Margins : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"left", left);
            io.Int(u"right", right);
            io.Int(u"top", top);
            io.Int(u"bottom", bottom);
        }
        bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }

        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    class StateInfo : public Archivable {
    public:
        StateInfo() = default;
        StateInfo(const StateInfo&) = delete;
        StateInfo& operator=(const StateInfo&) = delete;
        virtual ~StateInfo() = default;

        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        // Fills the ten texture quads from the pixel box, the brush's stretch margins and
        // the texture's size.
        void ComputeTextureCoordinates(const Margins& stretchMargins);

        // Replaces this state's texture reference by a new one for the named texture file
        // (the texture system yields an object for every name), giving the previous
        // reference back.
        void SetTexture(const Char* fileName);
        // Gives the texture reference back (if any) and clears it.
        void ReleaseTexture();
        // The file name the texture carries; empty without a texture.
        const Char* GetTextureName() const;
        // Same pixel box and same texture (by name in the texture system's name-only mode).
        bool IsSameAs(const StateInfo& other) const;

        FileTexture* texture = nullptr;
        Rectangle pixelBox{-1, -1, -1, -1};
        FixedArray<TextureQuad, 10> textureQuads;
    };

    Brush() = default;
    // A copy takes texture references of its own (see operator=).
    Brush(const Brush& other) : Brush() { *this = other; }
    // Copies the name, the pixel boxes and both margins; each state takes a texture reference
    // of its own by the source texture's name and gives its previous one back. The texture
    // quads are not copied: the read that fills a new brush computes them.
    Brush& operator=(const Brush& other);
    // Gives no texture reference back: owners release the textures through
    // BrushSystem::BrushSet::Unload before they destroy a brush.
    virtual ~Brush() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Draws the picture of a state into an area in a draw mode (0 to 10; any other mode draws
    // nothing), every quad in the colour and at the depth given, rotated about the area's
    // centre when asked.
    void Draw(const Rectangle& area, bool isRotated, float angle, const Color& color, int state, int drawMode,
              float depth);
    // The area inside the content margins, scaled by the interface scale.
    Rectangle GetContentArea(const Rectangle& area) const;
    // A copy of the quad mirrored left-right and/or top-bottom.
    static TextureQuad& MirrorTextureCoordinates(const TextureQuad& source, TextureQuad& target, bool leftRight,
                                                 bool topBottom);
    // One quad with a texture: the texture is selected first when it is not the current one.
    static void DrawPiece(const Rectangle& area, bool isRotated, float angle, const Color& color,
                          const TextureQuad& quad, FileTexture* texture, float depth);

    // The content kind the writer stores for this brush's data.
    ArchiveContent::Enum ChooseContent() const;
    // Gives back the texture of every state.
    void ReleaseTextures();

    FixedString<128> name;

private:
    void DrawNineSlice(const Rectangle& area, bool isRotated, float angle, const Color& color, int state,
                       bool stretchHorizontally, bool stretchVertically, bool mirrorLeftRight, bool mirrorTopBottom,
                       float depth);
    void DrawWhole(const Rectangle& area, bool isRotated, float angle, const Color& color, int state,
                   bool stretch, bool reportMismatch, bool mirrorLeftRight, bool mirrorTopBottom, float depth);
    void DrawTiled(const Rectangle& area, bool isRotated, float angle, const Color& color, int state, float depth);

public:
    FixedArray<StateInfo, BrushState::Count> states;
    Margins stretchMargins;
    Margins contentMargins;
};

}  // namespace Zorv
