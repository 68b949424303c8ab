// The custom filter dialog: which filters still fit it, its rows read from
// the criteria, and what OK writes back, answered by scripted input.

#include "filtercontrol/gwFilterDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/gwDataFilter.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwRadioGroup.h"
#include "gwFilterControlTestSupport.h"
#include "platform/controls/Application.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"

class gwFilterDialogTest : public gwControlsTestBase {
protected:
  TUnitList DialogUnits;
  std::unique_ptr<TStubFilterLink> Link;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwStartFilterTestUnits(DialogUnits, {ExtCtrlsUnit(), LabelsUnit(), gwFilterDialogUnit()});
    Link = std::make_unique<TStubFilterLink>(nullptr);
  }
  void TearDown() override {
    Link.reset();
    DialogUnits.Finalize();
  }
  TgwDataFilterCriteria* Filter() const { return Link->Controller()->Filter(); }
  TObject* Item(Integer Index) const { return Link->Controller()->Item(Index); }
  String Described() const { return DescribeList(Link.get(), Filter()->Root()); }
  static TgwFilterDialog* Dialog() { return dynamic_cast<TgwFilterDialog*>(Screen->ActiveForm()); }
  // Runs the dialog for AItem with AScript as its first idle step;
  // AValueType overrides the item's.
  bool Run(Integer AItem, std::function<void(TgwFilterDialog*)> AScript,
           TgwValueTypeClass AValueType = nullptr) {
    Headless::WhenIdle([AScript] {
      ASSERT_NE(Dialog(), nullptr);
      AScript(Dialog());
    });
    String Caption;
    Link->GetCaption(AItem, Caption);
    return gwRunCustomFilterDialog(Filter(), Item(AItem), Link->GetProperties(AItem), Caption,
                                   AValueType ? AValueType : Link->GetValueType(AItem), nullptr,
                                   nullptr);
  }
  static std::vector<String> Offered(TgwComboBox* ACombo) {
    std::vector<String> Texts;
    for (Integer I = 0; I < ACombo->Properties()->Items()->Count(); ++I)
      Texts.push_back(ACombo->Properties()->Items()->Strings(I));
    return Texts;
  }
  static String Selected(TgwComboBox* ACombo) {
    const Integer Index = ACombo->ItemIndex();
    return Index < 0 ? "<none>" : ACombo->Properties()->Items()->Strings(Index);
  }
  // Picks an entry as a user does: the list opened with F4, the highlight
  // moved to it, Enter.
  static void Select(TgwComboBox* ACombo, const String& AText) {
    const Integer Index = ACombo->Properties()->Items()->IndexOf(AText);
    ASSERT_GE(Index, 0) << AText;
    ACombo->SetFocus();
    Headless::PressKey(VK_F4);
    ASSERT_TRUE(ACombo->PopupOpen());
    TgwComboBoxListBox* List = ACombo->ComboLookupData()->List();
    while (List->ItemIndex() < Index)
      Headless::PressKey(VK_DOWN);
    while (List->ItemIndex() > Index)
      Headless::PressKey(VK_UP);
    Headless::PressKey(VK_RETURN);
    ASSERT_FALSE(ACombo->PopupOpen());
    ASSERT_EQ(ACombo->ItemIndex(), Index);
  }
  // Replaces a value editor's text by typing.
  static void TypeInto(TgwCustomEdit* AEdit, const String& AText) {
    AEdit->SetFocus();
    Headless::PressKey(VK_HOME);
    Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_END); });
    Headless::TypeText(AText);
  }
  static void PressOk(TgwFilterDialog* D) { Click(D->btnOK, 10, 10); }
};

