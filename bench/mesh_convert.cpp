// Benchmark of the mesh road: generates a large synthetic mesh, converts it text to binary
// and binary to text with the converter, and compares each direction with a plain copy
// (cp) of the text file (the file read in one direction and written in the other) in the
// same run. Each step runs as a process of its own, so that its peak resident memory is its
// own; the runs of the four steps are interleaved, so that a change of the machine's load
// falls on all of them alike, and each step's median is reported.
//
//     bench_mesh_convert [vertexCount=200000] [runs=5] [workFolder] [referenceRemaker]
//
// Prints, per direction: the file sizes, the median and best wall times, MB/s of the text,
// the ratio of the medians to the copy's median, and the peak resident memory against the
// larger of the two files. With a reference converter (a remaker built from an earlier
// commit) the generated mesh, the mesh sample and every entity sample are converted in
// both directions by both programs and their outputs compared byte for byte.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
Measure RunProcess(const std::vector<std::string>& arguments, bool quiet = false) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Measure m;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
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

// The runs of one step: their wall times and the largest peak memory.
struct Runs {
    std::vector<double> seconds;
    long peakKiB = 0;
    int exitCode = 0;
    void Add(const Measure& m) {
        if (m.exitCode != 0) exitCode = m.exitCode;
        seconds.push_back(m.seconds);
        if (m.peakKiB > peakKiB) peakKiB = m.peakKiB;
    }
    double Median() const {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        if (s.empty()) return 0.0;
        return s.size() % 2 == 1 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2.0;
    }
    double Best() const { return seconds.empty() ? 0.0 : *std::min_element(seconds.begin(), seconds.end()); }
};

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

void Report(const char* direction, const std::string& source, const std::string& destination, const Runs& convert,
            const Runs& copy) {
    const double sourceMB = static_cast<double>(FileSize(source)) / 1e6;
    const double destinationMB = static_cast<double>(FileSize(destination)) / 1e6;
    const double textMB = sourceMB > destinationMB ? sourceMB : destinationMB;
    const double largerMB = textMB;
    std::printf("%-13s %7.2f MB -> %7.2f MB  median %6.3f s (best %6.3f)  %7.1f MB/s of text  cp of the text %6.3f s"
                "  ratio %5.2f (best %5.2f)  peak %6.1f MB (%.2f x the larger file)\n",
                direction, sourceMB, destinationMB, convert.Median(), convert.Best(), textMB / convert.Median(),
                copy.Median(), convert.Median() / copy.Median(), convert.Best() / copy.Best(),
                static_cast<double>(convert.peakKiB) / 1024.0,
                static_cast<double>(convert.peakKiB) * 1024.0 / (largerMB * 1e6));
}

bool SameBytes(const std::string& a, const std::string& b) { return RunProcess({"cmp", "-s", a, b}).exitCode == 0; }

// Converts a source to binary and that binary back to text with this build and with the
// reference converter; true when both programs wrote the same bytes in both steps.
bool SameAsReference(const std::string& self, const std::string& reference, const char* type,
                     const std::string& source, const std::string& folder) {
    const std::string bin = folder + "/current.bin", txt = folder + "/current.txt", refBin = folder + "/reference.bin",
                      refTxt = folder + "/reference.txt";
    for (const std::string& p : {bin, txt, refBin, refTxt}) std::remove(p.c_str());
    const int a = RunProcess({self, "--convert", type, source, bin, "bin"}, true).exitCode;
    const int b = RunProcess({self, "--convert", type, bin, txt, "txt"}, true).exitCode;
    const int c = RunProcess({reference, type, source, refBin, "bin"}, true).exitCode;
    const int d = RunProcess({reference, type, refBin, refTxt, "txt"}, true).exitCode;
    const bool same = a == c && b == d && SameBytes(bin, refBin) && SameBytes(txt, refTxt);
    if (!same) std::printf("  %s: the output differs from the reference converter's\n", source.c_str());
    for (const std::string& p : {bin, txt, refBin, refTxt}) std::remove(p.c_str());
    return same;
}

