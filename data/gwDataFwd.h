#pragma once
// Declarations of the data library's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwCustomDataController;
class TgwCustomDataControllerInfo;
class TgwCustomDataField;
class TgwCustomDataProvider;
class TgwCustomDataRelation;
class TgwCustomDataSource;
class TgwDBDataController;
class TgwDBDataProvider;
class TgwDataController;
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
class TgwValueDef;
class TgwValueType;
