// The entity's contribution to the synchronisation checksums: a 32-bit wrapping sum, and the
// one line that prints it into the synchronisation log.
#pragma once

#include <cstdint>

namespace Zorv {

class File;

class ICheckSum {
public:
    virtual ~ICheckSum() = default;
    virtual uint32_t ComputeCheckSum() const = 0;
    virtual void PrintCheckSum(File* file) const = 0;
};

}  // namespace Zorv
