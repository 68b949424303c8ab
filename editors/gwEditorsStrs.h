#pragma once
// The editors library's string table: every user-visible text of the editor
// kinds is a line here, read through gwLoadLocalizedString. New texts take
// the next free identifier (the editors use 65400..65535).

#include "platform/rtl/ResStrings.h"

#define GW_EDITORS_RESOURCE_STRINGS(X, T)                                                          \
  X(T, sgwCheckBoxDescription, 65400,                                                              \
    "CheckBox|Represents a check box control that allows selecting an option")                     \
  X(T, sgwCheckBoxChecked, 65401, "True")                                                          \
  X(T, sgwCheckBoxUnchecked, 65402, "False")                                                       \
  X(T, sgwCheckBoxGrayed, 65403, "")                                                               \
  X(T, sgwCheckStatesSharedCaption, 65404,                                                         \
    "Items %d and %d share the caption \"%s\" but not their check state: captions cannot keep "    \
    "them apart")                                                                                  \
  X(T, sgwButtonEditDescription, 65470,                                                            \
    "ButtonEdit|Represents an edit control with embedded buttons")                                 \
  X(T, sgwHyperLinkEditDescription, 65471,                                                         \
    "HyperLink|Represents a text editor with hyperlink functionality")                             \
  X(T, sgwHyperLinkPrefix, 65472, "http://")                                                       \
  X(T, sgwHyperLinkRefused, 65473, "The link \"%s\" cannot be opened")                             \
  X(T, sgwMRUEditDescription, 65474,                                                               \
    "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) "      \
    "within a dropdown window")                                                                    \
  X(T, sgwImageComboBoxDescription, 65475,                                                         \
    "ImageComboBox|Represents an editor displaying the list of images and text strings within "    \
    "the dropdown window")                                                                         \
  X(T, sgwTimeEditDescription, 65476, "TimeEdit|Represents an editor displaying time values")      \
  X(T, sgwTimeEditCouldNotConvert, 65477, "Could not convert to time")                             \
  X(T, sgwNavigatorFirstHint, 65478, "First record")                                               \
  X(T, sgwNavigatorPriorPageHint, 65479, "Prior page")                                             \
  X(T, sgwNavigatorPriorHint, 65480, "Prior record")                                               \
  X(T, sgwNavigatorNextHint, 65481, "Next record")                                                 \
  X(T, sgwNavigatorNextPageHint, 65482, "Next page")                                               \
  X(T, sgwNavigatorLastHint, 65483, "Last record")                                                 \
  X(T, sgwNavigatorInsertHint, 65484, "Insert record")                                             \
  X(T, sgwNavigatorAppendHint, 65485, "Append record")                                             \
  X(T, sgwNavigatorDeleteHint, 65486, "Delete record")                                             \
  X(T, sgwNavigatorEditHint, 65487, "Edit record")                                                 \
  X(T, sgwNavigatorPostHint, 65488, "Post edit")                                                   \
  X(T, sgwNavigatorCancelHint, 65489, "Cancel edit")                                               \
  X(T, sgwNavigatorRefreshHint, 65490, "Refresh data")                                             \
  X(T, sgwNavigatorSaveBookmarkHint, 65491, "Save Bookmark")                                       \
  X(T, sgwNavigatorGotoBookmarkHint, 65492, "Goto Bookmark")                                       \
  X(T, sgwNavigatorFilterHint, 65493, "Filter data")                                               \
  X(T, sgwCalcEditDescription, 65520,                                                              \
    "CalcEdit|Represents an edit control with a dropdown calculator window")                       \
  X(T, sgwCalcError, 65521, "Error")                                                               \
  X(T, sgwCalendarToday, 65522, "Today")                                                           \
  X(T, sgwCalendarNow, 65523, "Now")                                                               \
  X(T, sgwCalendarClear, 65524, "Clear")                                                           \
  X(T, sgwCalendarOK, 65525, "OK")                                                                 \
  X(T, sgwDateEditDescription, 65526,                                                              \
    "DateEdit|Represents an edit control with a dropdown calendar")                                \
  X(T, sgwDateEditConvertError, 65527, "Could not convert to date")                                \
  X(T, sgwDateEditInvalidDate, 65528, "Invalid Date")                                              \
  X(T, sgwRadioGroupDescription, 65494, "RadioGroup|Represents a group of radio buttons")          \
  X(T, sgwRadioGroupDefaultCaption, 65495, "")                                                     \
  X(T, sgwMemoDescription, 65496, "Memo|Represents an edit control that allows editing memo data") \
  X(T, sgwImageDescription, 65440, "Image|Represents an image editor")                             \
  X(T, sgwImageLoad, 65441, "&Load...")                                                            \
  X(T, sgwImageSave, 65442, "Save &As...")                                                         \
  X(T, sgwBlobEditDescription, 65443, "BlobEdit|Represents the BLOB editor")                       \
  X(T, sgwBlobMemoNull, 65444, "(memo)")                                                           \
  X(T, sgwBlobMemoValue, 65445, "(MEMO)")                                                          \
  X(T, sgwBlobPictureNull, 65446, "(picture)")                                                     \
  X(T, sgwBlobPictureValue, 65447, "(PICTURE)")                                                    \
  X(T, sgwBlobOk, 65448, "&OK")                                                                    \
  X(T, sgwBlobCancel, 65449, "&Cancel")                                                            \
  X(T, sgwPropertyDefinedByLookupField, 65450, "Property already defined by lookup field")         \
  X(T, sgwLookupComboBoxDescription, 65451, "LookupComboBox|Represents a lookup combo box control")

GW_DECLARE_RESOURCE_STRINGS(gwEditorsStrings, GW_EDITORS_RESOURCE_STRINGS)
