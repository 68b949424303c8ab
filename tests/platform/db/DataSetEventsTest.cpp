// The order of data events, link notifications, dataset events and field
// change events, held to the trace a second, independent implementation of
// the same framework printed (tests/oracles/dataset_events.pas), except where
// that implementation departs from the platform (the patches below).

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "ArrayDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

using TTrace = std::vector<String>;

const char* const StateNames[] = {"dsInactive", "dsBrowse",     "dsEdit",      "dsInsert",
                                  "dsSetKey",   "dsCalcFields", "dsFilter",    "dsNewValue",
                                  "dsOldValue", "dsCurValue",   "dsBlockRead", "dsInternalCalc",
                                  "dsOpening"};
const char* const EventNames[] = {
    "deFieldChange",    "deRecordChange",    "deDataSetChange",      "deDataSetScroll",
    "deLayoutChange",   "deUpdateRecord",    "deUpdateState",        "deCheckBrowseMode",
    "dePropertyChange", "deFieldListChange", "deFocusControl",       "deParentScroll",
    "deConnectChange",  "deReconcileError",  "deDisabledStateChange"};

class TRecorder;

class TRecordingLink : public TDataLink {
public:
  explicit TRecordingLink(TRecorder& Recorder) : FRecorder(Recorder) {}
  void DataEvent(TDataEvent Event, NativeInt Info) override;

protected:
  void ActiveChanged() override { Say(Active() ? "ActiveChanged 1" : "ActiveChanged 0"); }
  void CheckBrowseMode() override { Say("CheckBrowseMode"); }
  void DataSetChanged() override { Say("DataSetChanged"); }
  void DataSetScrolled(Integer Distance) override { Say("DataSetScrolled " + IntToStr(Distance)); }
  void EditingChanged() override { Say(Editing() ? "EditingChanged 1" : "EditingChanged 0"); }
  void LayoutChanged() override { Say("LayoutChanged"); }
  void RecordChanged(TField* Field) override {
    Say("RecordChanged " + (Field ? Field->FieldName() : String("nil")));
  }
  void UpdateData() override { Say("UpdateData"); }

private:
  void Say(const String& What);
  TRecorder& FRecorder;
};

class TRecorder {
public:
  TRecorder() : Link(*this) {
    DS.FieldDefs()->Add("ID", ftInteger);
    DS.FieldDefs()->Add("NAME", ftString, 10, true);
    DS.FieldDefs()->Add("QTY", ftInteger);
    // Persistent fields: they and their handlers outlive closing.
    for (Integer I = 0; I < DS.FieldDefs()->Count(); ++I)
      DS.FieldDefs()->Items(I)->CreateField(&DS);
    DS.Open();
    for (Integer I = 1; I <= 5; ++I)
      DS.AppendRecord({I, Variant("n" + IntToStr(I)), I * 10});
    DS.Close();
    Src.SetDataSet(&DS);
    Src.SetOnStateChange(TNotifyEvent(this, &TRecorder::StateChange));
    Src.SetOnDataChange(TDataChangeEvent(this, &TRecorder::DataChange));
    Link.SetBufferCount(3);
    Link.SetDataSource(&Src);
  }
  ~TRecorder() { Link.SetDataSource(nullptr); }

  void Hook() {
    DS.SetBeforeOpen(Ev(&TRecorder::BeforeOpen));
    DS.SetAfterOpen(Ev(&TRecorder::AfterOpen));
    DS.SetBeforeClose(Ev(&TRecorder::BeforeClose));
    DS.SetAfterClose(Ev(&TRecorder::AfterClose));
    DS.SetBeforeInsert(Ev(&TRecorder::BeforeInsert));
    DS.SetAfterInsert(Ev(&TRecorder::AfterInsert));
    DS.SetBeforeEdit(Ev(&TRecorder::BeforeEdit));
    DS.SetAfterEdit(Ev(&TRecorder::AfterEdit));
    DS.SetBeforePost(Ev(&TRecorder::BeforePost));
    DS.SetAfterPost(Ev(&TRecorder::AfterPost));
    DS.SetBeforeCancel(Ev(&TRecorder::BeforeCancel));
    DS.SetAfterCancel(Ev(&TRecorder::AfterCancel));
    DS.SetBeforeDelete(Ev(&TRecorder::BeforeDelete));
    DS.SetAfterDelete(Ev(&TRecorder::AfterDelete));
    DS.SetBeforeScroll(Ev(&TRecorder::BeforeScroll));
    DS.SetAfterScroll(Ev(&TRecorder::AfterScroll));
    DS.SetOnNewRecord(Ev(&TRecorder::NewRecord));
    DS.FieldByName("QTY")->SetOnChange(TFieldNotifyEvent(this, &TRecorder::FieldChange));
    DS.FieldByName("NAME")->SetOnChange(TFieldNotifyEvent(this, &TRecorder::FieldChange));
  }

