#pragma once
// A dataset over an in-memory array of row blocks: the record-buffer
// protocol in its simplest form, for testing the framework.
//
// Row block: one cell per field definition, a has-value byte and the
// field's native value. Record buffer: the row block, the calculated
// fields' area, the 32-bit row id (the bookmark) and the bookmark flag.

#include <map>
#include <vector>

#include "platform/db/DataSet.h"

class TArrayDataSet : public TDataSet {
  GW_CLASS(TArrayDataSet, TDataSet)

public:
  explicit TArrayDataSet(TComponent* AOwner);
  ~TArrayDataSet() override;

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) override;
  Variant Lookup(const String& KeyFields, const Variant& KeyValues,
                 const String& ResultFields) override;
  bool BookmarkValid(const TBookmark& Value) override;
  Integer CompareBookmarks(const TBookmark& A, const TBookmark& B) override;
  bool GetFieldData(TField* Field, void* Buffer) override;
  bool GetFieldData(TField* Field, void* Buffer, bool NativeFormat) override {
    return TDataSet::GetFieldData(Field, Buffer, NativeFormat);
  }
  void SetFieldData(TField* Field, const void* Buffer) override;
  void SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) override {
    TDataSet::SetFieldData(Field, Buffer, NativeFormat);
  }
  Integer RowCount() const { return Integer(FRows.size()); }
  // Blob values live beside the buffers and rows, one text per blob field.
  std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode) override;

  void SetRecNo(Integer Value) override;
  void SetFiltered(bool Value) override;

protected:
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& Buffer) override;
  void InternalInitRecord(TRecordBuffer Buffer) override;
  TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) override;
  Integer GetRecordSize() const override { return FRowSize; }
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return FOpen; }
  void InternalInitFieldDefs() override {}
  void InternalFirst() override { FCursor = -1; }
  void InternalLast() override { FCursor = RowCount(); }
  void InternalGotoBookmark(const Byte* Bookmark) override;
  void InternalSetToRecord(TRecordBuffer Buffer) override;
  void GetBookmarkData(TRecordBuffer Buffer, Byte* Data) const override;
  void SetBookmarkData(TRecordBuffer Buffer, const Byte* Data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const override;
  void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) override;
  void InternalAddRecord(TRecordBuffer Buffer, bool Append) override;
  void InternalPost() override;
  void InternalDelete() override;
  bool GetCanModify() const override { return !FReadOnly; }
  Integer GetRecordCount() const override;
  Integer GetRecNo() const override;

private:
  struct TRow {
    Integer Id = 0;
    std::vector<Byte> Block;
    std::vector<String> Blobs;
  };
  friend class TArrayBlobStream;

  void ComputeLayout();
  Byte* CellOf(TField* Field, TRecordBuffer Buffer) const;
  Integer IndexOfId(Integer Id) const;
  bool Accepts(Integer Row);
  // Reads fields of Row through the filter state.
  template <class F> auto WithRow(Integer Row, F Read);
  bool RowMatches(Integer Row, const std::vector<TField*>& Keys, const Variant& Values,
                  TLocateOptions Options);
  Integer FindRow(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);

  std::vector<TRow> FRows;
  std::vector<Integer> FCellOffsets; // per field definition
  std::vector<Integer> FCellSizes;
  Integer FRowSize = 0;
  Integer FNextId = 1;
  Integer FCursor = -1;
  bool FOpen = false;
  bool FReadOnly = false;
  TRecordBuffer FFilterBuffer = nullptr;
  std::map<TRecordBuffer, std::vector<String>> FBufferBlobs;
};
