#include "platform/win32/profile/IniDocument.h"

#include "platform/win32/profile/utf16le_text.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/profile/text_fold.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::wstring_view kNewLineEnd = L"\r\n";
constexpr std::wstring_view kBlanks = L" \t";
constexpr std::wstring_view kReplacementCharacter = L"\uFFFD";

std::wstring_view Trim(std::wstring_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  size_t unit = 1;
  std::string aligned;
  if (bytes.starts_with(kUtf16LeMark)) {
    document.encoding_ = Encoding::Utf16Le;
    unit = 2;
    // A stray last byte would shift every unit written after it by one byte; it reads as one
    // replacement character instead, so the units stay aligned.
    if (bytes.size() % 2 != 0) {
      aligned.assign(bytes.substr(0, bytes.size() - 1));
      aligned += EncodeUtf16Le(kReplacementCharacter);
      bytes = aligned;
    }
  } else if (bytes.starts_with(kUtf8Mark)) {
    document.encoding_ = Encoding::Utf8WithMark;
  }
  const size_t start = document.encoding_ == Encoding::Utf16Le ? kUtf16LeMark.size()
                       : document.encoding_ == Encoding::Utf8WithMark ? kUtf8Mark.size()
                                                                      : 0;
  // Line ends are found by code unit, so a UTF-16 character whose bytes look like CR or LF is not
  // mistaken for one.
  auto unitAt = [&](size_t at) -> unsigned {
    if (unit == 1) return static_cast<unsigned char>(bytes[at]);
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  size_t lineStart = start;
  size_t at = start;
  while (at + unit <= bytes.size()) {
    const unsigned c = unitAt(at);
    if (c != '\r' && c != '\n') {
      at += unit;
      continue;
    }
    size_t endLength = unit;
    if (c == '\r' && at + 2 * unit <= bytes.size() && unitAt(at + unit) == '\n') endLength = 2 * unit;
    std::string raw(bytes.substr(lineStart, at - lineStart));
    std::string end(bytes.substr(at, endLength));
    const std::wstring text = document.Decode(raw);
    document.lines_.push_back(Classify(std::move(raw), std::move(end), text));
    at += endLength;
    lineStart = at;
  }
  if (lineStart < bytes.size()) {
    std::string raw(bytes.substr(lineStart));
    const std::wstring text = document.Decode(raw);
    document.lines_.push_back(Classify(std::move(raw), {}, text));
  }
  return document;
}

std::string IniDocument::Serialize() const {
  std::string out;
  if (encoding_ == Encoding::Utf16Le) out = kUtf16LeMark;
  if (encoding_ == Encoding::Utf8WithMark) out = kUtf8Mark;
  for (const Line& line : lines_) {
    out += line.raw;
    out += line.end;
  }
  return out;
}

IniDocument::Line IniDocument::Classify(std::string raw, std::string end, std::wstring_view text) {
  Line line{std::move(raw), std::move(end), Kind::Other, {}, {}};
  const std::wstring_view trimmed = Trim(text);
  if (trimmed.starts_with(L'[')) {
    std::wstring_view name = trimmed.substr(1);
    const size_t close = name.find(L']');
    if (close != std::wstring_view::npos) name = name.substr(0, close);
    line.kind = Kind::Section;
    line.name = Trim(name);
    return line;
  }
  const size_t equals = trimmed.find(L'=');
  if (equals != std::wstring_view::npos) {
    line.kind = Kind::Key;
    line.name = Trim(trimmed.substr(0, equals));
    line.value = Trim(trimmed.substr(equals + 1));
  }
  return line;
}

IniDocument::Line IniDocument::MakeLine(std::wstring_view text) const {
  return Classify(Encode(text), Encode(kNewLineEnd), text);
}

std::string IniDocument::Encode(std::wstring_view text) const {
  return encoding_ == Encoding::Utf16Le ? EncodeUtf16Le(text) : NativeFromWide(std::wstring(text));
}

std::wstring IniDocument::Decode(std::string_view raw) const {
  return encoding_ == Encoding::Utf16Le ? DecodeUtf16Le(raw) : WideFromNative(std::string(raw));
}

std::optional<size_t> IniDocument::FindSection(std::wstring_view section) const {
  const std::wstring_view wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && EqualsNoCase(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::optional<size_t> IniDocument::FindKey(size_t header, std::wstring_view key) const {
  const std::wstring_view wanted = Trim(key);
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Key && EqualsNoCase(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::wstring> IniDocument::Find(std::wstring_view section, std::wstring_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto line = FindKey(*header, key);
  if (!line) return std::nullopt;
  return lines_[*line].value;
}

void IniDocument::Insert(size_t at, Line line) {
  // A line inserted after an unterminated last line would join it.
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = Encode(kNewLineEnd);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  const auto header = FindSection(section);
  if (!header) {
    Insert(lines_.size(), MakeLine(L"[" + std::wstring(Trim(section)) + L"]"));
    Insert(lines_.size(), MakeLine(std::wstring(Trim(key)) + L"=" + std::wstring(value)));
    return;
  }
  if (const auto existing = FindKey(*header, key)) {
    // The key keeps the spelling it has in the file; only its value changes.
    Line replaced = MakeLine(lines_[*existing].name + L"=" + std::wstring(value));
    replaced.end = lines_[*existing].end;
    lines_[*existing] = std::move(replaced);
    return;
  }
  // New keys go after the section's last non-blank line, so blank lines that separate it from
  // the next section stay where they are.
  size_t at = SectionEnd(*header);
  while (at > *header + 1 && Trim(Decode(lines_[at - 1].raw)).empty()) --at;
  Insert(at, MakeLine(std::wstring(Trim(key)) + L"=" + std::wstring(value)));
}

bool IniDocument::DeleteKey(std::wstring_view section, std::wstring_view key) {
  const auto header = FindSection(section);
  if (!header) return false;
  const auto line = FindKey(*header, key);
  if (!line) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

bool IniDocument::DeleteSection(std::wstring_view section) {
  const auto header = FindSection(section);
  if (!header) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
  return true;
}
