// The time editor: its texts against Free Pascal's FormatDateTime and
// StrToTime vectors under several designator pairs, and the editor driven
// by real keys on the headless back end: part input, stepping each part,
// bounds, the kept date, empty values and a locale change.

#include "editors/gwTimeEdit.h"

#include <cmath>
#include <fstream>
#include <map>

#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwFormats.h"
#include "editors/gwEditorsUnits.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variants.h"
#include "tests/support/editors/gwEditTestFixture.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

struct TVector {
  String Tag;
  std::vector<String> Fields; // split at '|'
};

std::vector<TVector> Vectors() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/timeedit.txt"));
  std::vector<TVector> Result;
  std::string Line;
  while (std::getline(File, Line)) {
    TVector V;
    const size_t Space = Line.find(' ');
    V.Tag = Line.substr(0, Space);
    String Rest = Line.substr(Space + 1);
    for (size_t Bar; (Bar = Rest.find('|')) != String::npos; Rest = Rest.substr(Bar + 1))
      V.Fields.push_back(Rest.substr(0, Bar));
    V.Fields.push_back(Rest);
    Result.push_back(V);
  }
  return Result;
}

struct TFormatCase {
  const char* Format;
  TgwTimeEditTimeFormat TimeFormat;
  bool Use24Hour;
};
constexpr TFormatCase FormatCases[] = {
    {"hh:nn:ss ampm", tfHourMinSec, false},
    {"hh:nn ampm", tfHourMin, false},
    {"hh ampm", tfHour, false},
    {"hh:nn:ss", tfHourMinSec, true},
    {"hh:nn", tfHourMin, true},
    {"hh", tfHour, true},
};

} // namespace

class gwTimeEditTest : public EditControlTest {
protected:
  void SetUp() override {
    FormatSettings.TimeSeparator = ':';
    FormatSettings.TimeAMString = "AM";
    FormatSettings.TimePMString = "PM";
    FormatSettings.DateSeparator = '.';
    FormatSettings.ShortDateFormat = "dd.mm.yyyy";
    EditUnits.Add(gwTimeEditUnit());
    EditControlTest::SetUp();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    FormatSettings = Saved;
    gwRebuildTimeEditMasks();
  }
  // Designators for the editors made from here on.
  void SetDesignators(const String& AAm, const String& APm) {
    FormatSettings.TimeAMString = AAm;
    FormatSettings.TimePMString = APm;
    gwFormatControllerInstance()->NotifySettingChange("intl");
  }
  TgwTimeEdit* NewTime(TgwTimeEditTimeFormat AFormat = tfHourMinSec, bool A24Hour = true) {
    auto* Edit = NewEdit<TgwTimeEdit>({10, 10, 160, 31});
    Edit->Properties()->SetTimeFormat(AFormat);
    Edit->Properties()->SetUse24HourFormat(A24Hour);
    Process();
    return Edit;
  }
  void Focus(TgwTimeEdit* Edit) {
    Edit->SetFocus();
    Process();
  }
  void Leave() {
    NewOther()->SetFocus();
    Process();
  }
  static Double Seconds(Integer H, Integer M, Integer S = 0) { return H * 3600 + M * 60 + S; }
  static TTime At(Integer H, Integer M, Integer S = 0) { return Seconds(H, M, S) / 86400.0; }
  // The editor focused with the caret at ACaret.
  void CaretAt(TgwTimeEdit* Edit, Integer ACaret) {
    Focus(Edit);
    Edit->SelectRange(ACaret, 0);
    Process();
  }

  TFormatSettings Saved = FormatSettings;
};

