// Turns the "Object" items of an Import file (the initial template, the setup
// wizard's result, tax-rate files) into business objects in the open database.
// Items name the objects they refer to; the importer looks them up, skips what
// is already stored and logs what it could not do.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDataTreeNode;

class TObjectImporter
{
public:
    // True when no item failed; duplicates and skipped items are no failure.
    // When the database takes back the whole import, nothing is stored and
    // the answer is false.
    // A file that cannot be read or is no data-tree document throws, after
    // ErrorText has taken what was logged so far.
    bool Import(const QString &path);
    // Creates and stores one object; a failing item stores nothing of its own.
    bool ImportObject(TDataTreeNode *object, QStringList &log);
    // The log of the last Import, every line ended by CR LF.
    QString ErrorText() const;

    // Called after each "Object" item with its position among the section's
    // children and the last position.
    std::function<void(int index, int lastIndex)> OnProgress;
    // When set, an engine failure (EDatabaseError) on an item ends the import
    // by raising it, after the item's own writes were taken back, instead of
    // being logged as an item not added. The caller then decides what happens
    // to the items stored before it.
    bool StopOnDatabaseError = false;

private:
    bool ImportSection(TDataTreeNode *section, QStringList &log);
    bool ImportItems(TDataTreeNode *section, QStringList &log);

    QString m_errorText;
};
