#pragma once
// A table-like view's rows as clipboard text: an optional line of item
// captions, then one line per row, values separated by TAB, lines by
// CR LF. Values are the data controller's display texts, unquoted.

#include <vector>

#include "platform/rtl/Types.h"

class TgwCustomGridTableItem;
class TgwCustomGridTableView;

// Rows are separated by count, never by what their text ends with: an
// empty row is a line of its own, and no line break follows the last row.
// A group row gives one value, its group text. Without items no row is
// copied.
String gwComposeClipboardText(TgwCustomGridTableView* View,
                              const std::vector<TgwCustomGridTableItem*>& Items, bool CopyAll);
