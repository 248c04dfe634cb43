/*
 * Stands in for the graphics runtime without drawing: it keeps the state it is given, records draw
 * calls and counts live objects. Direct3DCreate9 gives a Runtime, which makes a Device, which
 * makes surfaces, textures and buffers; the helper functions make fonts, meshes and effects.
 * Lifetime goes by reference counts, with Release destroying the object at zero. Many calls first
 * ask Outcome, through which FailNextCalls makes them fail on demand. These failure counts, the
 * live counts and the lists of adapters and files are shared by the whole process.
 */
#include "engine/platform/direct3d.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/file_stream.h"

namespace Zorv::Direct3D {

namespace {

// Raised and lowered by the Resource constructor and destructor, so a count left over after
// teardown points to a reference not released.
int g_LiveCounts[static_cast<int>(ResourceKind::Count)] = {};
// Failures still to hand out for each kind of call. After FailNextCalls(Call::CreateResource, 2)
// the next two creations fail and the third succeeds, whatever kind of resource each one makes.
int g_FailuresLeft[static_cast<int>(Call::Count)] = {};
// Held inside a function so that the list is built at first use, even when that happens during
// another file's static initialisation.
std::vector<AdapterInfo>& Adapters() {
    static std::vector<AdapterInfo> adapters;
    return adapters;
}
std::vector<std::u16string>& SavedSurfaceFiles() {
    static std::vector<std::u16string> files;
    return files;
}
std::vector<std::u16string>& RegisteredFontFiles() {
    static std::vector<std::u16string> files;
    return files;
}

// The result of a call of that kind: a failure while a test asked for one.
HRESULT Outcome(Call call) {
    int& left = g_FailuresLeft[static_cast<int>(call)];
    if (left > 0) {
        --left;
        return kFail;
    }
    return kOk;
}

// An effect file is text of modest size; anything larger is not read.
constexpr int64_t kMaxEffectFileBytes = 4 * 1024 * 1024;
// Elements named for one declared array at most.
constexpr long kMaxArrayElements = 256;

// Plain ASCII ranges, so the result does not depend on the locale.
bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

struct Token {
    enum Kind { Identifier, Number, Symbol } kind;
    std::string text;
};

// Splits an effect text into identifiers, numbers and single symbols, without comments
// and string literals.
std::vector<Token> Tokenize(const std::string& text) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            // The loop stops on the closing star, or one short of the end when the comment is
            // never closed; the limit keeps i within the text in the second case.
            i = std::min(n, i + 2);
        } else if (c == '"') {
            // A literal ends at its closing quote or at the line's end, so an unclosed quote
            // swallows no more than its own line.
            ++i;
            while (i < n && text[i] != '"' && text[i] != '\n') ++i;
            if (i < n) ++i;
        } else if (IsIdentifierStart(c)) {
            const size_t start = i;
            while (i < n && IsIdentifierChar(text[i])) ++i;
            tokens.push_back({Token::Identifier, text.substr(start, i - start)});
        } else if (c >= '0' && c <= '9') {
            const size_t start = i;
            while (i < n && (IsIdentifierChar(text[i]) || text[i] == '.')) ++i;
            // Letters stay with the digits, so "1.0f" is one number. Split off, the "f" would
            // become an identifier and Effect would list it as a parameter.
            tokens.push_back({Token::Number, text.substr(start, i - start)});
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else {
            // Symbols are never joined: "==" gives two tokens. The Effect parser looks only for
            // single brackets and braces.
            tokens.push_back({Token::Symbol, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

// Bytes of one element of the type; 0 for the end marker and for types not listed, which then add
// nothing to a vertex.
uint32_t DeclTypeSize(DeclType type) {
    switch (type) {
        case DeclType::Float2: return 8;
        case DeclType::Float3: return 12;
        case DeclType::Float4: return 16;
        case DeclType::Color: return 4;
        default: return 0;
    }
}

}  // namespace

const Char* GetResultName(HRESULT result) {
    if (result == kOk) return u"S_OK";
    if (result == kFail) return u"E_FAIL";
    return u"Unknown";
}

const Char* GetResultDescription(HRESULT result) {
    if (result == kOk) return u"The function completed successfully";
    if (result == kFail) return u"Undetermined error";
    return u"n/a";
}

// Replaces the count left from an earlier request instead of adding to it; zero or a negative
// count cancels it.
void FailNextCalls(Call call, int count) { g_FailuresLeft[static_cast<int>(call)] = count > 0 ? count : 0; }

void ClearFailures() {
    for (int& left : g_FailuresLeft) left = 0;
}

// Counting in the base class covers every kind of resource without help from the derived
// constructors.
Resource::Resource(ResourceKind kind) : m_Kind(kind) { ++g_LiveCounts[static_cast<int>(kind)]; }

Resource::~Resource() { --g_LiveCounts[static_cast<int>(m_Kind)]; }

uint32_t Resource::Release() {
    // The new count is kept in a local because the member is gone after the delete. A caller that
    // gets 0 back must not touch the object again.
    const uint32_t left = --m_RefCount;
    if (left == 0) delete this;
    return left;
}

int GetLiveCount(ResourceKind kind) { return g_LiveCounts[static_cast<int>(kind)]; }

int GetLiveCount() {
    int total = 0;
    for (int count : g_LiveCounts) total += count;
    return total;
}

// Replaces the whole list. Devices already made keep the anisotropy limit they read in their
// constructor.
void SetAdapters(std::vector<AdapterInfo> adapters) { Adapters() = std::move(adapters); }
const std::vector<AdapterInfo>& GetAdapters() { return Adapters(); }

// Adds up the parts named by the flags: position, diffuse colour and one texture coordinate set
// give 12 + 4 + 8 = 24 bytes.
uint32_t GetFVFVertexSize(uint32_t fvf) {
    uint32_t size = 0;
    if (fvf & Fvf::Xyz) size += 12;
    if (fvf & Fvf::XyzRhw) size += 16;
    if (fvf & Fvf::Normal) size += 12;
    if (fvf & Fvf::Diffuse) size += 4;
    if (fvf & Fvf::Specular) size += 4;
    // Two sets are 16 bytes in total, so the single-set flag is looked at only when this one is
    // absent.
    if (fvf & Fvf::Tex2) {
        size += 16;
    } else if (fvf & Fvf::Tex1) {
        size += 8;
    }
    return size;
}

// Takes the furthest end of an element in the stream, not the sum, so gaps and element order do
// not matter. Float3 at 0, Float3 at 12 and Float2 at 24 end at 12, 24 and 32, which gives 32. The
// array must end with an Unused element, since nothing else stops the loop.
uint32_t GetDeclVertexSize(const VertexElement* declaration, uint32_t stream) {
    uint32_t size = 0;
    if (declaration == nullptr) return 0;
    for (const VertexElement* e = declaration; e->type != DeclType::Unused; ++e) {
        if (e->stream == stream) size = std::max(size, static_cast<uint32_t>(e->offset) + DeclTypeSize(e->type));
    }
    return size;
}

// Surfaces and textures.

Surface::Surface(uint32_t width_, uint32_t height_, int32_t format_)
    : Resource(ResourceKind::Surface), width(width_), height(height_), format(format_) {}

Texture::Texture(uint32_t width, uint32_t height, uint32_t levels, int32_t format, bool isRenderTarget_)
    : Resource(ResourceKind::Texture), isRenderTarget(isRenderTarget_) {
    description.width = static_cast<int>(width);
    description.height = static_cast<int>(height);
    // Zero levels are stored as one.
    description.mipLevels = static_cast<int>(levels == 0 ? 1 : levels);
    description.format = format;
}

// Drops the texture's own reference only; a caller that still holds the level surface keeps it
// alive.
Texture::~Texture() { SafeRelease(m_Level0); }

// Level 0 is the only one served. Its surface is made at the first request and kept, so later
// requests give the same object. Each successful call adds a reference that the caller must
// release.
HRESULT Texture::GetSurfaceLevel(uint32_t level, Surface** surface) {
    if (surface == nullptr || level != 0) return kFail;
    if (m_Level0 == nullptr) {
        m_Level0 = new Surface(static_cast<uint32_t>(description.width), static_cast<uint32_t>(description.height),
                               description.format);
    }
    m_Level0->AddRef();
    *surface = m_Level0;
    return kOk;
}

// Buffers.

Buffer::Buffer(ResourceKind kind, uint32_t bytes, uint32_t formatOrFvf_)
    : Resource(kind), memory(bytes), formatOrFvf(formatOrFvf_) {}

HRESULT Buffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    if (data == nullptr) return kFail;
    *data = nullptr;
    // The size is compared with the room left after the offset, because offset + size could
    // overflow. In a buffer of 100 bytes, offset 90 with size 20 fails since only 10 remain. A
    // buffer already locked is refused as well.
    if (isLocked || offset > memory.size() || size > memory.size() - offset) return kFail;
    // Asked after the argument checks, so an invalid call does not use up a requested failure.
    const HRESULT result = Outcome(Call::LockBuffer);
    if (Failed(result)) return result;
    isLocked = true;
    lastLockFlags = flags;
    *data = memory.data() + offset;
    return kOk;
}

HRESULT Buffer::Unlock() {
    if (!isLocked) return kFail;
    isLocked = false;
    return kOk;
}

// The device.

Device::Device(uint32_t adapter_, int32_t deviceType_, uint32_t, uint32_t behaviorFlags_,
               const PresentParameters& parameters)
    : Resource(ResourceKind::Device),
      adapter(adapter_),
      deviceType(deviceType_),
      behaviorFlags(behaviorFlags_),
      presentParameters(parameters) {
    // The adapter is matched by its ordinal, not by its place in the list; without a match the
    // limit keeps its initial value.
    for (const AdapterInfo& info : Adapters()) {
        if (info.ordinal == adapter) maxAnisotropy = info.maxAnisotropy;
    }
    MakeBackBuffer();
}

Device::~Device() { ReleaseTargets(); }

// Releases the device's four references. The current target is often the back buffer itself, but
// each member holds a reference of its own, so both are released.
void Device::ReleaseTargets() {
    SafeRelease(m_RenderTarget);
    SafeRelease(m_DepthStencil);
    SafeRelease(m_BackBuffer);
    SafeRelease(m_AutoDepthStencil);
}

void Device::MakeBackBuffer() {
    m_BackBuffer = new Surface(presentParameters.BackBufferWidth, presentParameters.BackBufferHeight,
                               presentParameters.BackBufferFormat);
    // The same surface serves as back buffer and as current target, and each role needs its own
    // reference. SetRenderTarget can then let the target go without destroying the back buffer.
    m_RenderTarget = m_BackBuffer;
    m_RenderTarget->AddRef();
    if (presentParameters.EnableAutoDepthStencil != 0) {
        m_AutoDepthStencil = new Surface(presentParameters.BackBufferWidth, presentParameters.BackBufferHeight,
                                         presentParameters.AutoDepthStencilFormat);
        m_DepthStencil = m_AutoDepthStencil;
        m_DepthStencil->AddRef();
    }
    // The viewport starts out covering the whole back buffer with the full depth range.
    viewport = Viewport{0, 0, presentParameters.BackBufferWidth, presentParameters.BackBufferHeight, 0.0f, 1.0f};
}

// The outcome is asked before anything is released, so a failed reset leaves the old surfaces and
// parameters in place. A successful one makes new surfaces; those that callers still hold stay
// alive but no longer belong to the device.
HRESULT Device::Reset(const PresentParameters& parameters) {
    const HRESULT result = Outcome(Call::ResetDevice);
    if (Failed(result)) return result;
    ReleaseTargets();
    presentParameters = parameters;
    MakeBackBuffer();
    ++resetCount;
    return kOk;
}

HRESULT Device::GetBackBuffer(uint32_t, uint32_t, int32_t, Surface** surface) {
    if (surface == nullptr) return kFail;
    const HRESULT result = Outcome(Call::Other);
    if (Failed(result)) {
        *surface = nullptr;
        return result;
    }
    // The reference added here is the caller's to release.
    m_BackBuffer->AddRef();
    *surface = m_BackBuffer;
    return kOk;
}

HRESULT Device::ShowCursor(bool show) {
    const HRESULT result = Outcome(Call::Other);
    if (!Failed(result)) isCursorShown = show;
    return result;
}

void Device::SetGammaRamp(uint32_t, uint32_t, const GammaRamp& ramp) {
    gammaRamp = ramp;
    ++gammaRampSetCount;
}

HRESULT Device::GetViewport(Viewport* out) {
    if (out == nullptr) return kFail;
    *out = viewport;
    return kOk;
}

HRESULT Device::SetViewport(const Viewport* in) {
    if (in == nullptr) return kFail;
    viewport = *in;
    return kOk;
}

// No pixels exist to be cleared. The colour is noted whatever the flags say, so a clear meant for
// depth alone also replaces lastClearColor.
HRESULT Device::Clear(uint32_t, const Rect*, uint32_t, uint32_t color, float, uint32_t) {
    ++clearCount;
    lastClearColor = color;
    return kOk;
}

HRESULT Device::BeginScene() { return kOk; }
HRESULT Device::EndScene() { return kOk; }

HRESULT Device::GetRenderTarget(uint32_t index, Surface** surface) {
    if (surface == nullptr || index != 0 || m_RenderTarget == nullptr) return kFail;
    m_RenderTarget->AddRef();
    *surface = m_RenderTarget;
    return kOk;
}

HRESULT Device::SetRenderTarget(uint32_t index, Surface* surface) {
    if (index != 0 || surface == nullptr) return kFail;
    // The new reference is taken before the old one is dropped. When the surface is already the
    // current target and the device holds its last reference, the other order would destroy it.
    surface->AddRef();
    SafeRelease(m_RenderTarget);
    m_RenderTarget = surface;
    // A new target resets the viewport to its own size, so a caller wanting a smaller viewport
    // must set it after this call.
    viewport = Viewport{0, 0, surface->width, surface->height, 0.0f, 1.0f};
    return kOk;
}

HRESULT Device::GetDepthStencilSurface(Surface** surface) {
    if (surface == nullptr) return kFail;
    *surface = m_DepthStencil;
    // Without a depth surface the caller gets both a null pointer and a failure.
    if (m_DepthStencil == nullptr) return kFail;
    m_DepthStencil->AddRef();
    return kOk;
}

// Null is accepted and leaves the device without a depth surface. The reference order matters here
// as it does in SetRenderTarget.
HRESULT Device::SetDepthStencilSurface(Surface* surface) {
    if (surface != nullptr) surface->AddRef();
    SafeRelease(m_DepthStencil);
    m_DepthStencil = surface;
    return kOk;
}

// The creation methods share one pattern: the output is set to null first, then the outcome is
// asked, then the object is made. A caller thus finds null after a failure, provided it passed a
// valid output pointer.
HRESULT Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, int32_t format,
                              int32_t, Texture** texture) {
    if (texture == nullptr) return kFail;
    *texture = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *texture = new Texture(width, height, levels, format, usage != 0);
    return kOk;
}

HRESULT Device::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, int32_t format, int32_t,
                                            Surface** surface) {
    if (surface == nullptr) return kFail;
    *surface = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *surface = new Surface(width, height, format);
    return kOk;
}

// Remembers the surface and hot spot without adding a reference, so the caller's own references
// decide how long the surface lives. A requested failure leaves the earlier cursor in place.
HRESULT Device::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Surface* surface) {
    if (surface == nullptr) return kFail;
    const HRESULT result = Outcome(Call::Other);
    if (Failed(result)) return result;
    ++cursorPropertiesSetCount;
    cursorSurface = surface;
    cursorHotSpotX = hotSpotX;
    cursorHotSpotY = hotSpotY;
    return kOk;
}

