// The star part of an entity (built with the stars).
#pragma once

namespace Zorv {

class IStar {
public:
    virtual ~IStar() = default;
};

}  // namespace Zorv
