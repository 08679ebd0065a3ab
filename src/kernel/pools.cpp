// The pools of objects and term nodes (see pools.h).
#include "kernel/pools.h"

#include <memory_resource>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VORLIK_OWN_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLIK_OWN_BLOCKS 1
#endif
#endif

#ifdef VORLIK_OWN_BLOCKS

void* PoolAllocate(std::size_t size, std::size_t) {
    return ::operator new(size);
}

void PoolFree(void* p, std::size_t, std::size_t) noexcept {
    ::operator delete(p);
}

#else

namespace {
std::pmr::memory_resource& Pool() {
    // Never destroyed: an object of a static document may outlive any other static.
    static auto* pool = new std::pmr::synchronized_pool_resource();
    return *pool;
}
} // namespace

void* PoolAllocate(std::size_t size, std::size_t align) {
    return Pool().allocate(size, align);
}

void PoolFree(void* p, std::size_t size, std::size_t align) noexcept {
    Pool().deallocate(p, size, align);
}

#endif
