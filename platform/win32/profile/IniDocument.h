#pragma once
// One INI file in memory, line by line, with the rules of the Windows profile functions: section
// and key names compared without regard to case, the first matching section and the first
// matching key in it win, blanks around names and values ignored. Lines that a change does not
// touch keep their exact bytes and line ends; new lines end in CRLF. The file's encoding (UTF-16LE
// when it starts with that byte-order mark, UTF-8 otherwise) is kept when it is written back; a
// UTF-16LE file's stray last byte reads as one U+FFFD, so what is written after it stays aligned.
// Not thread-safe: one owner at a time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Reads the bytes of a file (empty for a missing file).
  static IniDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // The trimmed value of the key, surrounding quotes still in place; nothing when the section or
  // the key is missing.
  std::optional<std::wstring> Find(std::wstring_view section, std::wstring_view key) const;

  // Replaces the key's value in place, adds the key at the end of its section, or adds the section
  // at the end of the file.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // Both return whether anything was removed.
  bool DeleteKey(std::wstring_view section, std::wstring_view key);
  bool DeleteSection(std::wstring_view section);

 private:
  enum class Encoding { Utf8, Utf8WithMark, Utf16Le };
  enum class Kind { Section, Key, Other };

  struct Line {
    std::string raw;  // the line's bytes without its end, as in the file
    std::string end;  // the line end's bytes as in the file; empty for an unterminated last line
    Kind kind = Kind::Other;
    std::wstring name;   // section or key name, trimmed
    std::wstring value;  // key value, trimmed
  };

  static Line Classify(std::string raw, std::string end, std::wstring_view text);
  Line MakeLine(std::wstring_view text) const;
  std::string Encode(std::wstring_view text) const;
  std::wstring Decode(std::string_view raw) const;

  // Index of the first matching section header; the section's lines run up to SectionEnd.
  std::optional<size_t> FindSection(std::wstring_view section) const;
  size_t SectionEnd(size_t header) const;
  std::optional<size_t> FindKey(size_t header, std::wstring_view key) const;
  void Insert(size_t at, Line line);

  Encoding encoding_ = Encoding::Utf8;
  std::vector<Line> lines_;
};
