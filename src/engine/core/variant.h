// A typed value that reads and writes itself as one labelled line of an archive. The stored
// type chooses the line's form; the archive's text never chooses the type. The string form
// holds up to N characters, terminator included.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace DataType {
// Keeps one value of a type chosen at run time as a tag plus raw bytes in a shared inline buffer.
// The typed setters change tag and bytes together, the typed getters check the tag by assertion
// and copy the bytes out, and archive reading and writing branch on the same tag. A setter must
// therefore run before the first archive read, because an unset value matches no branch there and
// only raises the assertion.
enum Enum : int32_t { UNSET = -1, STRING = 0, INT = 1, FLOAT = 2, BOOL = 3, COLOR = 4 };
}

template <int N>
class Variant : public SingleLineArchivable {
public:
    // The extra Char keeps the last element clear of a stored colour. With a 16-byte colour and a
    // 2-byte Char, N must be at least 9: the colour fills elements 0 to 7 and element 8 stays
    // zero.
    static_assert(N * sizeof(Char) >= sizeof(Color) + sizeof(Char), "the value storage holds a colour");

    // Zeroing the whole buffer puts the terminator in its last element before any typed store
    // happens.
    Variant() { std::memset(m_Value, 0, sizeof(m_Value)); }
    // A memberwise copy is enough because the value lies inline: the tag and all N elements go
    // across.
    Variant(const Variant&) = default;
    Variant& operator=(const Variant&) = default;
    virtual ~Variant() = default;

    DataType::Enum GetDataType() const { return static_cast<DataType::Enum>(m_DataType); }

    // Typed reads report a wrong type and give the stored bits as they are. The string is
    // always terminated: the last character of the storage is never written by another type.
    const Char* GetString() const {
        ZV_ASSERT_MSG(m_DataType == DataType::STRING, u"m_DataType == DataType::STRING");
        return m_Value;
    }
    // Writing through this pointer leaves the tag alone, so the value must already be a string,
    // and the caller must stay within N characters and keep the terminator.
    Char* GetStringBuffer() {
        ZV_ASSERT_MSG(m_DataType == DataType::STRING, u"m_DataType == DataType::STRING");
        return m_Value;
    }
    int GetInt() const {
        ZV_ASSERT_MSG(m_DataType == DataType::INT, u"m_DataType == DataType::INT");
        return Bits<int32_t>();
    }
    float GetFloat() const {
        ZV_ASSERT_MSG(m_DataType == DataType::FLOAT, u"m_DataType == DataType::FLOAT");
        return Bits<float>();
    }
    bool GetBool() const {
        ZV_ASSERT_MSG(m_DataType == DataType::BOOL, u"m_DataType == DataType::BOOL");
        return Bits<unsigned char>() != 0;
    }
    Color GetColor() const {
        ZV_ASSERT_MSG(m_DataType == DataType::COLOR, u"m_DataType == DataType::COLOR");
        return Bits<Color>();
    }

    // Typed stores set the type and the value together.
    void SetString(const Char* text) {
        m_DataType = DataType::STRING;
        // Null text is stored as an empty string, and the tag still becomes STRING.
        StringLibrary::Copy({m_Value, N}, text ? text : u"");
    }
    void SetInt(int value) { Store(DataType::INT, static_cast<int32_t>(value)); }
    void SetFloat(float value) { Store(DataType::FLOAT, value); }
    void SetBool(bool value) { Store(DataType::BOOL, static_cast<unsigned char>(value ? 1 : 0)); }
    void SetColor(const Color& value) { Store(DataType::COLOR, value); }

    // The raw stored word of a non-string value, for exact comparisons.
    int32_t GetIntBits() const { return Bits<int32_t>(); }
    // Unlike GetFloat, this does not check the tag, so the caller must already know the type.
    float GetFloatBits() const { return Bits<float>(); }
    bool GetBoolBits() const { return Bits<unsigned char>() != 0; }

    void Read(const Char* label, Archive& archive) override {
        switch (m_DataType) {
            case DataType::STRING:
                archive.ReadString(label, m_Value, N);
                // Restores the terminator whatever the archive call left in the last element.
                m_Value[N - 1] = 0;
                break;
            case DataType::INT: {
                // Starts from the current value, so it survives if the archive call leaves the
                // variable alone.
                int value = Bits<int32_t>();
                archive.ReadInt(label, value);
                Store(DataType::INT, static_cast<int32_t>(value));
                break;
            }
            case DataType::FLOAT: {
                float value = Bits<float>();
                archive.ReadFloat(label, value);
                Store(DataType::FLOAT, value);
                break;
            }
            case DataType::BOOL: {
                bool value = Bits<unsigned char>() != 0;
                archive.ReadBool(label, value);
                Store(DataType::BOOL, static_cast<unsigned char>(value ? 1 : 0));
                break;
            }
            case DataType::COLOR: {
                // Starts from zeros instead of the stored colour, so the earlier colour is lost
                // even if the archive call assigns nothing.
                Color value(0.0f, 0.0f, 0.0f, 0.0f);
                archive.ReadColor(label, value);
                Store(DataType::COLOR, value);
                break;
            }
            default:
                ZV_ASSERT_MSG(false, u"false");
                break;
        }
    }
    void Write(const Char* label, Archive& archive) override {
        switch (m_DataType) {
            case DataType::STRING:
                // Passes the buffer's capacity, not the text's length.
                archive.WriteString(label, m_Value, N);
                break;
            case DataType::INT: {
                const int value = Bits<int32_t>();
                archive.WriteInt(label, value);
                break;
            }
            case DataType::FLOAT: {
                const float value = Bits<float>();
                archive.WriteFloat(label, value);
                break;
            }
            case DataType::BOOL: {
                const bool value = Bits<unsigned char>() != 0;
                archive.WriteBool(label, value);
                break;
            }
            case DataType::COLOR:
                archive.WriteColor(label, GetColor());
                break;
            default:
                ZV_ASSERT_MSG(false, u"false");
                break;
        }
    }

private:
    template <class V>
    V Bits() const {
        V value;
        // Copying bytes avoids the alignment and aliasing trouble of reading a Char buffer through
        // a pointer to V.
        std::memcpy(&value, m_Value, sizeof(V));
        return value;
    }
    template <class V>
    void Store(DataType::Enum type, const V& value) {
        m_DataType = type;
        // Replaces only sizeof(V) bytes and leaves the rest as they were. On a little-endian
        // machine, SetInt(256) then SetBool(true) leaves the word 257, which is why a bool is read
        // back through one byte.
        std::memcpy(m_Value, &value, sizeof(V));
    }

    int32_t m_DataType = DataType::UNSET;
    Char m_Value[N];
};

}  // namespace Zorv
