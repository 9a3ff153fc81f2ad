// The global allocation functions of the toolkit's test program, counting
// while asked to. Kept apart from the tests so that no call of them is
// inlined into code that frees.
#include "CountedAllocations.hpp"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
std::size_t counted = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (counting)
        ++counted;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace allocations {

std::size_t Count(const std::function<void()>& run)
{
    counted = 0;
    counting = true;
    run();
    counting = false;
    return counted;
}

} // namespace allocations
