#include "engine/window/brush.h"

#include "engine/render/texture/texture_system.h"

namespace Zorv {

namespace {

// Every state holds one counted reference from the texture system, requested with its
// default load options; in the converter's name-only mode each request is a placeholder
// that carries only the name.
FileTexture* RequestTexture(const Char* fileName) {
    return g_TextureSystem->FindTextureFile(fileName, FileTexture::LoadParams(), g_TextureSystem->IsOffline());
}

const Char* const kBrushStateNames[BrushState::Count] = {u"Disabled", u"Pressed", u"CursorOver", u"Focused",
                                                          u"Normal"};
const Char* const kArchiveContentNames[ArchiveContent::Count] = {u"Simple", u"MarginsAndStates", u"Margins",
                                                                  u"States"};

bool StoresMargins(int content) {
    return content == ArchiveContent::MarginsAndStates || content == ArchiveContent::Margins;
}
bool StoresStates(int content) {
    return content == ArchiveContent::MarginsAndStates || content == ArchiveContent::States;
}

}  // namespace

const Char* BrushState::ToString(int value) {
    return (value >= 0 && value < Count) ? kBrushStateNames[value] : nullptr;
}

const Char* ArchiveContent::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    return (value >= 0 && value < Count) ? kArchiveContentNames[value] : nullptr;
}

const EnumNames ArchiveContent::kNames = {&ArchiveContent::ToString, ArchiveContent::Count, "ArchiveContent"};

// ---------------------------------------------------------------------------------------------
// Brush::StateInfo

template <class Io>
void Brush::StateInfo::Transfer(Io& io) {
    FixedString<260> fileName;
    if constexpr (Io::Writing) fileName = GetTextureName();
    io.String(u"fileName", fileName);
    if constexpr (Io::Reading) SetTexture(fileName);
    io.Rect(u"pixelBox", pixelBox);
}

void Brush::StateInfo::SetTexture(const Char* fileName) {
    FileTexture* previous = texture;
    texture = RequestTexture(fileName != nullptr ? fileName : u"");
    // The new reference is taken before the old one goes, so that a shared texture named by
    // both stays loaded.
    if (previous != nullptr) g_TextureSystem->ReleaseTexture(previous);
}

void Brush::StateInfo::ReleaseTexture() {
    if (texture == nullptr) return;
    g_TextureSystem->ReleaseTexture(texture);
    texture = nullptr;
}

const Char* Brush::StateInfo::GetTextureName() const {
    return texture != nullptr ? texture->GetName() : u"";
}

bool Brush::StateInfo::IsSameAs(const StateInfo& other) const {
    if (!(pixelBox == other.pixelBox)) return false;
    if (g_TextureSystem->IsOffline() && texture != nullptr && other.texture != nullptr) {
        return StringLibrary::Compare(GetTextureName(), other.GetTextureName()) == 0;
    }
    return texture == other.texture;
}

