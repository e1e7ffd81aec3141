// Points between a check of a name and the work that follows it, where a
// test can change what the name is, as another account could.
#pragma once

#include <string>

enum class RacePoint {
  kDeleteListed,  // an entry of a folder being deleted was listed: `path`
  kFolderMade,    // a folder was made, before its grant: `path`
  kFileWritten,   // a new file was written, before its grant: `path`
  kArchiveWritten,   // the installer's archive was written, before it is read: `path`
  kArchiveUnpacked,  // it was unpacked, before it is deleted: `path`
};

using RaceHook = void (*)(RacePoint point, const std::wstring& path);

// Tests only: `hook` is called at every point until it is set to null.
void SetRaceHookForTesting(RaceHook hook);

// Calls the hook when one is set.
void AtRacePoint(RacePoint point, const std::wstring& path);
