#pragma once
// Renaming and deleting files by name.

#include "platform/rtl/Types.h"

// False, with errno set, when the file cannot be renamed; an existing
// NewName is replaced.
bool RenameFile(const String& OldName, const String& NewName);
// False, with errno set, when the file cannot be deleted.
bool DeleteFile(const String& FileName);
