// What the account type and account window tests share: a chart of accounts
// on a temporary database, the strict responder, and the user's actions on
// the windows' controls.
#pragma once

#include "support/StrictResponder.h"
#include "support/WindowTestSupport.h"

#include "domain/BusObj.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/PickList.h"
#include "shell/RowModel.h"
#include "shell/frmBaseListView.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

class TChartFixture
{
public:
    TChartFixture()
    {
        ResetProgramAndWindows();
        RegisterBusinessClasses();
        RegisterScreenForms();
        QVERIFY(GetObjectContainer()->Open(m_folder.filePath("Data.add")));
    }
    ~TChartFixture() { ResetProgramAndWindows(); }

    int SaveBaseType(TGLBaseType type)
    {
        TGLBaseAccountType base;
        base.SetBaseType(type);
        base.SetName(StrName(type));
        GetObjectContainer()->Save(&base);
        return base.ObjectId();
    }

    // A stored account type under a base type or a stored parent type.
    int SaveType(const QString &name, int baseTypeId, int parentId = 0, bool active = true)
    {
        TGLAccountType type;
        type.SetName(name);
        type.SetActive(active);
        Refer<TGLBaseAccountType>(&type, baseTypeId, &TGLAccountType::SetBaseAccountType);
        Refer<TGLAccountType>(&type, parentId, &TGLAccountType::SetParent);
        GetObjectContainer()->Save(&type);
        return type.ObjectId();
    }

    int SaveAccount(const QString &name, int typeId, int parentId = 0, bool active = true)
    {
        TGLAccount account;
        account.SetName(name);
        account.SetActive(active);
        Refer<TGLAccountType>(&account, typeId, &TGLAccount::SetAccountType);
        Refer<TGLAccount>(&account, parentId, &TGLAccount::SetParent);
        GetObjectContainer()->Save(&account);
        return account.ObjectId();
    }

    QString Scalar(const QString &sql) const
    {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
    }

    TStrictResponder Responder;

private:
    static QString StrName(TGLBaseType type)
    {
        static const char *names[] = {"Asset", "Liability", "Income", "Expense"};
        return QString::fromLatin1(names[type]);
    }

    template <class T, class O> static void Refer(O *object, int id, void (O::*assign)(T *))
    {
        if (id <= 0)
            return;
        T *reference = new T(object);
        reference->SetObjectId(id);
        GetObjectContainer()->Load(reference);
        (object->*assign)(reference);
    }

    QTemporaryDir m_folder;
};

// The window of that class opened last.
template <class T> T *LastForm()
{
    T *found = nullptr;
    for (QWidget *form : ApplicationForms())
        if (T *window = qobject_cast<T *>(form))
            found = window;
    return found;
}

// Opens an edit window through the factory and waits until it has loaded
// (its pick list of that name is filled).
template <class T> T *OpenLoaded(const char *className, int objectId, const char *pickList)
{
    auto *form = qobject_cast<T *>(OpenEditForm(QString::fromLatin1(className), objectId));
    TPickList *list = Child<TPickList>(*form, pickList);
    if (!QTest::qWaitFor([list] { return list->count() > 0; }))
        qFatal("%s did not load", className);
    return form;
}

// The list window's rows, each as its column texts joined by " | ".
inline QStringList ListRows(const TfmBaseListView *list)
{
    QStringList rows;
    for (int row = 0; row < Child<TRowModel>(list, "Rows")->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < Child<TRowModel>(list, "Rows")->columnCount(); ++column)
            texts << Child<TRowModel>(list, "Rows")->Text(row, column);
        rows << texts.join(" | ");
    }
    return rows;
}

inline bool ColumnShown(const TfmBaseListView *list, const QString &caption)
{
    const int column = FindColumn(Child<QTreeView>(list, "ListView"), caption);
    return column >= 0 && !Child<QTreeView>(list, "ListView")->isColumnHidden(column);
}

// Selects the row whose first column reads text, as a click does.
inline void SelectRow(TfmBaseListView *list, const QString &text)
{
    for (int row = 0; row < Child<TRowModel>(list, "Rows")->rowCount(); ++row) {
        if (Child<TRowModel>(list, "Rows")->Text(row, 0) == text) {
            Child<QTreeView>(list, "ListView")->setCurrentIndex(Child<TRowModel>(list, "Rows")->index(row, 0));
            return;
        }
    }
    QFAIL(qPrintable("no row " + text));
}
