#pragma once

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace prefs_test {

using testing_support::ScratchDir;

using testing_support::ReadAll;

using testing_support::WriteAll;

} // namespace prefs_test
