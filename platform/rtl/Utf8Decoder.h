#pragma once
// The one UTF-8 decoder that every count of characters uses (the string
// functions, the text measuring and drawing, the library's row breaking), so
// that a measure and its caller always agree on how many characters a text
// holds. A byte that starts no well-formed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF) is a
// character of its own.

#include <cstddef>

// Bytes of the well-formed sequence at P (at most Left bytes), 0 when the
// bytes there are not one.
std::size_t Utf8SequenceLength(const unsigned char* P, std::size_t Left);
// Bytes of the character at Text[ByteIndex] of a Size-byte text (0 at or
// past the end, 1 for a byte that starts no well-formed sequence).
std::size_t Utf8CharLength(const char* Text, std::size_t Size, std::size_t ByteIndex);
// Size less a sequence that the count cut short at the end (a lead byte and
// only continuation bytes after it, too few of them): the bytes that hold
// whole characters.
std::size_t Utf8WholeLength(const char* Text, std::size_t Size);
