/*
 * Builds an error box's text, and whether the error is fatal, from a message id and the texts the
 * caller supplies, without calling the platform.
 */
#include "shell/core/errtext.h"

#include "common/textfmt.h"

const char* const kLowMemoryText = "Windows is low on memory.\nTry ending one of your programs.";

bool IsTableMessage(int id) {
  return (id >= IDS_MSG_FIRST && id <= IDS_MSG_LAST) ||
         (id >= IDS_MSG_NOT_FOR_DIRECTORY && id <= IDS_MSG_TREE_INTO_ITSELF);
}

ErrorBoxText ComposeErrorText(int id, const char* source, int line,
                              const std::optional<std::string>& tableText, unsigned lastError,
                              const std::string& description) {
  ErrorBoxText box;
  bool undefined = !IsTableMessage(id);
  // The text falls back in order: the table's text, then the fixed low-memory text, then "Error N,
  // undefined.". An id of 5000 gives "Error 5000, undefined." followed by the source file and
  // line.
  if (!undefined && tableText && !tableText->empty()) {
    box.text = *tableText;
  } else if (id == IDS_MSG_LOW_MEMORY) {
    box.text = kLowMemoryText;
  } else {
    box.text = FormatText("Error %d, undefined.", id);
  }
  if (lastError != 0 && id == IDS_MSG_DOS_ERROR) box.text += FormatText("\n%s", description);
  // Undefined, panic and assertion ids add the source file and line. Of these, only panic and
  // assertion ids are fatal.
  if (undefined || id == IDS_MSG_PANIC || id == IDS_MSG_ASSERTION)
    box.text += FormatText("\n\n(Source File: %s, Line %d)", source, line);
  box.fatal = id == IDS_MSG_PANIC || id == IDS_MSG_ASSERTION;
  return box;
}
