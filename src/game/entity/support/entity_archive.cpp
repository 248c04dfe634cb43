#include "game/entity/support/entity_archive.h"

#include "game/entity/interfaces/empire_window.h"

#include <memory>
#include <thread>

#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/reference_watch.h"

namespace Zorv {

namespace {

std::unique_ptr<UIDMap> g_UIDMap;
int g_FixupThreadCount = 0;

}  // namespace

const UIDMap::UIDInfo* UIDMap::FindQuiet(int id) const {
    for (const UIDInfo& info : m_Infos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

const UIDMap::UIDInfo* UIDMap::Find(int id) const {
    const UIDInfo* info = FindQuiet(id);
    ZV_ASSERT_MSG(info != nullptr, u"pInfo != 0");
    return info;
}

void UIDMap::DropSince(const Mark& mark) {
    if (m_Infos.size() > mark.infos) m_Infos.resize(mark.infos);
    if (m_Fixups.size() > mark.fixups) m_Fixups.resize(mark.fixups);
    if (m_Steps.size() > mark.steps) m_Steps.resize(mark.steps);
}

namespace EntityArchive {

void CreateUIDMap() {
    ZV_ASSERT_MSG(g_UIDMap == nullptr, u"pPtr == NULL");
    if (g_UIDMap != nullptr) return;
    g_UIDMap = std::make_unique<UIDMap>();
    g_UIDMap->Register(nullptr, -1);
}

void RegisterEntity(Entity* entity, int id) {
    ZV_ASSERT_MSG(g_UIDMap != nullptr, u"m_pUIDMap != NULL");
    if (g_UIDMap != nullptr) g_UIDMap->Register(entity, id);
}

void AddFixup(Entity** target, int id) {
    ZV_ASSERT_MSG(g_UIDMap != nullptr, u"m_pUIDMap != NULL");
    if (g_UIDMap == nullptr || target == nullptr) return;
    g_UIDMap->AddFixup(target, id);
}

void AddResolvedStep(std::function<void()> step) {
    ZV_ASSERT_MSG(g_UIDMap != nullptr, u"m_pUIDMap != NULL");
    if (g_UIDMap == nullptr || !step) return;
    g_UIDMap->AddResolvedStep(std::move(step));
}

UIDMap::Mark GetMark() { return g_UIDMap != nullptr ? g_UIDMap->GetMark() : UIDMap::Mark(); }

void DropSince(const UIDMap::Mark& mark) {
    if (g_UIDMap != nullptr) g_UIDMap->DropSince(mark);
}

void DropPendingReferences() {
    // The first record is the map's own {null, -1}.
    UIDMap::Mark first;
    first.infos = 1;
    DropSince(first);
}

void ResolveFixups() {
    ZV_ASSERT_MSG(g_UIDMap != nullptr, u"m_pUIDMap != NULL");
    if (g_UIDMap == nullptr) return;
    const UIDMap& map = *g_UIDMap;
    const std::deque<UIDMap::FixupInfo>& fixups = map.GetFixups();
    const size_t count = fixups.size();
    // Each fix-up writes its own pointer and its own "found" flag and only reads the records;
    // the reports of dangling identifiers are made afterwards, in fix-up order, on this thread.
    std::vector<char> found(count, 1);
    auto resolveRange = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const UIDMap::UIDInfo* info = map.FindQuiet(fixups[i].id);
            *fixups[i].target = info != nullptr ? info->entity : nullptr;
            found[i] = info != nullptr ? 1 : 0;
            // A part of any kind may now name the entity without having reported it. An
            // entity of the saved game names by all already; one the galaxy made new no longer
            // has its referrers kept.
            if (info != nullptr && info->entity != nullptr) {
                if (info->entity->GetNamedBy() != 0xFF) ReferenceWatch::ForgetReferrers(info->entity);
                info->entity->NoteNamedBy(0xFF);
            }
        }
    };
    size_t threads = g_FixupThreadCount > 0 ? static_cast<size_t>(g_FixupThreadCount)
                                            : static_cast<size_t>(std::thread::hardware_concurrency());
    if (threads < 1) threads = 1;
    if (threads > count) threads = count;
    if (count < 2 || threads < 2) {
        resolveRange(0, count);
    } else {
        // A static partition: thread k takes one contiguous block.
        std::vector<std::thread> workers;
        const size_t block = (count + threads - 1) / threads;
        for (size_t begin = 0; begin < count; begin += block) {
            const size_t end = begin + block < count ? begin + block : count;
            workers.emplace_back(resolveRange, begin, end);
        }
        for (std::thread& worker : workers) worker.join();
    }
    for (size_t i = 0; i < count; ++i) {
        ZV_ASSERT_MSG(found[i] != 0, u"pInfo != 0");
    }
    // The map is gone before the steps run, so a step that reads references of its own
    // cannot queue into it. A step may not add further steps.
    std::unique_ptr<UIDMap> resolved = std::move(g_UIDMap);
    for (std::function<void()>& step : resolved->GetResolvedSteps()) step();
}

const UIDMap* GetUIDMap() { return g_UIDMap.get(); }

void SetFixupThreadCount(int threads) { g_FixupThreadCount = threads; }

// One flag for the whole program: the empire window's user-interface state flag.
void SetUserInterfaceStateSaved(bool saved) { g_ArchiveUserInterfaceState = saved; }
bool IsUserInterfaceStateSaved() { return g_ArchiveUserInterfaceState; }

}  // namespace EntityArchive

int ReadReferenceCount(Archive& archive, const Char* label) {
    int count = -1;
    archive.ReadInt(label, count);
    if (count == -1) return 0;
    // Every entry takes at least one byte of the file.
    if (count < -1 || static_cast<int64_t>(count) > archive.BytesLeft()) return RejectCount(archive, label, count);
    return count;
}

void ArchivableEntityPtr::ReadContents(Archive& archive) {
    ZV_ASSERT_MSG(m_ppNonConstEntity != nullptr, u"m_ppNonConstEntity != NULL");
    if (m_ppNonConstEntity == nullptr) return;
    int id = -1;
    archive.ReadInt(m_Key, id);
    EntityArchive::AddFixup(m_ppNonConstEntity, id);
}

void ArchivableEntityPtr::WriteContents(Archive& archive) {
    ZV_ASSERT_MSG(m_ppConstEntity != nullptr, u"m_ppConstEntity != NULL");
    if (m_ppConstEntity == nullptr) return;
    archive.WriteInt(m_Key, SavedEntityID(*m_ppConstEntity));
}

Entity* ReadDummyEntityReference(Archive& archive) {
    EntityDefName name;
    archive.ReadSingleLine(u"defName", name);
    EntitySystem* registry = GetGameEntitySystem();
    ZV_ASSERT_MSG(registry != nullptr, u"entitySystem != NULL");
    return registry != nullptr ? registry->GetDummyEntity(name, -1) : nullptr;
}

void WriteDummyEntityReference(Archive& archive, const Entity* entity) {
    EntityDefName name;
    if (entity != nullptr) {
        ZV_ASSERT_MSG(entity->GetGalaxy() == nullptr, u"entity->GetGalaxy() == NULL");
        if (entity->GetDef() != nullptr) name = entity->GetDef()->name;
    }
    archive.WriteSingleLine(u"defName", name);
}

void ArchivableEntityPtrArray::ReadContents(Archive& archive) {
    ZV_ASSERT_MSG(m_pNonConstArray != nullptr, u"m_pNonConstArray != NULL");
    if (m_pNonConstArray == nullptr) return;
    for (int slot = 0; slot < 5; ++slot) {
        int id = -1;
        archive.ReadInt(u"EntityID", id);
        (*m_pNonConstArray)[slot] = nullptr;
        if (id != -1) EntityArchive::AddFixup(&(*m_pNonConstArray)[slot], id);
    }
}

void ArchivableEntityPtrArray::WriteContents(Archive& archive) {
    ZV_ASSERT_MSG(m_pConstArray != nullptr, u"m_pConstArray != NULL");
    if (m_pConstArray == nullptr) return;
    for (int slot = 0; slot < 5; ++slot) archive.WriteInt(u"EntityID", SavedEntityID((*m_pConstArray)[slot]));
}

}  // namespace Zorv
