#pragma once
// The format controller: turns the locale's date, time and currency settings
// into the display formats and edit masks of the date, time and currency
// editors, and tells its listeners when the regional settings or the system
// time change.

#include <array>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Types.h"
#include "platform/windows/WinTypes.h"

struct TMessage;
class TWMSettingChange;

// Kinds of the tokens of a date or time format.
enum TgwDateTimeFormatItemKind : Byte {
  dtfkLiteral = 0,
  dtfkYear = 1,          // "YY" or "YYYY"
  dtfkMonth = 2,         // "M" .. "MMMM"
  dtfkDay = 3,           // "D" .. "DDDD"
  dtfkHour = 4,          // "12" or "24", then "H" or "HH"
  dtfkMinute = 5,        // "N" or "NN"
  dtfkSecond = 6,        // "S" or "SS"
  dtfkMillisecond = 7,   // "Z" .. "ZZZ"
  dtfkAmPm = 8,          // "AM/PM", "A/P" or "AMPM"
  dtfkDateSeparator = 9, // no text
  dtfkTimeSeparator = 10 // no text
};
inline constexpr Integer gwDateTimeFormatItemKindCount = 11;

struct TgwDateTimeFormatItem {
  Byte Kind = dtfkLiteral;
  String Text;
};

struct TgwDateTimeFormatInfo {
  std::array<bool, gwDateTimeFormatItemKindCount> Defined{}; // an item of the kind was added
  std::vector<TgwDateTimeFormatItem> Items;
};

// One token of a masked text, as ItemAtPosition finds it.
struct TgwDateTimeFormatItemPosition {
  Byte Kind = dtfkLiteral;
  Integer Start = 0; // 1-based
  Integer Width = 0;
  Byte AmPmStyle = 0; // 0 "A/P", 1 "AM/PM", 2 the locale's strings
};

// Splits a date-time format into tokens; false (and no items) when the
// format holds a token the masks cannot express (an era).
bool gwTokenizeDateTimeFormat(const String& Format, TgwDateTimeFormatInfo& Info);

// Text the regular-expression engine reads literally: runs in '...', each
// apostrophe as \'.
String gwRegExprLiteral(const String& Text);

// Told that the formats were rebuilt after a change of the regional settings.
class IgwFormatControllerListener : public virtual IInterface {
  GW_INTERFACE("{A7F2F6D3-1A7D-4295-A6E6-9297BD83D0DE}")
  virtual void LocaleFormatsChanged() = 0;
};

// Listeners that also support this interface are told of system time changes.
class IgwTimeChangeListener : public virtual IInterface {
  GW_INTERFACE("{5E33A2A7-0C77-415F-A359-112103E54937}")
  virtual void TimeChanged() = 0;
};

class TgwFormatController : public TObject {
  GW_CLASS(TgwFormatController, TObject)

public:
  TgwFormatController();
  ~TgwFormatController() override;

  // The hidden window's messages, answered by the class table: an "intl"
  // settings change (while the application updates its format settings) and
  // a time change; the rest go to the default window procedure.
  virtual void HandleFormatWindowMessage(TMessage& Message);
  void DefaultHandler(TMessage& Message) override;
  virtual void AddFormatListener(IgwFormatControllerListener* Listener);
  virtual void RemoveFormatListener(IgwFormatControllerListener* Listener);

  // The section "intl" rebuilds every format and tells each listener once
  // (true); any other section is not handled (false).
  bool NotifySettingChange(const String& Section);
  // The system time changed: every listener with the time interface hears it.
  void NotifyTimeChange();
  // Rebuilds every format and mask from the current locale settings.
  void Rebuild();
  // Whether the notification window (while listeners exist) is held.
  HWND NotificationWindow() const { return FWindow; }

  Integer TokenWidth(const TgwDateTimeFormatItem& Item) const;
  Integer MaskedTextLength(const TgwDateTimeFormatInfo& Info) const;
  bool ItemAtPosition(const TgwDateTimeFormatInfo& Info, Integer Pos,
                      TgwDateTimeFormatItemPosition& Found) const;

  const TgwDateTimeFormatInfo& DateFormatInfo() const { return FDateFormatInfo; }
  const TgwDateTimeFormatInfo& TimeFormatInfo() const { return FTimeFormatInfo; }
  const TgwDateTimeFormatInfo& DateTimeFormatInfo() const { return FDateTimeFormatInfo; }
  const String& StandardDateEditMask() const { return FStandardDateEditMask; }
  const String& RegExprDateEditMask() const { return FRegExprDateEditMask; }
  const String& RegExprDateTimeEditMask() const { return FRegExprDateTimeEditMask; }
  const String& StandardDateTimeEditMask() const { return FStandardDateTimeEditMask; }
  const String& MaskedDateDisplayFormat() const { return FMaskedDateDisplayFormat; }
  const String& MaskedDateTimeDisplayFormat() const { return FMaskedDateTimeDisplayFormat; }
  const String& DateEditFormat() const { return FDateEditFormat; }
  const String& CurrencyFormat() const { return FCurrencyFormat; }
  Integer FirstWeekday() const { return FFirstWeekday; } // 0 Sunday .. 6 Saturday
  Integer FirstWeekOfYear() const { return FFirstWeekOfYear; }
  void SetFirstWeekOfYear(Integer Value) { FFirstWeekOfYear = Value; }
  // Date text goes through the platform's own conversion instead of the
  // thread locale's.
  bool UsePlatformDateConversion() const { return FUsePlatformDateConversion; }
  void SetUsePlatformDateConversion(bool Value) { FUsePlatformDateConversion = Value; }

protected:
  void WMWinIniChange(TWMSettingChange& Message);
  void WMTimeChange(TMessage& Message);

private:
  String StandardMask(const TgwDateTimeFormatInfo& Info) const;
  String DateRegExpr(const TgwDateTimeFormatInfo& Info) const;
  String TimeRegExpr(const TgwDateTimeFormatInfo& Info) const;
  String MaskedDisplayFormat(const TgwDateTimeFormatInfo& Info) const;
  Integer AmPmWidth() const;

  TgwDateTimeFormatInfo FDateFormatInfo;
  TgwDateTimeFormatInfo FTimeFormatInfo;
  TgwDateTimeFormatInfo FDateTimeFormatInfo;
  String FStandardDateEditMask;
  String FRegExprDateEditMask;
  String FRegExprDateTimeEditMask;
  String FStandardDateTimeEditMask;
  String FMaskedDateDisplayFormat;
  String FMaskedDateTimeDisplayFormat;
  String FDateEditFormat;
  String FCurrencyFormat;
  Integer FFirstWeekday = 0;
  Integer FFirstWeekOfYear = 0;
  bool FUsePlatformDateConversion = false;
  std::vector<IgwFormatControllerListener*> FListeners; // not owned
  // Hears the settings and time broadcasts while listeners exist.
  HWND FWindow = nullptr;
};

// The one controller, created on first use.
TgwFormatController* gwFormatControllerInstance();
// Frees it; the next use creates a fresh one.
void gwFreeFormatController();
// The unit: nothing to start (the controller comes on first use); its
// finalisation frees the controller.
TUnit gwFormatsUnit();
