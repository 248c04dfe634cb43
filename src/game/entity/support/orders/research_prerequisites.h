// What must be researched before something may be built, researched or used.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/entity_def.h"

namespace Zorv {

// One required research subject and the level it must reach.
class ResearchPrerequisite : public Archivable {
public:
    ResearchPrerequisite() = default;
    virtual ~ResearchPrerequisite() = default;
    ResearchPrerequisite(const ResearchPrerequisite&) = default;
    ResearchPrerequisite& operator=(const ResearchPrerequisite&) = default;

    // "Subject" (one line), then "Level".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"Subject", Subject);
        io.Int(u"Level", Level);
    }

    // Level plus the character codes of the subject's name.
    int GetCheckSum() const;

    EntityDefName Subject;
    int Level = -1;
};

class ResearchPrerequisites : public Archivable {
public:
    static constexpr int kMaxEntries = 2;

    ResearchPrerequisites() = default;
    virtual ~ResearchPrerequisites() = default;
    ResearchPrerequisites(const ResearchPrerequisites&) = default;
    ResearchPrerequisites& operator=(const ResearchPrerequisites&) = default;

    // "NumResearchPrerequisites" and its "ResearchPrerequisite" objects (the first two are
    // kept, more are reported and read past), "RequiredFactionNameID" (looked up in, and when
    // new added to, the faction name registry), "RequiredCompletedResearchSubjects".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Whether an entry names the same definition (by cached registry index when both are
    // resolved, else by name text).
    bool ContainsSubject(const EntityDefName& subject) const;
    bool HasSubject(const EntityDefName& subject) const { return ContainsSubject(subject); }

    // requiredFactionIndex plus the entries' checksums.
    int GetCheckSum() const;

    FixedVector<ResearchPrerequisite, kMaxEntries> entries;
    int requiredFactionIndex = -1;
    int RequiredCompletedResearchSubjects = 0;
};

}  // namespace Zorv
