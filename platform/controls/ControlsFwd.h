#pragma once
// Declarations of the controls' classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TApplication;
class TBasicAction;
class TButton;
class TControl;
class TControlCanvas;
class TCustomControl;
class TCustomEdit;
class TCustomForm;
class TCustomListBox;
class TDragObject;
class TEdit;
class TForm;
class TGraphicControl;
class THintWindow;
class TListBox;
class TMenu;
class TMenuItem;
class TMouse;
class TPopupMenu;
class TScreen;
class TScrollBar;
class TSizeConstraints;
class TTimer;
class TWinControl;
