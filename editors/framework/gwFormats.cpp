#include "editors/framework/gwFormats.h"
#include "editors/framework/gwCountedUnit.h"

#include <algorithm>
#include <cctype>

#include "data/gwDataUtils.h"
#include "editors/framework/gwDateUtils.h"
#include "platform/classes/Messages.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TgwFormatController) {
  Class.Message(WM_WININICHANGE, &TgwFormatController::WMWinIniChange);
  Class.Message(WM_TIMECHANGE, &TgwFormatController::WMTimeChange);
}

namespace {

// --- Tokenising ---------------------------------------------------------------------------

class TFormatTokenizer {
public:
  explicit TFormatTokenizer(TgwDateTimeFormatInfo& Info) : FInfo(Info) {}

  bool Scan(const String& Format, Integer Depth);
  void FixHour();

private:
  void Add(Byte Kind, const String& Text);
  void AddLiteral(const String& Text) { Add(dtfkLiteral, Text); }
  bool Expand(const String& Format, Integer Depth) { return Scan(Format, Depth + 1); }
  static bool StartsTextAt(const String& S, size_t I, const char* Sub);

  TgwDateTimeFormatInfo& FInfo;
  char FLastLetter = 0;
  Integer FHourItem = -1;
  bool FHourIs12 = false;
};

bool TFormatTokenizer::StartsTextAt(const String& S, size_t I, const char* Sub) {
  for (size_t K = 0; Sub[K]; ++K)
    if (I + K >= S.size() || std::toupper(Byte(S[I + K])) != Sub[K]) return false;
  return true;
}

void TFormatTokenizer::Add(Byte Kind, const String& Text) {
  if (Kind == dtfkLiteral && !FInfo.Items.empty() && FInfo.Items.back().Kind == dtfkLiteral) {
    FInfo.Items.back().Text += Text;
    return;
  }
  const bool AlwaysAdded =
      Kind == dtfkLiteral || Kind == dtfkDateSeparator || Kind == dtfkTimeSeparator;
  if (!AlwaysAdded && FInfo.Defined[Kind]) return;
  FInfo.Defined[Kind] = true;
  if (Kind == dtfkHour) FHourItem = Integer(FInfo.Items.size());
  FInfo.Items.push_back({Kind, Text});
}

bool TFormatTokenizer::Scan(const String& Format, Integer Depth) {
  if (Depth >= 2) return true; // expansions nest at most twice
  bool AmPmMet = false;
  bool HourReadHere = false;
  size_t I = 0;
  while (I < Format.size()) {
    const char C = Format[I];
    if (C == '\'' || C == '"') {
      const size_t End = std::min(Format.find(C, I + 1), Format.size());
      AddLiteral(Format.substr(I + 1, End - I - 1));
      I = End + 1;
      continue;
    }
    if (C == '/') {
      Add(dtfkDateSeparator, String());
      ++I;
      continue;
    }
    if (C == ':') {
      Add(dtfkTimeSeparator, String());
      ++I;
      continue;
    }
    if (!std::isalpha(Byte(C))) {
      AddLiteral(String(1, C));
      ++I;
      continue;
    }
    const char Upper = char(std::toupper(Byte(C)));
    size_t Run = 1;
    while (I + Run < Format.size() && Format[I + Run] == C)
      ++Run;
    Integer Consumed = Integer(Run);
    switch (Upper) {
    case 'A':
      Consumed = 1;
      if (StartsTextAt(Format, I, "AM/PM") || StartsTextAt(Format, I, "A/P")) {
        Consumed = StartsTextAt(Format, I, "AM/PM") ? 5 : 3;
        Add(dtfkAmPm, Format.substr(I, Consumed));
        AmPmMet = true;
      } else if (StartsTextAt(Format, I, "AMPM")) {
        Consumed = 4;
        Add(dtfkAmPm, "AMPM");
        AmPmMet = true;
      } else if (StartsTextAt(Format, I, "AAAA") || StartsTextAt(Format, I, "AAA")) {
        Consumed = StartsTextAt(Format, I, "AAAA") ? 4 : 3;
        Add(dtfkDay, String(Consumed, 'D'));
      } else {
        AddLiteral(String(1, C));
      }
      break;
    case 'C':
      Consumed = 1;
      if (!Expand(FormatSettings.ShortDateFormat, Depth)) return false;
      AddLiteral(" ");
      if (!Expand(FormatSettings.LongTimeFormat, Depth)) return false;
      break;
    case 'D':
      if (Run <= 4)
        Add(dtfkDay, String(Run, 'D'));
      else if (!Expand(Run == 5 ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat,
                       Depth))
        return false;
      break;
    case 'E':
    case 'Y':
      Add(dtfkYear, Run > 2 ? "YYYY" : "YY");
      break;
    case 'G':
      return false;
    case 'H':
      Add(dtfkHour, Run >= 2 ? "HH" : "H");
      HourReadHere = true;
      break;
    case 'M':
      if (FLastLetter == 'H')
        Add(dtfkMinute, Run >= 2 ? "NN" : "N");
      else
        Add(dtfkMonth, String(std::min<size_t>(Run, 4), 'M'));
      break;
    case 'N':
      Add(dtfkMinute, Run >= 2 ? "NN" : "N");
      break;
    case 'S':
      Add(dtfkSecond, Run >= 2 ? "SS" : "S");
      break;
    case 'Z':
      Add(dtfkMillisecond, String(std::min<size_t>(Run, 3), 'Z'));
      break;
    case 'T':
      if (!Expand(Run == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, Depth))
        return false;
      break;
    default:
      Consumed = 1;
      AddLiteral(String(1, C));
      break;
    }
    FLastLetter = Upper;
    I += size_t(Consumed);
  }
  if (HourReadHere) FHourIs12 = AmPmMet;
  return true;
}

void TFormatTokenizer::FixHour() {
  auto& Items = FInfo.Items;
  if (FHourItem >= 0) {
    Items[size_t(FHourItem)].Text.insert(0, FHourIs12 ? "12" : "24");
    return;
  }
  if (!FInfo.Defined[dtfkAmPm]) return;
  FInfo.Defined[dtfkAmPm] = false;
  std::erase_if(Items, [](const TgwDateTimeFormatItem& Item) { return Item.Kind == dtfkAmPm; });
}

// --- Pieces of the masks -----------------------------------------------------------------

bool IsLongName(const TgwDateTimeFormatItem& Item) {
  return Item.Text.size() > 2;
}

String SeparatorRegExpr(char Separator) {
  return Separator == ' ' ? String("' '") : String("\\") + Separator;
}

String MonthNamesRegExpr(bool LongNames) {
  const auto& Names = LongNames ? FormatSettings.LongMonthNames : FormatSettings.ShortMonthNames;
  String Result;
  for (size_t I = 0; I < Names.size(); ++I) {
    if (I > 0) Result += '|';
    Result += gwRegExprLiteral(Names[I]);
  }
  return Result;
}

bool IsShortAmPm(const String& Spelling) {
  return AnsiUpperCase(Spelling) == "A/P";
}

bool IsLongAmPm(const String& Spelling) {
  return AnsiUpperCase(Spelling) == "AM/PM";
}

String AmPmRegExpr(const String& Spelling) {
  if (IsShortAmPm(Spelling)) return "(A|P)?";
  if (IsLongAmPm(Spelling)) return "(AM|PM)?";
  const String& Am = FormatSettings.TimeAMString;
  const String& Pm = FormatSettings.TimePMString;
  if (Am.empty() && Pm.empty()) return String();
  if (Am.empty()) return "(" + gwRegExprLiteral(Pm) + ")?";
  if (Pm.empty()) return "(" + gwRegExprLiteral(Am) + ")?";
  return "(" + gwRegExprLiteral(Am) + "|" + gwRegExprLiteral(Pm) + ")?";
}

// Every single d (no d beside it) becomes dd, every single M becomes MM.
String DoubleSingleLetters(const String& Format) {
  String Result;
  for (size_t I = 0; I < Format.size(); ++I) {
    const char C = Format[I];
    const char Upper = char(std::toupper(Byte(C)));
    const bool Doubled = (Upper == 'D' || Upper == 'M') &&
                         (I == 0 || std::toupper(Byte(Format[I - 1])) != Upper) &&
                         (I + 1 == Format.size() || std::toupper(Byte(Format[I + 1])) != Upper);
    Result += C;
    if (Doubled) Result += C;
  }
  return Result;
}

String CurrencyFormatOfLocale() {
  const String Number = ",0." + String(FormatSettings.CurrencyDecimals, '0');
  const String Currency = gwQuotedFormatLiteral(FormatSettings.CurrencyString);
  return gwCurrencyFormatString() + ";" +
         NegativeCurrencyText(Number, Currency, FormatSettings.NegCurrFormat);
}

TgwFormatController* GFormatController = nullptr;

} // namespace

