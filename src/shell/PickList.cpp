// The pick list of referenced objects, see the header.
#include "shell/PickList.h"

#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "persistence/PersistentProperties.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/ComboTyping.h"
#include "shell/FormFactory.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

TPickList::TPickList(QWidget *parent)
    : QComboBox(parent)
{
    EnableTypeToNarrow(this);
}

TPickList::~TPickList()
{
    // The update subscription's handler captures this, so it is removed before the list goes away.
    GetGlobalEvents()->Unsubscribe(this);
}

void TPickList::Bind(TBaseObject *object, const QString &propertyName)
{
    const TPersistentProperty *property = FindPersistentProperty(object->metaObject(), propertyName);
    const QMetaObject *listed = property && property->Kind == TPropertyKind::Reference
                                    ? property->Meta.metaType().metaObject()
                                    : nullptr;
    // The members are set only after this check, so a failed Bind leaves an earlier binding as it
    // was.
    if (!listed || !IsPersistentClassRegistered(QString::fromLatin1(listed->className())))
        throw EQuenbyError(QStringLiteral("PickList.Bind: %1 has no reference property %2 to a stored class.")
                               .arg(object->ClassName(), propertyName));
    m_object = object;
    m_property = property;
    m_listedClass = QString::fromLatin1(listed->className());
}

void TPickList::SetQuery(std::function<QString()> sql, std::function<QString(const TDataSet &)> rowText)
{
    m_sql = std::move(sql);
    m_rowText = std::move(rowText);
}

void TPickList::SetRowFilter(std::function<bool(const TDataSet &)> accept)
{
    m_rowFilter = std::move(accept);
}

void TPickList::AddNoneEntry(const QString &caption)
{
    m_fixed.append({caption, TEntryKind::None, QString()});
}

void TPickList::AddNewEntry(const QString &caption, const QString &formClass)
{
    m_fixed.append({caption, TEntryKind::New, formClass});
}

void TPickList::SetRefreshOnUpdate(bool refresh)
{
    // Returning early when nothing changes keeps a second subscription from being added.
    if (refresh == m_refreshOnUpdate)
        return;
    m_refreshOnUpdate = refresh;
    if (!refresh) {
        GetGlobalEvents()->Unsubscribe(this);
        return;
    }
    GetGlobalEvents()->Subscribe(this, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                 [this](const TEventSender &sender, const QString &, int) { ObjectUpdated(sender); });
}

void TPickList::SetSelectNewObjects(bool select)
{
    m_selectNewObjects = select;
    // Changing the setting cancels any "[New ...]" choice still waiting for its object.
    m_newObjectAwaited = false;
}

void TPickList::Fill()
{
    clear();
    for (const TFixedEntry &entry : m_fixed)
        addItem(entry.Caption, 0);
    const QString sql = m_sql ? m_sql() : QString();
    // Without an open database there is nothing to list.
    std::unique_ptr<TDataSet> rows(sql.isEmpty() ? nullptr : GetObjectContainer()->OpenQuery(sql, nullptr));
    // The query's data set is owned by the unique_ptr and freed at the end of Fill.
    if (rows) {
        if (m_rowFilter)
            rows->SetFilter(m_rowFilter);
        const TField &identity = rows->FieldByName(QStringLiteral("ObjectId"));
        for (rows->First(); !rows->Eof(); rows->Next())
            addItem(m_rowText ? m_rowText(*rows) : rows->Fields(0).AsString(), identity.AsInteger());
    }
    // clear() dropped the selection, so the current reference is selected again after every fill.
    SelectReference();
}

