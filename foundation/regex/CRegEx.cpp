#include "foundation/regex/CRegEx.h"

// Both forms are built once here; users only instantiate the declarations.
template class CRegEx<std::string, boost::regex, boost::smatch>;
template class CRegEx<std::wstring, boost::wregex, boost::wsmatch>;
