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

    void Register(Entity* entity, int id) { m_Infos.push_back({entity, id}); }
    void AddFixup(Entity** target, int id) { m_Fixups.push_back({target, id}); }
    // The first record with the identifier; null after the report "pInfo != 0".
    const UIDInfo* Find(int id) const;
    // The same without the report; safe to call from many threads at once.
    const UIDInfo* FindQuiet(int id) const;

    const std::vector<UIDInfo>& GetInfos() const { return m_Infos; }
    const std::deque<FixupInfo>& GetFixups() const { return m_Fixups; }

private:
    std::vector<UIDInfo> m_Infos;
    std::deque<FixupInfo> m_Fixups;
};

namespace EntityArchive {

// Installs a new map whose first record is {null, -1}; a map already installed is reported
// ("pPtr == NULL") and kept.
void CreateUIDMap();
void RegisterEntity(Entity* entity, int id);
void AddFixup(Entity** target, int id);
// Sets every queued pointer to its entity (null for -1 and for an identifier nobody
// registered, the latter reported as "pInfo != 0"), then removes the map.
void ResolveFixups();
// For a read that is abandoned: every queued pointer becomes null (while the records that
// hold them still exist), without reports, and the map is removed. Nothing without a map.
void AbandonFixups();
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
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            int id = -1;
            archive.ReadInt(u"id", id);
            Entity** element = m_pNonConstList->PushBack(nullptr);
            EntityArchive::AddFixup(element, id);
        }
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