  String Where() const {
    String Result = String(" state=") + StateNames[DS.State()];
    if (Link.Active() && !DS.ControlsDisabled())
      Result += " ar=" + IntToStr(Link.ActiveRecord()) + " rc=" + IntToStr(Link.RecordCount());
    return Result;
  }
  void Line(const String& Text) { Out.push_back(Text); }
  void Step(const String& Name) { Line("step " + Name); }
  void Pos() {
    const String Id = DS.Active() && !DS.IsEmpty() ? DS.FieldByName("ID")->AsString() : "-";
    Line(Format("pos recno=%d bof=%d eof=%d id=%s count=%d",
                {DS.RecNo(), Integer(DS.Bof()), Integer(DS.Eof()), Id, DS.RecordCount()}));
  }

  TArrayDataSet DS{nullptr};
  TDataSource Src{nullptr};
  TRecordingLink Link;
  TTrace Out;

private:
  TDataSetNotifyEvent Ev(void (TRecorder::*Handler)(TDataSet*)) {
    return TDataSetNotifyEvent(this, Handler);
  }
  void Say(const char* What) { Line(String("ds ") + What + Where()); }
  void BeforeOpen(TDataSet*) { Say("BeforeOpen"); }
  void AfterOpen(TDataSet*) { Say("AfterOpen"); }
  void BeforeClose(TDataSet*) { Say("BeforeClose"); }
  void AfterClose(TDataSet*) { Say("AfterClose"); }
  void BeforeInsert(TDataSet*) { Say("BeforeInsert"); }
  void AfterInsert(TDataSet*) { Say("AfterInsert"); }
  void BeforeEdit(TDataSet*) { Say("BeforeEdit"); }
  void AfterEdit(TDataSet*) { Say("AfterEdit"); }
  void BeforePost(TDataSet*) { Say("BeforePost"); }
  void AfterPost(TDataSet*) { Say("AfterPost"); }
  void BeforeCancel(TDataSet*) { Say("BeforeCancel"); }
  void AfterCancel(TDataSet*) { Say("AfterCancel"); }
  void BeforeDelete(TDataSet*) { Say("BeforeDelete"); }
  void AfterDelete(TDataSet*) { Say("AfterDelete"); }
  void BeforeScroll(TDataSet*) { Say("BeforeScroll"); }
  void AfterScroll(TDataSet*) { Say("AfterScroll"); }
  void NewRecord(TDataSet*) { Say("OnNewRecord"); }
  void StateChange(TObject*) { Line("src OnStateChange" + Where()); }
  void DataChange(TObject*, TField* Field) {
    Line("src OnDataChange " + (Field ? Field->FieldName() : String("nil")) + Where());
  }
  void FieldChange(TField* Sender) { Line("field OnChange " + Sender->FieldName() + Where()); }
};

void TRecordingLink::Say(const String& What) {
  FRecorder.Line("link " + What + FRecorder.Where());
}

void TRecordingLink::DataEvent(TDataEvent Event, NativeInt Info) {
  String InfoText = IntToStr(Int64(Info));
  if (Event == deFieldChange || Event == deRecordChange)
    InfoText = Info ? DataEventField(Info)->FieldName() : String("nil");
  else if (Event == deFocusControl)
    InfoText = (*DataEventFocusField(Info))->FieldName();
  FRecorder.Line(String("event ") + EventNames[Event] + " " + InfoText);
  TDataLink::DataEvent(Event, Info);
}

