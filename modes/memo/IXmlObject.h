#pragma once
// An object stored as one XML element.
#include <pugixml.hpp>

class IXmlObject {
 public:
  virtual ~IXmlObject() = default;
  // Appends the object's element to `parent`; 1 on success.
  virtual int Save(pugi::xml_node parent) = 0;
  // Reads the object from its own element; 1 on success.
  virtual int Load(pugi::xml_node node) = 0;
};
