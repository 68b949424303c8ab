// The filter control's model: criteria trees into rows and back, applying to
// a linked component's own filter (and so to its records), structural
// edits, and filter files that either load whole or change nothing.

#include "filtercontrol/gwFilterControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

#include "data/gwDataFilter.h"
#include "data/gwVariants.h"
#include "editors/framework/gwEditErrors.h"
#include "gwFilterControlTestSupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"

using namespace gwFilterControl;

namespace {

const char* const JunctionTexts[] = {"AND", "OR", "NOTAND", "NOTOR"};

// The rows as "AND(Name like [p%] 'p%', ...)": a condition lists its item,
// operator caption, values and value texts.
String DescribeRows(TgwGroupViewInfo* Group) {
  String Text = String(JunctionTexts[Group->Junction()]) + "(";
  for (Integer I = 0; I < Group->ChildCount(); ++I) {
    if (I > 0) Text += ", ";
    if (auto* Sub = dynamic_cast<TgwGroupViewInfo*>(Group->Children(I))) {
      Text += DescribeRows(Sub);
      continue;
    }
    auto* Row = static_cast<TgwConditionViewInfo*>(Group->Children(I));
    String Values, Texts;
    for (Integer V = 0; V < Row->ValueCount(); ++V) {
      Values += (V ? "|" : "") + ValueText(Row->Values(V).Value);
      Texts += (V ? "|" : "") + Row->Values(V).ValueText;
    }
    Text += Row->ItemText() + " " + Row->OperatorText() + " [" + Values + "] '" + Texts + "'";
  }
  return Text + ")";
}

} // namespace

class gwFilterControlModelTest : public gwControlsTestBase {
protected:
  TUnitList EditorUnits;
  TStubFilterLink* Link = nullptr;
  TgwFilterControl* Control = nullptr;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwStartFilterTestUnits(EditorUnits);
    Link = new TStubFilterLink(nullptr);
    Control = new TgwFilterControl(nullptr);
  }
  void TearDown() override {
    delete Control;
    delete Link;
    EditorUnits.Finalize();
  }
  TgwDataFilterCriteria* LinkFilter() const { return Link->Controller()->Filter(); }
  TObject* Item(Integer Index) const { return Link->Controller()->Item(Index); }
  String Rows() const { return DescribeRows(Control->Root()); }
  String Own() const { return DescribeList(Link, Control->Criteria()->Root()); }
  String Linked() const { return DescribeList(Link, LinkFilter()->Root()); }
  TgwConditionViewInfo* Condition(Integer RowIndex) const {
    return As<TgwConditionViewInfo>(Control->Rows(RowIndex));
  }
  // A condition added at the end, on AItem with AOperator.
  TgwConditionViewInfo* AddRow(Integer AItem, TgwFilterControlOperator AOperator) {
    Control->AddCondition(nullptr);
    auto* Row = As<TgwConditionViewInfo>(Control->FocusedRow());
    Row->SetItemIndex(AItem);
    Row->SetOperator(AOperator);
    return Row;
  }
  static void SetValue(TgwConditionViewInfo* Row, Integer Index, const Variant& V,
                       const String& Text) {
    Row->Values(Index) = {V, Text};
  }
  String SavedBytes() {
    TStringStream Bytes("");
    Control->SaveToStream(&Bytes);
    return Bytes.DataString();
  }
  void Load(const String& Bytes) {
    TStringStream Stream(Bytes);
    Control->LoadFromStream(&Stream);
  }
};

