// The "mesh" road: the mesh system loads the source the way the game does, and its data is
// written to the destination under "MeshData".
#include "engine/render/mesh/mesh_system.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

int ConvertMesh(const Char* source, const Char* destination, bool isBinary) {
    MeshSystem* meshes = g_MeshSystem;
    MeshCreationParams params;  // all off: no textures are asked for
    Mesh* mesh = meshes->GetMesh(source, params);
    if (mesh == nullptr) return kExitFailed;  // "Could not find Mesh" has been reported

    Mesh::Data& data = mesh->GetData();
    int result;
    if (data.HasLoadFailed()) {
        result = ReportConversionFailure(u"Could not read '%s': its data is incomplete or invalid; nothing was written.\n",
                                         data.GetFileName());
    } else {
        // The file actually read guards itself against being overwritten by a failure.
        result = WriteConvertedArchive(data.GetFileName(), destination, isBinary,
                                       [&](Archive& out) { out.WriteObject(u"MeshData", data); });
    }
    meshes->ReleaseMesh(mesh);
    meshes->ReleaseAllMeshes();
    return result;
}

}  // namespace Zorv
