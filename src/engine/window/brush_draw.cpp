// Turning a brush into textured quads: nine-slice stretching, whole pictures, tiles.
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/render/texture/file_texture.h"
#include "engine/window/brush.h"
#include "engine/window/draw_target.h"
#include "engine/window/window.h"

namespace Zorv {

namespace {

// Indexes StateInfo::textureQuads, so the values must follow the order of the bounds table in
// ComputeTextureCoordinates: the left column, the right column, then the top edge, bottom edge,
// centre and whole box.
enum QuadIndex : int {
    TopLeft = 0,
    LeftEdge = 1,
    BottomLeft = 2,
    TopRight = 3,
    RightEdge = 4,
    BottomRight = 5,
    TopEdge = 6,
    BottomEdge = 7,
    Centre = 8,
    Whole = 9,
};

}  // namespace

// Works on a copy, so the source quad stays as it was, and returns the target. Corners run
// top-left, top-right, bottom-right, bottom-left.
TextureQuad& Brush::MirrorTextureCoordinates(const TextureQuad& source, TextureQuad& target, bool leftRight,
                                             bool topBottom) {
    target = source;
    if (leftRight) {
        // Only u changes: {0, 1, 1, 0} becomes {1, 0, 0, 1}.
        std::swap(target.u[0], target.u[1]);
        std::swap(target.u[2], target.u[3]);
    }
    if (topBottom) {
        // Exchanges whole corners, top with bottom. In an upright quad the two corners of a side
        // share their u, so in effect only v changes: {0, 0, 1, 1} becomes {1, 1, 0, 0}.
        std::swap(target.u[0], target.u[3]);
        std::swap(target.v[0], target.v[3]);
        std::swap(target.u[1], target.u[2]);
        std::swap(target.v[1], target.v[2]);
    }
    return target;
}

// Every drawing method here ends in this call. The two target calls take depth at different
// positions, so their arguments can't be exchanged one for one.
void Brush::DrawPiece(const Rectangle& area, bool isRotated, float angle, const Color& color, const TextureQuad& quad,
                      FileTexture* texture, float depth) {
    DrawTarget& target = GetDrawTarget();
    if (target.GetTexture() != texture) target.SetTexture(texture);
    if (isRotated) {
        target.AddRotatedRectangle(area, color, quad, angle, depth);
    } else {
        target.AddRectangle(area, depth, color, quad);
    }
}

void Brush::Draw(const Rectangle& area, bool isRotated, float angle, const Color& color, int state, int drawMode,
                 float depth) {
    ZV_ASSERT_MSG(state >= 0 && state < BrushState::Count, u"(state >= 0) && (state < BrushState::Count)");
    // Repeats the asserted condition as a real check, because the state indexes the array of
    // states in each method called below.
    if (state < 0 || state >= BrushState::Count) return;
    switch (drawMode) {
        // The flags of modes 0 to 4 are, in order: stretch horizontally, stretch vertically,
        // mirror left-right, mirror top-bottom.
        case 0: DrawNineSlice(area, isRotated, angle, color, state, true, true, false, false, depth); break;
        case 1: DrawNineSlice(area, isRotated, angle, color, state, true, false, false, false, depth); break;
        case 2: DrawNineSlice(area, isRotated, angle, color, state, false, true, false, false, depth); break;
        case 3: DrawNineSlice(area, isRotated, angle, color, state, false, true, true, false, depth); break;
        case 4: DrawNineSlice(area, isRotated, angle, color, state, false, true, false, true, depth); break;
        // For whole pictures the first two flags mean something else: stretch to the area, then
        // report a size mismatch. The mirror flags follow as before.
        case 5: DrawWhole(area, isRotated, angle, color, state, false, false, false, false, depth); break;
        case 6: DrawWhole(area, isRotated, angle, color, state, true, false, false, false, depth); break;
        case 7: DrawTiled(area, isRotated, angle, color, state, depth); break;
        case 8: DrawWhole(area, isRotated, angle, color, state, false, true, false, false, depth); break;
        case 9: DrawWhole(area, isRotated, angle, color, state, false, false, true, false, depth); break;
        case 10: DrawWhole(area, isRotated, angle, color, state, false, false, false, true, depth); break;
        default: break;
    }
}

// Lays out a grid of three by three pieces whose outer rows and columns have the thickness of the
// scaled stretch margins, while the middle row and column take up the rest. A direction that isn't
// stretched keeps the brush's own scaled size and is centred in the area.
void Brush::DrawNineSlice(const Rectangle& area, bool isRotated, float angle, const Color& color, int state,
                          bool stretchHorizontally, bool stretchVertically, bool mirrorLeftRight,
                          bool mirrorTopBottom, float depth) {
    const StateInfo& info = states[state];
    // Only the size of the scaled box is used; the texture coordinates come from the quads
    // computed earlier from the unscaled box.
    const Rectangle box = ScaleAreaByUIScale(info.pixelBox);
    const int brushWidth = box.right - box.left;
    const int brushHeight = box.bottom - box.top;
    const int ml = ScaleByUIScale(stretchMargins.left);
    const int mr = ScaleByUIScale(stretchMargins.right);
    const int mt = ScaleByUIScale(stretchMargins.top);
    const int mb = ScaleByUIScale(stretchMargins.bottom);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;

    int top = area.top;
    int height = brushHeight;
    if (stretchVertically) {
        // Keeps at least one pixel between the margins. With margins of 8 and 8, an area 10 high
        // is drawn 17 high, starting at the area's top.
        height = std::max(areaHeight, mt + mb + 1);
    } else {
        // An area from 100 to 200 with a brush 40 high gives 100 + 50 - 20 = 130, so the brush
        // spans 130 to 170.
        top = area.top + areaHeight / 2 - brushHeight / 2;
    }
    const int bottom = top + height;
    int left = area.left;
    int width = brushWidth;
    if (stretchHorizontally) {
        width = std::max(areaWidth, ml + mr + 1);
    } else {
        left = area.left + areaWidth / 2 - brushWidth / 2;
    }
    const int right = left + width;
    // The middle row is limited to the screen's height. The top and bottom rows and the horizontal
    // bounds are passed on without such a limit.
    const int middleTop = std::max(0, top + mt);
    const int middleBottom = std::min(bottom - mb, GetDrawTarget().GetScreenHeight());

    // Mirrors into a local quad, so the state's stored quads can serve the next draw in another
    // mode.
    auto piece = [&](const Rectangle& pieceArea, int quadIndex) {
        TextureQuad quad;
        MirrorTextureCoordinates(info.textureQuads[quadIndex], quad, mirrorLeftRight, mirrorTopBottom);
        DrawPiece(pieceArea, isRotated, angle, color, quad, info.texture, depth);
    };
    // A margin of zero has no column or row to draw, so its pieces are left out. The side edges
    // depend only on the horizontal margin, because the middle row exists whatever the vertical
    // margins are.
    if (ml > 0) {
        if (mt > 0) piece({left, top, left + ml, top + mt}, TopLeft);
        if (mb > 0) piece({left, bottom - mb, left + ml, bottom}, BottomLeft);
        piece({left, middleTop, left + ml, middleBottom}, LeftEdge);
    }
    if (mr > 0) {
        if (mt > 0) piece({right - mr, top, right, top + mt}, TopRight);
        if (mb > 0) piece({right - mr, bottom - mb, right, bottom}, BottomRight);
        piece({right - mr, middleTop, right, middleBottom}, RightEdge);
    }
    if (mt > 0) piece({left + ml, top, right - mr, top + mt}, TopEdge);
    if (mb > 0) piece({left + ml, bottom - mb, right - mr, bottom}, BottomEdge);
    // Drawn unconditionally: when all margins are zero this is the only piece, and its quad then
    // covers the whole pixel box.
    piece({left + ml, middleTop, right - mr, middleBottom}, Centre);
}

// Draws the state's picture as one quad around the area's centre. Without stretching it keeps its
// scaled size and may reach beyond the area: a picture 120 wide in an area from 0 to 100 starts at
// -10.
void Brush::DrawWhole(const Rectangle& area, bool isRotated, float angle, const Color& color, int state,
                      bool stretch, bool reportMismatch, bool mirrorLeftRight, bool mirrorTopBottom, float depth) {
    const StateInfo& info = states[state];
    const int brushWidth = ScaleByUIScale(info.pixelBox.right - info.pixelBox.left);
    const int brushHeight = ScaleByUIScale(info.pixelBox.bottom - info.pixelBox.top);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // Compares sizes after interface scaling, so a caller in this mode must pass an area of the
    // scaled size. The state's name can't be null here, as Draw has checked the range.
    if (reportMismatch && (brushWidth != areaWidth || brushHeight != areaHeight)) {
        Error(u"Encountered a DrawArea that doesn't exactly match the Brush's Size...\n\nBrush: %s\nBrushState: "
              u"%s\nBrushSize: %d x %d\nDrawArea: %d x %d",
              name.CStr(), BrushState::ToString(state), brushWidth, brushHeight, areaWidth, areaHeight);
    }
    const int centreX = area.left + areaWidth / 2;
    const int centreY = area.top + areaHeight / 2;
    const int width = stretch ? areaWidth : brushWidth;
    const int height = stretch ? areaHeight : brushHeight;
    // When stretched, the same half is added and taken away again, so the quad meets the area
    // exactly even for odd sizes.
    const int left = centreX - width / 2;
    const int top = centreY - height / 2;
    TextureQuad quad;
    MirrorTextureCoordinates(info.textureQuads[Whole], quad, mirrorLeftRight, mirrorTopBottom);
    DrawPiece({left, top, left + width, top + height}, isRotated, angle, color, quad, info.texture, depth);
}

// Repeats the pixel box from the area's top-left corner, row by row, at its unscaled size; the
// interface scale isn't applied here.
void Brush::DrawTiled(const Rectangle& area, bool isRotated, float angle, const Color& color, int state,
                      float depth) {
    const StateInfo& info = states[state];
    const int tileWidth = info.pixelBox.right - info.pixelBox.left;
    const int tileHeight = info.pixelBox.bottom - info.pixelBox.top;
    // The tile size is the step of both loops and a divisor below, so zero would never end or
    // would divide by zero. The default pixel box, all -1, has no size and draws nothing.
    if (tileWidth <= 0 || tileHeight <= 0 || !(area.top < area.bottom)) return;
    // A texture without a known size (never loaded) maps the tile's share of the box.
    const int textureWidth = info.texture != nullptr ? info.texture->GetWidth() : 0;
    const int textureHeight = info.texture != nullptr ? info.texture->GetHeight() : 0;
    const float uScale = textureWidth > 0 ? 1.0f / static_cast<float>(textureWidth) : 0.0f;
    const float vScale = textureHeight > 0 ? 1.0f / static_cast<float>(textureHeight) : 0.0f;
    for (int y = area.top; y < area.bottom; y += tileHeight) {
        for (int x = area.left; x < area.right; x += tileWidth) {
            // The last column and row are cut to what remains: 32-pixel tiles across 100 pixels
            // leave a last one 4 wide.
            const int width = std::min(tileWidth, area.right - x);
            const int height = std::min(tileHeight, area.bottom - y);
            TextureQuad quad;
            float u0, u1, v0, v1;
            // Coordinates are computed for each tile, because a cut tile must show only part of
            // the box at its normal size. With a box starting at 64 in a texture 256 wide, a tile
            // 4 wide runs from 0.25 to 68 / 256 = 0.265625.
            if (textureWidth > 0) {
                u0 = static_cast<float>(info.pixelBox.left) * uScale;
                u1 = static_cast<float>(info.pixelBox.left + width) * uScale;
            } else {
                u0 = 0.0f;
                // The same cut tile, 4 of 32 pixels, ends at 0.125 here.
                u1 = static_cast<float>(width) / static_cast<float>(tileWidth);
            }
            if (textureHeight > 0) {
                v0 = static_cast<float>(info.pixelBox.top) * vScale;
                v1 = static_cast<float>(info.pixelBox.top + height) * vScale;
            } else {
                v0 = 0.0f;
                v1 = static_cast<float>(height) / static_cast<float>(tileHeight);
            }
            quad.u[0] = u0, quad.v[0] = v0;
            quad.u[1] = u1, quad.v[1] = v0;
            quad.u[2] = u1, quad.v[2] = v1;
            quad.u[3] = u0, quad.v[3] = v1;
            DrawPiece({x, y, x + width, y + height}, isRotated, angle, color, quad, info.texture, depth);
        }
    }
}

// Moves each side inward by its own scaled margin. Nothing limits the result, so margins wider
// than the area give a right side left of the left one.
Rectangle Brush::GetContentArea(const Rectangle& area) const {
    return {area.left + ScaleByUIScale(contentMargins.left), area.top + ScaleByUIScale(contentMargins.top),
            area.right - ScaleByUIScale(contentMargins.right), area.bottom - ScaleByUIScale(contentMargins.bottom)};
}

}  // namespace Zorv