// Trees read into rows and written back come out the same; the table names
// what the rows show in between.
TEST_F(gwFilterControlModelTest, CriteriaTreesBecomeRowsAndComeBackTheSame) {
  struct TCase {
    const char* Name;
    std::function<void(TgwFilterCriteria*, TStubFilterLink*)> Fill;
    const char* Rows;
  };
  const TCase Cases[] = {
      {"nested groups with between",
       [](TgwFilterCriteria* C, TStubFilterLink* L) {
         C->Root()->SetJunction(fjOr);
         C->AppendCondition(nullptr, L->Controller()->Item(siName), fokLike, "p%", "p%");
         TgwFilterCriteriaItemList* Outer = C->Root()->AddList(fjAnd);
         TgwFilterCriteriaItemList* Inner = Outer->AddList(fjNotOr);
         C->AppendCondition(Inner, L->Controller()->Item(siAge), fokBetween,
                            gwMakeVariantPair(10, 20), "10;20");
         C->AppendCondition(Outer, L->Controller()->Item(siCode), fokNotEqual, "x", "x");
       },
       "OR(Name like [p%] 'p%', AND(NOTOR(Age between [10|20] '10|20'), "
       "Code does not equal [x] 'x'))"},
      {"a one-value in and a three-value not in",
       [](TgwFilterCriteria* C, TStubFilterLink* L) {
         C->AppendCondition(nullptr, L->Controller()->Item(siAge), fokInList,
                            gwWrapInVariantArray(7), "7");
         Variant Three = gwWrapInVariantArray(1);
         gwAppendToVariantArray(Three, 2);
         gwAppendToVariantArray(Three, 3);
         C->AppendCondition(nullptr, L->Controller()->Item(siAge), fokNotInList, Three, "1;2;3");
       },
       "AND(Age in [7] '7', Age not in [1|2|3] '1|2|3')"},
      {"blank and not blank",
       [](TgwFilterCriteria* C, TStubFilterLink* L) {
         C->Root()->SetJunction(fjNotAnd);
         C->AppendCondition(nullptr, L->Controller()->Item(siName), fokEqual, Null(), "");
         C->AppendCondition(nullptr, L->Controller()->Item(siCode), fokNotEqual, Null(), "");
       },
       "NOTAND(Name is blank [null] 'blank', Code is not blank [null] 'blank')"},
      {"comparisons",
       [](TgwFilterCriteria* C, TStubFilterLink* L) {
         C->AppendCondition(nullptr, L->Controller()->Item(siAge), fokGreaterEqual, 18, "18");
         C->AppendCondition(nullptr, L->Controller()->Item(siName), fokNotLike, "%z", "%z");
       },
       "AND(Age is greater than or equal to [18] '18', Name not like [%z] '%z')"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Control->SetLinkComponent(nullptr);
    LinkFilter()->DeleteAllItems();
    LinkFilter()->Root()->SetJunction(fjAnd);
    Case.Fill(LinkFilter(), Link);
    const String Before = Linked();
    Control->SetLinkComponent(Link);
    EXPECT_EQ(Rows(), Case.Rows);
    Control->ApplyRowsToCriteria();
    EXPECT_EQ(Own(), Before);
    Control->ApplyFilter();
    EXPECT_EQ(Linked(), Before);
    EXPECT_EQ(Rows(), Case.Rows);
  }
}

// What each kind of row writes: between in ascending order with its texts
// following, a one-value in as a one-element array, and the strict rule of
// an empty string's caption.
TEST_F(gwFilterControlModelTest, RowsWriteTheirConditionsByTheOperatorsRules) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Between = AddRow(siAge, fcopBetween);
  SetValue(Between, 0, 20, "twenty");
  SetValue(Between, 1, 10, "ten");
  SetValue(AddRow(siAge, fcopInList), 0, 5, "five");
  SetValue(AddRow(siName, fcopEqual), 0, "", "(none)");
  SetValue(AddRow(siName, fcopLess), 0, "", "(none)");
  SetValue(AddRow(siAge, fcopNotBetween), 0, Null(), "");
  Control->ApplyRowsToCriteria();
  EXPECT_EQ(Own(), "AND(Age k8 [10|20] 'ten;twenty', Age k10 [5] 'five', Name k0  '(none)', "
                   "Name k2  'blank', Age k9 [null|null] 'blank;blank')");
}