HRESULT Device::CreateDepthStencilSurface(uint32_t width, uint32_t height, int32_t format, int32_t, uint32_t, bool,
                                          Surface** surface) {
    if (surface == nullptr) return kFail;
    *surface = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *surface = new Surface(width, height, format);
    return kOk;
}

HRESULT Device::CreateVertexBuffer(uint32_t bytes, uint32_t, uint32_t fvf_, int32_t, VertexBuffer** buffer) {
    if (buffer == nullptr) return kFail;
    *buffer = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *buffer = new Buffer(ResourceKind::VertexBuffer, bytes, fvf_);
    return kOk;
}

HRESULT Device::CreateIndexBuffer(uint32_t bytes, uint32_t, int32_t format, int32_t, IndexBuffer** buffer) {
    if (buffer == nullptr) return kFail;
    *buffer = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *buffer = new Buffer(ResourceKind::IndexBuffer, bytes, static_cast<uint32_t>(format));
    return kOk;
}

// Only stream 0 exists. The buffer is noted without a reference, so it must outlive its use as the
// source.
HRESULT Device::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t, uint32_t stride) {
    if (stream != 0) return kFail;
    streamSource = buffer;
    streamStride = stride;
    return kOk;
}

HRESULT Device::SetFVF(uint32_t fvf_) {
    fvf = fvf_;
    return kOk;
}

