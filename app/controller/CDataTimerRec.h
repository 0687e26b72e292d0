#pragma once
// One scheduled recording: its name, the mode it records (shown name, type and its own builder
// with the scene description) and its span. Stored as a "dataRec" element of the queue file.
// Copies share the builder, so the record, the copies in jobs and the mode set's entry during a
// run all keep it alive; the last of them frees it.
//
// Threading: a plain value; the manager's records lock guards the stored ones.
#include <memory>
#include <string>

#include "modes/memo/IXmlObject.h"
#include "modes/scheduler/CTimerDate.h"

class IModeBuilder;

// The state texts of a record.
inline constexpr wchar_t kTimerRecWaiting[] = L"等待";
inline constexpr wchar_t kTimerRecRunning[] = L"执行中";

class CDataTimerRec : public IXmlObject {
 public:
  // Appends "dataRec" (with "date", and "mode" when there is a builder). 1.
  int Save(pugi::xml_node parent) override;
  // Reads a "dataRec" element; the state becomes waiting, and a type outside 0 to 6 (or one
  // without a builder yet) leaves the record without builder. 1.
  int Load(pugi::xml_node node) override;

  // Whether the start (to the second) and the duration are all zero: no record at all.
  bool HasZeroDate() const;

  std::wstring state = kTimerRecWaiting;
  std::wstring name;
  std::wstring modeName;
  int modeType = 0;
  CTimerDate date;
  std::shared_ptr<IModeBuilder> builder;
};
