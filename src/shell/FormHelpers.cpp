// Helpers shared by many windows, see the header.
#include "shell/FormHelpers.h"

#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"
#include "shell/FormFactory.h"
#include "gui/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTreeView>

#include <memory>

// Shown by CheckFinancialYearExists and exported through the header, so windows that check for a
// year on their own can give the same text.
const QString NoFinancialYearMessage =
    QStringLiteral("There is no financial year yet: create one under Financial Years, or import the tax rates "
                   "from the File menu.");

// Only A to Z change, as the completion has always compared.
static QString AsciiUpper(const QString &text)
{
    // Letters outside A to Z, accented ones among them, keep their case, so an accented small
    // letter never matches its capital.
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

void AutoCompleteCombo(QComboBox *combo)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit)
        return;
    // The combo's own completer would fight over the same text.
    if (combo->completer())
        combo->setCompleter(nullptr);
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    // Only the first item in list order whose upper-cased text starts with the typed text is used;
    // with no match the text stays as typed.
    const QString typed = AsciiUpper(text);
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (!AsciiUpper(item).startsWith(typed))
            continue;
        const int caret = edit->cursorPosition();
        combo->setEditText(item);
        // Selecting backwards leaves the caret where the user typed.
        edit->setSelection(item.length(), caret - item.length());
        return;
    }
}

bool CheckDatabaseOpen()
{
    const bool open = GetObjectContainer()->IsOpen();
    if (!open)
        ShowInformation(QStringLiteral("The specified database is not open."));
    return open;
}

bool HasRecords(const QString &table)
{
    TSqlObjectContainer *container = GetObjectContainer();
    if (!container->IsOpen() || !container->TableExists(table))
        return false;
    // LIMIT 1 asks for one row at most, which is enough to tell empty from not; the table name
    // goes through QuotedIdentifier before it enters the SQL text.
    const std::unique_ptr<TDataSet> rows(
        container->OpenQuery(QStringLiteral("SELECT ObjectId FROM ") + QuotedIdentifier(table) + QStringLiteral(" LIMIT 1"),
                             nullptr));
    return !rows->IsEmpty();
}

bool CheckFinancialYearExists()
{
    const bool exists = HasRecords(QStringLiteral("TFinancialYear"));
    if (!exists)
        ShowInformation(NoFinancialYearMessage);
    return exists;
}

bool ConfirmDelete(const QString &question)
{
    // With the setting off the question is never shown; otherwise any answer other than Yes
    // refuses the delete.
    return !Settings::ConfirmOnDelete.Get()
           || ShowMessage(TMsgKind::Confirmation, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                  == QMessageBox::Yes;
}

QString SqlIfTableExists(const QString &table, const QString &sql)
{
    return GetObjectContainer()->TableExists(table) ? sql : QString();
}

static bool CountsAsOther(QWidget *form, const QString &exclusion)
{
    const QString className = QString::fromLatin1(form->metaObject()->className());
    // The exclusion is a substring test on the whole text, so one text can name several classes;
    // the main window never counts.
    return className != QLatin1String("TfmMain") && !exclusion.contains(className);
}

bool OtherFormsOpen(const QString &exclusion)
{
    const QList<QWidget *> forms = ApplicationForms();
    for (QWidget *form : forms)
        if (CountsAsOther(form, exclusion))
            return true;
    return false;
}

bool CloseOtherForms(const QString &exclusion)
{
    // A snapshot, because each window leaves the list as soon as it is freed.
    QList<QPointer<QWidget>> forms;
    for (QWidget *form : ApplicationForms())
        if (CountsAsOther(form, exclusion))
            forms << form;
    for (const QPointer<QWidget> &form : forms) {
        if (!form)
            continue;
        form->close();
        // Windows closed with deferred deletion are freed here, before the next one is closed, so
        // the final check sees only those that stayed open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return !OtherFormsOpen(exclusion);
}

int FindColumn(QTreeView *list, const QString &caption)
{
    const QAbstractItemModel *model = list->model();
    if (!model)
        return -1;
    for (int i = 0; i < model->columnCount(); ++i)
        if (model->headerData(i, Qt::Horizontal).toString() == caption)
            return i;
    return -1;
}

static void RefitFirstColumn(QTreeView *list)
{
    if (!list->isColumnHidden(0))
        list->resizeColumnToContents(0);
}

void ShowColumn(QTreeView *list, const QString &caption)
{
    const int column = FindColumn(list, caption);
    // A column counts as hidden when its width is 0; a column already shown keeps its width, and
    // an unknown caption does nothing.
    if (column < 0 || list->columnWidth(column) != 0)
        return;
    list->setColumnHidden(column, false);
    list->setColumnWidth(column, 100);
    RefitFirstColumn(list);
}

void HideColumn(QTreeView *list, const QString &caption)
{
    const int column = FindColumn(list, caption);
    if (column < 0 || list->columnWidth(column) == 0)
        return;
    list->setColumnHidden(column, true);
    RefitFirstColumn(list);
}

QWidget *FirstTabControl(QWidget *window, QWidget *area)
{
    // Walks the focus chain once round, starting after the window and stopping when it comes back
    // to it; isVisibleTo lets this work before the window itself is on screen.
    for (QWidget *widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if (area->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(window))
            return widget;
    return nullptr;
}