void Brush::StateInfo::ComputeTextureCoordinates(const Margins& m) {
    const int width = texture != nullptr ? texture->GetWidth() : 0;
    const int height = texture != nullptr ? texture->GetHeight() : 0;
    // A texture that was never loaded has no size (the converter's name-only textures);
    // its quads keep the unit square rather than dividing by zero.
    if (width <= 0 || height <= 0) {
        for (TextureQuad& quad : textureQuads) quad = TextureQuad();
        return;
    }
    const int bl = pixelBox.left, bt = pixelBox.top, br = pixelBox.right, bb = pixelBox.bottom;
    // Left, top, right and bottom pixel bounds of the nine pieces and of the whole box.
    const int bounds[10][4] = {
        {bl, bt, bl + m.left, bt + m.top},                        // top-left corner
        {bl, bt + m.top, bl + m.left, bb - m.bottom},             // left edge
        {bl, bb - m.bottom, bl + m.left, bb},                     // bottom-left corner
        {br - m.right, bt, br, bt + m.top},                       // top-right corner
        {br - m.right, bt + m.top, br, bb - m.bottom},            // right edge
        {br - m.right, bb - m.bottom, br, bb},                    // bottom-right corner
        {bl + m.left, bt, br - m.right, bt + m.top},              // top edge
        {bl + m.left, bb - m.bottom, br - m.right, bb},           // bottom edge
        {bl + m.left, bt + m.top, br - m.right, bb - m.bottom},   // centre
        {bl, bt, br, bb},                                         // whole box
    };
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int i = 0; i < 10; ++i) {
        const float left = static_cast<float>(bounds[i][0]) / w;
        const float top = static_cast<float>(bounds[i][1]) / h;
        const float right = static_cast<float>(bounds[i][2]) / w;
        const float bottom = static_cast<float>(bounds[i][3]) / h;
        TextureQuad& quad = textureQuads[i];
        quad.u[0] = left, quad.v[0] = top;
        quad.u[1] = right, quad.v[1] = top;
        quad.u[2] = right, quad.v[2] = bottom;
        quad.u[3] = left, quad.v[3] = bottom;
    }
}

// ---------------------------------------------------------------------------------------------
// Brush

Brush& Brush::operator=(const Brush& other) {
    if (this == &other) return *this;
    name = other.name;
    for (int i = 0; i < BrushState::Count; ++i) {
        StateInfo& state = states[i];
        const StateInfo& source = other.states[i];
        state.pixelBox = source.pixelBox;
        // A state whose source has no texture keeps its own.
        if (source.texture != nullptr) state.SetTexture(source.GetTextureName());
    }
    stretchMargins = other.stretchMargins;
    contentMargins = other.contentMargins;
    return *this;
}

ArchiveContent::Enum Brush::ChooseContent() const {
    // Any margin value other than zero, negative ones included, makes the margins present.
    const bool hasMargins = !stretchMargins.IsZero() || !contentMargins.IsZero();
    bool statesDiffer = false;
    for (int i = 0; i < BrushState::Count && !statesDiffer; ++i) {
        for (int j = i + 1; j < BrushState::Count && !statesDiffer; ++j) {
            statesDiffer = !states[i].IsSameAs(states[j]);
        }
    }
    if (hasMargins) return statesDiffer ? ArchiveContent::MarginsAndStates : ArchiveContent::Margins;
    return statesDiffer ? ArchiveContent::States : ArchiveContent::Simple;
}

void Brush::ReleaseTextures() {
    for (StateInfo& state : states) state.ReleaseTexture();
}

template <class Io>
void Brush::Transfer(Io& io) {
    io.String(u"name", name);

    int content = ArchiveContent::Invalid;
    if constexpr (Io::Writing) content = ChooseContent();
    io.Enum(u"content", content, ArchiveContent::kNames);

    if (StoresMargins(content)) {
        io.Object(u"stretchMargins", stretchMargins);
        io.Object(u"contentMargins", contentMargins);
    }

    if (StoresStates(content)) {
        for (int i = 0; i < BrushState::Count; ++i) io.Object(BrushState::ToString(i), states[i]);
    } else if constexpr (Io::Writing) {
        // All five states are alike: the first one's entries stand for all of them.
        states[0].Transfer(io);
    } else {
        // One state's entries at the brush's own level give all five states their picture.
        StateInfo shared;
        shared.Transfer(io);
        for (StateInfo& state : states) {
            state.pixelBox = shared.pixelBox;
            if (shared.texture != nullptr) state.SetTexture(shared.GetTextureName());
        }
        shared.ReleaseTexture();
    }

    if constexpr (Io::Reading) {
        for (StateInfo& state : states) state.ComputeTextureCoordinates(stretchMargins);
    }
}

template void Brush::Transfer(ArchiveReader&);
template void Brush::Transfer(ArchiveWriter&);
template void Brush::StateInfo::Transfer(ArchiveReader&);
template void Brush::StateInfo::Transfer(ArchiveWriter&);

}  // namespace Zorv
