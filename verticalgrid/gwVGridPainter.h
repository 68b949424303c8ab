#pragma once
// How the vertical grid paints what its view info laid out: the background
// areas, each row's header (indents, expand button, captions, focus) and
// values, then the grid lines (and, in the classic style, the 3D focus
// lines); and where each part's colours and fonts come from: the style
// events, the row's styles, the grid's styles, then the paint style's
// defaults.

#include "verticalgrid/gwInplaceViewInfo.h"
#include "verticalgrid/gwVGridUtils.h"

class TgwCustomEditorRowProperties;
class TgwCustomRow;
class TgwCustomVerticalGrid;
class TgwCustomRowHeaderInfo;
class TgwCustomRowViewInfo;
class TgwRowCaptionInfo;
class TgwRowValueInfo;
class TgwvgCustomViewInfo;

// --- Styles ------------------------------------------------------------------------------

using TgwvgOnGetItemStyleEvent =
    TEvent<void(TObject* Sender, TgwCustomRow* ARow, TgwStyle*& AStyle)>;
using TgwvgOnGetContentStyleEvent =
    TEvent<void(TObject* Sender, TgwCustomEditorRowProperties* AEditProp, bool AFocused,
                Integer ARecordIndex, TgwStyle*& AStyle)>;

class TgwVerticalGridStyles : public TgwCustomControlStyles {
  GW_CLASS(TgwVerticalGridStyles, TgwCustomControlStyles)

public:
  static constexpr Integer CategoryIndex = 4;
  static constexpr Integer HeaderIndex = 5;
  static constexpr Integer IncSearchIndex = 6;

  using TCreateArgs = std::tuple<TPersistent*>;
  explicit TgwVerticalGridStyles(TPersistent* AOwner) : TgwCustomControlStyles(AOwner) {}
  // Also copies Category, Header and IncSearch from grid styles.
  void Assign(TPersistent* Source) override;

  TgwStyle* Category() const { return StyleOfIndex(CategoryIndex); }
  void SetCategory(TgwStyle* Value) { SetStyle(CategoryIndex, Value); }
  TgwStyle* Header() const { return StyleOfIndex(HeaderIndex); }
  void SetHeader(TgwStyle* Value) { SetStyle(HeaderIndex, Value); }
  TgwStyle* IncSearch() const { return StyleOfIndex(IncSearchIndex); }
  void SetIncSearch(TgwStyle* Value) { SetStyle(IncSearchIndex, Value); }

  virtual void GetCategoryParams(TgwCustomRow* ARow, TgwViewParams& AParams);
  virtual void GetValueParams(TgwCustomEditorRowProperties* AProperties, bool AFocused,
                              Integer ARecordIndex, TgwViewParams& AParams);
  virtual void GetHeaderParams(TgwCustomRow* ARow, TgwViewParams& AParams);
  // A focused row's header outside the classic style: the selection, with
  // what the header style event assigns laid over it.
  void GetSelectedHeaderParams(TgwCustomRow* ARow, TgwViewParams& AParams);
  void GetIncSearchParams(TgwViewParams& AParams);
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;

  GW_EVENT_PROPERTY(TgwvgOnGetItemStyleEvent, OnGetCategoryStyle)
  GW_EVENT_PROPERTY(TgwvgOnGetItemStyleEvent, OnGetHeaderStyle)
  // Hides the editing control's content event: this one names the row.
  GW_EVENT_PROPERTY(TgwvgOnGetContentStyleEvent, OnGetContentStyle)

private:
  TgwStyle* StyleOfIndex(Integer AIndex) const;
  TgwStyle* EventStyle(const TgwvgOnGetItemStyleEvent& AEvent, TgwCustomRow* ARow);
  // The defaults of a part; AFocused for the content.
  void DefaultsOf(Integer AIndex, bool AFocused, TgwViewParams& AParams);
  void Resolve(std::initializer_list<TgwCustomStyle*> AStyles, Integer AIndex, bool AFocused,
               TgwViewParams& AParams);

