#include "app/controller/CDataTimerRec.h"

#include <cctype>

#include "app/helpers/text_conversions.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/factory/CreateModeBuilder.h"

namespace {

constexpr char kRecordElement[] = "dataRec";
constexpr char kDateElement[] = "date";
constexpr char kModeElement[] = "mode";
constexpr int kLastModeType = 6;
constexpr WORD kNoTimeField = 0xFFFF;

bool ReadsAsTrue(const char* text) {
  const char first = text ? text[0] : '\0';
  return first == '1' || std::tolower(static_cast<unsigned char>(first)) == 't' ||
         std::tolower(static_cast<unsigned char>(first)) == 'y';
}

// A number the field cannot hold reads as one no calendar has (the record is then skipped as
// invalid): cut to 16 bits, year 67563 would come back as 2027.
WORD ReadWord(pugi::xml_node node, const char* name) {
  const int value = node.attribute(name).as_int();
  return value >= 0 && value <= kNoTimeField ? static_cast<WORD>(value) : kNoTimeField;
}

}  // namespace

int CDataTimerRec::Save(pugi::xml_node parent) {
  pugi::xml_node rec = parent.append_child(kRecordElement);
  rec.append_attribute("name") = WideToUtf8(name).c_str();
  rec.append_attribute("modeName") = WideToUtf8(modeName).c_str();
  rec.append_attribute("modeType") = modeType;
  pugi::xml_node d = rec.append_child(kDateElement);
  d.append_attribute("year") = date.start.wYear;
  d.append_attribute("month") = date.start.wMonth;
  d.append_attribute("day") = date.start.wDay;
  d.append_attribute("hour") = date.start.wHour;
  d.append_attribute("minute") = date.start.wMinute;
  d.append_attribute("second") = date.start.wSecond;
  // The file holds 32 bits of duration; longer spans are refused when they are added.
  d.append_attribute("duration") = static_cast<unsigned int>(date.duration);
  d.append_attribute("everyday") = date.everyday ? "true" : "false";
  if (builder) builder->Save(rec);
  return 1;
}

int CDataTimerRec::Load(pugi::xml_node node) {
  state = kTimerRecWaiting;
  name = Utf8StringToWide(node.attribute("name").as_string());
  modeName = Utf8StringToWide(node.attribute("modeName").as_string());
  modeType = node.attribute("modeType").as_int();
  const pugi::xml_node d = node.child(kDateElement);
  date = CTimerDate{};
  date.duration = d.attribute("duration").as_uint();
  date.everyday = ReadsAsTrue(d.attribute("everyday").value());
  date.start.wYear = ReadWord(d, "year");
  date.start.wMonth = ReadWord(d, "month");
  date.start.wDay = ReadWord(d, "day");
  date.start.wHour = ReadWord(d, "hour");
  date.start.wMinute = ReadWord(d, "minute");
  date.start.wSecond = ReadWord(d, "second");
  builder.reset();
  if (modeType >= 0 && modeType <= kLastModeType) {
    builder.reset(CreateModeBuilder(modeType));
    if (builder) builder->Load(node.child(kModeElement));
  }
  return 1;
}

bool CDataTimerRec::HasZeroDate() const {
  const SYSTEMTIME& s = date.start;
  return s.wYear == 0 && s.wMonth == 0 && s.wDay == 0 && s.wHour == 0 && s.wMinute == 0 && s.wSecond == 0 &&
         date.duration == 0;
}