// One table of filters: which still fit the dialog for any of their items.
TEST_F(gwFilterDialogTest, NeedsFilterBuilderForFiltersTheDialogCannotHold) {
  struct TCase {
    const char* Name;
    std::function<void(TgwFilterCriteria*)> Fill;
    bool Needs;
  };
  TObject* Name = Item(siName);
  TObject* Age = Item(siAge);
  const auto Pair = [](TgwFilterCriteria* C, TgwFilterJunction J, TObject* A, TObject* B) {
    TgwFilterCriteriaItemList* List = C->Root()->AddList(J);
    C->AppendCondition(List, A, fokGreater, 1, "1");
    C->AppendCondition(List, B, fokLess, 9, "9");
  };
  const std::vector<TCase> Cases = {
      {"an empty filter", [](TgwFilterCriteria*) {}, false},
      {"an OR root",
       [&](TgwFilterCriteria* C) {
         C->Root()->SetJunction(fjOr);
         C->AppendCondition(nullptr, Name, fokEqual, "a", "a");
       },
       true},
      {"a NOT AND pair", [&](TgwFilterCriteria* C) { Pair(C, fjNotAnd, Age, Age); }, true},
      {"between",
       [&](TgwFilterCriteria* C) { C->AppendCondition(nullptr, Age, fokBetween, 1, "1"); }, true},
      {"two root conditions on one item",
       [&](TgwFilterCriteria* C) {
         C->AppendCondition(nullptr, Name, fokLike, "a%", "a%");
         C->AppendCondition(nullptr, Name, fokNotEqual, "b", "b");
       },
       true},
      {"a pair on two items", [&](TgwFilterCriteria* C) { Pair(C, fjAnd, Name, Age); }, true},
      {"an AND pair and an OR pair on two items",
       [&](TgwFilterCriteria* C) {
         Pair(C, fjAnd, Age, Age);
         Pair(C, fjOr, Name, Name);
       },
       false},
      {"a condition beside a pair on another item",
       [&](TgwFilterCriteria* C) {
         C->AppendCondition(nullptr, Name, fokLike, "a%", "a%");
         Pair(C, fjOr, Age, Age);
       },
       false},
      {"is blank",
       [&](TgwFilterCriteria* C) { C->AppendCondition(nullptr, Name, fokEqual, Null(), ""); },
       false},
      {"a list of three",
       [&](TgwFilterCriteria* C) {
         Pair(C, fjAnd, Age, Age);
         C->AppendCondition(As<TgwFilterCriteriaItemList>(C->Root()->ChildAt(0)), Age, fokEqual, 5,
                            "5");
       },
       true},
  };
  for (const TCase& Case : Cases) {
    Filter()->DeleteAllItems();
    Filter()->Root()->SetJunction(fjAnd);
    Case.Fill(Filter());
    EXPECT_EQ(gwNeedsFilterBuilder(Filter()), Case.Needs) << Case.Name;
  }
}

// The rows read from the item's pair: operators, values, junction, hints;
// OK without a change writes the same conditions back.
TEST_F(gwFilterDialogTest, RowsComeFromTheItemsConditionsAndGoBackUnchanged) {
  Filter()->AppendCondition(nullptr, Item(siAge), fokGreater, 20, "20");
  TgwFilterCriteriaItemList* List = Filter()->Root()->AddList(fjOr);
  Filter()->AppendCondition(List, Item(siName), fokLike, "p%", "p%");
  Filter()->AppendCondition(List, Item(siName), fokEqual, "fig", "fig");
  const String Before = Described();
  EXPECT_TRUE(Run(siName, [](TgwFilterDialog* D) {
    EXPECT_EQ(D->Caption(), "Custom Filter");
    EXPECT_EQ(D->lblTitle->Caption(), "Show rows where:");
    EXPECT_EQ(D->lblColumnCaption->Caption(), "Name ");
    EXPECT_EQ(D->rbAnd->Caption(), "AND");
    EXPECT_EQ(D->rbOr->Caption(), "OR");
    EXPECT_EQ(
        Offered(D->cbOperator1),
        (std::vector<String>{"equals", "does not equal", "is less than", "is less than or equal to",
                             "is greater than", "is greater than or equal to", "like", "not like",
                             "is blank", "is not blank"}));
    EXPECT_EQ(Offered(D->cbOperator2).size(), 11u);
    EXPECT_EQ(Offered(D->cbOperator2)[0], "");
    EXPECT_EQ(Selected(D->cbOperator1), "like");
    EXPECT_EQ(VarToStr(D->ValueEdit(0)->EditValue()), "p%");
    EXPECT_TRUE(D->rbOr->Checked());
    EXPECT_EQ(Selected(D->cbOperator2), "equals");
    EXPECT_EQ(VarToStr(D->ValueEdit(1)->EditValue()), "fig");
    EXPECT_TRUE(D->lblSingle->Visible());
    EXPECT_EQ(D->lblSingle->Caption(), "Use _ to represent any single character");
    EXPECT_EQ(D->lblSeries->Caption(), "Use % to represent any series of characters");
    EXPECT_EQ(D->ValueEdit(0)->Left(), 208);
    PressOk(D);
  }));
  EXPECT_EQ(Described(), Before);
}