TEST_F(gwFilterControlModelTest, NewConditionsTakeTheDefaultItemAndOperator) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siAge, fcopEqual);
  EXPECT_EQ(Row->Operator(), fcopEqual);
  Row->SetItemIndex(siName); // text items start with like
  EXPECT_EQ(Row->Operator(), fcopLike);
  Row->SetItemIndex(siAge); // no like on numbers: the lowest allowed
  EXPECT_EQ(Row->Operator(), fcopEqual);
  EXPECT_FALSE(Row->AllowedOperators().Contains(fcopLike));

  Control->AddCondition(nullptr);
  EXPECT_EQ(Condition(2)->ItemText(), "Name");
  Control->SetSortItems(true);
  Link->SetCount(siBlankCaption);
  Control->AddCondition(nullptr);
  EXPECT_EQ(Condition(3)->ItemText(), "Age");
  Link->SetCaption(siCode, "Aardvark");
  Control->AddCondition(nullptr);
  EXPECT_EQ(Condition(4)->ItemIndex(), siCode);

  Control->SetSortItems(false);
  LinkFilter()->SetSupportedLike(false);
  Control->LinkChanged();
  Control->AddCondition(nullptr);
  EXPECT_EQ(Condition(1)->Operator(), fcopEqual);
  EXPECT_FALSE(Condition(1)->AllowedOperators().Contains(fcopNotLike));
}

TEST_F(gwFilterControlModelTest, OperatorChangesKeepTheValuesThatStillFit) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siAge, fcopInList);
  SetValue(Row, 0, 1, "1");
  Row->AddValue();
  SetValue(Row, 1, 2, "2");
  Row->AddValue();
  Row->SetOperator(fcopBetween); // three values: the first two stay
  EXPECT_EQ(Rows(), "AND(Age between [1|2] '1|2')");
  Row->SetOperator(fcopEqual);
  EXPECT_EQ(Rows(), "AND(Age equals [1] '1')");
  Row->SetOperator(fcopNotBetween); // one missing value is added
  EXPECT_EQ(Rows(), "AND(Age not between [1|null] '1|')");
  Row->SetItemIndex(siCode); // another item starts afresh
  EXPECT_EQ(Rows(), "AND(Code like [null] '')");
}

TEST_F(gwFilterControlModelTest, StructuralEditsFollowTheFocus) {
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike);
  Control->AddGroup(); // into the root, the focused condition's group
  Control->AddGroup(); // into the new group, beside its condition
  const char* const Nested = "AND(Name like [null] '', AND(Name like [null] '', "
                             "AND(Name like [null] '')))";
  EXPECT_EQ(Rows(), Nested);
  EXPECT_EQ(Control->RowCount(), 6);
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(5));

  // Without its sibling condition the outer group holds only the inner
  // one: removing the inner group's only condition takes both groups.
  Control->FocusRow(Control->Rows(3));
  Control->RemoveRow();
  EXPECT_EQ(Rows(), "AND(Name like [null] '', AND(AND(Name like [null] '')))");
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(2));
  EXPECT_EQ(Control->FocusedInfo().HitPart, fhpBoolOperator);
  Control->FocusRow(Control->Rows(4));
  Control->RemoveRow();
  EXPECT_EQ(Rows(), "AND(Name like [null] '')");
  EXPECT_EQ(Control->FocusedRow(), Control->Rows(1));
  EXPECT_EQ(Control->FocusedInfo().HitPart, fhpItem);

  Control->FocusRow(Control->Root());
  Control->RemoveRow(); // the root stays
  EXPECT_EQ(Control->RowCount(), 2);

  // Ctrl+Delete's rule: a value of a several-value in goes, else the row.
  TgwConditionViewInfo* In = AddRow(siAge, fcopInList);
  SetValue(In, 0, 1, "1");
  Control->AddValue();
  SetValue(In, 1, 2, "2");
  EXPECT_EQ(Control->FocusedInfo().HitPart, fhpValue);
  EXPECT_EQ(Control->FocusedInfo().ValueIndex, 1);
  Control->RemoveFocused();
  EXPECT_EQ(Rows(), "AND(Name like [null] '', Age in [1] '1')");
  EXPECT_EQ(Control->FocusedInfo().ValueIndex, 0);
  Control->RemoveFocused();
  EXPECT_EQ(Rows(), "AND(Name like [null] '')");
}

