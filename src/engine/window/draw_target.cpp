/*
 * Routes the toolkit's drawing and text measuring either to an installed target or to the built-in
 * one, which forwards to Prim2D and the font system. Rectangles take effect only between
 * StartPrimitives and StopPrimitives, and polylines only between StartLines and StopLines. Each
 * call checks that the system it needs exists, so without one drawing does nothing and measuring
 * gives 0. The built-in target itself holds just the mode value and the texture last set.
 */
#include "engine/window/draw_target.h"

#include <string>

#include "engine/directx/d3d9.h"
#include "engine/render/font/font_system.h"
#include "engine/render/prim2d.h"

namespace Zorv {

namespace {

// The shared guard of the text methods: a missing font system or an index outside 0 to kFontCount
// - 1 gives null, which callers turn into no drawing or a size of 0.
const Font* FindFont(int index) {
    if (g_FontSystem == nullptr || index < 0 || index >= FontSystem::kFontCount) return nullptr;
    return &g_FontSystem->GetFont(index);
}

// Pairs the separate u and v arrays into one vector per corner, keeping the corner order.
void ToCoordinates(const TextureQuad& quad, Vector2 out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = Vector2{quad.u[i], quad.v[i]};
}

// Prim2D and the font system. Without a device nothing is started, so nothing is queued.
class ProgramDrawTarget final : public DrawTarget {
public:
    void StartPrimitives(int modeValue, int blend) override {
        if (g_Prim2D == nullptr) return;
        // Kept here only for GetStartedModeValue; Prim2D receives the blend but not this value.
        m_ModeValue = modeValue;
        g_Prim2D->Start(nullptr, blend);
    }
    void StopPrimitives() override {
        if (g_Prim2D != nullptr && g_Prim2D->IsStarted()) g_Prim2D->Stop();
    }
    bool ArePrimitivesStarted() const override { return g_Prim2D != nullptr && g_Prim2D->IsStarted(); }
    int GetStartedModeValue() const override { return m_ModeValue; }
    Texture* GetTexture() const override { return m_Texture; }
    void SetTexture(Texture* texture) override {
        // Remembered even when no batch is open, while Prim2D is told only inside one. A texture
        // meant for a batch therefore has to be set after StartPrimitives, which starts with none.
        m_Texture = texture;
        if (ArePrimitivesStarted()) g_Prim2D->SetTexture(texture);
    }
    void AddRectangle(const Rectangle& area, float depth, const Color& color, const TextureQuad& quad) override {
        if (!ArePrimitivesStarted()) return;
        // Clockwise from the top left, the same order as the quad's coordinates: corner i is drawn
        // with u[i] and v[i], so changing one order alone would twist the image.
        const Point corners[4] = {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom},
                                  {area.left, area.bottom}};
        Vector2 coordinates[4];
        ToCoordinates(quad, coordinates);
        g_Prim2D->AddRectangle(corners, depth, color, color, coordinates);
    }
    void AddRotatedRectangle(const Rectangle& area, const Color& color, const TextureQuad& quad, float angle,
                             float depth) override {
        if (!ArePrimitivesStarted()) return;
        Vector2 coordinates[4];
        ToCoordinates(quad, coordinates);
        g_Prim2D->AddRotatedRectangle(area, color, coordinates, angle, depth);
    }
    void AddFilledRectangle(const Rectangle& area, const Color& color) override {
        if (ArePrimitivesStarted()) g_Prim2D->AddAreaRectangle(area, color);
    }
    void AddRectangleBorder(const Rectangle& area, const Color& color, int lineWidth) override {
        if (ArePrimitivesStarted()) g_Prim2D->AddRectangleBorder(area, color, lineWidth);
    }
    void StartLines() override {
        // Lines do not start while a primitive batch or another line run is open. The caller has
        // to stop the batch first, otherwise the DrawLines calls that follow are dropped.
        if (g_Prim2D != nullptr && !g_Prim2D->IsStarted() && !g_Prim2D->HasStartedLines()) g_Prim2D->StartLines();
    }
    void DrawLines(const Point* points, int count, const Color& color) override {
        if (g_Prim2D == nullptr || !g_Prim2D->HasStartedLines() || count < 2) return;
        Prim2D::LineCoords coords;
        // One call passes on at most N_MAX_LINE_COORDS points; the rest of a longer polyline is
        // left out.
        for (int i = 0; i < count && coords.Size() < Prim2DConst::N_MAX_LINE_COORDS; ++i) {
            coords.Add(Vector2{static_cast<float>(points[i].x), static_cast<float>(points[i].y)});
        }
        g_Prim2D->DrawLines(coords, color.ToARGB());
    }
    void StopLines() override {
        if (g_Prim2D != nullptr && g_Prim2D->HasStartedLines()) g_Prim2D->StopLines();
    }
    void BeginFontRendering() override {
        if (g_FontSystem != nullptr) g_FontSystem->BeginRendering();
    }
    void EndFontRendering() override {
        if (g_FontSystem != nullptr) g_FontSystem->EndRendering();
    }
    void DrawText(int fontIndex, const Char* text, const Rectangle& area, const Color& color,
                  const TextDrawFormat& format) override {
        if (const Font* font = FindFont(fontIndex)) font->DrawText(text, area, color, format);
    }
    int GetTextWidth(int fontIndex, const Char* text) const override {
        const Font* font = FindFont(fontIndex);
        return font != nullptr ? font->GetTextWidth(text) : 0;
    }
    int GetPrefixWidth(int fontIndex, const Char* text, int count) const override {
        const Font* font = FindFont(fontIndex);
        if (font == nullptr || text == nullptr || count <= 0) return 0;
        const int length = StringLibrary::GetLength(text);
        // The font measures a terminated string, so the prefix is copied out first. The count is
        // capped at the text's length: 10 characters asked of "abc" measure all 3, and 2 measure
        // "ab".
        const std::u16string prefix(text, static_cast<size_t>(count < length ? count : length));
        return font->GetTextWidth(prefix.c_str());
    }
    int GetLineHeight(int fontIndex) const override {
        const Font* font = FindFont(fontIndex);
        const int height = font != nullptr ? font->GetCachedMaxCharHeight() : 0;
        // A negative height from the font is reported as 0, so layout code can add line heights
        // without checking.
        return height > 0 ? height : 0;
    }
    int GetTextHeight(int fontIndex, const Char* text, int width, const TextDrawFormat& format) const override {
        const Font* font = FindFont(fontIndex);
        return font != nullptr ? font->GetTextHeight(text, width, format) : 0;
    }
    int GetScreenHeight() const override {
        const D3D9* layer = GetD3D9();
        return layer != nullptr ? layer->GetBackBufferHeight() : 0;
    }

private:
    int m_ModeValue = 0;
    Texture* m_Texture = nullptr;
};

ProgramDrawTarget g_ProgramDrawTarget;
DrawTarget* g_InstalledDrawTarget = nullptr;

}  // namespace

DrawTarget& GetDrawTarget() {
    return g_InstalledDrawTarget != nullptr ? *g_InstalledDrawTarget : static_cast<DrawTarget&>(g_ProgramDrawTarget);
}

DrawTarget* SetDrawTarget(DrawTarget* target) {
    // The target is only stored, never deleted, so the caller keeps it alive while it is
    // installed. The return value is null if the built-in target was in use, and passing it back
    // later restores exactly that state.
    DrawTarget* previous = g_InstalledDrawTarget;
    g_InstalledDrawTarget = target;
    return previous;
}

}  // namespace Zorv
