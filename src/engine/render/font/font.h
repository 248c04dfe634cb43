// One font of the user interface, read from its ".font" file (a height and a type face),
// and the measuring, drawing and word wrap of text in it. Text is drawn through the font
// system's sprite with the standard two-layer drop shadow unless the format asks for none.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/math/geometry.h"
#include "engine/platform/direct3d.h"
#include "engine/render/color.h"
#include "engine/render/text_draw_format.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FontSystem;

class Font : public Archivable {
public:
    struct DropShadowLayer {
        Color color;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        float colorScale = -1.0f;
        float alphaScale = -1.0f;
    };

    class DropShadow {
    public:
        DropShadow() = default;
        virtual ~DropShadow() = default;
        FixedArray<DropShadowLayer, 2> layers;
    };

    // Two black layers, the farther one at (2, 2) with 0.4 of the text's alpha and the
    // nearer at (1, 1) with 0.8.
    class DropShadow_Standard : public DropShadow {
    public:
        DropShadow_Standard();
        // Each layer becomes the base colour's channels times its colour scale, and alpha times
        // its alpha scale.
        void SetColor(const Color& color);
        const Color& GetBaseColor() const { return m_BaseColor; }

    private:
        Color m_BaseColor;
    };

    Font() = default;
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // "Height", then "TypeFaceName". Fonts are never written.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The width of a text in pixels; trailing blanks count.
    int32_t GetTextWidth(const Char* text) const;
    // The height of the text laid out in an area of that width.
    int32_t GetTextHeight(const Char* text, int32_t width, const TextDrawFormat& format) const;
    void DrawText(const Char* text, const Rectangle& area, const Color& color, const TextDrawFormat& format) const;
    // With a height output the call only measures: it adds to the output and draws nothing.
    void DrawText(int32_t* height, const Char* text, const Rectangle& area, const Color& color,
                  const TextDrawFormat& format) const;
    // Breaks the text into lines that fit the area's width (at blanks and line feeds, or
    // inside a word that fits nowhere) and draws or measures them one line height apart.
    // Lines are drawn in the colour and with the alignment of the format.
    void DrawWrappedText(int32_t* height, const Char* text, const Rectangle& area, int32_t lineHeight,
                         const Color& color, const TextDrawFormat& format) const;

    int32_t GetHeight() const { return m_Height; }
    const Char* GetTypeFaceName() const { return m_TypeFaceName.CStr(); }
    const Char* GetFileName() const { return m_FileName.CStr(); }
    int32_t GetCachedMaxCharHeight() const { return m_CachedMaxCharHeight; }
    Direct3D::Font* GetD3DXFont() const { return m_pD3DXFont; }

private:
    friend class FontSystem;

    // The width of the first count characters, as GetTextWidth measures a text.
    int32_t GetPrefixWidth(const Char* text, int32_t count) const;
    void DrawDeviceText(const Char* text, int32_t count, const Rectangle& area, const Color& color,
                        const TextDrawFormat& format) const;

    FixedString<256> m_FileName;
    int32_t m_Height = -1;
    FixedString<256> m_TypeFaceName;
    int32_t m_CachedMaxCharHeight = -1;
    Direct3D::Font* m_pD3DXFont = nullptr;
};

// The drop shadow of every font; built by the program's start-up.
extern Font::DropShadow_Standard* g_StandardDropShadow;

}  // namespace Zorv
