// Text editor properties without a control: the bounds rule and the range
// check, echo and case, display and edit formats of numbers, lookup
// acceptance, Assign, form descriptions and locale changes.

#include <gtest/gtest.h>

#include "editors/framework/gwTextEdit.h"
#include "gwEditTestKinds.h"
#include "platform/classes/FormText.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

// A numeric kind (as spin and currency editors are).
class TRangeTextProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TRangeTextProperties, TgwCustomTextEditProperties)

public:
  using TgwCustomTextEditProperties::TgwCustomTextEditProperties;
  bool IsRangeEditor() const override { return true; }
  bool UsesThousandSeparator(bool) const override { return Grouping; }
  bool Grouping = false;
};

// A list-bound kind (as combo boxes are) in a chosen editing style.
class TListTextProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TListTextProperties, TgwCustomTextEditProperties)

public:
  using TgwCustomTextEditProperties::TgwCustomTextEditProperties;
  Integer TextEditingStyle() const override { return Style; }
  Integer Style = 1;
};

class TTextPropertiesOwner : public TComponent {
  GW_CLASS(TTextPropertiesOwner, TComponent)

public:
  explicit TTextPropertiesOwner(TComponent* AOwner)
      : TComponent(AOwner), FProperties(std::make_unique<TgwTextEditProperties>(this)) {}
  TgwTextEditProperties* Properties() const { return FProperties.get(); }
  void SetProperties(TgwTextEditProperties* Value) { FProperties->Assign(Value); }

private:
  std::unique_ptr<TgwTextEditProperties> FProperties;
};

struct TChanges {
  explicit TChanges(TgwCustomEditProperties& P) {
    P.SetOnPropertiesChanged(TNotifyEvent(this, &TChanges::Changed));
  }
  void Changed(TObject* Sender) {
    ++Count;
    InLocaleChange = static_cast<TgwCustomTextEditProperties*>(Sender)->InLocaleChange();
  }
  Integer Count = 0;
  bool InLocaleChange = false;
};

} // namespace

GW_DEFINE_CLASS(TRangeTextProperties) {}
GW_DEFINE_CLASS(TListTextProperties) {}
GW_DEFINE_CLASS(TTextPropertiesOwner) {
  Class.Property("Properties", &TTextPropertiesOwner::Properties,
                 &TTextPropertiesOwner::SetProperties);
}

using gwTextEditProperties = NeutralLocaleTest;

TEST_F(gwTextEditProperties, BoundsRuleByAssignedLimits) {
  struct Case {
    const char* Name;
    bool SetMin, SetMax;
    Double Min, Max;
    bool MinInForce, MaxInForce;
  };
  const Case Cases[] = {
      {"neither assigned, 0/0", false, false, 0, 0, false, false},
      {"only the maximum", false, true, 0, 100, false, true},
      {"only the minimum, above 0", true, false, 7, 0, true, false},
      {"only the minimum, even at the maximum's value", true, false, 0, 0, true, false},
      {"both, ordered", true, true, -5, 10, true, true},
      {"both equal", true, true, 3, 3, false, false},
      {"maximum below the minimum", true, true, 10, 2, false, false},
  };
  for (const Case& C : Cases) {
    TRangeTextProperties P(nullptr);
    if (C.SetMin) P.SetMinValue(C.Min);
    if (C.SetMax) P.SetMaxValue(C.Max);
    EXPECT_EQ(P.IsBoundInForce(TgwValueBound::Min), C.MinInForce) << C.Name;
    EXPECT_EQ(P.IsBoundInForce(TgwValueBound::Max), C.MaxInForce) << C.Name;
    EXPECT_EQ(P.HasBoundsInForce(), C.MinInForce || C.MaxInForce) << C.Name;
  }
  // Neither assigned: the provider's limits count.
  TRangeTextProperties P(nullptr);
  TTestValuesProvider Provider(nullptr);
  gwAttachValuesProvider(&P, &Provider);
  EXPECT_TRUE(P.IsBoundInForce(TgwValueBound::Min));
  EXPECT_TRUE(P.IsBoundInForce(TgwValueBound::Max));
}

