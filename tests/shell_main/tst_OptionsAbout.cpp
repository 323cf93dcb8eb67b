// The options window (settings stored at once or on OK) and the about window.
#include "ShellMainTestSupport.h"

#include "gui/QuenbyApplication.h"
#include "shell/frmBase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TestOptionsAbout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TMessageResponder> responder;

    static TfmBase *OpenForm(const QString &className)
    {
        auto *form = qobject_cast<TfmBase *>(ShowFormByName(className));
        QTest::qWait(10);
        return form;
    }

    template <typename T>
    static T *Control(QWidget *form, const QString &name)
    {
        T *control = form->findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

private slots:
    void initTestCase() { RegisterShellForms(); }
    void init()
    {
        ResetProgramState();
        responder = std::make_unique<TMessageResponder>();
        SetMessageResponder(responder.get());
    }

    void cleanup()
    {
        SetMessageResponder(nullptr);
    }

    void showsTheStoredSettingsWithoutBeingModified()
    {
        ConfigValue("QuenbyEmailAddress")->SetAsString("home@example.org");
        ConfigValue("ConfirmOnDelete")->SetAsBoolean(false);
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        QCOMPARE(form->windowTitle(), QString(" Application Options"));
        QCOMPARE(Control<QLineEdit>(form, "edtReportEmailAddress")->text(), QString("home@example.org"));
        QVERIFY(!Control<QCheckBox>(form, "chkConfirmOnDelete")->isChecked());
        QVERIFY(Control<QCheckBox>(form, "chkSubAccountsOnly")->isChecked());
        QVERIFY(!form->Modified());
        QVERIFY(Control<QPushButton>(form, "btnApply")->isHidden());

        form->close();
        QTRY_VERIFY(form.isNull());
        QVERIFY(responder->Messages.isEmpty());
    }

    // The boxes take effect when clicked, so leaving with Cancel keeps them.
    void checkBoxesAreStoredAtOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::newRow("confirm on delete") << "chkConfirmOnDelete" << "ConfirmOnDelete";
        QTest::newRow("sub accounts only") << "chkSubAccountsOnly" << "TransactionSubaccountsOnly";
    }

    void checkBoxesAreStoredAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        QCOMPARE(ConfigValue(key)->AsString(), QString("True"));
        Control<QCheckBox>(form, box)->click();
        QCOMPARE(ConfigValue(key)->AsString(), QString("False"));
        QVERIFY(form->Modified());

        responder->Answers << QMessageBox::Yes;
        Control<QPushButton>(form, "btnCancel")->click();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(responder->Messages.size(), 1);
        QCOMPARE(responder->Messages.first().Kind, TMsgKind::Warning);
        QCOMPARE(ConfigValue(key)->AsString(), QString("False"));
    }

    void addressIsStoredOnOkOnly()
    {
        ConfigValue("QuenbyEmailAddress")->SetAsString("old@example.org");
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        auto *address = Control<QLineEdit>(form, "edtReportEmailAddress");

        address->clear();
        Control<QPushButton>(form, "btnOk")->click();
        QCOMPARE(responder->Texts(),
                 QStringList{"Please enter a valid email address to be used as the default when emailing reports"});
        QCOMPARE(responder->Messages.first().Kind, TMsgKind::Information);
        QTest::qWait(10);
        QVERIFY(!form.isNull());
        QCOMPARE(ConfigValue("QuenbyEmailAddress")->AsString(), QString("old@example.org"));

        address->setText("new@example.org");
        QCOMPARE(ConfigValue("QuenbyEmailAddress")->AsString(), QString("old@example.org"));
        Control<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(ConfigValue("QuenbyEmailAddress")->AsString(), QString("new@example.org"));
        QCOMPARE(responder->Messages.size(), 1);
    }

    void cancelDiscardsTheAddressAfterTheQuestion()
    {
        ConfigValue("QuenbyEmailAddress")->SetAsString("old@example.org");
        QPointer<TfmBase> form = OpenForm("TfmAppOptions");
        Control<QLineEdit>(form, "edtReportEmailAddress")->setText("typed@example.org");

        responder->Answers << QMessageBox::No;
        Control<QPushButton>(form, "btnCancel")->click();
        QTest::qWait(10);
        QVERIFY(!form.isNull());
        QCOMPARE(responder->Texts(),
                 QStringList{" Application Options - Data has changed, are you sure you want to close without saving?"});

        responder->Answers << QMessageBox::Yes;
        Control<QPushButton>(form, "btnCancel")->click();
        QTRY_VERIFY(form.isNull());
        QCOMPARE(ConfigValue("QuenbyEmailAddress")->AsString(), QString("old@example.org"));
    }

    void aboutShowsTheVersionCentred()
    {
        QPointer<TfmBase> form = OpenForm("TfmAbout");
        QCOMPARE(form->windowTitle(), QString(" About"));
        QCOMPARE(form->HelpContext(), 50);
        for (const char *name : {"lblTitle", "lblVersion", "lblNotice"}) {
            auto *label = Control<QLabel>(form, name);
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            const QRect text = label->contentsRect();
            QVERIFY(qAbs(label->mapTo(form, text.center()).x() - form->width() / 2) <= 2);
        }
        QCOMPARE(Control<QLabel>(form, "lblTitle")->text(), QString("Quenby Tallowby"));
        QCOMPARE(Control<QLabel>(form, "lblVersion")->text(), QString("Version 2.15"));
        Control<QPushButton>(form, "OKBtn")->click();
        QTRY_VERIFY(form.isNull());
    }
};

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    TestOptionsAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OptionsAbout.moc"
