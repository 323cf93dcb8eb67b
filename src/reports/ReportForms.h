// The report parameter windows opened by class name from the main window's
// Reports menu.
#pragma once

void RegisterReportForms();