TEST_F(gwTextEditProperties, RangeCheckReportsOutOfBoundsUnlessTheHandlerChangesIt) {
  TRangeTextProperties P(nullptr);
  P.SetMaxValue(100);
  struct Case {
    Variant Display;
    bool Error;
  };
  const Case Cases[] = {{Variant(-5), false},
                        {Variant(100), false},
                        {Variant(101), true},
                        {Variant(100.5), true},
                        {Variant(String("abc")), false}};
  for (const Case& C : Cases) {
    Variant Display = C.Display;
    TCaption Text;
    bool Error = false;
    P.ValidateShownValue(Display, Text, Error, nullptr);
    EXPECT_EQ(Error, C.Error) << VarToStr(C.Display);
    EXPECT_EQ(Text, C.Error ? "Value out of bounds"
                            : "Invalid input value. Use escape key to abandon changes")
        << VarToStr(C.Display);
  }
  // A plain text kind runs no range check at all.
  TgwTextEditProperties Plain(nullptr);
  Plain.SetMaxValue(100);
  Variant Display = 101;
  TCaption Text;
  bool Error = false;
  Plain.ValidateShownValue(Display, Text, Error, nullptr);
  EXPECT_FALSE(Error);

  struct THandler {
    void Validate(TObject*, Variant& AValue, TCaption& AText, bool& AError) {
      Seen = AText;
      AValue = 100;
      AText = "clamped";
      AError = false;
    }
    TCaption Seen;
  } Handler;
  P.SetOnValidate(TgwEditValidateEvent(&Handler, &THandler::Validate));
  Display = 250;
  Text.clear();
  Error = false;
  P.ValidateShownValue(Display, Text, Error, nullptr);
  EXPECT_EQ(Handler.Seen, "Value out of bounds");
  EXPECT_FALSE(Error);
  EXPECT_EQ(Text, "clamped");
  EXPECT_EQ(VarToStr(Display), "100");
}

TEST_F(gwTextEditProperties, EchoAndCaseOfShownText) {
  struct Case {
    TgwEditEchoMode Echo;
    TKeyChar PasswordChar;
    TEditCharCase CharCase;
    const char* Text;
    const char* Shown;
  };
  const Case Cases[] = {
      {eemPassword, 0, ecNormal, "abc", "***"},
      {eemPassword, U'#', ecUpperCase, "abc", "###"},
      {eemPassword, U'•', ecNormal, "Жёлтый", "••••••"},
      {eemNormal, U'#', ecUpperCase, "ёлка Zz", "ЁЛКА ZZ"},
      {eemNormal, 0, ecLowerCase, "ЁЛКА Zz", "ёлка zz"},
      {eemNormal, 0, ecNormal, "Mixed Ёж", "Mixed Ёж"},
  };
  for (const Case& C : Cases) {
    TgwTextEditProperties P(nullptr);
    P.SetEchoMode(C.Echo);
    P.SetPasswordChar(C.PasswordChar);
    P.SetCharCase(C.CharCase);
    String Text;
    P.ValueToDisplayText(Variant(String(C.Text)), Text, true);
    EXPECT_EQ(Text, C.Shown) << C.Text;
    EXPECT_EQ(StringToWide(C.Shown), P.ValueToDisplayText(Variant(String(C.Text))));
  }
}

