// The board's snapshots: writing them, going back to one, deleting them, and clearing the board.
#include <filesystem>
#include <system_error>

#include "app/paths/app_folders.h"
#include "foundation/screen/image_files.h"
#include "platform/kit/render/IRenderFactory.h"
#include "ui/paint/SPaintBoard.h"

namespace SOUI {
namespace {

// Writes the bitmap's pixels as a PNG file; false when it could not be written.
bool SavePng(const IBitmap& bitmap, const std::wstring& path) {
  CLSID png;
  if (!GetEncoderClsid(L"image/png", &png)) return false;
  GpBitmap* image = nullptr;
  const INT stride = bitmap.Width() * 4;
  auto* bits = static_cast<BYTE*>(const_cast<void*>(bitmap.GetPixelBits()));
  if (GdipCreateBitmapFromScan0(bitmap.Width(), bitmap.Height(), stride, PixelFormat32bppPARGB, bits, &image) !=
      Gdiplus::Ok)
    return false;
  const bool saved = GdipSaveImageToFile(image, path.c_str(), &png, nullptr) == Gdiplus::Ok;
  GdipDisposeImage(image);
  return saved;
}

}  // namespace

void SPaintBoard::SetHistoryFolder(const std::wstring& folder) {
  historyFolder_ = folder;
  if (!folder.empty()) CreateDirectories(folder);
}

std::wstring SPaintBoard::NextSnapshotName() const {
  return (std::filesystem::path(historyFolder_) / (std::to_wstring(snapshotCounter_) + L".png")).wstring();
}

void SPaintBoard::SaveHistorySnapshot() {
  // Without a folder the name would lie in the file system's root.
  if (!canvas_ || historyFolder_.empty()) return;
  const IBitmap* bitmap = canvas_->GetCurrentBitmap();
  if (!bitmap) return;
  const std::wstring name = NextSnapshotName();
  ++snapshotCounter_;
  // Only a file that is there can be gone back to.
  if (!SavePng(*bitmap, name)) return;
  history_.push_back(name);
  written_.insert(name);
}

BOOL SPaintBoard::DeleteHistoryFiles() {
  if (historyFolder_.empty()) return TRUE;
  std::error_code ec;
  if (!std::filesystem::is_directory(historyFolder_, ec)) return FALSE;
  // The folder is shared with the rest of the program: only this board's snapshots go.
  for (const std::wstring& name : written_) std::filesystem::remove(name, ec);
  written_.clear();
  history_.clear();
  return TRUE;
}

void SPaintBoard::Undo() {
  if (penType_ == kPenText && !pendingText_.empty()) {
    pendingText_.clear();
    commitToCanvas_ = false;
    drawCurrentShape_ = false;
    Invalidate();
    return;
  }
  if (history_.size() < 2 || !canvas_) return;
  const std::wstring back = history_[history_.size() - 2];
  std::error_code ec;
  if (!std::filesystem::is_regular_file(back, ec)) return;
  IRenderFactory* factory = IRenderFactory::Current();
  CAutoRefPtr<IBitmap> picture = factory->LoadBitmapFromFile(back);
  if (!picture) return;
  const CSize size = GetWindowRect().Size();
  if (!(picture->Size() == size)) {
    // A snapshot from before a resize: it goes at the top left of a fresh canvas.
    CAutoRefPtr<IBitmap> fitted = factory->CreateBitmap(size.cx, size.cy);
    std::unique_ptr<IRenderTarget> fit = factory->CreateRenderTarget(fitted);
    std::unique_ptr<IRenderTarget> old = factory->CreateRenderTarget(picture);
    if (!fit || !old) return;
    fit->ClearRect(CRect(0, 0, size.cx, size.cy), kCanvasColor);
    fit->BitBlt(CRect(0, 0, std::min(size.cx, picture->Width()), std::min(size.cy, picture->Height())), old.get(), 0, 0);
    picture = fitted;
  }
  std::unique_ptr<IRenderTarget> restored = factory->CreateRenderTarget(picture);
  if (!restored) return;
  history_.resize(history_.size() - 2);
  canvas_ = std::move(restored);
  commitToCanvas_ = true;
  drawCurrentShape_ = false;
  resetAfterPaint_ = true;
  Invalidate();
}

void SPaintBoard::Clear() {
  if (!canvas_) return;
  const CSize size = GetWindowRect().Size();
  canvas_->ClearRect(CRect(0, 0, size.cx, size.cy), kCanvasColor);
  pendingText_.clear();
  imeResult_.clear();
  imeComposition_.clear();
  resetAfterPaint_ = true;
  commitToCanvas_ = true;
  drawCurrentShape_ = false;
  Invalidate();
}

}  // namespace SOUI
