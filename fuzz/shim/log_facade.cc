// The log facade without a logger: lines are formatted and dropped.
#include <cstdarg>
#include <cstdio>
#include <cwchar>

#include "log.h"

void LogA(int, const char* format, ...) {
  char line[5000];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
}

void LogW(int, const wchar_t* format, ...) {
  wchar_t line[5000];
  va_list args;
  va_start(args, format);
  vswprintf(line, sizeof(line) / sizeof(line[0]), format, args);
  va_end(args);
}