HRESULT Device::SetIndices(IndexBuffer* buffer) {
    indices = buffer;
    return kOk;
}

HRESULT Device::DrawPrimitive(PrimitiveType type, uint32_t, uint32_t primitiveCount) {
    Draw draw;
    draw.kind = Draw::Kind::Primitive;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = type == PrimitiveType::PointList ? primitiveCount
                       : type == PrimitiveType::LineList ? primitiveCount * 2
                                                         : primitiveCount * 3;
    draws.push_back(draw);
    return kOk;
}

HRESULT Device::DrawIndexedPrimitive(PrimitiveType type, int32_t, uint32_t, uint32_t numVertices, uint32_t,
                                     uint32_t primitiveCount) {
    Draw draw;
    draw.kind = Draw::Kind::IndexedPrimitive;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    // This is the size of the vertex range the caller named, not the number of indices drawn.
    draw.vertexCount = numVertices;
    draws.push_back(draw);
    return kOk;
}

// Render state 14 is the depth-write switch; the others are taken without effect.
HRESULT Device::SetRenderState(uint32_t state, uint32_t value) {
    if (state == 14) isZWriteEnabled = value != 0;
    return kOk;
}

// The runtime.

Runtime::Runtime() : Resource(ResourceKind::Runtime) {}

uint32_t Runtime::GetAdapterCount() const { return static_cast<uint32_t>(Adapters().size()); }