TEST_F(gwTextEditProperties, NumbersShownByDisplayAndEditFormats) {
  struct Case {
    const char* Name;
    const char* EditFormat; // nullptr: not assigned
    bool UseDisplayFormatWhenEditing;
    const char* Unfocused;
    const char* Editing;
  };
  const Case Cases[] = {
      {"display format only", nullptr, false, "1,234,567", "1234567"},
      {"display format also while editing", nullptr, true, "1,234,567", "1,234,567"},
      {"own edit format", "0.00", false, "1,234,567", "1234567.00"},
      {"own edit format wins over the option", "0.0", true, "1,234,567", "1234567.0"},
  };
  for (const Case& C : Cases) {
    TRangeTextProperties P(nullptr);
    P.SetDisplayFormat("0,");
    if (C.EditFormat) P.SetEditFormat(C.EditFormat);
    P.SetUseDisplayFormatWhenEditing(C.UseDisplayFormatWhenEditing);
    Variant Shown;
    P.ConvertToDisplayValue(Variant(1234567), Shown, false);
    EXPECT_EQ(VarToStr(Shown), C.Unfocused) << C.Name;
    P.ConvertToDisplayValue(Variant(1234567), Shown, true);
    EXPECT_EQ(VarToStr(Shown), C.Editing) << C.Name;
  }
  // While editing without a format, a grouping kind groups the plain text.
  TRangeTextProperties P(nullptr);
  P.Grouping = true;
  Variant Shown;
  P.ConvertToDisplayValue(Variant(-1234567.25), Shown, true);
  EXPECT_EQ(VarToStr(Shown), "-1,234,567.25");
  // Null and the empty text show nothing; a value of no number kind raises.
  for (const Variant& Empty : {Null(), Variant(String())}) {
    P.ConvertToDisplayValue(Empty, Shown, false);
    EXPECT_EQ(VarToStr(Shown), "");
  }
  try {
    P.ConvertToDisplayValue(Variant(), Shown, false);
    ADD_FAILURE() << "an unassigned value was shown";
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "Could not convert to numeric value");
  }
}

TEST_F(gwTextEditProperties, EditFormatReadsBackWhatEditingUses) {
  TgwTextEditProperties P(nullptr);
  P.SetDisplayFormat("0.00");
  EXPECT_EQ(P.EditFormat(), "");
  P.SetUseDisplayFormatWhenEditing(true);
  EXPECT_EQ(P.EditFormat(), "0.00");
  EXPECT_FALSE(P.AssignedValues()->EditFormat());
  // Unassigned, the field's formats come first; an edit mask means no format.
  TgwTextEditProperties Bound(nullptr);
  TTestValuesProvider Provider(nullptr);
  gwAttachValuesProvider(&Bound, &Provider);
  EXPECT_EQ(Bound.DisplayFormat(), "0.00");
  EXPECT_EQ(Bound.EditFormat(), "");
  Provider.EditMask.clear();
  EXPECT_EQ(Bound.EditFormat(), "0.0");
  Bound.SetEditFormat("#");
  EXPECT_EQ(Bound.EditFormat(), "#");
}

TEST_F(gwTextEditProperties, MaxLengthAssignedOrFromTheField) {
  TgwTextEditProperties P(nullptr);
  TTestValuesProvider Provider(nullptr);
  gwAttachValuesProvider(&P, &Provider);
  EXPECT_EQ(P.MaxLength(), 12);
  TChanges Changes(P);
  P.SetMaxLength(-3);
  EXPECT_EQ(P.MaxLength(), 0);
  EXPECT_TRUE(P.AssignedValues()->MaxLength());
  EXPECT_EQ(Changes.Count, 1);
  P.SetMaxLength(0);
  EXPECT_EQ(Changes.Count, 1);
  P.AssignedValues()->SetMaxLength(false);
  EXPECT_EQ(P.MaxLength(), 12);
}

TEST_F(gwTextEditProperties, LookupListDecidesWhatListStylesAccept) {
  struct Case {
    Integer Style;
    const char* Text;
    bool Accepted;
    const char* Stored;
    TEditCharCase CharCase = ecUpperCase;
  };
  const Case Cases[] = {
      {0, "Cherry", true, "CHERRY"},
      {1, "cherry", false, "cherry"},
      {1, "banana", true, "BANANA"},
      {2, "яблоко", true, "ЯБЛОКО"},
      {2, "", true, ""},
      {2, "Груша", false, "Груша"},
      {0, "Cherry", true, "Cherry", ecNormal},
      {1, "banana", true, "banana", ecNormal},
      {1, "cherry", false, "cherry", ecNormal},
  };
  for (const Case& C : Cases) {
    TListTextProperties P(nullptr);
    P.Style = C.Style;
    P.SetCharCase(C.CharCase);
    P.LookupItems()->Add("Apple");
    P.LookupItems()->Add("Banana");
    P.LookupItems()->Add("Яблоко");
    Variant Value = String(C.Text);
    EXPECT_EQ(P.AcceptLookupValue(Value, true), C.Accepted) << C.Style << " " << C.Text;
    EXPECT_EQ(VarToStr(Value), C.Stored) << C.Style << " " << C.Text;
    EXPECT_EQ(VarType(Value), varString) << C.Style << " " << C.Text;
    EXPECT_EQ(P.IsValueShowable(Variant(String(C.Text)), true), C.Accepted);
  }
  TListTextProperties P(nullptr);
  struct TSearch {
    Integer Style;
    bool Incremental;
    bool Can;
  };
  for (const TSearch& S :
       {TSearch{0, true, true}, TSearch{0, false, false}, TSearch{1, false, true},
        TSearch{2, false, true}, TSearch{3, true, false}}) {
    P.Style = S.Style;
    P.SetIncrementalSearch(S.Incremental);
    EXPECT_EQ(P.CanIncrementalSearch(), S.Can) << S.Style;
  }
}

