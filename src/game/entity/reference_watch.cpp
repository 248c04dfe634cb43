#include "game/entity/reference_watch.h"

namespace Zorv::ReferenceWatch {

namespace Detail {
std::atomic<const Entity*> watched{nullptr};
std::atomic<bool> referenced{false};
}  // namespace Detail

Scope::Scope(const Entity* entity)
    : outer(Detail::watched.load(std::memory_order_relaxed)),
      outerReferenced(Detail::referenced.load(std::memory_order_relaxed)) {
    Detail::watched.store(entity, std::memory_order_relaxed);
    Detail::referenced.store(false, std::memory_order_relaxed);
}

Scope::~Scope() {
    Detail::watched.store(outer, std::memory_order_relaxed);
    Detail::referenced.store(outerReferenced || outer != nullptr, std::memory_order_relaxed);
}

}  // namespace Zorv::ReferenceWatch
