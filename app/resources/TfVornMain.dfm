object fVornMain: TfVornMain
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Генератор табличного поста'
  ClientHeight = 492
  ClientWidth = 824
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesktopCenter
  PixelsPerInch = 96
  TextHeight = 13
  object grOrder: TgwGrid
    Left = 0
    Top = 0
    Width = 824
    Height = 160
    Align = alTop
    TabOrder = 0
    object grOrderT: TgwGridDBTableView
      NavigatorButtons.ConfirmDelete = False
      FilterBox.CustomizeDialog = False
      FilterBox.Visible = fvNever
      DataController.DataSource = dsOrder
      DataController.DetailKeyFieldNames = 'RecId'
      DataController.Options = [dcoImmediatePost]
      DataController.Summary.DefaultGroupSummaryItems = <>
      DataController.Summary.FooterSummaryItems = <
        item
          Format = '0,'
          Kind = skSum
          Column = grOrderTColumn2
        end>
      DataController.Summary.SummaryGroups = <>
      Filtering.MRUItemsList = False
      Filtering.ColumnMRUItemsList = False
      OptionsView.Footer = True
      OptionsView.GroupByBox = False
      object grOrderTColumn1: TgwGridDBColumn
        Caption = 'Раса'
        DataBinding.FieldName = 'R'
        HeaderAlignmentHorz = taCenter
        Options.Editing = False
        Options.Filtering = False
        Width = 70
      end
      object grOrderTColumn2: TgwGridDBColumn
        Caption = 'Вложить денег'
        DataBinding.FieldName = 'M'
        PropertiesClassName = 'TgwSpinEditProperties'
        Properties.DisplayFormat = '0,'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 90
      end
      object grOrderTColumn3: TgwGridDBColumn
        Caption = 'Атаковать людей'
        DataBinding.FieldName = 'A1'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
      object grOrderTColumn4: TgwGridDBColumn
        Caption = 'Атаковать эльфов'
        DataBinding.FieldName = 'A2'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
      object grOrderTColumn5: TgwGridDBColumn
        Caption = 'Атаковать гномов'
        DataBinding.FieldName = 'A3'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
      object grOrderTColumn6: TgwGridDBColumn
        Caption = 'Атаковать хоббитов'
        DataBinding.FieldName = 'A4'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
      object grOrderTColumn7: TgwGridDBColumn
        Caption = 'Атаковать орков'
        DataBinding.FieldName = 'A5'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
      object grOrderTColumn8: TgwGridDBColumn
        Caption = 'Атаковать гоблинов'
        DataBinding.FieldName = 'A6'
        HeaderAlignmentHorz = taCenter
        Options.Filtering = False
        Width = 110
      end
    end
    object grOrderL: TgwGridLevel
      GridView = grOrderT
    end
  end
  object gbCalcBattle: TgwGroupBox
    Left = 0
    Top = 165
    Width = 250
    Height = 170
    Caption = ' Калькулятор битв '
    TabOrder = 1
    object vgCalcBattle: TgwDBVerticalGrid
      Left = 5
      Top = 16
      Width = 240
      Height = 150
      OptionsView.RowHeaderWidth = 160
      OptionsData.CancelOnExit = False
      OptionsData.Appending = False
      OptionsData.Deleting = False
      OptionsData.DeletingConfirmation = False
      OptionsData.Inserting = False
      TabOrder = 0
      DataController.DataSource = dsCalcBattle
      object vgCalcBattleDBEditorRow1: TgwDBEditorRow
        Properties.Caption = 'Численность атакующих'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.EditProperties.MaxValue = 1000000.000000000000000000
        Properties.EditProperties.MinValue = 1.000000000000000000
        Properties.DataBinding.FieldName = 'AA'
      end
      object vgCalcBattleDBEditorRow2: TgwDBEditorRow
        Properties.Caption = 'Бонус атакующих'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.MaxValue = 1000.000000000000000000
        Properties.EditProperties.MinValue = 1.000000000000000000
        Properties.DataBinding.FieldName = 'AB'
      end
      object vgCalcBattleDBEditorRow3: TgwDBEditorRow
        Properties.Caption = 'Численность защитников'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.EditProperties.MaxValue = 1000000.000000000000000000
        Properties.EditProperties.MinValue = 1.000000000000000000
        Properties.DataBinding.FieldName = 'DA'
      end
      object vgCalcBattleDBEditorRow4: TgwDBEditorRow
        Properties.Caption = 'Бонус защитников'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.MaxValue = 1000.000000000000000000
        Properties.EditProperties.MinValue = 1.000000000000000000
        Properties.DataBinding.FieldName = 'DB'
      end
      object vgCalcBattleDBEditorRow5: TgwDBEditorRow
        Properties.Caption = 'Потери атакующих'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.DataBinding.FieldName = 'AL'
        Properties.Options.Editing = False
      end
      object vgCalcBattleDBEditorRow6: TgwDBEditorRow
        Properties.Caption = 'Остаток атакующих'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.DataBinding.FieldName = 'AR'
        Properties.Options.Editing = False
      end
      object vgCalcBattleDBEditorRow7: TgwDBEditorRow
        Properties.Caption = 'Потери защитников'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.DataBinding.FieldName = 'DL'
        Properties.Options.Editing = False
      end
      object vgCalcBattleDBEditorRow8: TgwDBEditorRow
        Properties.Caption = 'Остаток защитников'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.DataBinding.FieldName = 'DR'
        Properties.Options.Editing = False
      end
    end
  end
  object pnBot: TPanel
    Left = 0
    Top = 452
    Width = 824
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object btMakePost: TgwButton
      Left = 670
      Top = 5
      Width = 150
      Height = 25
      Caption = 'Создать текст для поста'
      TabOrder = 0
      OnClick = btMakePostClick
    end
  end
  object gbCalcInf: TgwGroupBox
    Left = 0
    Top = 335
    Width = 250
    Height = 115
    Caption = ' Калькулятор влияния '
    TabOrder = 3
    object vgCalcInf: TgwDBVerticalGrid
      Left = 5
      Top = 16
      Width = 240
      Height = 95
      OptionsView.RowHeaderWidth = 160
      OptionsData.CancelOnExit = False
      OptionsData.Appending = False
      OptionsData.Deleting = False
      OptionsData.DeletingConfirmation = False
      OptionsData.Inserting = False
      TabOrder = 0
      DataController.DataSource = dsCalcInf
      object vgCalcInfDBEditorRow1: TgwDBEditorRow
        Properties.Caption = 'Нейтральная диаспора'
        Properties.DataBinding.FieldName = 'IS_NEUTRAL'
      end
      object vgCalcInfDBEditorRow2: TgwDBEditorRow
        Properties.Caption = 'Текущее влияние'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.Alignment.Horz = taRightJustify
        Properties.EditProperties.MaxValue = 100.000000000000000000
        Properties.DataBinding.FieldName = 'OLD_INF'
      end
      object vgCalcInfDBEditorRow3: TgwDBEditorRow
        Properties.Caption = 'Вложение денег'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.Alignment.Horz = taRightJustify
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.EditProperties.MaxValue = 1000000000.000000000000000000
        Properties.DataBinding.FieldName = 'MONEY_1'
      end
      object vgCalcInfDBEditorRow4: TgwDBEditorRow
        Properties.Caption = 'Вложения конкурентов'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.Alignment.Horz = taRightJustify
        Properties.EditProperties.DisplayFormat = '0,'
        Properties.EditProperties.MaxValue = 1000000000.000000000000000000
        Properties.DataBinding.FieldName = 'MONEY_2'
      end
      object vgCalcInfDBEditorRow5: TgwDBEditorRow
        Properties.Caption = 'Новое влияние'
        Properties.EditPropertiesClassName = 'TgwSpinEditProperties'
        Properties.EditProperties.Alignment.Horz = taRightJustify
        Properties.EditProperties.ReadOnly = True
        Properties.DataBinding.FieldName = 'NEW_INF'
        Properties.Options.Editing = False
      end
    end
  end
  object gbPost: TgwGroupBox
    Left = 256
    Top = 165
    Width = 568
    Height = 285
    Caption = ' Текст для вставки в пост '
    TabOrder = 4
    object mmPost: TMemo
      Left = 5
      Top = 16
      Width = 555
      Height = 265
      ReadOnly = True
      ScrollBars = ssBoth
      TabOrder = 0
    end
  end
  object mdCalcInf: TzbMemData
    Active = True
    Indexes = <>
    Persistent.Data = {
      5665728FC2F5285C8FFE3F050000000200000005000B0049535F4E4555545241
      4C0004000000030008004F4C445F494E460004000000030008004D4F4E45595F
      310004000000030008004D4F4E45595F320004000000030008004E45575F494E
      46000100000100000000010000000001000000000100000000}
    SortOptions = []
    object mdCalcInfIS_NEUTRAL: TBooleanField
      FieldName = 'IS_NEUTRAL'
      OnChange = mdCalcInfFieldChange
    end
    object mdCalcInfOLD_INF: TIntegerField
      FieldName = 'OLD_INF'
      OnChange = mdCalcInfFieldChange
    end
    object mdCalcInfMONEY_1: TIntegerField
      FieldName = 'MONEY_1'
      OnChange = mdCalcInfFieldChange
    end
    object mdCalcInfMONEY_2: TIntegerField
      FieldName = 'MONEY_2'
      OnChange = mdCalcInfFieldChange
    end
    object mdCalcInfNEW_INF: TIntegerField
      FieldName = 'NEW_INF'
    end
  end
  object mdCalcBattle: TzbMemData
    Active = True
    Indexes = <>
    Persistent.Data = {
      5665728FC2F5285C8FFE3F090000000400000003000300414100040000000300
      0300414200040000000300030044410004000000030003004442000400000003
      000300414C0004000000030003004152000400000003000300444C0004000000
      0300030044520004000000030003004B4B0001A0860100016400000001A08601
      00016400000001A861000001F824010001A861000001F82401000104000000}
    SortOptions = []
    object mdCalcBattleAA: TIntegerField
      FieldName = 'AA'
      OnChange = mdCalcBattleFieldChange
    end
    object mdCalcBattleAB: TIntegerField
      FieldName = 'AB'
      OnChange = mdCalcBattleFieldChange
    end
    object mdCalcBattleDA: TIntegerField
      FieldName = 'DA'
      OnChange = mdCalcBattleFieldChange
    end
    object mdCalcBattleDB: TIntegerField
      FieldName = 'DB'
      OnChange = mdCalcBattleFieldChange
    end
    object mdCalcBattleAL: TIntegerField
      FieldName = 'AL'
    end
    object mdCalcBattleAR: TIntegerField
      FieldName = 'AR'
    end
    object mdCalcBattleDL: TIntegerField
      FieldName = 'DL'
    end
    object mdCalcBattleDR: TIntegerField
      FieldName = 'DR'
    end
    object mdCalcBattleKK: TIntegerField
      FieldName = 'KK'
    end
  end
  object mdOrder: TzbMemData
    Active = True
    Indexes = <>
    Persistent.Data = {
      5665728FC2F5285C8FFE3F080000003200000001000200520004000000030002
      004D000200000005000300413100020000000500030041320002000000050003
      0041330002000000050003004134000200000005000300413500020000000500
      0300413600010B000000312E20D09BD18ED0B4D0B80100000000010000010000
      010000010000010000010000010D000000322E20D0ADD0BBD18CD184D18B0100
      000000010000010000010000010000010000010000010D000000332E20D093D0
      BDD0BED0BCD18B01000000000100000100000100000100000100000100000111
      000000342E20D0A5D0BED0B1D0B1D0B8D182D18B010000000001000001000001
      0000010000010000010000010B000000352E20D09ED180D0BAD0B80100000000
      0100000100000100000100000100000100000111000000362E20D093D0BED0B1
      D0BBD0B8D0BDD18B0100000000010000010000010000010000010000010000}
    SortOptions = []
    object mdOrderR: TStringField
      FieldName = 'R'
      Size = 50
    end
    object mdOrderM: TIntegerField
      FieldName = 'M'
      Required = True
    end
    object mdOrderA1: TBooleanField
      FieldName = 'A1'
      Required = True
    end
    object mdOrderA2: TBooleanField
      FieldName = 'A2'
      Required = True
    end
    object mdOrderA3: TBooleanField
      FieldName = 'A3'
      Required = True
    end
    object mdOrderA4: TBooleanField
      FieldName = 'A4'
      Required = True
    end
    object mdOrderA5: TBooleanField
      FieldName = 'A5'
      Required = True
    end
    object mdOrderA6: TBooleanField
      FieldName = 'A6'
      Required = True
    end
  end
  object dsCalcInf: TDataSource
    DataSet = mdCalcInf
  end
  object dsCalcBattle: TDataSource
    DataSet = mdCalcBattle
  end
  object dsOrder: TDataSource
    DataSet = mdOrder
  end
end
