// Small helpers of the mesh tests: mesh text built from a few vertices, the shipped sample,
// and writing a mesh data in either form.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/render/mesh/mesh.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

struct TestVertex {
    Vector3 position;
    Vector3 normal;
};

inline std::string FormatFloat(float f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(f));
    return buffer;
}

inline std::string FormatVector(const Vector3& v) {
    return "[ " + FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z) + " ]";
}

// A text mesh of these vertices, no materials, points or triangles; extraLists is written
// in place of the cached lists (empty: all six counts 0).
inline std::string MeshText(float radius, const std::vector<TestVertex>& vertices, const std::string& extraLists = "") {
    std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n";
    t += "\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n";
    t += "\tBoundingRadius " + FormatFloat(radius) + "\n";
    t += "\tMaxBoundingExtents [ 1.000000 1.000000 1.000000 ]\n";
    t += "\tMinBoundingExtents [ -1.000000 -1.000000 -1.000000 ]\n";
    t += "\tNumMaterials 0\n\tNumPoints 0\n";
    t += "\tNumVertices " + std::to_string(vertices.size()) + "\n";
    for (const TestVertex& v : vertices) {
        t += "\tVertex\n";
        t += "\t\tPosition " + FormatVector(v.position) + "\n";
        t += "\t\tNormal " + FormatVector(v.normal) + "\n";
        t += "\t\tTangent [ 0.000000 0.000000 0.000000 ]\n\t\tColor 0\n";
        t += "\t\tU0 0.000000\n\t\tV0 0.000000\n\t\tU1 0.000000\n\t\tV1 0.000000\n";
    }
    t += "\tNumTriangles 0\n";
    if (!extraLists.empty()) return t + extraLists;
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    return t;
}

inline std::string SamplePath(const std::string& name) { return std::string(REMAKER_SOURCE_DIR) + "/samples/mesh/" + name; }

inline std::string ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {};
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// Writes the data as a whole mesh file and returns the file's bytes.
inline std::string WriteMeshFile(Mesh::Data& data, const std::u16string& path, ArchiveType type) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->CreateWriteArchive(path.c_str(), false, type);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return {};
    archive->WriteObject(u"MeshData", data);
    archives->CloseArchive(archive);
    return ReadFile(StringConvert::ToUtf8(path));
}

// Loads text or bytes laid out as a file of that name in the folder.
inline void LoadMeshFrom(Mesh::Data& data, const TempFolder& folder, const std::string& name, const std::string& bytes) {
    folder.WriteBytes(name, bytes);
    data.LoadFromFile(folder.Wide(name).c_str());
}

// The cached list of one direction as a plain vector.
inline std::vector<int> CachedList(const Mesh::Data& data, Direction::Enum d) {
    const auto& list = data.GetCachedVertexIndices(d);
    return std::vector<int>(list.ConstBegin(), list.ConstEnd());
}

}  // namespace Zorv::Testing