TEST_F(gwTextEditProperties, AssignCopiesSortedItemsAndOnlyAssignedValues) {
  TgwTextEditProperties Source(nullptr);
  for (const char* Each : {"pear", "Apple", "fig"})
    Source.LookupItems()->Add(Each);
  Source.SetLookupItemsSorted(true);
  Source.SetDisplayFormat("0.0");
  Source.SetCharCase(ecLowerCase);
  Source.SetEchoMode(eemPassword);
  TgwTextEditProperties Target(nullptr);
  Target.SetMaxLength(4);
  Target.SetEditFormat("#");
  TChanges Changes(Target);
  Target.Assign(&Source);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_TRUE(Target.LookupItemsSorted());
  ASSERT_EQ(Target.LookupItems()->Count(), 3);
  EXPECT_EQ(Target.LookupItems()->Strings(0), "Apple");
  EXPECT_EQ(Target.LookupItems()->Strings(2), "pear");
  EXPECT_FALSE(Target.AssignedValues()->MaxLength());
  EXPECT_EQ(Target.MaxLength(), 0);
  EXPECT_FALSE(Target.AssignedValues()->EditFormat());
  EXPECT_TRUE(Target.AssignedValues()->DisplayFormat());
  EXPECT_EQ(Target.DisplayFormat(), "0.0");
  EXPECT_EQ(Target.CharCase(), ecLowerCase);
  EXPECT_EQ(Target.EchoMode(), eemPassword);
}

TEST_F(gwTextEditProperties, FormDescriptionMarksAnEmptyDisplayFormatAssigned) {
  TTextPropertiesOwner Owner(nullptr);
  Owner.SetName("Edit1");
  Owner.Properties()->SetDisplayFormat("");
  Owner.Properties()->SetMaxLength(7);
  Owner.Properties()->LookupItems()->Add("one");
  const String Text = WriteComponentToText(&Owner);
  // The plain kind does not publish DisplayFormat, so neither its flag.
  EXPECT_EQ(Text.find("AssignedValues.DisplayFormat"), String::npos) << Text;
  EXPECT_EQ(Text.find("AssignedValues.MaxLength"), String::npos) << Text;
  EXPECT_EQ(Text.find("IsDisplayFormatAssigned"), String::npos) << Text;
  TTextPropertiesOwner Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  EXPECT_FALSE(Copy.Properties()->AssignedValues()->DisplayFormat());
  EXPECT_TRUE(Copy.Properties()->AssignedValues()->MaxLength());
  EXPECT_EQ(Copy.Properties()->MaxLength(), 7);
  EXPECT_EQ(Copy.Properties()->LookupItems()->Count(), 1);

  TTextPropertiesOwner Old(nullptr);
  ReadComponentFromText("object Edit1: TTextPropertiesOwner\n"
                        "  Properties.IsDisplayFormatAssigned = True\n"
                        "end\n",
                        &Old);
  EXPECT_TRUE(Old.Properties()->AssignedValues()->DisplayFormat());
  EXPECT_EQ(Old.Properties()->DisplayFormat(), "");
}

TEST_F(gwTextEditProperties, LocaleChangeRaisesOneChange) {
  TgwTextEditProperties P(nullptr);
  TChanges Changes(P);
  EXPECT_TRUE(gwFormatControllerInstance()->NotifySettingChange("intl"));
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_TRUE(Changes.InLocaleChange);
  EXPECT_FALSE(P.InLocaleChange());
}
