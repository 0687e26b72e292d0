#pragma once
// The C library locale the text functions work in, whatever the process locale is: UTF-8
// characters, "C" numbers. Created once; safe from any thread.
#include <locale.h>

locale_t TextLocale();
