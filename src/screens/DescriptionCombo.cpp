// The description box of the transaction windows, see the header.
#include "screens/DescriptionCombo.h"

#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

TDescriptionCombo::TDescriptionCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Enter confirms the window, it does not add the text as an entry.
    setInsertPolicy(QComboBox::NoInsert);
    // The completion below replaces the combo box's own.
    setCompleter(nullptr);
    lineEdit()->setMaxLength(80);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDescriptionCombo::TextEdited);
}

void TDescriptionCombo::FillDescriptions(int accountId)
{
    QStringList descriptions;
    if (accountId > 0 && GetObjectContainer()->TableExists(QStringLiteral("TFinTrans"))) {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(
            QStringLiteral("SELECT DISTINCT Description FROM TFinTrans WHERE GLAccount_Class_ID = ") +
                QString::number(accountId) + QStringLiteral(" ORDER BY Description"),
            nullptr));
        for (rows->First(); !rows->Eof(); rows->Next())
            descriptions << rows->Fields(0).AsString();
    }
    descriptions.sort(Qt::CaseInsensitive);
    const QString text = currentText();
    // Refilling would put the first entry into the box; the text is the user's.
    const QSignalBlocker blocker(this);
    const QSignalBlocker editBlocker(lineEdit());
    clear();
    addItems(descriptions);
    setCurrentIndex(-1);
    setEditText(text);
}

void TDescriptionCombo::keyPressEvent(QKeyEvent *event)
{
    m_lastKey = event->key();
    QComboBox::keyPressEvent(event);
}

void TDescriptionCombo::TextEdited()
{
    if (m_lastKey != Qt::Key_Backspace)
        AutoCompleteCombo(this);
}