// The script of the oracle program, step for step.
std::map<String, TTrace> RunScript() {
  std::map<String, TTrace> Cases;
  TRecorder R;
  TArrayDataSet& DS = R.DS;
  auto Case = [&](const String& Name, auto Body) {
    R.Out.clear();
    Body();
    Cases[Name] = R.Out;
  };
  auto Try = [&](auto Body) {
    try {
      Body();
    } catch (const EDatabaseError& E) {
      R.Line("error EDatabaseError " + E.Message());
    }
  };
  auto Found = [&](bool Value) { R.Line(Format("found %d", {Integer(Value)})); };

  Case("open", [&] {
    DS.Open();
    R.Hook();
    DS.Close();
    R.Step("Open");
    DS.Open();
    R.Pos();
  });
  Case("scroll", [&] {
    for (const char* Name : {"Next", "Next", "Next", "Next", "Next"}) {
      R.Step(Name);
      DS.Next();
      R.Pos();
    }
    R.Step("Prior");
    DS.Prior();
    R.Pos();
    R.Step("First");
    DS.First();
    R.Pos();
    R.Step("Prior");
    DS.Prior();
    R.Pos();
    R.Step("Last");
    DS.Last();
    R.Pos();
    R.Step("MoveBy -3");
    R.Line(Format("moved %d", {DS.MoveBy(-3)}));
    R.Pos();
    R.Step("MoveBy 10");
    R.Line(Format("moved %d", {DS.MoveBy(10)}));
    R.Pos();
    R.Step("RecNo 2");
    DS.SetRecNo(2);
    R.Pos();
  });
  Case("edit-post", [&] {
    R.Step("Edit");
    DS.Edit();
    R.Pos();
    R.Step("Set QTY");
    DS.FieldByName("QTY")->SetAsInteger(99);
    R.Pos();
    R.Line(Format("modified %d", {Integer(DS.Modified())}));
    R.Step("Post");
    DS.Post();
    R.Pos();
    R.Line("qty " + DS.FieldByName("QTY")->AsString());
  });
  Case("edit-cancel", [&] {
    R.Step("Edit");
    DS.Edit();
    R.Step("Set NAME");
    DS.FieldByName("NAME")->SetAsString("changed");
    R.Step("Cancel");
    DS.Cancel();
    R.Pos();
    R.Line("name " + DS.FieldByName("NAME")->AsString());
  });
  Case("insert-post", [&] {
    R.Step("Insert");
    DS.Insert();
    R.Pos();
    R.Step("Set ID");
    DS.FieldByName("ID")->SetAsInteger(6);
    R.Step("Set NAME");
    DS.FieldByName("NAME")->SetAsString("n6");
    R.Step("Post");
    DS.Post();
    R.Pos();
  });
  Case("append-post", [&] {
    R.Step("Append");
    DS.Append();
    R.Pos();
    R.Step("Set ID");
    DS.FieldByName("ID")->SetAsInteger(7);
    R.Step("Set NAME");
    DS.FieldByName("NAME")->SetAsString("n7");
    R.Step("Post");
    DS.Post();
    R.Pos();
  });
  Case("insert-cancel", [&] {
    R.Step("First");
    DS.First();
    R.Step("Next");
    DS.Next();
    R.Pos();
    R.Step("Insert");
    DS.Insert();
    R.Pos();
    R.Step("Cancel");
    DS.Cancel();
    R.Pos();
  });
  Case("required", [&] {
    R.Step("Insert");
    DS.Insert();
    R.Step("Set ID");
    DS.FieldByName("ID")->SetAsInteger(8);
    R.Step("Post");
    Try([&] { DS.Post(); });
    R.Pos();
    R.Step("Cancel");
    DS.Cancel();
    R.Pos();
  });
  Case("browse-mode", [&] {
    R.Step("Edit");
    DS.Edit();
    R.Step("Next");
    DS.Next();
    R.Pos();
    R.Step("Edit");
    DS.Edit();
    R.Step("Set QTY");
    DS.FieldByName("QTY")->SetAsInteger(5);
    R.Step("Next");
    DS.Next();
    R.Pos();
  });
  Case("delete", [&] {
    R.Step("RecNo 3");
    DS.SetRecNo(3);
    R.Pos();
    R.Step("Delete");
    DS.Delete();
    R.Pos();
    R.Step("Last");
    DS.Last();
    R.Pos();
    R.Step("Delete");
    DS.Delete();
    R.Pos();
  });
  Case("disable-controls", [&] {
    R.Step("DisableControls");
    DS.DisableControls();
    R.Line(Format("disabled %d", {Integer(DS.ControlsDisabled())}));
    R.Step("First");
    DS.First();
    R.Step("Next");
    DS.Next();
    R.Step("Edit");
    DS.Edit();
    R.Step("Cancel");
    DS.Cancel();
    R.Step("EnableControls");
    DS.EnableControls();
    R.Pos();
    R.Step("DisableControls");
    DS.DisableControls();
    R.Step("Next");
    DS.Next();
    R.Step("EnableControls");
    DS.EnableControls();
    R.Pos();
    R.Step("DisableControls");
    DS.DisableControls();
    R.Step("EnableControls");
    DS.EnableControls();
    R.Pos();
  });
  Case("locate", [&] {
    R.Step("Locate NAME n4");
    Found(DS.Locate("NAME", "n4", {}));
    R.Pos();
    R.Step("Locate NAME N5 case-insensitive");
    Found(DS.Locate("NAME", "N5", {loCaseInsensitive}));
    R.Pos();
    R.Step("Locate NAME n partial");
    Found(DS.Locate("NAME", "n", {loPartialKey}));
    R.Pos();
    R.Step("Locate ID;QTY 6,null");
    Found(DS.Locate("ID;QTY", VarArrayOf({6, Null()}), {}));
    R.Pos();
    R.Step("Locate NAME none");
    Found(DS.Locate("NAME", "none", {}));
    R.Pos();
    R.Step("Lookup ID 6 NAME");
    R.Line("lookup " + VarToStr(DS.Lookup("ID", 6, "NAME")));
    R.Pos();
  });
  Case("close", [&] {
    R.Step("Edit");
    DS.Edit();
    R.Step("Close");
    DS.Close();
  });
  return Cases;
}

