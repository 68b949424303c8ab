{ Golden vectors for splitting a width among items: the fixed and the
  proportional split, written from the rules alone, with Free Pascal's Round
  (halves to even) for the proportional widths.
  Each line: "fixed" or "prop", the rectangle (left top right bottom), the
  item count and each item's width, minimum width and interval, then "=",
  the count of rectangles and each rectangle's left and right. }
program rect_scaler;

uses SysUtils;

const
  MaxItems = 6;

type
  TItem = record Width, MinWidth, Interval: Integer; end;

var
  Items: array[0..MaxItems - 1] of TItem;
  ItemCount: Integer;
  Seed: LongWord = 20261214;

function Next(Limit: Integer): Integer;
begin
  Seed := Seed * 1103515245 + 12345;
  Result := Integer((Seed shr 8) mod LongWord(Limit));
end;

procedure Place(const Kind: string; L, T, R, B: Integer; const Widths: array of Integer);
var I, Left, Right, Count: Integer; Line, Rects: string;
begin
  Line := Format('%s %d %d %d %d %d', [Kind, L, T, R, B, ItemCount]);
  for I := 0 to ItemCount - 1 do
    Line := Line + Format(' %d %d %d', [Items[I].Width, Items[I].MinWidth, Items[I].Interval]);
  Count := 0;
  Rects := '';
  Left := L;
  for I := 0 to ItemCount - 1 do
  begin
    if Length(Widths) = 0 then Break;
    Right := Left + Widths[I];
    if Right - Left < Items[I].MinWidth then Right := Left + Items[I].MinWidth;
    if (I = ItemCount - 1) or (Right >= R) then
    begin
      Right := R;
      Rects := Rects + Format(' %d %d', [Left, Right]);
      Inc(Count);
      Break;
    end;
    Rects := Rects + Format(' %d %d', [Left, Right]);
    Inc(Count);
    Left := Right + Items[I].Interval;
  end;
  WriteLn(Line, ' = ', Count, Rects);
end;

procedure Split(L, T, R, B: Integer);
var I, TotalWidth, TotalInterval, Available: Integer; Widths: array of Integer;
begin
  SetLength(Widths, ItemCount);
  for I := 0 to ItemCount - 1 do Widths[I] := Items[I].Width;
  Place('fixed', L, T, R, B, Widths);
  TotalWidth := 0;
  TotalInterval := 0;
  for I := 0 to ItemCount - 1 do
  begin
    Inc(TotalWidth, Items[I].Width);
    Inc(TotalInterval, Items[I].Interval);
  end;
  if TotalWidth < 1 then
    SetLength(Widths, 0)
  else
  begin
    Available := (R - L) - TotalInterval;
    for I := 0 to ItemCount - 1 do
      Widths[I] := Round(Items[I].Width * Available / TotalWidth);
  end;
  Place('prop', L, T, R, B, Widths);
end;

procedure Case2(W1, M1, I1, W2, M2, I2, L, R: Integer);
begin
  ItemCount := 2;
  Items[0].Width := W1; Items[0].MinWidth := M1; Items[0].Interval := I1;
  Items[1].Width := W2; Items[1].MinWidth := M2; Items[1].Interval := I2;
  Split(L, 3, R, 23);
end;

procedure EqualHalves(N, Available: Integer);
var I: Integer;
begin
  ItemCount := N;
  for I := 0 to N - 1 do
  begin
    Items[I].Width := 1; Items[I].MinWidth := 0; Items[I].Interval := 0;
  end;
  Split(0, 0, Available, 10);
end;

var K, I, L, W: Integer;
begin
  Case2(50, 0, 5, 50, 0, 0, 0, 120);
  Case2(50, 0, 5, 150, 0, 0, 0, 205);
  Case2(0, 0, 0, 0, 0, 0, 0, 100);
  Case2(1, 0, 0, 1, 0, 0, 0, 3);
  Case2(1, 0, 0, 3, 0, 0, 0, 2);
  Case2(3, 0, 0, 1, 0, 0, 0, 2);
  Case2(1, 0, 0, 1, 0, 0, 0, 5);
  Case2(10, 40, 2, 10, 40, 0, 0, 60);
  Case2(160, 24, 1, 80, 5, 0, 1, 239);
  { Every item exactly halfway between two integers: 1.5, 2.5, 3.5, ... }
  for I := 2 to 6 do EqualHalves(2, I * 2 - 1);
  EqualHalves(4, 6);
  EqualHalves(4, 10);
  EqualHalves(4, 14);
  EqualHalves(4, 18);
  for K := 1 to 400 do
  begin
    ItemCount := 1 + Next(MaxItems);
    for I := 0 to ItemCount - 1 do
    begin
      Items[I].Width := Next(4) * 25 + Next(3);
      Items[I].MinWidth := Next(2) * Next(40);
      Items[I].Interval := Next(2) * Next(7);
    end;
    L := Next(50);
    W := Next(400);
    Split(L, Next(20), L + W, 40);
  end;
end.
