#pragma once
// A way of placing children: "pos" (the positional layout), or "vbox"/"hbox" (the box layouts).
//
// Threading: user-interface thread.
#include <memory>
#include <string>

#include "platform/kit/layout/ILayoutNode.h"

namespace SOUI {

class ILayout {
 public:
  virtual ~ILayout() = default;
  virtual void LayoutChildren(ILayoutNode* parent) = 0;
  // The size the children need (without the parent's margins), within the limits (-1: none).
  virtual CSize MeasureChildren(ILayoutNode* parent, int widthLimit, int heightLimit) = 0;
  // Container attributes of the layout ("gravity" of the box layouts); E_NOTIMPL otherwise.
  virtual HRESULT SetAttribute(const std::wstring& name, const std::wstring& value);
  virtual std::wstring Name() const = 0;
};

// "vbox", "hbox" or anything else (the positional layout).
std::unique_ptr<ILayout> CreateLayout(const std::wstring& name);

}  // namespace SOUI
