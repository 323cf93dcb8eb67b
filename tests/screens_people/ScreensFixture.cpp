// The record-window test fixture, see the header.
#include "ScreensFixture.h"

#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

void TStrictResponder::Expect(const QString &text, QMessageBox::StandardButton answer)
{
    m_expected.append({text, answer});
}

QMessageBox::StandardButton TStrictResponder::Message(TMsgKind kind, const QString &text,
                                                      QMessageBox::StandardButtons buttons)
{
    Messages.append({kind, text, buttons});
    if (m_expected.isEmpty() || m_expected.first().first != text) {
        m_unexpected << text;
        // The answer that changes nothing.
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
    return m_expected.takeFirst().second;
}

QStringList TStrictResponder::Mismatches() const
{
    QStringList mismatches;
    for (const auto &expected : m_expected)
        mismatches << "not shown: " + expected.first;
    for (const QString &text : m_unexpected)
        mismatches << "unexpected: " + text;
    return mismatches;
}

void TStrictResponder::Clear()
{
    m_expected.clear();
    m_unexpected.clear();
    Messages.clear();
}

TScreensFixture::TScreensFixture()
    : m_folder(std::make_unique<QTemporaryDir>())
{
    RegisterBusinessClasses();
    RegisterScreenForms();
    if (!GetObjectContainer()->Open(m_folder->filePath("Data.add")))
        qFatal("could not open the test database");
    SetMessageResponder(&Responder);
}

TScreensFixture::~TScreensFixture()
{
    QList<QPointer<QWidget>> forms;
    for (QWidget *form : ApplicationForms())
        forms << form;
    qDeleteAll(forms);
    SetMessageResponder(nullptr);
    FreeObjectContainer();
    FreeConfig();
}

int Store(TBaseObject *object)
{
    GetObjectContainer()->Save(object);
    return object->ObjectId();
}

TBaseObject *LoadStored(TBaseObject *object, int objectId)
{
    object->SetObjectId(objectId);
    GetObjectContainer()->Load(object);
    return object;
}

QVariant Scalar(const QString &sql)
{
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    return rows && !rows->IsEmpty() ? rows->Fields(0).Value() : QVariant();
}

int RowCount(const QString &table, const QString &where)
{
    if (!GetObjectContainer()->TableExists(table))
        return 0;
    return Scalar("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where)).toInt();
}

void AddDeleteRows()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("asked, yes") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("asked, no") << true << int(QMessageBox::No) << false;
    QTest::newRow("not asked") << false << 0 << true;
}

void Pick(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable("no entry " + text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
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
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable("no row " + text));
    list->setCurrentIndex(found.first());
}

bool WaitForLoad()
{
    // Queued after the loads already waiting, so it runs after them.
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    return QTest::qWaitFor([&done] { return done; });
}
