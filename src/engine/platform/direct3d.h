// The engine's stand-in for the Direct3D 9 runtime, its helper library and the private font
// registration. Every operation answers with the success its callers check for and makes
// resource objects that are counted while alive, so the bookkeeping around the device (who
// creates what, who releases it, in which order) runs exactly as with a real device. Nothing
// is rasterised. What the device was handed last (viewport, gamma ramp, effect parameters,
// texts, draws) is kept where the engine's tests can read it.
//
// The numbering of formats, device types and multisample types is the engine's own
// (PixelFormat of the device layer); the stand-in takes it as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture/texture_device.h"
#include "engine/string/string_library.h"

namespace Zorv::Direct3D {

using HRESULT = int32_t;
constexpr HRESULT kOk = 0;
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
inline bool Failed(HRESULT result) { return result < 0; }
// The name and the description of a result code, as the runtime's error library gives them.
const Char* GetResultName(HRESULT result);
const Char* GetResultDescription(HRESULT result);

// Calls whose failure a test can ask for: the next `count` calls of that kind fail.
enum class Call { CreateDevice, ResetDevice, LockBuffer, CreateResource, Other, Count };
void FailNextCalls(Call call, int count);
void ClearFailures();

enum class ResourceKind {
    Runtime,
    Device,
    Surface,
    Texture,
    VertexBuffer,
    IndexBuffer,
    Mesh,
    Effect,
    EffectPool,
    Font,
    Sprite,
    Line,
    Buffer,
    Count
};

// A counted object with a reference count; the last Release deletes it.
class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    void AddRef() { ++m_RefCount; }
    uint32_t Release();
    ResourceKind GetKind() const { return m_Kind; }

protected:
    explicit Resource(ResourceKind kind);
    virtual ~Resource();

private:
    ResourceKind m_Kind;
    uint32_t m_RefCount = 1;
};

// Objects of that kind alive now, and of all kinds.
int GetLiveCount(ResourceKind kind);
int GetLiveCount();

template <class T>
void SafeRelease(T*& resource) {
    if (resource != nullptr) {
        resource->Release();
        resource = nullptr;
    }
}

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Viewport {
    uint32_t X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0.0f, MaxZ = 0.0f;
    bool operator==(const Viewport&) const = default;
};

struct DisplayMode {
    uint32_t Width = 0, Height = 0, RefreshRate = 0;
    int32_t Format = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct GammaRamp {
    uint16_t red[256] = {};
    uint16_t green[256] = {};
    uint16_t blue[256] = {};
};

// The presentation parameters, field for field.
struct PresentParameters {
    uint32_t BackBufferWidth = 0;
    uint32_t BackBufferHeight = 0;
    int32_t BackBufferFormat = 0;
    uint32_t BackBufferCount = 0;
    int32_t MultiSampleType = 0;
    uint32_t MultiSampleQuality = 0;
    int32_t SwapEffect = 0;
    uint32_t hDeviceWindow = 0;
    int32_t Windowed = 0;
    int32_t EnableAutoDepthStencil = 0;
    int32_t AutoDepthStencilFormat = 0;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = 0;
    bool operator==(const PresentParameters&) const = default;
};

// What the adapters of the machine offer. Empty unless a test describes a machine.
struct MultiSampleInfo {
    int32_t type = 0;
    uint32_t qualityLevels = 1;
    std::vector<int32_t> conflictingDepthStencilFormats;
};
struct DeviceComboInfo {
    int32_t adapterFormat = 0;
    int32_t backBufferFormat = 0;
    bool isWindowed = false;
    std::vector<int32_t> depthStencilFormats;
    std::vector<MultiSampleInfo> multiSampleTypes;
};
struct DeviceTypeInfo {
    int32_t deviceType = 0;
    std::vector<DeviceComboInfo> combos;
};
struct AdapterInfo {
    uint32_t ordinal = 0;
    DisplayMode desktopMode;
    std::vector<DisplayMode> displayModes;
    std::vector<DeviceTypeInfo> deviceTypes;
    uint32_t maxAnisotropy = 16;
};
void SetAdapters(std::vector<AdapterInfo> adapters);
const std::vector<AdapterInfo>& GetAdapters();

// Vertex format bits of the stand-in and the size of a vertex they describe.
namespace Fvf {
constexpr uint32_t Xyz = 0x1;
constexpr uint32_t XyzRhw = 0x2;
constexpr uint32_t Normal = 0x4;
constexpr uint32_t Diffuse = 0x8;
constexpr uint32_t Specular = 0x10;
constexpr uint32_t Tex1 = 0x100;
constexpr uint32_t Tex2 = 0x200;
}  // namespace Fvf
uint32_t GetFVFVertexSize(uint32_t fvf);

// One element of a vertex declaration; the list ends with an element of type Unused.
enum class DeclType : int32_t { Float2 = 1, Float3 = 2, Float4 = 3, Color = 4, Unused = 17 };
enum class DeclUsage : int32_t { Position = 0, Normal = 3, TexCoord = 5, Tangent = 6 };
struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::Unused;
    DeclUsage usage = DeclUsage::Position;
    uint8_t usageIndex = 0;
};
uint32_t GetDeclVertexSize(const VertexElement* declaration, uint32_t stream);

