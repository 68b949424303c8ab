#pragma once
// What a user may leave on the clipboard before pasting: odd text (broken
// UTF-8, NULs, 100,000 characters, each kind of line break, Cyrillic,
// numbers and dates) and pictures, good and broken.

#include <cstdint>
#include <string>

std::string MonkeyClipboardName(std::uint8_t Choice);
void MonkeyFillClipboard(std::uint8_t Choice);
