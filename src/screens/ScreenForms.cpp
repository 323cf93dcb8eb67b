// The record maintenance windows opened by class name, from the main window's
// menus, from list windows and from the "[New ...]" entries of pick lists.
#include "screens/ScreenForms.h"

#include "screens/frmPersonEdit.h"
#include "screens/frmPersonList.h"
#include "screens/frmRealEstateEdit.h"
#include "screens/frmRealEstateList.h"
#include "screens/frmRealestateOwnershipEdit.h"
#include "shell/FormFactory.h"

void RegisterScreenForms()
{
    RegisterForm<TfmPersonList>();
    RegisterForm<TfmPersonEdit>();
    RegisterForm<TfmRealEstateList>();
    RegisterForm<TfmRealEstateEdit>();
    RegisterForm<TfmRealestateOwnershipEdit>();
}
