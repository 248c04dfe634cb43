// Helpers of the archive tests: a scratch folder, files of given bytes, archives opened
// through the file archive system, and one object that stores every kind of value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/string/string_library.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {

// Dereferences g_Core and the system it returns without a check, so the Core must already be built
// when a test first calls this.
inline FileArchiveSystem& Archives() { return *g_Core->GetFileArchiveSystem(); }

// A folder of its own for each test, removed afterwards; paths by name inside it.
class ScratchFolder : public TempFolder {
public:
    // This overload hides the base class's Path(), so the base call has to be qualified; a bare
    // Path() would find only this one, which needs a name.
    std::string Path(const std::string& name) const { return (TempFolder::Path() / name).string(); }
};

// Binary mode matters on Windows, where text mode would turn a byte 0x0A into two bytes and shift
// all that follows. The stream closes when the function returns, so the file can be opened
// straight afterwards.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

// Bytes from a list of values 0..255.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Two upper-case digits a byte with a blank between bytes: 0xC2 then 0x0A gives "C2 0A". The loop
// variable is unsigned char because a signed char of 0x80 or more would shift to a negative index
// into the digits.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty()) s.push_back(' ');
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

// Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal itself, which == on floats does
// not do. For 1.0f the result is 0x3F800000.
inline uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Writes through a new archive of the given type and closes it.
template <class Fn>
void WriteArchive(const std::u16string& path, ArchiveType type, bool exactFloats, Fn&& fn) {
    Archive* archive = Archives().CreateWriteArchive(path.c_str(), exactFloats, type);
    // A failed ASSERT leaves only this function, which must therefore return void; the calling
    // test goes on.
    ASSERT_NE(archive, nullptr);
    fn(*archive);
    Archives().CloseArchive(archive);
}

// One value of every kind the archive carries, nested objects and single-line values included.
struct Inner : Archivable {
    int count = 0;
    Color tint;
    // Reading and writing both run this one list, so their order cannot drift apart. The binary
    // form stores no labels, so the order alone tells which value is which.
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"count", count);
        io.Col(u"tint", tint);
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }
    bool operator==(const Inner& o) const { return count == o.count && tint == o.tint; }
};

struct Versioned : Archivable {
    // Stays at -99 until Load runs, which keeps "not loaded" apart from the -1 that an unversioned
    // archive reports as its version.
    int loadedWith = -99;
    int value = 0;
    void Load(Archive& a, int version) override {
        loadedWith = version;
        ReadContents(a);
    }
    void ReadContents(Archive& a) override { a.ReadInt(u"value", value); }
    void WriteContents(Archive& a) override { a.WriteInt(u"value", value); }
};

// Has no field list of its own: the label comes from the owner, and the text is stored directly
// under it. The 64 units include the terminator.
struct Named : SingleLineArchivable {
    Char name[64] = {};
    void Read(const Char* label, Archive& a) override { a.ReadString(label, name, 64); }
    void Write(const Char* label, Archive& a) override { a.WriteString(label, name, 64); }
};

struct Everything : Archivable {
    int i = 0;
    int packed = 0;
    uint32_t u = 0;
    int64_t big = 0;
    bool flag = false;
    float f = 0;
    double d = 0;
    Char text[256] = {};
    Vector3 v3;
    Vector4 v4;
    Color color;
    Rectangle rect;
    Size size;
    Point point;
    Matrix33 m33;
    Matrix44 m44;
    Inner inner;
    Versioned versioned;
    Named named;

    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"i", i);
        // Five bits hold 0 to 31, and the sample's 17 (10001) uses the highest and the lowest of
        // them.
        io.PackedInt(u"packed", packed, 5);
        io.UnsignedInt(u"u", u);
        io.Int64(u"big", big);
        io.Bool(u"flag", flag);
        io.Float(u"f", f);
        io.Double(u"d", d);
        io.String(u"text", text, 256);
        io.Vec3(u"v3", v3);
        io.Vec4(u"v4", v4);
        io.Col(u"color", color);
        io.Rect(u"rect", rect);
        io.Sz(u"size", size);
        io.Pt(u"point", point);
        io.Mat33(u"m33", m33);
        io.Mat44(u"m44", m44);
        io.Object(u"inner", inner);
        io.VersionedObject(u"versioned", versioned, 7);
        io.SingleLine(u"named", named);
    }
    void ReadContents(Archive& a) override { TransferRead(*this, a); }
    void WriteContents(Archive& a) override { TransferWrite(*this, a); }

    // Values that survive the plain text form (six decimals) exactly.
    static Everything Sample() {
        Everything e;
        e.i = -123456;
        e.packed = 17;
        // Above the largest signed 32-bit value, 2147483647, so a detour through int would show.
        // The 64-bit value below likewise does not fit in 32 bits.
        e.u = 4000000000u;
        e.big = -9000000000000000000LL;
        e.flag = true;
        e.f = 0.5f;
        e.d = -1234.25;
        // Mixes ASCII, two characters beyond it and a surrogate pair, which makes 18 units for 17
        // characters.
        const std::u16string t = u"Zorvanth \u00fc\u6f22 \U0001F600 end";
        // The + 1 copies the terminator as well; sizes are in units, so they are multiplied by
        // sizeof(Char).
        std::memcpy(e.text, t.c_str(), (t.size() + 1) * sizeof(Char));
        e.v3 = Vector3(1.0f, -2.5f, 3.125f);
        e.v4 = Vector4(0.25f, 0.75f, -8.0f, 1000000.0f);
        e.color = Color::FromARGB(0x80FF4020u);
        e.rect = Rectangle{10, 20, 110, 70};
        e.size = Size{640, 480};
        e.point = Point{-3, 4};
        // Every element of each matrix differs from the others in it (0 to 4 in halves, then -7.75
        // to 7.25), so swapped rows and columns cannot go unnoticed.
        for (int k = 0; k < 9; ++k) e.m33.m[k] = static_cast<float>(k) * 0.5f;
        for (int k = 0; k < 16; ++k) e.m44.m[k] = static_cast<float>(k) - 7.75f;
        e.inner.count = 3;
        e.inner.tint = Color::FromARGB(0xFF00FF00u);
        e.versioned.value = 42;
        const std::u16string n = u"FrigateDef";
        std::memcpy(e.named.name, n.c_str(), (n.size() + 1) * sizeof(Char));
        return e;
    }
};

// Uses EXPECT throughout, so one run lists every field that differs. The version that Versioned
// was loaded with is not compared; a test that cares must look at loadedWith itself.
inline void ExpectSameValues(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.i, b.i);
    EXPECT_EQ(a.packed, b.packed);
    EXPECT_EQ(a.u, b.u);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(Bits(a.f), Bits(b.f));
    EXPECT_EQ(a.d, b.d);
    // Building the strings from pointers stops at the first terminator, so leftover units behind
    // the text do not count as a difference.
    EXPECT_EQ(std::u16string(a.text), std::u16string(b.text));
    EXPECT_EQ(a.v3, b.v3);
    EXPECT_EQ(a.v4, b.v4);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(a.m33, b.m33);
    EXPECT_EQ(a.m44, b.m44);
    EXPECT_TRUE(a.inner == b.inner);
    EXPECT_EQ(a.versioned.value, b.versioned.value);
    EXPECT_EQ(std::u16string(a.named.name), std::u16string(b.named.name));
}

}  // namespace Zorv::Testing