// An unknown ordinal fails without using up a requested failure. For a known one the mode is
// written before the outcome is asked, so callers must go by the result and not by whether the
// mode was filled.
HRESULT Runtime::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const {
    if (mode == nullptr) return kFail;
    for (const AdapterInfo& info : Adapters()) {
        if (info.ordinal == adapter) {
            *mode = info.desktopMode;
            return Outcome(Call::Other);
        }
    }
    return kFail;
}

HRESULT Runtime::CreateDevice(uint32_t adapter, int32_t deviceType, uint32_t window, uint32_t behaviorFlags,
                              PresentParameters* parameters, Device** device) {
    if (device == nullptr || parameters == nullptr) return kFail;
    *device = nullptr;
    const HRESULT result = Outcome(Call::CreateDevice);
    if (Failed(result)) return result;
    *device = new Device(adapter, deviceType, window, behaviorFlags, *parameters);
    return kOk;
}

// The caller holds the returned runtime and gives it up with Release.
Runtime* Direct3DCreate9() { return new Runtime(); }

// Fonts, sprites and lines.

Font::Font(int32_t height_, const Char* face)
    : Resource(ResourceKind::Font), height(height_), cellHeight(height_ < 0 ? -height_ : height_) {
    faceName = face != nullptr ? face : u"";
}

// Measures as if every character were GetAdvance() wide and every line cellHeight high, and
// returns the height. A negative count reads to the terminator; otherwise reading stops at the
// count or the terminator, whichever comes first. "AB \nC" is two lines, the widest of two
// characters because trailing spaces are not counted.
int32_t Font::MeasureText(const Char* text, int32_t count, Rect* rect) const {
    int32_t length = 0;
    if (text != nullptr) {
        while ((count < 0 || length < count) && text[length] != 0) ++length;
    }
    int32_t widest = 0;
    int32_t lines = length > 0 ? 1 : 0;
    int32_t lineStart = 0;
    // Runs one step past the last character so that the final line, which has no newline after it,
    // is measured too. With a null text the length is 0 and the first test holds before the text
    // is read.
    for (int32_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == u'\n') {
            int32_t end = i;
            while (end > lineStart && text[end - 1] == u' ') --end;
            widest = std::max(widest, (end - lineStart) * GetAdvance());
            // A newline at the very end still opens another line: "A\n" is two lines high.
            if (i < length) ++lines;
            lineStart = i + 1;
        }
    }
    // The left and top corner stays as given; right and bottom are moved to fit the text.
    if (rect != nullptr) *rect = Rect{rect->left, rect->top, rect->left + widest, rect->top + lines * cellHeight};
    return lines * cellHeight;
}

// Records the text, rectangle, colour and alignment, and returns the height that MeasureText
// finds. The caller's rectangle is read but not changed.
int32_t Font::DrawText(Sprite*, const Char* text, int32_t count, Rect* rect, const TextAlignment& alignment,
                       uint32_t color) {
    TextDraw draw;
    // With a count, that many characters are copied without looking for a terminator, so the text
    // must hold at least as many.
    if (text != nullptr) draw.text = count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count));
    if (rect != nullptr) draw.rect = *rect;
    draw.color = color;
    draw.alignment = alignment;
    draws.push_back(draw);
    return MeasureText(text, count, nullptr);
}

HRESULT Font::OnLostDevice() {
    ++lostCount;
    return kOk;
}

HRESULT Font::OnResetDevice() {
    ++resetCount;
    return kOk;
}

// Begin and End must alternate: a second Begin fails and changes neither the flags nor the count.
HRESULT Sprite::Begin(uint32_t flags_) {
    if (isBegun) return kFail;
    isBegun = true;
    flags = flags_;
    ++beginCount;
    return kOk;
}

HRESULT Sprite::End() {
    if (!isBegun) return kFail;
    isBegun = false;
    return kOk;
}

HRESULT Line::SetWidth(float width_) {
    width = width_;
    return kOk;
}

HRESULT Line::SetAntialias(bool antialias) {
    isAntialiased = antialias;
    return kOk;
}

HRESULT Line::Begin() {
    if (isBegun) return kFail;
    isBegun = true;
    return kOk;
}

// Records a strip through the points without keeping their coordinates. A strip needs two points,
// and 5 points make 4 segments.
HRESULT Line::Draw(const float* points, uint32_t count, uint32_t) {
    if (points == nullptr || count < 2) return kFail;
    // Inside this class the plain name Draw means the method, so the record type is named through
    // its namespace.
    Direct3D::Draw draw;
    draw.kind = Draw::Kind::Line;
    draw.type = PrimitiveType::LineStrip;
    draw.primitiveCount = count - 1;
    draw.vertexCount = count;
    if (device != nullptr) device->RecordDraw(draw);
    return kOk;
}

// Leaves the same record as Draw; the transform has to be present but is not applied.
HRESULT Line::DrawTransform(const float* points, uint32_t count, const float* transform, uint32_t) {
    if (points == nullptr || transform == nullptr || count < 2) return kFail;
    Direct3D::Draw draw;
    draw.kind = Draw::Kind::Line;
    draw.type = PrimitiveType::LineStrip;
    draw.primitiveCount = count - 1;
    draw.vertexCount = count;
    if (device != nullptr) device->RecordDraw(draw);
    return kOk;
}

