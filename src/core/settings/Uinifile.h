// Initialisation-format settings files: sections in brackets holding
// key=value lines. Section and key names compare without regard to letter
// case; a missing key yields the caller's default.
#pragma once

#include <string>
#include <vector>

namespace nimb {

class TIniFile {
 public:
  TIniFile() = default;
  // Reads the file when it exists; a missing or unreadable file is empty.
  explicit TIniFile(const std::string& fileName);

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  double ReadFloat(const std::string& section, const std::string& key, double def) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // The names of the sections, in file order.
  std::vector<std::string> SectionNames() const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void WriteFloat(const std::string& section, const std::string& key, double value);
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

  std::string Text() const;
  void SetText(const std::string& text);
  // Writes the file safely (ReplaceFile): never half-written, through links.
  bool Save(const std::string& fileName) const;

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };
  const TEntry* Find(const std::string& section, const std::string& key) const;
  TSection& Section(const std::string& name);

  std::vector<TSection> Sections;
};

}  // namespace nimb
