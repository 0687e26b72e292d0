#include "engine/core/CoreVideoParam.h"

CoreVideoParam g_defaultCoreVideoParam;
