// What the financial year and tax window tests share: a fresh database in a
// temporary folder per test, the real windows opened by class name, and a
// responder that answers every box and must have been asked exactly what the
// test expected.
#pragma once

#include "shell_base/ShellTestHelpers.h"

#include "domain/BusObj.h"
#include "gui/Messages.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/RowModel.h"
#include "shell/frmBaseListView.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

class TScreensTaxFixture : public QObject
{
protected:
    TMessageResponder Responder;

    // Each test starts on an empty open database with nothing asked.
    void OpenDatabase()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(GetObjectContainer()->Open(m_folder->filePath("Data.add")));
        Responder = TMessageResponder();
        SetMessageResponder(&Responder);
    }

    // Every box a test caused must have been checked by Expect.
    void CloseDatabase()
    {
        const QStringList unexpected = Responder.Texts();
        for (QWidget *form : ApplicationForms())
            delete form;
        SetMessageResponder(nullptr);
        FreeObjectContainer();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(" | ")));
    }

    // The boxes shown since the last call, in order.
    void Expect(const QStringList &texts)
    {
        const QStringList shown = Responder.Texts();
        Responder.Messages.clear();
        QCOMPARE(shown, texts);
    }

    template <class T> T *Open(const char *className, int objectId = 0)
    {
        auto *form = qobject_cast<T *>(OpenEditForm(className, objectId));
        // Edit windows load right after their first show, from the event loop.
        QCoreApplication::sendPostedEvents();
        return form;
    }

    // The window the last action opened.
    template <class T> T *NewestForm()
    {
        const QList<QWidget *> forms = ApplicationForms();
        T *form = forms.isEmpty() ? nullptr : qobject_cast<T *>(forms.last());
        if (!form)
            qFatal("the window expected last is not open");
        QCoreApplication::sendPostedEvents();
        return form;
    }

    static QList<QStringList> ListedRows(const TfmBaseListView *list)
    {
        QList<QStringList> rows;
        for (int row = 0; row < list->Rows->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < list->Rows->columnCount(); ++column)
                texts << list->Rows->Text(row, column);
            rows << texts;
        }
        return rows;
    }

    static void SelectRow(TfmBaseListView *list, int row)
    {
        list->ListView->setCurrentIndex(list->Rows->index(row, 0));
    }

    // What a user's choice in a drop-down list sends.
    static void Pick(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    static QStringList Entries(const QComboBox *list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }

    static QString Scalar(const QString &sql)
    {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
