#include "platform/rtl/Files.h"

#include <cstdio>
#include <unistd.h>

bool RenameFile(const String& OldName, const String& NewName) {
  return std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

bool DeleteFile(const String& FileName) {
  return ::unlink(FileName.c_str()) == 0;
}
