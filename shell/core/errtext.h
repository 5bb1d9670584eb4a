// How an error box's text is put together from a message id. Model file:
// the platform supplies the table text and the error description.
#pragma once
#include <optional>
#include <string>

constexpr int kFirstMessageId = 1000;
constexpr int kLastMessageId = 1036;
// The messages the shell names in its code (the texts are its string table's).
constexpr int kMsgPanic = 1000;
constexpr int kMsgAssertion = 1001;
constexpr int kMsgDosError = 1002;
constexpr int kMsgPrivateMemory = 1004;
constexpr int kMsgDeskInsideItself = 1007;
constexpr int kMsgNoWindow = 1008;
constexpr int kMsgMissingArguments = 1009;
constexpr int kMsgLowMemory = 1010;
constexpr int kMsgTrashOff = 1011;
constexpr int kMsgRemoveRoot = 1012;
constexpr int kMsgNoIntro = 1015;
constexpr int kMsgBasicDesk = 1016;
constexpr int kMsgRenameRoot = 1017;
constexpr int kMsgDesksCorrupt = 1018;
constexpr int kMsgCopyOntoItself = 1020;
constexpr int kMsgNoFont = 1022;
constexpr int kMsgBadImage = 1024;
constexpr int kMsgDropRefused = 1028;
constexpr int kMsgInvalidFileName = 1031;
constexpr int kMsgDuplicateName = 1032;
constexpr int kMsgTooManyTools = 1036;

// The low-memory text must show even when the string table cannot be read.
extern const char* const kLowMemoryText;

struct ErrorBoxText {
  std::string text;
  bool fatal = false;  // the shell ends in order after the box
};

// tableText: the message's text as loaded from the table, or nothing when it
// could not be loaded. lastError and description: the last error number and
// the platform's description of it (used only by message 1002).
ErrorBoxText ComposeErrorText(int id, const char* source, int line,
                              const std::optional<std::string>& tableText, unsigned lastError,
                              const std::string& description);
