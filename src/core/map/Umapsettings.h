// The map's share of the project settings file: the display options
// ("Map"), whether the backdrop is shown and how ("Backdrop"), and the
// legends with their colours, frames and places ("Legends"). Reading keeps
// what the file does not say; a number out of its range takes the default.
#pragma once

namespace nimb {

class TIniFile;
struct TMapOptions;
struct TMapThemes;
struct TMapBackDrop;

void WriteMapSettings(TIniFile& ini, const TMapOptions& options, const TMapThemes& themes,
                      const TMapBackDrop& backdrop);
void ReadMapSettings(const TIniFile& ini, TMapOptions& options, TMapThemes& themes, TMapBackDrop& backdrop);

}  // namespace nimb