HRESULT Line::End() {
    if (!isBegun) return kFail;
    isBegun = false;
    return kOk;
}

// Meshes.

Mesh::Mesh(Device* device_, uint32_t faces, uint32_t vertices_, uint32_t vertexSize_)
    : Resource(ResourceKind::Mesh),
      device(device_),
      faceCount(faces),
      vertexCount(vertices_),
      vertexSize(vertexSize_),
      vertices(static_cast<size_t>(vertices_) * vertexSize_),
      indices(static_cast<size_t>(faces) * 3),
      attributes(faces) {}

// Gives a pointer straight into the mesh's own storage, so writes take effect at once and Unlock
// has nothing to copy back. The pointer is set even when a requested failure is returned.
HRESULT Mesh::LockVertexBuffer(uint32_t, void** data) {
    if (data == nullptr) return kFail;
    *data = vertices.data();
    return Outcome(Call::LockBuffer);
}
HRESULT Mesh::UnlockVertexBuffer() { return kOk; }

HRESULT Mesh::LockIndexBuffer(uint32_t, void** data) {
    if (data == nullptr) return kFail;
    *data = indices.data();
    // OptimizeInplace replaces the index and attribute storage, so pointers to either must be
    // fetched again after it.
    return Outcome(Call::LockBuffer);
}
HRESULT Mesh::UnlockIndexBuffer() { return kOk; }

HRESULT Mesh::LockAttributeBuffer(uint32_t, uint32_t** data) {
    if (data == nullptr) return kFail;
    *data = attributes.data();
    return Outcome(Call::LockBuffer);
}
HRESULT Mesh::UnlockAttributeBuffer() { return kOk; }

// Faces that share two vertex positions are neighbours; the stand-in leaves every edge open.
HRESULT Mesh::GenerateAdjacency(float, uint32_t* adjacency) {
    if (adjacency == nullptr) return kFail;
    // All bits set means that no face lies across the edge. The array needs three entries for each
    // face.
    for (uint32_t i = 0; i < faceCount * 3; ++i) adjacency[i] = 0xFFFFFFFFu;
    return kOk;
}

// Groups the faces by attribute and rebuilds the attribute table that DrawSubset reads. Attributes
// {1, 0, 1} give the face order {1, 0, 2} and two ranges: attribute 0 from face 0 with one face,
// attribute 1 from face 1 with two. Vertices are not moved, and the incoming adjacency is not
// used.
HRESULT Mesh::OptimizeInplace(uint32_t, const uint32_t*, uint32_t* adjacencyOut) {
    std::vector<uint32_t> order(faceCount);
    for (uint32_t i = 0; i < faceCount; ++i) order[i] = i;
    // Sorts face numbers instead of faces, so one order serves both arrays below. The stable sort
    // keeps faces of the same attribute in their earlier order.
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return attributes[a] < attributes[b]; });
    std::vector<uint16_t> sortedIndices(indices.size());
    std::vector<uint32_t> sortedAttributes(faceCount);
    for (uint32_t i = 0; i < faceCount; ++i) {
        sortedAttributes[i] = attributes[order[i]];
        // The three indices of a face move together and keep their order, which preserves its
        // winding.
        for (int k = 0; k < 3; ++k) sortedIndices[i * 3 + k] = indices[order[i] * 3 + k];
    }
    indices.swap(sortedIndices);
    attributes.swap(sortedAttributes);
    attributeTable.clear();
    for (uint32_t face = 0; face < faceCount; ++face) {
        // The faces are sorted by now, so a change of attribute starts a new range and each
        // attribute gets exactly one.
        if (attributeTable.empty() || attributeTable.back().AttribId != attributes[face]) {
            AttributeRange range;
            range.AttribId = attributes[face];
            range.FaceStart = face;
            attributeTable.push_back(range);
        }
        ++attributeTable.back().FaceCount;
    }
    for (AttributeRange& range : attributeTable) {
        // Starting from the extremes lets the first index set both limits. A range whose indices
        // are 4, 7 and 5 starts at vertex 4 and spans 7 - 4 + 1 = 4 vertices, including those in
        // between that it does not use.
        uint32_t low = 0xFFFFFFFFu, high = 0;
        for (uint32_t f = range.FaceStart; f < range.FaceStart + range.FaceCount; ++f) {
            for (int k = 0; k < 3; ++k) {
                low = std::min<uint32_t>(low, indices[f * 3 + k]);
                high = std::max<uint32_t>(high, indices[f * 3 + k]);
            }
        }
        range.VertexStart = range.FaceCount > 0 ? low : 0;
        range.VertexCount = range.FaceCount > 0 ? high - low + 1 : 0;
    }
    if (adjacencyOut != nullptr) {
        for (uint32_t i = 0; i < faceCount * 3; ++i) adjacencyOut[i] = 0xFFFFFFFFu;
    }
    return kOk;
}

// Meant to be called twice: with a null table to learn the number of ranges, then with an array of
// that size. The second call copies no more than the given size and leaves the size as it was.
HRESULT Mesh::GetAttributeTable(AttributeRange* table, uint32_t* size) const {
    if (size == nullptr) return kFail;
    if (table == nullptr) {
        *size = static_cast<uint32_t>(attributeTable.size());
        return kOk;
    }
    const uint32_t n = std::min<uint32_t>(*size, static_cast<uint32_t>(attributeTable.size()));
    for (uint32_t i = 0; i < n; ++i) table[i] = attributeTable[i];
    return kOk;
}

