// The version folders inside the install folder ("1.15.1.44").
#pragma once

#include <string>

#include "held_folder.h"

// One version-like folder name: digits and dots, starting and ending with a
// digit, no empty part ("1.15.1.40"; not "..", "1..2", "a" or "1\2").
bool IsVersionFolderName(const std::wstring& name);

// Deletes the folder `version` directly inside the held `install_folder` when
// the name is version-like, is not the version this installer puts in place,
// and the folder is a real folder of its own (not a link). Anything else is
// left alone.
bool DeleteOldVersionFolder(const HeldFolder& install_folder, const std::wstring& version);
