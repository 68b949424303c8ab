#include "fuzz/monkey/MonkeySubjects.h"

#include <functional>
#include <vector>

#include "core/gwClasses.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "data/gwFilter.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwDBLookupComboBox.h"
#include "editors/gwLookupDBGrid.h"
#include "filtercontrol/gwFilterControl.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "filtercontrol/gwFilterDialog.h"
#include "fuzz/monkey/MonkeyFailure.h"
#include "fuzz/monkey/MonkeyMainFormSubject.h"
#include "fuzz/monkey/MonkeySubject.h"
#include "fuzz/monkey/MonkeyTable.h"
#include "fuzz/monkey/MonkeyValues.h"
#include "fuzz/monkey/MonkeyWorld.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridTableView.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DataSource.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/editors/gwEditTestHost.h"
#include "tests/support/filtercontrol/gwFixedFilterItems.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwVGrid.h"

namespace {

TClass EditorKind(std::size_t Index) {
  return gwEditorPropertiesRegistry()->ClassAt(Integer(Index));
}

std::size_t EditorKindCount() {
  return std::size_t(gwEditorPropertiesRegistry()->Count());
}

std::string KindName(std::size_t Index) {
  return EditorKind(Index)->ClassName();
}

// A subject whose control lives on the form until freed.
class TControlSubject : public TMonkeySubject {
public:
  TControl* Control() const override { return FControl.Get(); }

protected:
  template <class T> T* Place(T* Control, TForm* Form, TRect R) {
    Control->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    Control->SetParent(Form);
    FControl.Reset(Control);
    return Control;
  }
  TWeakRef<TControl> FControl;
};

// --- Editor kinds ------------------------------------------------------------------

// An editor of a registered kind on the form, beside a plain edit the focus
// can move to. Its own steps set its value through code and change its
// properties' common settings.
class TEditorSubject : public TControlSubject {
public:
  explicit TEditorSubject(std::size_t Kind) : FKind(Kind) {}
  std::string Name() const override { return KindName(FKind) + " stand-alone"; }
  void Build(TForm* Form) override {
    const std::unique_ptr<TgwCustomEditProperties> Probe(
        TgwCustomEditPropertiesClass(EditorKind(FKind)).Create(nullptr));
    TgwCustomEdit* Editor = Probe->EditorType().Create(Form, false);
    Place(Editor, Form, {10, 10, 230, 40});
    auto* Other = new TEdit(Form);
    Other->SetBounds(10, 300, 120, 24);
    Other->SetParent(Form);
  }
  TgwCustomEdit* Editor() const override { return dynamic_cast<TgwCustomEdit*>(Control()); }
  void ToggleReadOnly() override {
    if (TgwCustomEdit* E = Editor()) E->Properties()->SetReadOnly(!E->Properties()->ReadOnly());
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    TgwCustomEdit* E = Editor();
    if (!E) return "nothing: freed";
    const auto* A = Step.Args;
    switch (A[0] % 4) {
    case 0:
    case 1:
      E->SetEditValue(MonkeyValue(A[1]));
      return "value " + MonkeyValueName(A[1]);
    case 2:
      E->SetAutoSize(A[1] & 1);
      return "auto size";
    default:
      E->Properties()->SetReadOnly(A[1] & 1);
      return "read-only";
    }
  }

private:
  std::size_t FKind;
};

// Two columns of a registered kind in a host that edits its cells in place
// and keeps their values, as a grid over a dataset does. Its own steps are
// the host's: activating an editor plainly, by a key or by the mouse,
// hiding it (validate and post), and a cell's value changed under it.
class TInplaceSubject : public TControlSubject {
public:
  explicit TInplaceSubject(std::size_t Kind) : FKind(Kind) {}
  std::string Name() const override { return KindName(FKind) + " in place"; }
  void Build(TForm* Form) override {
    auto* Host = Place(new TTestInplaceHost(Form), Form, {10, 10, 330, 200});
    for (int I = 0; I < 2; ++I)
      Host->AddColumn(TgwCustomEditPropertiesClass(EditorKind(FKind)));
  }
  TTestInplaceHost* Host() const { return dynamic_cast<TTestInplaceHost*>(Control()); }
  TgwCustomEdit* Editor() const override {
    TTestInplaceHost* H = Host();
    return H ? H->ActiveEditor() : nullptr;
  }
  bool DataValue(Variant& Value) const override {
    TTestInplaceHost* H = Host();
    if (!H || !H->ActiveEditor()) return false;
    Value = H->Value(H->ActiveCol(), H->ActiveRow());
    return true;
  }
  void ToggleReadOnly() override {
    if (TTestInplaceHost* H = Host()) H->Provider()->ReadOnly = !H->Provider()->ReadOnly;
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    TTestInplaceHost* H = Host();
    if (!H) return "nothing: freed";
    const auto* A = Step.Args;
    const Integer Col = A[1] % 2, Row = A[2] % 8;
    // A grid that cannot take the focus starts no editor.
    if (A[0] % 6 < 3 && !H->CanFocus()) return "nothing: the host cannot take the focus";
    switch (A[0] % 6) {
    case 0:
      H->Edit(Col, Row);
      return "edit a cell";
    case 1:
      H->EditWithKey(Col, Row, TKeyChar(A[3] % 2 ? U'\u0416' : char32_t(32 + A[3] % 95)));
      return "edit a cell with a key";
    case 2: {
      const TRect R = H->CellRect(Col, Row);
      H->EditWithMouse(Col, Row, {}, R.Left + A[3] % R.Width(), R.Top + A[4] % R.Height());
      return "edit a cell with the mouse";
    }
    case 3:
      H->HideEditor();
      return "hide the editor";
    default:
      H->SetValue(Col, Row, MonkeyValue(A[3]));
      return "cell value " + MonkeyValueName(A[3]);
    }
  }
  // A posted value is the cell's: the editor that posted, still on its
  // cell and holding no change, shows what the cell now holds.
  void Check() override {
    TTestInplaceHost* H = Host();
    TgwCustomEdit* E = H ? H->ActiveEditor() : nullptr;
    const bool Posted = H && H->Posts != FPosts;
    const bool SameCell =
        E && E == FEditor.Get() && H->ActiveCol() == FCol && H->ActiveRow() == FRow;
    if (Posted && SameCell && !E->IsModified()) {
      const String Shown = VarToStr(E->EditValue());
      const String Cell = VarToStr(H->Value(FCol, FRow));
      if (Shown != Cell)
        MonkeyFail("a posted value is the cell's value: the editor holds \"" + Shown.substr(0, 40) +
                   "\", the cell \"" + Cell.substr(0, 40) + "\"");
    }
    FPosts = H ? H->Posts : 0;
    FEditor.Reset(E);
    FCol = H ? H->ActiveCol() : -1;
    FRow = H ? H->ActiveRow() : -1;
  }

private:
  std::size_t FKind;
  Integer FPosts = 0;
  TWeakRef<TgwCustomEdit> FEditor;
  Integer FCol = -1;
  Integer FRow = -1;
};

// --- Tab control and page control -------------------------------------------------------

void ChangeTabSettings(TgwCustomTabControl* Tabs, const std::uint8_t* A) {
  switch (A[1] % 7) {
  case 0:
    Tabs->SetMultiLine(!Tabs->MultiLine());
    break;
  case 1:
    Tabs->SetTabPosition(TgwTabPosition(A[2] % 4));
    break;
  case 2:
    Tabs->SetStyle(A[2] % 11);
    break;
  case 3:
    Tabs->SetRotate(!Tabs->Rotate());
    break;
  case 4:
    Tabs->SetHotTrack(!Tabs->HotTrack());
    break;
  case 5: {
    TgwPCOptions Options;
    for (int I = 0; I < 11; ++I)
      if ((A[2] | A[3] << 8) & (1 << I)) Options.Include(TgwPCOption(I));
    Tabs->SetOptions(Options);
    break;
  }
  default:
    Tabs->SetTabWidth(SmallInt(A[2] % 4 * 40));
    break;
  }
}

class TTabControlSubject : public TControlSubject {
public:
  std::string Name() const override { return "tab control"; }
  void Build(TForm* Form) override {
    auto* Tabs = Place(new TgwTabControl(Form), Form, {10, 10, 400, 250});
    for (std::uint8_t I = 0; I < 6; ++I)
      Tabs->Tabs()->Add(MonkeyCaption(I));
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    auto* Tabs = dynamic_cast<TgwTabControl*>(Control());
    if (!Tabs) return "nothing: freed";
    const auto* A = Step.Args;
    const Integer Count = Tabs->Tabs()->Count();
    switch (A[0] % 6) {
    case 0:
      Tabs->Tabs()->Add(MonkeyCaption(A[1]));
      return "add a tab";
    case 1:
      if (Count) Tabs->Tabs()->Delete(A[1] % Count);
      return "delete a tab";
    case 2:
      Tabs->SetTabIndex(Integer(A[1] % (Count + 1)) - 1);
      return "tab index";
    case 3:
      if (Count) Tabs->Tabs()->GetTab(A[1] % Count)->SetVisible(A[2] & 1);
      return "tab visibility";
    case 4:
      if (Count) Tabs->Tabs()->GetTab(A[1] % Count)->SetEnabled(A[2] & 1);
      return "tab enabled";
    default:
      ChangeTabSettings(Tabs, A);
      return "settings";
    }
  }
};

class TPageControlSubject : public TControlSubject {
public:
  std::string Name() const override { return "page control"; }
  void Build(TForm* Form) override {
    FForm = Form;
    auto* Pages = Place(new TgwPageControl(Form), Form, {10, 10, 400, 250});
    for (std::uint8_t I = 0; I < 4; ++I)
      AddPage(Pages, I);
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    auto* Pages = dynamic_cast<TgwPageControl*>(Control());
    if (!Pages) return "nothing: freed";
    const auto* A = Step.Args;
    const Integer Count = Pages->PageCount();
    switch (A[0] % 6) {
    case 0:
      AddPage(Pages, A[1]);
      return "add a page";
    case 1:
      if (Count) delete Pages->Pages(A[1] % Count);
      return "free a page";
    case 2:
      Pages->SetActivePage(Count ? Pages->Pages(A[1] % Count) : nullptr);
      return "active page";
    case 3:
      if (Count) Pages->Pages(A[1] % Count)->SetTabVisible(A[2] & 1);
      return "tab visibility";
    case 4:
      if (Count) Pages->Pages(A[1] % Count)->SetPageControl(nullptr);
      return "take a page out";
    default:
      ChangeTabSettings(Pages, A);
      return "settings";
    }
  }

private:
  void AddPage(TgwPageControl* Pages, std::uint8_t Caption) {
    auto* Sheet = new TgwTabSheet(FForm);
    Sheet->SetCaption(MonkeyCaption(Caption));
    Sheet->SetPageControl(Pages);
    auto* Edit = new TEdit(FForm);
    Edit->SetBounds(10, 10, 100, 24);
    Edit->SetParent(Sheet);
  }
  TForm* FForm = nullptr;
};

// --- Filters ----------------------------------------------------------------------------

std::vector<TFixedFilterItem> FilterItems() {
  return {{"Name", "NAME", TgwStringValueType::Class()},
          {"Count", "COUNT", TgwIntegerValueType::Class()},
          {"When", "WHEN", TgwDateTimeValueType::Class()},
          {"\xD0\x98\xD0\xBC\xD1\x8F", "RU", TgwStringValueType::Class()}};
}

class TFilterControlSubject : public TControlSubject {
public:
  std::string Name() const override { return "filter control"; }
  void Build(TForm* Form) override {
    FLink = std::make_unique<TFixedFilterItems>(nullptr, FilterItems());
    auto* Filter = Place(new TgwFilterControl(Form), Form, {10, 10, 500, 300});
    Filter->SetLinkComponent(FLink.get());
    FLink->SetControl(Filter);
    Filter->AddCondition(nullptr);
  }
  ~TFilterControlSubject() override {
    if (auto* Filter = dynamic_cast<TgwFilterControl*>(Control()))
      Filter->SetLinkComponent(nullptr);
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    auto* Filter = dynamic_cast<TgwFilterControl*>(Control());
    if (!Filter) return "nothing: freed";
    switch (Step.Args[0] % 5) {
    case 0:
      Filter->AddCondition(nullptr);
      return "add a condition";
    case 1:
      Filter->Clear();
      return "clear";
    case 2:
      Filter->ApplyFilter();
      return "apply";
    case 3:
      Filter->ClearRows();
      return "clear the rows";
    default:
      Filter->SetLinkComponent(Step.Args[1] & 1 ? nullptr : FLink.get());
      return "link";
    }
  }

private:
  std::unique_ptr<TFixedFilterItems> FLink;
};

// A subject that is a modal dialog: the steps run inside it, and it opens
// again while steps are left. Its control is the one the dialog showed when
// it opened, followed by a weak link (the dialog's own pointer is not read
// again once a step may have freed what it points to).
class TDialogSubject : public TMonkeySubject {
public:
  void Build(TForm*) override {}
  TControl* Control() const override {
    TCustomForm* Dialog = TMonkeyWorld::ModalForm();
    if (Dialog && Dialog != FDialog.Get()) {
      FDialog.Reset(Dialog);
      FControl.Reset(ControlOf(Dialog));
    }
    return FControl.Get();
  }
  void Drive(TMonkeyRunner& Runner) override {
    while (Runner.HasSteps()) {
      const std::size_t Before = Runner.NextIndex();
      try {
        RunDialog();
      } catch (const Exception& E) {
        if (!TMonkeyWorld::IsUserFacing(E))
          MonkeyFail("the dialog raised " + TMonkeyWorld::Describe(E));
      }
      if (Runner.NextIndex() == Before) Runner.RunNext();
    }
  }

protected:
  virtual void RunDialog() = 0;
  // The control of a dialog just opened; nil when it is not this subject's.
  virtual TControl* ControlOf(TCustomForm* Dialog) const = 0;

private:
  mutable TWeakRef<TCustomForm> FDialog;
  mutable TWeakRef<TControl> FControl;
};

class TFilterDialogSubject : public TDialogSubject {
public:
  std::string Name() const override { return "filter dialog"; }
  TgwCustomEdit* Editor() const override { return dynamic_cast<TgwCustomEdit*>(Control()); }

protected:
  TControl* ControlOf(TCustomForm* Dialog) const override {
    auto* Filter = dynamic_cast<TgwFilterDialog*>(Dialog);
    return Filter ? Filter->ValueEdit(0) : nullptr;
  }
  void RunDialog() override {
    gwRunCustomFilterDialog(&FCriteria, &FItem, &FProperties, "Name", TgwStringValueType::Class(),
                            nullptr, nullptr);
  }

private:
  TgwFilterCriteria FCriteria;
  TObject FItem;
  TgwTextEditProperties FProperties{nullptr};
};

class TFilterBuilderSubject : public TDialogSubject {
public:
  std::string Name() const override { return "filter builder dialog"; }

protected:
  TControl* ControlOf(TCustomForm* Dialog) const override {
    auto* Builder = dynamic_cast<TfmFilterControlDialog*>(Dialog);
    return Builder ? Builder->FilterControl() : nullptr;
  }
  void RunDialog() override {
    gwRunFilterBuilderDialog(&FLink, nullptr, TNotifyEvent(), TNotifyEvent(), clDefault, "",
                             nullptr);
  }

private:
  TFixedFilterItems FLink{nullptr, FilterItems()};
};

// --- Over a memory table ------------------------------------------------------------------

class TLookupComboSubject : public TControlSubject {
public:
  std::string Name() const override { return "lookup combo box over a table"; }
  void Build(TForm* Form) override {
    auto* Combo = Place(new TgwLookupComboBox(Form), Form, {10, 10, 230, 40});
    Combo->Properties()->SetListSource(FData.Source());
    Combo->Properties()->SetKeyFieldNames("ID");
    Combo->Properties()->SetListFieldNames("NAME;AMOUNT;WHEN");
  }
  TgwCustomEdit* Editor() const override { return dynamic_cast<TgwCustomEdit*>(Control()); }
  void ToggleReadOnly() override {
    if (TgwCustomEdit* E = Editor()) E->Properties()->SetReadOnly(!E->Properties()->ReadOnly());
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    if (Step.Args[4] < 32) {
      if (TgwCustomEdit* E = Editor()) E->SetEditValue(MonkeyValue(Step.Args[1]));
      return "value " + MonkeyValueName(Step.Args[1]);
    }
    return FData.Change(Step);
  }

private:
  // The table outlives the form's controls: the run frees the form first.
  TMonkeyTable FData;
};

class TLookupGridSubject : public TControlSubject {
public:
  std::string Name() const override { return "lookup grid over a table"; }
  void Build(TForm* Form) override {
    auto* Grid = Place(new TgwCustomLookupDBGrid(Form), Form, {10, 10, 400, 250});
    Grid->SetDataSource(FData.Source());
    Grid->SetColumnsFromFieldNames("ID;NAME;AMOUNT;WHEN;FLAG;NOTE");
  }
  std::string OwnStep(const TMonkeyStep& Step) override { return FData.Change(Step); }

private:
  TMonkeyTable FData;
};

// --- Vertical grid -----------------------------------------------------------------------

// An unbound vertical grid whose rows the form owns, as a form description
// makes them: a category and editor rows of registered kinds. Its own steps
// change the row tree and the focus by code, as a program does.
class TVerticalGridSubject : public TControlSubject {
public:
  std::string Name() const override { return "vertical grid"; }
  void Build(TForm* Form) override {
    auto* Grid = Place(new TgwVirtualVerticalGrid(Form), Form, {10, 10, 330, 240});
    auto* Category = Grid->AddRow(ClassOf<TgwCategoryRow>());
    for (std::size_t Kind = 0; Kind < 3; ++Kind)
      AddEditorRow(Grid, Kind == 0 ? nullptr : Category, Kind * 5);
  }
  TgwCustomEdit* Editor() const override {
    auto* Grid = dynamic_cast<TgwVirtualVerticalGrid*>(Control());
    return Grid ? Grid->Controller()->EditingController()->Edit() : nullptr;
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    auto* Grid = dynamic_cast<TgwVirtualVerticalGrid*>(Control());
    if (!Grid) return "nothing: freed";
    const auto* A = Step.Args;
    TgwVerticalGridRows* Rows = Grid->Rows();
    TgwCustomRow* Row = Rows->Count() ? Rows->Items(A[1] % Rows->Count()) : nullptr;
    switch (A[0] % 7) {
    case 0:
      AddEditorRow(Grid, A[2] & 1 ? Row : nullptr, A[3]);
      return "add an editor row of kind " + KindName(A[3] % EditorKindCount());
    case 1:
      Grid->AddChildRow(A[2] & 1 ? Row : nullptr, ClassOf<TgwCategoryRow>());
      return "add a category row";
    case 2:
      Grid->FocusRow(Row);
      return "focus a row";
    case 3:
      delete Row;
      return "free a row";
    case 4:
      if (Row) Row->SetExpanded(!Row->Expanded());
      if (Row && A[2] & 1) Row->SetVisible(!Row->Visible());
      return "expand or show a row";
    case 5:
      Grid->HideEditor();
      return "hide the editor";
    default:
      Grid->SetLayoutStyle(TgwvgLayoutStyle(A[2] % 3));
      return "layout style";
    }
  }

private:
  static void AddEditorRow(TgwVirtualVerticalGrid* Grid, TgwCustomRow* Parent, std::size_t Kind) {
    auto* Row = static_cast<TgwEditorRow*>(Grid->AddChildRow(Parent, ClassOf<TgwEditorRow>()));
    Row->Properties()->SetCaption("Row " + std::to_string(Row->ID()));
    Row->Properties()->SetEditPropertiesClassName(KindName(Kind % EditorKindCount()));
  }
};

// --- Grid -------------------------------------------------------------------------------

// A grid on the form whose level shows a table view of unbound rows: an
// integer, a string, a date and a float column, grouped by the string
// column. Its own steps change the rows and cells under it, the grouping,
// expansion, sorting, the special rows and the focused row, as a program does.
class TGridTableSubject : public TControlSubject {
public:
  std::string Name() const override { return "grid table view"; }
  void Build(TForm* Form) override {
    auto* Grid = Place(new TgwGrid(Form), Form, {10, 10, 420, 260});
    auto* View = new TgwGridTableView(Form);
    View->SetParentComponent(Grid);
    auto* Level = new TgwGridLevel(Form);
    Grid->RootLevel()->AddChild(Level);
    Level->SetGridView(View);
    FView.Reset(View);
    for (const char* Type : {"Integer", "String", "DateTime", "Float"}) {
      TgwGridColumn* Column = View->CreateColumn();
      Column->SetCaption(Type);
      Column->DataBinding()->SetValueType(Type);
    }
    TgwCustomDataController* Data = View->DataController();
    Data->BeginBulkUpdate();
    Data->SetStoredRecordCount(12);
    for (Integer Row = 0; Row < 12; ++Row) {
      Data->WriteCellValue(Row, 0, Row * 7 % 5);
      Data->WriteCellValue(Row, 1, MonkeyCaption(std::uint8_t(Row % 3)));
      Data->WriteCellValue(Row, 3, Row / 4.0);
    }
    Data->EndBulkUpdate();
    View->Columns(1)->SetGroupIndex(0);
  }
  TgwCustomEdit* Editor() const override {
    TgwGridTableView* View = FView.Get();
    return View && Control() ? View->TableController()->EditingController()->Editor() : nullptr;
  }
  // The focused data row's value of the editing column (not the special
  // rows', whose editors edit no stored value).
  bool DataValue(Variant& Value) const override {
    TgwGridTableView* View = FView.Get();
    if (!View || !Control()) return false;
    TgwCustomGridTableItem* Item = View->TableController()->EditingController()->EditingItem();
    TgwCustomGridRecord* Row = View->TableController()->FocusedRecord();
    if (!Item || !dynamic_cast<TgwGridDataRow*>(Row) || dynamic_cast<TgwGridNewItemRow*>(Row))
      return false;
    Row->GetValue(Item->Index(), Value);
    return true;
  }
  std::string OwnStep(const TMonkeyStep& Step) override {
    TgwGridTableView* View = FView.Get();
    if (!View || !Control()) return "nothing: freed";
    const auto* A = Step.Args;
    TgwCustomDataController* Data = View->DataController();
    const Integer Records = Data->StoredRecordTotal();
    const Integer Columns = View->ColumnCount();
    switch (A[0] % 8) {
    case 0:
      if (Records && Columns) {
        Data->WriteCellValue(A[1] % Records, A[2] % Columns, MonkeyValue(A[3]));
        Data->FlushDeferredNotices();
      }
      return "cell value " + MonkeyValueName(A[3]);
    case 1:
      if (A[1] & 1 && Records)
        Data->DeleteRecord(A[2] % Records);
      else
        Data->InsertRecord(Records ? A[2] % Records : 0);
      return A[1] & 1 ? "delete a record" : "insert a record";
    case 2:
      if (Columns) View->Columns(A[1] % Columns)->SetGroupIndex(Integer(A[2] % 3) - 1);
      return "group index";
    case 3:
      if (A[1] % 3 == 0)
        Data->ExpandAllGroups();
      else if (A[1] % 3 == 1)
        Data->CollapseAllGroups();
      else if (Integer Rows = Data->VisibleRowTotal())
        Data->ChangeRowExpanded(A[2] % Rows, A[3] & 1, A[3] & 2);
      return "expand or collapse";
    case 4:
      if (Columns) View->Columns(A[1] % Columns)->SetSortOrder(TgwDataSortOrder(A[2] % 3));
      return "sort order";
    case 5:
      if (A[1] & 1)
        View->FilterRow()->SetVisible(!View->FilterRow()->Visible());
      else
        View->NewItemRow()->SetVisible(!View->NewItemRow()->Visible());
      return "special row";
    case 6:
      if (Integer Rows = Data->VisibleRowTotal()) Data->FocusRow(A[1] % Rows);
      return "focus a row";
    default:
      if (A[1] % 4 == 0 && Columns) {
        delete View->Columns(A[2] % Columns);
        return "free a column";
      }
      View->OptionsView()->SetGridLines(TgwGridLines(A[2] % 4));
      return "grid lines";
    }
  }

private:
  TWeakRef<TgwGridTableView> FView;
};

using TSubjectMaker = std::function<std::unique_ptr<TMonkeySubject>()>;

template <class T> TSubjectMaker Maker() {
  return [] { return std::make_unique<T>(); };
}

// The fixed subjects, then two per editor kind, then the controls that
// joined later: a program's first byte is its subject's index, so a new
// control goes last and the committed reproducers keep their subjects.
std::vector<TSubjectMaker> FixedSubjects() {
  return {Maker<TTabControlSubject>(),    Maker<TPageControlSubject>(),
          Maker<TFilterControlSubject>(), Maker<TFilterDialogSubject>(),
          Maker<TFilterBuilderSubject>(), Maker<TLookupComboSubject>(),
          Maker<TLookupGridSubject>()};
}

std::vector<TSubjectMaker> LaterSubjects() {
  return {Maker<TVerticalGridSubject>(), Maker<TGridTableSubject>(), MonkeyMakeMainFormSubject};
}

} // namespace

std::size_t MonkeySubjectCount() {
  return FixedSubjects().size() + 2 * EditorKindCount() + LaterSubjects().size();
}

std::uint8_t MonkeySubjectByte(std::size_t Index) {
  const std::size_t Early = FixedSubjects().size() + 2 * EditorKindCount();
  return static_cast<std::uint8_t>(Index < Early ? Index : 255 - (Index - Early));
}

std::unique_ptr<TMonkeySubject> MonkeyMakeSubject(std::uint8_t Byte) {
  const std::vector<TSubjectMaker> Later = LaterSubjects();
  if (Byte >= 256 - Later.size()) return Later[255 - Byte]();
  const std::vector<TSubjectMaker> Fixed = FixedSubjects();
  const std::size_t Index = Byte % (Fixed.size() + 2 * EditorKindCount());
  if (Index < Fixed.size()) return Fixed[Index]();
  const std::size_t Kind = (Index - Fixed.size()) / 2;
  if ((Index - Fixed.size()) % 2 == 0) return std::make_unique<TEditorSubject>(Kind);
  return std::make_unique<TInplaceSubject>(Kind);
}
