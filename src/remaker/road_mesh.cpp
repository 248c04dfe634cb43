// The "mesh" road: the mesh system loads the source the way the game does, and its data is
// written to the destination under "MeshData".
#include <cerrno>
#include <cstring>

#include "engine/render/mesh/mesh_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertMesh(const Char* source, const Char* destination, bool isBinary) {
    MeshSystem* meshes = g_MeshSystem;
    // The file the mesh system will read: the path itself, or the one its data-file search finds.
    FixedString<256> path;
    if (!WithoutReports([&] { return meshes->FindMeshFile(path.GetBuffer(), source); })) {
        int errorNumber = ENOENT;
        if (CanOpenSource(source, errorNumber)) errorNumber = ENOENT;
        return ReportConversionFailure(u"cannot open '%s': %s\n", source,
                                       StringConvert::FromUtf8(std::strerror(errorNumber)).c_str());
    }
    if (!CheckSource(path.CStr())) return kExitFailed;
    MeshCreationParams params;  // all off: no textures are asked for
    Mesh* mesh = nullptr;
    bool read = false;
    {
        CheckedRead check(path.CStr(), u"mesh");
        // The mesh is read to be written: the lists the writer needs are made during the read.
        meshes->SetMeshesWillBeWritten(true);
        mesh = meshes->GetMesh(source, params);
        meshes->SetMeshesWillBeWritten(false);
        read = check.Succeeded(mesh != nullptr && !mesh->GetData().HasLoadFailed());
    }
    int result = kExitFailed;
    if (read) {
        result = WriteConvertedArchive(path.CStr(), destination, isBinary,
                                       [&](Archive& out) { out.WriteObject(u"MeshData", mesh->GetData()); });
    }
    if (mesh != nullptr) meshes->ReleaseMesh(mesh);
    meshes->ReleaseAllMeshes();
    return result;
}

}  // namespace Zorv
