// Unpacking a 7z archive file into a folder.
#pragma once

#include <windows.h>

#include <cstdint>

class DestinationFolder;

// Called before each entry with the caller's value and the entry's index.
struct ExtractProgress {
  void (*func)(void* user, const uint32_t* index) = nullptr;
  void* user = nullptr;
};

// Number of entries (files and folders) of the archive being unpacked; set
// when its database is open, read by progress callbacks. 2000 until then.
extern uint32_t g_nTotalFiles;

// Unpacks every entry of `archive` into the folder `destination`, in archive
// order, creating folders as needed and replacing files in the way; nothing is
// written through a link below the destination (see DestinationFolder).
// `progress` may be null. False on any failure; entries unpacked before it
// stay.
bool Extract7zArchive(const wchar_t* archive, const wchar_t* destination,
                      const ExtractProgress* progress);

// As above, from the archive open as `archive` (read access; a duplicate is
// read from its start) into the checked and held `destination`.
bool Extract7zArchive(HANDLE archive, const DestinationFolder& destination,
                      const ExtractProgress* progress);