// What a focused editor shows for a time, for every format, clock and
// designator pair; without designators the 12-hour clock cannot be read
// back and the 24-hour text is shown instead.
TEST_F(gwTimeEditTest, ShownTextsMatchFreePascal) {
  Integer Count = 0;
  std::map<String, String> Shown24; // am|pm|format|seconds -> text
  for (const TVector& V : Vectors())
    if (V.Tag == "show")
      Shown24[V.Fields[0] + "|" + V.Fields[1] + "|" + V.Fields[2] + "|" + V.Fields[3]] =
          V.Fields[4];
  for (const TVector& V : Vectors()) {
    if (V.Tag != "show") continue;
    const TFormatCase* Case = nullptr;
    for (const TFormatCase& C : FormatCases)
      if (V.Fields[2] == C.Format) Case = &C;
    ASSERT_NE(Case, nullptr) << V.Fields[2];
    SCOPED_TRACE(V.Fields[0] + "|" + V.Fields[1] + "|" + V.Fields[2] + "|" + V.Fields[3]);
    SetDesignators(V.Fields[0], V.Fields[1]);
    TgwTimeEdit* Edit = NewTime(Case->TimeFormat, Case->Use24Hour);
    Edit->SetTime(std::stoi(V.Fields[3]) / 86400.0);
    Focus(Edit);
    String Expected = V.Fields[4];
    if (!Case->Use24Hour && V.Fields[0].empty()) {
      String Format24 = Case->Format;
      Format24 = TrimRight(StringReplace(Format24, "ampm", "", {}));
      Expected = Shown24["||" + Format24 + "|" + V.Fields[3]];
    }
    EXPECT_EQ(Edit->Text(), Expected);
    // Read back as it is shown, the time is the same as far as it is shown.
    Variant Read;
    Edit->DisplayToEditValue(Edit->Text(), Read, true);
    const Integer Shown = Case->TimeFormat == tfHour      ? 3600
                          : Case->TimeFormat == tfHourMin ? 60
                                                          : 1;
    EXPECT_EQ(std::lround(Read.AsDouble() * 86400), std::stoi(V.Fields[3]) / Shown * Shown);
    delete Edit;
    ++Count;
  }
  EXPECT_EQ(Count, 192);
}

// The editor reads its 12-hour text with each pair's designators as Free
// Pascal reads the same digits with AM or PM.
TEST_F(gwTimeEditTest, ShownTextsReadAsFreePascalReadsThem) {
  Integer Count = 0;
  for (const TVector& V : Vectors()) {
    if (V.Tag != "read") continue;
    SCOPED_TRACE(V.Fields[0] + "|" + V.Fields[1] + "|" + V.Fields[2]);
    ASSERT_EQ(V.Fields[3], "1");
    SetDesignators(V.Fields[0], V.Fields[1]);
    TgwTimeEdit* Edit = NewTime(tfHourMinSec, V.Fields[0].empty());
    Variant Value;
    Edit->DisplayToEditValue(V.Fields[2], Value, true);
    EXPECT_EQ(std::lround(Value.AsDouble() * 86400), std::stoi(V.Fields[4]));
    delete Edit;
    ++Count;
  }
  EXPECT_EQ(Count, 56);
}

// Digits typed into a part: accepted as typed when the part stays in its
// range, else corrected as the part's first or second digit.
TEST_F(gwTimeEditTest, TypedDigitsAreCorrectedPartByPart) {
  struct Case {
    bool Use24Hour;
    TTime Start;
    Integer Caret;
    const char* Typed;
    const char* Shown;
  };
  const Case Cases[] = {
      {true, At(10, 0), 0, "123456", "12:34:56"},
      {true, At(10, 0), 0, "5", "05:00:00"},     // no hour starts with 5: 0 first
      {true, At(10, 0), 0, "59", "05:09:00"},    // and so on into the minutes
      {true, At(5, 0), 0, "2", "20:00:00"},      // 25 is no hour: 2 then 0
      {true, At(21, 0), 1, "5", "05:00:00"},     // 25 is no hour: 0 before the 5
      {true, At(10, 0), 3, "7", "10:07:00"},     // no minute starts with 7
      {true, At(10, 0), 6, "63", "10:00:06"},    // then 3 goes past the end
      {true, At(10, 0), 0, "0", "00:00:00"},     // 00 is an hour of the 24-hour clock
      {false, At(10, 0), 0, "0", "01:00:00 AM"}, // but not of the 12-hour one
      {false, At(5, 0), 0, "1", "10:00:00 AM"},  // 15 is no 12-hour hour
      {false, At(5, 0), 1, "0", "05:00:00 AM"},  // 00 refused
      {false, At(5, 0), 0, "2", "02:00:00 AM"},  // 2 can only be a second digit
      {false, At(5, 0), 0, "12", "12:00:00 AM"},
      {false, At(15, 0), 0, "0930", "09:30:00 PM"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(String(C.Typed) + " at " + std::to_string(C.Caret) + " " + C.Shown);
    TgwTimeEdit* Edit = NewTime(tfHourMinSec, C.Use24Hour);
    Edit->SetTime(C.Start);
    CaretAt(Edit, C.Caret);
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Shown);
    delete Edit;
  }
}

