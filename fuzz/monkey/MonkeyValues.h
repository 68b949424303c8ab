#pragma once
// Values a program sets through code: under an editor, in a host's cell, in
// a table's field; of every kind an editor meets, and some it should refuse.

#include <cstdint>
#include <string>

#include "platform/rtl/Variants.h"

Variant MonkeyValue(std::uint8_t Choice);
std::string MonkeyValueName(std::uint8_t Choice);
String MonkeyCaption(std::uint8_t Choice);
