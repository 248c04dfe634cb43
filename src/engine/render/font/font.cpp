#include "engine/render/font/font.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/font/font_system.h"

namespace Zorv {

Font::DropShadow_Standard* g_StandardDropShadow = nullptr;

namespace {

constexpr Char kSpace = u' ';
constexpr Char kLineFeed = u'\n';
// Texts up to this length get their trailing blanks measured through a marker character.
constexpr int32_t kMaxMarkedLength = 254;

int32_t LengthOf(const Char* text) { return StringLibrary::GetLength(text); }

}  // namespace

Font::DropShadow_Standard::DropShadow_Standard() {
    layers[0].xOffset = 2;
    layers[0].yOffset = 2;
    layers[0].colorScale = 0.0f;
    layers[0].alphaScale = 0.4f;
    layers[1].xOffset = 1;
    layers[1].yOffset = 1;
    layers[1].colorScale = 0.0f;
    layers[1].alphaScale = 0.8f;
}

void Font::DropShadow_Standard::SetColor(const Color& color) {
    m_BaseColor = color;
    for (DropShadowLayer& layer : layers) {
        layer.color = Color(color.r * layer.colorScale, color.g * layer.colorScale, color.b * layer.colorScale,
                            color.a * layer.alphaScale);
    }
}

Font::~Font() {
    ZV_ASSERT_MSG(m_pD3DXFont == nullptr, u"m_pD3DXFont == NULL");
    Direct3D::SafeRelease(m_pD3DXFont);
}

void Font::ReadContents(Archive& archive) {
    archive.ReadInt(u"Height", m_Height);
    archive.ReadString(u"TypeFaceName", m_TypeFaceName.Data(), m_TypeFaceName.Capacity());
}

void Font::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

int32_t Font::GetPrefixWidth(const Char* text, int32_t count) const {
    if (text == nullptr || count <= 0) return 0;
    // The device measure drops trailing blanks: a marker after them keeps them counted.
    if (count <= kMaxMarkedLength && text[count - 1] == kSpace) {
        FixedString<256> marked;
        StringLibrary::CopySubString(marked.GetBuffer(), text, 0, count);
        marked.Append(u"x");
        return GetPrefixWidth(marked.CStr(), count + 1) - GetPrefixWidth(u"x", 1);
    }
    if (m_pD3DXFont == nullptr) return 0;
    Direct3D::Rect rect;
    m_pD3DXFont->MeasureText(text, count, &rect);
    return rect.right - rect.left;
}

int32_t Font::GetTextWidth(const Char* text) const { return GetPrefixWidth(text, LengthOf(text)); }

int32_t Font::GetTextHeight(const Char* text, int32_t width, const TextDrawFormat& format) const {
    int32_t height = 0;
    DrawText(&height, text, Rectangle{0, 0, width, 0}, Color(0.0f, 0.0f, 0.0f, 0.0f), format);
    return height;
}

void Font::DrawText(const Char* text, const Rectangle& area, const Color& color, const TextDrawFormat& format) const {
    DrawText(nullptr, text, area, color, format);
}

void Font::DrawDeviceText(const Char* text, int32_t count, const Rectangle& area, const Color& color,
                          const TextDrawFormat& format) const {
    ZV_ASSERT_MSG(g_FontSystem != nullptr && g_FontSystem->IsRenderingStarted(), u"m_IsRenderingStarted");
    if (m_pD3DXFont == nullptr) return;
    Direct3D::Rect rect{area.left, area.top, area.right, area.bottom};
    Direct3D::TextAlignment alignment;
    for (int i = 0; i < 3; ++i) alignment.values[i] = format.alignment[i];
    m_pD3DXFont->DrawText(g_FontSystem != nullptr ? g_FontSystem->GetSprite() : nullptr, text, count, &rect,
                          alignment, color.ToARGB());
}

void Font::DrawText(int32_t* height, const Char* text, const Rectangle& area, const Color& color,
                    const TextDrawFormat& format) const {
    // Without a device no font has a device font: the text is laid out and measured all the
    // same, and nothing is drawn. With one, a font without its device font is a fault.
    ZV_ASSERT_MSG(m_pD3DXFont != nullptr || GetD3DDevice() == nullptr, u"m_pD3DXFont != NULL");
    if (text == nullptr) text = u"";
    const bool hasShadow = format.hasNoShadow == 0;
    const int32_t lineHeight = m_CachedMaxCharHeight + (hasShadow ? 1 : 0);
    if (hasShadow) {
        if (height != nullptr) {
            *height += 1;
        } else if (g_StandardDropShadow != nullptr) {
            // The shadows go first, the farther one first.
            g_StandardDropShadow->SetColor(color);
            TextDrawFormat shadowFormat = format;
            shadowFormat.hasNoShadow = 1;
            for (const DropShadowLayer& layer : g_StandardDropShadow->layers) {
                DrawText(text, area + Point{layer.xOffset, layer.yOffset}, layer.color, shadowFormat);
            }
        }
    }
    if (format.isWordWrapped == 0) {
        if (height != nullptr) {
            *height += m_CachedMaxCharHeight;
            return;
        }
        DrawDeviceText(text, -1, area, color, format);
        return;
    }
    DrawWrappedText(height, text, area, lineHeight, color, format);
}

void Font::DrawWrappedText(int32_t* height, const Char* text, const Rectangle& area, int32_t lineHeight,
                           const Color& color, const TextDrawFormat& format) const {
    if (text == nullptr) text = u"";
    Rectangle line = area;
    const Char* rest = text;
    while (true) {
        const int32_t W = line.right - line.left;
        const int32_t n = LengthOf(rest);
        int32_t lastBreak = -1;
        int32_t cut = -1;
        bool stopped = false;
        // The first break is taken without measuring: a first word wider than the area stays
        // whole. A line feed is a break like a blank; it does not end a line by itself.
        for (int32_t i = 0; i < n; ++i) {
            if (rest[i] != kSpace && rest[i] != kLineFeed) continue;
            if (lastBreak == -1) {
                lastBreak = i;
            } else if (GetPrefixWidth(rest, i) > W) {
                cut = lastBreak;
                stopped = true;
                break;
            } else {
                lastBreak = i;
            }
        }
        if (!stopped && GetPrefixWidth(rest, n) > W) {
            cut = lastBreak;
            // No break at all: the longest prefix that fits, and the character after it.
            if (cut == -1) {
                for (int32_t j = n - 1; j >= 0; --j) {
                    if (GetPrefixWidth(rest, j) <= W) {
                        cut = j;
                        break;
                    }
                }
            }
        }
        const bool isLast = cut == -1 || cut >= n - 1;
        // A line ends with its break character.
        const int32_t count = isLast ? n : cut + 1;
        if (height != nullptr) {
            *height += m_CachedMaxCharHeight;
        } else {
            DrawDeviceText(rest, count, line, color, format);
        }
        if (isLast) return;
        line.top += lineHeight;
        line.bottom += lineHeight;
        rest += count;
    }
}

}  // namespace Zorv
