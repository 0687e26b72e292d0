#pragma once
// The process-wide whole-screen grabber the magnifier takes its pictures with. Empty until first
// used; its bitmap and device context are released at exit. One thread at a time: the magnifier's
// worker.
#include "foundation/screen/CScreenCapture.h"

extern CScreenCapture g_wholeScreenCapture;
