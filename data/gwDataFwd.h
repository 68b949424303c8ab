#pragma once
// Declarations of the data library's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TgwCustomDataController;
class TgwCustomDataField;
class TgwCustomDataProvider;
class TgwCustomDataRelation;
class TgwCustomDataSource;
class TgwDataController;
class TgwDataFilterCriteria;
class TgwDataGroups;
class TgwDataSelection;
class TgwDataStorage;
class TgwDataSummary;
class TgwDataSummaryItem;
class TgwDBDataController;
class TgwDBDataProvider;
class TgwFilterCriteria;
class TgwFilterCriteriaItem;
class TgwValueDef;
class TgwValueType;
