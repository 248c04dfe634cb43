// A record of what the window toolkit hands to the 2D primitives and the fonts: installed as
// the drawing target for its lifetime, it keeps every call in order. Text is measured with a
// fixed pitch (8 pixels a character, lines 16 high) so layouts are easy to predict, and the
// screen is 768 pixels high unless a test says otherwise.
#pragma once

#include <string>
#include <vector>

#include "engine/window/draw_target.h"

namespace Zorv::Testing {

// Stands in for the real drawing target: each drawing call is appended to one list, and text
// measurements are answered by arithmetic without a font. The start, stop and texture calls also
// update a small current state, which later quads and fills copy into their own entries. A test
// draws while the object lives, then reads the whole list or a filtered copy of it. Records may be
// nested, provided they are destroyed in reverse order of creation, since each one puts back the
// target it replaced.
class DrawRecord : public DrawTarget {
public:
    enum class Kind {
        StartPrimitives,
        StopPrimitives,
        SetTexture,
        Rectangle,
        RotatedRectangle,
        FilledRectangle,
        RectangleBorder,
        StartLines,
        Lines,
        StopLines,
        BeginFonts,
        EndFonts,
        Text,
    };
    // One struct serves every kind, and a call fills in only the fields it has values for. The
    // rest keep their defaults, so a fontIndex of -1 or a null texture may only mean that the kind
    // doesn't record it.
    struct Call {
        explicit Call(Kind kind_) : kind(kind_) {}
        Kind kind;
        Zorv::Rectangle area;
        Color colour;
        TextureQuad quad;
        Texture* texture = nullptr;
        float depth = 0.0f;
        float angle = 0.0f;
        int modeValue = 0;
        int blend = 0;
        int lineWidth = 0;
        std::vector<Point> points;
        int fontIndex = -1;
        std::u16string text;
        TextDrawFormat format;
    };

    static constexpr int kCharacterWidth = 8;
    static constexpr int kLineHeight = 16;

    // SetDrawTarget hands back the target that was installed before, which is kept for the
    // destructor to reinstall.
    DrawRecord() : m_Previous(SetDrawTarget(this)) {}
    ~DrawRecord() override { SetDrawTarget(m_Previous); }
    // A copy's destructor would reinstall the previous target while the first record was still in
    // use.
    DrawRecord(const DrawRecord&) = delete;
    DrawRecord& operator=(const DrawRecord&) = delete;

    const std::vector<Call>& Calls() const { return m_Calls; }
    // Forgets the calls but not the current state: a quad added afterwards still carries the
    // texture set before the clear.
    void Clear() { m_Calls.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> Of(Kind kind) const {
        std::vector<Call> calls;
        for (const Call& c : m_Calls) {
            if (c.kind == kind) calls.push_back(c);
        }
        return calls;
    }
    // The areas of the textured quads (plain and rotated), in order.
    std::vector<Zorv::Rectangle> QuadAreas() const {
        std::vector<Zorv::Rectangle> areas;
        for (const Call& c : m_Calls) {
            if (c.kind == Kind::Rectangle || c.kind == Kind::RotatedRectangle) areas.push_back(c.area);
        }
        return areas;
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const Call& c : m_Calls) {
            if (c.kind == Kind::Text) texts.push_back(c.text);
        }
        return texts;
    }

    int screenHeight = 768;