TEST_F(gwFilterControlModelTest, WithoutALinkOrItemsNothingIsEdited) {
  Control->AddCondition(nullptr);
  Control->AddGroup();
  EXPECT_EQ(Control->RowCount(), 1);
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike);
  auto* Plain = new TComponent(nullptr);
  Control->SetLinkComponent(Plain); // no filter interface: taken as nil, cleared
  EXPECT_EQ(Control->LinkComponent(), nullptr);
  EXPECT_EQ(Control->RowCount(), 1);
  delete Plain;

  Control->SetLinkComponent(Link);
  Link->SetCount(0);
  Control->AddCondition(nullptr);
  EXPECT_EQ(Control->RowCount(), 1);
  TStringStream Bytes("");
  EXPECT_THROW(Control->LoadFromStream(&Bytes), EgwFilterControlError);
}

TEST_F(gwFilterControlModelTest, ApplyingFiltersTheLinkedRecordsAndFreeingTheLinkLetsGo) {
  Link->AddRecords({{"pear", 30}, {"apple", 12}, {"plum", 17}, {"fig", -1}, {"peach", 40}});
  Control->SetLinkComponent(Link);
  LinkFilter()->SetActive(true);
  AddRow(siName, fcopLike)->Values(0) = {"p%", "p%"};
  Control->AddGroup();
  Control->Root()->SetJunction(fjAnd);
  auto* Group = As<TgwGroupViewInfo>(Control->Rows(2));
  Group->SetJunction(fjOr);
  TgwConditionViewInfo* Age = Condition(3);
  Age->SetItemIndex(siAge);
  Age->SetOperator(fcopBetween);
  Age->Values(0) = {20, "20"};
  Age->Values(1) = {10, "10"};
  Control->AddCondition(Group);
  Condition(4)->SetItemIndex(siAge);
  Condition(4)->SetOperator(fcopBlank);
  Control->ApplyFilter();
  EXPECT_EQ(Link->VisibleNames(), (std::vector<String>{"plum"}));
  EXPECT_EQ(Linked(), "AND(Name k6 p% 'p%', OR(Age k8 [10|20] '10;20', Age k0 null 'blank'))");

  delete Link;
  Link = nullptr;
  EXPECT_EQ(Control->LinkComponent(), nullptr);
  EXPECT_EQ(Control->RowCount(), 1);
}

// OnApplyFilter raising still releases the link's filter and rebuilds the
// rows from it; a handler that frees the control or the link is survived.
TEST_F(gwFilterControlModelTest, ApplyFilterEndsWellWhateverTheHandlerDoes) {
  Link->AddRecords({{"pear", 30}, {"apple", 12}});
  LinkFilter()->SetActive(true);
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike)->Values(0) = {"a%", "a%"};
  struct THandlerOwner {
    std::function<void()> Body;
    void Fire(TObject*) { Body(); }
  } Handler;
  Control->SetOnApplyFilter(TNotifyEvent(&Handler, &THandlerOwner::Fire));
  Handler.Body = [] { throw EAbort("stop"); };
  EXPECT_THROW(Control->ApplyFilter(), EAbort);
  EXPECT_EQ(Link->VisibleNames(), (std::vector<String>{"apple"}));
  EXPECT_EQ(Rows(), "AND(Name like [a%] 'a%')");

  Handler.Body = [this] {
    delete Link;
    Link = nullptr;
  };
  Control->ApplyFilter();
  EXPECT_EQ(Control->RowCount(), 1);

  Link = new TStubFilterLink(nullptr);
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike);
  Handler.Body = [this] {
    delete Control;
    Control = nullptr;
  };
  Control->ApplyFilter();
  EXPECT_EQ(Control, nullptr);
}