// The generated mesh, the mesh sample and every entity sample, through both programs.
bool CompareWithReference(const std::string& self, const std::string& reference, const std::string& generated,
                          const std::string& folder) {
    std::vector<std::pair<const char*, std::string>> sources = {{"mesh", generated}};
    const std::string samples = REMAKER_SOURCE_DIR "/samples";
    sources.emplace_back("mesh", samples + "/mesh/pyramid.mesh");
    std::vector<std::string> entities;
    if (DIR* dir = opendir((samples + "/entity").c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".entity") == 0) {
                entities.push_back(samples + "/entity/" + name);
            }
        }
        closedir(dir);
    }
    std::sort(entities.begin(), entities.end());
    for (const std::string& e : entities) sources.emplace_back("entity", e);
    int same = 0;
    for (const auto& [type, source] : sources) same += SameAsReference(self, reference, type, source, folder) ? 1 : 0;
    std::printf("outputs against the reference converter: %d of %zu sources identical in both directions\n", same,
                sources.size());
    return same == static_cast<int>(sources.size()) && entities.size() > 0;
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
    const int runs = argc >= 3 ? std::atoi(argv[2]) : 5;
    std::string folder = argc >= 4 ? argv[3] : "";
    const std::string reference = argc >= 5 ? argv[4] : "";
    const bool keepFolder = !folder.empty();
    if (folder.empty()) {
        char pattern[] = "/tmp/bench_mesh_XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        folder = pattern;
    }
    char selfPath[4096] = {};
    if (readlink("/proc/self/exe", selfPath, sizeof selfPath - 1) <= 0) return 1;
    const std::string self = selfPath;

    const std::string generated = folder + "/generated.mesh", text = folder + "/synthetic.mesh",
                      binary = folder + "/synthetic.bin", back = folder + "/back.mesh", copied = folder + "/copy";
    std::printf("generating a mesh of %d vertices in %s\n", vertexCount, folder.c_str());
    if (!GenerateMesh(generated, vertexCount)) return 1;
    // The first conversion adds the cached lists, so the timed text is what the converter writes.
    if (RunProcess({self, "--convert", "mesh", generated, binary, "bin"}).exitCode != 0) return 1;
    if (RunProcess({self, "--convert", "mesh", binary, text, "txt"}).exitCode != 0) return 1;

    // Interleaved: each round converts both ways and copies the text file before each.
    Runs toBinary, toText, copyText;
    RunProcess({"cp", text, copied});  // the page cache holds both files from here on
    for (int i = 0; i < runs; ++i) {
        copyText.Add(RunProcess({"cp", text, copied}));
        toBinary.Add(RunProcess({self, "--convert", "mesh", text, binary, "bin"}));
        copyText.Add(RunProcess({"cp", text, copied}));
        toText.Add(RunProcess({self, "--convert", "mesh", binary, back, "txt"}));
    }
    if (toBinary.exitCode != 0 || toText.exitCode != 0) {
        std::printf("a conversion failed\n");
        return 1;
    }
    std::printf("%d interleaved rounds\n", runs);
    Report("text->binary", text, binary, toBinary, copyText);
    Report("binary->text", binary, back, toText, copyText);
    const Measure startOnly = RunProcess({self, "--convert"}, true);  // the usage text: start-up and exit only
    std::printf("start-up and exit alone: %.3f s, peak %.1f MB\n", startOnly.seconds,
                static_cast<double>(startOnly.peakKiB) / 1024.0);

    // The round trip must give the same text back.
    bool ok = SameBytes(text, back);
    std::printf("round trip text->binary->text %s\n", ok ? "identical" : "DIFFERS");
    if (!reference.empty()) ok = CompareWithReference(self, reference, generated, folder) && ok;
    if (!keepFolder) {
        for (const std::string& p : {generated, text, binary, back, copied}) std::remove(p.c_str());
        rmdir(folder.c_str());
    }
    return ok ? 0 : 1;
}
