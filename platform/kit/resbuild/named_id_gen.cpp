// Builds the window kit's named-ID table from the layouts and a list of names.
//
// kit_named_id_gen --symbol S --header H --source C --include I [--names FILE] LAYOUT_DIR...
//
// Every distinct "name" attribute of the controls of the XML files under the layout folders (the
// class names of a layout's style sections are no control names), and every line of the names
// file ("name" or "name=id"; '#' starts a comment), sorted by UTF-16 code units. Names with a
// fixed id keep it; the others get 65536 upwards in the sorted order. Beside the table it writes
// the control-name table: the same names without those that begin with a capital letter.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFirstGeneratedId = 65536;
constexpr size_t kMaxNameUnits = 51;  // 52 with the terminating zero

// UTF-8 to UTF-16 code units, for the ordering and the length limit.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) cp = c, n = 1;
    else if ((c >> 5) == 6) cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14) cp = c & 0x0F, n = 3;
    else cp = c & 0x07, n = 4;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

struct Utf16Less {
  bool operator()(const std::string& a, const std::string& b) const { return Utf16(a) < Utf16(b); }
};

// Sections of a layout that hold styles and skins, not controls.
bool IsStyleSection(const pugi::xml_node& node) {
  const std::string_view tag = node.name();
  return tag == "themeStyle" || tag == "style" || tag == "skin";
}

void CollectNames(const pugi::xml_node& node, std::map<std::string, std::optional<int>, Utf16Less>& names) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element || IsStyleSection(child)) continue;
    if (pugi::xml_attribute a = child.attribute("name"); a && *a.value()) names.emplace(a.value(), std::nullopt);
    CollectNames(child, names);
  }
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "kit_named_id_gen: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string symbol, header, source, include, namesFile;
  std::vector<std::string> dirs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--symbol") symbol = next();
    else if (a == "--header") header = next();
    else if (a == "--source") source = next();
    else if (a == "--include") include = next();
    else if (a == "--names") namesFile = next();
    else dirs.push_back(a);
  }
  if (symbol.empty() || header.empty() || source.empty() || include.empty()) return Fail("missing arguments");

  std::map<std::string, std::optional<int>, Utf16Less> names;
  for (const std::string& dir : dirs) {
    if (!fs::is_directory(dir)) return Fail("no layout folder " + dir);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      pugi::xml_document doc;
      if (!doc.load_file(f.c_str())) return Fail("cannot read " + f.string());
      CollectNames(doc, names);
    }
  }
  if (!namesFile.empty()) {
    std::ifstream in(namesFile);
    if (!in) return Fail("cannot read " + namesFile);
    std::string line;
    while (std::getline(in, line)) {
      line = line.substr(0, line.find('#'));
      line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }), line.end());
      if (line.empty()) continue;
      size_t eq = line.find('=');
      if (eq == std::string::npos) {
        names.emplace(line, std::nullopt);
      } else {
        names[line.substr(0, eq)] = std::stoi(line.substr(eq + 1), nullptr, 0);
      }
    }
  }

  std::set<int> used;
  for (const auto& [name, id] : names) {
    if (Utf16(name).size() > kMaxNameUnits) return Fail("name longer than 51 units: " + name);
    if (id && !used.insert(*id).second) return Fail("id given twice: " + std::to_string(*id));
  }
  int next = kFirstGeneratedId;
  std::vector<std::pair<std::string, int>> table;
  for (const auto& [name, id] : names) {
    int value = id ? *id : next++;
    while (!id && used.count(value)) value = next++;
    table.emplace_back(name, value);
  }

  std::ofstream h(header);
  h << "#pragma once\n// Generated by kit_named_id_gen: the named-ID table, sorted by name.\n"
    << "#include \"platform/kit/core/SNamedID.h\"\n\n"
    << "extern const SOUI::SNamedIDEntry " << symbol << "[];\n"
    << "extern const int " << symbol << "Count;\n"
    << "// The names of the table that begin with no capital letter, in its order.\n"
    << "extern const wchar_t* const " << symbol << "ControlNames[];\n"
    << "extern const int " << symbol << "ControlNamesCount;\n";
  std::ofstream c(source);
  c << "// Generated by kit_named_id_gen.\n#include \"" << include << "\"\n\n"
    << "const SOUI::SNamedIDEntry " << symbol << "[] = {\n";
  for (const auto& [name, id] : table) c << "    {L\"" << Escape(name) << "\", " << id << "},\n";
  c << "};\nconst int " << symbol << "Count = " << table.size() << ";\n\n"
    << "const wchar_t* const " << symbol << "ControlNames[] = {\n";
  int controlNames = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    if (std::isupper(static_cast<unsigned char>(table[i].first[0]))) continue;
    c << "    " << symbol << "[" << i << "].name,\n";
    ++controlNames;
  }
  c << "};\nconst int " << symbol << "ControlNamesCount = " << controlNames << ";\n";
  return h && c ? 0 : Fail("cannot write the output");
}
