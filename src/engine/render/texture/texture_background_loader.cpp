/*
 * Takes file textures through two lists on their way to the device. Enqueue puts a texture in the
 * queue, StageFirstQueued reads its image into system memory and moves it to the finished list,
 * and Update commits it. LoadNow runs both steps at once for a texture that cannot wait. The lock
 * is recursive because methods holding it call others that take it again, as LoadNow does with
 * Remove.
 */
#include "engine/render/texture/texture_background_loader.h"

#include <algorithm>

#include "engine/core/settings.h"

namespace Zorv {

namespace {

constexpr int kIsTextureBackgroundLoadingOnSetting = 111;

// Most requested first; equal counts keep their order, so the result is the same on every run.
void SortByRequests(DynamicVector<FileTexture*>& textures) {
    // Request counts of 1, 3 and 1 put the second texture first and leave the other two in their
    // old order.
    std::stable_sort(textures.Begin(), textures.End(), [](const FileTexture* a, const FileTexture* b) {
        return a->GetBackgroundLoadingContext().numRequests > b->GetBackgroundLoadingContext().numRequests;
    });
}

}  // namespace

TextureBackgroundLoader::~TextureBackgroundLoader() {
    ZV_ASSERT_MSG(threadHandle == nullptr, u"threadHandle == NULL");
    ZV_ASSERT_MSG(d3d == nullptr, u"d3d == NULL");
    ZV_ASSERT_MSG(d3dDevice == nullptr, u"d3dDevice == NULL");
}

bool TextureBackgroundLoader::IsEnabled() {
    return g_Settings != nullptr && g_Settings->GetBool(kIsTextureBackgroundLoadingOnSetting);
}

bool TextureBackgroundLoader::IsQueuedOrFinished(const FileTexture* texture) const {
    for (const FileTexture* queued : queue) {
        if (queued == texture) return true;
    }
    for (const FileTexture* done : finished) {
        if (done == texture) return true;
    }
    return false;
}

void TextureBackgroundLoader::Update() {
    if (!IsEnabled()) return;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (finished.Size() > 0) {
        // Counts can grow while textures wait, so the order is renewed right before the first one
        // is picked.
        SortByRequests(finished);
        FileTexture* first = finished[0];
        // One commit per call bounds the device work a single Update can cause.
        first->Commit();
        finished.Erase(finished.Begin());
    }
    // StageFirstQueued takes the front of the queue, so this order decides which image is read
    // next.
    SortByRequests(queue);
}

bool TextureBackgroundLoader::StageFirstQueued() {
    // Held during the file read as well, so Unload on another thread waits until staging is done.
    // It also hides the moment when the texture is in neither list from all who take the lock.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (queue.Size() == 0) return false;
    FileTexture* texture = queue[0];
    queue.Erase(queue.Begin());
    texture->Stage();
    finished.Add(texture);
    return true;
}

// Works whether the texture is unqueued, queued or already staged, since Stage keeps an existing
// copy. Textures that load directly or are already committed are passed over.
void TextureBackgroundLoader::LoadNow(FileTexture* texture) {
    if (texture == nullptr || !texture->IsLoadable() || !texture->UsesBackgroundLoading() ||
        texture->GetBackgroundLoadingContext().hasCopiedTexture) {
        return;
    }
    ZV_ASSERT_MSG(IsEnabled(), u"IsEnabled()");
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        texture->Stage();
        texture->Commit();
        // Left in a list, the texture would be staged or committed a second time by a later step.
        Remove(texture);
    }
    ZV_ASSERT_MSG(texture->GetBackgroundLoadingContext().hasCopiedTexture, u"backgroundLoadingContext.hasCopiedTexture");
}

void TextureBackgroundLoader::Enqueue(FileTexture* texture) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // A texture waits once: queued twice it would be staged and committed twice.
    if (!queue.Contains(texture) && !finished.Contains(texture)) queue.Add(texture);
}

void TextureBackgroundLoader::Remove(FileTexture* texture) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    queue.Remove(texture);
    finished.Remove(texture);
}

int TextureBackgroundLoader::GetQueuedCount() {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return queue.Size();
}

int TextureBackgroundLoader::GetFinishedCount() {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return finished.Size();
}

}  // namespace Zorv
