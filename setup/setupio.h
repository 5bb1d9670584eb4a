// What the installer needs from the machine: a console that reads single
// keys without echo, files, directories and the start of a program. The
// question flow sees only these interfaces, so that tests can drive it
// with scripted keys and the same flow runs on DOS-like and POSIX hosts.
// Model file.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

// Key codes from SetupConsole::GetKey.
constexpr int kKeyEnd = -1;      // no more input: treated like Ctrl-C
constexpr int kKeyCtrlC = 3;     // break
constexpr int kKeyExtended = 0;  // an extended key: a second code follows
constexpr int kKeyExtended2 = 0xE0;

class SetupConsole {
 public:
  virtual ~SetupConsole() = default;
  // One key, without echo. Extended keys come as kKeyExtended (or
  // kKeyExtended2) followed by a second code.
  virtual int GetKey() = 0;
  virtual void Out(const std::string& text) = 0;
  // The error output (where the descriptions of failed calls go).
  virtual void Err(const std::string& text) = 0;
  // While set, Ctrl-C does not end the program. Returns the previous state.
  virtual bool IgnoreBreak(bool ignore) = 0;
};

class SetupFile {
 public:
  virtual ~SetupFile() = default;
  // Like fread/fwrite: the count of bytes moved; a short write means the
  // disk is full (or the write failed otherwise).
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  virtual std::size_t Write(const void* data, std::size_t size) = 0;
};

enum class OpenMode {
  Read,       // an existing file, for reading
  ReadWrite,  // an existing file, for reading and writing
  Create,     // a new or truncated file, for reading and writing
};

enum class PathKind { None, File, Directory };

class SetupSystem {
 public:
  virtual ~SetupSystem() = default;
  // Paths are written the DOS way ("%s\%s"); a POSIX host maps the
  // backslashes. Null when the file cannot be opened (LastError says why).
  virtual std::unique_ptr<SetupFile> Open(const std::string& path, OpenMode mode) = 0;
  virtual bool Remove(const std::string& path) = 0;
  virtual PathKind Kind(const std::string& path) = 0;
  virtual bool MakeDir(const std::string& path) = 0;
  virtual std::string CurrentDir() = 0;
  // Whether two paths name the same existing directory.
  virtual bool SameDirectory(const std::string& a, const std::string& b) = 0;
  // Starts `program` (a file name in the current directory) with the one
  // argument `argument`, no command interpreter in between, waits for it
  // and returns its exit code; -1 when it could not be started.
  virtual int Run(const std::string& program, const std::string& argument) = 0;
  // The run-time library's description of the last failure.
  virtual std::string LastError() = 0;
};

// Files, directories and errors through the C and C++ standard libraries;
// Run is left to the host.
class StdSystem : public SetupSystem {
 public:
  std::unique_ptr<SetupFile> Open(const std::string& path, OpenMode mode) override;
  bool Remove(const std::string& path) override;
  PathKind Kind(const std::string& path) override;
  bool MakeDir(const std::string& path) override;
  std::string CurrentDir() override;
  bool SameDirectory(const std::string& a, const std::string& b) override;
  std::string LastError() override;

  // The path as the host's file functions want it.
  static std::string HostPath(const std::string& path);
};
