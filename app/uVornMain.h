#pragma once
// The post generator's main form. Its three in-memory tables, their fields
// and first rows all come from the form's stored description: the orders of
// six races, and one record each for the battle and influence calculators,
// which work out their results whenever an input is written and are shown
// and edited in two dataset-bound vertical grids. The orders are written out
// as a forum post.

#include "platform/controls/Forms.h"

class IgwFieldColumnCaptions;
class TBooleanField;
class TDataSource;
class TgwDBVerticalGrid;
class TgwGrid;
class TgwGridDBColumn;
class TgwGridDBTableView;
class TgwGridLevel;
class TgwGroupBox;
class TField;
class TgwButton;
class TIntegerField;
class TMemo;
class TPanel;
class TStringField;
class TStrings;
class TzbMemData;
struct TUnit;

// The unit of the main form: registers its stored description and the
// face its "Tahoma" is drawn with.
TUnit uVornMainUnit();

class TfVornMain : public TForm {
  GW_CLASS(TfVornMain, TForm)

public:
  // Made from the stored description "TfVornMain"; the tables are open.
  // The window keeps the description's client size: its outer size is that
  // plus the frame of the back end in use, and cannot change. It opens
  // centred on the work area.
  explicit TfVornMain(TComponent* AOwner);

  // The components of the description, bound by name.
  TgwGrid* grOrder = nullptr;
  TgwGridDBTableView* grOrderT = nullptr;
  TgwGridDBColumn* grOrderTColumn1 = nullptr;
  TgwGridDBColumn* grOrderTColumn2 = nullptr;
  TgwGridDBColumn* grOrderTColumn3 = nullptr;
  TgwGridDBColumn* grOrderTColumn4 = nullptr;
  TgwGridDBColumn* grOrderTColumn5 = nullptr;
  TgwGridDBColumn* grOrderTColumn6 = nullptr;
  TgwGridDBColumn* grOrderTColumn7 = nullptr;
  TgwGridDBColumn* grOrderTColumn8 = nullptr;
  TgwGridLevel* grOrderL = nullptr;
  TgwGroupBox* gbCalcBattle = nullptr;
  TgwDBVerticalGrid* vgCalcBattle = nullptr;
  TPanel* pnBot = nullptr;
  TgwButton* btMakePost = nullptr;
  TgwGroupBox* gbCalcInf = nullptr;
  TgwDBVerticalGrid* vgCalcInf = nullptr;
  TgwGroupBox* gbPost = nullptr;
  TMemo* mmPost = nullptr;
  TzbMemData* mdCalcInf = nullptr;
  TBooleanField* mdCalcInfIS_NEUTRAL = nullptr;
  TIntegerField* mdCalcInfOLD_INF = nullptr;
  TIntegerField* mdCalcInfMONEY_1 = nullptr;
  TIntegerField* mdCalcInfMONEY_2 = nullptr;
  TIntegerField* mdCalcInfNEW_INF = nullptr;
  TzbMemData* mdCalcBattle = nullptr;
  TIntegerField* mdCalcBattleAA = nullptr;
  TIntegerField* mdCalcBattleAB = nullptr;
  TIntegerField* mdCalcBattleDA = nullptr;
  TIntegerField* mdCalcBattleDB = nullptr;
  TIntegerField* mdCalcBattleAL = nullptr;
  TIntegerField* mdCalcBattleAR = nullptr;
  TIntegerField* mdCalcBattleDL = nullptr;
  TIntegerField* mdCalcBattleDR = nullptr;
  TIntegerField* mdCalcBattleKK = nullptr;
  TzbMemData* mdOrder = nullptr;
  TStringField* mdOrderR = nullptr;
  TIntegerField* mdOrderM = nullptr;
  TBooleanField* mdOrderA1 = nullptr;
  TBooleanField* mdOrderA2 = nullptr;
  TBooleanField* mdOrderA3 = nullptr;
  TBooleanField* mdOrderA4 = nullptr;
  TBooleanField* mdOrderA5 = nullptr;
  TBooleanField* mdOrderA6 = nullptr;
  TDataSource* dsCalcInf = nullptr;
  TDataSource* dsCalcBattle = nullptr;
  TDataSource* dsOrder = nullptr;

  // The battle calculator, on every write of AA, AB, DA or DB: brings the
  // head counts into 1..1000000 and the bonuses into 1..1000, then works
  // out both sides' losses (AL, DL) and what remains of them (AR, DR) from
  // the strengths AA x AB and DA x DB and the ratio KK.
  void mdCalcBattleFieldChange(TField* Sender);
  // The influence calculator, on every write of IS_NEUTRAL, OLD_INF,
  // MONEY_1 or MONEY_2: brings OLD_INF into 0..100 and the amounts into
  // 0..100000000; a positive OLD_INF written clears IS_NEUTRAL, IS_NEUTRAL
  // ticked zeroes OLD_INF; then works out NEW_INF.
  void mdCalcInfFieldChange(TField* Sender);

  // The button: the orders as a post into mmPost, under grOrderT's
  // column captions.
  void btMakePostClick(TObject* Sender);

  // Writes mdOrder into Lines as a forum post: a table with one header row
  // and one row per record, holding the fields that have a column in
  // Columns, in field order, under the columns' captions. A pending edit
  // is posted first; the walk leaves the table on its last record.
  void WritePost(IgwFieldColumnCaptions* Columns, TStrings* Lines);
};
