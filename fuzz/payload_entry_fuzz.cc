// Archive entry names on their way to disk. The input is UTF-16LE: the
// destination folder, a 0 unit, then the entry name (a last odd byte is
// dropped). A name the rules accept must not climb out of the folder, and a
// joined path must fit in MAX_PATH.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "payload_entry.h"

namespace {

// Where Windows would resolve `name` below the folder: components split at
// "\" or "/", trailing dots and blanks trimmed as the file system does; -1
// when it climbs above the folder or leaves it (drive, stream, root).
int ResolvedDepth(const std::wstring& name) {
  if (name.empty() || name[0] == L'\\' || name[0] == L'/') return -1;
  if (name.find(L':') != std::wstring::npos) return -1;
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(L"\\/", start);
    if (end == std::wstring::npos) end = name.size();
    std::wstring part = name.substr(start, end - start);
    const std::wstring raw = part;
    while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) part.pop_back();
    if (raw == L"..") {
      if (--depth < 0) return -1;
    } else if (!raw.empty() && part.empty() && raw != L".") {
      return -1;  // "...", ". ": names Windows cannot hold
    } else if (!part.empty()) {
      ++depth;
    }
    start = end + 1;
  }
  return depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::wstring> parts = SplitUtf16Pair(data, size);
  const std::wstring& folder = parts.size() > 1 ? parts[0] : std::wstring(L"C:\\Program Files\\Lumora\\");
  const std::wstring& raw_name = parts.back();

  const std::wstring name = NormalizeEntryName(raw_name);
  if (name.size() != raw_name.size() || name.find(L'/') != std::wstring::npos) abort();
  if (IsSafeEntryName(name)) {
    if (ResolvedDepth(raw_name) < 0) abort();
    for (wchar_t c : name) {
      if (c < 0x20) abort();
    }
  }

  std::wstring joined;
  if (JoinEntryPath(folder, name, &joined)) {
    if (joined.size() >= MAX_PATH) abort();
    if (joined.compare(0, folder.size(), folder) != 0) abort();
    if (joined.compare(joined.size() - name.size(), name.size(), name) != 0) abort();
  } else if (!joined.empty()) {
    abort();
  }

  const DWORD attributes = size >= 4 ? DWORD{data[0]} | DWORD{data[1]} << 8 | DWORD{data[2]} << 16 |
                                           DWORD{data[3]} << 24
                                     : 0;
  const DWORD masked = MaskEntryAttributes(attributes);
  if (masked != FILE_ATTRIBUTE_NORMAL &&
      (masked & ~DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                       FILE_ATTRIBUTE_ARCHIVE}) != 0) {
    abort();
  }
  return 0;
}
