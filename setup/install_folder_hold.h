// The install folder, checked once and held while the installer works in it.
#pragma once

#include <string>

#include "held_folder.h"

// Opens the install folder `path`, in its full, long form (logged when that
// differs), as itself in its parent (the parent made first when missing, and
// taken as it is) and holds it. A missing folder is
// made and granted to "Users"; a link there is removed as the link and a real
// folder made in its place. False, logged with what was found, when that
// cannot be done.
bool HoldInstallFolder(const std::wstring& path, HeldFolder* folder);
