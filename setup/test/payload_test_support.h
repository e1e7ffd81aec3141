// Test helpers for the payload tests: where the built archives are, and
// comparing folder trees.
#pragma once

#include <string>
#include <vector>

// The packed payload archive, the client folder it was packed from, and an
// archive made for the tests, as Windows paths.
std::wstring PayloadArchivePath();
std::wstring PayloadClientDir();
std::wstring PayloadTestArchive(const wchar_t* file_name);
// The client folder packed as `name`.7z with other coders or block layouts
// (make_coder_archives.cmake).
std::wstring PayloadCoderArchive(const wchar_t* name);

// Expects both trees to hold the same folders and byte-identical files.
void ExpectSameTree(const std::wstring& expected_root, const std::wstring& actual_root);
