// Saved entity references. In memory an entity refers to another by pointer; in an archive by
// the other's entity identifier (-1 for none). While a saved game is read, every entity is
// registered with its saved identifier in the UID map and every reference read is queued as
// a fix-up; once all entities exist again, ResolveFixups turns the identifiers back into
// pointers, so references may point at entities read later.
//
// The wrappers are temporaries around an owner's field: one form reads (non-const target),
// the other writes (const target).
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"

namespace Zorv {

// The saved identifiers of the entities being read and the pointers waiting for them.
class UIDMap {
public:
    struct UIDInfo {
        Entity* entity = nullptr;
        int id = -1;
    };
    struct FixupInfo {
        Entity** target = nullptr;
        int id = -1;
    };

    // How far the records, fix-ups and steps reach at one moment of the read.
    struct Mark {
        size_t infos = 0;
        size_t fixups = 0;
        size_t steps = 0;
    };

    void Register(Entity* entity, int id) { m_Infos.push_back({entity, id}); }
    void AddFixup(Entity** target, int id) { m_Fixups.push_back({target, id}); }
    void AddResolvedStep(std::function<void()> step) { m_Steps.push_back(std::move(step)); }
    Mark GetMark() const { return {m_Infos.size(), m_Fixups.size(), m_Steps.size()}; }
    // Forgets whatever was registered or queued after the mark.
    void DropSince(const Mark& mark);
    // The first record with the identifier; null after the report "pInfo != 0".
    const UIDInfo* Find(int id) const;
    // The same without the report; safe to call from many threads at once.
    const UIDInfo* FindQuiet(int id) const;

