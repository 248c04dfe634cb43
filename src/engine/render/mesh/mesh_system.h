// The one registry of loaded meshes: resolves a name to a file, shares one Mesh per file
// among its users with a reference count, loads the data at once or later, and destroys
// every mesh at shut-down. In mock mode it hands out unregistered stand-in meshes instead.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/datastructures/pool.h"
#include "engine/render/mesh/mesh.h"
#include "engine/string/string_library.h"

namespace Zorv {

class MeshSystem : public D3D9DeviceChangeCallback {
public:
    static constexpr int kMaxMeshes = 800;

    // What every mock mesh is given: a bounding radius and points of these names.
    struct MockInfo {
        float boundingRadius = 0.0f;
        FixedVector<FixedString<256>, 10> pointNames;
    };

    // Told after the render info of each mesh is made, so that a loading screen can advance.
    class RenderInfoCreatedFunctor {
    public:
        virtual void OnRenderInfoCreated() = 0;

    protected:
        ~RenderInfoCreatedFunctor() = default;
    };

    MeshSystem();
    MeshSystem(const MeshSystem&) = delete;
    MeshSystem& operator=(const MeshSystem&) = delete;
    virtual ~MeshSystem();

    // The mesh of that file, null when no file is found. A non-mock result holds one
    // reference that the caller gives back with ReleaseMesh.
    Mesh* GetMesh(const Char* fileName, const MeshCreationParams& params);
    void ReleaseMesh(Mesh* mesh);
    // Unregisters and destroys a registered mesh (its reference count should be 0).
    void DestroyMesh(Mesh* pMesh);
    void ReleaseAllMeshes();

    void SetMock(const MockInfo& info);
    // Back to loading real meshes; the stand-ins handed out stay valid until released.
    void ClearMock() { m_IsMock = false; }
    bool IsMock() const { return m_IsMock; }

    // Resolves a name to an existing file: the name itself when it is one, else its file
    // name with ".mesh" searched in the data folders (in their mesh folder when one is set).
    // Each name is resolved on the disk once; later look-ups of it (found or not) are
    // answered from memory while the data file index stands (its folders, mods, working
    // folder and the files the program itself made, removed or moved: see
    // DataFileSystem::GetIndexGeneration) and the mesh folder is the same.
    bool FindMeshFile(StringLibrary::Buffer result, const Char* name) const;

    // While a hold lives (holds nest), the data file index is checked once, at the first
    // look-up, instead of at every one, and a file's registered mesh is kept once found: for a
    // pass that asks for the same few meshes many times and changes no folder, mod or data
    // file meanwhile (the debris of the dying ships). Debug builds check each kept answer
    // against one asked afresh.
    class LookupHold {
    public:
        explicit LookupHold(MeshSystem* system);
        ~LookupHold();
        LookupHold(const LookupHold&) = delete;
        LookupHold& operator=(const LookupHold&) = delete;

    private:
        MeshSystem* system;
    };
    // The number of names whose answer is kept.
    int GetKnownMeshFileCount() const { return static_cast<int>(m_KnownFiles.size()); }

    // Whether the meshes loaded from now on are read only to be written again (the
    // converter); see Mesh::Data::SetWillBeWritten.
    void SetMeshesWillBeWritten(bool willBeWritten) { m_MeshesWillBeWritten = willBeWritten; }

    // While off, GetMesh registers meshes without loading their data.
    void SetLoadImmediately(bool loadImmediately) { m_LoadImmediately = loadImmediately; }
    bool IsLoadImmediately() const { return m_LoadImmediately; }

    const FixedVector<Mesh*, kMaxMeshes>& GetMeshes() const { return m_MeshPtrVector; }
    // Reads the file of every registered mesh whose data is not read yet (those registered
    // while immediate loading was off); a game's start does so before its galaxy is built.
    void LoadUnreadMeshes();

    // Whether a mesh of that name would be found, without a report either way; a check of
    // the names the data give (a stand-in mesh system in mock mode is asked nothing).
    bool HasMeshFile(const Char* name) const;
    // The folder under each data folder where a bare mesh name is looked for; empty, the data
    // folders themselves. A game given a data folder of its own looks in that folder's "Mesh".
    void SetMeshFolder(const Char* folder) { m_MeshFolder = folder != nullptr ? folder : u""; }
    const Char* GetMeshFolder() const { return m_MeshFolder.CStr(); }

    // Stores the value and the names and switches the tracking on: every mesh GetMesh loads
    // from then on gets a copy of them.
    void SetTrackedMeshPoints(const TrackedMeshPoints& points) {
        m_TrackedPoints = points;
        m_IsTrackingPoints = true;
    }
    bool IsTrackingPoints() const { return m_IsTrackingPoints; }
    const TrackedMeshPoints& GetTrackedMeshPoints() const { return m_TrackedPoints; }
    float GetLoadTime() const { return m_LoadTime; }
    float GetRenderInfoTime() const { return m_RenderInfoTime; }
    void AddRenderInfoTime(float seconds) { m_RenderInfoTime += seconds; }
    // The seconds the textures of a game start took; kept with the mesh times for the start's
    // loading statistics.
    float GetTextureLoadTime() const { return m_TextureLoadTime; }
    void ResetTimes() { m_LoadTime = m_RenderInfoTime = m_TextureLoadTime = 0.0f; }

    // Device changes: the render info of every registered mesh is made with the device and
    // released with it.
    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override {}
    void OnLostDevice() override {}

private:
    // The first registered mesh of the file, or null.
    Mesh* FindRegisteredMesh(const Char* path) const;

    float m_RenderInfoTime = 0.0f;
    float m_LoadTime = 0.0f;
    float m_TextureLoadTime = 0.0f;
    bool m_IsMock = false;
    MockInfo m_MockInfo;
    TrackedMeshPoints m_TrackedPoints;
    bool m_IsTrackingPoints = false;
    bool m_LoadImmediately = true;
    bool m_MeshesWillBeWritten = false;
    FixedVector<Mesh*, kMaxMeshes> m_MeshPtrVector;
    Pool m_MeshPool;
    FixedString<256> m_MeshFolder;  // sub-path of the data-folder search

    // The resolution itself, without the kept answers.
    bool SearchMeshFile(StringLibrary::Buffer result, const Char* name) const;
    struct KnownFile {
        bool found = false;
        std::u16string result;
    };
    // Kept answers by name and result room, and what they were found under.
    mutable std::unordered_map<std::u16string, KnownFile> m_KnownFiles;
    mutable uint64_t m_KnownFilesGeneration = 0;
    mutable FixedString<256> m_KnownFilesMeshFolder;
    // The holds that live, whether the index was checked within them, and the registered
    // mesh of each file found within them.
    int m_LookupHolds = 0;
    mutable bool m_HeldIndexChecked = false;
    std::unordered_map<std::u16string, Mesh*> m_HeldMeshes;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern MeshSystem* g_MeshSystem;

}  // namespace Zorv
