#pragma once
// Declarations of the page control's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwCustomTabControl;
class TgwPCCustomPainter;
class TgwPCGoDialog;
class TgwPCImageList;
class TgwPCPaintersFactory;
class TgwPageControl;
class TgwTab;
class TgwTabControl;
class TgwTabSheet;
class TgwTabSlants;
class TgwTabs;
class TgwVisibleTabList;
