// Version texts and install folder texts of the setup window. The input is
// UTF-16LE; a 0 unit splits it into two texts (a last odd byte is dropped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "setup_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::wstring> texts = SplitUtf16Pair(data, size);
  const std::wstring& a = texts[0];
  const std::wstring& b = texts.size() > 1 ? texts[1] : texts[0];

  uint32_t pa[4], pb[4];
  ParseVersion(a.c_str(), pa);
  ParseVersion(b.c_str(), pb);
  const bool a_newer = IsVersionNewer(a.c_str(), b.c_str());
  const bool b_newer = IsVersionNewer(b.c_str(), a.c_str());
  if (a_newer && b_newer) abort();
  const bool equal = pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2] && pa[3] == pb[3];
  if (equal == (a_newer || b_newer)) abort();

  const std::wstring trimmed = TrimText(a);
  if (!trimmed.empty() && (std::iswspace(trimmed.front()) || std::iswspace(trimmed.back()))) abort();
  if (a.find(trimmed) == std::wstring::npos) abort();

  const PathProblem problem = CheckInstallPath(a);
  if (a.size() > 200 && problem != PathProblem::kTooLong) abort();
  if (problem == PathProblem::kNone) abort();  // no folder can be created here
  const BoxText box = PathProblemText(problem, data[0] & 1);
  if (!box.text || !box.caption || !*box.text) abort();
  return 0;
}
