#pragma once
// The values the tab control and its painters share: sides, navigator
// buttons, options, slants, change kinds and the small records of a layout.

#include "pagecontrol/gwPCFwd.h"
#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Types.h"

GW_ENUM(TgwTabPosition, tpTop, tpBottom, tpLeft, tpRight);
GW_ENUM(TgwPCNavigatorPosition, npLeftTop, npLeftBottom, npRightTop, npRightBottom);
GW_ENUM(TgwPCNavigatorButton, nbTopLeft, nbBottomRight, nbGoDialog, nbClose);
using TgwPCNavigatorButtons = TSet<TgwPCNavigatorButton>;
GW_ENUM(TgwPCOption, pcoAlwaysShowGoDialogButton, pcoCloseButton, pcoFixedTabWidthWhenRotated,
        pcoGoDialog, pcoGradient, pcoGradientClientArea, pcoNoArrows, pcoRedrawOnResize, pcoSort,
        pcoTopToBottomText, pcoUsePageColorForTab);
using TgwPCOptions = TSet<TgwPCOption>;
GW_ENUM(TgwTabSlantKind, skCutCorner, skSlant);
GW_ENUM(TgwTabSlantPosition, spLeft, spRight);
using TgwTabSlantPositions = TSet<TgwTabSlantPosition>;
// 0 takes the style of the look and feel; -1 is the abstract painter's.
using TgwPCStyleID = Integer;

enum TgwPCNavigatorButtonState { nbsNormal = 0, nbsPressed = 1, nbsHot = 2, nbsDisabled = 3 };

// What changed about a tab. tckLayout relayouts the control; the others
// repaint the tab through the painter.
enum TgwTabChangeKind {
  tckContent = 0, // caption or image
  tckColor = 1,
  tckEnabled = 2,
  tckFocus = 3, // the control gained or lost the focus (sent for the main tab)
  tckHighlighted = 4,
  tckHot = 5,
  tckMain = 6,
  tckLayout = 7,
  tckPressed = 8,
  tckSelected = 9,
  tckFocused = 10 // the keyboard mark of the button styles
};

// The content orientation codes painters mirror their margins by: the side a
// tab sits on, then its text orientation (0 horizontal, 1 vertical, 2 top to
// bottom).
inline constexpr Integer gwPCContentOrientationCodes[4][3] = {
    {1, 2, 3}, {10, 11, 12}, {6, 4, 5}, {9, 7, 8}};

// Two values of a painter's tables (margins, offsets, intervals).
struct TgwPCValuePair {
  Integer First = 0;
  Integer Second = 0;
  friend bool operator==(const TgwPCValuePair&, const TgwPCValuePair&) = default;
};

// Where the rows of tabs go, for one set of navigator buttons.
struct TgwPCTabsAreaGeometry {
  TRect RowBounds;           // the row rectangles are clipped to it
  Integer NearExtension = 0; // added to the near rows' rectangle towards the page
  Integer FarExtension = 0;  // added to the far rows' rectangle towards the page
  Integer RowGap = 0;        // kept between the two groups of rows
  Integer RowLength = 0;     // the along length available to tabs
  TRect PlacementArea;       // along start: the first tab; across: where rows stack
};

// The tab being drawn: its visible index and where its image and caption go.
struct TgwPCImageAndTextData {
  Integer VisibleIndex = -1;
  TRect ImageRect;
  TRect TextRect;
};

// A painter class: the prototype instance of the class (made without a
// control), which answers the class's questions and makes painters.
using TgwPCPainterClass = const TgwPCCustomPainter*;

// Whether the system hot-light colour exists, decided at the unit's start-up.
bool gwPCHotLightColorAvailable();
