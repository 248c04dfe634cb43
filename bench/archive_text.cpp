// Speed of the archive layer alone on mesh-sized data: a text archive of many vertex records
// is read and written in binary form, the binary one read and written in text form, each
// compared with a plain copy of its source file.
//
//     bench_archive_text [vertexCount=400000] [runs=3]
//
// Prints per step the best wall time of the runs (reading and writing apart), MB/s of the
// source and the ratio to the copy.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "remaker/startup.h"

namespace {

using namespace Zorv;

// Generates a text archive of synthetic vertices, then times two conversions in a chain: the first
// turns that text into binary, the second turns the first's output back into text, so their order
// is fixed. Convert loads a whole file into a fresh Vertices and writes it out through the
// engine's archive system, timing the two halves apart. Copy gives the plain file-copy time that
// main divides by. All files live in one temporary folder, which is removed at the end.
struct Vertex final : Archivable {
    Vector3 position, normal;
    Vector4 texture;
    Color color;
    // One field list serves both directions: ReadContents and WriteContents hand this object to
    // the transfer helpers, which call back here with a reader or a writer. A field added here is
    // therefore both read and written.
    template <class Io>
    void Transfer(Io& io) {
        io.Vec3(u"Position", position);
        io.Vec3(u"Normal", normal);
        io.Vec4(u"TexCoord", texture);
        io.Col(u"Color", color);
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
};

struct Vertices final : Archivable {
    std::vector<Vertex> items;
    template <class Io>
    void Transfer(Io& io) {
        io.List(u"NumVertices", items, [](auto& each, Vertex& v) { each.Object(u"Vertex", v); }, 16);
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The target may exist already, since each run of both steps copies to the same path; without
// overwrite_existing the second copy would fail.
double Copy(const std::string& from, const std::string& to) {
    const auto start = std::chrono::steady_clock::now();
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return Seconds(start);
}

struct Times {
    double read = 0, write = 0;
    double Total() const { return read + write; }
};

// Opening and closing count in each half, so work an archive puts off until it is closed is still
// measured. An archive that cannot be opened or created ends the program with code 1.
Times Convert(const std::string& from, const std::string& to, ArchiveType type) {
    Times times;
    auto start = std::chrono::steady_clock::now();
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    // Starts empty on each call, so growing the vertex list is part of the read time.
    Vertices data;
    const std::u16string source = StringConvert::FromUtf8(from);
    const std::u16string destination = StringConvert::FromUtf8(to);
    Archive* in = archives->OpenReadArchive(source.c_str(), false);
    if (in == nullptr) std::exit(1);
    // The name must match the one main and the write below use, because one conversion's output is
    // the next one's input.
    in->ReadObject(u"MeshData", data);
    archives->CloseArchive(in);
    times.read = Seconds(start);
    start = std::chrono::steady_clock::now();
    Archive* out = archives->CreateWriteArchive(destination.c_str(), false, type);
    if (out == nullptr) std::exit(1);
    out->WriteObject(u"MeshData", data);
    archives->CloseArchive(out);
    times.write = Seconds(start);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 400000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    StartUpGlobals();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "remaker-bench-archive";
    std::filesystem::create_directories(folder);
    const std::string text = (folder / "vertices.txt").string();
    const std::string binary = (folder / "vertices.bin").string();
    const std::string back = (folder / "back.txt").string();
    const std::string copy = (folder / "copy").string();
    {
        // The block frees these records before the timed steps, so they do not take up memory
        // beside Convert's own.
        Vertices data;
        data.items.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float f = static_cast<float>(i);
            Vertex& v = data.items[static_cast<size_t>(i)];
            v.position = Vector3(f * 0.001f, -f * 0.37f, 12.5f);
            v.normal = Vector3(0.267261f, 0.534522f, 0.801784f);
            // Runs from 0 up to just below 1: with a count of 4 the first value is 0, 0.25, 0.5,
            // 0.75. A count of 0 never gets here, so nothing is divided by it.
            v.texture = Vector4(f / static_cast<float>(count), 1.0f - f / static_cast<float>(count), 0, 0);
            v.color = Color(1, 0.5f, 0.25f, 1);
        }
        Archive* out = g_Core->GetFileArchiveSystem()->CreateWriteArchive(StringConvert::FromUtf8(text).c_str(), false,
                                                                          ArchiveType::Text);
        out->WriteObject(u"MeshData", data);
        g_Core->GetFileArchiveSystem()->CloseArchive(out);
    }
    struct Step {
        const char* name;
        std::string from, to;
        ArchiveType type;
    };
    const Step steps[] = {{"text to binary", text, binary, ArchiveType::Binary},
                          {"binary to text", binary, back, ArchiveType::Text}};
    for (const Step& s : steps) {
        Convert(s.from, s.to, s.type);  // the binary source of the second step exists from here on
        Times best;
        // A huge start value lets the first run replace it.
        best.read = 1e30;
        double bestCopy = 1e30;
        for (int r = 0; r < runs; ++r) {
            const Times t = Convert(s.from, s.to, s.type);
            const double c = Copy(s.from, copy);
            // Keeps the run with the lowest sum, so the printed read and write belong together:
            // 0.5 + 0.3 s beats 0.4 + 0.5 s, although the latter read faster.
            if (t.Total() < best.Total()) best = t;
            bestCopy = c < bestCopy ? c : bestCopy;
        }
        // Size of the step's source, in millions of bytes. A 100 MB source converted in 0.5 s and
        // copied in 0.05 s prints 200 MB/s and ratio 10.0x.
        const double mb = static_cast<double>(std::filesystem::file_size(s.from)) / 1e6;
        std::printf("%-15s %6.1f MB  %6.3f s (read %.3f, write %.3f)  %6.1f MB/s  copy %.3f s  ratio %.1fx\n", s.name,
                    mb, best.Total(), best.read, best.write, mb / best.Total(), bestCopy, best.Total() / bestCopy);
    }
    // With an error code a failed removal does not throw, so the shutdown below still runs.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ShutDownGlobals();
    return 0;
}