// A designator is typed as far as AM and PM agree and chosen where they
// part; other characters are refused.
TEST_F(gwTimeEditTest, DesignatorIsChosenByItsDistinctiveCharacter) {
  struct Case {
    const char* Am;
    const char* Pm;
    TTime Start;
    const char* Typed;
    const char* Shown;
  };
  const Case Cases[] = {
      {"AM", "PM", At(10, 0), "p", "10:00:00 PM"},
      {"AM", "PM", At(22, 0), "a", "10:00:00 AM"},
      {"AM", "PM", At(10, 0), "x", "10:00:00 AM"},
      {"a.m.", "p.m.", At(10, 0), "P", "10:00:00 p.m."},
      {"vorm.", "nm.", At(10, 0), "n", "10:00:00 nm."},
      {"vorm.", "nm.", At(22, 0), "v", "10:00:00 vorm."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(String(C.Am) + " " + C.Typed);
    SetDesignators(C.Am, C.Pm);
    TgwTimeEdit* Edit = NewTime(tfHourMinSec, false);
    Edit->SetTime(C.Start);
    CaretAt(Edit, 8);
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Shown);
    Leave();
    Variant Expected;
    Edit->DisplayToEditValue(String(C.Shown), Expected, true);
    EXPECT_DOUBLE_EQ(Edit->Time(), Expected.AsDouble());
    delete Edit;
  }
}

// The stepping keys step the part under the caret, keep it selected, and
// refuse to pass midnight unless Circular.
TEST_F(gwTimeEditTest, KeysStepThePartUnderTheCaret) {
  struct Case {
    bool Use24Hour;
    bool Circular;
    TTime Start;
    Integer Caret;
    WORD Key;
    const char* Shown;
  };
  const Case Cases[] = {
      {true, false, At(10, 55), 0, VK_UP, "11:55:00"},
      {true, false, At(10, 55), 0, VK_PRIOR, "11:55:00"}, // no tenfold hours
      {true, false, At(10, 55), 3, VK_PRIOR, "11:05:00"},
      {true, false, At(10, 55), 4, VK_DOWN, "10:54:00"},
      {true, false, At(10, 55, 30), 7, VK_NEXT, "10:55:20"},
      {true, false, At(23, 30), 0, VK_UP, "23:30:00"}, // past midnight: refused
      {true, true, At(23, 30), 0, VK_UP, "00:30:00"},
      {true, false, At(0, 0), 6, VK_DOWN, "00:00:00"},
      {true, true, At(0, 0), 6, VK_DOWN, "23:59:59"},
      {false, false, At(23, 0), 9, VK_UP, "11:00:00 AM"}, // the designator switches
      {false, false, At(1, 0), 9, VK_UP, "01:00:00 PM"},
      {false, false, At(1, 0), 9, VK_DOWN, "01:00:00 PM"},
      {false, false, At(11, 0), 0, VK_UP, "12:00:00 PM"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(String(C.Shown) + " caret " + std::to_string(C.Caret));
    TgwTimeEdit* Edit = NewTime(tfHourMinSec, C.Use24Hour);
    Edit->Properties()->SetCircular(C.Circular);
    Edit->SetTime(C.Start);
    CaretAt(Edit, C.Caret);
    Press(C.Key);
    EXPECT_EQ(Edit->Text(), C.Shown);
    // The stepped part stays selected: its last digit or the designator.
    if (C.Caret >= 9) {
      EXPECT_EQ(Edit->SelectionStart(), 9);
      EXPECT_EQ(Edit->SelectionLength(), 2);
    } else {
      EXPECT_EQ(Edit->SelectionStart(), C.Caret / 3 * 3 + 1);
      EXPECT_EQ(Edit->SelectionLength(), 1);
    }
    delete Edit;
  }
}

// A value with a date keeps its date when the time changes; unfocused with
// ShowDate the date is shown too.
TEST_F(gwTimeEditTest, TheDatePartStaysWhenTheTimeChanges) {
  TgwTimeEdit* Edit = NewTime();
  const TDateTime Day = EncodeDate(2024, 3, 15);
  Edit->SetEditValue(VarFromDateTime(Day + At(10, 0)));
  EXPECT_EQ(Edit->KeptDate(), Day);
  Edit->Properties()->SetShowDate(true);
  EXPECT_EQ(Edit->Text(), DateTimeToStr(Day + At(10, 0)));
  CaretAt(Edit, 0);
  EXPECT_EQ(Edit->Text(), "10:00:00");
  Press(VK_UP);
  Edit->SelectRange(3, 0);
  Type("3");
  Leave();
  EXPECT_DOUBLE_EQ(Edit->EditValue().AsDouble(), Day + At(11, 30));
  EXPECT_EQ(Edit->Text(), DateTimeToStr(Day + At(11, 30)));
  Edit->SetTime(At(8, 15));
  EXPECT_DOUBLE_EQ(Edit->EditValue().AsDouble(), Day + At(8, 15));
  EXPECT_DOUBLE_EQ(Edit->Time(), At(8, 15));
  delete Edit;
}

// Null and unreadable strings show nothing unfocused and midnight while
// editing; a Boolean cannot be shown at all.
TEST_F(gwTimeEditTest, EmptyAndUnreadableValuesShowNoTime) {
  TgwTimeEdit* Edit = NewTime();
  for (const Variant& V : {Variant(), Null(), Variant(String("not a time"))}) {
    Edit->SetEditValue(V);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Edit->Time(), 0.0);
  }
  Variant Display;
  Edit->Properties()->ConvertToDisplayValue(Variant(), Display, true);
  EXPECT_EQ(VarToStr(Display), "00:00:00");
  Edit->Properties()->ConvertToDisplayValue(Variant(String("07:45")), Display, false);
  EXPECT_EQ(VarToStr(Display), "07:45:00");
  try {
    Edit->Properties()->ConvertToDisplayValue(Variant(true), Display, false);
    ADD_FAILURE() << "a Boolean was shown";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Could not convert to time");
  }
  delete Edit;
}

