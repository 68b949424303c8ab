program components;
{ Streams small component trees with the binary component writer and prints
  the bytes as hex, one case per block:
    case NAME
    <hex, 64 digits a line>
    end
  Free Pascal tags a WideString property 21 (its own code for UTF-16
  strings); the platform tags it vaWString (18) and numbers 21 vaDouble, so
  the test expects 18 in that one place.
  The classes mirror the test classes of FilerTest.cpp: published properties
  of every kind, a persistent sub-object, a collection, a string list, a
  binary property, an event bound to a method of the root and component
  references (one to a sibling streamed later). }
uses Classes, SysUtils, Variants;

type
  TProbeKind = (pkAlpha, pkBeta, pkGamma);
  TProbeKinds = set of TProbeKind;

  TProbeFont = class(TPersistent)
  private
    FHeight: Integer;
    FName: string;
  published
    property Height: Integer read FHeight write FHeight default 0;
    property Name: string read FName write FName;
  end;

  TProbeItem = class(TCollectionItem)
  private
    FCaption: string;
    FWidth: Integer;
  published
    property Caption: string read FCaption write FCaption;
    property Width: Integer read FWidth write FWidth default 64;
  end;

  TProbe = class(TComponent)
  private
    FCount: Integer;
    FBig: Int64;
    FKind: TProbeKind;
    FKinds: TProbeKinds;
    FRatio: Extended;
    FTitle: string;
    FWideTitle: WideString;
    FLetter: Char;
    FEnabled: Boolean;
    FValue: Variant;
    FFont: TProbeFont;
    FItems: TCollection;
    FLink: TComponent;
    FOnClick: TNotifyEvent;
    FLines: TStrings;
    FData: TBytes;
    procedure SetFont(Value: TProbeFont);
    procedure SetItems(Value: TCollection);
    procedure SetLines(Value: TStrings);
    procedure ReadData(Stream: TStream);
    procedure WriteData(Stream: TStream);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
    property Data: TBytes read FData write FData;
  published
    property Count: Integer read FCount write FCount default 0;
    property Big: Int64 read FBig write FBig default 0;
    property Kind: TProbeKind read FKind write FKind default pkAlpha;
    property Kinds: TProbeKinds read FKinds write FKinds default [];
    property Ratio: Extended read FRatio write FRatio;
    property Title: string read FTitle write FTitle;
    property WideTitle: WideString read FWideTitle write FWideTitle;
    property Letter: Char read FLetter write FLetter default #0;
    property Enabled: Boolean read FEnabled write FEnabled default True;
    property Value: Variant read FValue write FValue;
    property Font: TProbeFont read FFont write SetFont;
    property Items: TCollection read FItems write SetItems;
    property Link: TComponent read FLink write FLink;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
    property Lines: TStrings read FLines write SetLines;
  end;

  { Like a form: streams the components it owns. }
  TProbeRoot = class(TProbe)
  protected
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
  published
    procedure ProbeClick(Sender: TObject);
  end;

constructor TProbe.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FEnabled := True;
  FFont := TProbeFont.Create;
  FItems := TCollection.Create(TProbeItem);
  FLines := TStringList.Create;
end;

destructor TProbe.Destroy;
begin
  FLines.Free;
  FItems.Free;
  FFont.Free;
  inherited Destroy;
end;

procedure TProbe.SetFont(Value: TProbeFont);
begin
  FFont.Height := Value.Height;
  FFont.Name := Value.Name;
end;

procedure TProbe.SetItems(Value: TCollection);
begin
  FItems.Assign(Value);
end;

procedure TProbe.SetLines(Value: TStrings);
begin
  FLines.Assign(Value);
end;

procedure TProbe.ReadData(Stream: TStream);
begin
  SetLength(FData, Stream.Size);
  if Length(FData) > 0 then Stream.ReadBuffer(FData[0], Length(FData));
end;

procedure TProbe.WriteData(Stream: TStream);
begin
  if Length(FData) > 0 then Stream.WriteBuffer(FData[0], Length(FData));
end;

procedure TProbe.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineBinaryProperty('Data', ReadData, WriteData, Length(FData) > 0);
end;

procedure TProbeRoot.GetChildren(Proc: TGetChildProc; Root: TComponent);
var
  I: Integer;
begin
  inherited GetChildren(Proc, Root);
  if Root = Self then
    for I := 0 to ComponentCount - 1 do Proc(Components[I]);
end;

procedure TProbeRoot.ProbeClick(Sender: TObject);
begin
end;

procedure PrintStream(const Name: string; Stream: TMemoryStream);
var
  I: Integer;
  P: PByte;
begin
  writeln('case ', Name);
  P := Stream.Memory;
  for I := 0 to Stream.Size - 1 do
  begin
    write(IntToHex(P[I], 2));
    if (I mod 32 = 31) or (I = Stream.Size - 1) then writeln;
  end;
  writeln('end');
end;

procedure StreamRoot(const Name: string; Root: TComponent);
var
  Stream: TMemoryStream;
begin
  Stream := TMemoryStream.Create;
  try
    Stream.WriteComponent(Root);
    PrintStream(Name, Stream);
  finally
    Stream.Free;
  end;
end;

function LongTitle: string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to 299 do Result := Result + Chr(Ord('a') + I mod 26);
end;

var
  Root: TProbeRoot;
  First, Second: TProbe;
  Item: TProbeItem;
begin
  Root := TProbeRoot.Create(nil);
  Root.Name := 'Root';
  StreamRoot('defaults', Root);

  Root.Count := 100;
  Root.Big := 5000000000;
  Root.Kind := pkGamma;
  Root.Kinds := [pkAlpha, pkGamma];
  Root.Ratio := 1.5;
  Root.Title := 'Привет, it''s'#13#10'ok';
  Root.WideTitle := UTF8Decode('Ширина');
  Root.Letter := 'Q';
  Root.Enabled := False;
  Root.Value := 42;
  Root.Font.Height := -11;
  Root.Font.Name := 'Tahoma';
  Item := Root.Items.Add as TProbeItem;
  Item.Caption := 'One';
  Item.Width := 70;
  Item := Root.Items.Add as TProbeItem;
  Item.Caption := 'Two';
  Root.Lines.Add('first');
  Root.Lines.Add('');
  Root.Lines.Add('third');
  Root.Data := TBytes.Create(0, 1, 2, 254, 255);
  Root.OnClick := Root.ProbeClick;
  Root.Tag := 7;

  First := TProbe.Create(Root);
  First.Name := 'First';
  First.Count := -1000;
  First.Big := -3;
  First.Ratio := -0.1;
  First.Title := LongTitle;
  First.Value := WideString('text');
  First.Kinds := [pkBeta];
  First.OnClick := Root.ProbeClick;

  Second := TProbe.Create(Root);
  Second.Name := 'Second';
  Second.Count := 100000;
  Second.Value := Null;
  Second.Link := First;
  First.Link := Second;
  Root.Link := Root;

  StreamRoot('tree', Root);

  First.Value := 2.25;
  StreamRoot('variant_float', First);
  First.Value := True;
  First.Count := -32769;
  StreamRoot('variant_bool', First);
  Root.Free;
end.
