#pragma once
// Declarations of the filter control's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwCustomFilterControl;
class TgwFilterControl;
class TgwFilterControlCriteria;
class TgwFilterControlCriteriaItem;
struct TgwFilterControlHitTestInfo;
class TgwFilterControlViewInfo;
class TgwFilterDialog;
