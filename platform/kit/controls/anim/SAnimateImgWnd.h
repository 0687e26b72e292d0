#pragma once
// "animateimg": shows the states of its skin one after another, "speed" milliseconds each,
// "repeat" times over (-1 for ever), from "autoStart" or Start. Starting raises EventAnimateStart
// (22100), stopping EventAnimateStop (22101).
// "gifplayer" (SGifPlayer): plays the frames of an animated skin ("skin", a "gif") with each
// frame's own delay while it is shown, for ever. The stock registrar leaves it out: the program
// registers it with its own controls.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SAnimateImgWnd : public SWindow {
  SOUI_CLASS_NAME_EX(SAnimateImgWnd, SWindow, L"animateimg", Window)
 public:
  SAnimateImgWnd();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;
  void Start();
  void Stop();
  bool IsPlaying() const { return playing_; }
  int GetCurFrame() const { return frame_; }

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnDestroy() override;

  // For a variant that times its frames itself and keeps its state here.
  int GetSpeed() const { return speed_; }
  int GetRepeat() const { return repeat_; }
  bool IsAutoStart() const { return autoStart_; }
  void SetPlaying(bool playing) { playing_ = playing; }
  void SetCurFrame(int frame) { frame_ = frame; }

 private:
  int speed_ = 50;
  int repeat_ = -1;
  int played_ = 0;
  bool autoStart_ = true;
  bool playing_ = false;
  int frame_ = 0;
};

class SGifPlayer : public SWindow {
  SOUI_CLASS_NAME_EX(SGifPlayer, SWindow, L"gifplayer", Window)
 public:
  int GetCurFrame() const { return frame_; }
  bool IsPlaying() const { return playing_; }

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL show, UINT status) override;
  int OnCreate(void*) override;

 private:
  void Schedule();
  int frame_ = 0;
  bool playing_ = false;
};

inline constexpr UINT_PTR kAnimationTimer = 1;

class SObjectFactoryMgr;
void RegisterAnimationControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
