// How an error box's text is put together from a message id. Model file:
// the platform supplies the table text and the error description.
#pragma once
#include <optional>
#include <string>

// The message ids, named where the string table gets them.
#include "shell/resources/resource.h"

// The low-memory text must show even when the string table cannot be read.
extern const char* const kLowMemoryText;

struct ErrorBoxText {
  std::string text;
  bool fatal = false;  // the shell ends in order after the box
};

// Whether the string table holds a message of that id: the table of
// 1000-1036 and the directory messages added after it.
bool IsTableMessage(int id);

// tableText: the message's text as loaded from the table, or nothing when it
// could not be loaded. lastError and description: the last error number and
// the platform's description of it (used only by message 1002).
ErrorBoxText ComposeErrorText(int id, const char* source, int line,
                              const std::optional<std::string>& tableText, unsigned lastError,
                              const std::string& description);
