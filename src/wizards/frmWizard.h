// TfmWizard: the window that runs a setup wizard, a sequence of pages given
// by their class names. The user moves between the pages with Back and Next
// (a page that fails its check asks before it is left); Finish checks every
// page, lets every page do its work, writes the pages' result tree to
// "SetupResult.xml" in the program's folder and imports it into the current
// database. Cancel, or closing the window, loses everything entered.
// By keys: each page opens at its first field, Enter is Next (Finish on the
// last page) and Escape asks before it cancels.
#pragma once

#include "shell/frmBase.h"

#include <memory>

class QPushButton;
class QTabBar;
class TDataTree;
class TfrWizardFrame;

namespace Ui {
class TfmWizard;
}

class TfmWizard : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmWizard(QWidget *parent = nullptr);
    ~TfmWizard() override;

    // Builds one page per registered class name of the comma-separated list,
    // in order; names without a registered page class are skipped.
    void BuildPages(const QString &pageClassNames);
    QString PageList() const;

    TDataTree *WizardTree() const;
    bool AddsToCurrentDatabase() const;
    void SetAddsToCurrentDatabase(bool adds);

    int PageCount() const;
    TfrWizardFrame *Page(int index) const;
    TfrWizardFrame *VisiblePage() const;

private:
    void btnPriorClick();
    void btnNextClick();
    void btnFinishClick();
    // The user chose another tab: the visible page is left only when it
    // passes its check or the user wants to go on anyway.
    void TabChosen(int index);
    bool PageControlChanging();
    void PageControlChange();
    void UpdateNavigation();
    // Shows the page without leaving the one shown through its check (Finish).
    void ShowPageDirectly(int index);
    void ShowHelpOfVisiblePage();
    // What Finish tells the user at the end; no text, no message.
    struct TFinishMessage
    {
        int Kind = 0;
        QString Text;
    };
    // Finish after every page passed its check: each page's work, the result
    // file and its import.
    TFinishMessage ApplyAndImport();

    QTabBar *PageControl;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *btnCancel;
    QPushButton *btnFinish;

    std::unique_ptr<Ui::TfmWizard> ui;
    std::unique_ptr<TDataTree> m_resultTree;
    QString m_pageList;
    bool m_addsToCurrentDatabase = false;
    int m_visibleIndex = 0;
};

// Opens a wizard of the pages as a child window of the main window. A wizard
// that adds to the current database opens only while one is open (else the
// user is told). Answers the wizard, or none when it did not open.
TfmWizard *RunWizard(const QString &pageClassNames, bool addsToCurrentDatabase);