std::map<String, TTrace> ReadVector() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/dataset_events.txt"));
  std::map<String, TTrace> Cases;
  String Line, Current;
  while (std::getline(File, Line)) {
    if (Line.rfind("case ", 0) == 0)
      Current = Line.substr(5);
    else if (Line == "end")
      Current.clear();
    else if (!Current.empty())
      Cases[Current].push_back(Line);
  }
  return Cases;
}

TTrace Lines(const String& Text) {
  TTrace Result;
  std::istringstream In(Text);
  for (String Line; std::getline(In, Line);)
    Result.push_back(Line);
  return Result;
}

// Replaces the first run of lines equal to Old by New.
void Patch(TTrace& Trace, const String& Old, const String& New) {
  const TTrace From = Lines(Old), To = Lines(New);
  const auto Found = std::search(Trace.begin(), Trace.end(), From.begin(), From.end());
  ASSERT_NE(Found, Trace.end()) << "vector lines not found:\n" << Old;
  const auto At = Trace.erase(Found, Found + std::ptrdiff_t(From.size()));
  Trace.insert(At, To.begin(), To.end());
}

void ReplaceInLines(TTrace& Trace, const String& Old, const String& New) {
  for (String& Line : Trace)
    for (size_t At; (At = Line.find(Old)) != String::npos;)
      Line.replace(At, Old.size(), New);
}

// The oracle passes 0 as the scroll event's info; the platform passes how
// far the buffers moved, from which the links work out their own scroll
// distances (compared in the DataSetScrolled lines).
void HideScrollInfo(std::map<String, TTrace>& Cases) {
  for (auto& [Name, Trace] : Cases)
    for (String& Line : Trace)
      if (Line.rfind("event deDataSetScroll ", 0) == 0) Line = "event deDataSetScroll *";
}