HRESULT Mesh::CloneMesh(uint32_t, const VertexElement* declaration, Device* target, Mesh** clone) const {
    if (clone == nullptr) return kFail;
    *clone = nullptr;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    // Without a declaration the clone keeps this mesh's vertex size.
    const uint32_t size = declaration != nullptr ? GetDeclVertexSize(declaration, 0) : vertexSize;
    Mesh* copy = new Mesh(target, faceCount, vertexCount, size);
    // The vertices are carried over as one block of bytes, with no conversion between layouts. The
    // smaller of the two sizes limits the copy, so neither array is overrun.
    const size_t bytes = std::min(copy->vertices.size(), vertices.size());
    std::copy(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(bytes), copy->vertices.begin());
    copy->indices = indices;
    copy->attributes = attributes;
    copy->attributeTable = attributeTable;
    copy->hasTangentFrame = hasTangentFrame;
    copy->shape = shape;
    *clone = copy;
    return kOk;
}

// Adds up every range that carries the attribute and records one draw. An attribute found in no
// range still leaves a record.
HRESULT Mesh::DrawSubset(uint32_t attribute) {
    Draw draw;
    draw.kind = Draw::Kind::MeshSubset;
    draw.type = PrimitiveType::TriangleList;
    draw.subset = attribute;
    for (const AttributeRange& range : attributeTable) {
        if (range.AttribId == attribute) {
            draw.primitiveCount += range.FaceCount;
            draw.vertexCount += range.VertexCount;
        }
    }
    // A mesh that has no table yet is treated as a single subset 0 holding all its faces and
    // vertices.
    if (attributeTable.empty() && attribute == 0) {
        draw.primitiveCount = faceCount;
        draw.vertexCount = vertexCount;
    }
    if (device != nullptr) device->RecordDraw(draw);
    return kOk;
}

// Effects.

Effect::Effect(const std::string& text, const Macro* macros) : Resource(ResourceKind::Effect) {
    // The macro array ends at the first entry with a null name. The macros are only noted; they
    // are not substituted in the text before it is scanned.
    for (const Macro* m = macros; m != nullptr && m->Name != nullptr; ++m) {
        m_Macros.emplace_back(m->Name, m->Definition != nullptr ? m->Definition : "");
    }
    const std::vector<Token> tokens = Tokenize(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::Identifier) continue;
        // A technique needs a name to be taken as one; otherwise the word is handled as an
        // ordinary identifier below.
        if (t.text == "technique" && i + 1 < tokens.size() && tokens[i + 1].kind == Token::Identifier) {
            Technique technique;
            technique.name = tokens[i + 1].text;
            size_t j = i + 2;
            while (j < tokens.size() && tokens[j].text != "{") ++j;
            // Brace depth finds the end of the technique. Passes are counted at depth 1 only, so
            // "technique T { pass A { } pass B { } }" has two, and the word inside a pass body
            // does not count.
            int depth = 0;
            for (; j < tokens.size(); ++j) {
                if (tokens[j].text == "{") ++depth;
                if (tokens[j].text == "}" && --depth == 0) break;
                if (depth == 1 && tokens[j].kind == Token::Identifier && tokens[j].text == "pass") ++technique.passes;
            }
            m_Techniques.push_back(technique);
            // Continues from the closing brace, so names used inside a technique do not become
            // parameters. If the brace is missing, the scan ends here.
            i = j;
            continue;
        }
        // Every other identifier may name a parameter; an array declared with a size also
        // names its elements "name[0]" .. "name[size - 1]".
        auto add = [this](const std::string& name) {
            // A name is kept once, however often the text uses it, so it has one handle and one
            // value.
            if (std::find(m_Parameters.begin(), m_Parameters.end(), name) == m_Parameters.end()) {
                m_Parameters.push_back(name);
            }
        };
        add(t.text);
        if (i + 3 < tokens.size() && tokens[i + 1].text == "[" && tokens[i + 2].kind == Token::Number &&
            tokens[i + 3].text == "]") {
            // "Bones[3]" adds Bones[0], Bones[1] and Bones[2] next to Bones itself. The size must
            // be a literal number: a macro name there is an identifier, and no elements are added.
            // The limit keeps a huge declared size from filling the list.
            const long size = std::min(std::strtol(tokens[i + 2].text.c_str(), nullptr, 10), kMaxArrayElements);
            for (long k = 0; k < size; ++k) add(t.text + "[" + std::to_string(k) + "]");
        }
    }
    // Values and parameters share their indexes. The names must not change after this point,
    // because parameter handles are addresses inside that list.
    m_Values.resize(m_Parameters.size());
}

bool Effect::HasParameter(const std::string& name) const { return GetParameterByName(nullptr, name.c_str()) != nullptr; }

const Effect::Value* Effect::GetValue(const std::string& name) const {
    const EffectHandle handle = GetParameterByName(nullptr, name.c_str());
    if (handle == nullptr) return nullptr;
    // The handle is the address of a name in the list, so its distance from the start is the index
    // of its value.
    return &m_Values[static_cast<const std::string*>(handle) - m_Parameters.data()];
}

HRESULT Effect::GetDesc(EffectDescription* description) const {
    if (description == nullptr) return kFail;
    description->Creator = 0;
    // Counts all the names the scan kept, so type names and keywords outside the techniques are
    // included.
    description->Parameters = static_cast<uint32_t>(m_Parameters.size());
    description->Techniques = static_cast<uint32_t>(m_Techniques.size());
    description->Functions = 0;
    return kOk;
}

// Returns the address of the stored name as the handle, valid while the effect lives. Names must
// match exactly, and the parent handle is ignored.
EffectHandle Effect::GetParameterByName(EffectHandle, const char* name) const {
    if (name == nullptr) return nullptr;
    for (const std::string& p : m_Parameters) {
        if (p == name) return &p;
    }
    return nullptr;
}

// Null past the last technique, so a caller can list them by counting up from 0 until it gets
// null.
EffectHandle Effect::GetTechnique(uint32_t index) const {
    if (index >= m_Techniques.size()) return nullptr;
    return &m_Techniques[index];
}

HRESULT Effect::GetTechniqueDesc(EffectHandle technique, TechniqueDescription* description) const {
    if (technique == nullptr || description == nullptr) return kFail;
    const Technique* t = static_cast<const Technique*>(technique);
    // The name points into the effect's own storage and must not be used after the effect is gone.
    description->Name = t->name.c_str();
    description->Passes = t->passes;
    description->Annotations = 0;
    return kOk;
}

