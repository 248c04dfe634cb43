/*
 * Draws a list of lines as one panel: it splits each line into column texts, measures the widest
 * text of each column, places the panel from its size and the anchor, then draws the box and, over
 * it, each line's background and text. Rectangles go through the 2D primitives and text through
 * the font system, so a primitive batch is stopped before text rendering begins.
 */
#include "engine/render/debug_text_render.h"

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/font/font_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim2d.h"
#include "engine/render/text_draw_format.h"

namespace Zorv {

void DebugTextRender::Render(const StringInfoVector& lines, int anchorMode, int offsetX, int offsetY, int,
                             bool splitColumns, Char separator) {
    if (g_FontSystem == nullptr || g_Prim2D == nullptr) return;
    const Font& font = g_FontSystem->GetFont(FontID::Debugger);
    const TextDrawFormat& format = DebugTextFormat();
    const int n = lines.Size();

    // The two columns, split at the first separator (which is dropped).
    DynamicVector<FixedString<256>, 1> leftTexts;
    DynamicVector<FixedString<256>, 1> rightTexts;
    for (const StringInfo& line : lines) {
        const Char* pStringBegin = line.text.CStr();
        const Char* pStringEnd = splitColumns ? StringLibrary::FindChar(pStringBegin, separator) : nullptr;
        FixedString<256> left;
        FixedString<256> right;
        if (pStringEnd != nullptr) {
            // A line that starts with the separator is reported here, as its left column would be
            // empty.
            ZV_ASSERT_MSG(pStringBegin < pStringEnd, u"pStringBegin < pStringEnd");
            // With ':' as the separator, "Frame:60" copies 5 characters to the left and leaves
            // "60" for the right; any later separator stays in the right text.
            StringLibrary::CopySubString(left.GetBuffer(), pStringBegin, 0, static_cast<int>(pStringEnd - pStringBegin));
            right = pStringEnd + 1;
        } else {
            left = line.text;
        }
        // Both lists grow on each pass, with an empty right text for an unsplit line, so index i
        // means the same line here as in lines.
        leftTexts.Add(left);
        rightTexts.Add(right);
    }

    // One more pixel per line unless the format turns the shadow off.
    const int lineHeight = font.GetCachedMaxCharHeight() + (format.hasNoShadow == 0 ? 1 : 0);
    int leftWidth = 0;
    int rightWidth = 0;
    for (int i = 0; i < n; ++i) {
        const int l = font.GetTextWidth(leftTexts[i].CStr());
        const int r = font.GetTextWidth(rightTexts[i].CStr());
        if (l > leftWidth) leftWidth = l;
        if (r > rightWidth) rightWidth = r;
    }
    const int width = leftWidth + rightWidth;

    const D3D9* layer = GetD3D9();
    const int screenWidth = layer != nullptr ? layer->GetBackBufferWidth() : 0;
    const int screenHeight = layer != nullptr ? layer->GetBackBufferHeight() : 0;
    int left = 0;
    int top = 0;
    bool isKnownMode = true;
    switch (anchorMode) {
        case TopLeft:
            left = offsetX;
            top = offsetY;
            break;
        case TopRight:
            // The offset counts inward from the right edge: a 200 wide panel on a 1280 screen with
            // offset 10 starts at 1070 and ends at 1270.
            left = screenWidth - offsetX - width;
            top = offsetY;
            break;
        case TopCentre:
            // On a 1280 screen a 200 wide panel with offset 0 runs from 440 to 640.
            left = screenWidth / 2 - width + offsetX;
            top = offsetY;
            break;
        case BottomLeft:
            left = offsetX;
            top = screenHeight - n * lineHeight - offsetY;
            break;
        default:
            isKnownMode = false;
            break;
    }
    // For a known anchor this is the first row's bottom edge; the draw loop moves it down one line
    // height per row, which keeps it at lineTop + lineHeight.
    int textBottom = isKnownMode ? top + lineHeight : 0;

    const Color black(NamedColor::Black, 0.8f);
    const Color white(NamedColor::White, 1.0f);
    // Two pixels of margin on each side: three lines of height 12 from top 10 give a box from 8 to
    // 48.
    const Rectangle box{left - 2, top - 2, left + width + 2, top + n * lineHeight + 2};
    const Point corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                              {box.left, box.bottom}};
    const Vector2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    g_Prim2D->AddRectangle(corners, 0.0f, black, black, uv);
    g_Prim2D->AddRectangleBorder(box, white, 1);
    g_Prim2D->Stop();

    for (int i = 0; i < n; ++i) {
        const StringInfo& line = lines[i];
        const int lineTop = top + i * lineHeight;
        // The background has to be drawn before the text of its row, or it would cover it.
        g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
        g_Prim2D->AddAreaRectangle({left, lineTop, left + width, lineTop + lineHeight}, line.backgroundColor);
        g_Prim2D->Stop();
        g_FontSystem->BeginRendering();
        const Char* leftText = leftTexts[i].CStr();
        const Char* rightText = rightTexts[i].CStr();
        font.DrawText(leftText, {left, lineTop, left + font.GetTextWidth(leftText), textBottom}, line.textColor, format);
        // The right column starts after the widest left text, so it lines up over all rows.
        font.DrawText(rightText, {left + leftWidth, lineTop, left + leftWidth + font.GetTextWidth(rightText), textBottom},
                      line.textColor, format);
        g_FontSystem->EndRendering();
        textBottom += lineHeight;
    }
}

}  // namespace Zorv
