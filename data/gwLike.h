#pragma once
// LIKE matching, the captions a LIKE pattern reads as, and the lookup every
// filter caption goes through.
//
// Matching is case-sensitive (callers upper-case both sides for a
// case-insensitive test). The any-run wildcard matches zero or more
// characters anywhere in the pattern, the one-character wildcard exactly one
// character (a whole UTF-8 sequence), every other pattern byte itself.

#include <cstddef>

#include "platform/rtl/ResStrings.h"
#include "platform/rtl/Types.h"

class Variant;

bool gwMatchLike(const String& Text, const String& Pattern, char AnyRunWildcard = '%',
                 char OneCharWildcard = '_');
// The matcher on raw buffers: iterative, allocation-free; backtracks only to
// the last any-run wildcard, so patterns with many wildcards stay fast.
bool gwMatchLikeCore(const char* Text, std::size_t TextLength, const char* Pattern,
                     std::size_t PatternLength, char AnyRunWildcard, char OneCharWildcard);

// Every run of Ch in S becomes a single Ch.
void gwCollapseDoubledChar(String& S, char Ch);

// What a LIKE pattern reads as, by its wildcards at the ends.
enum TgwLikeKind : Integer {
  lkLike = 0,       // no wildcard at either end (or a text shorter than 2)
  lkBeginsWith = 1, // trailing wildcard only
  lkEndsWith = 2,   // leading wildcard only
  lkContains = 3    // both
};
// Collapses runs of Wildcard, then (for texts of 2 bytes or more) removes a
// leading and a trailing Wildcard and tells which were there.
TgwLikeKind gwStripLikeWildcards(String& S, char Wildcard);

// The caption of the like (or, with Negated, the not-like) operator for the
// condition value's text: "begins with", "does not contain", "like"...
String gwLikeOperatorCaption(const String& ValueText, char PercentWildcard, bool Negated);

// The filter caption hook: when set, every filter caption is read through it
// (the editor framework's start-up installs gwLoadLocalizedString); when
// clear, the string table is read directly.
using TgwFilterCaptionHook = void (*)(PResStringRec Record, String& Text);
extern TgwFilterCaptionHook gwFilterCaptionHook;

void gwLoadFilterCaption(PResStringRec Record, String& Text);
String gwLoadFilterCaption(PResStringRec Record);

// The caption "blank" for Null, otherwise the value's string form.
String gwFilterValueToText(const Variant& Value);
