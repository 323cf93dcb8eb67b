// TfrWizardFrame: the base of every wizard page. A page shows its
// instructions on the left and its own controls on the right, checks its
// entries when the user leaves it and at Finish, and describes what it wants
// created as "Object" items in the wizard's result tree, whose "Import"
// section is an import file for the database manager.
//
// The wizard calls, in this order: InitializePage once when the page is
// placed; PageActivated whenever the user turns to it; ValidatePage when the
// user leaves it and for every page at Finish; ApplyPage for every page at
// Finish once all passed; ReleasePage when the wizard goes.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <memory>

class QPlainTextEdit;
class TDataTree;
class TDataTreeNode;
class TfmWizard;

namespace Ui {
class TfrWizardFrame;
}

class TfrWizardFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TfrWizardFrame(QWidget *parent = nullptr);
    ~TfrWizardFrame() override;

    // The tab caption, and the CreatedBy marker of the page's import objects.
    virtual QString PageTitle() const;
    // Clears PageMessage and passes; pages set it to the reason they fail.
    virtual bool ValidatePage();
    virtual void InitializePage();
    virtual bool ReleasePage();
    virtual void PageActivated();
    // The page's own work at Finish; PageMessage carries a failure or a note.
    virtual bool ApplyPage();

    QString PageMessage() const;
    int HelpContext() const;
    // Puts the focus in the page's first field, as the page is turned to.
    void FocusFirstField();

    // The result tree of the wizard the page sits in; none outside a wizard.
    TDataTree *WizardTree() const;
    // The wizard adds to the open database (people and real-estate wizards):
    // pages also check their entries against it. False outside a wizard.
    bool AddsToCurrentDatabase() const;
    // The first "Import" item of the class whose "Properties.<property>"
    // text equals the value exactly; none when there is none.
    TDataTreeNode *FindImportObject(const QString &className, const QString &propertyName,
                                    const QString &value) const;
    // Removes every "Import" item this page added (CreatedBy = PageTitle).
    void RemovePageObjects();

protected:
    void SetPageMessage(const QString &message);
    void SetHelpContext(int context);
    void SetInstructions(const QString &text);
    // Pages that switch or rewrite databases need the other windows closed:
    // when any are open the user is asked to close them. False, with the
    // refusal as PageMessage, when some stay open.
    bool OtherWindowsClosed(const QString &refusal);
    // Where a page puts its own controls (its .ui is set up on it).
    QWidget *ContentArea() const;
    // Appends an "Import" item of the class, marked as this page's.
    TDataTreeNode *AddImportObject(const QString &className);
    static void SetImportProperty(TDataTreeNode *object, const QString &propertyName, const QString &value);
    // The "Import" items of the class in tree order.
    QList<TDataTreeNode *> ImportObjects(const QString &className) const;
    // The text of an item's "Properties.<property>"; empty when missing.
    static QString ImportProperty(TDataTreeNode *object, const QString &propertyName);

    QPlainTextEdit *memInstructions;

private:
    TfmWizard *OwningWizard() const;

    std::unique_ptr<Ui::TfrWizardFrame> ui;
    QString m_pageMessage;
    int m_helpContext = 0;
};
