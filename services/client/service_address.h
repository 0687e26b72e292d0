#pragma once
// Which configured addresses the program may contact: absolute https, or http to a loopback host
// (a server on this machine, as during development). Anything else counts as not configured.
// Stateless; any thread.
#include <string>

bool IsUsableServiceAddress(const std::wstring& url);
// "scheme://host[:port]" of an address, lower-cased scheme and host; empty when it has none.
std::wstring AddressOrigin(const std::wstring& url);
// Whether the address may be handed to the desktop's opener: http or https, nothing else.
bool IsWebAddress(const std::wstring& url);
