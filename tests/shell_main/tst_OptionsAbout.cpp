// The options window (settings stored at once or on OK, Enter and Escape,
// access keys) and the about window.
#include "foundation/Settings.h"
#include "gui/QuenbyApplication.h"
#include "shell/FormFactory.h"
#include "shell/ShellForms.h"
#include "shell/frmBase.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Indexed by the key column of checkBoxesAreStoredAtOnce_data, so row 0 means ConfirmOnDelete and
// row 1 means TransactionSubaccountsOnly; the two lists must stay in the same order.
const TBooleanSetting *const CheckBoxSettings[] = {&Settings::ConfirmOnDelete, &Settings::TransactionSubaccountsOnly};

// The leading space matches the window title checked as " Application Options"; every close of a
// changed options window is expected to raise exactly this warning.
const QString DiscardQuestion =
    " Application Options - Data has changed, are you sure you want to close without saving?";

// Opens a window by class name and waits until it is the active window, so later key clicks reach
// it.
TfmBase *OpenForm(const QString &className)
{
    auto *form = qobject_cast<TfmBase *>(ShowFormByName(className));
    form->activateWindow();
    // QVERIFY can only return from a void function, so it sits in a lambda; on failure the test is
    // marked failed but the form is still returned.
    [&] { QVERIFY(QTest::qWaitForWindowActive(form)); }();
    return form;
}

} // namespace

class TestOptionsAbout : public TStrictWindowTest
{
    Q_OBJECT

private:

private slots:
    void initTestCase() { RegisterShellForms(); }


    // The subaccounts box is expected checked without being set here, and
    // checkBoxesAreStoredAtOnce, which runs later, needs both settings true again, so settings
    // must be back at their starting values between tests.
    void showsTheStoredSettingsWithoutBeingModified()
    {
        Settings::QuenbyEmailAddress.Set("home@example.org");
        Settings::ConfirmOnDelete.Set(false);
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        QCOMPARE(form->windowTitle(), QString(" Application Options"));
        QCOMPARE(Child<QLineEdit>(form, "edtReportEmailAddress")->text(), QString("home@example.org"));
        QVERIFY(!Child<QCheckBox>(form, "chkConfirmOnDelete")->isChecked());
        QVERIFY(Child<QCheckBox>(form, "chkSubAccountsOnly")->isChecked());
        // Loading the stored values into the fields must not count as a change, or closing would
        // raise the discard question.
        QVERIFY(!form->Modified());
        QVERIFY(Child<QPushButton>(form, "btnApply")->isHidden());

        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // The boxes take effect when clicked, so leaving with Cancel keeps them.
    void checkBoxesAreStoredAtOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::newRow("confirm on delete") << "chkConfirmOnDelete" << 0;
        QTest::newRow("sub accounts only") << "chkSubAccountsOnly" << 1;
    }

    void checkBoxesAreStoredAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        const TBooleanSetting &setting = *CheckBoxSettings[key];
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        QVERIFY(setting.Get());
        // One click stores the setting at once: true becomes false before any OK or Cancel.
        Child<QCheckBox>(form, box)->click();
        QVERIFY(!setting.Get());
        QVERIFY(form->Modified());

