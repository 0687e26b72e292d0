#include "dialogs/rectask/timer_task_memo.h"

#include <pugixml.hpp>

#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_values.h"

namespace {

void AppendSound(pugi::xml_node task, bool input) {
  pugi::xml_node adev = task.append_child("adev");
  AppendBoolAttribute(adev, "isIn", input);
  AppendBoolAttribute(adev, "muted", false);
  // A negative volume leaves the device's own.
  AppendIntAttribute(adev, "volume", -1);
  AppendIntAttribute(adev, "type", MemoAdev);
}

}  // namespace

std::unique_ptr<CMemoTask> MakeTimerTaskMemo(int voice, bool withMonitor, int monitor, const std::array<int, 4>& crop) {
  // Memos take their values from what they load: the scene is written as the queue file holds it.
  pugi::xml_document doc;
  pugi::xml_node task = doc.append_child("task");
  if (voice == kVoiceMicrophone || voice == kVoiceBoth) AppendSound(task, true);
  if (voice == kVoiceSystem || voice == kVoiceBoth) AppendSound(task, false);
  if (withMonitor) {
    pugi::xml_node node = task.append_child("monitor");
    AppendIntAttribute(node, "index", monitor);
    AppendBoolAttribute(node, "cursor", true);
    AppendBoolAttribute(node, "compatable", false);
    AppendTextAttribute(node, "crop", FormatIntQuad(crop));
    AppendIntAttribute(node, "type", MemoMonitor);
  }
  auto memo = std::make_unique<CMemoTask>(nullptr);
  memo->Load(task);
  return memo;
}