// Lock options.
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockNoOverwrite = 0x1000;

enum class PrimitiveType : int32_t { PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4 };

class Surface : public Resource {
public:
    Surface(uint32_t width, uint32_t height, int32_t format);
    uint32_t width;
    uint32_t height;
    int32_t format;
};

// A device texture; its description is the texture system's, so that an effect takes either.
class Texture : public Resource {
public:
    Texture(uint32_t width, uint32_t height, uint32_t levels, int32_t format, bool isRenderTarget);
    ~Texture() override;
    HRESULT GetSurfaceLevel(uint32_t level, Surface** surface);
    DeviceTexture* GetDescription() { return &description; }
    DeviceTexture description;
    bool isRenderTarget;

private:
    Surface* m_Level0 = nullptr;
};

// Vertex and index buffers hold the bytes written into them.
class Buffer : public Resource {
public:
    Buffer(ResourceKind kind, uint32_t bytes, uint32_t formatOrFvf);
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock();
    const uint8_t* Bytes() const { return memory.data(); }
    uint32_t Size() const { return static_cast<uint32_t>(memory.size()); }
    bool IsLocked() const { return isLocked; }
    uint32_t LastLockFlags() const { return lastLockFlags; }

    std::vector<uint8_t> memory;
    uint32_t formatOrFvf;
    bool isLocked = false;
    uint32_t lastLockFlags = 0;
};
using VertexBuffer = Buffer;
using IndexBuffer = Buffer;

// One draw as the device received it.
struct Draw {
    enum class Kind { Primitive, IndexedPrimitive, MeshSubset, Line };
    Kind kind = Kind::Primitive;
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t primitiveCount = 0;
    uint32_t vertexCount = 0;
    uint32_t subset = 0;
};

class Device : public Resource {
public:
    Device(uint32_t adapter, int32_t deviceType, uint32_t window, uint32_t behaviorFlags,
           const PresentParameters& parameters);
    ~Device() override;

