// The wizard window and RunWizard; see the header.
#include "wizards/frmWizard.h"
#include "ui_frmWizard.h"

#include "database/DBManager.h"
#include "foundation/DataTree.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "gui/MemoDlg.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "gui/WaitCursor.h"
#include "persistence/Journal.h"
#include "shell/DialogKeys.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "wizards/fraWizardFrame.h"

#include <QSignalBlocker>

namespace {

// Help topic of the wizard itself, used for any page whose own context is not above 0.
const int WizardHelpContext = 290;
const QString MessageTitle = QStringLiteral("Setup Wizard");
// Message prefixes, in order: validation failure, apply or import failure, and news from pages
// that all succeeded.
const QString CouldNotProceed = QStringLiteral("Tallowby setup wizard could not proceed:\r\n\r\n");
const QString EncounteredError = QStringLiteral("Tallowby setup wizard encounted an error as follows:\r\n\r\n");
const QString CompletedWithMessage =
    QStringLiteral("Tallowby setup wizard completed with the following message:\r\n\r\n");
// Written to the program folder; the database manager imports it from there.
const QString ResultFileName = QStringLiteral("SetupResult.xml");

void ShowWizardMessage(int kind, const QString &text)
{
    ShowMemoDialog(MessageTitle, text, kind, QMessageBox::Ok);
}

} // namespace

TfmWizard::TfmWizard(QWidget *parent)
    : TfmBase(parent), ui(std::make_unique<Ui::TfmWizard>()), m_resultTree(std::make_unique<TDataTree>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Wizard"));
    SetHelpContext(WizardHelpContext);
    PageControl = ui->PageControl;
    btnPrior = ui->btnPrior;
    btnNext = ui->btnNext;
    btnCancel = ui->btnCancel;
    btnFinish = ui->btnFinish;
    PageControl->setExpanding(false);

    // Tab changes go through TabChosen, which can refuse them.
    connect(PageControl, &QTabBar::currentChanged, this, [this](int tab) { Reported([&] { TabChosen(tab); }); });
    connect(btnPrior, &QPushButton::clicked, this, ReportedSlot([this] { btnPriorClick(); }));
    connect(btnNext, &QPushButton::clicked, this, ReportedSlot([this] { btnNextClick(); }));
    // Cancel closes without the question that Escape asks.
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnFinish, &QPushButton::clicked, this, ReportedSlot([this] { btnFinishClick(); }));
    // Enter turns the page, and finishes on the last; Escape asks first,
    // since everything entered would be lost.
    InstallDialogKeys(
        this, [this] { return PressButton(btnNext) || PressButton(btnFinish); },
        [this] {
            if (ShowMessage(TMsgKind::Confirmation, QStringLiteral("Cancel the wizard? Everything entered will be lost."),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes)
                close();
            // Escape counts as handled whether or not the user cancels.
            return true;
        });
    // With no pages yet, Prior and Next are disabled and Finish is the default button.
    UpdateNavigation();
}

TfmWizard::~TfmWizard()
{
    // Every page gets ReleasePage as the wizard goes; its result is ignored.
    for (int i = 0; i < PageCount(); ++i)
        Page(i)->ReleasePage();
}

void TfmWizard::BuildPages(const QString &pageClassNames)
{
    m_pageList = pageClassNames;
    // Blocks currentChanged while tabs are added, since adding the first tab would otherwise call
    // TabChosen before any page is shown.
    const QSignalBlocker quiet(PageControl);
    for (const QString &name : pageClassNames.split(QLatin1Char(','))) {
        const TFormFactory factory = FindFormClass(name.trimmed());
        // Unknown class names are skipped without a message.
        if (!factory)
            continue;
        QObject *object = factory();
        auto *page = qobject_cast<TfrWizardFrame *>(object);
        if (!page) {
            // A registered class that is not a wizard page is deleted and skipped.
            delete object;
            continue;
        }
        // Pages are told apart by position, so two of one class can coexist.
        page->setObjectName(QString());
        // The stack widget and the tab are added together, so a tab index is always a page index.
        ui->PageStack->addWidget(page);
        PageControl->addTab(page->PageTitle());
        // The page is already in the stack here, so OwningWizard finds this wizard.
        // AddsToCurrentDatabase, however, is only set by RunWizard after BuildPages returns.
        page->InitializePage();
    }
    // Shows the first page without validating anything; with no pages, nothing is focused.
    ShowPageDirectly(0);
    UpdateNavigation();
}

QString TfmWizard::PageList() const
{
    return m_pageList;
}

TDataTree *TfmWizard::WizardTree() const
{
    return m_resultTree.get();
}

bool TfmWizard::AddsToCurrentDatabase() const
{
    return m_addsToCurrentDatabase;
}

void TfmWizard::SetAddsToCurrentDatabase(bool adds)
{
    m_addsToCurrentDatabase = adds;
}

int TfmWizard::PageCount() const
{
    return ui->PageStack->count();
}

TfrWizardFrame *TfmWizard::Page(int index) const
{
    // Null for an index outside the stack.
    return qobject_cast<TfrWizardFrame *>(ui->PageStack->widget(index));
}

TfrWizardFrame *TfmWizard::VisiblePage() const
{
    return Page(m_visibleIndex);
}

void TfmWizard::btnPriorClick()
{
    // Triggers TabChosen through currentChanged, so the page left is validated as it would be for
    // a tab click.
    PageControl->setCurrentIndex(m_visibleIndex - 1);
}

