#pragma once
// Declarations of the core's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwBitmap;
class TgwCanvas;
class TgwComponent;
class TgwControl;
class TgwCustomDragImage;
class TgwCustomLookAndFeelPainter;
class TgwCustomStyle;
class TgwCustomStyleSheet;
class TgwCustomStyles;
class TgwDragAndDropArrow;
class TgwDragAndDropObject;
class TgwDragImage;
class TgwDragImageList;
class TgwImageList;
class TgwLookAndFeel;
class TgwLookAndFeelController;
class TgwPopupWindow;
class TgwRegion;
class TgwScrollBar;
class TgwStyle;
class TgwStyleRepository;
class TgwStyles;
class TgwTimer;
struct TgwViewParams;
