// What the test entry point sets up for every test.
#pragma once

#include "platform/MessageBox.hpp"

namespace testsupport {

// The sink every message box of a test goes to (installed before any test).
platform::RecordingSink& Boxes();

} // namespace testsupport
