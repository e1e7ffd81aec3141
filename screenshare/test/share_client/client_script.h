// The script share_client plays: one step a line.
//   send TEXT          one packet: TEXT and a line feed, as the client sends
//   sendraw TEXT       one packet: TEXT as it stands
//   wait MS            sleep
//   connected [MS]     wait until the helper has linked up (default 60000)
//   expect N [MS]      wait until N replies have come in all (default 10000)
//   append FILE TEXT   add TEXT and a line feed to FILE (e.g. the RTC
//                      stand-in's control file)
//   until FILE TEXT    wait until a line of FILE starts with TEXT (e.g. a
//                      stand-in's record; up to 30000 ms)
//   stop               ask the helper to stop (the library's stop request)
//   disconnect         close the pipe: the helper sees the client go away
//   exit [MS]          wait until the helper has ended (default 10000)
// Blank lines and lines starting with "#" are skipped. Waits end early when
// the helper ends.
#pragma once

#include <string>
#include <vector>

struct ScriptStep {
  std::string command;
  std::string text;  // send, sendraw: the packet; append: the line; until: its start
  std::string file;  // append, until
  long number = 0;   // wait: ms; expect: replies
  long wait_ms = 10000;
  std::string source;  // the line as written
};

// Parses a script; false with a message naming the bad line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);