    const std::vector<UIDInfo>& GetInfos() const { return m_Infos; }
    const std::deque<FixupInfo>& GetFixups() const { return m_Fixups; }
    std::vector<std::function<void()>>& GetResolvedSteps() { return m_Steps; }

private:
    std::vector<UIDInfo> m_Infos;
    std::deque<FixupInfo> m_Fixups;
    std::vector<std::function<void()>> m_Steps;
};

namespace EntityArchive {

// Installs a new map whose first record is {null, -1}; a map already installed is reported
// ("pPtr == NULL") and kept.
void CreateUIDMap();
void RegisterEntity(Entity* entity, int id);
void AddFixup(Entity** target, int id);
// A step that runs once every queued pointer is set (a list dropping the elements that
// resolved to null, say), in the order the steps were added.
void AddResolvedStep(std::function<void()> step);
// Sets every queued pointer to its entity (null for -1 and for an identifier nobody
// registered, the latter reported as "pInfo != 0"), runs the resolved steps, then removes the
// map.
void ResolveFixups();
// The read so far, for DropSince; an empty mark outside a read.
UIDMap::Mark GetMark();
// Forgets the registrations, fix-ups and steps added after the mark: whatever they point at
// (a scratch record read only to stay in step, entities about to be released) goes before
// the references resolve.
void DropSince(const UIDMap::Mark& mark);
// Forgets every registration, fix-up and step of the read (its first record {null, -1}
// stays): a read that fails part-way calls it before it releases anything, so no reference
// resolves to a released entity and no pointer is written into one. The pointers keep the
// values they had before their fix-ups were queued.
void DropPendingReferences();
// The installed map, null outside the reading of a saved game.
const UIDMap* GetUIDMap();
// The number of threads that resolve fix-ups (0: as many as the machine has); each fix-up
// writes only its own pointer, so the result is the same for any number.
void SetFixupThreadCount(int threads);
// Whether records write their user-interface state (which lists are open and the like): on
// by default; a saved game written for the synchronisation check turns it off. Reading
// always expects those values.
void SetUserInterfaceStateSaved(bool saved);
bool IsUserInterfaceStateSaved();

}  // namespace EntityArchive

// The identifier written for a referenced entity: -1 for none.
inline int SavedEntityID(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

// Reads a count of references: absent (left at -1) gives none silently; a count below -1 or
// beyond what the bytes left could hold is reported and gives none.
int ReadReferenceCount(Archive& archive, const Char* label);

// One reference: an int under the key.
class ArchivableEntityPtr : public Archivable {
public:
    ArchivableEntityPtr(const Char* key, Entity** target) : m_Key(key), m_ppNonConstEntity(target) {}
    ArchivableEntityPtr(const Char* key, const Entity* const* source) : m_Key(key), m_ppConstEntity(source) {}
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    const Char* m_Key;
    Entity** m_ppNonConstEntity = nullptr;
    const Entity* const* m_ppConstEntity = nullptr;
};

// A list of references: the count under the key, then one "id" per element.
template <class EntityListT>
class ArchivableEntityPtrList : public Archivable {
public:
    ArchivableEntityPtrList(const Char* key, EntityListT* target) : m_Key(key), m_pNonConstList(target) {}
    ArchivableEntityPtrList(const Char* key, const EntityListT* source) : m_Key(key), m_pConstList(source) {}

    void ReadContents(Archive& archive) override {
        ZV_ASSERT_MSG(m_pNonConstList != nullptr, u"m_pNonConstList != NULL");
        if (m_pNonConstList == nullptr) return;
        const int count = ReadReferenceCount(archive, m_Key);
        int savedNulls = 0;
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            int id = -1;
            archive.ReadInt(u"id", id);
            if (id == -1) ++savedNulls;
            Entity** element = m_pNonConstList->PushBack(nullptr);
            EntityArchive::AddFixup(element, id);
        }
        // No list holds null: an element saved as none (-1) is reported here, one whose
        // identifier names no entity by the resolution ("pInfo != 0"); both are dropped.
        if (count > 0) {
            EntityListT* list = m_pNonConstList;
            EntityArchive::AddResolvedStep([list, savedNulls] {
                ZV_ASSERT_MSG(savedNulls == 0, u"The list holds no null elements");
                list->NoteValuesWritten();
                DropNullElements(*list);
            });
        }
    }
    // Removes the null elements of the list; the count removed.
    static int DropNullElements(EntityListT& list) {
        int dropped = 0;
        for (auto it = list.Begin(); it != list.End();) {
            if (*it == nullptr) {
                it = list.Erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
        return dropped;
    }
    void WriteContents(Archive& archive) override {
        ZV_ASSERT_MSG(m_pConstList != nullptr, u"m_pConstList != NULL");
        if (m_pConstList == nullptr) return;
        archive.WriteInt(m_Key, m_pConstList->Size());
        for (const Entity* entity : *m_pConstList) archive.WriteInt(u"id", SavedEntityID(entity));
    }

private:
    const Char* m_Key;
    EntityListT* m_pNonConstList = nullptr;
    const EntityListT* m_pConstList = nullptr;
};

// A list of dummy entities: the count under the key, then one "defName" per element. Read
// back through the registry at once; no UID map is needed.
template <class EntityListT>
class ArchivableDummyEntityPtrList : public Archivable {
public:
    ArchivableDummyEntityPtrList(const Char* key, EntityListT* target) : m_Key(key), m_pNonConstList(target) {}
    ArchivableDummyEntityPtrList(const Char* key, const EntityListT* source) : m_Key(key), m_pConstList(source) {}

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    const Char* m_Key;
    EntityListT* m_pNonConstList = nullptr;
    const EntityListT* m_pConstList = nullptr;
};

// Reads one dummy entity by definition name (null with the registry's report when unknown).
Entity* ReadDummyEntityReference(Archive& archive);
void WriteDummyEntityReference(Archive& archive, const Entity* entity);

template <class EntityListT>
void ArchivableDummyEntityPtrList<EntityListT>::ReadContents(Archive& archive) {
    ZV_ASSERT_MSG(m_pNonConstList != nullptr, u"m_pNonConstList != NULL");
    if (m_pNonConstList == nullptr) return;
    const int count = ReadReferenceCount(archive, m_Key);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) m_pNonConstList->PushBack(ReadDummyEntityReference(archive));
}

template <class EntityListT>
void ArchivableDummyEntityPtrList<EntityListT>::WriteContents(Archive& archive) {
    ZV_ASSERT_MSG(m_pConstList != nullptr, u"m_pConstList != NULL");
    if (m_pConstList == nullptr) return;
    archive.WriteInt(m_Key, m_pConstList->Size());
    for (const Entity* entity : *m_pConstList) WriteDummyEntityReference(archive, entity);
}

// Five slots: exactly five "EntityID", -1 for an empty slot; no count. Written by its owner
// as a nested object under the owner's key.
class ArchivableEntityPtrArray : public Archivable {
public:
    using Array = FixedArray<Entity*, 5>;
    explicit ArchivableEntityPtrArray(Array* target) : m_pNonConstArray(target) {}
    explicit ArchivableEntityPtrArray(const Array* source) : m_pConstArray(source) {}
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

private:
    Array* m_pNonConstArray = nullptr;
    const Array* m_pConstArray = nullptr;
};

// A fixed vector: "NumEntites", then one "EntityID" per element. Written by its owner as a
// nested object under the owner's key. Reading appends; entries beyond the capacity are
// reported ("m_CurrentSize < MAX_SIZE") and read past, so the archive stays in step.
template <int N>
class ArchivableEntityPtrFixedVector : public Archivable {
public:
    using Vector = FixedVector<Entity*, N>;
    explicit ArchivableEntityPtrFixedVector(Vector* target) : m_pNonConstVector(target) {}
    explicit ArchivableEntityPtrFixedVector(const Vector* source) : m_pConstVector(source) {}

    void ReadContents(Archive& archive) override {
        ZV_ASSERT_MSG(m_pNonConstVector != nullptr, u"m_pNonConstVector != NULL");
        if (m_pNonConstVector == nullptr) return;
        const int count = ReadReferenceCount(archive, u"NumEntites");
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            int id = -1;
            archive.ReadInt(u"EntityID", id);
            ZV_ASSERT_MSG(m_pNonConstVector->Size() < N, u"m_CurrentSize < MAX_SIZE");
            if (m_pNonConstVector->Size() >= N) continue;
            Entity** element = m_pNonConstVector->Add(nullptr);
            EntityArchive::AddFixup(element, id);
        }
    }
    void WriteContents(Archive& archive) override {
        ZV_ASSERT_MSG(m_pConstVector != nullptr, u"m_pConstVector != NULL");
        if (m_pConstVector == nullptr) return;
        archive.WriteInt(u"NumEntites", m_pConstVector->Size());
        for (int i = 0; i < m_pConstVector->Size(); ++i) archive.WriteInt(u"EntityID", SavedEntityID((*m_pConstVector)[i]));
    }

private:
    Vector* m_pNonConstVector = nullptr;
    const Vector* m_pConstVector = nullptr;
};

}  // namespace Zorv