  TgwvgOnGetItemStyleEvent FOnGetCategoryStyle;
  TgwvgOnGetItemStyleEvent FOnGetHeaderStyle;
  TgwvgOnGetContentStyleEvent FOnGetContentStyle;
};

// A row's own styles: a change tells the row.
class TgwvgCustomRowStyles : public TgwStyles {
  GW_CLASS(TgwvgCustomRowStyles, TgwStyles)

public:
  using TCreateArgs = std::tuple<TPersistent*>;
  explicit TgwvgCustomRowStyles(TPersistent* AOwner) : TgwStyles(AOwner) {}
  // A style going stops the grid's layout or paint under way.
  void StyleRemoved(TgwCustomStyle* AStyle) override;

protected:
  void StyleIndexChanged(Integer) override;
};

class TgwCategoryRowStyles : public TgwvgCustomRowStyles {
  GW_CLASS(TgwCategoryRowStyles, TgwvgCustomRowStyles)

public:
  static constexpr Integer HeaderIndex = 0;

  using TgwvgCustomRowStyles::TgwvgCustomRowStyles;
  void Assign(TPersistent* Source) override;
  TgwStyle* Header() const;
  void SetHeader(TgwStyle* Value) { SetStyle(HeaderIndex, Value); }
};

class TgwEditorRowStyles : public TgwCategoryRowStyles {
  GW_CLASS(TgwEditorRowStyles, TgwCategoryRowStyles)

public:
  static constexpr Integer ContentIndex = 1;

  using TgwCategoryRowStyles::TgwCategoryRowStyles;
  void Assign(TPersistent* Source) override;
  TgwStyle* Content() const;
  void SetContent(TgwStyle* Value) { SetStyle(ContentIndex, Value); }
};

// --- Painters ----------------------------------------------------------------------------

class TgwvgPainter : public TgwCustomControlPainter {
  GW_CLASS(TgwvgPainter, TgwCustomControlPainter)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;
  using TgwCustomControlPainter::TgwCustomControlPainter;
  // A row header as the grid shows it, drawn on ACanvas with its top left
  // corner at (0, 0) (a dragged row's picture).
  void DrawHeaderOn(TgwCanvas* ACanvas, TgwCustomRowHeaderInfo* AHeader);
  // A hidden row's header in the customization form's list: its captions (a
  // multi-editor row's separators and lines too) on ACanvas, framed in the
  // band border colour.
  void DrawCustomizationItem(TgwCanvas* ACanvas, TgwCustomRowHeaderInfo* AHeader);

protected:
  void DoPaint() override;
  TgwvgCustomViewInfo* ViewInfo() const;
  TgwCustomVerticalGrid* Grid() const;
  virtual void DrawBackground();
  virtual void DrawRow(TgwCustomRowViewInfo* ARow);
  virtual void DrawRowHeader(TgwCustomRowHeaderInfo* AHeader);
  virtual void DrawHeaderIndents(TgwCustomRowHeaderInfo* AHeader);
  virtual void DrawExpandButton(TgwCustomRowHeaderInfo* AHeader);
  virtual void DrawCaption(TgwRowCaptionInfo* ACaption);
  virtual void DrawCaptionImage(TgwRowCaptionInfo* ACaption);
  virtual bool DrawExplorerCategoryHeader(TgwCustomRowHeaderInfo* AHeader);
  virtual void DrawHeaderSeparators(TgwCustomRowHeaderInfo* AHeader);
  virtual void DrawValueSeparators(TgwCustomRowViewInfo* ARow);
  virtual void DrawValue(TgwRowValueInfo* AValue);
  virtual void DrawLines(TLineInfoList& ALines);
  virtual void DrawFocusLines() {}

private:
  void FillWithParams(const TRect& ARect, const TgwViewParams& AParams);
  void DrawSeparatorTexts(const TgwRectList& ARects, const String& AText,
                          const TgwViewParams& AParams);
};

// The classic paint style: the 3D focus lines go over everything.
class TgwStyle3DPainter : public TgwvgPainter {
  GW_CLASS(TgwStyle3DPainter, TgwvgPainter)

public:
  using TgwvgPainter::TgwvgPainter;

protected:
  void DrawFocusLines() override;
};