// OK with the second operator empty writes one condition under the root;
// other items' conditions stay. "is blank" is written as equals Null.
TEST_F(gwFilterDialogTest, OkReplacesOnlyTheItemsConditions) {
  Filter()->AppendCondition(nullptr, Item(siAge), fokGreater, 20, "20");
  TgwFilterCriteriaItemList* List = Filter()->Root()->AddList(fjOr);
  Filter()->AppendCondition(List, Item(siName), fokLike, "p%", "p%");
  Filter()->AppendCondition(List, Item(siName), fokEqual, "fig", "fig");
  EXPECT_TRUE(Run(siName, [](TgwFilterDialog* D) {
    TypeInto(D->ValueEdit(0), "pl%");
    Select(D->cbOperator2, "");
    PressOk(D);
  }));
  EXPECT_EQ(Described(), "AND(Age k4 20 '20', Name k6 pl% 'pl%')");

  EXPECT_TRUE(Run(siName, [](TgwFilterDialog* D) {
    EXPECT_EQ(Selected(D->cbOperator2), "");
    Select(D->cbOperator1, "is blank");
    EXPECT_FALSE(D->lblSingle->Visible());
    Select(D->cbOperator2, "does not equal");
    TypeInto(D->ValueEdit(1), "x");
    D->rbOr->SetChecked(true);
    PressOk(D);
  }));
  EXPECT_EQ(Described(), "AND(Age k4 20 '20', OR(Name k0 null 'blank', Name k1 x 'x'))");

  EXPECT_FALSE(Run(siName, [](TgwFilterDialog* D) {
    Select(D->cbOperator1, "equals");
    Headless::PressKey(VK_ESCAPE);
  }));
  EXPECT_EQ(Described(), "AND(Age k4 20 '20', OR(Name k0 null 'blank', Name k1 x 'x'))");
}

// A numeric item offers no like and keeps the hints hidden; a text item's
// editor takes the criteria's own wildcards while like is chosen.
TEST_F(gwFilterDialogTest, WildcardsFollowLikeAndTheCriteria) {
  EXPECT_FALSE(Run(siAge, [](TgwFilterDialog* D) {
    const std::vector<String> Texts = Offered(D->cbOperator1);
    EXPECT_EQ(std::count(Texts.begin(), Texts.end(), "like"), 0);
    EXPECT_EQ(std::count(Texts.begin(), Texts.end(), "not like"), 0);
    EXPECT_EQ(Selected(D->cbOperator1), "equals");
    EXPECT_FALSE(D->lblSingle->Visible());
    EXPECT_FALSE(D->lblSeries->Visible());
    Headless::PressKey(VK_ESCAPE);
  }));

  Filter()->SetUnderscoreWildcard('?');
  Filter()->SetPercentWildcard('*');
  EXPECT_FALSE(Run(siName, [](TgwFilterDialog* D) {
    EXPECT_EQ(D->lblSingle->Caption(), "Use ? to represent any single character");
    EXPECT_EQ(D->lblSeries->Caption(), "Use * to represent any series of characters");
    const auto Extra = [&](Integer Row) {
      return As<TgwCustomTextEditProperties>(D->ValueEdit(Row)->Properties())->ExtraValidChars();
    };
    EXPECT_TRUE(Extra(0)['*'] && Extra(0)['?']);
    EXPECT_FALSE(Extra(1)['*'] || Extra(1)['?']);
    Select(D->cbOperator1, "equals");
    EXPECT_FALSE(Extra(0)['*'] || Extra(0)['?']);
    EXPECT_FALSE(D->lblSingle->Visible());
    Select(D->cbOperator2, "not like");
    EXPECT_TRUE(Extra(1)['*'] && Extra(1)['?']);
    EXPECT_TRUE(D->lblSingle->Visible());
    EXPECT_TRUE(D->lblSeries->Visible());
    Headless::PressKey(VK_ESCAPE);
  }));
}

