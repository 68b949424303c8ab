// The summary's settings as a form description stores them: the three
// collections with their items, the group rows' texts, the summary groups'
// links, the options; and the collection setters, which copy.

#include <gtest/gtest.h>

#include <memory>

#include "data/gwDataSummary.h"
#include "gwDBDataTestSupport.h"
#include "platform/classes/Components.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"

namespace {

// A summary group's link that names its grouping item by the item's field,
// as a grid's link names its column.
class TFieldNameLink : public TgwDataSummaryGroupItemLink {
  GW_CLASS(TFieldNameLink, TgwDataSummaryGroupItemLink)

public:
  using TgwDataSummaryGroupItemLink::TgwDataSummaryGroupItemLink;
  String FieldName() const {
    return Field() ? Controller()->FieldNameOfItem(Field()->FieldIndex()) : String();
  }
  void SetFieldName(const String& Value) { SetLinkedItem(Controller()->ItemOfFieldName(Value)); }

private:
  TgwDBDataController* Controller() const {
    return static_cast<TgwDBDataController*>(
        static_cast<TgwDataSummaryGroupItemLinks*>(Collection())
            ->Group()
            ->Groups()
            ->Summary()
            ->DataController());
  }
};

class TSummaryController : public TTestDBController {
  GW_CLASS(TSummaryController, TgwDBDataController)

public:
  using TTestDBController::TTestDBController;
  TCollectionItemClass GetSummaryGroupItemLinkClass() const override {
    return TCollectionItemClass(TFieldNameLink::StaticClass());
  }
};

// A view over the test table's three fields that publishes its controller.
class TSummaryView : public TComponent {
  GW_CLASS(TSummaryView, TComponent)

public:
  TSummaryView(TComponent* AOwner, TDataSource* Source)
      : TComponent(AOwner), FController(std::make_unique<TSummaryController>(this)) {
    for (const char* Name : {"ID", "Name", "Amount"})
      FController->AddItem(Name);
    FController->SetKeyFieldNames("ID");
    FController->SetDataSource(Source);
  }
  TSummaryController* DataController() const { return FController.get(); }
  TgwDataSummary* Summary() const { return FController->Summary(); }

private:
  std::unique_ptr<TSummaryController> FController;
};

} // namespace

GW_DEFINE_CLASS(TFieldNameLink) {
  Class.Property("FieldName", &TFieldNameLink::FieldName, &TFieldNameLink::SetFieldName);
}
GW_DEFINE_CLASS(TSummaryController) {
  Class.Property("Summary", &TSummaryController::Summary);
}
GW_DEFINE_CLASS(TSummaryView) {
  Class.Property("DataController", &TSummaryView::DataController);
}

