#pragma once
// Declarations of the data library's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwCustomDataController;
class TgwCustomDataControllerInfo;
class TgwCustomDataField;
class TgwCustomDataFieldList;
class TgwCustomDataProvider;
class TgwCustomDataRelation;
class TgwCustomDataRelationList;
class TgwCustomDataSource;
class TgwDBDataController;
class TgwDBDataProvider;
class TgwDataController;
class TgwDataControllerNotifier;
class TgwDataControllerSearch;
class TgwDataFilterCriteria;
class TgwDataFilterList;
class TgwDataGroups;
class TgwDataSelection;
class TgwDataStorage;
class TgwDataSummary;
class TgwDataSummaryItem;
class TgwFilterCriteria;
class TgwFilterCriteriaItem;
class TgwSaveObject;
class TgwSortingBySummaryEngine;
struct TgwSortingFieldEntry;
class TgwUpdateControlInfo;
class TgwValueDef;
class TgwValueDefReader;
class TgwValueType;

// A value type is named by its one instance: compare class references by
// pointer.
using TgwValueTypeClass = const TgwValueType*;
