// Data files that are reloaded when they change on disk. A background thread polls the watched
// files' last-write times, one file of the full list per round plus every file that has
// changed before, and collects the changed ones; the game's per-frame update hands them to
// their callbacks on the main thread. One lock guards the lists and the file records. All of
// it is active only while the setting "IsWatchedFilesOn" is true.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class WatchedFileChangedCallback;

class WatchedFiles {
public:
    class WatchedFileInfo {
    public:
        // Takes the file's current last-write time (0 when it does not exist) and owns the
        // callback.
        WatchedFileInfo(const Char* path, WatchedFileChangedCallback* callback);
        WatchedFileInfo(const WatchedFileInfo&) = delete;
        WatchedFileInfo& operator=(const WatchedFileInfo&) = delete;

        FixedString<256> path;
        uint64_t lastWriteTime = 0;
        WatchedFileChangedCallback* callback = nullptr;
    };

    WatchedFiles() = default;
    // Stops a running thread and frees what is still registered.
    ~WatchedFiles();
    WatchedFiles(const WatchedFiles&) = delete;
    WatchedFiles& operator=(const WatchedFiles&) = delete;

    // Starts the polling thread (only with the setting on).
    void Start();
    // Clear, then ends the thread and waits for it.
    void Stop();

    // A batch of registrations holds the lock from Begin to End.
    void BeginAddingWatchedFiles();
    void EndAddingWatchedFiles();
    // Registers a file with a new callback of the given class.
    template <class Callback>
    void AddWatchedFile(const Char* fileName) {
        if (!IsOn()) return;
        AddWatchedFile(fileName, new Callback());
    }
    // Registers a file; the callback is owned from here on.
    void AddWatchedFile(const Char* fileName, WatchedFileChangedCallback* callback);

    // Hands every file found changed since the last hand-over to its callback, in the order
    // found, inside the lock (a file changed twice appears twice).
    void HandOverChangedFiles();
    // Deletes every record and its callback and empties the three lists.
    void Clear();

    static void ThreadMain(WatchedFiles* watchedFiles);
    void CheckFile(WatchedFileInfo* info);

    bool IsThreadRunning() const { return thread.joinable(); }
    int GetFileCount();
    // The path of the registered file at that index in registration order; empty outside.
    FixedString<256> GetFilePath(int index);
    // Every registered path in registration order, read under one hold of the lock.
    std::vector<std::u16string> GetFilePaths();
    int GetRecentlyChangedCount();

private:
    static bool IsOn();
    void RunOneRound();
    // Clear's work, with the lock held and whether or not the setting is on.
    void DeleteAll();

    DynamicVector<WatchedFileInfo*> allFiles;
    DynamicVector<WatchedFileInfo*> changedFiles;
    DynamicVector<WatchedFileInfo*> recentlyChangedFiles;
    int nextFileIndex = 0;
    std::thread thread;
    std::recursive_mutex lock;
    // Written by the main thread, read by the polling thread once per round.
    std::atomic<bool> stopRequested{false};
    bool isAddingWatchedFiles = false;
};

// What a kind of data does when one of its files changed; runs on the main thread inside the
// watched files' lock, so it must not register files or stop the watcher.
class WatchedFileChangedCallback {
public:
    virtual ~WatchedFileChangedCallback() = default;
    virtual void OnFileChanged(WatchedFiles::WatchedFileInfo& file) = 0;
};

}  // namespace Zorv
