#pragma once
// Which configured addresses the program may contact: absolute https, or http to a loopback host
// (a server on this machine, as during development). Anything else counts as not configured.
// Stateless; any thread.
#include <string>

bool IsUsableServiceAddress(const std::wstring& url);
// "scheme://host[:port]" of an address, lower-cased scheme and host; empty when it has none.
std::wstring AddressOrigin(const std::wstring& url);
// The path under the base with exactly one '/' between them, whether the base ends with one and
// the path starts with one or not.
std::wstring JoinAddressPath(const std::wstring& base, const std::wstring& path);
// Whether the address may be handed to the desktop's opener: http or https, nothing else.
bool IsWebAddress(const std::wstring& url);
