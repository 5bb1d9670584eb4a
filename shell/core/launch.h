// Starting programs and changing the current drive and directory.
#pragma once
#include <string>

// 1 when the path (which may start with a drive letter and colon) is now the
// current drive and directory; otherwise message 909 and 0.
int EnterDir(const std::string& path);
