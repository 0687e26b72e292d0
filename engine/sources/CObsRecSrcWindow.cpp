#include "engine/sources/CObsRecSrcWindow.h"

#include <cstdint>

#include "engine/sources/RecSrcType.h"
#include "engine/sources/click_keys.h"

CObsRecSrcWindow::CObsRecSrcWindow() : CObsRecSrcBase(kWindowCaptureId) {}

IRecSrc* CreateWindowSource() { return new CObsRecSrcWindow(); }

int CObsRecSrcWindow::GetType() { return RecSrcWindow; }

IRecSrc* CObsRecSrcWindow::Clone() {
  auto* clone = static_cast<CObsRecSrcWindow*>(CreateWindowSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  return clone;
}

void CObsRecSrcWindow::SetWindowHost(HWND hwnd) {
  if (holder_) holder_->SetUInt(kKeyWindowHost, static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(hwnd)));
}

void CObsRecSrcWindow::SetWindowTitle(const char* title) {
  if (holder_ && title) holder_->SetString(kKeyWindowTitle, std::string(title));
}

void CObsRecSrcWindow::SetWindowClass(const char* className) {
  if (holder_ && className) holder_->SetString(kKeyWindowClass, std::string(className));
}

void CObsRecSrcWindow::SetWindowExe(const char* exePath) {
  if (holder_ && exePath) holder_->SetString(kKeyWindowExe, std::string(exePath));
}

void CObsRecSrcWindow::SetReserved(int) {}

void CObsRecSrcWindow::SetCursor(bool on) {
  if (holder_) holder_->SetBool(kKeyWindowCursor, on);
}

void CObsRecSrcWindow::SetClickAnimation(int button, bool on) {
  const char* key = ClickAnimationKey(button);
  if (key && holder_) holder_->SetBool(key, on);
}

void CObsRecSrcWindow::SetClickColor(int button, int color) {
  const char* key = ClickColorKey(button);
  if (key && holder_) holder_->SetInt(key, color);
}

void CObsRecSrcWindow::SetClickRadius(int button, int radius) {
  if (IsClickRadiusButton(button) && holder_) holder_->SetInt(kKeyAnimateRadius, radius);
}

std::vector<std::string> CObsRecSrcWindow::GetWindowList() {
  std::vector<std::string> values;
  if (!holder_) return values;
  for (const auto& [name, value] : holder_->GetListString(kKeyWindowList)) values.push_back(value);
  return values;
}

HWND CObsRecSrcWindow::GetWindowHost() {
  return holder_ ? reinterpret_cast<HWND>(static_cast<std::uintptr_t>(holder_->GetUInt(kKeyWindowHost))) : nullptr;
}

std::string CObsRecSrcWindow::GetWindowTitle() { return holder_ ? holder_->GetString(kKeyWindowTitle) : ""; }
std::string CObsRecSrcWindow::GetWindowClass() { return holder_ ? holder_->GetString(kKeyWindowClass) : ""; }
std::string CObsRecSrcWindow::GetWindowExe() { return holder_ ? holder_->GetString(kKeyWindowExe) : ""; }

bool CObsRecSrcWindow::GetClickAnimation(int button) {
  const char* key = ClickAnimationKey(button);
  return key && holder_ && holder_->GetBool(key);
}

int CObsRecSrcWindow::GetClickColor(int button) {
  const char* key = ClickColorKey(button);
  return key && holder_ ? holder_->GetInt(key) : 0;
}

int CObsRecSrcWindow::GetClickRadius() { return holder_ ? holder_->GetInt(kKeyAnimateRadius) : 0; }

bool CObsRecSrcWindow::GetCursor() { return holder_ && holder_->GetBool(kKeyWindowCursor); }
