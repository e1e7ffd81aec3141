#include "client_script.h"

#include <stdlib.h>

#include "wait_for.h"

namespace {

// Splits off the first word; the rest follows one blank.
std::string TakeWord(std::string* rest) {
  const size_t blank = rest->find(' ');
  std::string word = rest->substr(0, blank);
  *rest = blank == std::string::npos ? std::string() : rest->substr(blank + 1);
  return word;
}

bool ReadNumber(const std::string& text, long* number) {
  if (text.empty()) return true;  // keep the default
  char* end = nullptr;
  *number = strtol(text.c_str(), &end, 10);
  return *end == '\0' && *number >= 0;
}

bool ParseStep(const std::string& line, ScriptStep* step) {
  std::string rest = line;
  step->command = TakeWord(&rest);
  step->source = line;
  const std::string& c = step->command;
  if (c == "send" || c == "sendraw") {
    step->text = rest;
    return true;
  }
  if (c == "append") {
    step->file = TakeWord(&rest);
    step->text = rest;
    return !step->file.empty();
  }
  if (c == "until") {
    step->file = TakeWord(&rest);
    step->text = rest;
    step->wait_ms = 30000;
    return !step->file.empty() && !step->text.empty();
  }
  if (c == "wait") return !rest.empty() && ReadNumber(rest, &step->number);
  if (c == "expect") {
    const std::string count = TakeWord(&rest);
    return !count.empty() && ReadNumber(count, &step->number) && ReadNumber(rest, &step->wait_ms);
  }
  if (c == "connected") step->wait_ms = lumora_test::kProgramUpMs;  // the helper starts
  if (c == "connected" || c == "exit") return ReadNumber(rest, &step->wait_ms);
  if (c == "stop" || c == "disconnect") return rest.empty();
  return false;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  size_t begin = 0;
  for (int number = 1; begin < text.size(); ++number) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    ScriptStep step;
    if (!ParseStep(line, &step)) {
      *error = "script line " + std::to_string(number) + ": " + line;
      return false;
    }
    steps->push_back(step);
  }
  return true;
}
