// Names the uninstaller shares between its window and its manager.
#pragma once

#include "product_names.h"
