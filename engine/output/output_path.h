#pragma once
// The recording output's file names. Paths use '/'. Any thread.
#include <string>

// <folder>/<name>.<extension>, with one separator between folder and name.
std::string JoinSegmentPath(const std::string& folder, const std::string& name, const std::string& extension);
// The text after the last '.' of the path's last component; empty when it has none.
std::string FileExtension(const std::string& path);
