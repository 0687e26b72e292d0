#pragma once
// Percent-encoding of URLs and query strings. Texts are narrow, UTF-8 by convention. Stateless;
// any thread may call them.
#include <map>
#include <string>
#include <string_view>

// Blank → "%20", '+' → "%2B"; letters, digits and "*-._" stay; with keepReserved also "&/:=?"
// and existing "%XX" escapes stay. Every other byte becomes "%XX" (upper-case digits).
std::string UrlEncode(std::string_view text, bool keepReserved);

// '+' becomes a blank (form text); "%XX" of an unreserved or reserved character stays escaped;
// any other "%XX" becomes its byte. A '%' without two hex digits stays.
std::string UrlDecode(std::string_view text);

// Decoded (an escaped '%' stays escaped), made UTF-8 when it was ANSI, then encoded again keeping
// reserved characters, so a second pass changes nothing. Every URL the HTTP client sends passes
// through this.
std::string UrlEncodeUtf8(std::string_view text);
std::string UrlDecodeUtf8(std::string_view text);

// name=value pairs joined by '&' in key order; with encode, names and values are encoded first.
std::string MapToQueryString(const std::map<std::string, std::string>& pairs, bool encode);
// base + '?' + the query string of the pairs.
std::string AppendQueryString(std::string_view base, const std::map<std::string, std::string>& pairs,
                              bool encode);
