object fmFilterControlDialog: TfmFilterControlDialog
  Left = 360
  Top = 200
  BorderIcons = [biSystemMenu]
  ClientHeight = 316
  ClientWidth = 552
  Color = clBtnFace
  Constraints.MinHeight = 165
  Constraints.MinWidth = 560
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poDefaultPosOnly
  OnClose = FormClose
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  PixelsPerInch = 96
  TextHeight = 13
  object pnlBottom: TPanel
    Left = 0
    Top = 278
    Width = 552
    Height = 38
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 0
    object btOpen: TgwButton
      Left = 6
      Top = 8
      Width = 100
      Height = 23
      Hint = 'Open|Opens an existing filter'
      Caption = '&Open...'
      TabOrder = 0
      OnClick = acOpenExecute
    end
    object btSave: TgwButton
      Left = 112
      Top = 8
      Width = 100
      Height = 23
      Hint = 'Save As|Saves the active filter with a new name'
      Caption = '&Save As...'
      TabOrder = 1
      OnClick = acSaveExecute
    end
    object pnlBottomRight: TPanel
      Left = 234
      Top = 0
      Width = 318
      Height = 38
      Align = alRight
      BevelOuter = bvNone
      TabOrder = 2
      object btOk: TgwButton
        Left = 0
        Top = 8
        Width = 100
        Height = 23
        Caption = 'OK'
        ModalResult = 1
        TabOrder = 0
        OnClick = acOkExecute
      end
      object btCancel: TgwButton
        Left = 106
        Top = 8
        Width = 100
        Height = 23
        Cancel = True
        Caption = 'Cancel'
        ModalResult = 2
        TabOrder = 1
      end
      object btApply: TgwButton
        Left = 212
        Top = 8
        Width = 100
        Height = 23
        Caption = '&Apply'
        TabOrder = 2
        OnClick = acApplyExecute
      end
    end
  end
  object OpenDialog: TOpenDialog
    Left = 8
    Top = 8
  end
  object SaveDialog: TSaveDialog
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Left = 40
    Top = 8
  end
end
