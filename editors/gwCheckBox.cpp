#include "editors/gwCheckBox.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// A decimal number at Pos within the 32-bit range; Pos moves past it.
bool ReadNumber(const String& S, size_t& Pos, Integer& Number) {
  const size_t Start = Pos;
  Int64 Value = 0;
  while (Pos < S.size() && IsDigit(S[Pos])) {
    Value = Value * 10 + (S[Pos] - '0');
    if (Value > std::numeric_limits<Integer>::max()) return false;
    ++Pos;
  }
  Number = Integer(Value);
  return Pos > Start;
}

// Exactly Count characters from Pos; Pos moves past them.
bool ReadCharacters(const String& S, size_t& Pos, Integer Count, String& Text) {
  const size_t Start = Pos;
  for (Integer I = 0; I < Count; ++I) {
    if (Pos >= S.size()) return false;
    Pos = Utf8NextChar(S, Pos);
  }
  Text = S.substr(Start, Pos - Start);
  return true;
}

void AppendCaption(String& Value, const String& Caption) {
  Value += IntToStr(Integer(Utf8Length(Caption))) + ":" + Caption;
}

String EncodeCaptions(const TgwCheckStates& States, const IgwCheckItems& Items) {
  String Grayed, Checked;
  for (Integer I = 0; I < Integer(States.size()); ++I) {
    if (States[I] == cbsGrayed) AppendCaption(Grayed, Items.CheckItemCaption(I));
    if (States[I] == cbsChecked) AppendCaption(Checked, Items.CheckItemCaption(I));
  }
  return Checked.empty() ? Grayed : Grayed + ";" + Checked;
}

String EncodeIndices(const TgwCheckStates& States) {
  String Grayed, Checked;
  for (Integer I = 0; I < Integer(States.size()); ++I) {
    String& List = States[I] == cbsGrayed ? Grayed : Checked;
    if (States[I] == cbsUnchecked) continue;
    if (!List.empty()) List += ",";
    List += IntToStr(I);
  }
  return Checked.empty() ? Grayed : Grayed + ";" + Checked;
}

// Length-prefixed captions one after another; a ";" between two of them
// turns grayed into checked, so a ";" inside a caption is just a character.
// Items sharing a caption take the states in their order.
bool DecodeCaptions(const String& S, const IgwCheckItems& Items, TgwCheckStates& States) {
  std::vector<bool> Taken(States.size(), false);
  TgwCheckBoxState Section = cbsGrayed;
  size_t Pos = 0;
  while (Pos < S.size()) {
    if (S[Pos] == ';' && Section == cbsGrayed) {
      Section = cbsChecked;
      ++Pos;
      continue;
    }
    Integer Length;
    String Caption;
    if (!ReadNumber(S, Pos, Length) || Pos >= S.size() || S[Pos++] != ':' ||
        !ReadCharacters(S, Pos, Length, Caption))
      return false;
    Integer Found = -1;
    for (Integer I = 0; I < Integer(States.size()) && Found < 0; ++I)
      if (!Taken[I] && Items.CheckItemCaption(I) == Caption) Found = I;
    if (Found < 0) return false;
    Taken[Found] = true;
    States[Found] = Section;
  }
  return true;
}

bool DecodeIndices(const String& S, TgwCheckStates& States) {
  TgwCheckBoxState Section = cbsGrayed;
  size_t Pos = 0;
  while (Pos < S.size()) {
    if (S[Pos] == ';' && Section == cbsGrayed) {
      Section = cbsChecked;
      ++Pos;
      continue;
    }
    Integer Index;
    if (!ReadNumber(S, Pos, Index) || Index >= Integer(States.size())) return false;
    States[Index] = Section;
    if (Pos < S.size() && S[Pos] == ',') ++Pos;
  }
  return true;
}

bool IntegerOfValue(const Variant& Value, Int64& Bits) {
  if (VarIsNull(Value)) {
    Bits = 0;
    return true;
  }
  if (VarIsStr(Value)) return TryStrToInt64(VarToStr(Value), Bits);
  if (!VarIsNumeric(Value) && !VarIsType(Value, varDate)) return false;
  if (VarIsType(Value, varBoolean)) return false;
  try {
    Bits = Value.AsInt64();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool DecodeStatesString(const String& S, TgwCheckStates& States) {
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '2') return false;
    if (I < States.size()) States[I] = TgwCheckBoxState(S[I] - '0');
  }
  return true;
}

bool DecodeInto(const Variant& Value, const IgwCheckItems& Items, TgwCheckStatesValueFormat Format,
                TgwCheckStates& States) {
  if (Format == cvfInteger) {
    Int64 Bits;
    if (!IntegerOfValue(Value, Bits)) return false;
    for (Integer I = 0; I < Integer(States.size()) && I < 64; ++I)
      if (Bits & (Int64(1) << I)) States[I] = cbsChecked;
    return true;
  }
  if (VarIsNull(Value)) return true;
  if (!VarIsStr(Value)) return false;
  const String S = VarToStr(Value);
  switch (Format) {
  case cvfCaptions:
    return DecodeCaptions(S, Items, States);
  case cvfIndices:
    return DecodeIndices(S, States);
  default:
    return DecodeStatesString(S, States);
  }
}

} // namespace

void gwEncodeCheckStates(const TgwCheckStates& AStates, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, Variant& AValue) {
  switch (AFormat) {
  case cvfCaptions:
    AValue = EncodeCaptions(AStates, AItems);
    break;
  case cvfIndices:
    AValue = EncodeIndices(AStates);
    break;
  case cvfInteger: {
    Int64 Bits = 0;
    for (Integer I = 0; I < Integer(AStates.size()) && I < 64; ++I)
      if (AStates[I] == cbsChecked) Bits |= Int64(1) << I;
    AValue = Bits;
    break;
  }
  case cvfStatesString: {
    String S;
    for (TgwCheckBoxState State : AStates)
      S += char('0' + Integer(State));
    AValue = S;
    break;
  }
  }
}

bool gwDecodeCheckStates(const Variant& AValue, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, TgwCheckStates& AStates) {
  AStates.assign(size_t(std::max<Integer>(AItems.CheckItemCount(), 0)), cbsUnchecked);
  if (DecodeInto(AValue, AItems, AFormat, AStates)) return true;
  AStates.assign(AStates.size(), cbsUnchecked);
  return false;
}

bool gwIsEmptyVariant(const Variant& AValue) {
  return VarIsNull(AValue) || VarIsEmpty(AValue);
}

bool gwIsIntegerText(const String& AText) {
  Integer Value;
  const String S = Trim(AText);
  return !S.empty() && TryStrToInt(S, Value);
}

bool gwIsFloatText(const String& AText) {
  const String S = Trim(AText);
  if (S.empty()) return false;
  bool SeparatorSeen = false;
  for (size_t I = 0; I < S.size(); ++I) {
    if (IsDigit(S[I])) continue;
    if (S[I] == '-' && I == 0) continue;
    if (S[I] == FormatSettings.DecimalSeparator && !SeparatorSeen) {
      SeparatorSeen = true;
      continue;
    }
    return false;
  }
  Extended Value;
  return TryStrToFloat(S, Value, FormatSettings) && std::fabs(Value) <= 1.7e308L;
}
