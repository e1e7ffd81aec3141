#include "build_constants.h"

#include "lumora_version.h"

const std::wstring g_strVersion = LUMORA_VERSION_W;
const std::wstring g_strMainHost = LUMORA_MAIN_HOST_W;
