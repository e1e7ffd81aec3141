// The commands of the test's control file.
#pragma once

#include <string>

namespace rtc_standin {

class Engine;

// Runs one control line on the calling (event) thread; an unknown or
// malformed line is recorded as "control.unknown".
void RunControlCommand(Engine& engine, const std::string& line);

}  // namespace rtc_standin