    // The mode is remembered for GetStartedModeValue and for later filled rectangles, while the
    // blend value is kept in this entry only.
    void StartPrimitives(int modeValue, int blend) override {
        m_Started = true;
        m_ModeValue = modeValue;
        Call c{Kind::StartPrimitives};
        c.modeValue = modeValue;
        c.blend = blend;
        m_Calls.push_back(c);
    }
    void StopPrimitives() override {
        m_Started = false;
        // Dropping the texture means that quads of the next batch record null until SetTexture is
        // called again. The mode value stays as it was.
        m_Texture = nullptr;
        m_Calls.push_back(Call(Kind::StopPrimitives));
    }
    bool ArePrimitivesStarted() const override { return m_Started; }
    int GetStartedModeValue() const override { return m_ModeValue; }
    Texture* GetTexture() const override { return m_Texture; }
    void SetTexture(Texture* texture) override {
        m_Texture = texture;
        Call c{Kind::SetTexture};
        c.texture = texture;
        m_Calls.push_back(c);
    }
    void AddRectangle(const Zorv::Rectangle& area, float depth, const Color& colour, const TextureQuad& quad) override {
        Call c{Kind::Rectangle};
        c.area = area;
        c.depth = depth;
        c.colour = colour;
        c.quad = quad;
        // The texture isn't an argument, so it is taken from the last SetTexture of the batch.
        c.texture = m_Texture;
        m_Calls.push_back(c);
    }
    void AddRotatedRectangle(const Zorv::Rectangle& area, const Color& colour, const TextureQuad& quad, float angle,
                             float depth) override {
        Call c{Kind::RotatedRectangle};
        c.area = area;
        c.colour = colour;
        c.quad = quad;
        c.angle = angle;
        c.depth = depth;
        c.texture = m_Texture;
        m_Calls.push_back(c);
    }
    void AddFilledRectangle(const Zorv::Rectangle& area, const Color& colour) override {
        Call c{Kind::FilledRectangle};
        c.area = area;
        c.colour = colour;
        c.modeValue = m_ModeValue;
        m_Calls.push_back(c);
    }
    void AddRectangleBorder(const Zorv::Rectangle& area, const Color& colour, int lineWidth) override {
        Call c{Kind::RectangleBorder};
        c.area = area;
        c.colour = colour;
        c.lineWidth = lineWidth;
        m_Calls.push_back(c);
    }
    void StartLines() override { m_Calls.push_back(Call(Kind::StartLines)); }
    void DrawLines(const Point* points, int count, const Color& colour) override {
        Call c{Kind::Lines};
        // The points are copied, so the entry stays valid after the caller's array is gone.
        c.points.assign(points, points + count);
        c.colour = colour;
        m_Calls.push_back(c);
    }
    void StopLines() override { m_Calls.push_back(Call(Kind::StopLines)); }
    void BeginFontRendering() override { m_Calls.push_back(Call(Kind::BeginFonts)); }
    void EndFontRendering() override { m_Calls.push_back(Call(Kind::EndFonts)); }
    void DrawText(int fontIndex, const Char* text, const Zorv::Rectangle& area, const Color& colour,
                  const TextDrawFormat& format) override {
        Call c{Kind::Text};
        c.fontIndex = fontIndex;
        // A string can't be built from a null pointer, so null text is recorded as an empty Text
        // entry and still counts as a call.
        c.text = text != nullptr ? text : u"";
        c.area = area;
        c.colour = colour;
        c.format = format;
        m_Calls.push_back(c);
    }
    int GetTextWidth(int, const Char* text) const override {
        // Counts UTF-16 units: five letters give 40, and a character stored as a surrogate pair
        // counts twice.
        return text != nullptr ? static_cast<int>(std::u16string(text).size()) * kCharacterWidth : 0;
    }
    int GetPrefixWidth(int fontIndex, const Char* text, int count) const override {
        const int width = GetTextWidth(fontIndex, text);
        // Capped at the full width: for a three-letter text, a count of 2 gives 16 and a count of
        // 5 gives 24.
        return count * kCharacterWidth < width ? count * kCharacterWidth : width;
    }
    int GetLineHeight(int) const override { return kLineHeight; }
    // Wrapped at the width, a character at a time.
    int GetTextHeight(int, const Char* text, int width, const TextDrawFormat&) const override {
        const int length = text != nullptr ? static_cast<int>(std::u16string(text).size()) : 0;
        // A width below one character still holds one per line, which also keeps the division
        // below from dividing by zero.
        const int perLine = width >= kCharacterWidth ? width / kCharacterWidth : 1;
        // Rounds up: 20 characters at width 70 fit 8 to a line, so (20 + 7) / 8 gives 3 lines and
        // a height of 48. Empty or null text has no lines and height 0.
        const int lines = length == 0 ? 0 : (length + perLine - 1) / perLine;
        return lines * kLineHeight;
    }
    int GetScreenHeight() const override { return screenHeight; }

private:
    DrawTarget* m_Previous;
    std::vector<Call> m_Calls;
    bool m_Started = false;
    int m_ModeValue = 0;
    Texture* m_Texture = nullptr;
};

}  // namespace Zorv::Testing