        // The click marked the window modified, so Cancel asks first; after Yes the setting stays
        // false, which shows that Cancel does not roll it back.
        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::Yes);
        Child<QPushButton>(form, "btnCancel")->click();
        QTRY_VERIFY(form.isNull());
        QVERIFY(!setting.Get());
    }

    void addressIsStoredOnOkOnly()
    {
        Settings::QuenbyEmailAddress.Set("old@example.org");
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        auto *address = Child<QLineEdit>(form, "edtReportEmailAddress");

        // An empty address is refused on OK with an information message; the window stays open and
        // the stored value is unchanged.
        address->clear();
        Responder().Expect(TMsgKind::Information,
                          "Please enter a valid email address to be used as the default when emailing reports");
        Child<QPushButton>(form, "btnOk")->click();
        QVERIFY(form->isVisible());
        QCOMPARE(Settings::QuenbyEmailAddress.Get(), QString("old@example.org"));

        address->setText("new@example.org");
        // Typing alone stores nothing; only a successful OK writes the address.
        QCOMPARE(Settings::QuenbyEmailAddress.Get(), QString("old@example.org"));
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(Settings::QuenbyEmailAddress.Get(), QString("new@example.org"));
    }

    // Cancel asks first; No, the default answer, keeps the window and the typing.
    void cancelDiscardsTheAddressAfterTheQuestion()
    {
        Settings::QuenbyEmailAddress.Set("old@example.org");
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        Child<QLineEdit>(form, "edtReportEmailAddress")->setText("typed@example.org");

        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::No);
        Child<QPushButton>(form, "btnCancel")->click();
        QVERIFY(form->isVisible());
        // Only the first recorded message is inspected, which is the one answered with No.
        QCOMPARE(Responder().Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Responder().Messages.first().DefaultButton, QMessageBox::No);

        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::Yes);
        Child<QPushButton>(form, "btnCancel")->click();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(Settings::QuenbyEmailAddress.Get(), QString("old@example.org"));
    }

    // Enter in the address presses OK; Escape presses Cancel, whose question
    // comes first; Enter on a focused button presses that button.
    void enterPressesOkAndEscapeCancel()
    {
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        auto *address = Child<QLineEdit>(form, "edtReportEmailAddress");
        address->setFocus();
        QTest::keyClicks(address, "x");
        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::No);
        QTest::keyClick(address, Qt::Key_Escape);
        QVERIFY(form->isVisible());

        Child<QPushButton>(form, "btnCancel")->setFocus();
        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::No);
        // Return on a focused button presses that button, so Cancel asks its question instead of
        // OK closing the window.
        QTest::keyClick(Child<QPushButton>(form, "btnCancel"), Qt::Key_Return);
        QVERIFY(form->isVisible());

        address->setFocus();
        // Return in the line edit presses OK, which stores the address and closes the window.
        QTest::keyClick(address, Qt::Key_Return);
        QTRY_VERIFY(form.isNull());
        QCOMPARE(Settings::QuenbyEmailAddress.Get(), QString("your.name@example.comx"));
    }

    // Each label names its field and has an access key that reaches it.
    void labelsLeadToTheirFields()
    {
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        // Every label needs a buddy and an access key, and so does every check box.
        for (QLabel *label : form->findChildren<QLabel *>()) {
            QVERIFY2(label->buddy(), qPrintable(label->objectName()));
            QVERIFY2(!QKeySequence::mnemonic(label->text()).isEmpty(), qPrintable(label->text()));
        }
        for (QCheckBox *box : form->findChildren<QCheckBox *>())
            QVERIFY2(!QKeySequence::mnemonic(box->text()).isEmpty(), qPrintable(box->text()));

        Child<QPushButton>(form, "btnOk")->setFocus();
        QTest::keyClick(form, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(form, "edtReportEmailAddress"));
        // The check box starts checked, so its access key clicks it to unchecked; this marks the
        // window modified, which is why closing expects the question.
        QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!Child<QCheckBox>(form, "chkConfirmOnDelete")->isChecked());

        Responder().Expect(TMsgKind::Warning, DiscardQuestion, QMessageBox::Yes);
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    void aboutShowsTheVersionCentred()
    {
        QPointer<TfmBase> form = OpenForm("TfmAbout");
        QCOMPARE(form->windowTitle(), QString(" About"));
        QCOMPARE(form->HelpContext(), 50);
        for (const char *name : {"lblTitle", "lblVersion", "lblNotice"}) {
            auto *label = Child<QLabel>(form, name);
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            const QRect text = label->contentsRect();
            // Worked example: for a form 400 wide, the middle is 200, so the centre of each
            // label's text must fall between x 198 and 202 in form coordinates.
            QVERIFY(qAbs(label->mapTo(form, text.center()).x() - form->width() / 2) <= 2);
        }
        QCOMPARE(Child<QLabel>(form, "lblTitle")->text(), QString("Quenby Tallowby"));
        QCOMPARE(Child<QLabel>(form, "lblVersion")->text(), QString("Version 2.15"));
        Child<QPushButton>(form, "OKBtn")->click();
        QTRY_VERIFY(form.isNull());
    }

    void aboutClosesWithEnterOrEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void aboutClosesWithEnterOrEscape()
    {
        QFETCH(int, key);
        QPointer<TfmBase> form = OpenForm("TfmAbout");
        // Whichever widget holds focus in the about window gets the key; both Return and Escape
        // must close the window.
        QTest::keyClick(form->focusWidget(), Qt::Key(key));
        QTRY_VERIFY(form.isNull());
    }
};

// A hand-written main builds a TQuenbyApplication before the test object, so it exists for the
// whole run; qExec then runs every test slot with the command-line arguments.
int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    TestOptionsAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OptionsAbout.moc"
