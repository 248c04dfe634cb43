// The render data files of "GameInfo" (asteroids, dust clouds …): ordinary archives without
// a version key, found by name through the data-file search. A loader keeps its previous data
// when its file is not found or does not open.
#pragma once

#include <type_traits>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

class Entity;

// The full path of the named file in the data folders' "GameInfo"; false when none holds it.
bool FindRenderDataFile(StringLibrary::Buffer path, const Char* fileName);
// Reads record from the named file; false, the record untouched, when it is not found or does
// not open.
bool LoadRenderDataFile(Archivable& record, const Char* fileName);

// A mesh or texture name of a render data file must name a file of the data folders and
// nothing outside them: not empty, no folder separators, drive marks, control characters or
// "..".
bool IsBareRenderFileName(const Char* name);
// The same, reporting a name that is not empty and not bare (what names the file in the
// report).
bool CheckRenderFileName(const Char* name, const Char* what);

// The first entry whose name equals name exactly; null for none.
template <class T, int B>
const T* FindNamedEntry(const DynamicVector<T, B>& list, const Char* name) {
    for (const T* entry = list.ConstBegin(); entry != list.ConstEnd(); ++entry) {
        if (entry->name == name) return entry;
    }
    return nullptr;
}

// A record of a render data file whose keys are the derived record's Transfer, read and
// written alike.
template <class Derived>
class TransferRecord : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(static_cast<Derived&>(*this), archive); }
    void WriteContents(Archive& archive) override { TransferWrite(static_cast<Derived&>(*this), archive); }
};

// A record of a render data file that is a name and one list: a group of mesh or texture
// names, a template of clusters or clumps. The derived record holds the list under its own
// name and gives it as kList, with its keys as kListKeys (the count's key, then each entry's);
// the keys are "name", then the list (a list of names or of nested records).
template <class Derived>
class NamedListRecord : public TransferRecord<Derived> {
public:
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"name", name);
        auto& list = static_cast<Derived&>(*this).*Derived::kList;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*list.Begin())>, FixedString<256>>) {
            ScenarioIo::Strings(io, Derived::kListKeys[0], Derived::kListKeys[1], list);
        } else {
            ScenarioIo::Records(io, Derived::kListKeys[0], Derived::kListKeys[1], list);
        }
    }

    FixedString<256> name;
};

// The definition data of one kind of planet field, read from its file Derived::kFileName in
// "GameInfo": the field templates found by name, and whatever else the derived file holds,
// whose keys are the derived file's Transfer. The file as a whole is only read; WriteContents
// writes the same keys.
template <class Derived, class Template>
class RenderDataDef : public TransferRecord<Derived> {
public:
    using Archivable::Load;
    // Keeps the current data when the file is missing or cannot be opened.
    void Load() { LoadRenderDataFile(*this, Derived::kFileName); }
    static bool GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, Derived::kFileName); }

    // The first of that exact name (ordinal comparison), or null.
    const Template* FindTemplate(const Char* name) const { return FindNamedEntry(templates, name); }

    DynamicVector<Template> templates;
};

// What a planet's field measures its distances by: the planet's radius and its move-area
// radius (each 0 without a planet or without that part). A distance of a field's file is in
// multiples of the move-area radius, added to the radius.
struct PlanetFieldRadii {
    explicit PlanetFieldRadii(const Entity* planet);
    float Distance(float multiple) const { return multiple * moveAreaRadius + radius; }

    float radius = 0.0f;
    float moveAreaRadius = 0.0f;
};

// Places a field from the named template of its definition file: each part of the template in
// turn (a cluster, a clump) with the group it names, through place(part, group). A template
// that is not found ("<field> Template not found: <name>") places nothing; a group that is not
// found ("<field> <groupKind> not found: <name>") passes its part over.
template <class Def, class Part, class Group, class Place>
void PlaceFieldTemplate(const Def* def, const Char* templateName, const Char* field, const Char* groupKind,
                        FixedString<256> Part::*groupName, const Group* (Def::*findGroup)(const Char*) const,
                        Place place) {
    const Char* name = templateName != nullptr ? templateName : u"";
    const auto* found = def != nullptr ? def->FindTemplate(name) : nullptr;
    if (found == nullptr) {
        Error(u"%s Template not found: %s\n", field, name);
        return;
    }
    using Template = std::remove_cvref_t<decltype(*found)>;
    for (const Part& part : found->*Template::kList) {
        const Group* group = (def->*findGroup)((part.*groupName).CStr());
        if (group == nullptr) {
            Error(u"%s %s not found: %s\n", field, groupKind, (part.*groupName).CStr());
            continue;
        }
        place(part, *group);
    }
}

}  // namespace Zorv
