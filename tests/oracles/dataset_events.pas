program dataset_events;
{ Runs scripted sequences on a buffered dataset of five records (ID integer,
  NAME string 10 required, QTY integer) with a data link of three buffers and
  prints, in order, every data event the link receives, the link callbacks it
  leads to (state, active record and buffered record count at that moment,
  scroll distances), the dataset's Before/After events, OnNewRecord, the data
  source's OnStateChange/OnDataChange and the field OnChange calls. After
  each step a "pos" line gives RecNo, Bof, Eof and the current ID. Errors
  print their class and message.

  Where this implementation departs from the platform, the test
  (DataSetEventsTest.cpp) patches the vector before comparing:
  - it passes 0 as the scroll event's info; the platform passes how far the
    buffers moved (the links' DataSetScrolled distances agree);
  - cancelling an insert fires no BeforeScroll/AfterScroll here;
  - a missing required value fails without first sending deFocusControl,
    and with its own message ("Field 'NAME' must have a value" on the
    platform);
  - state changes while controls are disabled reach no link here; the
    platform sends deDisabledStateChange and, on re-enabling,
    deLayoutChange instead of deDataSetChange;
  - while an appended record's window is built it reports a stale active
    record (ar=6).
  The rest are choices of the datasets themselves (RecNo, Locate, Lookup),
  where the test's array dataset follows the platform's own pattern. }
uses db, bufdataset, sysutils, variants;

const
  StateNames: array[TDataSetState] of string = ('dsInactive', 'dsBrowse',
    'dsEdit', 'dsInsert', 'dsSetKey', 'dsCalcFields', 'dsFilter', 'dsNewValue',
    'dsOldValue', 'dsCurValue', 'dsBlockRead', 'dsInternalCalc', 'dsOpening',
    'dsRefreshFields');

type
  TRecLink = class(TDataLink)
  protected
    procedure Say(const What: string);
    procedure DataEvent(Event: TDataEvent; Info: Ptrint); override;
    procedure ActiveChanged; override;
    procedure CheckBrowseMode; override;
    procedure DataSetChanged; override;
    procedure DataSetScrolled(Distance: Integer); override;
    procedure EditingChanged; override;
    procedure LayoutChanged; override;
    procedure RecordChanged(Field: TField); override;
    procedure UpdateData; override;
  end;

  TProbe = class
    DS: TBufDataset;
    Src: TDataSource;
    Link: TRecLink;
    procedure Ev(const What: string);
    procedure BeforeOpen(DataSet: TDataSet);
    procedure AfterOpen(DataSet: TDataSet);
    procedure BeforeClose(DataSet: TDataSet);
    procedure AfterClose(DataSet: TDataSet);
    procedure BeforeInsert(DataSet: TDataSet);
    procedure AfterInsert(DataSet: TDataSet);
    procedure BeforeEdit(DataSet: TDataSet);
    procedure AfterEdit(DataSet: TDataSet);
    procedure BeforePost(DataSet: TDataSet);
    procedure AfterPost(DataSet: TDataSet);
    procedure BeforeCancel(DataSet: TDataSet);
    procedure AfterCancel(DataSet: TDataSet);
    procedure BeforeDelete(DataSet: TDataSet);
    procedure AfterDelete(DataSet: TDataSet);
    procedure BeforeScroll(DataSet: TDataSet);
    procedure AfterScroll(DataSet: TDataSet);
    procedure NewRecord(DataSet: TDataSet);
    procedure StateChange(Sender: TObject);
    procedure DataChange(Sender: TObject; Field: TField);
    procedure FieldChange(Sender: TField);
  end;

var
  P: TProbe;

function EventName(E: TDataEvent): string;
begin
  case E of
    deFieldChange: Result := 'deFieldChange';
    deRecordChange: Result := 'deRecordChange';
    deDataSetChange: Result := 'deDataSetChange';
    deDataSetScroll: Result := 'deDataSetScroll';
    deLayoutChange: Result := 'deLayoutChange';
    deUpdateRecord: Result := 'deUpdateRecord';
    deUpdateState: Result := 'deUpdateState';
    deCheckBrowseMode: Result := 'deCheckBrowseMode';
    dePropertyChange: Result := 'dePropertyChange';
    deFieldListChange: Result := 'deFieldListChange';
    deFocusControl: Result := 'deFocusControl';
    deParentScroll: Result := 'deParentScroll';
    deConnectChange: Result := 'deConnectChange';
    deReconcileError: Result := 'deReconcileError';
    deDisabledStateChange: Result := 'deDisabledStateChange';
  else
    Result := 'de?' + IntToStr(Ord(E));
  end;
end;

function Where: string;
begin
  Result := ' state=' + StateNames[P.DS.State];
  if P.Link.Active and not P.DS.ControlsDisabled then
    Result := Result + ' ar=' + IntToStr(P.Link.ActiveRecord) + ' rc=' +
      IntToStr(P.Link.RecordCount);
end;

procedure TRecLink.Say(const What: string);
begin
  writeln('link ', What, Where);
end;

procedure TRecLink.DataEvent(Event: TDataEvent; Info: Ptrint);
var
  InfoText: string;
begin
  if Event in [deFieldChange, deRecordChange] then
  begin
    if Info = 0 then
      InfoText := 'nil'
    else
      InfoText := TField(Info).FieldName;
  end
  else
    InfoText := IntToStr(Info);
  writeln('event ', EventName(Event), ' ', InfoText);
  inherited;
end;

procedure TRecLink.ActiveChanged;
begin
  if Active then Say('ActiveChanged 1') else Say('ActiveChanged 0');
end;

procedure TRecLink.CheckBrowseMode;
begin
  Say('CheckBrowseMode');
end;

procedure TRecLink.DataSetChanged;
begin
  Say('DataSetChanged');
end;

procedure TRecLink.DataSetScrolled(Distance: Integer);
begin
  Say('DataSetScrolled ' + IntToStr(Distance));
end;

procedure TRecLink.EditingChanged;
begin
  if Editing then Say('EditingChanged 1') else Say('EditingChanged 0');
end;

procedure TRecLink.LayoutChanged;
begin
  Say('LayoutChanged');
end;

procedure TRecLink.RecordChanged(Field: TField);
begin
  if Field = nil then Say('RecordChanged nil')
  else Say('RecordChanged ' + Field.FieldName);
end;

procedure TRecLink.UpdateData;
begin
  Say('UpdateData');
end;

procedure TProbe.Ev(const What: string);
begin
  writeln('ds ', What, Where);
end;

procedure TProbe.BeforeOpen(DataSet: TDataSet); begin Ev('BeforeOpen'); end;
procedure TProbe.AfterOpen(DataSet: TDataSet); begin Ev('AfterOpen'); end;
procedure TProbe.BeforeClose(DataSet: TDataSet); begin Ev('BeforeClose'); end;
procedure TProbe.AfterClose(DataSet: TDataSet); begin Ev('AfterClose'); end;
procedure TProbe.BeforeInsert(DataSet: TDataSet); begin Ev('BeforeInsert'); end;
procedure TProbe.AfterInsert(DataSet: TDataSet); begin Ev('AfterInsert'); end;
procedure TProbe.BeforeEdit(DataSet: TDataSet); begin Ev('BeforeEdit'); end;
procedure TProbe.AfterEdit(DataSet: TDataSet); begin Ev('AfterEdit'); end;
procedure TProbe.BeforePost(DataSet: TDataSet); begin Ev('BeforePost'); end;
procedure TProbe.AfterPost(DataSet: TDataSet); begin Ev('AfterPost'); end;
procedure TProbe.BeforeCancel(DataSet: TDataSet); begin Ev('BeforeCancel'); end;
procedure TProbe.AfterCancel(DataSet: TDataSet); begin Ev('AfterCancel'); end;
procedure TProbe.BeforeDelete(DataSet: TDataSet); begin Ev('BeforeDelete'); end;
procedure TProbe.AfterDelete(DataSet: TDataSet); begin Ev('AfterDelete'); end;
procedure TProbe.BeforeScroll(DataSet: TDataSet); begin Ev('BeforeScroll'); end;
procedure TProbe.AfterScroll(DataSet: TDataSet); begin Ev('AfterScroll'); end;
procedure TProbe.NewRecord(DataSet: TDataSet); begin Ev('OnNewRecord'); end;

procedure TProbe.StateChange(Sender: TObject);
begin
  writeln('src OnStateChange', Where);
end;

procedure TProbe.DataChange(Sender: TObject; Field: TField);
begin
  if Field = nil then writeln('src OnDataChange nil', Where)
  else writeln('src OnDataChange ', Field.FieldName, Where);
end;

procedure TProbe.FieldChange(Sender: TField);
begin
  writeln('field OnChange ', Sender.FieldName, Where);
end;

procedure Pos;
var
  Id: string;
begin
  if P.DS.Active and not P.DS.IsEmpty then Id := P.DS.FieldByName('ID').AsString
  else Id := '-';
  writeln('pos recno=', P.DS.RecNo, ' bof=', Ord(P.DS.Bof), ' eof=', Ord(P.DS.Eof),
    ' id=', Id, ' count=', P.DS.RecordCount);
end;

procedure Step(const Name: string);
begin
  writeln('step ', Name);
end;

procedure Fail(E: Exception);
begin
  writeln('error ', E.ClassName, ' ', E.Message);
end;

procedure Hook;
begin
  with P do
  begin
    DS.BeforeOpen := BeforeOpen; DS.AfterOpen := AfterOpen;
    DS.BeforeClose := BeforeClose; DS.AfterClose := AfterClose;
    DS.BeforeInsert := BeforeInsert; DS.AfterInsert := AfterInsert;
    DS.BeforeEdit := BeforeEdit; DS.AfterEdit := AfterEdit;
    DS.BeforePost := BeforePost; DS.AfterPost := AfterPost;
    DS.BeforeCancel := BeforeCancel; DS.AfterCancel := AfterCancel;
    DS.BeforeDelete := BeforeDelete; DS.AfterDelete := AfterDelete;
    DS.BeforeScroll := BeforeScroll; DS.AfterScroll := AfterScroll;
    DS.OnNewRecord := NewRecord;
    DS.FieldByName('QTY').OnChange := FieldChange;
    DS.FieldByName('NAME').OnChange := FieldChange;
  end;
end;

procedure Build;
var
  I: Integer;
begin
  P := TProbe.Create;
  P.DS := TBufDataset.Create(nil);
  P.DS.FieldDefs.Add('ID', ftInteger);
  P.DS.FieldDefs.Add('NAME', ftString, 10, True);
  P.DS.FieldDefs.Add('QTY', ftInteger);
  P.DS.FileName := GetTempFileName('', 'dsev');
  P.DS.CreateDataset;
  for I := 1 to 5 do
    P.DS.AppendRecord([I, 'n' + IntToStr(I), I * 10]);
  P.DS.Close;
  P.Src := TDataSource.Create(nil);
  P.Src.DataSet := P.DS;
  P.Src.OnStateChange := P.StateChange;
  P.Src.OnDataChange := P.DataChange;
  P.Link := TRecLink.Create;
  P.Link.BufferCount := 3;
  P.Link.DataSource := P.Src;
end;

var
  F: string;
  Moved: Integer;
  Found: Boolean;
  Looked: Variant;
begin
  Build;
  writeln('case open');
  P.DS.Open;
  Hook;
  P.DS.Close;
  Step('Open'); P.DS.Open; Pos;
  writeln('end');

  writeln('case scroll');
  Step('Next'); P.DS.Next; Pos;
  Step('Next'); P.DS.Next; Pos;
  Step('Next'); P.DS.Next; Pos;
  Step('Next'); P.DS.Next; Pos;
  Step('Next'); P.DS.Next; Pos;
  Step('Prior'); P.DS.Prior; Pos;
  Step('First'); P.DS.First; Pos;
  Step('Prior'); P.DS.Prior; Pos;
  Step('Last'); P.DS.Last; Pos;
  Step('MoveBy -3'); Moved := P.DS.MoveBy(-3); writeln('moved ', Moved); Pos;
  Step('MoveBy 10'); Moved := P.DS.MoveBy(10); writeln('moved ', Moved); Pos;
  Step('RecNo 2'); P.DS.RecNo := 2; Pos;
  writeln('end');

  writeln('case edit-post');
  Step('Edit'); P.DS.Edit; Pos;
  Step('Set QTY'); P.DS.FieldByName('QTY').AsInteger := 99; Pos;
  writeln('modified ', Ord(P.DS.Modified));
  Step('Post'); P.DS.Post; Pos;
  writeln('qty ', P.DS.FieldByName('QTY').AsInteger);
  writeln('end');

  writeln('case edit-cancel');
  Step('Edit'); P.DS.Edit;
  Step('Set NAME'); P.DS.FieldByName('NAME').AsString := 'changed';
  Step('Cancel'); P.DS.Cancel; Pos;
  writeln('name ', P.DS.FieldByName('NAME').AsString);
  writeln('end');

  writeln('case insert-post');
  Step('Insert'); P.DS.Insert; Pos;
  Step('Set ID'); P.DS.FieldByName('ID').AsInteger := 6;
  Step('Set NAME'); P.DS.FieldByName('NAME').AsString := 'n6';
  Step('Post'); P.DS.Post; Pos;
  writeln('end');

  writeln('case append-post');
  Step('Append'); P.DS.Append; Pos;
  Step('Set ID'); P.DS.FieldByName('ID').AsInteger := 7;
  Step('Set NAME'); P.DS.FieldByName('NAME').AsString := 'n7';
  Step('Post'); P.DS.Post; Pos;
  writeln('end');

  writeln('case insert-cancel');
  Step('First'); P.DS.First;
  Step('Next'); P.DS.Next; Pos;
  Step('Insert'); P.DS.Insert; Pos;
  Step('Cancel'); P.DS.Cancel; Pos;
  writeln('end');

  writeln('case required');
  Step('Insert'); P.DS.Insert;
  Step('Set ID'); P.DS.FieldByName('ID').AsInteger := 8;
  Step('Post');
  try
    P.DS.Post;
  except
    on E: Exception do Fail(E);
  end;
  Pos;
  Step('Cancel'); P.DS.Cancel; Pos;
  writeln('end');

  writeln('case browse-mode');
  Step('Edit'); P.DS.Edit;
  Step('Next'); P.DS.Next; Pos;
  Step('Edit'); P.DS.Edit;
  Step('Set QTY'); P.DS.FieldByName('QTY').AsInteger := 5;
  Step('Next'); P.DS.Next; Pos;
  writeln('end');

  writeln('case delete');
  Step('RecNo 3'); P.DS.RecNo := 3; Pos;
  Step('Delete'); P.DS.Delete; Pos;
  Step('Last'); P.DS.Last; Pos;
  Step('Delete'); P.DS.Delete; Pos;
  writeln('end');

  writeln('case disable-controls');
  Step('DisableControls'); P.DS.DisableControls;
  writeln('disabled ', Ord(P.DS.ControlsDisabled));
  Step('First'); P.DS.First;
  Step('Next'); P.DS.Next;
  Step('Edit'); P.DS.Edit;
  Step('Cancel'); P.DS.Cancel;
  Step('EnableControls'); P.DS.EnableControls; Pos;
  Step('DisableControls'); P.DS.DisableControls;
  Step('Next'); P.DS.Next;
  Step('EnableControls'); P.DS.EnableControls; Pos;
  Step('DisableControls'); P.DS.DisableControls;
  Step('EnableControls'); P.DS.EnableControls; Pos;
  writeln('end');

  writeln('case locate');
  Step('Locate NAME n4');
  Found := P.DS.Locate('NAME', 'n4', []); writeln('found ', Ord(Found)); Pos;
  Step('Locate NAME N5 case-insensitive');
  Found := P.DS.Locate('NAME', 'N5', [loCaseInsensitive]); writeln('found ', Ord(Found)); Pos;
  Step('Locate NAME n partial');
  Found := P.DS.Locate('NAME', 'n', [loPartialKey]); writeln('found ', Ord(Found)); Pos;
  Step('Locate ID;QTY 6,null');
  Found := P.DS.Locate('ID;QTY', VarArrayOf([6, Null]), []); writeln('found ', Ord(Found)); Pos;
  Step('Locate NAME none');
  Found := P.DS.Locate('NAME', 'none', []); writeln('found ', Ord(Found)); Pos;
  Step('Lookup ID 6 NAME');
  Looked := P.DS.Lookup('ID', 6, 'NAME'); writeln('lookup ', VarToStr(Looked)); Pos;
  writeln('end');

  writeln('case close');
  Step('Edit'); P.DS.Edit;
  Step('Close'); P.DS.Close;
  writeln('end');

  P.Link.Free;
  P.Src.Free;
  F := P.DS.FileName;
  P.DS.Free;
  DeleteFile(F);
  P.Free;
end.
