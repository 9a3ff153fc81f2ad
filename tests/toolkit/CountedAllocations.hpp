// The allocations of the toolkit's test program are counted: how many times
// the global operator new ran while some code ran.
#pragma once

#include <cstddef>
#include <functional>

namespace allocations {

// Allocations made while the function runs.
std::size_t Count(const std::function<void()>& run);

} // namespace allocations
