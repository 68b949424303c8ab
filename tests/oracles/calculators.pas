program calculators;
{ Golden vectors for the battle and influence calculators of the post
  generator: random write sequences on each calculator's one stored record,
  replayed by tests/app/CalculatorsTest.cpp.

  Each table is an in-memory dataset whose input fields have the calculator
  as their OnChange handler, so every write of an input runs the handler and
  a handler's own write of an input runs it again, nested, with that field
  as Sender. A sequence starts from the stored record and writes its values
  the way a grid does: Edit, the field's setter, Post. Products and
  quotients are formed in the x87 unit's extended precision (the operands
  are made Extended explicitly: this target would otherwise compute doubles
  in SSE registers), and Round rounds halves to even under the default
  control word.

  Lines (values as signed decimals, IS_NEUTRAL as 0 or 1):
    battle <field> <value> ... -> AA AB DA DB AL AR DL DR KK
    influence <field> <value> ... -> IS_NEUTRAL OLD_INF MONEY_1 MONEY_2 NEW_INF
  Lines starting with '#' say what the sequences cover. }

{$mode delphi}

uses classes, db, bufdataset, sysutils;

const
  Sequences = 800;
  BattleFields: array[0..8] of string = ('AA', 'AB', 'DA', 'DB', 'AL', 'AR', 'DL', 'DR', 'KK');
  BattleStored: array[0..8] of Integer = (100000, 100, 100000, 100, 25000, 75000, 25000,
    75000, 4);
  InfluenceFields: array[0..4] of string = ('IS_NEUTRAL', 'OLD_INF', 'MONEY_1', 'MONEY_2',
    'NEW_INF');

type
  TCalculators = class
    Battle, Influence: TBufDataset;
    Branches: array[1..4] of Integer;
    Halves: Integer;
    procedure BattleChange(Sender: TField);
    procedure InfluenceChange(Sender: TField);
    procedure NoteHalf(X: Extended);
  end;

var
  C: TCalculators;
  Line: string;

function IntOf(DS: TDataSet; const Name: string): Integer;
begin
  Result := DS.FieldByName(Name).AsInteger;
end;

procedure SetInt(DS: TDataSet; const Name: string; Value: Integer);
begin
  DS.FieldByName(Name).AsInteger := Value;
end;

procedure TCalculators.NoteHalf(X: Extended);
begin
  if Frac(Abs(X)) = 0.5 then Inc(Halves);
end;

procedure TCalculators.BattleChange(Sender: TField);
var
  ATT, DEF, K: Double;
  X: Extended;
begin
  if IntOf(Battle, 'AA') <= 0 then SetInt(Battle, 'AA', 1);
  if IntOf(Battle, 'AB') <= 0 then SetInt(Battle, 'AB', 1);
  if IntOf(Battle, 'DA') <= 0 then SetInt(Battle, 'DA', 1);
  if IntOf(Battle, 'DB') <= 0 then SetInt(Battle, 'DB', 1);
  if IntOf(Battle, 'AA') > 1000000 then SetInt(Battle, 'AA', 1000000);
  if IntOf(Battle, 'AB') > 1000 then SetInt(Battle, 'AB', 1000);
  if IntOf(Battle, 'DA') > 1000000 then SetInt(Battle, 'DA', 1000000);
  if IntOf(Battle, 'DB') > 1000 then SetInt(Battle, 'DB', 1000);
  ATT := IntOf(Battle, 'AA') * IntOf(Battle, 'AB');
  DEF := IntOf(Battle, 'DA') * IntOf(Battle, 'DB');
  K := IntOf(Battle, 'KK');
  X := DEF;
  if X * K < ATT then
  begin
    Inc(Branches[1]);
    SetInt(Battle, 'DL', IntOf(Battle, 'DA'));
    X := IntOf(Battle, 'DL');
    X := X * DEF / ATT;
    SetInt(Battle, 'AL', Integer(Round(X)));
  end
  else
  begin
    X := ATT;
    if X * K < DEF then
    begin
      Inc(Branches[2]);
      SetInt(Battle, 'AL', IntOf(Battle, 'AA'));
      X := IntOf(Battle, 'AL');
      X := X * ATT / DEF;
      SetInt(Battle, 'DL', Integer(Round(X)));
    end
    else if ATT > DEF then
    begin
      Inc(Branches[3]);
      X := IntOf(Battle, 'DA');
      X := X / K;
      NoteHalf(X);
      SetInt(Battle, 'DL', Integer(Round(X)));
      X := IntOf(Battle, 'DL');
      X := X * DEF / ATT;
      NoteHalf(X);
      SetInt(Battle, 'AL', Integer(Round(X)));
    end
    else
    begin
      Inc(Branches[4]);
      X := IntOf(Battle, 'AA');
      X := X / K;
      NoteHalf(X);
      SetInt(Battle, 'AL', Integer(Round(X)));
      X := IntOf(Battle, 'AL');
      X := X * ATT / DEF;
      NoteHalf(X);
      SetInt(Battle, 'DL', Integer(Round(X)));
    end;
  end;
  SetInt(Battle, 'AR', IntOf(Battle, 'AA') - IntOf(Battle, 'AL'));
  SetInt(Battle, 'DR', IntOf(Battle, 'DA') - IntOf(Battle, 'DL'));
