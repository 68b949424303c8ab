#pragma once
// The check box editor's shared parts: check states, their encodings into
// one edit value, and the value tests of the check editors.

#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

GW_ENUM(TgwCheckBoxState, cbsUnchecked, cbsChecked, cbsGrayed);
GW_ENUM(TgwCheckBoxNullValueShowingStyle, nssUnchecked, nssInactive, nssGrayedChecked);
GW_ENUM(TgwCheckStatesValueFormat, cvfCaptions, cvfIndices, cvfInteger, cvfStatesString);
using TgwCheckStates = std::vector<TgwCheckBoxState>;

// The items whose states are encoded: a count and a caption each.
class IgwCheckItems {
public:
  virtual ~IgwCheckItems() = default;
  virtual Integer CheckItemCount() const = 0;
  virtual String CheckItemCaption(Integer Index) const = 0;
};

void gwEncodeCheckStates(const TgwCheckStates& AStates, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, Variant& AValue);
// Answers false, with every item unchecked, for a value that fits neither
// the format nor the items.
bool gwDecodeCheckStates(const Variant& AValue, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, TgwCheckStates& AStates);

bool gwIsEmptyVariant(const Variant& AValue);
bool gwIsIntegerText(const String& AText);
// Digits, the locale's decimal separator at most once and a leading minus.
bool gwIsFloatText(const String& AText);
