// The client's data folders ("LumoraData" in the user's and in the common
// application-data folder), reached from their special folder down, each
// opened as itself and held: nothing is deleted, written or granted in them
// through a link.
#pragma once

#include <string>

#include "held_folder.h"

// Opens `data_dir` ("...\LumoraData", from data_paths.h) as itself in its
// special folder and holds it; made and granted to "Users" first when missing
// and `make`. False when it is missing, and, logged with what was found,
// when it is a link or cannot be opened.
bool OpenDataFolder(const std::wstring& data_dir, bool make, HeldFolder* folder);
