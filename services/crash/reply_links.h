#pragma once
// The web pages a log server's reply offers: the values of its href attributes, then the bare
// http(s):// addresses in its text, each in the order they come and each once. Only http and https
// addresses count; at most kMaxReplyLinks of them, so that a reply cannot fill the box with links.
// Stateless; any thread.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxReplyLinks = 5;

std::vector<std::wstring> WebLinksOfReply(const std::wstring& reply);
