// The unbound rows of a table-like view through its form description (the
// binary "Data"), the bad blocks it refuses with the rows kept, and the
// data controller's questions the view answers.

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "data/gwCustomDataSource.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStrs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "tests/grid/gwGridTableTestSupport.h"

namespace {

// Records what the view held when its Loaded began.
class TLoadWatchView : public TTestTableView {
  GW_CLASS(TLoadWatchView, TTestTableView)

public:
  using TTestTableView::TTestTableView;
  void Loaded() override {
    RowsBeforeLoaded = DataController()->StoredRecordTotal();
    PendingBeforeLoaded = GridDataController()->PendingDataStream() != nullptr;
    TTestTableView::Loaded();
  }
  Integer RowsBeforeLoaded = -1;
  bool PendingBeforeLoaded = false;
};

// No rows of its own: enough to put the controller in provider mode.
class TEmptyDataSource : public TgwCustomDataSource {
public:
  Integer AppendRecord() override { return 0; }
  void DeleteRecord(Integer) override {}
  Variant GetValue(Integer, Integer) override { return Null(); }
  void SetValue(Integer, Integer, const Variant&) override {}
  void LoadRecords() override {}
};

} // namespace

GW_DEFINE_CLASS(TLoadWatchView) {}

namespace {

using TDataBytes = std::vector<Byte>;

class gwGridTableDataTest : public gwGridTableTest {
protected:
  void SetUp() override {
    gwGridTableTest::SetUp();
    RegisterClasses({TLoadWatchView::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TLoadWatchView::StaticClass()});
    gwGridTableTest::TearDown();
  }

  // A grid that owns its view and the view's items: the root of its own
  // description.
  std::unique_ptr<TRecordingGrid> NewOwningGrid(Integer Rows) {
    auto G = std::make_unique<TRecordingGrid>(nullptr);
    G->SetName("Owner");
    auto* View = new TLoadWatchView(G.get());
    View->SetName("V1");
    View->SetParentComponent(G.get());
    auto* Level = new TgwGridLevel(G.get());
    Level->SetName("L1");
    G->RootLevel()->AddChild(Level);
    Level->SetGridView(View);
    Fill(View, Rows);
    return G;
  }
  static TLoadWatchView* ViewOf(TgwCustomGrid* G) {
    return static_cast<TLoadWatchView*>(G->FindComponent("V1"));
  }

  static TDataBytes DataBytes(TTestTableView* View) {
    TMemoryStream Stream;
    View->GridDataController()->WriteDataProperty(Stream);
    const Byte* Start = static_cast<const Byte*>(Stream.Memory());
    return TDataBytes(Start, Start + Stream.Size());
  }
  // Reads Bytes as a form description would, then ends the load.
  static void ReadDataBytes(TTestTableView* View, const TDataBytes& Bytes) {
    TMemoryStream Stream;
    if (!Bytes.empty()) Stream.WriteBuffer(Bytes.data(), Integer(Bytes.size()));
    Stream.SetPosition(0);
    View->GridDataController()->ReadDataProperty(Stream);
    View->GridDataController()->FlushDeferredNotices();
  }
  // Every value of every row, as text.
  static std::string Fingerprint(TTestTableView* View) {
    TgwCustomDataController* Data = View->DataController();
    std::string Text = std::to_string(Data->StoredRecordTotal()) + ":";
    for (Integer R = 0; R < Data->StoredRecordTotal(); ++R)
      for (Integer I = 0; I < Data->GetItemCount(); ++I)
        Text += Data->CellText(R, I) + "|";
    return Text;
  }
  static TDataBytes WithSize(Integer Size, const TDataBytes& Payload) {
    TDataBytes Bytes(4 + Payload.size());
    std::memcpy(Bytes.data(), &Size, 4);
    std::copy(Payload.begin(), Payload.end(), Bytes.begin() + 4);
    return Bytes;
  }
  // Bad bytes are refused with the platform's stream error or the data
  // controller's format error; the rows stay and no stream is kept.
  void ExpectRefused(TTestTableView* View, const TDataBytes& Bytes, const std::string& Trace) {
    SCOPED_TRACE(Trace);
    const std::string Before = Fingerprint(View);
    try {
      ReadDataBytes(View, Bytes);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), "Stream read error");
    } catch (const EgwInvalidDataControllerOperation& E) {
      EXPECT_EQ(E.Message(), "Invalid stream format");
    }
    EXPECT_EQ(Fingerprint(View), Before);
    EXPECT_EQ(View->GridDataController()->PendingDataStream(), nullptr);
    EXPECT_EQ(View->ViewData()->RecordCount(), View->DataController()->VisibleRowTotal());
  }
};

