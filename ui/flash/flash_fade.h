#pragma once
// The flash's opacity at a fade level: full at 100, falling by a tenth of full for every 10 the
// level loses (229 after the first step of a flash, 25 after the ninth).
//
// Threading: pure function.
#include "platform/win32/core/types.h"

BYTE FlashOpacity(float level);
