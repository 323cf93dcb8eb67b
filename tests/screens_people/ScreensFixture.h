// What the record-window tests share: a temporary database opened through the
// one container, a responder that stands in for the user and fails on every
// box a test did not expect, stored records made in a line, and the user's
// ways of choosing in a list and opening a window.
#pragma once

#include "gui/Messages.h"
#include "shell/FormFactory.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class QComboBox;
class QTreeView;
class TBaseObject;
class TPickList;

// Answers only the boxes a test expects, in order; anything else is kept as
// unexpected for the test's end to report.
class TStrictResponder : public TMessageResponder
{
public:
    void Expect(const QString &text, QMessageBox::StandardButton answer = QMessageBox::Ok);
    QMessageBox::StandardButton Message(TMsgKind kind, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    // Expected boxes not shown, then boxes shown unexpected; empty when all went as scripted.
    QStringList Mismatches() const;
    void Clear();

private:
    QList<QPair<QString, QMessageBox::StandardButton>> m_expected;
    QStringList m_unexpected;
};

// A fresh database in a temporary folder with the business classes and the
// record windows registered; closes every window and the database at the end.
class TScreensFixture
{
public:
    TScreensFixture();
    ~TScreensFixture();

    TStrictResponder Responder;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Saves the object through the container and answers its identity.
int Store(TBaseObject *object);
// The stored object of that identity, loaded, owned by owner.
TBaseObject *LoadStored(TBaseObject *object, int objectId);
template <class T> T *Stored(int objectId, QObject *owner)
{
    return static_cast<T *>(LoadStored(new T(owner), objectId));
}
// The first field of the first row; an invalid variant without rows.
QVariant Scalar(const QString &sql);
int RowCount(const QString &table, const QString &where = QString());

// The rows of a delete test: whether ConfirmOnDelete is on, the user's
// answer, and whether the delete happens.
void AddDeleteRows();

// A user's choice of the entry with that text (a failed check when missing).
void Pick(QComboBox *list, const QString &text);
QStringList Entries(const QComboBox *list);
// The texts of one column of a list, top to bottom.
QStringList ColumnTexts(const QTreeView *list, int column);
// Selects the row whose first column reads text.
void SelectRow(QTreeView *list, const QString &text);

// The open window of that class; nullptr when there is none.
template <class T> T *OpenWindow()
{
    for (QWidget *form : ApplicationForms())
        if (T *window = qobject_cast<T *>(form))
            return window;
    return nullptr;
}
// Waits until the windows opened so far have loaded (their load is queued
// right after their first show).
bool WaitForLoad();
// Opens the edit window for the object as the list windows do and waits
// until it has loaded.
template <class T> T *OpenEdit(const QString &className, int objectId)
{
    T *form = qobject_cast<T *>(OpenEditForm(className, objectId));
    return form && WaitForLoad() ? form : nullptr;
}
