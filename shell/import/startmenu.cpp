/*
 * Turns shortcuts that have already been read into the group-file model. It checks ".lnk" names,
 * takes a desk's name from a folder path, and fits long paths into a tool's 79-character fields.
 */
#include "shell/import/startmenu.h"

#include "common/textfmt.h"

namespace {

constexpr std::string_view kShortcutSuffix = ".lnk";

// Only A-Z is folded, so `suffix` must be lower case: "NOTEPAD.LNK" matches ".lnk".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  std::string_view tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// The long form when it fits, else the short form when that fits, else the
// long form cut: a cut path names nothing, but neither would a dropped one.
std::string Fitted(const std::string& longForm, const std::string& shortForm) {
  // For example, a 90-character target with a 40-character short form gives the short form. With
  // no short form, it gives the first 79 characters.
  if (longForm.size() <= kShortcutFieldLimit) return longForm;
  if (!shortForm.empty() && shortForm.size() <= kShortcutFieldLimit) return shortForm;
  return CopyLimited(longForm, kShortcutFieldLimit);
}

}  // namespace

bool IsShortcutName(std::string_view fileName) {
  // The strict ">" rejects a bare ".lnk".
  return fileName.size() > kShortcutSuffix.size() && EndsWithNoCase(fileName, kShortcutSuffix);
}

std::string FolderDeskName(std::string_view folderPath) {
  // Trailing separators are stripped first, so "C:\Menu\Games\" gives "Games".
  while (!folderPath.empty() && (folderPath.back() == '\\' || folderPath.back() == '/'))
    folderPath.remove_suffix(1);
  std::size_t sep = folderPath.find_last_of("\\/:");
  std::string_view name = sep == std::string_view::npos ? folderPath : folderPath.substr(sep + 1);
  return CopyLimited(name, kGroupNameLimit);
}

GroupItem ItemOfShortcut(const Shortcut& shortcut) {
  GroupItem item;
  std::string_view name = shortcut.fileName;
  // "Notepad.lnk" becomes the tool name "Notepad".
  if (IsShortcutName(name)) name.remove_suffix(kShortcutSuffix.size());
  item.name = CopyLimited(name, kItemNameLimit);
  item.program = Fitted(shortcut.target, shortcut.shortTarget);
  item.directory = Fitted(shortcut.directory, shortcut.shortDirectory);
  item.arguments = CopyLimited(shortcut.arguments, kShortcutFieldLimit);
  item.keepCase = true;
  return item;
}

GroupFile GroupOfFolder(const StartMenuFolder& folder) {
  GroupFile group;
  group.name = FolderDeskName(folder.path);
  for (const Shortcut& s : folder.shortcuts)
    if (!s.target.empty()) group.items.push_back(ItemOfShortcut(s));
  return group;
}
