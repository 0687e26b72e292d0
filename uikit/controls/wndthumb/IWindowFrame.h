#pragma once
// One picture of a window as the window-capture module hands it over.
//
// Threading: read on the thread that received it.
namespace SOUI {

class IWindowFrame {
 public:
  virtual ~IWindowFrame() = default;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Width × height × 4 bytes of premultiplied B, G, R, A, row after row.
  virtual const void* GetPixels() const = 0;
};

}  // namespace SOUI
