#pragma once
// The operations every mode shares: building the scene from a memo, snapshots, the "mode"
// element, and starting, pausing and stopping a recording on the output the controller set.
//
// A start marks the output starting (bit 1) before the countdown; the countdown runs a nested
// loop in which anything may happen, so afterwards the start goes on only while this builder
// still holds the same output, still starting and not active, and otherwise undoes what it did.
//
// Threading: user-interface thread only.
#include <map>
#include <memory>
#include <vector>

#include "modes/builders/IModeBuilder.h"
#include "modes/memo/IMemoRec.h"

class CSysHibernateDisable;
class IModeHost;

class IModeBuilderBase : public IModeBuilder {
 public:
  IModeBuilderBase();
  // Takes the watermark sources out of the scene, then frees the memo and the task.
  ~IModeBuilderBase() override;

  // Appends "mode" with the canvas size and the mode type, and the memo in "memoRec". Always 1.
  int Save(pugi::xml_node parent) override;
  // Reads the memo of "memoRec"/"task"; without them the current memo stays. The memos the
  // filter sets aside are those of this load only. Always 1.
  int Load(pugi::xml_node mode) override;
  int Build(CMemoTask* memo) override;
  CMemoTask* Capture() override;
  int SetDevice(std::wstring deviceId) override;
  int StartStop(int start) override;
  int Pause(int pause) override;

  // Fills and hands over the output's configuration: 101 ready, -1 when the output folder cannot
  // be made (the user was told).
  int PrepareOutput();
  // Replaces the scene's microphone and system sound by those the settings enable, and adds the
  // click sound when enabled. 100 when sound from the settings is not allowed or without task.
  int AddAudioSources();
  // 100 without output, 102 when the output is not active (a starting one loses its starting
  // mark), else 101 after the stop was asked. The sound sources stay for FinishStop.
  int Stop();
  // 101 after the steps of Stop but the output's stop and the saving window; 100 without an
  // output, or while the one held still starts, runs or stops (it is a new recording's). Without
  // an output, takes out the sound sources a stop left to it.
  int FinishStop() override;

 protected:
  // Makes the scene's task when there is none and the engine is ready; false without one.
  bool EnsureRecTask();
  static IModeHost* Host();

  std::shared_ptr<CSysHibernateDisable> keepAwake_;
  MemoTypeFilter memoTypeFilter_;

 private:
  int Start();
  // Steps 4 to 8 of a start taken back: sound sources out, bar and mode window hidden, main
  // window back, starting mark cleared.
  void UndoStart(IRecOutput* output);
  void RemoveSoundSources();

  // Set by a stop that left the sound sources in the scene for its output's last sound.
  bool soundKeptPastStop_ = false;
  // Whether the recording will hold sound: the sound-only mode always does; otherwise a sound
  // source the settings enable, or, where the settings' sound is not allowed (a scheduled
  // recording), one the scene holds.
  bool RecordsSound();
};
