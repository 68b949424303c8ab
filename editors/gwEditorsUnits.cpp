#include "editors/gwEditorsUnits.h"

#include "editors/framework/gwEditorFrameworkUnits.h"
#include "editors/gwBlobEdit.h"
#include "editors/gwButtonEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwCalc.h"
#include "editors/gwCalendar.h"
#include "editors/gwCheckBox.h"
#include "editors/gwCheckListBox.h"
#include "editors/gwCurrencyEdit.h"
#include "editors/gwDBEditRepository.h"
#include "editors/gwDBLookupComboBox.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditRepositoryItems.h"
#include "editors/gwGroupBox.h"
#include "editors/gwHyperLinkEdit.h"
#include "editors/gwImage.h"
#include "editors/gwImageComboBox.h"
#include "editors/gwMRUEdit.h"
#include "editors/gwMemo.h"
#include "editors/gwNavigator.h"
#include "editors/gwRadioGroup.h"
#include "editors/gwTimeEdit.h"
#include "platform/classes/UnitRegistry.h"

void gwAddEditorsUnits(TUnitList& AUnits) {
  gwAddEditorFrameworkUnits(AUnits);
  // The main road's controls first, in the order they are built on the
  // framework; the check box unit draws the check mark every check cell
  // paints.
  AUnits.Add(gwButtonsUnit());
  AUnits.Add(gwGroupBoxUnit());
  AUnits.Add(gwCheckBoxUnit());
  AUnits.Add(gwTimeEditUnit());
  AUnits.Add(gwCurrencyEditUnit());
  AUnits.Add(gwButtonEditUnit());
  AUnits.Add(gwHyperLinkEditUnit());
  AUnits.Add(gwMRUEditUnit());
  AUnits.Add(gwImageComboBoxUnit());
  AUnits.Add(gwNavigatorUnit());
  AUnits.Add(gwCalcUnit());
  AUnits.Add(gwCalendarUnit());
  AUnits.Add(gwRadioGroupUnit());
  AUnits.Add(gwCheckListBoxUnit());
  AUnits.Add(gwMemoUnit());
  AUnits.Add(gwImageUnit());
  AUnits.Add(gwBlobEditUnit());
  AUnits.Add(gwEditRepositoryItemsUnit());
  AUnits.Add(gwEditDataRegisteredRepositoryItemsUnit());
  AUnits.Add(gwDBLookupComboBoxUnit());
  AUnits.Add(gwDBEditRepositoryUnit());
  AUnits.Add(gwEditDBRegisteredRepositoryItemsUnit());
}