namespace {

class DataSummaryForm : public DBDataController {
protected:
  static TgwDBDataSummaryItem* DBItem(TgwDataSummaryItems* Items, Integer Index) {
    return As<TgwDBDataSummaryItem>(Items->ItemAt(Index));
  }
  static void ExpectItem(TgwDataSummaryItems* Items, Integer Index, const String& Format,
                         TgwSummaryKind Kind, TgwSummaryPosition Position,
                         const String& FieldName) {
    SCOPED_TRACE(Items->GetNamePath() + " " + std::to_string(Index));
    TgwDBDataSummaryItem* Item = DBItem(Items, Index);
    EXPECT_EQ(Item->Format(), Format);
    EXPECT_EQ(Item->Kind(), Kind);
    EXPECT_EQ(Item->Position(), Position);
    EXPECT_EQ(Item->FieldName(), FieldName);
  }
};

// Every published setting away from its default, in the order the writer
// puts them, so the text written back is the text read.
const char* const SummaryText =
    "object View: TSummaryView\n"
    "  DataController.Summary.DefaultGroupSummaryItems.BeginText = '['\n"
    "  DataController.Summary.DefaultGroupSummaryItems.EndText = ']'\n"
    "  DataController.Summary.DefaultGroupSummaryItems = <\n"
    "    item\n"
    "      Format = 'SUM=0.0'\n"
    "      Kind = skSum\n"
    "      FieldName = 'Amount'\n"
    "    end\n"
    "    item\n"
    "      Kind = skCount\n"
    "      Position = spFooter\n"
    "      FieldName = 'ID'\n"
    "    end>\n"
    "  DataController.Summary.FooterSummaryItems = <\n"
    "    item\n"
    "      Format = '0,'\n"
    "      Kind = skSum\n"
    "      FieldName = 'Amount'\n"
    "    end\n"
    "    item\n"
    "      Kind = skMax\n"
    "      FieldName = 'Name'\n"
    "    end>\n"
    "  DataController.Summary.SummaryGroups = <\n"
    "    item\n"
    "      Links = <\n"
    "        item\n"
    "          FieldName = 'Name'\n"
    "        end>\n"
    "      SummaryItems.Separator = ';'\n"
    "      SummaryItems = <\n"
    "        item\n"
    "          Kind = skAverage\n"
    "          FieldName = 'Amount'\n"
    "        end\n"
    "        item\n"
    "          Kind = skMin\n"
    "          FieldName = 'ID'\n"
    "        end>\n"
    "    end>\n"
    "  DataController.Summary.Options = [soNullIgnore, "
    "soMultipleSelectedRecords]\n"
    "end\n";

TEST_F(DataSummaryForm, AFormDescriptionStoresEverySummarySettingAndReadsItBack) {
  TSummaryView View(nullptr, T.Source);
  ReadComponentFromText(SummaryText, &View);
  TgwDataSummary* S = View.Summary();
  EXPECT_EQ(S->Options(), (TgwSummaryOptions{soNullIgnore, soMultipleSelectedRecords}));

  TgwDataGroupSummaryItems* Default = S->DefaultGroupSummaryItems();
  EXPECT_EQ(Default->BeginText(), "[");
  EXPECT_EQ(Default->EndText(), "]");
  EXPECT_EQ(Default->Separator(), ",");
  ASSERT_EQ(Default->Count(), 2);
  ExpectItem(Default, 0, "SUM=0.0", skSum, spGroup, "Amount");
  ExpectItem(Default, 1, "", skCount, spFooter, "ID");

  TgwDataFooterSummaryItems* Footer = S->FooterSummaryItems();
  ASSERT_EQ(Footer->Count(), 2);
  ExpectItem(Footer, 0, "0,", skSum, spFooter, "Amount");
  ExpectItem(Footer, 1, "", skMax, spFooter, "Name");

  ASSERT_EQ(S->SummaryGroups()->Count(), 1);
  TgwDataSummaryGroup* Group = S->SummaryGroups()->GroupAt(0);
  ASSERT_EQ(Group->Links()->Count(), 1);
  EXPECT_EQ(Group->Links()->LinkAt(0)->GetLinkedItem(),
            View.DataController()->ItemOfFieldName("Name"));
  EXPECT_EQ(Group->SummaryItems()->BeginText(), "(");
  EXPECT_EQ(Group->SummaryItems()->Separator(), ";");
  ASSERT_EQ(Group->SummaryItems()->Count(), 2);
  ExpectItem(Group->SummaryItems(), 0, "", skAverage, spGroup, "Amount");
  ExpectItem(Group->SummaryItems(), 1, "", skMin, spGroup, "ID");
  // Each item hangs under its own collection, and that under its owner.
  EXPECT_EQ(Group->SummaryItems()->ItemAt(1)->GetNamePath(),
            S->GetNamePath() + ".SummaryGroups[0].SummaryItems[1]");
  EXPECT_EQ(Group->Links()->LinkAt(0)->GetNamePath(),
            S->GetNamePath() + ".SummaryGroups[0].Links[0]");

  // The named fields are bound: the footer sums the five amounts.
  View.DataController()->Refresh();
  EXPECT_EQ(S->FooterSummaryText(0), "150");
  EXPECT_EQ(VarToStr(S->FooterSummaryValue(1)), "n5");

  EXPECT_EQ(WriteComponentToText(&View), SummaryText);
}

TEST_F(DataSummaryForm, AnUntouchedSummaryStoresOnlyItsEmptyCollections) {
  TSummaryView View(nullptr, T.Source);
  View.SetName("View");
  EXPECT_EQ(WriteComponentToText(&View), "object View: TSummaryView\n"
                                         "  DataController.Summary.DefaultGroupSummaryItems = <>\n"
                                         "  DataController.Summary.FooterSummaryItems = <>\n"
                                         "  DataController.Summary.SummaryGroups = <>\n"
                                         "end\n");
}

TEST_F(DataSummaryForm, BadSettingsAreRefusedByTheReader) {
  const char* const Cases[] = {
      "  DataController.Summary.FooterSummaryItems = <\n    item\n      Kind = skMedian\n"
      "    end>\n",
      "  DataController.Summary.DefaultGroupSummaryItems = <\n    item\n      Position = spHeader\n"
      "    end>\n",
      "  DataController.Summary.Options = [soNullIgnore, soEverything]\n",
      "  DataController.Summary.FooterSummaryItems.BeginText = '['\n",
  };
  for (const char* Lines : Cases) {
    SCOPED_TRACE(Lines);
    TSummaryView View(nullptr, T.Source);
    EXPECT_THROW(
        ReadComponentFromText(String("object View: TSummaryView\n") + Lines + "end\n", &View),
        EReadError);
  }
}

// Setting a collection copies the given one; the source keeps its items.
TEST_F(DataSummaryForm, TheCollectionSettersCopy) {
  TSummaryView Source(nullptr, T.Source);
  ReadComponentFromText(SummaryText, &Source);
  TSummaryView Target(nullptr, T.Source);
  Target.SetName("View");
  TgwDataSummary* From = Source.Summary();
  TgwDataSummary* To = Target.Summary();
  To->SetDefaultGroupSummaryItems(From->DefaultGroupSummaryItems());
  To->SetFooterSummaryItems(From->FooterSummaryItems());
  To->SetSummaryGroups(From->SummaryGroups());
  To->SetOptions(From->Options());
  EXPECT_EQ(WriteComponentToText(&Target), SummaryText);
  EXPECT_EQ(From->FooterSummaryItems()->Count(), 2);
  EXPECT_NE(To->FooterSummaryItems()->ItemAt(0), From->FooterSummaryItems()->ItemAt(0));

  // A group's collections, through their properties as a reader sets them.
  TgwDataSummaryGroup* Group = To->SummaryGroups()->AppendGroup();
  TgwDataSummaryGroup* Model = From->SummaryGroups()->GroupAt(0);
  SetObjectProp(Group, "Links", Model->Links());
  SetObjectProp(Group, "SummaryItems", Model->SummaryItems());
  EXPECT_EQ(Group->SummaryItems()->Separator(), ";");
  ExpectItem(Group->SummaryItems(), 1, "", skMin, spGroup, "ID");
  // An item belongs to one summary group: the copied link took it over.
  ASSERT_EQ(Group->Links()->Count(), 1);
  EXPECT_EQ(Group->Links()->LinkAt(0)->GetLinkedItem(),
            Target.DataController()->ItemOfFieldName("Name"));
  EXPECT_EQ(To->SummaryGroups()->GroupAt(0)->Links()->LinkAt(0)->GetLinkedItem(), nullptr);
  EXPECT_EQ(Model->Links()->LinkAt(0)->GetLinkedItem(),
            Source.DataController()->ItemOfFieldName("Name"));
}

} // namespace
