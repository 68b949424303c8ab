// A dataset ends the same way whichever way it ends: buffers freed (the
// sanitizers check), sources and their links let go.

#include <gtest/gtest.h>

#include <memory>

#include "ArrayDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

namespace {

void OpenWithPendingEdit(TArrayDataSet& Table, TDataSource& Source, TDataLink& Link) {
  Table.FieldDefs()->Add("ID", ftInteger);
  Source.SetDataSet(&Table);
  Link.SetDataSource(&Source);
  Link.SetBufferCount(4);
  Table.Open();
  for (int I = 1; I <= 3; ++I)
    Table.AppendRecord({Variant(I)});
  Table.Edit();
  Table.FieldByName("ID")->SetAsInteger(99);
  ASSERT_TRUE(Link.Active());
}

struct TForm {
  TArrayDataSet Table{nullptr};
};

} // namespace

TEST(DataSetDestruction, EveryWayLetsTheSourcesGo) {
  enum TWay { Deleted, ByOwner, OnStack, AsMember };
  for (TWay Way : {Deleted, ByOwner, OnStack, AsMember}) {
    SCOPED_TRACE(Way);
    TDataSource Source(nullptr);
    TDataLink Link;
    switch (Way) {
    case Deleted: {
      auto* Table = new TArrayDataSet(nullptr);
      OpenWithPendingEdit(*Table, Source, Link);
      delete Table;
      break;
    }
    case ByOwner: {
      auto Owner = std::make_unique<TComponent>(nullptr);
      OpenWithPendingEdit(*new TArrayDataSet(Owner.get()), Source, Link);
      break;
    }
    case OnStack: {
      TArrayDataSet Table(nullptr);
      OpenWithPendingEdit(Table, Source, Link);
      break;
    }
    case AsMember: {
      auto Form = std::make_unique<TForm>();
      OpenWithPendingEdit(Form->Table, Source, Link);
      break;
    }
    }
    EXPECT_EQ(Source.DataSet(), nullptr);
    EXPECT_EQ(Source.State(), dsInactive);
    EXPECT_FALSE(Link.Active());
  }
}
