// The loaded brush sets, found by name, and the generation counters that tell brush
// references when their cached brush may have gone stale.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/brush.h"

namespace Zorv {

class BrushSystem {
public:
    // One brushes file in memory: a flag and the brushes in file order. Not archivable
    // itself: its three top-level entries are the file's whole content.
    class BrushSet {
    public:
        BrushSet() = default;
        BrushSet(const BrushSet&) = delete;
        BrushSet& operator=(const BrushSet&) = delete;
        // Gives no texture back: owners call Unload before they destroy a set.
        ~BrushSet() = default;

        // Reads the file named by fileName into the set. A file that cannot be opened leaves
        // the set as it was. Returns false, with the reason reported, when the file cannot
        // be opened or its data cannot be read.
        bool Load();
        // Gives back every state texture of every brush and empties the set.
        void Unload();

        // The file's entries: "onlyLoadOnDemand", "brushCount" and one "brush" per brush.
        template <class Io>
        void Transfer(Io& io);

        FixedString<256> fileName;
        bool onlyLoadOnDemand = false;
        DynamicVector<Brush, 0> brushes;
    };

    BrushSystem() = default;
    BrushSystem(const BrushSystem&) = delete;
    BrushSystem& operator=(const BrushSystem&) = delete;
    // Destroys the sets without unloading them.
    ~BrushSystem();

    // The brush of that name (ordinal, case-sensitive) in the last set that holds it; within
    // a set the first brush of the name. Null when no set holds it.
    Brush* FindBrush(const Char* name);
    // The first set whose file, without folder and extension, has that name; null if none.
    BrushSet* FindBrushSet(const Char* name);

    // Adds a set for a brushes file (not loaded yet); it is searched after the sets added
    // before it, so its brushes override theirs.
    BrushSet* AddBrushSet(const Char* fileName);
    int GetNumBrushSets() const { return sets.Size(); }
    BrushSet* GetBrushSet(int index) { return sets[index]; }

    int GetGeneration() const { return generation; }
    int GetLoadOnDemandGeneration() const { return loadOnDemandGeneration; }
    // A set was reloaded: every reference resolves again.
    void OnBrushSetReloaded() {
        ++generation;
        ++loadOnDemandGeneration;
    }
    // A set was loaded or unloaded by name for a screen.
    void OnLoadOnDemandSetChanged() { ++loadOnDemandGeneration; }

private:
    int generation = 0;
    int loadOnDemandGeneration = 0;
    // Owned; held by pointer so that adding a set never moves a loaded one.
    DynamicVector<BrushSet*, 1> sets;
};

}  // namespace Zorv
