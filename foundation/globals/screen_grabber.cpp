#include "foundation/globals/screen_grabber.h"

CScreenCapture g_wholeScreenCapture;
