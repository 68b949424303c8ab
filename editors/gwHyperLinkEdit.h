#pragma once
// The hyperlink editor: a text editor whose text is a link. It paints the
// text underlined in the link colour, puts a prefix before a text without
// a scheme, and opens the link on the start key, a double click or (with
// SingleClick) a click. Links go only to the desktop opener, with an
// argument vector, and only for the web, ftp and mail schemes and the
// prefix's own; anything else is refused with EgwEditError.

#include <memory>

#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwTextEdit.h"

class TFont;

GW_ENUM(TgwHyperLinkEditUsePrefix, upAlways, upOnlyOnExecute, upNever);

// The scheme of a link ("https" of "https://x", "mailto" of "mailto:x"),
// empty for a text without one: a scheme is letters, digits, "+", "-" or "."
// followed by "://", or "mailto:".
String gwHyperLinkScheme(const String& AText);

class TgwCustomHyperLinkEditProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TgwCustomHyperLinkEditProperties, TgwCustomTextEditProperties)

public:
  explicit TgwCustomHyperLinkEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // Trimmed, with Prefix before it when it has no scheme and does not begin
  // with Prefix (both compared without case).
  virtual String AddPrefix(const String& AText) const;
  // Whether the opener may be handed ALink: a scheme of the web, ftp or
  // mail, or the prefix's, and no leading "-".
  bool IsOpenableLink(const String& ALink) const;

  bool AutoComplete() const { return FUsePrefix != upNever; }
  void SetAutoComplete(bool Value) { SetUsePrefix(Value ? upAlways : upNever); }
  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value);
  const String& Prefix() const { return FPrefix; }
  void SetPrefix(const String& Value) { FPrefix = Value; }
  bool SingleClick() const { return FSingleClick; }
  void SetSingleClick(bool Value);
  TShortCut StartKey() const { return FStartKey; }
  void SetStartKey(TShortCut Value) { FStartKey = Value; }
  TgwHyperLinkEditUsePrefix UsePrefix() const { return FUsePrefix; }
  void SetUsePrefix(TgwHyperLinkEditUsePrefix Value) { FUsePrefix = Value; }
  GW_EVENT_PROPERTY(TNotifyEvent, OnStartClick)

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditStyle> StyleType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  Cardinal ButtonCapabilityFlags() const override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;

private:
  bool FSingleClick = false;
  TColor FLinkColor = clBlue;
  TNotifyEvent FOnStartClick;
  String FPrefix;
  TShortCut FStartKey = 16397;
  TgwHyperLinkEditUsePrefix FUsePrefix = upAlways;
};

class TgwHyperLinkEditProperties : public TgwCustomHyperLinkEditProperties {
  GW_CLASS(TgwHyperLinkEditProperties, TgwCustomHyperLinkEditProperties)

public:
  using TgwCustomHyperLinkEditProperties::TgwCustomHyperLinkEditProperties;
};

// The link colour (the editor's properties', else blue) and always
// underlined; a style of direct access keeps its stored colour.
class TgwHyperLinkStyle : public TgwEditStyle {
  GW_CLASS(TgwHyperLinkStyle, TgwEditStyle)

public:
  using TgwEditStyle::TgwEditStyle;
  TColor TextColor() const override;
  TFontStyles TextStyle() const override;
};

class TgwHyperLinkEditViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwHyperLinkEditViewInfo, TgwCustomTextEditViewInfo)

public:
  TgwHyperLinkEditViewInfo();
  ~TgwHyperLinkEditViewInfo() override;
  // With SingleClick the whole cell is a button.
  bool HasActiveButton() const override;
  bool IsPointOnButtons(const TPoint& APoint) const override;
  // Without an editor (a host's cell) the text is underlined in the link
  // colour, or the plain text colour when selected.
  void PaintContent(TgwCanvas* Canvas) override;

private:
  bool SingleClick() const;
  std::unique_ptr<TFont> FLinkFont;
};

class TgwCustomHyperLinkEdit
    : public TgwEditorOf<TgwCustomTextEdit, TgwCustomHyperLinkEditProperties> {
  GW_CLASS(TgwCustomHyperLinkEdit, TgwCustomTextEdit)

public:
  explicit TgwCustomHyperLinkEdit(TComponent* AOwner) : TgwCustomHyperLinkEdit(AOwner, false) {}
  TgwCustomHyperLinkEdit(TComponent* AOwner, bool AIsInplace);

  // OnStartClick when assigned; else the shown text, prefixed unless
  // upNever, goes to the desktop opener. A refused link, or an opener that
  // cannot start, raises EgwEditError.
  virtual void OpenLink();

  TgwContainerStyleClass StyleType() const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void FirePointerEnter(TControl* Control) override;
  void FirePointerLeave(TControl* Control) override;
  void ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                         std::unique_ptr<TgwCustomEditData>& AEditData) override;
  void SelectWholeText() override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;

protected:
  // The editor hears the text's mouse too, so a double click there (or a
  // single click under SingleClick) opens the link once.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void SetLinkCursor(TCursor ACursor);
  bool IsInTextArea(const TPoint& P) const;

  TCursor FSavedCursor = crDefault;
};

class TgwHyperLinkEdit : public TgwEditorOf<TgwCustomHyperLinkEdit, TgwHyperLinkEditProperties> {
  GW_CLASS(TgwHyperLinkEdit, TgwCustomHyperLinkEdit)

public:
  explicit TgwHyperLinkEdit(TComponent* AOwner) : TgwHyperLinkEdit(AOwner, false) {}
  TgwHyperLinkEdit(TComponent* AOwner, bool AIsInplace);
};

// The filter control edits link values with a hyperlink editor.
class TgwFilterHyperLinkEditHelper : public TgwFilterTextEditHelper {
  GW_CLASS(TgwFilterHyperLinkEditHelper, TgwFilterTextEditHelper)

public:
  TClassOf<TgwCustomEdit> GetValueEditClass() const override;
};

// Registers "HyperLink" with the editor kinds and its filter helper.
TUnit gwHyperLinkEditUnit();
