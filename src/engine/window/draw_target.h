// Where the window toolkit's drawing goes: the 2D primitives and the fonts. The program
// draws through Prim2D and the font system (the default target); tests install a target
// that records every call (tests/support/draw_record.h).
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/render/text_draw_format.h"
#include "engine/string/string_library.h"
#include "engine/window/brush.h"

namespace Zorv {

class Texture;

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // Prim2D::Start with no texture and the pipeline effect of the blend (1 normal, 3
    // additive); the value the batch was started with is readable.
    virtual void StartPrimitives(int modeValue, int blend) = 0;
    virtual void StopPrimitives() = 0;
    virtual bool ArePrimitivesStarted() const = 0;
    virtual int GetStartedModeValue() const = 0;
    virtual Texture* GetTexture() const = 0;
    virtual void SetTexture(Texture* texture) = 0;
    // A quad with corners top-left, top-right, bottom-right, bottom-left.
    virtual void AddRectangle(const Rectangle& area, float depth, const Color& color, const TextureQuad& quad) = 0;
    virtual void AddRotatedRectangle(const Rectangle& area, const Color& color, const TextureQuad& quad, float angle,
                                     float depth) = 0;
    virtual void AddFilledRectangle(const Rectangle& area, const Color& color) = 0;
    virtual void AddRectangleBorder(const Rectangle& area, const Color& color, int lineWidth) = 0;
    virtual void StartLines() = 0;
    virtual void DrawLines(const Point* points, int count, const Color& color) = 0;
    virtual void StopLines() = 0;

    virtual void BeginFontRendering() = 0;
    virtual void EndFontRendering() = 0;
    virtual void DrawText(int fontIndex, const Char* text, const Rectangle& area, const Color& color,
                          const TextDrawFormat& format) = 0;
    // Measuring in a font (index checked; an unknown font measures 0).
    virtual int GetTextWidth(int fontIndex, const Char* text) const = 0;
    virtual int GetPrefixWidth(int fontIndex, const Char* text, int count) const = 0;
    virtual int GetLineHeight(int fontIndex) const = 0;
    virtual int GetTextHeight(int fontIndex, const Char* text, int width, const TextDrawFormat& format) const = 0;
    // The back buffer's height (the limit of nine-slice middle rows); 0 without a device.
    virtual int GetScreenHeight() const = 0;
};

// The target in use: the one installed, else the program's (Prim2D and the fonts).
DrawTarget& GetDrawTarget();
// Installs a target (null restores the program's); returns the previous one installed.
DrawTarget* SetDrawTarget(DrawTarget* target);

}  // namespace Zorv
