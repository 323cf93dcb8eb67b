// The record-window test fixture, see the header.
#include "ScreensFixture.h"

#include "domain/BusObj.h"
#include "foundation/ProgramFolder.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// Resets the program and its windows before registering the classes and forms. It then opens
// Data.add in the program's folder; if that fails, the run stops.
TScreensFixture::TScreensFixture()
{
    ResetProgramAndWindows();
    RegisterBusinessClasses();
    RegisterScreenForms();
    if (!GetObjectContainer()->Open(ProgramFilePath("Data.add")))
        qFatal("could not open the test database");
}

TScreensFixture::~TScreensFixture()
{
    // The same reset at teardown, so no window or program state carries into the next test.
    ResetProgramAndWindows();
}

int Store(TBaseObject *object)
{
    // The identity is read only after Save, because the container assigns it there.
    GetObjectContainer()->Save(object);
    return object->ObjectId();
}

TBaseObject *LoadStored(TBaseObject *object, int objectId)
{
    // Load finds the record by the identity set on the object just before.
    object->SetObjectId(objectId);
    GetObjectContainer()->Load(object);
    return object;
}

QVariant Scalar(const QString &sql)
{
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    // unique_ptr frees the result set. A null result or an empty one gives an invalid QVariant.
    return rows && !rows->IsEmpty() ? rows->Fields(0).Value() : QVariant();
}

void AddDeleteRows()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("asked, yes") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("asked, no") << true << int(QMessageBox::No) << false;
    // The answer 0 is never used, because no question is asked.
    QTest::newRow("not asked") << false << 0 << true;
}

QStringList ColumnTexts(const QTreeView *list, int column)
{
    QStringList texts;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void SelectRow(QTreeView *list, const QString &text)
{
    // Looks for the first row whose column 0 display text equals text exactly. If there is none,
    // QVERIFY2 fails the test and returns from this helper before anything is selected.
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable("no row " + text));
    list->setCurrentIndex(found.first());
}

bool WaitForLoad()
{
    // Queued after the loads already waiting, so it runs after them.
    bool done = false;
    // A zero-delay timer is handled only after the events already queued, so it fires once the
    // earlier loads have run.
    QTimer::singleShot(0, [&done] { done = true; });
    return QTest::qWaitFor([&done] { return done; });
}