// The handle must be one from GetTechnique: it is later cast back to a Technique without a check.
HRESULT Effect::SetTechnique(EffectHandle technique) {
    if (technique == nullptr) return kFail;
    m_CurrentTechnique = technique;
    return kOk;
}

const char* Effect::GetCurrentTechniqueName() const {
    return m_CurrentTechnique != nullptr ? static_cast<const Technique*>(m_CurrentTechnique)->name.c_str() : nullptr;
}

// Opens the effect and tells how many passes to run, which is 0 when no technique was set before.
// The expected order is SetTechnique, Begin, BeginPass and EndPass for each pass, then End.
HRESULT Effect::Begin(uint32_t* passes, uint32_t flags) {
    if (isBegun) return kFail;
    isBegun = true;
    ++beginCount;
    lastBeginFlags = flags;
    if (passes != nullptr) {
        *passes = m_CurrentTechnique != nullptr ? static_cast<const Technique*>(m_CurrentTechnique)->passes : 0;
    }
    return kOk;
}

HRESULT Effect::BeginPass(uint32_t) {
    // A pass needs an open effect, and passes cannot be nested.
    if (!isBegun || isInPass) return kFail;
    isInPass = true;
    ++beginPassCount;
    return kOk;
}

HRESULT Effect::EndPass() {
    if (!isInPass) return kFail;
    isInPass = false;
    return kOk;
}

HRESULT Effect::End() {
    if (!isBegun) return kFail;
    isBegun = false;
    return kOk;
}

HRESULT Effect::CommitChanges() {
    ++commitCount;
    return kOk;
}

// All the setters end here. The handle must come from this same effect, since its address is
// turned into an index.
void Effect::Set(EffectHandle parameter, const float* floats, uint32_t count, const DeviceTexture* texture) {
    const std::string* name = static_cast<const std::string*>(parameter);
    const size_t index = static_cast<size_t>(name - m_Parameters.data());
    if (index >= m_Values.size()) return;
    Value& value = m_Values[index];
    // For a texture the float pointer is null and the range is empty, while the float setters pass
    // a null texture. The latest call therefore replaces whatever kind of value was there.
    value.floats.assign(floats, floats + (floats != nullptr ? count : 0));
    value.texture = texture;
    ++value.setCount;
    // The log keeps a copy of each value in the order of the calls, so earlier values can still be
    // read after being overwritten.
    valueLog.push_back({*name, value});
}

HRESULT Effect::SetFloat(EffectHandle parameter, float value) {
    if (parameter == nullptr) return kFail;
    Set(parameter, &value, 1, nullptr);
    return kOk;
}

HRESULT Effect::SetMatrix(EffectHandle parameter, const float* sixteen) {
    if (parameter == nullptr || sixteen == nullptr) return kFail;
    Set(parameter, sixteen, 16, nullptr);
    return kOk;
}

HRESULT Effect::SetVector(EffectHandle parameter, const float* four) {
    if (parameter == nullptr || four == nullptr) return kFail;
    Set(parameter, four, 4, nullptr);
    return kOk;
}

HRESULT Effect::SetTexture(EffectHandle parameter, const DeviceTexture* texture) {
    if (parameter == nullptr) return kFail;
    Set(parameter, nullptr, 0, texture);
    return kOk;
}

HRESULT Effect::SetFloatArray(EffectHandle parameter, const float* values, uint32_t count) {
    // A null array is fine as long as the count is 0; it then clears the value.
    if (parameter == nullptr || (values == nullptr && count > 0)) return kFail;
    Set(parameter, values, count, nullptr);
    return kOk;
}

HRESULT Effect::SetVectorArray(EffectHandle parameter, const float* fours, uint32_t count) {
    if (parameter == nullptr || (fours == nullptr && count > 0)) return kFail;
    // The count is in vectors of four floats: 3 vectors store 12 floats.
    Set(parameter, fours, count * 4, nullptr);
    return kOk;
}

HRESULT Effect::SetValue(EffectHandle parameter, const void* data, uint32_t bytes) {
    if (parameter == nullptr || (data == nullptr && bytes > 0)) return kFail;
    // Only whole floats are kept: 10 bytes give 2 floats and the last 2 bytes are dropped.
    std::vector<float> floats(bytes / sizeof(float));
    // Copying bytes puts no alignment demand on the caller's data.
    if (!floats.empty()) std::memcpy(floats.data(), data, floats.size() * sizeof(float));
    Set(parameter, floats.data(), static_cast<uint32_t>(floats.size()), nullptr);
    return kOk;
}

HRESULT Effect::OnLostDevice() {
    ++lostCount;
    return kOk;
}

HRESULT Effect::OnResetDevice() {
    ++resetCount;
    return kOk;
}

// The helper library.

