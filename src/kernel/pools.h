// The pools that construction objects and term nodes live in, apart from the general heap.
#pragma once

#include <cstddef>

// Blocks by size, handed out close together in the order they are asked for and away from
// the strings and lists the rest of the program allocates: however long a drawing has been
// edited, what a drag reads lies together. Under the address sanitizer every block comes from
// the general heap, so that a use after free or an overrun is still caught at once.
void* PoolAllocate(std::size_t size, std::size_t align);
void PoolFree(void* p, std::size_t size, std::size_t align) noexcept;
