#pragma once
// The standard edit mask: the classic picture syntax (digits, letters, any
// character, literals, case markers, the ";0"/";1" value-literal switch and the
// blank character) compiled into one item per position of the shown text.
// Positions count characters: texts are UTF-8 and no character is split.

#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

class TgwStandardMaskCustomItem {
public:
  virtual ~TgwStandardMaskCustomItem() = default;
  // Whether the position takes Ch; an editable position also converts Ch in
  // place to its case, whether it takes it or not.
  virtual bool Accepts(char32_t& Ch) const = 0;
};

class TgwStandardMaskLiteralItem : public TgwStandardMaskCustomItem {
public:
  explicit TgwStandardMaskLiteralItem(char32_t ALiteralChar) : LiteralChar(ALiteralChar) {}
  bool Accepts(char32_t& Ch) const override { return Ch == LiteralChar; }
  char32_t LiteralChar;
};

enum : Byte { smcUpper = 0, smcLower = 1, smcUnchanged = 2 };

// Base of the editable positions.
class TgwStandardMaskManyItem : public TgwStandardMaskCustomItem {
public:
  TgwStandardMaskManyItem(Byte ACaseMode, bool AOptional)
      : CaseMode(ACaseMode), Optional(AOptional) {}
  bool Accepts(char32_t& Ch) const final;
  Byte CaseMode;
  bool Optional;

protected:
  virtual bool Takes(char32_t Ch) const = 0;
};

class TgwStandardMaskAlphaItem : public TgwStandardMaskManyItem {
public:
  using TgwStandardMaskManyItem::TgwStandardMaskManyItem;

protected:
  bool Takes(char32_t Ch) const override;
};

class TgwStandardMaskAlphaNumericItem : public TgwStandardMaskManyItem {
public:
  using TgwStandardMaskManyItem::TgwStandardMaskManyItem;

protected:
  bool Takes(char32_t Ch) const override;
};

class TgwStandardMaskASCIIItem : public TgwStandardMaskManyItem {
public:
  using TgwStandardMaskManyItem::TgwStandardMaskManyItem;

protected:
  bool Takes(char32_t) const override { return true; }
};

class TgwStandardMaskNumericItem : public TgwStandardMaskManyItem {
public:
  using TgwStandardMaskManyItem::TgwStandardMaskManyItem;

protected:
  bool Takes(char32_t Ch) const override;
};

class TgwStandardMaskNumericSymbolItem : public TgwStandardMaskManyItem {
public:
  using TgwStandardMaskManyItem::TgwStandardMaskManyItem;

protected:
  bool Takes(char32_t Ch) const override;
};

class TgwStandardMask {
public:
  TgwStandardMask() = default;
  TgwStandardMask(const TgwStandardMask&) = delete;
  TgwStandardMask& operator=(const TgwStandardMask&) = delete;

  // Date and time separators come from the locale at this moment.
  void Compile(const String& AMask);
  void ClearMask();

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError for a bad index.
  TgwStandardMaskCustomItem* ItemAt(Integer Index) const;
  const String& Mask() const { return FMask; }

  // The blank of an editable position.
  char32_t PlaceholderChar = '_';
  // A position's own blank in place of PlaceholderChar until the next
  // Compile. A NUL blank ends the shown text there, as the platform edit's
  // text ends at a NUL.
  void SetPlaceholderAt(Integer Index, char32_t Ch);
  char32_t PlaceholderAt(Integer Index) const;
  // The mask began with '!': FormatText fills from the right end.
  bool FillFromRight = false;
  // Literal characters belong to the value text.
  bool KeepLiterals = true;

  // The shown text of an empty entry.
  void EmptyTemplate(String& Text) const;
  // The value text of an empty entry.
  void EmptyValueText(String& Text) const;
  // The value text of a shown text (blanks become spaces; an own blank the
  // position accepts stays).
  void ToValueText(const String& Shown, String& Value) const;
  // Whether Text fills the mask; converts the case of editable positions in Text.
  bool IsComplete(String& Text) const;
  // Lays Text over the empty template. KeepConverted stores the characters as
  // their positions convert them; AllPositions lets literal positions take
  // characters even when the value text holds no literals.
  void FormatText(String& Text, bool KeepConverted, bool AllPositions) const;

private:
  void TakeFillFlag(String& Mask);
  void ParseItems(const String& Mask);
  // Whether ToValueText reads the shown character at Index as a blank.
  bool ReadsAsBlank(size_t Index, char32_t Ch) const;
  // The empty template with every position, NUL blanks included.
  std::vector<char32_t> FullTemplate() const;

  std::vector<std::unique_ptr<TgwStandardMaskCustomItem>> FItems;
  std::vector<char32_t> FPlaceholders; // per position; 0xFFFFFFFF: PlaceholderChar
  String FMask;
};