bool gwTokenizeDateTimeFormat(const String& Format, TgwDateTimeFormatInfo& Info) {
  Info = TgwDateTimeFormatInfo();
  TFormatTokenizer Tokenizer(Info);
  if (!Tokenizer.Scan(Format.empty() ? String("C") : Format, 0)) {
    Info = TgwDateTimeFormatInfo();
    return false;
  }
  Tokenizer.FixHour();
  return true;
}

String gwRegExprLiteral(const String& Text) {
  return gwQuotedRuns(Text, "\\'");
}

// --- TgwFormatController ------------------------------------------------------------------

TgwFormatController::TgwFormatController() : FFirstWeekOfYear(LocaleInfo.FirstWeekOfYear) {
  GFormatController = this;
  Rebuild();
}

TgwFormatController::~TgwFormatController() {
  if (FWindow) DeallocateHWnd(FWindow);
  if (GFormatController == this) GFormatController = nullptr;
}

void TgwFormatController::HandleFormatWindowMessage(TMessage& Message) {
  try {
    Dispatch(Message);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

void TgwFormatController::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TgwFormatController::WMWinIniChange(TWMSettingChange& Message) {
  if (Message.Flag() != 0 || !Message.IsSection("intl") || !Application ||
      !Application->UpdateFormatSettings()) {
    DispatchInherited(StaticClass(), Message);
    return;
  }
  // The application reloads them too and announces it, but may hear the
  // broadcast after us: read them without a second announcement.
  ReadLocale();
  NotifySettingChange("intl");
  Message.SetResult(0);
}

void TgwFormatController::WMTimeChange(TMessage& Message) {
  NotifyTimeChange();
  Message.Result = 0;
}

void TgwFormatController::AddFormatListener(IgwFormatControllerListener* Listener) {
  if (!Listener || std::ranges::find(FListeners, Listener) != FListeners.end()) return;
  FListeners.push_back(Listener);
  if (!FWindow)
    FWindow = AllocateHWnd([this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
      FWindow = Window; // its creation messages come before AllocateHWnd returns
      TMessage Message{Msg, WParam, LParam, 0};
      HandleFormatWindowMessage(Message);
      return Message.Result;
    });
}

void TgwFormatController::RemoveFormatListener(IgwFormatControllerListener* Listener) {
  std::erase(FListeners, Listener);
  if (FListeners.empty() && FWindow) {
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
  }
}

bool TgwFormatController::NotifySettingChange(const String& Section) {
  if (Section != "intl") return false;
  Rebuild();
  // A listener may remove others.
  ForEachListed(FListeners,
                [](IgwFormatControllerListener* Listener) { Listener->LocaleFormatsChanged(); });
  return true;
}

void TgwFormatController::NotifyTimeChange() {
  ForEachListed(FListeners, [](IgwFormatControllerListener* Listener) {
    void* Found = nullptr;
    if (Listener->QueryInterface(IgwTimeChangeListener::IID, &Found) != S_OK) return;
    auto* TimeListener = static_cast<IgwTimeChangeListener*>(Found);
    TimeListener->TimeChanged();
    TimeListener->_Release(); // the reference the query added
  });
}

void TgwFormatController::Rebuild() {
  FCurrencyFormat = CurrencyFormatOfLocale();
  FFirstWeekday = gwFirstWeekday();
  gwTokenizeDateTimeFormat(FormatSettings.ShortDateFormat, FDateFormatInfo);
  gwTokenizeDateTimeFormat(FormatSettings.LongTimeFormat, FTimeFormatInfo);
  gwTokenizeDateTimeFormat(FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat,
                           FDateTimeFormatInfo);
  FStandardDateEditMask = StandardMask(FDateFormatInfo);
  // A format without tokens (an era) gives no masks at all.
  const String DateExpression = DateRegExpr(FDateFormatInfo);
  FRegExprDateEditMask.clear();
  FRegExprDateTimeEditMask.clear();
  if (!DateExpression.empty()) {
    FRegExprDateEditMask = DateExpression;
    gwBuildSmartDateRegExpr(FRegExprDateEditMask, false);
    const String TimeExpression = TimeRegExpr(FTimeFormatInfo);
    FRegExprDateTimeEditMask = DateExpression;
    if (!TimeExpression.empty()) FRegExprDateTimeEditMask += " ' '(" + TimeExpression + ")?";
    gwBuildSmartDateRegExpr(FRegExprDateTimeEditMask, true);
  }
  FStandardDateTimeEditMask = StandardMask(FDateTimeFormatInfo);
  FMaskedDateDisplayFormat = MaskedDisplayFormat(FDateFormatInfo);
  FMaskedDateTimeDisplayFormat = MaskedDisplayFormat(FDateTimeFormatInfo);
  FDateEditFormat = DoubleSingleLetters(FormatSettings.ShortDateFormat);
}

Integer TgwFormatController::AmPmWidth() const {
  return Integer(
      std::max(Utf8Length(FormatSettings.TimeAMString), Utf8Length(FormatSettings.TimePMString)));
}

Integer TgwFormatController::TokenWidth(const TgwDateTimeFormatItem& Item) const {
  switch (Item.Kind) {
  case dtfkLiteral:
    return Integer(Utf8Length(Item.Text));
  case dtfkYear:
    return Item.Text.size() == 2 ? 2 : 4;
  case dtfkMonth:
  case dtfkDay:
    return IsLongName(Item) ? 3 : 2;
  case dtfkHour:
  case dtfkMinute:
  case dtfkSecond:
    return 2;
  case dtfkAmPm:
    return IsShortAmPm(Item.Text) ? 1 : IsLongAmPm(Item.Text) ? 2 : AmPmWidth();
  case dtfkDateSeparator:
  case dtfkTimeSeparator:
    return 1;
  default:
    return 0;
  }
}

Integer TgwFormatController::MaskedTextLength(const TgwDateTimeFormatInfo& Info) const {
  Integer Length = 0;
  for (const auto& Item : Info.Items)
    Length += TokenWidth(Item);
  return Length;
}

bool TgwFormatController::ItemAtPosition(const TgwDateTimeFormatInfo& Info, Integer Pos,
                                         TgwDateTimeFormatItemPosition& Found) const {
  if (Pos < 1) return false;
  Integer Start = 1;
  for (const auto& Item : Info.Items) {
    const Integer Width = TokenWidth(Item);
    if (Start + Width > Pos) {
      Found.Kind = Item.Kind;
      Found.Start = Start;
      Found.Width = Width;
      Found.AmPmStyle = 0;
      if (Item.Kind == dtfkAmPm)
        Found.AmPmStyle = IsShortAmPm(Item.Text) ? 0 : IsLongAmPm(Item.Text) ? 1 : 2;
      return true;
    }
    Start += Width;
  }
  return false;
}

String TgwFormatController::StandardMask(const TgwDateTimeFormatInfo& Info) const {
  if (Info.Items.empty()) return String();
  String Mask = "!";
  for (const auto& Item : Info.Items) {
    switch (Item.Kind) {
    case dtfkLiteral:
      for (size_t I = 0; I < Item.Text.size(); I = Utf8NextChar(Item.Text, I))
        Mask += "\\" + Item.Text.substr(I, Utf8CharLength(Item.Text, I));
      break;
    case dtfkYear:
      Mask += Item.Text.size() == 2 ? "99" : "9999";
      break;
    case dtfkMonth:
    case dtfkDay:
      Mask += IsLongName(Item) ? "lll" : "99";
      break;
    case dtfkHour:
    case dtfkMinute:
    case dtfkSecond:
      Mask += "99";
      break;
    case dtfkAmPm:
      Mask += String(size_t(TokenWidth(Item)), 'c');
      break;
    case dtfkDateSeparator:
      Mask += "/";
      break;
    case dtfkTimeSeparator:
      Mask += ":";
      break;
    default:
      break;
    }
  }
  return Mask + ";1; ";
}

String TgwFormatController::DateRegExpr(const TgwDateTimeFormatInfo& Info) const {
  String Result;
  for (const auto& Item : Info.Items) {
    switch (Item.Kind) {
    case dtfkLiteral:
      Result += gwRegExprLiteral(Item.Text);
      break;
    case dtfkYear:
      Result += Item.Text.size() == 2 ? "\\d\\d" : "\\d\\d\\d\\d";
      break;
    case dtfkMonth:
      Result += "((0?[1-9]|1[012])|(" + MonthNamesRegExpr(Item.Text.size() == 4) + "))";
      break;
    case dtfkDay:
      Result += "([012]?[1-9]|[123]0|31)";
      break;
    case dtfkDateSeparator:
      Result += SeparatorRegExpr(FormatSettings.DateSeparator);
      break;
    default:
      break;
    }
  }
  return Result;
}

String TgwFormatController::TimeRegExpr(const TgwDateTimeFormatInfo& Info) const {
  String Result;
  for (const auto& Item : Info.Items) {
    switch (Item.Kind) {
    case dtfkLiteral:
      Result += gwRegExprLiteral(Item.Text);
      break;
    case dtfkHour:
      Result += Item.Text.starts_with("12") ? "(0?[1-9]|1[012])" : "([01]?\\d|2[0-3])";
      break;
    case dtfkMinute:
    case dtfkSecond:
      Result += "[0-5]?\\d";
      break;
    case dtfkAmPm:
      Result += AmPmRegExpr(Item.Text);
      break;
    case dtfkTimeSeparator:
      Result += SeparatorRegExpr(FormatSettings.TimeSeparator);
      break;
    default:
      break;
    }
  }
  return Result;
}

String TgwFormatController::MaskedDisplayFormat(const TgwDateTimeFormatInfo& Info) const {
  String Result;
  for (const auto& Item : Info.Items) {
    switch (Item.Kind) {
    case dtfkLiteral:
      Result += gwQuotedFormatLiteral(Item.Text);
      break;
    case dtfkYear:
    case dtfkAmPm:
      Result += AnsiLowerCase(Item.Text);
      break;
    case dtfkMonth:
      Result += IsLongName(Item) ? "mmm" : "mm";
      break;
    case dtfkDay:
      Result += IsLongName(Item) ? "ddd" : "dd";
      break;
    case dtfkHour:
      Result += "hh";
      break;
    case dtfkMinute:
      Result += "nn";
      break;
    case dtfkSecond:
      Result += "ss";
      break;
    case dtfkDateSeparator:
      Result += "/";
      break;
    case dtfkTimeSeparator:
      Result += ":";
      break;
    default:
      break;
    }
  }
  return Result;
}

TgwFormatController* gwFormatControllerInstance() {
  if (!GFormatController) new TgwFormatController; // registers itself
  return GFormatController;
}

void gwFreeFormatController() {
  delete GFormatController;
}

TUnit gwFormatsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwFormats", Counter, [] {}, [] { gwFreeFormatController(); });
}