TEST_F(gwGridTableDataTest, RowsGoThroughTheDescriptionAndAppearOnlyWhenTheViewHasLoaded) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid(100);
  const String Text = WriteComponentToText(Source.get());
  ASSERT_NE(Text.find("DataController.Data = {"), String::npos);
  EXPECT_NE(Text.find("DataBinding.ValueType = 'Integer'"), String::npos);
  // A string item is the default: its type is not written.
  EXPECT_EQ(Text.find("DataBinding.ValueType = 'String'"), String::npos);

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = ViewOf(static_cast<TgwCustomGrid*>(Read.get()));
  ASSERT_NE(Copy, nullptr);
  // The items come after the view's own properties: the rows wait for them.
  EXPECT_EQ(Copy->RowsBeforeLoaded, 0);
  EXPECT_TRUE(Copy->PendingBeforeLoaded);
  EXPECT_EQ(Copy->GridDataController()->PendingDataStream(), nullptr);
  EXPECT_EQ(Fingerprint(Copy), Fingerprint(ViewOf(Source.get())));
  EXPECT_EQ(Copy->DataController()->CellValue(99, 2), Variant(99 / 4.0));
  EXPECT_EQ(Copy->ViewData()->RecordCount(), 100);
  EXPECT_EQ(Copy->ItemCount(), 3);
  EXPECT_EQ(WriteComponentToText(Read.get()), Text);
}

TEST_F(gwGridTableDataTest, NoRowsWriteNoDataAndProviderModeDefinesNone) {
  std::unique_ptr<TRecordingGrid> Empty = NewOwningGrid(0);
  EXPECT_EQ(WriteComponentToText(Empty.get()).find("Data ="), String::npos);

  std::unique_ptr<TRecordingGrid> Provided = NewOwningGrid(3);
  TEmptyDataSource Source;
  TgwCustomDataController* Data = ViewOf(Provided.get())->DataController();
  Data->Provider()->SetCustomDataSource(&Source);
  ASSERT_TRUE(Data->IsProviderMode());
  const String Text = WriteComponentToText(Provided.get());
  Data->Provider()->SetCustomDataSource(nullptr);
  EXPECT_EQ(Text.find("Data ="), String::npos);
}

TEST_F(gwGridTableDataTest, EveryTruncationOfARealBlockIsRefusedAndTheRowsStay) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid(4);
  const TDataBytes Block = DataBytes(ViewOf(Source.get()));
  std::unique_ptr<TRecordingGrid> Target = NewOwningGrid(100);
  for (size_t Length = 0; Length < Block.size(); ++Length)
    ExpectRefused(ViewOf(Target.get()), TDataBytes(Block.begin(), Block.begin() + Length),
                  "length " + std::to_string(Length));
  // The size field itself is what decides: shortened by one, the unbound
  // stream ends early.
  Integer Size;
  std::memcpy(&Size, Block.data(), 4);
  ExpectRefused(ViewOf(Target.get()),
                WithSize(Size - 1, TDataBytes(Block.begin() + 4, Block.end())), "size - 1");
}

TEST_F(gwGridTableDataTest, BadSizesAreRefusedBeforeAnythingIsRead) {
  std::unique_ptr<TRecordingGrid> Target = NewOwningGrid(100);
  const TDataBytes Payload(16, Byte(0x41));
  for (Integer Size : {-1, 0, 0x7FFFFFFF, 17})
    ExpectRefused(ViewOf(Target.get()), WithSize(Size, Payload), "size " + std::to_string(Size));
}

// A flipped byte either breaks the block (refused, rows kept) or still
// makes a valid block: a changed value of the same three rows, which writes
// a block that reads back to itself.
TEST_F(gwGridTableDataTest, AFlippedByteIsRefusedOrReadAsTheSameRows) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid(3);
  const TDataBytes Block = DataBytes(ViewOf(Source.get()));
  Integer Accepted = 0;
  for (size_t At = 0; At < Block.size(); ++At) {
    TDataBytes Flipped = Block;
    Flipped[At] ^= 0xFF;
    std::unique_ptr<TRecordingGrid> Target = NewOwningGrid(5);
    TLoadWatchView* View = ViewOf(Target.get());
    const std::string Before = Fingerprint(View);
    try {
      ReadDataBytes(View, Flipped);
    } catch (const EReadError&) {
      EXPECT_EQ(Fingerprint(View), Before) << At;
      continue;
    } catch (const EgwInvalidDataControllerOperation&) {
      EXPECT_EQ(Fingerprint(View), Before) << At;
      continue;
    }
    ++Accepted;
    EXPECT_EQ(View->DataController()->StoredRecordTotal(), 3) << At;
    EXPECT_EQ(View->ViewData()->RecordCount(), 3) << At;
    const TDataBytes Written = DataBytes(View);
    std::unique_ptr<TRecordingGrid> Again = NewOwningGrid(0);
    ReadDataBytes(ViewOf(Again.get()), Written);
    EXPECT_EQ(DataBytes(ViewOf(Again.get())), Written) << At;
  }
  // Value bytes flip into other values; the frame never does.
  EXPECT_GT(Accepted, 0);
  EXPECT_LT(Accepted, Integer(Block.size()));
}