    HRESULT Reset(const PresentParameters& parameters);
    HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, int32_t type, Surface** surface);
    HRESULT ShowCursor(bool show);
    void SetGammaRamp(uint32_t swapChain, uint32_t flags, const GammaRamp& ramp);
    HRESULT GetViewport(Viewport* viewport);
    HRESULT SetViewport(const Viewport* viewport);
    HRESULT Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT GetRenderTarget(uint32_t index, Surface** surface);
    HRESULT SetRenderTarget(uint32_t index, Surface* surface);
    HRESULT GetDepthStencilSurface(Surface** surface);
    HRESULT SetDepthStencilSurface(Surface* surface);
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, int32_t format,
                          int32_t pool, Texture** texture);
    HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, int32_t format, int32_t multiSample,
                                      uint32_t quality, bool discard, Surface** surface);
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, int32_t format, int32_t pool,
                                        Surface** surface);
    // The hardware cursor's image and hot spot.
    HRESULT SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Surface* surface);
    HRESULT CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t fvf, int32_t pool, VertexBuffer** buffer);
    HRESULT CreateIndexBuffer(uint32_t bytes, uint32_t usage, int32_t format, int32_t pool, IndexBuffer** buffer);
    HRESULT SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride);
    HRESULT SetFVF(uint32_t fvf);
    HRESULT SetIndices(IndexBuffer* buffer);
    HRESULT DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
    HRESULT DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                                 uint32_t startIndex, uint32_t primitiveCount);
    HRESULT SetRenderState(uint32_t state, uint32_t value);
    uint32_t GetMaxAnisotropy() const { return maxAnisotropy; }
    void RecordDraw(const Draw& draw) { draws.push_back(draw); }

    // What the device holds and what it was given.
    uint32_t adapter;
    int32_t deviceType;
    uint32_t behaviorFlags;
    PresentParameters presentParameters;
    int resetCount = 0;
    bool isCursorShown = false;
    int cursorPropertiesSetCount = 0;
    Surface* cursorSurface = nullptr;  // not counted: the cursor keeps it alive
    uint32_t cursorHotSpotX = 0;
    uint32_t cursorHotSpotY = 0;
    GammaRamp gammaRamp;
    int gammaRampSetCount = 0;
    Viewport viewport;
    bool isZWriteEnabled = true;
    uint32_t fvf = 0;
    uint32_t streamStride = 0;
    VertexBuffer* streamSource = nullptr;  // not counted: the owner keeps it alive
    IndexBuffer* indices = nullptr;
    std::vector<Draw> draws;
    int clearCount = 0;
    uint32_t lastClearColor = 0;
    uint32_t maxAnisotropy = 16;

private:
    void ReleaseTargets();
    void MakeBackBuffer();

    Surface* m_BackBuffer = nullptr;
    Surface* m_AutoDepthStencil = nullptr;
    Surface* m_RenderTarget = nullptr;
    Surface* m_DepthStencil = nullptr;
};

class Runtime : public Resource {
public:
    Runtime();
    uint32_t GetAdapterCount() const;
    HRESULT GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const;
    HRESULT CreateDevice(uint32_t adapter, int32_t deviceType, uint32_t window, uint32_t behaviorFlags,
                         PresentParameters* parameters, Device** device);
};
Runtime* Direct3DCreate9();

// The helper library's objects.

// The stand-in font is fixed-pitch: every character advances (cell height + 1) / 2 pixels,
// where the cell height is the magnitude of the height the font was made with, and one line
// is a cell high. As the device's measure does, trailing blanks of a line are not counted.
struct TextAlignment {
    int32_t values[3] = {0, 0, 0};
    bool operator==(const TextAlignment&) const = default;
};
class Sprite;
class Font : public Resource {
public:
    struct TextDraw {
        std::u16string text;
        Rect rect;
        uint32_t color = 0;
        TextAlignment alignment;
    };
    Font(int32_t height, const Char* faceName);
    int32_t GetCellHeight() const { return cellHeight; }
    int32_t GetAdvance() const { return (cellHeight + 1) / 2; }
    // The extent of a text (count characters, -1 for all): one line per line feed.
    int32_t MeasureText(const Char* text, int32_t count, Rect* rect) const;
    int32_t DrawText(Sprite* sprite, const Char* text, int32_t count, Rect* rect, const TextAlignment& alignment,
                     uint32_t color);
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();

    int32_t height;
    int32_t cellHeight;
    FixedString<32> faceName;
    std::vector<TextDraw> draws;
    int lostCount = 0;
    int resetCount = 0;
};

class Sprite : public Resource {
public:
    Sprite() : Resource(ResourceKind::Sprite) {}
    HRESULT Begin(uint32_t flags);
    HRESULT End();
    bool isBegun = false;
    uint32_t flags = 0;
    int beginCount = 0;
};

class Line : public Resource {
public:
    explicit Line(Device* device) : Resource(ResourceKind::Line), device(device) {}
    HRESULT SetWidth(float width);
    HRESULT SetAntialias(bool antialias);
    HRESULT Begin();
    HRESULT Draw(const float* points, uint32_t count, uint32_t color);
    // Points of three floats each, transformed by the 4x4 matrix (16 floats, row-major).
    HRESULT DrawTransform(const float* points, uint32_t count, const float* transform, uint32_t color);
    HRESULT End();
    Device* device;  // not counted: lines live within their device
    float width = 1.0f;
    bool isAntialiased = false;
    bool isBegun = false;
};

