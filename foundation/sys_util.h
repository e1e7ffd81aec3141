// The system utilities the installer and the uninstaller use: OS facts,
// registry, files and folders opened to "Users", tree deletes, INI files and
// embedded resources.
#pragma once

#include "account_access.h"
#include "dir_delete.h"
#include "file_util.h"
#include "ini_file.h"
#include "os_info.h"
#include "path_util.h"
#include "registry_util.h"
#include "resource_file.h"
