#pragma once
// A section of a UI definition or of a layout ("skin", "style", ...) may name by "src" a resource
// ("values:*") that holds entries shared with other definitions: the resource's root when it is
// an element of the section's name, else the root's child of that name, else the root itself.
// Several windows that look alike thus take one definition of their common skins and classes.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

namespace SOUI {

// The node holding the shared entries the section names, loaded into `holder`; null when the
// section names none, or names a resource that cannot be loaded (said in the debug output).
pugi::xml_node SharedSectionEntries(pugi::xml_node section, pugi::xml_document& holder);

}  // namespace SOUI
