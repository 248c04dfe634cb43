// The entity's saved-game state: its record in a saved game, read and written in one order.
#pragma once

namespace Zorv {

class Archive;

class IArchive {
public:
    virtual ~IArchive() = default;
    virtual void Read(Archive& archive) = 0;
    virtual void Write(Archive& archive) = 0;
};

}  // namespace Zorv
