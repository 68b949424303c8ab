// The defaults a dataset field gives to editor properties, on a memory table:
// no field, a closed dataset, edit permission, lengths, kinds, bounds,
// precision, currency and display formats, modifiability, and a field or
// source freed under the provider.

#include "editors/gwDBEdit.h"

#include <gtest/gtest.h>

#include <memory>

#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class gwDBEditTest : public NeutralLocaleTest {
protected:
  void SetUp() override {
    NeutralLocaleTest::SetUp();
    Source->SetDataSet(Table);
    Provider.BindDataSource(Source);
  }
  template <class T> T* AddField(const char* Name, Integer Size = 0) {
    auto* Field = new T(Root.get());
    Field->SetFieldName(Name);
    if (Size) Field->SetSize(Size);
    Field->SetDataSet(Table);
    return Field;
  }
  // Binds AField and opens the table with one record.
  void Bind(TField* AField) {
    Provider.SetField(AField);
    Table->Open();
    Table->Append();
    Table->Post();
  }

  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TDataSource* Source = new TDataSource(Root.get());
  TgwCustomDBEditDefaultValuesProvider Provider{nullptr};
};

TEST_F(gwDBEditTest, WithoutAnOpenFieldTheNeutralAnswersHold) {
  TgwCustomEditDefaultValuesProvider Neutral(nullptr);
  auto* Name = AddField<TStringField>("NAME", 20);
  for (bool Closed : {false, true}) {
    SCOPED_TRACE(Closed);
    if (Closed) Provider.SetField(Name);
    EXPECT_FALSE(Provider.IsDataActive());
    EXPECT_TRUE(Provider.IsDataAware());
    EXPECT_EQ(Provider.DefaultValueKind(), 0);
    EXPECT_EQ(Provider.DefaultMaxLength(), 0);
    EXPECT_EQ(Provider.DefaultAlignment(), Neutral.DefaultAlignment());
    EXPECT_EQ(Provider.DefaultPrecision(), 15);
    EXPECT_FALSE(Provider.IsFieldModifiable());
    EXPECT_FALSE(Provider.IsFieldReadOnly());
    EXPECT_FALSE(Provider.HasDisplayFormat(true));
    EXPECT_TRUE(Provider.IsCharValid('x'));
    EXPECT_TRUE(Provider.AllowsEditMode());
  }
}

TEST_F(gwDBEditTest, EditModeFollowsAutoEditAndTheState) {
  Bind(AddField<TIntegerField>("ID"));
  Source->SetAutoEdit(false);
  EXPECT_FALSE(Provider.AllowsEditMode());
  Table->Edit();
  EXPECT_TRUE(Provider.AllowsEditMode());
  Table->Cancel();
  Table->Append();
  EXPECT_TRUE(Provider.AllowsEditMode());
  Table->Cancel();
  Source->SetAutoEdit(true);
  EXPECT_TRUE(Provider.AllowsEditMode());
  Provider.BindDataSource(nullptr);
  EXPECT_FALSE(Provider.AllowsEditMode());
}

TEST_F(gwDBEditTest, TextFieldsGiveTheirLengthAndBlobsTheirKind) {
  auto* Name = AddField<TStringField>("NAME", 20);
  auto* Memo = AddField<TMemoField>("NOTE");
  auto* Picture = AddField<TGraphicField>("PICTURE");
  Bind(Name);
  EXPECT_TRUE(Provider.IsDataActive());
  EXPECT_EQ(Provider.DefaultMaxLength(), 20);
  EXPECT_EQ(Provider.DefaultValueKind(), 0);
  EXPECT_FALSE(Provider.IsSpecialFieldKind());
  EXPECT_FALSE(Provider.IsFloatValue());
  Provider.SetField(Memo);
  EXPECT_EQ(Provider.DefaultMaxLength(), 0);
  EXPECT_EQ(Provider.DefaultValueKind(), 3);
  EXPECT_TRUE(Provider.IsSpecialFieldKind());
  Provider.SetField(Picture);
  EXPECT_EQ(Provider.DefaultValueKind(), 2);
}

TEST_F(gwDBEditTest, NumbersGiveBoundsPrecisionFormatsAndCharacters) {
  auto* Count = AddField<TIntegerField>("COUNT");
  Count->SetMinValue(-3);
  Count->SetMaxValue(90);
  auto* Ratio = AddField<TFloatField>("RATIO");
  Ratio->SetPrecision(2);
  Ratio->SetMaxValue(456.7);
  Ratio->SetMinValue(-0.123);
  Ratio->SetDisplayFormat("0.00");
  Ratio->SetEditFormat("0.0");
  Bind(Count);
  EXPECT_EQ(Provider.DefaultMaxValue(), 90);
  EXPECT_EQ(Provider.DefaultMinValue(), -3);
  EXPECT_EQ(Provider.DefaultAlignment(), taRightJustify);
  EXPECT_FALSE(Provider.IsFloatValue());
  EXPECT_TRUE(Provider.IsCharValid('7'));
  EXPECT_FALSE(Provider.IsCharValid('.'));
  Provider.SetField(Ratio);
  // Rounded to two significant digits, as the field's precision says.
  EXPECT_DOUBLE_EQ(Provider.DefaultMaxValue(), 460);
  EXPECT_DOUBLE_EQ(Provider.DefaultMinValue(), -0.12);
  EXPECT_EQ(Provider.DefaultPrecision(), 2);
  EXPECT_TRUE(Provider.IsFloatValue());
  EXPECT_TRUE(Provider.IsCharValid('.'));
  EXPECT_EQ(Provider.DefaultDisplayFormat(), "0.00");
  EXPECT_EQ(Provider.DefaultEditFormat(), "0.0");
  // A numeric field's own display format is not a text one.
  EXPECT_TRUE(Provider.HasDisplayFormat(false));
  EXPECT_FALSE(Provider.HasEditMask());
  // The precision is answered even while the table is closed.
  Table->Close();
  EXPECT_EQ(Provider.DefaultPrecision(), 2);
  EXPECT_EQ(Provider.DefaultMaxValue(), 0);
}

