// The helper's one letterbox scaler, made during static initialisation with
// the kernels this processor runs. Callers serialise its use (the capture
// worker's lock).
#pragma once

#include "scale.h"

NSGRA::CScale& ShareScaler();