void TPickList::SelectReference()
{
    const TBaseObject *reference = Reference();
    // A reference not yet saved (ObjectId 0) cannot match a row, so "[None]" is selected instead.
    if (reference && reference->ObjectId() > 0 && SelectObjectId(reference->ObjectId()))
        return;
    for (int i = 0; i < m_fixed.size(); ++i) {
        if (m_fixed[i].Kind == TEntryKind::None) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

bool TPickList::SelectObjectId(int objectId)
{
    // Fixed entries carry 0, so only a row can match an identity above 0.
    const int index = objectId > 0 ? findData(objectId) : -1;
    setCurrentIndex(index);
    return index >= 0;
}

TPickList::TEntryKind TPickList::SelectedEntry() const
{
    const int index = currentIndex();
    if (index < 0)
        return TEntryKind::NoEntry;
    // Fill adds the fixed entries first, so an index below their count is a fixed entry. With two
    // fixed entries, index 2 is the first row.
    return index < m_fixed.size() ? m_fixed[index].Kind : TEntryKind::Object;
}

int TPickList::SelectedObjectId() const
{
    return SelectedEntry() == TEntryKind::Object ? currentData().toInt() : 0;
}

TPickList::TEntryKind TPickList::ApplyChoice()
{
    const TEntryKind kind = SelectedEntry();
    if (kind == TEntryKind::New) {
        // The selection stays on "[New ...]", and an object is awaited only when
        // SetSelectNewObjects asked for it.
        m_newObjectAwaited = m_selectNewObjects;
        OpenEditForm(m_fixed[currentIndex()].FormClass, 0);
    } else {
        // For "[None]" or no entry, SelectedObjectId gives 0, which clears the reference.
        ApplyObjectId(SelectedObjectId());
    }
    return kind;
}

void TPickList::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Stepping onto "[New ...]" emits nothing, so Enter is what chooses it. It does so only while
    // the edit box still shows the entry's caption and not text typed to narrow the list.
    if (enter && SelectedEntry() == TEntryKind::New && lineEdit()->text() == itemText(currentIndex())) {
        emit activated(currentIndex());
        return;
    }
    const int index = SteppedIndex(event);
    if (index < 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (index != currentIndex()) {
        // setCurrentIndex does not emit activated, so the user's step is reported here, except for
        // "[New ...]", which waits for Enter or a click.
        setCurrentIndex(index);
        if (SelectedEntry() != TEntryKind::New)
            emit activated(index);
    }
    // The key is accepted even at either end of the list, where the index does not change, so the
    // combo box does not handle it too.
    event->accept();
}

int TPickList::SteppedIndex(const QKeyEvent *event) const
{
    if (event->modifiers() & ~Qt::KeypadModifier || count() == 0)
        return -1;
    const int page = maxVisibleItems();
    int index = currentIndex();
    switch (event->key()) {
    case Qt::Key_Up: index -= 1; break;
    case Qt::Key_Down: index += 1; break;
    case Qt::Key_PageUp: index -= page; break;
    case Qt::Key_PageDown: index += page; break;
    default: return -1;
    }
    // Clamped to the list. With 10 entries, current 3 and a page of 10, PageDown gives 13, which
    // becomes 9. From no entry (-1), Down gives 0.
    return qBound(0, index, count() - 1);
}

TBaseObject *TPickList::Reference() const
{
    return m_object ? ReadReference(m_object, *m_property) : nullptr;
}

void TPickList::ApplyObjectId(int objectId)
{
    if (!m_object)
        throw EQuenbyError(QStringLiteral("PickList.ApplyChoice: the list is bound to no object."));
    if (objectId > 0)
        Refer(objectId);
    else
        ClearReference();
}

void TPickList::Refer(int objectId)
{
    // An object held from somebody else (shared with another object) is left
    // to its owner; the working object gets one of its own.
    TBaseObject *held = Reference();
    // The reused or newly created object is a child of the working object, which is what
    // ClearReference later checks before freeing it.
    TBaseObject *target = held && held->parent() == m_object ? held : CreatePersistentObject(m_listedClass, m_object);
    target->SetObjectId(objectId);
    // The object is loaded before it is written, so the property's setter sees its stored values.
    GetObjectContainer()->Load(target);
    WriteReference(m_object, *m_property, target);
    m_object->SetModified(true);
}

void TPickList::ClearReference()
{
    TBaseObject *held = Reference();
    WriteReference(m_object, *m_property, nullptr);
    // The property is set to null before the object is freed, so it never points at a deleted
    // object.
    if (held && held->parent() == m_object)
        delete held;
}

void TPickList::ObjectUpdated(const TEventSender &sender)
{
    if (sender.ClassName() != m_listedClass)
        return;
    const auto *saved = qobject_cast<const TBaseObject *>(sender.Object);
    const int savedId = saved ? saved->ObjectId() : 0;
    // Fixed entries carry 0, so an identity above 0 not found is a new row.
    const bool adopt = m_newObjectAwaited && savedId > 0 && findData(savedId) < 0;
    Fill();
    if (adopt && SelectObjectId(savedId)) {
        m_newObjectAwaited = false;
        // activated is emitted so the window's change handler applies the adopted object, as it
        // would for a user's choice.
        emit activated(currentIndex());
    }
}