TEST_F(gwDBEditTest, CurrencyCountsOnlyWhenAsked) {
  auto* Money = AddField<TBCDField>("MONEY");
  Money->SetCurrency(true);
  Money->SetPrecision(10);
  Money->SetMaxValue(Currency::FromScaled(125000));
  auto* Stamp = AddField<TDateTimeField>("STAMP");
  Bind(Money);
  EXPECT_TRUE(Provider.IsCurrencyValue());
  EXPECT_TRUE(Provider.HasDisplayFormat(true));
  EXPECT_FALSE(Provider.HasDisplayFormat(false));
  EXPECT_DOUBLE_EQ(Provider.DefaultMaxValue(), 12.5);
  EXPECT_EQ(Provider.DefaultPrecision(), 10);
  Money->SetDisplayFormat("#,##0.00");
  EXPECT_TRUE(Provider.HasDisplayFormat(false));
  Provider.SetField(Stamp);
  EXPECT_FALSE(Provider.IsCurrencyValue());
  EXPECT_FALSE(Provider.HasDisplayFormat(true));
  // A date's display format is a text format: the editor shows it as such.
  Stamp->SetDisplayFormat("yyyy");
  EXPECT_TRUE(Provider.HasDisplayFormat(false));
  EXPECT_TRUE(Provider.HasEditMask());
}

TEST_F(gwDBEditTest, AggregatesGivePrecisionCurrencyAndFormat) {
  TAggregateField Sum(nullptr);
  Sum.SetPrecision(4);
  Provider.SetField(&Sum);
  // Without a dataset it is not active; the precision is answered anyway.
  EXPECT_EQ(Provider.DefaultPrecision(), 4);
  EXPECT_FALSE(Provider.IsCurrencyValue());
  EXPECT_FALSE(Provider.HasDisplayFormat(true));
}

TEST_F(gwDBEditTest, ReadOnlyAndLookupModifiability) {
  auto* Id = AddField<TIntegerField>("ID");
  auto* Other = AddField<TIntegerField>("OTHER");
  auto* Shown = AddField<TStringField>("SHOWN", 10);
  Shown->SetFieldKind(fkLookup);
  auto* Codes = new TzbMemData(Root.get());
  auto* Code = new TIntegerField(Root.get());
  Code->SetFieldName("CODE");
  Code->SetDataSet(Codes);
  Codes->Open();
  Shown->SetLookupDataSet(Codes);
  Shown->SetLookupKeyFields("CODE");
  Shown->SetLookupResultField("CODE");
  Shown->SetKeyFields("OTHER");
  Bind(Id);
  EXPECT_TRUE(Provider.IsFieldModifiable());
  EXPECT_TRUE(Id->CanModify());
  Id->SetReadOnly(true);
  EXPECT_TRUE(Provider.IsFieldReadOnly());
  EXPECT_FALSE(Provider.IsFieldModifiable());
  Provider.SetField(Shown);
  const struct {
    const char* KeyFields;
    bool Modifiable;
  } Cases[] = {{"", false}, {"OTHER", true}, {"OTHER;ID", false}, {"OTHER;MISSING", false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.KeyFields);
    Shown->SetKeyFields(Case.KeyFields);
    EXPECT_EQ(Provider.IsFieldModifiable(), Case.Modifiable);
  }
  Other->SetReadOnly(true);
  Shown->SetKeyFields("OTHER");
  EXPECT_FALSE(Provider.IsFieldModifiable());
}

TEST_F(gwDBEditTest, HandlersCountAsFormats) {
  struct THandlers {
    void GetText(TField*, String&, bool) {}
    void SetText(TField*, const String&) {}
  } Handlers;
  auto* Code = AddField<TStringField>("CODE", 4);
  Bind(Code);
  EXPECT_FALSE(Provider.HasSetTextHandler());
  EXPECT_FALSE(Provider.HasEditMask());
  Code->SetOnGetText(TFieldGetTextEvent(&Handlers, &THandlers::GetText));
  Code->SetOnSetText(TFieldSetTextEvent(&Handlers, &THandlers::SetText));
  EXPECT_TRUE(Provider.HasDisplayFormat(false));
  EXPECT_TRUE(Provider.HasEditMask());
  EXPECT_TRUE(Provider.HasSetTextHandler());
}

TEST_F(gwDBEditTest, AFreedDataSetOrSourceIsForgotten) {
  auto* Id = AddField<TIntegerField>("ID");
  Bind(Id);
  Provider.SetField(Id);
  delete Table;
  EXPECT_EQ(Provider.Field(), nullptr);
  EXPECT_FALSE(Provider.IsDataActive());
  EXPECT_EQ(Provider.DefaultMaxValue(), 0);
  EXPECT_EQ(Provider.DataSource(), Source);
  delete Source;
  EXPECT_EQ(Provider.DataSource(), nullptr);
  EXPECT_FALSE(Provider.AllowsEditMode());
}

} // namespace