// A date beyond the calendar's range is refused before it is stored: the
// editor keeps its time, shows it and paints without an error.
TEST_F(gwTimeEditTest, AFarDateIsRefusedBeforeItIsStored) {
  TgwTimeEdit* Edit = NewTime();
  Edit->Properties()->SetShowDate(true);
  Edit->SetEditValue(VarFromDateTime(At(7, 45)));
  Process();
  for (bool Focused : {false, true}) {
    SCOPED_TRACE(Focused);
    if (Focused) Focus(Edit);
    const String Shown = Edit->Text();
    Application->ClearReportedExceptions();
    EXPECT_ANY_THROW(Edit->SetEditValue(VarFromDateTime(1e7)));
    EXPECT_DOUBLE_EQ(Edit->Time(), At(7, 45));
    EXPECT_EQ(Edit->Text(), Shown);
    Edit->Invalidate();
    Process();
    EXPECT_TRUE(Reported().empty()) << Reported()[0];
  }
  delete Edit;
}

TEST_F(gwTimeEditTest, HoursOnlyReadAsWholeHours) {
  TgwTimeEdit* Edit = NewTime(tfHour, true);
  Edit->SetTime(At(7, 40));
  CaretAt(Edit, 0);
  EXPECT_EQ(Edit->Text(), "07");
  Variant Value;
  Edit->DisplayToEditValue(String("07"), Value, true);
  EXPECT_DOUBLE_EQ(Value.AsDouble(), At(7, 0));
  Type("19");
  Leave();
  EXPECT_EQ(Edit->Text(), "19");
  EXPECT_DOUBLE_EQ(Edit->Time(), At(19, 0));
  delete Edit;
}

