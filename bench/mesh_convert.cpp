// Benchmark of the mesh road: generates a large synthetic mesh, converts it text to binary
// and binary to text with the converter, and compares each direction with a plain copy
// (cp) of the same source file in the same run. Each step runs as a process of its own, so
// that its peak resident memory is its own.
//
//     bench_mesh_convert [vertexCount=200000] [runs=3] [workFolder]
//
// Prints, per direction: the file sizes, the best wall time of the runs, MB/s of the source,
// the ratio to the copy's best wall time, and the peak resident memory against the source
// file's size.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "remaker/driver.h"
#include "remaker/startup.h"

extern char** environ;

namespace {

struct Measure {
    double seconds = 0.0;
    long peakKiB = 0;
    int exitCode = 0;
};

// Runs a program to its end; wall time and the child's peak resident memory.
Measure RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Measure m;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        m.exitCode = -1;
        return m;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKiB = usage.ru_maxrss;
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

Measure Best(const std::vector<std::string>& arguments, int runs) {
    Measure best;
    for (int i = 0; i < runs; ++i) {
        const Measure m = RunProcess(arguments);
        if (m.exitCode != 0) return m;
        if (i == 0 || m.seconds < best.seconds) best.seconds = m.seconds;
        if (m.peakKiB > best.peakKiB) best.peakKiB = m.peakKiB;
    }
    return best;
}

long long FileSize(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? static_cast<long long>(s.st_size) : -1;
}

// A deterministic pseudo-random stream for the synthetic geometry.
struct Lcg {
    uint32_t state = 20240613u;
    float Next() {  // in [0, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Writes a text mesh of that many vertices (about twice as many triangles, a few materials
// and points) the way the converter's text form lays it out; the cached lists are empty and
// left for the first conversion to compute.
bool GenerateMesh(const std::string& path, int vertexCount) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    Lcg random;
    const float radius = 50.0f;
    std::fprintf(f, "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents TRUE\n");
    std::fprintf(f, "\tBoundingRadius %f\n\tMaxBoundingExtents [ %f %f %f ]\n\tMinBoundingExtents [ %f %f %f ]\n",
                 radius, radius, radius, radius, -radius, -radius, -radius);
    const int materials = 4;
    std::fprintf(f, "\tNumMaterials %d\n", materials);
    for (int i = 0; i < materials; ++i) {
        std::fprintf(f,
                     "\tMaterial\n\t\tDiffuseTextureFileName \"Hull%d-cl.dds\"\n\t\tSelfIlluminationTextureFileName "
                     "\"Hull%d-da.dds\"\n\t\tNormalTextureFileName \"Hull%d-nm.dds\"\n\t\tDisplacementTextureFileName "
                     "\"\"\n\t\tTeamColorTextureFileName \"%s\"\n\t\tDiffuse ffcccccc\n\t\tAmbient ff333333\n\t\t"
                     "Specular ff808080\n\t\tEmissive 0\n\t\tGlossiness 20.000000\n",
                     i, i, i, i == 3 ? "TeamLogo.dds" : "Hull-tm.dds");
    }
    const int points = 8;
    std::fprintf(f, "\tNumPoints %d\n", points);
    for (int i = 0; i < points; ++i) {
        std::fprintf(f,
                     "\tPoint\n\t\tDataString \"Weapon:%d\"\n\t\tPosition [ %f 0.000000 0.000000 ]\n\t\tOrientation\n"
                     "\t\t\t [ 1.000000 0.000000 0.000000 ]\n\t\t\t [ 0.000000 1.000000 0.000000 ]\n\t\t\t [ 0.000000 "
                     "0.000000 1.000000 ]\n",
                     i, static_cast<double>(i));
    }
    std::fprintf(f, "\tNumVertices %d\n", vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        // A point on a sphere; its normal points outwards.
        const float z = random.Next() * 2.0f - 1.0f, a = random.Next() * 6.2831853f;
        const float r = std::sqrt(1.0f - z * z);
        const float nx = r * std::cos(a), ny = r * std::sin(a), nz = z;
        std::fprintf(f,
                     "\tVertex\n\t\tPosition [ %f %f %f ]\n\t\tNormal [ %f %f %f ]\n\t\tTangent [ %f %f 0.000000 ]\n"
                     "\t\tColor 0\n\t\tU0 %f\n\t\tV0 %f\n\t\tU1 %f\n\t\tV1 %f\n",
                     nx * radius, ny * radius, nz * radius, nx, ny, nz, -ny, nx, random.Next(), random.Next(),
                     random.Next(), random.Next());
    }
    const int triangles = vertexCount * 2;
    std::fprintf(f, "\tNumTriangles %d\n", triangles);
    for (int i = 0; i < triangles; ++i) {
        const int v = i / 2;
        std::fprintf(f, "\tTriangle\n\t\tiVertex0 %d\n\t\tiVertex1 %d\n\t\tiVertex2 %d\n\t\tiMaterial %d\n", v,
                     (v + 1) % vertexCount, (v + 2) % vertexCount, i % materials);
    }
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        std::fprintf(f, "\tNumCachedVertexIndicesInDirection:%s 0\n", d);
    }
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

void Report(const char* direction, const std::string& source, const std::string& destination, const Measure& convert,
            const Measure& copy) {
    const double sourceMB = static_cast<double>(FileSize(source)) / 1e6;
    std::printf("%-14s %8.2f MB -> %8.2f MB  %8.3f s  %8.1f MB/s  copy %6.3f s  ratio %5.2f  peak %7.1f MB (%.2f x source)\n",
                direction, sourceMB, static_cast<double>(FileSize(destination)) / 1e6, convert.seconds,
                sourceMB / convert.seconds, copy.seconds, convert.seconds / copy.seconds,
                static_cast<double>(convert.peakKiB) / 1024.0,
                static_cast<double>(convert.peakKiB) * 1024.0 / (sourceMB * 1e6));
}

}  // namespace

int main(int argc, char** argv) {
    // Child mode: one conversion, exactly as the remaker program does it.
    if (argc >= 2 && std::strcmp(argv[1], "--convert") == 0) {
        std::vector<std::u16string> wide;
        wide.push_back(u"remaker");
        for (int i = 2; i < argc; ++i) wide.push_back(Zorv::StringConvert::FromUtf8(argv[i]));
        std::vector<const Zorv::Char*> args;
        for (const auto& w : wide) args.push_back(w.c_str());
        Zorv::StartUpGlobals();
        const int result = Zorv::RunRemaker(static_cast<int>(args.size()), args.data());
        Zorv::ShutDownGlobals();
        return result;
    }

    const int vertexCount = argc >= 2 ? std::atoi(argv[1]) : 200000;
    const int runs = argc >= 3 ? std::atoi(argv[2]) : 3;
    std::string folder = argc >= 4 ? argv[3] : "";
    if (folder.empty()) {
        char pattern[] = "/tmp/bench_mesh_XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        folder = pattern;
    }
    const std::string self = "/proc/self/exe";
    char selfPath[4096] = {};
    if (readlink(self.c_str(), selfPath, sizeof selfPath - 1) <= 0) return 1;

    const std::string generated = folder + "/generated.mesh", text = folder + "/synthetic.mesh",
                      binary = folder + "/synthetic.bin", back = folder + "/back.mesh", copied = folder + "/copy";
    std::printf("generating a mesh of %d vertices in %s\n", vertexCount, folder.c_str());
    if (!GenerateMesh(generated, vertexCount)) return 1;
    // The first conversion adds the cached lists, so the timed text is what the converter writes.
    if (RunProcess({selfPath, "--convert", "mesh", generated, binary, "bin"}).exitCode != 0) return 1;
    if (RunProcess({selfPath, "--convert", "mesh", binary, text, "txt"}).exitCode != 0) return 1;

    const Measure toBinary = Best({selfPath, "--convert", "mesh", text, binary, "bin"}, runs);
    const Measure copyText = Best({"cp", text, copied}, runs);
    const Measure toText = Best({selfPath, "--convert", "mesh", binary, back, "txt"}, runs);
    const Measure copyBinary = Best({"cp", binary, copied}, runs);
    if (toBinary.exitCode != 0 || toText.exitCode != 0) {
        std::printf("a conversion failed\n");
        return 1;
    }
    Report("text->binary", text, binary, toBinary, copyText);
    Report("binary->text", binary, back, toText, copyBinary);
    const Measure startOnly = RunProcess({selfPath, "--convert"});  // the usage text: start-up and exit only
    std::printf("start-up and exit alone: %.3f s, peak %.1f MB\n", startOnly.seconds,
                static_cast<double>(startOnly.peakKiB) / 1024.0);

    // The round trip must give the same text back.
    const bool same = RunProcess({"cmp", "-s", text, back}).exitCode == 0;
    std::printf("round trip text->binary->text %s\n", same ? "identical" : "DIFFERS");
    if (argc < 4) {
        for (const std::string& p : {generated, text, binary, back, copied}) std::remove(p.c_str());
        rmdir(folder.c_str());
    }
    return same ? 0 : 1;
}
