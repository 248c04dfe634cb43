// The star part of an entity (built with the stars).
#pragma once

namespace Zorv {

class IStar {
public:
    virtual ~IStar() = default;

    // Whether the camera is near enough to show the star system's contents, by the star's own
    // distance band; a star that has measured no camera distance is not near.
    virtual bool IsCameraNear(int /*camera*/) const { return false; }
};

}  // namespace Zorv