void TfmWizard::btnNextClick()
{
    PageControl->setCurrentIndex(m_visibleIndex + 1);
}

void TfmWizard::TabChosen(int index)
{
    // -1 arrives when the tab bar has no current tab.
    if (index == m_visibleIndex || index < 0)
        return;
    // The current page failed and the user answered No. The tab is set back with signals blocked,
    // so this method is not re-entered.
    if (!PageControlChanging()) {
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(m_visibleIndex);
        return;
    }
    // The index is set before PageControlChange and FocusFirstField, since both act on
    // VisiblePage.
    m_visibleIndex = index;
    ui->PageStack->setCurrentIndex(index);
    ShowHelpOfVisiblePage();
    PageControlChange();
    VisiblePage()->FocusFirstField();
}

bool TfmWizard::PageControlChanging()
{
    TfrWizardFrame *page = VisiblePage();
    if (page->ValidatePage())
        return true;
    // The user may go on past a failed page; Finish validates every page again.
    return ShowMessage(TMsgKind::Confirmation,
                       page->PageMessage() + QStringLiteral("\r\n\r\nContinue anyway?"),
                       QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void TfmWizard::PageControlChange()
{
    UpdateNavigation();
    VisiblePage()->PageActivated();
}

void TfmWizard::UpdateNavigation()
{
    const int count = PageCount();
    // For 3 pages at index 2, Prior is enabled and Next disabled, so Finish becomes the default.
    btnPrior->setEnabled(count > 1 && m_visibleIndex > 0);
    btnNext->setEnabled(count > 1 && m_visibleIndex < count - 1);
    // Drawn as the button Enter presses.
    btnNext->setDefault(btnNext->isEnabled());
    // Finish itself stays enabled on every page.
    btnFinish->setDefault(!btnNext->isEnabled());
}

void TfmWizard::ShowPageDirectly(int index)
{
    // Skips validation of the page left, and calls neither PageActivated nor UpdateNavigation.
    const QSignalBlocker quiet(PageControl);
    m_visibleIndex = index;
    PageControl->setCurrentIndex(index);
    ui->PageStack->setCurrentIndex(index);
    ShowHelpOfVisiblePage();
    if (TfrWizardFrame *page = VisiblePage())
        page->FocusFirstField();
}

// F1 explains the page shown; the wizard's own topic serves a page without one.
void TfmWizard::ShowHelpOfVisiblePage()
{
    const TfrWizardFrame *page = VisiblePage();
    // A page with context 70 sets 70; one with 0 falls back to 290.
    SetHelpContext(page && page->HelpContext() > 0 ? page->HelpContext() : WizardHelpContext);
}

void TfmWizard::btnFinishClick()
{
    for (int i = 0; i < PageCount(); ++i) {
        // Every page is validated before any applies, so one failing page stops Finish with
        // nothing done.
        if (!Page(i)->ValidatePage()) {
            ShowPageDirectly(i);
            ShowWizardMessage(mkWarning, CouldNotProceed + Page(i)->PageMessage());
            return;
        }
    }
    // The message waits until the hourglass is gone.
    TFinishMessage message;
    {
        const TWaitCursor busy;
        // The busy cursor covers only the apply and import.
        message = ApplyAndImport();
    }
    if (!message.Text.isEmpty())
        ShowWizardMessage(message.Kind, message.Text);
    // The wizard closes after any apply or import outcome, an error included.
    close();
}

TfmWizard::TFinishMessage TfmWizard::ApplyAndImport()
{
    const TJournalStep step(QStringLiteral("Wizard Finish"));
    QString collected;
    for (int i = 0; i < PageCount(); ++i) {
        TfrWizardFrame *page = Page(i);
        // Applying stops at the first failing page; pages before it have already done their work.
        if (!page->ApplyPage()) {
            ShowPageDirectly(i);
            return {mkError, EncounteredError + page->PageMessage()};
        }
        // Messages are concatenated with no separator; pages end their own lines, as the tax
        // import log does.
        collected += page->PageMessage();
    }

    const QString resultFile = ProgramFilePath(ResultFileName);
    // Saved only when there is content. A wizard whose pages queue no items, such as the tax
    // import, writes no file.
    if (m_resultTree->ChildCount() > 0)
        m_resultTree->SaveToFile(resultFile);
    const TDataTreeNode *section = m_resultTree->FindNode(QStringLiteral("Import"), false);
    if (section && section->ChildCount() > 0) {
        // collected is passed as the manager's message argument, and on failure its text is what
        // gets reported.
        if (!GetDBManager()->ImportFile(resultFile, collected))
            return {mkError, EncounteredError + collected};
    }
    if (collected.isEmpty())
        return {};
    // Every page succeeded: what they report is news, not a warning.
    return {mkInformation, CompletedWithMessage + collected};
}

TfmWizard *RunWizard(const QString &pageClassNames, bool addsToCurrentDatabase)
{
    // Everything entered would be refused at Finish for want of a database.
    if (addsToCurrentDatabase && !CheckDatabaseOpen())
        return nullptr;
    // Held in a unique_ptr so it is freed if BuildPages throws; ownership is released only when
    // the form is shown.
    auto wizard = std::make_unique<TfmWizard>();
    wizard->BuildPages(pageClassNames);
    wizard->SetAddsToCurrentDatabase(addsToCurrentDatabase);
    TfmWizard *shown = wizard.release();
    ShowChildForm(shown);
    return shown;
}