end;

procedure TCalculators.InfluenceChange(Sender: TField);
var
  Product: Int64;
  X, Old: Extended;
begin
  if IntOf(Influence, 'OLD_INF') < 0 then SetInt(Influence, 'OLD_INF', 0);
  if IntOf(Influence, 'MONEY_1') < 0 then SetInt(Influence, 'MONEY_1', 0);
  if IntOf(Influence, 'MONEY_2') < 0 then SetInt(Influence, 'MONEY_2', 0);
  if IntOf(Influence, 'OLD_INF') > 100 then SetInt(Influence, 'OLD_INF', 100);
  if IntOf(Influence, 'MONEY_1') > 100000000 then SetInt(Influence, 'MONEY_1', 100000000);
  if IntOf(Influence, 'MONEY_2') > 100000000 then SetInt(Influence, 'MONEY_2', 100000000);
  if (Sender.FieldName = 'OLD_INF') and (IntOf(Influence, 'OLD_INF') > 0) then
    Influence.FieldByName('IS_NEUTRAL').AsBoolean := False;
  if (Sender.FieldName = 'IS_NEUTRAL') and Influence.FieldByName('IS_NEUTRAL').AsBoolean then
    SetInt(Influence, 'OLD_INF', 0);
  Old := IntOf(Influence, 'OLD_INF');
  if Influence.FieldByName('IS_NEUTRAL').AsBoolean then
  begin
    if IntOf(Influence, 'MONEY_1') = 0 then
      SetInt(Influence, 'NEW_INF', 0)
    else
    begin
      Product := Int64(IntOf(Influence, 'MONEY_1')) * 100;
      X := Product;
      X := X / (IntOf(Influence, 'MONEY_1') + IntOf(Influence, 'MONEY_2'));
      NoteHalf(X);
      SetInt(Influence, 'NEW_INF', Integer(Round(X)));
    end;
  end
  else if IntOf(Influence, 'MONEY_1') = 0 then
  begin
    X := Old / 2;
    NoteHalf(X);
    SetInt(Influence, 'NEW_INF', Integer(Round(X)));
  end
  else
  begin
    Product := Int64(IntOf(Influence, 'MONEY_1')) * 50;
    X := Product;
    X := X / (IntOf(Influence, 'MONEY_1') + IntOf(Influence, 'MONEY_2')) + Old / 2;
    NoteHalf(X);
    SetInt(Influence, 'NEW_INF', Integer(Round(X)));
  end;
end;

function NewTable(const Names: array of string): TBufDataset;
var
  I: Integer;
begin
  Result := TBufDataset.Create(nil);
  for I := 0 to High(Names) do
    if Names[I] = 'IS_NEUTRAL' then
      Result.FieldDefs.Add(Names[I], ftBoolean)
    else
      Result.FieldDefs.Add(Names[I], ftInteger);
  Result.CreateDataset;
  Result.Open;
end;

procedure Bind(DS: TDataSet; const Names: array of string; Handler: TFieldNotifyEvent);
var
  I: Integer;
begin
  for I := 0 to High(Names) do
    DS.FieldByName(Names[I]).OnChange := Handler;
end;

// --- Value generators -------------------------------------------------------------

function Pick(const Values: array of Integer): Integer;
begin
  Result := Values[Random(Length(Values))];
end;

// A count (AA, DA) or a bonus (AB, DB) below, inside and above its range,
// at its edges, small (halves of K) or set against the other side so that
// a branch boundary lies near.
function BattleValue(Index: Integer): Integer;
var
  Max, Other, Own, Target: Int64;
begin
  if Index in [0, 2] then Max := 1000000 else Max := 1000;
  case Random(12) of
    0: Result := -Random(1000000);
    1: Result := 0;
    2: Result := Max + 1 + Random(2000000000 - Max);
    3: Result := Pick([1, Max, Max + 1, 2000000]);
    4, 5: Result := 1 + Random(12);
    6, 7: Result := 1 + Random(Max);
  else
    begin
      // ATT or DEF near the other side's product, times or over K.
      if Index < 2 then
      begin
        Other := Int64(IntOf(C.Battle, 'DA')) * IntOf(C.Battle, 'DB');
        Own := IntOf(C.Battle, BattleFields[1 - Index]);
      end
      else
      begin
        Other := Int64(IntOf(C.Battle, 'AA')) * IntOf(C.Battle, 'AB');
        Own := IntOf(C.Battle, BattleFields[5 - Index]);
      end;
      case Random(3) of
        0: Target := Other * 4;
        1: Target := Other div 4;
      else
        Target := Other;
      end;
      Target := Target div Own + Random(3) - 1;
      if Target > 2000000000 then Target := 2000000000;
      Result := Integer(Target);
    end;
  end;
