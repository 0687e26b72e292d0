#pragma once
// Whether the libobs the program runs on is the one it was built against. Its library keeps one
// file name across versions, and its renderer module is loaded by the major version's name, so an
// upgraded engine would start and fail further in, or read its outputs' state in the wrong place:
// a different major or minor version is refused, a different patch level is taken.
//
// Threading: none; a pure function.
#include <cstdint>
#include <optional>
#include <string>

// The reason to refuse the start, naming both versions (libobs's semantic version numbers, as
// obs_get_version and LIBOBS_API_VER give them); nothing when they agree.
std::optional<std::string> EngineVersionMismatch(std::uint32_t running, std::uint32_t builtFor);
