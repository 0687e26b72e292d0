#pragma once
// The recording modes by key: one builder each (shared, so that whoever still uses a builder the
// set drops, such as an every-day scheduled recording, keeps it alive), the current key and the
// one before it, the mode list file "data-info-modes.xml", and settings applied to every source of
// one kind in every mode's scene. Every walk runs in key order (UTF-16 code units); entries
// without a builder are skipped by the walks and the file, but passed to ForEach.
//
// Threading: user-interface thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/modeset/utf16_key_order.h"

class IModeBuilder;
class IRecSrcMonitor;
class IRecTask;

using ModeBuilderPtr = std::shared_ptr<IModeBuilder>;

class CMgrMode {
 public:
  CMgrMode();
  ~CMgrMode();
  CMgrMode(const CMgrMode&) = delete;
  CMgrMode& operator=(const CMgrMode&) = delete;

  // A builder of the mode type under the key, built without a memo; a key already present keeps
  // (and returns) its builder. A type without a builder yet keeps the key with none.
  ModeBuilderPtr AddMode(const std::wstring& key, int modeType);
  // Stores the builder (may be none) under the key; the set lets go of the one stored before.
  ModeBuilderPtr SetBuilder(const std::wstring& key, ModeBuilderPtr builder);
  ModeBuilderPtr FindBuilder(const std::wstring& key) const;
  ModeBuilderPtr GetCurrentBuilder() const;
  IRecTask* GetRecTask(const std::wstring& key) const;
  IRecTask* GetCurrentRecTask() const;
  IRecSrcMonitor* GetCurrentMonitorSource() const;
  std::vector<IRecTask*> CollectRecTasks() const;
  // False, changing nothing, for a key that is not in the set.
  bool SetCurrent(const std::wstring& key);
  const std::wstring& GetCurrentKey() const { return curKey_; }
  const std::wstring& GetPreviousKey() const { return prevKey_; }
  // Stops at the first call that returns false. 1.
  int ForEach(const std::function<bool(std::wstring, ModeBuilderPtr)>& visit) const;
  // Lets go of every builder; the keys current and before stay.
  int Clear();

  // Snapshots every builder's scene and writes the file whole in place of the old one: 1 when
  // written, 0 when not (the old file is kept then).
  int Save(const std::wstring& path);
  // Reads the builders of the keys the file names (others are skipped; nothing is created) and
  // rebuilds their scenes. False for a missing file or one without "content".
  bool Load(const std::wstring& path);

  void SetMonitorCompatible(bool on);
  void SetCaptureCursor(bool on);
  // Button 0 left, 1 right; other indexes change nothing.
  void SetClickColors(int button, int color);
  void SetClickAnimation(int button, bool on);
  // Hands every camera source of the key's scene to the camera task runner with the flag.
  void RefreshCameraSources(int flag, const std::wstring& key);
  void DeactivateCameraSources();
  // Sound sources of the kind (6 microphone, 7 system sound) in every scene.
  void SetAudioEnabled(bool on, int kind);
  void SetAudioMuted(bool on, int kind);
  void SetAudioVolume(int kind, float volume);

 private:
  // Calls `apply` on every source of the kind in every scene, in key order.
  template <class Source>
  void ForSources(int kind, const std::function<void(Source*)>& apply) const;

  std::map<std::wstring, ModeBuilderPtr, Utf16KeyLess> builders_;
  std::wstring curKey_;
  std::wstring prevKey_;
};
