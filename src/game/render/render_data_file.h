// The render data files of "GameInfo" (asteroids, dust clouds …): ordinary archives without
// a version key, found by name through the data-file search. A loader keeps its previous data
// when its file is not found or does not open.
#pragma once

#include <tuple>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

class Entity;
class RandomStream;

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

// A list's keys in a render data file: its count's, then each entry's.
struct RenderListKeys {
    const Char* count;
    const Char* entry;
};

// A record of a render data file whose keys are the derived record's Transfer, read and
// written alike.
template <class Derived>
class TransferRecord : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(static_cast<Derived&>(*this), archive); }
    void WriteContents(Archive& archive) override { TransferWrite(static_cast<Derived&>(*this), archive); }
};

// One key of a record, read or written by the member's kind: a number or a name.
template <class Io>
void TransferKey(Io& io, const Char* key, int& value) {
    io.Int(key, value);
}
template <class Io>
void TransferKey(Io& io, const Char* key, float& value) {
    io.Float(key, value);
}
template <class Io, int N>
void TransferKey(Io& io, const Char* key, FixedString<N>& value) {
    io.String(key, value);
}

// A record's keys in file order, each with its member given in the same order.
template <class Io, int N, class... Members>
void TransferKeys(Io& io, const Char* const (&keys)[N], Members&... members) {
    static_assert(sizeof...(Members) == N, "one member for each key");
    int i = 0;
    (TransferKey(io, keys[i++], members), ...);
}

// The keys in which the files of the planets' fields differ; all else is the same for every kind of
// field: a definition holds named groups of file names (meshes, textures) and named templates, each
// a list of parts (clusters, clumps) that name the group they draw from. A field gives them in the
// order of the members below, each list's two keys in turn.
struct PlanetFieldKeys {
    // The definition file's name in "GameInfo".
    const Char* fileName;
    // The field and its kind of group, as a report names them.
    const Char* field;
    const Char* groupKind;
    // The definition's groups, a group's file names and a template's parts.
    RenderListKeys groups;
    RenderListKeys names;
    RenderListKeys parts;
};

// What every part of a field's template holds besides its own keys: how far from the planet it
// lies, in multiples of the planet's move-area radius added to the planet's radius (see
// PlanetFieldRadii). A file that leaves a number out leaves it 0. A part gives its keys in file
// order as kKeys and its members in the same order as Members().
template <class Derived>
class PlanetFieldPart : public TransferRecord<Derived> {
public:
    template <class Io>
    void Transfer(Io& io) {
        std::apply([&io](auto&... members) { TransferKeys(io, Derived::kKeys, members...); },
                   static_cast<Derived&>(*this).Members());
    }

    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

// A named group of the file names a part draws from: "name", then the names.
template <const PlanetFieldKeys& Keys>
class PlanetFieldGroup : public TransferRecord<PlanetFieldGroup<Keys>> {
public:
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"name", name);
        ScenarioIo::Strings(io, Keys.names.count, Keys.names.entry, names);
    }

    FixedString<256> name;
    DynamicVector<FixedString<256>> names;
};

// The look of a field: "name", then its parts, each placed in turn.
template <class Part, const PlanetFieldKeys& Keys>
class PlanetFieldTemplate : public TransferRecord<PlanetFieldTemplate<Part, Keys>> {
public:
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"name", name);
        ScenarioIo::Records(io, Keys.parts.count, Keys.parts.entry, parts);
    }

    FixedString<256> name;
    DynamicVector<Part> parts;
};

// The definition data of one kind of planet field, read from its file Keys.fileName in "GameInfo":
// whatever the derived file holds first (its TransferHead, nothing by default), the groups, then
// the templates. The file as a whole is only read; WriteContents writes the same keys.
template <class Derived, class Part, const PlanetFieldKeys& Keys>
class PlanetFieldDef : public TransferRecord<Derived> {
public:
    using Group = PlanetFieldGroup<Keys>;
    using Template = PlanetFieldTemplate<Part, Keys>;
    static constexpr const PlanetFieldKeys& kKeys = Keys;

    using Archivable::Load;
    // Keeps the current data when the file is missing or cannot be opened.
    void Load() { LoadRenderDataFile(*this, Keys.fileName); }
    static bool GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, Keys.fileName); }

    template <class Io>
    void Transfer(Io& io) {
        static_cast<Derived&>(*this).TransferHead(io);
        ScenarioIo::Records(io, Keys.groups.count, Keys.groups.entry, groups);
        ScenarioIo::Records(io, u"templateCount", u"template", templates);
    }
    template <class Io>
    void TransferHead(Io&) {}

    // The first of that exact name (ordinal comparison), or null.
    const Template* FindTemplate(const Char* name) const { return FindNamedEntry(templates, name); }
    const Group* FindGroup(const Char* name) const { return FindNamedEntry(groups, name); }

    DynamicVector<Group> groups;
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
template <class Def, class Place>
void PlaceFieldTemplate(const Def* def, const Char* templateName, Place place) {
    const Char* name = templateName != nullptr ? templateName : u"";
    const auto* found = def != nullptr ? def->FindTemplate(name) : nullptr;
    if (found == nullptr) {
        Error(u"%s Template not found: %s\n", Def::kKeys.field, name);
        return;
    }
    for (const auto& part : found->parts) {
        const Char* groupName = part.GetGroupName().CStr();
        const auto* group = def->FindGroup(groupName);
        if (group == nullptr) {
            Error(u"%s %s not found: %s\n", Def::kKeys.field, Def::kKeys.groupKind, groupName);
            continue;
        }
        place(part, *group);
    }
}

// A planet's field of one kind, built from a named template of the game's definition data of that
// kind (GetDef's, null without a game): Create empties it and places each part of the template with
// its group through the field's own step, Derived::kAddPart. A field holds counted references and
// pool blocks, so it is never copied.
template <class Derived, class Def, Def* (*GetDef)()>
class PlanetField {
public:
    PlanetField() = default;
    PlanetField(const PlanetField&) = delete;
    PlanetField& operator=(const PlanetField&) = delete;

    // Empties the field and builds it from the named template around the planet.
    void Create(RandomStream& stream, const Char* templateName, Entity* planet) {
        Derived& field = static_cast<Derived&>(*this);
        field.Clear();
        PlaceFieldTemplate(GetDef(), templateName, [&](const auto& part, const auto& group) {
            (field.*Derived::kAddPart)(stream, part, group, planet);
        });
    }
};

}  // namespace Zorv
