// logdump FILE: lists the records of a log file, one a line:
//   #index @offset type=T key=K len=N: text (CR and LF shown as \r \n)
// Exit code 0 when the whole file was read, 2 when it is damaged, 1 when it
// cannot be read.
#include <stdio.h>

#include <string>

#include "logreader.h"

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: logdump FILE\n");
    return 1;
  }
  logreader::LogFile log;
  if (!logreader::ReadLogFile(argv[1], &log)) {
    fprintf(stderr, "logdump: cannot read %ls\n", argv[1]);
    return 1;
  }
  for (size_t i = 0; i < log.records.size(); ++i) {
    const logreader::Record& r = log.records[i];
    printf("#%u @%llu type=%u key=%u len=%u: %s\n", static_cast<unsigned>(i),
           static_cast<unsigned long long>(r.offset), r.type, r.key, r.length, Escape(r.Text()).c_str());
  }
  if (!log.complete) {
    printf("damaged @%llu: %s\n", static_cast<unsigned long long>(log.stop_offset), log.error.c_str());
    return 2;
  }
  return 0;
}
