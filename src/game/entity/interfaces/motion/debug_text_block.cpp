/*
 * Draws coloured debug lines in a block above an entity on the screen: DrawDebugTextOverEntity
 * measures the lines, has GetDebugTextBlockArea place the block, then cuts it into equal strips,
 * one per line of text.
 */
#include "game/entity/interfaces/motion/debug_text_block.h"

#include "engine/debug/debug_text.h"
#include "engine/render/font/font_system.h"
#include "engine/render/text_draw_format.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"

namespace Zorv {

Rectangle GetDebugTextBlockArea(int screenX, int screenY, int width, int height) {
    Rectangle area;
    area.left = screenX - width / 2;
    // The bottom edge ends up one block height above the entity: with screenY 300 and height 40,
    // the block runs from 220 to 260.
    area.top = screenY - 2 * height;
    area.right = area.left + width;
    area.bottom = area.top + height;
    return area;
}

void DrawDebugTextOverEntity(const Entity* entity, const DebugTextRender::StringInfoVector& lines) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr || lines.Size() == 0 || g_FontSystem == nullptr) return;
    const RenderVisibility& visibility = render->GetVisibility(0);
    if (!visibility.IsScreenSpaceInfoValid()) return;
    int width = 0;
    int height = 0;
    GetTextLinesSize(lines, width, height);
    const Rectangle area = GetDebugTextBlockArea(visibility.screenX, visibility.screenY, width, height);
    // An empty list was turned away above, so the divisor is at least 1 here.
    const int pitch = height / lines.Size();
    const Font& font = g_FontSystem->GetFont(FontID::Debugger);
    int top = area.top;
    for (const DebugTextRender::StringInfo& line : lines) {
        const Rectangle lineArea{area.left, top, area.right, top + pitch};
        font.DrawText(line.text.CStr(), lineArea, line.textColor, DebugTextFormat());
        top += pitch;
    }
}

}  // namespace Zorv