end;

function InfluenceValue(Index: Integer): Integer;
var
  Money1: Integer;
begin
  case Index of
    0: Result := Random(2);
    1: case Random(6) of
         0: Result := -1 - Random(1000);
         1: Result := 101 + Random(1000);
         2: Result := Pick([0, 100]);
         3: Result := 1 + Random(9);
       else
         Result := Random(101);
       end;
  else
    case Random(10) of
      0: Result := 0;
      1: Result := -1 - Random(1000000000);
      2: Result := 100000001 + Random(900000000);
      3: Result := Pick([100000000, 500000000, 1000000000]);
      4, 5: Result := 1 + Random(10);
      6:
        begin
          // Amounts in a ratio that ends on a half.
          Money1 := IntOf(C.Influence, 'MONEY_1');
          if Money1 <= 0 then Money1 := 1 + Random(1000);
          Result := Money1 * Pick([1, 3, 7, 39]);
        end;
    else
      Result := 1 + Random(100000000);
    end;
  end;
end;

// --- Sequences -----------------------------------------------------------------

procedure Restore(DS: TBufDataset; const Names: array of string; const Values: array of Integer);
var
  I: Integer;
  Handlers: array of TFieldNotifyEvent;
begin
  SetLength(Handlers, Length(Names));
  for I := 0 to High(Names) do
  begin
    Handlers[I] := DS.FieldByName(Names[I]).OnChange;
    DS.FieldByName(Names[I]).OnChange := nil;
  end;
  if DS.RecordCount = 0 then DS.Append else DS.Edit;
  for I := 0 to High(Names) do
    if Names[I] = 'IS_NEUTRAL' then
      DS.FieldByName(Names[I]).AsBoolean := Values[I] <> 0
    else
      SetInt(DS, Names[I], Values[I]);
  DS.Post;
  for I := 0 to High(Names) do
    DS.FieldByName(Names[I]).OnChange := Handlers[I];
end;

procedure WriteValue(DS: TDataSet; const Name: string; Value: Integer);
begin
  Line := Line + ' ' + Name + ' ' + IntToStr(Value);
  DS.Edit;
  if Name = 'IS_NEUTRAL' then
    DS.FieldByName(Name).AsBoolean := Value <> 0
  else
    SetInt(DS, Name, Value);
  DS.Post;
end;

function Values(DS: TDataSet; const Names: array of string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to High(Names) do
    if Names[I] = 'IS_NEUTRAL' then
      Result := Result + ' ' + IntToStr(Ord(DS.FieldByName(Names[I]).AsBoolean))
    else
      Result := Result + ' ' + IntToStr(IntOf(DS, Names[I]));
end;

var
  Lines: TStringList;
  N, W, Index: Integer;
  Zeros: array[0..4] of Integer = (0, 0, 0, 0, 0);
  Half: Extended;

begin
  RandSeed := 20260501;
  C := TCalculators.Create;
  C.Battle := NewTable(BattleFields);
  C.Influence := NewTable(InfluenceFields);
  Restore(C.Battle, BattleFields, BattleStored);
  Restore(C.Influence, InfluenceFields, Zeros);
  Bind(C.Battle, ['AA', 'AB', 'DA', 'DB'], C.BattleChange);
  Bind(C.Influence, ['IS_NEUTRAL', 'OLD_INF', 'MONEY_1', 'MONEY_2'], C.InfluenceChange);
  // The rounding the vectors rely on.
  Half := 2.5;
  if (Round(Half) <> 2) or (Round(Half + 1) <> 4) then Halt(1);

  Lines := TStringList.Create;
  for N := 1 to Sequences do
  begin
    Restore(C.Battle, BattleFields, BattleStored);
    Line := 'battle';
    for W := 0 to Random(4) do
    begin
      Index := Random(4);
      WriteValue(C.Battle, BattleFields[Index], BattleValue(Index));
    end;
    Lines.Add(Line + ' ->' + Values(C.Battle, BattleFields));
  end;
  for N := 1 to Sequences do
  begin
    Restore(C.Influence, InfluenceFields, Zeros);
    Line := 'influence';
    for W := 0 to Random(4) do
    begin
      Index := Random(4);
      WriteValue(C.Influence, InfluenceFields[Index], InfluenceValue(Index));
    end;
    Lines.Add(Line + ' ->' + Values(C.Influence, InfluenceFields));
  end;
  WriteLn('# handler runs by battle branch: ', C.Branches[1], ' ', C.Branches[2], ' ',
    C.Branches[3], ' ', C.Branches[4], '; rounded halves: ', C.Halves);
  Write(Lines.Text);
end.
