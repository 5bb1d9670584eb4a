// Files and directories of the installer through the standard libraries.
// Model file: the same code serves the Windows program and the native one.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "setup/setupio.h"
#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace {

// Owns the FILE* from Open and closes it on destruction. Copying is deleted so the handle is
// closed exactly once.
class StdFile : public SetupFile {
 public:
  explicit StdFile(std::FILE* f) : f_(f) {}
  ~StdFile() override { std::fclose(f_); }
  StdFile(const StdFile&) = delete;
  StdFile& operator=(const StdFile&) = delete;

  std::size_t Read(void* buffer, std::size_t size) override {
    // Element size 1 makes the return value a byte count. A short count means end of file or an
    // error.
    return std::fread(buffer, 1, size, f_);
  }
  std::size_t Write(const void* data, std::size_t size) override {
    std::size_t n = std::fwrite(data, 1, size, f_);
    // A full disk must show at this write, not at the close nobody checks.
    if (n == size && std::fflush(f_) != 0) return 0;
    // A short fwrite count is passed on as it is. A full write whose flush fails comes back as 0
    // bytes, so the caller still sees a short write.
    return n;
  }

 private:
  std::FILE* f_;
};

}  // namespace

// On Windows the path is returned unchanged. Elsewhere every backslash becomes a slash, so
// "DIR\SUB\F" becomes "DIR/SUB/F".
std::string StdSystem::HostPath(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
#endif
}

std::unique_ptr<SetupFile> StdSystem::Open(const std::string& path, OpenMode mode) {
  // ReadWrite ("r+b") fails when the file is absent, while Create ("w+b") makes or truncates it.
  // Binary mode avoids newline translation.
  const char* how = mode == OpenMode::Read ? "rb" : mode == OpenMode::ReadWrite ? "r+b" : "w+b";
  std::FILE* f = std::fopen(HostPath(path).c_str(), how);
  // On failure, errno is left as fopen set it, for LastError.
  if (!f) return nullptr;
  return std::make_unique<StdFile>(f);
}

bool StdSystem::Remove(const std::string& path) { return std::remove(HostPath(path).c_str()) == 0; }

PathKind StdSystem::Kind(const std::string& path) {
  struct stat st;
  // Any stat failure counts as None, not only a missing path. Anything that is not a directory
  // counts as File.
  if (stat(HostPath(path).c_str(), &st) != 0) return PathKind::None;
  return (st.st_mode & S_IFMT) == S_IFDIR ? PathKind::Directory : PathKind::File;
}

bool StdSystem::MakeDir(const std::string& path) {
#ifdef _WIN32
  return _mkdir(path.c_str()) == 0;
#else
  // The mode 0777 is still reduced by the process umask.
  return mkdir(HostPath(path).c_str(), 0777) == 0;
#endif
}

std::string StdSystem::CurrentDir() {
  char buf[4096];
#ifdef _WIN32
  if (!_getcwd(buf, sizeof buf)) return std::string();
#else
  // A path longer than the 4096-byte buffer makes the call fail and yields an empty string.
  if (!getcwd(buf, sizeof buf)) return std::string();
#endif
  return buf;
}

bool StdSystem::SameDirectory(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The error_code overload does not throw. Because an error gives false, both paths must exist to
  // compare equal.
  bool same = std::filesystem::equivalent(HostPath(a), HostPath(b), ec);
  return !ec && same;
}

// Reads errno, so it is meaningful only right after the failing call.
std::string StdSystem::LastError() { return std::strerror(errno); }