// Memory blocks the helper library hands out (adjacency, error texts).
class DataBuffer : public Resource {
public:
    explicit DataBuffer(uint32_t bytes) : Resource(ResourceKind::Buffer), memory(bytes) {}
    void* GetBufferPointer() { return memory.data(); }
    uint32_t GetBufferSize() const { return static_cast<uint32_t>(memory.size()); }
    std::vector<uint8_t> memory;
};

struct AttributeRange {
    uint32_t AttribId = 0;
    uint32_t FaceStart = 0;
    uint32_t FaceCount = 0;
    uint32_t VertexStart = 0;
    uint32_t VertexCount = 0;
};

class Mesh : public Resource {
public:
    Mesh(Device* device, uint32_t faces, uint32_t vertices, uint32_t vertexSize);
    HRESULT LockVertexBuffer(uint32_t flags, void** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(uint32_t flags, void** data);
    HRESULT UnlockIndexBuffer();
    HRESULT LockAttributeBuffer(uint32_t flags, uint32_t** data);
    HRESULT UnlockAttributeBuffer();
    HRESULT GenerateAdjacency(float epsilon, uint32_t* adjacency);
    // Sorts the faces by attribute and builds the attribute table.
    HRESULT OptimizeInplace(uint32_t flags, const uint32_t* adjacencyIn, uint32_t* adjacencyOut);
    HRESULT GetAttributeTable(AttributeRange* table, uint32_t* size) const;
    HRESULT CloneMesh(uint32_t options, const VertexElement* declaration, Device* device, Mesh** clone) const;
    HRESULT DrawSubset(uint32_t attribute);
    uint32_t GetNumFaces() const { return faceCount; }
    uint32_t GetNumVertices() const { return vertexCount; }

    Device* device;  // not counted
    uint32_t faceCount;
    uint32_t vertexCount;
    uint32_t vertexSize;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> attributes;
    std::vector<AttributeRange> attributeTable;
    bool hasTangentFrame = false;
    FixedString<32> shape;  // "Sphere", "Cylinder", "Box" for the helper library's shapes
};

class EffectPool : public Resource {
public:
    EffectPool() : Resource(ResourceKind::EffectPool) {}
};

using EffectHandle = const void*;

struct EffectDescription {
    uint32_t Creator = 0;
    uint32_t Parameters = 0;
    uint32_t Techniques = 0;
    uint32_t Functions = 0;
};
struct TechniqueDescription {
    const char* Name = nullptr;
    uint32_t Passes = 0;
    uint32_t Annotations = 0;
};

// Preprocessor macro of an effect compile; a list ends with an empty pair.
struct Macro {
    const char* Name = nullptr;
    const char* Definition = nullptr;
};

// A compiled effect. The stand-in reads the effect text itself: its techniques
// ("technique Name { pass ... }") with their pass counts, and every identifier that names a
// parameter of it. Parameter values set on it are kept by parameter name.
class Effect : public Resource {
public:
    struct Technique {
        std::string name;
        uint32_t passes = 0;
    };
    struct Value {
        std::vector<float> floats;
        const DeviceTexture* texture = nullptr;
        int setCount = 0;
    };
    struct ValueSet {
        std::string parameter;
        Value value;
    };

    // Compiles an effect text with its macros (kept as given).
    Effect(const std::string& text, const Macro* macros);

    HRESULT GetDesc(EffectDescription* description) const;
    EffectHandle GetParameterByName(EffectHandle parent, const char* name) const;
    EffectHandle GetTechnique(uint32_t index) const;
    HRESULT GetTechniqueDesc(EffectHandle technique, TechniqueDescription* description) const;
    HRESULT SetTechnique(EffectHandle technique);
    EffectHandle GetCurrentTechnique() const { return m_CurrentTechnique; }
    HRESULT Begin(uint32_t* passes, uint32_t flags);
    HRESULT BeginPass(uint32_t pass);
    HRESULT EndPass();
    HRESULT End();
    HRESULT CommitChanges();
    HRESULT SetFloat(EffectHandle parameter, float value);
    HRESULT SetMatrix(EffectHandle parameter, const float* sixteen);
    HRESULT SetVector(EffectHandle parameter, const float* four);
    HRESULT SetTexture(EffectHandle parameter, const DeviceTexture* texture);
    HRESULT SetFloatArray(EffectHandle parameter, const float* values, uint32_t count);
    HRESULT SetVectorArray(EffectHandle parameter, const float* fours, uint32_t count);
    HRESULT SetValue(EffectHandle parameter, const void* data, uint32_t bytes);
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();

