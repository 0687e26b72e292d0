#include "ui/flash/flash_fade.h"

BYTE FlashOpacity(float level) { return static_cast<BYTE>((1.0f - (100.0f - level) / 100.0f) * 255.0f); }
