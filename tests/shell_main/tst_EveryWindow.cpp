// Every window the program opens by name: each action of the main window and
// each "[New ...]" entry of the pick lists opens a window of the class it
// names, with every window library registered as the program does at start.
// Each window is checked as a keyboard user meets it: its access keys
// (Alt+letter) are unique and none is a letter of the main menu, whose
// Alt+letter would otherwise be taken by the child window or cycle between
// the two. A page of a wizard or a tab counts with the controls around it,
// one page at a time. Each window also opens wholly inside the MDI area of a
// 1024x768 and an 800x600 main window, and shows every caption and a whole
// amount in its amount boxes at the default font, on each of its pages.
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/FormRegistry.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/AllForms.h"
#include "mainwindow/frmMain.h"
#include "persistence/SqlObjectContainer.h"
#include "foundation/NumberFormat.h"
#include "shell/CurrencyEdit.h"
#include "shell/FormFactory.h"
#include "shell/PickList.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

namespace {

QString ClassOf(const QWidget *window)
{
    return window ? QString::fromLatin1(window->metaObject()->className()) : QString();
}

// The class of the child window that is active now; it is closed again.
QString CloseActiveWindow(QMdiArea *area)
{
    QMdiSubWindow *frame = area->activeSubWindow();
    const QString className = frame ? ClassOf(frame->widget()) : QString();
    if (frame)
        frame->close();
    QCoreApplication::processEvents();
    return className;
}

// Access key letter -> what carries it, e.g. "N" -> {"&New (btnNew)"}.
using TKeys = QMap<QString, QStringList>;

void AddKey(TKeys &keys, const QString &text, const QObject *owner)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
        keys[key.toString().remove(QStringLiteral("Alt+"))] << QStringLiteral("%1 (%2)").arg(text, owner->objectName());
}

// The access keys of a widget itself; a label's key only works with a buddy.
void AddOwnKeys(TKeys &keys, const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        AddKey(keys, button->text(), widget);
    else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
        AddKey(keys, label->text(), widget);
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        AddKey(keys, group->title(), widget);
    else if (const auto *tabs = qobject_cast<const QTabBar *>(widget); tabs && !tabs->isHidden())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                AddKey(keys, tabs->tabText(i), widget);
}

// Every way of taking one set from each list, merged.
QList<TKeys> Combined(const QList<TKeys> &first, const QList<TKeys> &second)
{
    QList<TKeys> combined;
    for (const TKeys &one : first)
        for (const TKeys &other : second) {
            TKeys both = one;
            for (auto it = other.begin(); it != other.end(); ++it)
                both[it.key()] << it.value();
            combined << both;
        }
    return combined;
}

// The keys one can press at once: the widgets outside any stack with those
// of one page of each stack, for every choice of pages. Hidden widgets have
// no working key and are left out, apart from the pages a stack hides.
QList<TKeys> KeySets(const QWidget *widget)
{
    QList<TKeys> sets{TKeys()};
    AddOwnKeys(sets.first(), widget);
    const bool stack = qobject_cast<const QStackedWidget *>(widget) != nullptr;
    QList<TKeys> pages;
    for (const QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || (!stack && child->isHidden()))
            continue;
        if (stack)
            pages += KeySets(child);
        else
            sets = Combined(sets, KeySets(child));
    }
    return pages.isEmpty() ? sets : Combined(sets, pages);
}

QString RectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// "lblName "Name": 30 of 41 pixels" when the widget has less room than its
// text needs, else empty.
QString Narrower(const QWidget *widget, const QString &text, int has, int needs)
{
    if (has >= needs)
        return QString();
    return QStringLiteral("%1 \"%2\": %3 of %4 pixels").arg(widget->objectName(), text).arg(has).arg(needs);
}

// The width a push button has for its text and icon, inside its frame.
QString ClippedButton(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needs = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        needs += button->iconSize().width() + 4;
    return Narrower(button, button->text(), contents.width(), needs);
}

// An amount box has room for a whole amount in the money picture (a line
// edit leaves two pixels each side of its text, inside its frame).
QString ClippedAmount(const TCurrencyEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QString amount = FormatFloat(QLatin1String(MoneyPicture), -1234567.89);
    const QMargins margins = box->textMargins();
    return Narrower(box, amount, contents.width() - margins.left() - margins.right() - 4,
                    box->fontMetrics().horizontalAdvance(amount));
}

