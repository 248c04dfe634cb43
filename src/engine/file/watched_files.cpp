/*
 * Detects changed files by comparing last-write times on a background thread and passes them to
 * callbacks when another thread asks. Registration adds a record to the full list, a polling round
 * queues records whose time differs, and HandOverChangedFiles empties that queue. The queue and
 * the list of earlier changes point to records the full list owns, so one recursive lock covers
 * all three.
 */
#include "engine/file/watched_files.h"

#include <chrono>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/file_system.h"

namespace Zorv {

namespace {
constexpr int kSettingIsWatchedFilesOn = 112;
}

// Members initialise in declaration order, so path is filled before its time is read. A missing
// file starts at 0, so its later creation counts as a change.
WatchedFiles::WatchedFileInfo::WatchedFileInfo(const Char* path_, WatchedFileChangedCallback* callback_)
    : path(path_ != nullptr ? path_ : u""), lastWriteTime(FileSystem::GetFileTime(path.CStr())), callback(callback_) {}

bool WatchedFiles::IsOn() { return g_Settings != nullptr && g_Settings->GetBool(kSettingIsWatchedFilesOn); }

WatchedFiles::~WatchedFiles() {
    if (thread.joinable()) {
        stopRequested = true;
        thread.join();
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    DeleteAll();
}

void WatchedFiles::Start() {
    if (!IsOn() || thread.joinable()) return;
    stopRequested = false;
    thread = std::thread(&WatchedFiles::ThreadMain, this);
}

void WatchedFiles::Stop() {
    // Clear gives the lock back before the join. The polling thread needs it to finish its round,
    // so calling this inside a batch could wait forever.
    Clear();
    stopRequested = true;
    if (thread.joinable()) thread.join();
}

void WatchedFiles::BeginAddingWatchedFiles() {
    if (!IsOn()) return;
    // The lock stays held after the return, so the same thread must call EndAddingWatchedFiles.
    lock.lock();
    isAddingWatchedFiles = true;
}

void WatchedFiles::EndAddingWatchedFiles() {
    if (!IsOn() || !isAddingWatchedFiles) return;
    isAddingWatchedFiles = false;
    lock.unlock();
}

void WatchedFiles::AddWatchedFile(const Char* fileName, WatchedFileChangedCallback* callback) {
    if (!IsOn()) {
        delete callback;
        return;
    }
    ZV_ASSERT_MSG(isAddingWatchedFiles, u"isAddingWatchedFiles");
    ZV_ASSERT_MSG(StringLibrary::GetLength(fileName) > 0, u"String::GetLength(fileName) > 0");
    // Outside a batch the lock is taken here, so the polling thread never sees a half-added file.
    std::lock_guard<std::recursive_mutex> guard(lock);
    allFiles.Add(new WatchedFileInfo(fileName, callback));
}

void WatchedFiles::ThreadMain(WatchedFiles* watchedFiles) {
    while (!watchedFiles->stopRequested) {
        watchedFiles->RunOneRound();
        // The sleep is outside the lock, which lets other threads take it. With 500 files a full
        // pass needs 500 rounds, so at least about half a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WatchedFiles::RunOneRound() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Files that changed once are checked every round.
    for (WatchedFileInfo* info : recentlyChangedFiles) {
        const uint64_t time = FileSystem::GetFileTime(info->path.CStr());
        if (time != info->lastWriteTime) {
            info->lastWriteTime = time;
            changedFiles.Add(info);
        }
    }
    // One file of the full list per round, in turn.
    const int count = allFiles.Size();
    if (count > 0) {
        // The modulo wraps the turn and copes with a list that has shrunk: with 3 files, a stored
        // 3 gives index 0 and a stored 7 gives 1.
        const int index = nextFileIndex % count;
        nextFileIndex = index + 1;
        CheckFile(allFiles[index]);
    }
}

void WatchedFiles::CheckFile(WatchedFileInfo* info) {
    if (info == nullptr) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    const uint64_t time = FileSystem::GetFileTime(info->path.CStr());
    // Any difference counts, so an older copy put in place is reported too.
    if (time == info->lastWriteTime) return;
    info->lastWriteTime = time;
    changedFiles.Add(info);
    if (!recentlyChangedFiles.Contains(info)) recentlyChangedFiles.Add(info);
}

void WatchedFiles::HandOverChangedFiles() {
    if (!IsOn()) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    // A changed data file may be one that was missing before: the data-file index answers
    // afresh, before the callbacks look their files up.
    if (changedFiles.Size() > 0 && g_Core != nullptr && g_Core->GetDataFileSystem() != nullptr) {
        g_Core->GetDataFileSystem()->RefreshIndex();
    }
    for (WatchedFileInfo* info : changedFiles) {
        if (info->callback != nullptr) info->callback->OnFileChanged(*info);
    }
    // The lock is held since before the loop, so no entry added by the polling thread is dropped
    // here unseen.
    changedFiles.Clear();
}

void WatchedFiles::Clear() {
    if (!IsOn()) return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    DeleteAll();
}

// The other two lists are emptied together with allFiles, or they would keep pointers to freed
// records.
void WatchedFiles::DeleteAll() {
    for (WatchedFileInfo* info : allFiles) {
        delete info->callback;
        delete info;
    }
    allFiles.Clear();
    changedFiles.Clear();
    recentlyChangedFiles.Clear();
}

int WatchedFiles::GetFileCount() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return allFiles.Size();
}

FixedString<256> WatchedFiles::GetFilePath(int index) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    FixedString<256> path;
    if (index >= 0 && index < allFiles.Size()) path = allFiles[index]->path;
    return path;
}

std::vector<std::u16string> WatchedFiles::GetFilePaths() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    std::vector<std::u16string> paths;
    for (const WatchedFileInfo* info : allFiles) paths.emplace_back(info->path.CStr());
    return paths;
}

int WatchedFiles::GetRecentlyChangedCount() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return recentlyChangedFiles.Size();
}

}  // namespace Zorv