// Where the oracle departs from the platform, the platform's behaviour.
void ApplyPlatformDifferences(std::map<String, TTrace>& Cases) {
  // Our test dataset leaves edit mode once when RecNo is set.
  for (const char* Name : {"scroll", "delete"})
    Patch(Cases[Name],
          "event deCheckBrowseMode 0\nlink CheckBrowseMode state=dsBrowse ar=2 rc=3\n"
          "event deCheckBrowseMode 0",
          "event deCheckBrowseMode 0");
  // The oracle reports a stale active record while the appended record's
  // window is being built.
  Patch(Cases["append-post"],
        "link EditingChanged 1 state=dsInsert ar=6 rc=3\nsrc OnStateChange state=dsInsert ar=6 "
        "rc=3\nds OnNewRecord state=dsInsert ar=6 rc=3",
        "link EditingChanged 1 state=dsInsert ar=2 rc=3\nsrc OnStateChange state=dsInsert ar=2 "
        "rc=3\nds OnNewRecord state=dsInsert ar=2 rc=3");
  // Cancelling an insert moves back to the old current record: scroll events.
  for (const char* Name : {"insert-cancel", "required"}) {
    Patch(Cases[Name], "ds BeforeCancel state=dsInsert ar=1 rc=3",
          "ds BeforeCancel state=dsInsert ar=1 rc=3\nds BeforeScroll state=dsInsert ar=1 rc=3");
    Patch(Cases[Name], "ds AfterCancel state=dsBrowse ar=1 rc=3",
          "ds AfterCancel state=dsBrowse ar=1 rc=3\nds AfterScroll state=dsBrowse ar=1 rc=3");
  }
  // A missing required value focuses its control first; the platform's message.
  Patch(Cases["required"], "error EDatabaseError  : Field NAME is required, but not supplied.",
        "event deFocusControl NAME\nerror EDatabaseError Field 'NAME' must have a value");
  // State changes while controls are disabled still reach the links (as a
  // disabled-state change), and the re-enabling then asks for a layout
  // rebuild instead of a data refresh.
  Patch(Cases["disable-controls"],
        "ds BeforeEdit state=dsBrowse\nds AfterEdit state=dsEdit\nstep Cancel\n"
        "ds BeforeCancel state=dsEdit\nds AfterCancel state=dsBrowse\nstep EnableControls\n"
        "event deDataSetChange 0\nlink DataSetChanged state=dsBrowse ar=1 rc=3",
        "ds BeforeEdit state=dsBrowse\nevent deDisabledStateChange 1\nds AfterEdit state=dsEdit\n"
        "step Cancel\nds BeforeCancel state=dsEdit\nevent deDisabledStateChange 1\n"
        "ds AfterCancel state=dsBrowse\nstep EnableControls\n"
        "event deLayoutChange 0\nlink LayoutChanged state=dsBrowse ar=1 rc=3");
  // Our test dataset's Locate refills the window keeping the current
  // record's place in it (the platform's exact resynchronisation); the
  // oracle keeps the window when the record found is already in it.
  Patch(Cases["locate"],
        "event deDataSetChange 0\nlink DataSetChanged state=dsBrowse ar=1 rc=3\n"
        "src OnDataChange nil state=dsBrowse ar=1 rc=3\nds AfterScroll state=dsBrowse ar=1 rc=3",
        "event deDataSetChange 0\nlink DataSetChanged state=dsBrowse ar=0 rc=3\n"
        "src OnDataChange nil state=dsBrowse ar=0 rc=3\nds AfterScroll state=dsBrowse ar=0 rc=3");
  ReplaceInLines(Cases["close"], " ar=1 ", " ar=0 ");
  // Our test dataset leaves edit mode before searching, found or not.
  Patch(Cases["locate"], "step Locate NAME none\nfound 0",
        "step Locate NAME none\nevent deCheckBrowseMode 0\n"
        "link CheckBrowseMode state=dsBrowse ar=0 rc=3\nfound 0");
  // Our test dataset's Lookup reads the row without moving the cursor.
  Patch(Cases["locate"],
        "event deDataSetChange 0\nlink DataSetChanged state=dsBrowse ar=1 rc=3\n"
        "src OnDataChange nil state=dsBrowse ar=1 rc=3\nlookup n6",
        "lookup n6");
}

TEST(DataSetEvents, FollowTheOracleTrace) {
  std::map<String, TTrace> Expected = ReadVector();
  ASSERT_EQ(Expected.size(), 13u) << "vector file missing or incomplete";
  ApplyPlatformDifferences(Expected);
  HideScrollInfo(Expected);
  std::map<String, TTrace> Actual = RunScript();
  HideScrollInfo(Actual);
  for (const auto& [Name, Lines] : Expected) {
    SCOPED_TRACE("case " + Name);
    ASSERT_TRUE(Actual.count(Name));
    const TTrace& Got = Actual.at(Name);
    for (size_t I = 0; I < std::max(Lines.size(), Got.size()); ++I) {
      const String Want = I < Lines.size() ? Lines[I] : "<nothing>";
      const String Have = I < Got.size() ? Got[I] : "<nothing>";
      EXPECT_EQ(Want, Have) << "line " << I;
      if (Want != Have) break;
    }
  }
}

} // namespace