// The 12-hour masks follow the locale's designators through the one format
// listener: the designator part is as long as the longer string.
TEST_F(gwTimeEditTest, LocaleChangeRefitsTheTwelveHourMasks) {
  struct Case {
    const char* Am;
    const char* Pm;
    const char* Mask;
  };
  const Case Cases[] = {
      {"AM", "PM", "00:00:00 cc;1;0"},
      {"a.m.", "p.m.", "00:00:00 cccc;1;0"},
      {"vorm.", "nm.", "00:00:00 ccccc;1;0"}, // the longer AM sizes the part
      {"", "", "00:00:00;1;0"},
      {"до полудня", "ПП", "00:00:00 cc ccccccc;1;0"}, // counted in characters
  };
  TgwTimeEdit* Edit = NewTime(tfHourMinSec, false);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Am);
    SetDesignators(C.Am, C.Pm);
    EXPECT_EQ(gwTimeEditMask(tfHourMinSec, false), C.Mask);
    EXPECT_EQ(Edit->Properties()->EditMask(), C.Mask);
  }
  SetDesignators("vorm.", "nm.");
  EXPECT_EQ(gwTimeEditMask(tfHourMin, false), "00:00 ccccc;1;0");
  EXPECT_EQ(gwTimeEditMask(tfHour, false), "00 ccccc;1;0");
  // An AM text longer than PM's is shown whole and read back as AM.
  Edit->SetTime(At(9, 5));
  Focus(Edit);
  EXPECT_EQ(Edit->Text(), "09:05:00 vorm.");
  Leave();
  EXPECT_DOUBLE_EQ(Edit->Time(), At(9, 5));
  delete Edit;
}

TEST_F(gwTimeEditTest, UnitRegistersTheKindAndItsFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwTimeEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "TimeEdit|Represents an editor displaying time values");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwTimeEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  auto* TimeHelper = dynamic_cast<const TgwFilterTimeEditHelper*>(Helper);
  ASSERT_NE(TimeHelper, nullptr);
  EXPECT_EQ(TimeHelper->GetValueEditClass(), TClassOf<TgwCustomEdit>(TgwTimeEdit::StaticClass()));

  // A value editor the helper prepares holds midnight, as a value.
  TgwTimeEditProperties Item(nullptr);
  Item.SetTimeFormat(tfHourMin);
  for (const Variant& Before : {Null(), VarFromDateTime(At(7, 45))}) {
    TgwTimeEdit* Edit = NewTime();
    Edit->SetEditValue(Before);
    TimeHelper->AdjustValueEditProperties(Edit->Properties(), &Item, true);
    Process();
    EXPECT_FALSE(VarIsNull(Edit->EditValue()));
    EXPECT_EQ(Edit->Time(), 0.0);
    EXPECT_EQ(Edit->Properties()->TimeFormat(), tfHourMin);
    EXPECT_EQ(Edit->Text(), "00:00");
    delete Edit;
  }
}

// The spin buttons step the part under the caret too, and an OnValidate
// handler that fails the text without a message reports the editor's own.
TEST_F(gwTimeEditTest, ButtonsStepThePartAndValidationHasItsMessage) {
  TgwTimeEdit* Edit = NewTime();
  Edit->SetTime(At(10, 55));
  CaretAt(Edit, 3);
  auto* Info = static_cast<TgwSpinEditViewInfo*>(Edit->EditViewInfo());
  TRect Up{};
  for (Integer I = 0; I < Info->ButtonCount(); ++I)
    if (Info->Button(I)->Index == 1) Up = Info->Button(I)->Bounds;
  const TPoint P = Edit->ClientToScreen({(Up.Left + Up.Right) / 2, (Up.Top + Up.Bottom) / 2});
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_EQ(Edit->Text(), "10:56:00");
  THandler<void(TObject*, Variant&, TCaption&, bool&)> Fail{
      [](TObject*, Variant&, TCaption&, bool& AError) { AError = true; }};
  Edit->Properties()->SetOnValidate(Fail.Event<TgwEditValidateEvent>());
  Application->ClearReportedExceptions();
  Leave();
  EXPECT_EQ(Reported(), std::vector<String>{"Could not convert to time"});
  delete Edit;
}

// Unfocused, the locale's time text unless the table's format is asked for.
TEST_F(gwTimeEditTest, UnfocusedTextFollowsUseTimeFormatWhenUnfocused) {
  FormatSettings.LongTimeFormat = "h:mm:ss AMPM";
  TgwTimeEdit* Edit = NewTime(tfHourMin);
  Edit->SetTime(At(21, 5, 9));
  EXPECT_EQ(Edit->Text(), "21:05");
  Edit->Properties()->SetUseTimeFormatWhenUnfocused(false);
  EXPECT_EQ(Edit->Text(), "9:05:09 PM");
  delete Edit;
}
