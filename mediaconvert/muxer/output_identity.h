#pragma once
// Whether an output path names one of the inputs: the files themselves are compared (device and
// inode), so another spelling of the path, a hard link or a symbolic link to an input counts as
// that input. An output that does not exist yet is no input.
// Threading: any thread.
#include <string>
#include <vector>

bool IsOneOfTheInputs(const std::string& output, const std::vector<std::string>& inputs);

// The error text of an output refused for being an input.
inline constexpr char kOutputIsInputText[] = "Output file is the same as an input file";
