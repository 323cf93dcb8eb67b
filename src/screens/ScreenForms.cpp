// The record maintenance windows opened by class name (main window menus,
// list windows, "[New ...]" entries of pick lists).
#include "screens/ScreenForms.h"

#include "screens/frmBankImport.h"
#include "screens/frmBankImportRuleList.h"
#include "screens/frmBudgetNameEdit.h"
#include "screens/frmDatabaseReindex.h"
#include "screens/frmFinTransEdit.h"
#include "screens/frmFinTransList.h"
#include "screens/frmFinTransMultiEdit.h"
#include "screens/frmFinancialYearEdit.h"
#include "screens/frmFinancialYearList.h"
#include "screens/frmOpenBudget.h"
#include "screens/frmPersonEdit.h"
#include "screens/frmPersonList.h"
#include "screens/frmRealEstateEdit.h"
#include "screens/frmRealEstateList.h"
#include "screens/frmRealestateOwnershipEdit.h"
#include "screens/frmRestoreBackup.h"
#include "screens/frmTaxRateEdit.h"
#include "screens/frmTaxRateList.h"
#include "screens/frmTaxTypeEdit.h"
#include "screens/frmTaxTypeList.h"
#include "screens/frmGLAccountEdit.h"
#include "screens/frmGLAccountList.h"
#include "screens/frmGLAccountTypeEdit.h"
#include "screens/frmGLAccountTypeList.h"
#include "shell/FormFactory.h"

// Bank statement import.
#include "screens/frmBankImport.h"
#include "screens/frmBankImportRuleList.h"

// Makes each window openable by its class name. Calls such as
// ShowFormByName("TfmBankImportRuleList") and pick-list entries naming "TfmGLAccountEdit" or
// "TfmRealEstateEdit" find their window only if it is registered here.
void RegisterScreenForms()
{
    RegisterForm<TfmFinancialYearList>();
    RegisterForm<TfmFinancialYearEdit>();
    RegisterForm<TfmTaxTypeList>();
    RegisterForm<TfmTaxTypeEdit>();
    RegisterForm<TfmTaxRateList>();
    RegisterForm<TfmTaxRateEdit>();
    // Both transaction windows are registered; each shares the entry setup in TfmFinTransEntry.
    RegisterForm<TfmFinTransEdit>();
    RegisterForm<TfmFinTransMultiEdit>();
    RegisterForm<TfmFinTransList>();
    RegisterForm<TfmOpenBudget>();
    RegisterForm<TfmBudgetNameEdit>();
    RegisterForm<TfmDatabseReindex>();
    RegisterForm<TfmGLAccountTypeList>();
    RegisterForm<TfmGLAccountTypeEdit>();
    RegisterForm<TfmGLAccountList>();
    // Opened by the "[New Account]" entry of the transaction windows' account list.
    RegisterForm<TfmGLAccountEdit>();
    RegisterForm<TfmPersonList>();
    RegisterForm<TfmPersonEdit>();
    RegisterForm<TfmRealEstateList>();
    // Opened by the "[New Property]" entry of the property list.
    RegisterForm<TfmRealEstateEdit>();
    RegisterForm<TfmRealestateOwnershipEdit>();
    RegisterForm<TfmRestoreBackup>();

    // Bank statement import.
    RegisterForm<TfmBankImport>();
    // Opened from the import window's rules button by this class name.
    RegisterForm<TfmBankImportRuleList>();
}
