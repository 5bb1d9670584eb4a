// A stand-in for the icon library archives (QXF_16.EXE, QXF_256.EXE) in
// tests: it takes "-e" followed by the target directory, as the real ones
// do, appends its arguments to the file named by QXF_STANDIN_LOG (one a
// line, then "--"), and ends with the code in QXF_STANDIN_EXIT (default 0).
// Without "-e<directory>" it ends with 2, when the directory is missing
// with 3.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (const char* log = std::getenv("QXF_STANDIN_LOG")) {
    if (std::FILE* f = std::fopen(log, "ab")) {
      for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fputs("--\n", f);
      std::fclose(f);
    }
  }
  if (argc < 2 || std::string(argv[1]).compare(0, 2, "-e") != 0 || argv[1][2] == '\0') return 2;
  std::string dir = argv[1] + 2;
#ifndef _WIN32
  for (char& c : dir)
    if (c == '\\') c = '/';
#endif
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != S_IFDIR) return 3;
  const char* code = std::getenv("QXF_STANDIN_EXIT");
  return code ? std::atoi(code) : 0;
}