HRESULT D3DXCreateFont(Device* device, int32_t height, uint32_t, uint32_t, uint32_t, bool, uint32_t, uint32_t,
                       uint32_t, uint32_t, const Char* faceName, Font** font) {
    if (font == nullptr) return kFail;
    *font = nullptr;
    if (device == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *font = new Font(height, faceName);
    return kOk;
}

HRESULT D3DXCreateSprite(Device* device, Sprite** sprite) {
    if (sprite == nullptr) return kFail;
    *sprite = nullptr;
    if (device == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *sprite = new Sprite();
    return kOk;
}

HRESULT D3DXCreateLine(Device* device, Line** line) {
    if (line == nullptr) return kFail;
    *line = nullptr;
    if (device == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *line = new Line(device);
    return kOk;
}

HRESULT D3DXCreateEffectPool(EffectPool** pool) {
    if (pool == nullptr) return kFail;
    *pool = new EffectPool();
    return kOk;
}

HRESULT D3DXCreateEffectFromFile(Device* device, const Char* path, const Macro* macros, EffectPool*, uint32_t,
                                 Effect** effect, DataBuffer** errors) {
    // Errors are reported through the result alone; the message buffer is always null, so callers
    // must test it before reading.
    if (errors != nullptr) *errors = nullptr;
    if (effect == nullptr) return kFail;
    *effect = nullptr;
    if (device == nullptr || path == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    std::unique_ptr<Platform::FileStream> stream = Platform::FileStream::Open(path, false);
    if (stream == nullptr) return kFail;
    const int64_t size = stream->Size();
    // Checked before the text is allocated, so neither an unknown size nor an oversized file
    // reaches the allocation.
    if (size < 0 || size > kMaxEffectFileBytes) return kFail;
    std::string text(static_cast<size_t>(size), '\0');
    // A short read fails the call, so an effect is never built from part of its file.
    if (stream->Read(text.data(), text.size()) != text.size()) return kFail;
    *effect = new Effect(text, macros);
    return kOk;
}

HRESULT D3DXCreateMesh(uint32_t faces, uint32_t vertices, uint32_t, const VertexElement* declaration,
                       Device* device, Mesh** mesh) {
    if (mesh == nullptr) return kFail;
    *mesh = nullptr;
    if (device == nullptr || declaration == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    *mesh = new Mesh(device, faces, vertices, GetDeclVertexSize(declaration, 0));
    return kOk;
}

namespace {
// Makes a mesh with the right counts but no geometry: vertices and indices are allocated and left
// unfilled. The shape's name is what tells the meshes apart.
HRESULT MakeShape(Device* device, uint32_t faces, uint32_t vertices, const Char* shape, Mesh** mesh) {
    if (mesh == nullptr) return kFail;
    *mesh = nullptr;
    if (device == nullptr) return kFail;
    const HRESULT result = Outcome(Call::CreateResource);
    if (Failed(result)) return result;
    Mesh* made = new Mesh(device, faces, vertices, 24);
    made->shape = shape;
    // One range over the whole mesh lets DrawSubset find its counts without a call of
    // OptimizeInplace.
    AttributeRange range;
    range.FaceCount = faces;
    range.VertexCount = vertices;
    made->attributeTable.push_back(range);
    *mesh = made;
    return kOk;
}
}  // namespace

HRESULT D3DXCreateSphere(Device* device, float, uint32_t slices, uint32_t stacks, Mesh** mesh) {
    // A sphere has stacks - 1 rings between its poles. With 8 slices and 4 stacks that is 2 * 8 *
    // 3 = 48 faces and 8 * 3 + 2 = 26 vertices. Fewer than 2 stacks count as one ring, which also
    // keeps the unsigned subtraction from wrapping at 0.
    return MakeShape(device, 2 * slices * (stacks > 1 ? stacks - 1 : 1), slices * (stacks > 1 ? stacks - 1 : 1) + 2,
                     u"Sphere", mesh);
}

HRESULT D3DXCreateCylinder(Device* device, float, float, float, uint32_t slices, uint32_t stacks, Mesh** mesh) {
    // The sides take 2 * slices * stacks faces and the two caps one for each slice. The caps
    // repeat their rims and add a centre each: 8 slices and 1 stack give 32 faces and 8 * 4 + 2 =
    // 34 vertices.
    return MakeShape(device, 2 * slices * (stacks + 1), slices * (stacks + 3) + 2, u"Cylinder", mesh);
}

// Six sides of two triangles make 12 faces; four corners for each side, not shared between sides,
// make 24 vertices.
HRESULT D3DXCreateBox(Device* device, float, float, float, Mesh** mesh) { return MakeShape(device, 12, 24, u"Box", mesh); }

HRESULT D3DXCreateBuffer(uint32_t bytes, DataBuffer** buffer) {
    if (buffer == nullptr) return kFail;
    *buffer = new DataBuffer(bytes);
    return kOk;
}

// Checks only that each index names an existing vertex; the adjacency is not looked at. A mesh
// without faces passes.
HRESULT D3DXValidMesh(const Mesh* mesh, const uint32_t*, DataBuffer** errors) {
    if (errors != nullptr) *errors = nullptr;
    if (mesh == nullptr) return kFail;
    for (uint16_t index : mesh->indices) {
        if (index >= mesh->vertexCount) return kFail;
    }
    return kOk;
}

HRESULT D3DXComputeTangentFrameEx(Mesh* mesh, uint32_t, const uint32_t*, float, float, float, Mesh** result) {
    if (result == nullptr) return kFail;
    *result = nullptr;
    if (mesh == nullptr) return kFail;
    Mesh* clone = nullptr;
    // The null declaration keeps the vertex layout. Cloning asks for an outcome itself, so a
    // requested creation failure shows up here and is passed on.
    const HRESULT cloned = mesh->CloneMesh(0, nullptr, mesh->device, &clone);
    if (Failed(cloned)) return cloned;
    // Only the flag is set; no tangents are computed. The source mesh is left alone, and the
    // caller has both meshes to release.
    clone->hasTangentFrame = true;
    *result = clone;
    return kOk;
}

HRESULT D3DXSaveSurfaceToFile(const Char* path, int32_t, Surface* surface) {
    if (path == nullptr || surface == nullptr) return kFail;
    const HRESULT result = Outcome(Call::Other);
    if (Failed(result)) return result;
    // The path is noted in place of writing an image, and the surface has only to be present.
    SavedSurfaceFiles().push_back(path);
    return kOk;
}

const std::vector<std::u16string>& GetSavedSurfaceFiles() { return SavedSurfaceFiles(); }
void ClearSavedSurfaceFiles() { SavedSurfaceFiles().clear(); }

// Returns the number of fonts added, as the Windows call does, so 0 means failure. The path is
// noted without opening the file.
int AddFontResourceEx(const Char* path, uint32_t) {
    if (path == nullptr) return 0;
    RegisteredFontFiles().push_back(path);
    return 1;
}

const std::vector<std::u16string>& GetRegisteredFontFiles() { return RegisteredFontFiles(); }
void ClearRegisteredFontFiles() { RegisteredFontFiles().clear(); }

}  // namespace Zorv::Direct3D
