// The base wizard page; see the header.
#include "wizards/fraWizardFrame.h"
#include "ui_fraWizardFrame.h"

#include "foundation/DataTree.h"
#include "gui/Messages.h"
#include "shell/FormHelpers.h"
#include "wizards/frmWizard.h"

namespace {

// Top-level section of the result tree that holds the import items.
const QString ImportSection = QStringLiteral("Import");
const QString PropertiesPrefix = QStringLiteral("Properties.");

// Looks the path up without creating it, so a missing node reads as empty text.
QString ItemText(TDataTreeNode *object, const QString &path)
{
    const TDataTreeNode *node = object->FindNode(path, false);
    return node ? node->AsString() : QString();
}

} // namespace

TfrWizardFrame::TfrWizardFrame(QWidget *parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfrWizardFrame>())
{
    ui->setupUi(this);
    memInstructions = ui->memInstructions;
    // Instructions read as part of the page, not as a field to type in.
    QPalette palette = memInstructions->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    memInstructions->setPalette(palette);
}

TfrWizardFrame::~TfrWizardFrame() = default;

QString TfrWizardFrame::PageTitle() const
{
    // Default caption that pages override. It also tags their import items through CreatedBy.
    return QStringLiteral("Wizard Frame");
}

bool TfrWizardFrame::ValidatePage()
{
    // Cleared so that a message from an earlier check never outlives a pass.
    m_pageMessage.clear();
    return true;
}

void TfrWizardFrame::InitializePage()
{
}

bool TfrWizardFrame::ReleasePage()
{
    return true;
}

void TfrWizardFrame::PageActivated()
{
}

bool TfrWizardFrame::ApplyPage()
{
    // Same reset at Finish, before a page's own work.
    m_pageMessage.clear();
    return true;
}

QString TfrWizardFrame::PageMessage() const
{
    return m_pageMessage;
}

void TfrWizardFrame::SetPageMessage(const QString &message)
{
    m_pageMessage = message;
}

int TfrWizardFrame::HelpContext() const
{
    return m_helpContext;
}

void TfrWizardFrame::SetHelpContext(int context)
{
    m_helpContext = context;
}

void TfrWizardFrame::SetInstructions(const QString &text)
{
    memInstructions->setPlainText(text);
}

bool TfrWizardFrame::OtherWindowsClosed(const QString &refusal)
{
    // Every wizard window counts as excluded, this one and any other.
    const QString exclusion = QString::fromLatin1(TfmWizard::staticMetaObject.className());
    // No other form is open, so there is nothing to ask.
    if (!OtherFormsOpen(exclusion))
        return true;
    // The user may answer No, or CloseOtherForms may leave some open. Either way the refusal text
    // becomes the page message and the page fails.
    if (AskQuestion(QMessageBox::Information,
                    QStringLiteral("There are currently forms open for the current database, is it OK to close these?"),
                    QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes
        && CloseOtherForms(exclusion))
        return true;
    SetPageMessage(refusal);
    return false;
}

void TfrWizardFrame::FocusFirstField()
{
    // Nothing is focused when FirstTabControl returns no widget.
    if (QWidget *first = FirstTabControl(window(), ui->ContentArea))
        first->setFocus(Qt::TabFocusReason);
}

QWidget *TfrWizardFrame::ContentArea() const
{
    return ui->ContentArea;
}

TfmWizard *TfrWizardFrame::OwningWizard() const
{
    // Walks up the parents, since the page sits inside the wizard's page stack rather than
    // directly under the wizard.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto *wizard = qobject_cast<TfmWizard *>(widget))
            return wizard;
    return nullptr;
}

TDataTree *TfrWizardFrame::WizardTree() const
{
    TfmWizard *wizard = OwningWizard();
    return wizard ? wizard->WizardTree() : nullptr;
}

bool TfrWizardFrame::AddsToCurrentDatabase() const
{
    TfmWizard *wizard = OwningWizard();
    return wizard && wizard->AddsToCurrentDatabase();
}

QList<TDataTreeNode *> TfrWizardFrame::ImportObjects(const QString &className) const
{
    QList<TDataTreeNode *> objects;
    TDataTree *tree = WizardTree();
    // With no wizard, or no Import section yet, the list is empty.
    TDataTreeNode *section = tree ? tree->FindNode(ImportSection, false) : nullptr;
    if (!section)
        return objects;
    for (int i = 0; i < section->ChildCount(); ++i)
        if (ItemText(section->Children(i), QStringLiteral("ClassName")) == className)
            objects << section->Children(i);
    return objects;
}

QString TfrWizardFrame::ImportProperty(TDataTreeNode *object, const QString &propertyName)
{
    return ItemText(object, PropertiesPrefix + propertyName);
}

TDataTreeNode *TfrWizardFrame::FindImportObject(const QString &className, const QString &propertyName,
                                                const QString &value) const
{
    for (TDataTreeNode *object : ImportObjects(className))
        if (object->NodeExists(PropertiesPrefix + propertyName) && ImportProperty(object, propertyName) == value)
            return object;
    return nullptr;
}

void TfrWizardFrame::RemovePageObjects()
{
    TDataTree *tree = WizardTree();
    TDataTreeNode *section = tree ? tree->FindNode(ImportSection, false) : nullptr;
    if (!section)
        return;
    const QString title = PageTitle();
    // Walks backwards, so deleting a child does not shift the indexes still to be visited.
    for (int i = section->ChildCount() - 1; i >= 0; --i)
        if (ItemText(section->Children(i), QStringLiteral("CreatedBy")) == title)
            section->DeleteChild(i);
}

TDataTreeNode *TfrWizardFrame::AddImportObject(const QString &className)
{
    // Creates the Import section on first use. The page must sit in a wizard, since WizardTree's
    // result is used directly.
    TDataTreeNode *object = WizardTree()->FindNode(ImportSection, true)->AddChild(QStringLiteral("Object"));
    object->AddChild(QStringLiteral("ClassName"))->SetAsString(className);
    object->AddChild(QStringLiteral("CreatedBy"))->SetAsString(PageTitle());
    return object;
}

void TfrWizardFrame::SetImportProperty(TDataTreeNode *object, const QString &propertyName, const QString &value)
{
    // Creates "Properties" and the property node when missing; an existing value is overwritten.
    object->FindNode(PropertiesPrefix + propertyName, true)->SetAsString(value);
}
