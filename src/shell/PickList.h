// TPickList: the drop-down list through which an edit window's working object
// refers to another stored object (a person's wages account, a transaction's
// property). Each row carries the listed object's ObjectId; fixed entries
// above the rows ("[None]", "[New Account]") clear the reference or open the
// edit window for a new object of the listed class.
//
// Use in Designer: promote a QComboBox to TPickList (header shell/PickList.h).
// In the window's constructor:
//     cboAccount->Bind(Person(), "IncomeAccount");
//     cboAccount->SetQuery([] { return QString("SELECT FullName, ObjectId FROM TGLAccount ..."); });
//     cboAccount->AddNewEntry("[New Account]", "TfmGLAccountEdit");
//     cboAccount->SetRefreshOnUpdate(true);
//     connect(cboAccount, &QComboBox::activated, this, &TfmPersonEdit::cboAccountChange);
// and in the change handler, cboAccount->ApplyChoice() plus what the window adds.
//
// Typing narrows the list to the entries containing the text (ComboTyping.h).
// The arrow keys step through the entries, each row or "[None]" chosen as it
// is reached; a "[New ...]" entry is only reached, and opens its window when
// Enter or a click chooses it.
//
// The contract:
// - Fill (run for every pick list by TfmBaseEdit::LoadObject) clears the list,
//   adds the fixed entries in the order they were added, then one row per row
//   of the query in the query's order, and selects the current reference.
// - Selecting in code (Fill, SelectReference, SelectObjectId, setCurrentIndex)
//   changes nothing in the working object and does not emit activated; only
//   the user's choice does (and the adoption of a new object the user asked
//   for, see SetSelectNewObjects), so change handlers never run while loading.
// - ApplyChoice does what the selected entry means (see there); the window's
//   handler calls it, or does not (a window that refuses a choice).
// - With SetRefreshOnUpdate, the list refills itself whenever an object of the
//   listed class is saved anywhere (the object-update event) and reselects the
//   working object's current reference; a new object is listed, not selected,
//   unless SetSelectNewObjects asks for it.
#pragma once

#include <QComboBox>
#include <QString>
#include <QVector>

#include <functional>

class QKeyEvent;
class TBaseObject;
class TDataSet;
struct TEventSender;
struct TPersistentProperty;

class TPickList : public QComboBox
{
    Q_OBJECT
public:
    enum class TEntryKind { NoEntry, None, New, Object };

    explicit TPickList(QWidget *parent = nullptr);
    ~TPickList() override;

    // The working object and its reference property the list sets; the
    // listed class is the property's class. Raises EQuenbyError for a name
    // that is no reference property of a registered persistent class.
    void Bind(TBaseObject *object, const QString &propertyName);
    // The SELECT text is asked for at every fill, so it may depend on the
    // working object; an empty text lists no rows (a table not created yet).
    // Each row's text is its first field unless rowText says otherwise; its
    // identity is the field "ObjectId" (letter case ignored).
    void SetQuery(std::function<QString()> sql, std::function<QString(const TDataSet &)> rowText = {});
    // Rows the predicate rejects are left out.
    void SetRowFilter(std::function<bool(const TDataSet &)> accept);
    // Fixed entries above the rows, in the order they are added.
    void AddNoneEntry(const QString &caption = QStringLiteral("[None]"));
    void AddNewEntry(const QString &caption, const QString &formClass);
    void SetRefreshOnUpdate(bool refresh);
    // With refresh on update: after the user chose "[New ...]", the first
    // object of the listed class that is saved and not yet listed is selected
    // and activated as if the user had chosen it, so the window's change
    // handler takes it up.
    void SetSelectNewObjects(bool select);

    QString ListedClass() const { return m_listedClass; }

    void Fill();
    // The row of the current reference when it has an ObjectId above 0 and
    // is listed, else "[None]" when the list has it, else no entry.
    void SelectReference();
    // False, with no entry selected, when no row has that identity.
    bool SelectObjectId(int objectId);
    TEntryKind SelectedEntry() const;
    // The selected row's identity; 0 for a fixed entry or none.
    int SelectedObjectId() const;

    // Applies the selected entry to the working object and answers its kind:
    // - a row: the working object gets a referenced object of the listed class
    //   that it owns (created on first use), whose ObjectId becomes the row's;
    //   it is loaded and set through the property's setter, so derived values
    //   follow, and the working object is marked modified;
    // - "[None]" or no entry: the reference is cleared through the setter and
    //   the object it held, when owned by the working object, is freed;
    // - "[New ...]": its edit window opens for a new object (EditObjectId 0);
    //   the reference and the selection stay as they are.
    TEntryKind ApplyChoice();
    // Clears the reference through the setter and frees the object it held
    // when the working object owned it; the selection stays.
    void ClearReference();
    // Applies the stored object of that identity as choosing its row does,
    // whether the list shows it or not (a reference that follows another
    // choice); 0 clears the reference as "[None]" does. The selection stays.
    void ApplyObjectId(int objectId);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct TFixedEntry
    {
        QString Caption;
        TEntryKind Kind;
        QString FormClass;
    };

    // The entry the key moves to from the current one, or -1 for a key
    // that does not step.
    int SteppedIndex(const QKeyEvent *event) const;
    TBaseObject *Reference() const;
    void Refer(int objectId);
    void ObjectUpdated(const TEventSender &sender);

    TBaseObject *m_object = nullptr;
    const TPersistentProperty *m_property = nullptr;
    QString m_listedClass;
    std::function<QString()> m_sql;
    std::function<QString(const TDataSet &)> m_rowText;
    std::function<bool(const TDataSet &)> m_rowFilter;
    QVector<TFixedEntry> m_fixed;
    bool m_refreshOnUpdate = false;
    bool m_selectNewObjects = false;
    bool m_newObjectAwaited = false;
};
