// Shell and process utilities of the installer and the uninstaller.
#pragma once

#include "process_kill.h"
#include "process_running.h"
#include "shortcut.h"
#include "special_folders.h"
#include "ui_language.h"
