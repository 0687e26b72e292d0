#pragma once
// The machine code the services see: a digest of the machine's id together with a constant of
// this program, so the raw id never leaves the machine and other programs' codes differ. Any
// thread.
#include <string>

// Lower-case MD5 hex; empty for an empty id.
std::wstring MachineCodeOf(const std::string& machineId);
// Of /etc/machine-id; empty when it cannot be read.
std::wstring ReadMachineCode();
