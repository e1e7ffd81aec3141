// The entries of a folder.
#pragma once

#include <string>
#include <vector>

namespace lumora_test {

// Names of the entries of `folder` matching `pattern` ("*.dmp"), sorted,
// without "." and ".."; empty for a missing folder.
std::vector<std::wstring> ListFolder(const std::wstring& folder, const wchar_t* pattern = L"*");

// Relative paths of everything under `root`, sorted; folders end with "\".
// A folder link is listed but not entered.
std::vector<std::wstring> ListTree(const std::wstring& root);

}  // namespace lumora_test
