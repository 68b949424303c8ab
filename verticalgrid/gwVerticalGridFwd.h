#pragma once
// Declarations of the vertical grid's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class IgwEditingControlOptions;
class TgwControlDataController;
class TgwControlOptionsBehavior;
class TgwControlOptionsData;
class TgwControlOptionsView;
class TgwCustomCellNavigator;
class TgwCustomControlController;
class TgwCustomControlPainter;
class TgwCustomControlStyles;
class TgwCustomControlViewInfo;
class TgwCustomEditContainerItemOptions;
class TgwCustomHitTestController;
class TgwCustomInplaceEditContainer;
class TgwCustomItemDataBinding;
class TgwCustomViewInfoItem;
class TgwDragImageHelper;
class TgwEditCellViewInfo;
class TgwEditContainerStyles;
class TgwEditingControl;
class TgwEditingController;
class TgwExtEditingControl;
class IgwHotTrackElement;
class TgwHotTrackController;
class TgwItemDataBinding;
class TgwValueTypeClassRepository;
class TgwCaptionRowProperties;
class TgwCategoryRow;
class TgwCellEdit;
class TgwCustomEditorRow;
class TgwCustomEditorRowProperties;
class TgwCustomMultiEditorRow;
class TgwCustomRow;
class TgwCustomRowProperties;
class TgwCustomVerticalGrid;
class TgwEditorRow;
class TgwMultiEditorRow;
class TgwMultiEditorRowProperties;
class TgwRowOptions;
class TgwVerticalGridRows;
class TgwVirtualVerticalGrid;
