// Stages file textures in system memory and commits them to the device a few at a time,
// most-wanted first. The queue and the finished list are shared with the staging worker
// and guarded by the loader's lock. This engine starts no worker thread: StageFirstQueued
// is the worker's step, run by whoever drives the loader.
#pragma once

#include <mutex>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/debug/assert.h"
#include "engine/render/texture/file_texture.h"

namespace Zorv {

class TextureBackgroundLoader {
public:
    TextureBackgroundLoader() = default;
    TextureBackgroundLoader(const TextureBackgroundLoader&) = delete;
    TextureBackgroundLoader& operator=(const TextureBackgroundLoader&) = delete;
    ~TextureBackgroundLoader();

    // File textures created while the loader accepts may load in the background.
    bool IsAccepting() const { return accepting; }
    void SetAccepting(bool isAccepting) { accepting = isAccepting; }
    // The setting "IsTextureBackgroundLoadingOn".
    static bool IsEnabled();

    // Main thread only: reads both lists without the lock.
    bool IsQueuedOrFinished(const FileTexture* texture) const;

    // The periodic commit step: at most one finished texture, the most requested, goes to
    // the device; then the queue is ordered by requests.
    void Update();
    // The worker's step: stages the first queued texture and moves it to the finished list.
    // Returns false when the queue is empty.
    bool StageFirstQueued();
    // Finishes the background loads of the given textures at once.
    template <class Container>
    void LoadNow(const Container& textures) {
        // The lists may hold pointers to constant textures; the loader works on the texture
        // objects the texture system owns.
        for (const FileTexture* texture : textures) LoadNow(const_cast<FileTexture*>(texture));
    }
    void LoadNow(FileTexture* texture);

    // Used by FileTexture::Load and FileTexture::Unload, under the lock.
    void Enqueue(FileTexture* texture);
    void Remove(FileTexture* texture);

    std::recursive_mutex& GetLock() { return m_Lock; }
    // Sizes of the two lists, read under the lock.
    int GetQueuedCount();
    int GetFinishedCount();

private:
    bool accepting = false;
    void* threadHandle = nullptr;
    void* d3d = nullptr;
    void* d3dDevice = nullptr;
    std::recursive_mutex m_Lock;
    DynamicVector<FileTexture*> queue;
    DynamicVector<FileTexture*> finished;
};

}  // namespace Zorv