// What of a widget's caption is cut off, if anything.
QString Clipped(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return QString();
        if (label->wordWrap() && label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("%1 \"%2\": %3 of %4 pixels high")
                .arg(label->objectName(), label->text())
                .arg(label->height())
                .arg(label->heightForWidth(label->width()));
        return label->wordWrap() ? QString()
                                 : Narrower(label, label->text(), label->width(), label->minimumSizeHint().width());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        return ClippedButton(button);
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget))
        return Narrower(widget, static_cast<const QAbstractButton *>(widget)->text(), widget->width(),
                        widget->sizeHint().width());
    if (const auto *group = qobject_cast<const QGroupBox *>(widget); group && !group->title().isEmpty())
        return Narrower(group, group->title(), group->width(), group->minimumSizeHint().width());
    if (const auto *amount = qobject_cast<const TCurrencyEdit *>(widget))
        return ClippedAmount(amount);
    return QString();
}

void AddClipped(QStringList &clipped, const QWidget *window)
{
    for (const QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisible())
            if (const QString fault = Clipped(widget); !fault.isEmpty())
                clipped << fault;
}

// The clipped captions of the window, with each page of its stacks (tabs,
// wizard pages) shown in turn.
QStringList ClippedOnEveryPage(QWidget *window)
{
    QStringList clipped;
    AddClipped(clipped, window);
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (!stack->isVisible())
            continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            stack->setCurrentIndex(page);
            stack->layout()->invalidate();
            stack->layout()->activate();
            QCoreApplication::processEvents();
            AddClipped(clipped, stack->widget(page));
        }
        stack->setCurrentIndex(shown);
    }
    clipped.removeDuplicates();
    return clipped;
}

} // namespace