// An incomplete condition (an item without caption) refuses to apply:
// the incomplete part is focused and neither rows nor filters change.
TEST_F(gwFilterControlModelTest, AnIncompleteConditionRefusesToApply) {
  LinkFilter()->AppendCondition(nullptr, Item(siAge), fokEqual, 3, "3");
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siBlankCaption, fcopEqual);
  Control->FocusRow(Control->Root());
  const String Before = Rows();
  try {
    Control->ApplyFilter();
    FAIL() << "applied";
  } catch (EgwFilterControlError& E) {
    EXPECT_EQ(E.Message(), "The filter has an incomplete condition");
  }
  EXPECT_EQ(Control->FocusedRow(), Row);
  EXPECT_EQ(Control->FocusedInfo().HitPart, fhpItem);
  EXPECT_EQ(Rows(), Before);
  EXPECT_EQ(Linked(), "AND(Age k0 3 '3')");
  EXPECT_THROW(SavedBytes(), EgwFilterControlError);
}

// A link whose filter is the control's own may hold a condition on an item
// it does not offer: no rows show it, and applying would lose it, so
// applying is refused until the control starts afresh.
TEST_F(gwFilterControlModelTest, AFilterThatCannotBeBuiltIsNeverAppliedBack) {
  TgwFilterCriteria* Own = Control->Criteria();
  Own->AppendCondition(nullptr, Item(siName), fokLike, "a%", "a%");
  Own->AppendCondition(nullptr, Item(siBlankCaption), fokEqual, "x", "x");
  Link->SetCount(siBlankCaption); // the last item is not offered
  Link->UseCriteria(Own);
  try {
    Control->SetLinkComponent(Link);
    FAIL() << "built";
  } catch (EgwFilterControlError& E) {
    EXPECT_EQ(E.Message(), "Can't build filter from source");
  }
  EXPECT_EQ(Control->RowCount(), 1);
  try {
    Control->ApplyFilter();
    FAIL() << "applied";
  } catch (EgwFilterControlError& E) {
    EXPECT_EQ(E.Message(), "Can't build filter from source");
  }
  EXPECT_EQ(Own->Root()->ChildCount(), 2);
  Control->Clear(); // starting afresh is allowed
  AddRow(siAge, fcopBlank);
  Control->ApplyFilter();
  EXPECT_EQ(this->Own(), "AND(Age k0 null 'blank')");
}

// Filter files: exactly the criteria stream; each truncation and a flipped
// byte either raise the reader's error changing nothing, or load rows that
// save back to the bytes that load them.
TEST_F(gwFilterControlModelTest, FilterFilesLoadWholeOrChangeNothing) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Between = AddRow(siAge, fcopBetween);
  Between->Values(0) = {5, "5"};
  Between->Values(1) = {9, "9"};
  Control->AddGroup();
  Condition(3)->Values(0) = {"k%", "k%"};
  const String Saved = SavedBytes();
  {
    TStringStream Own("");
    Control->Criteria()->StoreToStream(&Own);
    EXPECT_EQ(Own.DataString(), Saved);
  }
  const String Shown = Rows();
  Control->Clear();
  Load(Saved);
  EXPECT_EQ(Rows(), Shown);
  EXPECT_EQ(SavedBytes(), Saved);

  std::vector<String> Damaged;
  for (size_t Length = 0; Length < Saved.size(); ++Length)
    Damaged.push_back(Saved.substr(0, Length));
  for (size_t At = 0; At < Saved.size(); At += 3) {
    String Flipped = Saved;
    Flipped[At] = char(Flipped[At] ^ 0x5A);
    Damaged.push_back(Flipped);
  }
  for (const String& Bytes : Damaged) {
    SCOPED_TRACE(Bytes.size());
    Load(Saved);
    try {
      Load(Bytes);
    } catch (EReadError& E) {
      EXPECT_EQ(E.Message(), "Stream read error");
      EXPECT_EQ(Rows(), Shown);
      EXPECT_EQ(SavedBytes(), Saved);
      continue;
    } catch (EgwFilterControlError&) {
      EXPECT_EQ(Rows(), Shown);
      continue;
    } catch (Exception& E) {
      ADD_FAILURE() << E.Message();
      continue;
    }
    if (!Control->IsValid()) continue; // an item without caption: not savable
    const String Again = SavedBytes();
    const String Loaded = Rows();
    Load(Again);
    EXPECT_EQ(Rows(), Loaded);
  }
}

