/*
 * Keeps a settings file in memory as an ordered list of sections, each an ordered list of key and
 * value pairs, with names compared through SameText so letter case does not matter. The
 * constructor and SetText parse text into that list. The Read functions look a key up through Find
 * and fall back to the caller's default, while the Write functions go through Section, which adds
 * a missing section at the end. Text turns the list back into CRLF text, and Save writes that text
 * in one step through ReplaceFile.
 */
#include "settings/Uinifile.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "model/Ufilesave.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

TIniFile::TIniFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  // A missing or unreadable file leaves Sections empty, so every read gives its default.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  SetText(text.str());
}

void TIniFile::SetText(const std::string& text) {
  // Everything held before is dropped, so SetText replaces the content rather than merging with
  // it.
  Sections.clear();
  TSection* current = nullptr;
  for (const std::string& raw : SplitText(text, '\n')) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      // A header naming a section already seen reopens that section, so a repeated section merges
      // into the first one and keeps its position.
      current = &Section(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    std::size_t eq = line.find('=');
    // Lines before the first header and lines without '=' are dropped. Only the first '=' splits,
    // so "a=b=c" gives key "a" and value "b=c".
    if (!current || eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    // The key is trimmed, but the value keeps any spaces just after '=', because only the whole
    // line was trimmed.
    std::string value = line.substr(eq + 1);
    // A repeated key overwrites the earlier value in place, so the last value in the file wins and
    // the key keeps its first position.
    bool replaced = false;
    for (TEntry& e : current->Entries)
      if (SameText(e.Key, key)) {
        e.Value = value;
        replaced = true;
      }
    if (!replaced) current->Entries.push_back({key, value});
  }
}

std::string TIniFile::Text() const {
  std::string out;
  for (const TSection& s : Sections) {
    // A blank line separates sections, and a section with no entries still gets its header.
    if (!out.empty()) out += "\r\n";
    out += "[" + s.Name + "]\r\n";
    for (const TEntry& e : s.Entries) out += e.Key + "=" + e.Value + "\r\n";
  }
  return out;
}

bool TIniFile::Save(const std::string& fileName) const {
  const std::string text = Text();
  // ReplaceFile gives 0 on success; the writer returns errno when WriteAll fails, so that failure
  // makes Save return false.
  return ReplaceFile(fileName, [&](int fd) { return WriteAll(fd, text) ? 0 : errno; }) == 0;
}

// Gives the first matching key of the first matching section, or null when either is missing.
const TIniFile::TEntry* TIniFile::Find(const std::string& section, const std::string& key) const {
  for (const TSection& s : Sections)
    if (SameText(s.Name, section))
      for (const TEntry& e : s.Entries)
        if (SameText(e.Key, key)) return &e;
  return nullptr;
}

TIniFile::TSection& TIniFile::Section(const std::string& name) {
  for (TSection& s : Sections)
    if (SameText(s.Name, name)) return s;
  Sections.push_back({name, {}});
  return Sections.back();
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  return Find(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  const TEntry* e = Find(section, key);
  return e ? e->Value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const TEntry* e = Find(section, key);
  int v = 0;
  // A value that ParseInt rejects counts as missing and gives the default.
  return e && ParseInt(e->Value, v) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  const TEntry* e = Find(section, key);
  int v = 0;
  // Booleans are stored as integers: any non-zero number is true, and text such as "true" fails to
  // parse and gives the default.
  return e && ParseInt(e->Value, v) ? v != 0 : def;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  const TEntry* e = Find(section, key);
  double v = 0;
  return e && ParseDouble(e->Value, v) ? v : def;
}

std::vector<std::string> TIniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(Sections.size());
  for (const TSection& s : Sections) names.push_back(s.Name);
  return names;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  TSection& s = Section(section);
  for (TEntry& e : s.Entries)
    if (SameText(e.Key, key)) {
      e.Value = value;
      return;
    }
  s.Entries.push_back({key, value});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  // Written with 15 significant digits through FormatGeneral.
  WriteString(section, key, FormatGeneral(value, 15));
}

void TIniFile::EraseSection(const std::string& section) {
  for (auto it = Sections.begin(); it != Sections.end(); ++it)
    if (SameText(it->Name, section)) {
      // Only the first matching section is erased; SetText and Section never create a second
      // section of the same name.
      Sections.erase(it);
      return;
    }
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  for (TSection& s : Sections)
    if (SameText(s.Name, section))
      std::erase_if(s.Entries, [&](const TEntry& e) { return SameText(e.Key, key); });
}

}  // namespace nimb