TEST_F(gwGridTableDataTest, ABadBlockInADescriptionLeavesTheViewsRowsAndNoStream) {
  std::unique_ptr<TRecordingGrid> Target = NewOwningGrid(100);
  TLoadWatchView* View = ViewOf(Target.get());
  const std::string Before = Fingerprint(View);
  const struct {
    TDataBytes Bytes;
    const char* Message;
  } Cases[] = {
      {WithSize(-1, {}), "Stream read error"},
      {WithSize(8, {1, 2, 3}), "Stream read error"},
      {WithSize(3, {1, 2, 3}), "Invalid stream format"},
  };
  for (const auto& Case : Cases) {
    String Hex;
    for (Byte B : Case.Bytes)
      Hex += IntToHex(Integer(B), 2);
    const String Text = "object V1: TLoadWatchView\n  DataController.Data = {" + Hex + "}\nend\n";
    try {
      ReadComponentFromText(Text, View);
      ADD_FAILURE() << Hex;
    } catch (const Exception& E) {
      EXPECT_NE(E.Message().find(Case.Message), String::npos) << E.Message();
    }
    EXPECT_EQ(Fingerprint(View), Before) << Hex;
    EXPECT_EQ(View->GridDataController()->PendingDataStream(), nullptr) << Hex;
  }
}

TEST_F(gwGridTableDataTest, AssignedDataIsCopiedThroughAScratchStream) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid(7);
  std::unique_ptr<TRecordingGrid> Target = NewOwningGrid(2);
  IgwGridDataControllerDesign* Design = nullptr;
  ASSERT_TRUE(Supports(ViewOf(Target.get())->DataController(), Design));
  Design->AssignDataFrom(ViewOf(Source.get())->DataController());
  EXPECT_EQ(Fingerprint(ViewOf(Target.get())), Fingerprint(ViewOf(Source.get())));
  EXPECT_EQ(Design->OwnerView(), ViewOf(Target.get()));
  EXPECT_TRUE(Design->IsUnbound());
  EXPECT_FALSE(Design->IsDataSetBound());
}

TEST_F(gwGridTableDataTest, TheControllerAsksTheViewAndItsItems) {
  TTestTableView* View = NewTableView("V1");
  Fill(View, 3);
  TgwCustomDataController* Data = View->DataController();
  EXPECT_EQ(Data->GetItemObject(1), View->Items(1));
  EXPECT_EQ(Data->GetItemID(View->Items(2)), 2);
  // OnGetDataText changes the text the controller gives.
  View->Items(1)->SetOnGetDataText(
      TgwGridGetDataTextEvent(+[](TgwCustomGridTableItem*, Integer Record, String& Text) {
        Text += "#" + std::to_string(Record);
      }));
  EXPECT_EQ(Data->CellText(2, 1), "s2#2");
  // Every record may be selected until OnCanSelectRecord says otherwise.
  EXPECT_TRUE(Data->AcceptsRecord(1));
  View->SetOnCanSelectRecord(
      TgwGridAllowRecordOperationEvent(+[](TgwCustomGridTableView*, TgwCustomGridRecord* Record,
                                           bool& Allow) { Allow = Record->Index() != 1; }));
  EXPECT_FALSE(Data->AcceptsRecord(1));
  EXPECT_TRUE(Data->AcceptsRecord(2));
  // An item's editor defaults offer a display format for values kept as
  // text, or when the item makes its own text.
  IgwEditDefaultValuesProvider* Defaults = View->Items(0)->DataBinding()->DefaultValuesProvider();
  ASSERT_NE(Defaults, nullptr);
  EXPECT_FALSE(Defaults->HasDisplayFormat(false));
  Data->SetItemTextStored(0, true);
  EXPECT_TRUE(Defaults->HasDisplayFormat(false));
  EXPECT_TRUE(View->Items(1)->DataBinding()->DefaultValuesProvider()->HasDisplayFormat(false));
  IgwGridDataControllerServices* Services = nullptr;
  ASSERT_TRUE(Supports(Data, Services));
  EXPECT_EQ(Services->ItemDataBindingClass().Class(), TgwGridItemDataBinding::StaticClass());
  EXPECT_FALSE(Services->GridModeStep(true));
  EXPECT_EQ(Services->GridModeScrollBarPosition(), -1);
}

} // namespace