// A file whose range or list holds a value count its rows cannot show (one
// plain value for between, an empty list) is refused at load, the rows and
// the criteria as they were; nothing fails later on its account.
TEST_F(gwFilterControlModelTest, AFileWithAValueCountItsOperatorCannotHoldIsRefused) {
  struct TCase {
    const char* Name;
    Byte Kind;
    Variant Value;
  };
  Variant Three = gwWrapInVariantArray(1);
  gwAppendToVariantArray(Three, 2);
  gwAppendToVariantArray(Three, 3);
  const TCase Cases[] = {{"between with one plain value", fokBetween, 5},
                         {"not between with one plain value", fokNotBetween, "k"},
                         {"between with a one-value array", fokBetween, gwWrapInVariantArray(5)},
                         {"between with three values", fokBetween, Three},
                         {"an empty list", fokInList, VarArrayCreate({0, -1}, varVariant)}};
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Kept = AddRow(siAge, fcopEqual);
  Kept->Values(0) = {3, "3"};
  const String Saved = SavedBytes();
  const String Shown = Rows();
  const String Text = Control->FilterText();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TgwFilterControl Writer(nullptr);
    Writer.SetLinkComponent(Link);
    Writer.Criteria()->AppendCondition(nullptr, Item(siAge), Case.Kind, Case.Value, "5");
    TStringStream Bytes("");
    Writer.Criteria()->StoreToStream(&Bytes);
    try {
      Load(Bytes.DataString());
      ADD_FAILURE() << "loaded " << Rows();
    } catch (EgwFilterControlError& E) {
      EXPECT_EQ(E.Message(), "Can't build filter from source");
    }
    EXPECT_EQ(Rows(), Shown);
    EXPECT_EQ(Control->FilterText(), Text);
    EXPECT_EQ(SavedBytes(), Saved);
    Control->ApplyFilter();
    EXPECT_EQ(Linked(), Own());
  }
}

TEST_F(gwFilterControlModelTest, SavingAFileReplacesItOnlyWhenTheRowsAreWritten) {
  char Pattern[] = "/tmp/gwFilterFileXXXXXX";
  const int Handle = mkstemp(Pattern);
  ASSERT_GE(Handle, 0);
  close(Handle);
  const String Path = Pattern;
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike)->Values(0) = {"a%", "a%"};
  Control->SaveToFile(Path);
  const String Saved = SavedBytes();
  {
    TFileStream File(Path, fmOpenRead);
    String Bytes(size_t(File.Size()), '\0');
    File.ReadBuffer(Bytes.data(), Integer(Bytes.size()));
    EXPECT_EQ(Bytes, Saved);
  }
  AddRow(siBlankCaption, fcopEqual);
  EXPECT_THROW(Control->SaveToFile(Path), EgwFilterControlError);
  Control->RemoveRow();
  EXPECT_THROW(Control->SaveToFile(Path + ".none/x"), EFCreateError); // nowhere to write
  Control->AddCondition(nullptr);
  Control->LoadFromFile(Path);
  EXPECT_EQ(Rows(), "AND(Name like [a%] 'a%')");
  std::remove(Path.c_str());
}
