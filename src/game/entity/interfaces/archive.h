// The entity's saved-game state: its record in a saved game, read and written in one order.
#pragma once

namespace Zorv {

class Archive;

class IArchive {
public:
    virtual ~IArchive() = default;
    virtual void Read(Archive& archive) = 0;
    virtual void Write(Archive& archive) = 0;
    // After a saved game's references are resolved: the record's references that name the
    // wrong kind of entity are reported and dropped. Most records hold none that can.
    virtual void OnSavedReferencesResolved() {}
};

}  // namespace Zorv