// A stored condition the combo cannot offer (like on a numeric item) is
// kept when its row is left alone, in either row; a row the user set is
// rewritten.
TEST_F(gwFilterDialogTest, ConditionsTheCombosCannotShowAreKeptUntouched) {
  TgwFilterCriteriaItemList* List = Filter()->Root()->AddList(fjAnd);
  Filter()->AppendCondition(List, Item(siAge), fokGreater, 3, "3");
  Filter()->AppendCondition(List, Item(siAge), fokLike, "1%", "1%");
  const String Before = Described();
  EXPECT_TRUE(Run(siAge, [](TgwFilterDialog* D) {
    EXPECT_EQ(Selected(D->cbOperator2), "<none>");
    PressOk(D);
  }));
  EXPECT_EQ(Described(), Before);

  EXPECT_TRUE(Run(siAge, [](TgwFilterDialog* D) {
    TypeInto(D->ValueEdit(0), "4");
    PressOk(D);
  }));
  EXPECT_EQ(Described(), "AND(AND(Age k4 4 '4', Age k6 1% '1%'))");

  Filter()->DeleteAllItems();
  Filter()->AppendCondition(nullptr, Item(siAge), fokNotLike, "2%", "2%");
  EXPECT_TRUE(Run(siAge, [](TgwFilterDialog* D) {
    EXPECT_EQ(Selected(D->cbOperator1), "<none>");
    PressOk(D);
  }));
  EXPECT_EQ(Described(), "AND(Age k7 2% '2%')");
}

// A value the value type refuses keeps the dialog open on the row; text
// in a row that writes no value is not checked. Properties without a
// filter helper give no dialog at all.
TEST_F(gwFilterDialogTest, BadValuesKeepTheDialogAndUnknownEditorsGetNone) {
  Application->ClearReportedExceptions();
  EXPECT_TRUE(Run(
      siName,
      [](TgwFilterDialog* D) {
        Select(D->cbOperator1, "equals");
        TypeInto(D->ValueEdit(0), "abc");
        PressOk(D); // the dialog's close query runs once this step ends
        Headless::WhenIdle([D] {
          ASSERT_EQ(Application->ReportedExceptions(), std::vector<String>{"Invalid value"});
          EXPECT_EQ(Dialog(), D);
          TypeInto(D->ValueEdit(1), "xyz"); // the second row's operator is empty
          Select(D->cbOperator1, "is blank");
          PressOk(D);
        });
      },
      TgwIntegerValueType::Class()));
  EXPECT_EQ(Described(), "AND(Name k0 null 'blank')");
  Filter()->DeleteAllItems();

  Filter()->AppendCondition(nullptr, Item(siMemo), fokEqual, 1, "1");
  EXPECT_FALSE(gwRunCustomFilterDialog(Filter(), Item(siMemo), Link->GetProperties(siMemo), "Memo",
                                       Link->GetValueType(siMemo), nullptr, nullptr));
  EXPECT_EQ(Described(), "AND(Memo k0 1 '1')");
}

// A program may free a row's value editor while the dialog shows: OK reads
// that row as holding no value and closes.
TEST_F(gwFilterDialogTest, OkReadsARowWhoseEditorWasFreedAsEmpty) {
  EXPECT_TRUE(Run(siName, [](TgwFilterDialog* D) {
    delete D->ValueEdit(0);
    EXPECT_EQ(D->ValueEdit(0), nullptr);
    PressOk(D);
  }));
  EXPECT_TRUE(Application->ReportedExceptions().empty());
}
