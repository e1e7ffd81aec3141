// Line records the stand-ins write (one call a line), read by tests.
#pragma once

#include <string>
#include <vector>

// The complete lines of the file from byte `offset` on.
std::vector<std::string> RecordLines(const std::wstring& path, size_t offset = 0);

// Waits up to `timeout_ms` until a line of the file (from `offset`) starts
// with `prefix`; the lines read at that point (all of them on time-out).
std::vector<std::string> WaitForRecordLine(const std::wstring& path, const std::string& prefix,
                                           size_t offset = 0, int timeout_ms = 10000);

// The lines that start with `prefix`.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);

// Current size of the file (0 when missing): the offset for later reads.
size_t RecordSize(const std::wstring& path);
