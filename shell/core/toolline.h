// One line of the tool file: the 19 stored fields of a tool, how they are
// written and how they are read back. Model file.
//
// A line is the fields in the order below, each followed by " , ". Texts
// have their commas written as blanks and "?" when empty; numbers are
// decimal, the rectangle in the order left, right, top, bottom.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ToolLine {
  std::string name;                                       // 0
  std::string program;                                    // 1
  std::string directory;                                  // 2
  std::string arguments;                                  // 3
  std::int16_t x = 0;                                     // 4
  std::int16_t y = 0;                                     // 5
  std::uint16_t desk = 0;                                 // 6
  std::uint16_t kind = 0;                                 // 7
  std::uint16_t display = 0;                              // 8
  std::int16_t left = 0, right = 0, top = 0, bottom = 0;  // 9-12
  std::uint16_t parentDesk = 0;  // 13: the parent of `desk`, 1 for the top desk
  std::string image;             // 14: the picture's image name, empty for a built-in one
  std::string notesFile;         // 15
  std::string notesProgram;      // 16
  std::string helpFile;          // 17
  std::string helpProgram;       // 18

  // Set on reading: a number field held bytes that belong to no number
  // (a damaged file, not a hand edit), so the numbers cannot be trusted.
  bool damaged = false;
  // The line as it was read, without its line end: what is written back
  // when no tool could be made of it.
  std::string text;
};

constexpr int kToolLineFields = 19;
// The longest line the reader takes whole: bytes before the line feed,
// a carriage return included.
constexpr std::size_t kToolLineLimit = 383;
// Longest texts kept on reading.
constexpr std::size_t kLineNameMax = 29;
constexpr std::size_t kLineTextMax = 79;
constexpr std::size_t kLineImageMax = 29;

// The line without its line end. The result, with the carriage return the
// file adds, always fits kToolLineLimit, so a reader never cuts a line this
// writer made. When the fields would not fit, texts give way in this order
// until the line fits: the help program, the notes program, the help file
// and the notes file are left out whole (the shell then falls back to its
// defaults for them); then the arguments, the directory and the program
// lose characters from their ends. Every text is also kept to its reading
// limit, and line breaks in a text are written as blanks.
std::string FormatToolLine(const ToolLine& line);

// The fields of a line with its texts seen where they already are (a
// tool's record, a ToolLine): what a save writes from, so that no text is
// copied on the way to the file.
struct ToolLineView {
  std::string_view name, program, directory, arguments;
  std::int16_t x = 0, y = 0;
  std::uint16_t desk = 0, kind = 0, display = 0;
  std::int16_t left = 0, right = 0, top = 0, bottom = 0;
  std::uint16_t parentDesk = 0;
  std::string_view image, notesFile, notesProgram, helpFile, helpProgram;
};
ToolLineView ViewOfLine(const ToolLine& line);

// Appends to `out` what FormatToolLine makes of the same fields.
void AppendToolLine(std::string& out, const ToolLineView& line);

// Reads the fields of a line (with or without its carriage return). Missing
// fields stay 0 or empty; texts longer than their limit are cut; numbers are
// taken modulo 2^16. A text read as "?..." is empty, except the arguments,
// which are empty only when exactly "?", so the "??" prompt survives. A NUL
// byte in a text reads as a blank, since it would end the text early. A
// number field holding anything but blanks, a sign and digits marks the
// line `damaged`. Always 1.
int ParseToolLine(std::string_view line, ToolLine& out);

// How the line reader gets its bytes: `Fill` gives the next run of them,
// empty at the end of the file or on a read error. The reader takes them a
// run at a time, so that a long file costs a search per line, not a call
// per byte.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::string_view Fill() = 0;

 private:
  friend int ReadLine(std::string& line, std::size_t limit, ByteSource& source);
  std::string_view pending_;
};

class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string_view text) : text_(text) {}
  std::string_view Fill() override {
    std::string_view all = text_;
    text_ = {};
    return all;
  }

 private:
  std::string_view text_;
};

// Reads one line into `line` (without its line feed; a carriage return
// stays). A line longer than `limit` keeps its first `limit` bytes and the
// rest of it is passed over, so that a tail is never read as a tool of its
// own. A last line without a line feed is still a line. 1 when a line was
// read, 0 at the end of the file.
int ReadLine(std::string& line, std::size_t limit, ByteSource& source);