class TestEveryWindow : public TStrictWindowTest
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> main;

    QStringList Clashes(QWidget *window) const
    {
        TKeys menu;
        for (const QAction *action : main->menuBar()->actions())
            if (action->isVisible())
                AddKey(menu, action->text(), main->menuBar());
        QStringList clashes;
        for (const TKeys &set : KeySets(window)) {
            for (auto it = set.begin(); it != set.end(); ++it) {
                QStringList owners = it.value();
                owners.removeDuplicates();
                if (owners.size() > 1)
                    clashes << QStringLiteral("Alt+%1: %2").arg(it.key(), owners.join(QStringLiteral(", ")));
                else if (menu.contains(it.key()))
                    clashes << QStringLiteral("Alt+%1: %2 and the menu %3").arg(it.key(), owners.first(), menu[it.key()].first());
            }
        }
        clashes.removeDuplicates();
        return clashes;
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterAllForms();
    }

    void init()
    {
        TStrictWindowTest::init();
        QDir().mkpath(ProgramFilePath(QStringLiteral("Data")));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase(QStringLiteral("Smith Family"), message), qPrintable(message));
        TFinancialYear year;
        year.SetDateStart(EncodeDate(2024, 7, 1));
        year.SetDateEnd(EncodeDate(2025, 6, 30));
        GetObjectContainer()->Save(&year);
        main = std::make_unique<TfmMain>();
        main->resize(1024, 768);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

    void cleanup()
    {
        main.reset();
        TStrictWindowTest::cleanup();
    }

    void actionOpensItsWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        const QList<QPair<const char *, const char *>> rows = {
            {"actOpenDatabase", "TfmOpenBudget"},
            {"actDatabaseName", "TfmBudgetNameEdit"},
            {"actReindexDatabase", "TfmDatabseReindex"},
            {"actRestoreBackup", "TfmRestoreBackup"},
            {"actOptions", "TfmAppOptions"},
            {"actAccountTypes", "TfmGLAccountTypeList"},
            {"actAccounts", "TfmGLAccountList"},
            {"actFinancialYears", "TfmFinancialYearList"},
            {"actPeople", "TfmPersonList"},
            {"actRealEstate", "TfmRealEstateList"},
            {"actTaxTypeList", "TfmTaxTypeList"},
            {"actTaxRateList", "TfmTaxRateList"},
            {"actFinTransEdit", "TfmFinTransEdit"},
            {"actMultiFinTransEdit", "TfmFinTransMultiEdit"},
            {"actTransList", "TfmFinTransList"},
            {"actTransReport", "TfmBudgetVActSelect"},
            {"actInvestReport", "TfmInvestReportSelect"},
            {"actBudgetReport", "TfmBudgetReportSelect"},
            {"actAbout", "TfmAbout"},
            {"actBankImport", "TfmBankImport"},
            {"actWizNewDb", "TfmWizard"},
            {"actWizTaxImport", "TfmWizard"},
            {"actWizPeople", "TfmWizard"},
            {"actWizRealEstate", "TfmWizard"},
        };
        for (const auto &[action, className] : rows)
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(className);
    }

    void actionOpensItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        Child<QAction>(main.get(), action)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(CloseActiveWindow(main->MdiArea()), className);
    }

    // A "[New ...]" entry chosen in a window's pick list opens the edit
    // window of that kind of record.
    void newEntryOpensItsWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pickList");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("className");
        QTest::newRow("account: type") << "TfmGLAccountEdit" << "cbxGLAccountType" << "[New Type]"
                                       << "TfmGLAccountTypeEdit";
        QTest::newRow("person: account") << "TfmPersonEdit" << "cboAccount" << "[New Account]"
                                         << "TfmGLAccountEdit";
        QTest::newRow("transaction: account") << "TfmFinTransEdit" << "cboAccount" << "[New Account]"
                                              << "TfmGLAccountEdit";
        QTest::newRow("transaction: property") << "TfmFinTransEdit" << "cboRealEstate" << "[New Property]"
                                               << "TfmRealEstateEdit";
    }

    void newEntryOpensItsWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, pickList);
        QFETCH(QString, entry);
        QFETCH(QString, className);
        QWidget *opener = ShowFormByName(window);
        QTRY_VERIFY(opener->isVisible());
        QCoreApplication::processEvents();
        Pick(Child<TPickList>(opener, pickList), entry);
        QCoreApplication::processEvents();
        QCOMPARE(CloseActiveWindow(main->MdiArea()), className);
    }

    // Each child window by its class, and each wizard by its menu entry, in
    // a main window of each of the sizes.
    static void AddEveryWindowRows(const QList<QSize> &mainSizes)
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QSize>("mainSize");
        QList<QPair<QString, QString>> windows;
        for (const QString &className : RegisteredFormClasses())
            if (!className.startsWith(QLatin1String("Tfr")) && className != QLatin1String("TfmWizard"))
                windows.append({className, QString()});
        for (const char *action : {"actWizNewDb", "actWizTaxImport", "actWizPeople", "actWizRealEstate"})
            windows.append({QString(), QString::fromLatin1(action)});
        for (const auto &[className, action] : windows)
            for (const QSize &size : mainSizes) {
                const QString name = (className.isEmpty() ? action : className)
                                     + (mainSizes.size() > 1 ? QStringLiteral(" %1x%2").arg(size.width()).arg(size.height())
                                                             : QString());
                QTest::newRow(qPrintable(name)) << className << action << size;
            }
    }

    // Opens the window of the current row and waits until it has loaded;
    // nullptr when it is not a child window (the row is skipped) or does not
    // show (the row fails).
    QMdiSubWindow *OpenWindowOfRow()
    {
        QFETCH(QString, className);
        QFETCH(QString, action);
        QFETCH(QSize, mainSize);
        main->resize(mainSize);
        if (!QTest::qWaitFor([this, mainSize] { return main->size() == mainSize; })) {
            QTest::qFail("the main window keeps its size", __FILE__, __LINE__);
            return nullptr;
        }
        QCoreApplication::processEvents();
        if (action.isEmpty())
            ShowFormByName(className);
        else
            Child<QAction>(main.get(), action)->trigger();
        QMdiSubWindow *frame = main->MdiArea()->activeSubWindow();
        if (!frame) {
            QTest::qSkip("not a child window", __FILE__, __LINE__);
            return nullptr;
        }
        if (!QTest::qWaitFor([frame] { return frame->widget()->isVisible(); })) {
            QTest::qFail("the window did not show", __FILE__, __LINE__);
            return nullptr;
        }
        QCoreApplication::processEvents();
        return frame;
    }

    void accessKeysAreUnique_data()
    {
        AddEveryWindowRows({QSize(1024, 768)});
    }

    void accessKeysAreUnique()
    {
        QMdiSubWindow *frame = OpenWindowOfRow();
        if (!frame)
            return;
        const QStringList clashes = Clashes(frame->widget());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    // A window opens wholly inside the visible part of the MDI area, even
    // one that would be larger than the area.
    void windowOpensInsideTheArea_data()
    {
        AddEveryWindowRows({QSize(1024, 768), QSize(800, 600)});
    }

    void windowOpensInsideTheArea()
    {
        QMdiSubWindow *frame = OpenWindowOfRow();
        if (!frame)
            return;
        const QRect area = main->MdiArea()->viewport()->rect();
        const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
        QVERIFY2(area.contains(frame->geometry()),
                 qPrintable(QStringLiteral("frame %1 (at least %2x%3) outside the area %4")
                                .arg(RectText(frame->geometry()))
                                .arg(least.width())
                                .arg(least.height())
                                .arg(RectText(area))));
    }

    // Every caption shows its whole text at the default font, on every page
    // of the window, and each amount box shows a whole amount.
    void captionsFit_data()
    {
        AddEveryWindowRows({QSize(1024, 768)});
    }

    void captionsFit()
    {
        QMdiSubWindow *frame = OpenWindowOfRow();
        if (!frame)
            return;
        for (TCurrencyEdit *amount : frame->widget()->findChildren<TCurrencyEdit *>())
            amount->SetValue(-1234567.89);
        const QStringList clipped = ClippedOnEveryPage(frame->widget());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_EveryWindow.moc"
