// What the financial year and tax window tests share: each case starts as a
// fresh installation with an empty open database, opens the real windows by
// class name, and must announce every box it causes (strict responder).
#pragma once

#include "support/StrictResponder.h"
#include "support/WindowTestSupport.h"

#include "domain/BusObj.h"
#include "foundation/ProgramFolder.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/RowModel.h"
#include "shell/frmBaseListView.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <memory>

// Qt Test runs the set-up slots below for the test classes derived from it.
class TScreensTaxFixture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterScreenForms();
    }

    void init()
    {
        ResetProgramAndWindows();
        Responder = std::make_unique<TStrictResponder>();
        QVERIFY(GetObjectContainer()->Open(ProgramFolder() + "/Data.add"));
    }

    void cleanup()
    {
        Responder->VerifyAllShown();
        ResetProgramAndWindows();
        Responder.reset();
    }

protected:
    std::unique_ptr<TStrictResponder> Responder;

    // The information box (a failed check) the next action shows.
    void ExpectInformation(const QString &text) { Responder->Expect(TMsgKind::Information, text); }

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
        for (int row = 0; row < Child<TRowModel>(list, "Rows")->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < Child<TRowModel>(list, "Rows")->columnCount(); ++column)
                texts << Child<TRowModel>(list, "Rows")->Text(row, column);
            rows << texts;
        }
        return rows;
    }

    static void SelectRow(TfmBaseListView *list, int row)
    {
        Child<QTreeView>(list, "ListView")->setCurrentIndex(Child<TRowModel>(list, "Rows")->index(row, 0));
    }

    static QString Scalar(const QString &sql)
    {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
    }
};
