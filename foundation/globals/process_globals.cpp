#include "foundation/globals/process_globals.h"

// Defined in one unit so that they are built in this order and destroyed in reverse.
std::mutex g_curlStartMutex;

const std::map<int, WebDialogSize> g_webDialogSizes = {
    {1, {400, 480}},
    {4, {460, 560}},
    {5, {750, 470}},
    {10, {568, 622}},
};

std::wstring CurrentThemeName = L"default";

std::mutex g_cameraMutex;

std::mutex g_appUniqueNameMutex;

const std::wstring g_mediaInfoLoadError = L"Unable to load MediaInfo.dll";

std::mutex g_mediaUniqueNameMutex;

std::mutex g_engineUniqueNameMutex;
