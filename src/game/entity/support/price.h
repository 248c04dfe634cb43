// An amount of each of the three resources, and the resource enumeration.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct Resource {
    enum Enum : int { Invalid = -1, Credits = 0, Metal, Crystal, Count };
    static const Char* ToString(int value);
    // "IDS_RESOURCENAME_CREDITS", "..._METAL", "..._CRYSTAL", for the string system's lookup;
    // Invalid has none (null), and any other value reports "false" and has none.
    static const Char* GetNameStringID(int value);
    static const EnumNames kNames;
};

class Price : public Archivable {
public:
    Price() = default;
    Price(float credits_, float metal_, float crystal_) : credits(credits_), metal(metal_), crystal(crystal_) {}
    virtual ~Price() = default;
    Price(const Price&) = default;
    Price& operator=(const Price&) = default;

    // The amount of a resource; another value reports "false" and gives 0 (Set changes nothing).
    float Get(int resource) const;
    void Set(int resource, float amount);

    // "credits", "metal", "crystal".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"credits", credits);
        io.Float(u"metal", metal);
        io.Float(u"crystal", crystal);
    }

    bool operator==(const Price& other) const {
        return credits == other.credits && metal == other.metal && crystal == other.crystal;
    }

    float credits = 0.0f;
    float metal = 0.0f;
    float crystal = 0.0f;
};

}  // namespace Zorv
