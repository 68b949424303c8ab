// A table ends the same way whichever way it ends (delete, its owner, the
// stack, a member): buffers freed, sources and links let go. The leak and
// use-after-free checks are the sanitizers'; the tests check what the
// survivors see.

#include <gtest/gtest.h>

#include <memory>

#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"

namespace {

// Fields owned by the table, three rows, a fourth being inserted, and a
// source with a three-record link, so that every kind of buffer is in use.
void OpenWithPendingInsert(TzbMemData& Table, TDataSource& Source, TDataLink& Link) {
  auto* Name = new TStringField(&Table);
  Name->SetFieldName("NAME");
  Name->SetSize(20);
  Name->SetDataSet(&Table);
  auto* Qty = new TIntegerField(&Table);
  Qty->SetFieldName("QTY");
  Qty->SetDataSet(&Table);
  Source.SetDataSet(&Table);
  Link.SetDataSource(&Source);
  Link.SetBufferCount(3);
  Table.Open();
  for (int I = 1; I <= 3; ++I) {
    Table.Append();
    Name->SetAsString("Строка " + std::to_string(I));
    Qty->SetAsInteger(I);
    Table.Post();
  }
  Table.Insert();
  Name->SetAsString("pending");
  ASSERT_TRUE(Link.Active());
}

void ExpectLetGo(const TDataSource& Source, const TDataLink& Link) {
  EXPECT_EQ(Source.DataSet(), nullptr);
  EXPECT_EQ(Source.State(), dsInactive);
  EXPECT_FALSE(Link.Active());
}

struct TTableFirst {
  TzbMemData Table{nullptr};
  TDataSource Source{nullptr};
  TDataLink Link;
};
struct TSourceFirst {
  TDataLink Link;
  TDataSource Source{nullptr};
  TzbMemData Table{nullptr};
};

} // namespace

TEST(TableDestruction, DeleteOwnerAndStackEndAlike) {
  TDataSource Source(nullptr);
  TDataLink Link;
  Link.SetDataSource(&Source);

  auto* Deleted = new TzbMemData(nullptr);
  OpenWithPendingInsert(*Deleted, Source, Link);
  delete Deleted;
  ExpectLetGo(Source, Link);

  auto Owner = std::make_unique<TComponent>(nullptr);
  OpenWithPendingInsert(*new TzbMemData(Owner.get()), Source, Link);
  Owner.reset();
  ExpectLetGo(Source, Link);

  {
    TzbMemData OnStack(nullptr);
    OpenWithPendingInsert(OnStack, Source, Link);
  }
  ExpectLetGo(Source, Link);
}

TEST(TableDestruction, MembersEndInEitherOrder) {
  {
    TTableFirst Form;
    OpenWithPendingInsert(Form.Table, Form.Source, Form.Link);
  }
  {
    TSourceFirst Form;
    OpenWithPendingInsert(Form.Table, Form.Source, Form.Link);
    // The source goes first here, and the table's links with it.
  }
  // A member table whose source outlives it.
  TDataSource Source(nullptr);
  TDataLink Link;
  {
    auto Form = std::make_unique<TTableFirst>();
    OpenWithPendingInsert(Form->Table, Source, Link);
  }
  ExpectLetGo(Source, Link);
}

TEST(TableDestruction, CloseEventsDoNotRunWhileDestroying) {
  // A handler of a half-destroyed table must not run: BeforeClose and
  // AfterClose stay silent whichever way the table ends.
  struct TCounter : TObject {
    int Calls = 0;
    void Count(TDataSet*) { ++Calls; }
  } Counter;
  TDataSource Source(nullptr);
  TDataLink Link;
  {
    TzbMemData Table(nullptr);
    Table.SetBeforeClose(TDataSetNotifyEvent(&Counter, &TCounter::Count));
    Table.SetAfterClose(TDataSetNotifyEvent(&Counter, &TCounter::Count));
    OpenWithPendingInsert(Table, Source, Link);
  }
  EXPECT_EQ(Counter.Calls, 0);
}
