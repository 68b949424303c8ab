program go_dialog_sort;
{ The order of the go dialog's sorted tab list: each case is a list of tab
  captions as the dialog lists them (accelerator marks already removed),
  sorted by TStringList.Sort (case-insensitive). The captions are letters,
  digits and blanks without two equal under case folding: there the C
  locale's comparison here and the library's collation agree, where
  punctuation and the order of equal keys would not. Prints, per case:
    case NAME
    <each sorted caption, one a line>
    end }
uses Classes, SysUtils;

procedure Emit(const Name: string; const Captions: array of string);
var
  List: TStringList;
  I: Integer;
begin
  List := TStringList.Create;
  try
    WriteLn('case ', Name);
    for I := Low(Captions) to High(Captions) do
    begin
      List.Add(Captions[I]);
      WriteLn('in ', Captions[I]);
    end;
    List.Sort;
    for I := 0 to List.Count - 1 do
      WriteLn('out ', List[I]);
    WriteLn('end');
  finally
    List.Free;
  end;
end;

begin
  Emit('words', ['Orders', 'customers', 'Invoices', 'Stock', 'suppliers', 'Returns', 'archive']);
  Emit('case only', ['beta', 'Alpha', 'ALPHA2', 'Gamma', 'delta', 'BETA3']);
  Emit('digits', ['Tab 10', 'Tab 2', 'Tab 1', 'Save As', '3 items', 'Q3', 'q1', '10 items']);
  Emit('prefixes', ['Sheet', 'Sheet 1', 'Sheets', 'She', 'Sh', 'SheetA']);
  Emit('single', ['Only']);
  Emit('many', ['Page 7', 'page 3', 'Page 12', 'Report', 'report 2', 'Report 1', 'Zeta',
    'Alpha', 'Delta', 'epsilon', 'Eta', 'theta', 'Iota', 'kappa', 'Lambda', 'mu']);
end.