    // Inspection.
    const std::vector<Technique>& Techniques() const { return m_Techniques; }
    const std::vector<std::pair<std::string, std::string>>& Macros() const { return m_Macros; }
    bool HasParameter(const std::string& name) const;
    const Value* GetValue(const std::string& name) const;
    const char* GetCurrentTechniqueName() const;
    // The order of the values set, for the checks of one draw after another.
    std::vector<ValueSet> valueLog;
    bool isBegun = false;
    bool isInPass = false;
    int beginCount = 0;
    int beginPassCount = 0;
    int commitCount = 0;
    int lostCount = 0;
    int resetCount = 0;
    uint32_t lastBeginFlags = 0;

private:
    void Set(EffectHandle parameter, const float* floats, uint32_t count, const DeviceTexture* texture);
    std::vector<Technique> m_Techniques;
    std::vector<std::string> m_Parameters;
    std::vector<Value> m_Values;
    std::vector<std::pair<std::string, std::string>> m_Macros;
    EffectHandle m_CurrentTechnique = nullptr;
};

// The helper library's functions.
HRESULT D3DXCreateFont(Device* device, int32_t height, uint32_t width, uint32_t weight, uint32_t mipLevels,
                       bool italic, uint32_t charSet, uint32_t outputPrecision, uint32_t quality,
                       uint32_t pitchAndFamily, const Char* faceName, Font** font);
HRESULT D3DXCreateSprite(Device* device, Sprite** sprite);
HRESULT D3DXCreateLine(Device* device, Line** line);
HRESULT D3DXCreateEffectPool(EffectPool** pool);
// Reads and compiles the effect file; errors stays null in the stand-in.
HRESULT D3DXCreateEffectFromFile(Device* device, const Char* path, const Macro* macros, EffectPool* pool,
                                 uint32_t flags, Effect** effect, DataBuffer** errors);
HRESULT D3DXCreateMesh(uint32_t faces, uint32_t vertices, uint32_t options, const VertexElement* declaration,
                       Device* device, Mesh** mesh);
HRESULT D3DXCreateSphere(Device* device, float radius, uint32_t slices, uint32_t stacks, Mesh** mesh);
HRESULT D3DXCreateCylinder(Device* device, float radius1, float radius2, float length, uint32_t slices,
                           uint32_t stacks, Mesh** mesh);
HRESULT D3DXCreateBox(Device* device, float width, float height, float depth, Mesh** mesh);
HRESULT D3DXCreateBuffer(uint32_t bytes, DataBuffer** buffer);
HRESULT D3DXValidMesh(const Mesh* mesh, const uint32_t* adjacency, DataBuffer** errors);
// The tangent frame is the helper library's own computation: the stand-in clones the mesh
// and marks the clone as holding one.
HRESULT D3DXComputeTangentFrameEx(Mesh* mesh, uint32_t options, const uint32_t* adjacency, float partialEdge,
                                  float singularPoint, float normalEdge, Mesh** result);
HRESULT D3DXSaveSurfaceToFile(const Char* path, int32_t fileFormat, Surface* surface);
// Paths the screenshots were saved to, in order.
const std::vector<std::u16string>& GetSavedSurfaceFiles();
void ClearSavedSurfaceFiles();

// Private registration of a font file with the system (one font added per call).
int AddFontResourceEx(const Char* path, uint32_t flags);
const std::vector<std::u16string>& GetRegisteredFontFiles();
void ClearRegisteredFontFiles();
constexpr uint32_t kFontPrivate = 0x10;

}  // namespace Zorv::Direct3D
