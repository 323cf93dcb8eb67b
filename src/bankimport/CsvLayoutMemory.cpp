// Remembered CSV layouts, see the header.
#include "bankimport/CsvLayoutMemory.h"

#include "foundation/Settings.h"

#include <QCryptographicHash>

namespace {

// The delimiters a file's layout is looked up and forgotten under; the first of the three is tried
// only after the delimiter the text seems to use.
const char Delimiters[] = {',', ';', '\t'};

// The configuration node of the text's layout under the delimiter; nullptr
// when it is missing and not to be made, or the text has no key.
TDataTreeNode *LayoutNode(const QString &text, char delimiter, bool create)
{
    const QString key = CsvLayoutKey(text, delimiter);
    if (key.isEmpty())
        return nullptr;
    // The key holds the file's header captions, which may contain any character, so the node is
    // named after its SHA-1 digest: "L" and 40 hex digits.
    const QString name = QStringLiteral("L") +
                         QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    return Settings::BankImportLayouts.Node()->FindNode(name, create);
}

// Removes the node from its parent's children by finding its index; a node not among them is left
// alone.
void Forget(TDataTreeNode *node)
{
    TDataTreeNode *parent = node->Parent();
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->Children(i) == node) {
            parent->DeleteChild(i);
            return;
        }
}

} // namespace

std::optional<TCsvLayout> RememberedCsvLayout(const QString &text, char delimiter)
{
    TDataTreeNode *node = LayoutNode(text, delimiter, false);
    if (!node)
        return std::nullopt;
    TCsvLayout layout;
    // The delimiter is not read back from the node; the key it was found under already holds it.
    layout.Delimiter = delimiter;
    layout.HasHeader = Settings::BankImportHasHeader.Get(node);
    layout.DateColumn = Settings::BankImportDateColumn.Get(node);
    layout.DescriptionColumn = Settings::BankImportDescriptionColumn.Get(node);
    layout.AmountColumn = Settings::BankImportAmountColumn.Get(node);
    layout.DebitColumn = Settings::BankImportDebitColumn.Get(node);
    layout.CreditColumn = Settings::BankImportCreditColumn.Get(node);
    // A stored order outside 0 to 2 is clamped, so it always maps to one of the three date orders.
    layout.DateOrder = TDateOrder(qBound(0, Settings::BankImportDateOrder.Get(node), 2));
    layout.DecimalComma = Settings::BankImportDecimalComma.Get(node);
    return layout;
}

std::optional<TCsvLayout> RememberedCsvLayout(const QString &text)
{
    const char guessed = GuessCsvDelimiter(text);
    // The first delimiter with a remembered layout wins, so a file the user remapped to another
    // delimiter is still found.
    if (auto layout = RememberedCsvLayout(text, guessed))
        return layout;
    for (char delimiter : Delimiters)
        if (delimiter != guessed)
            if (auto layout = RememberedCsvLayout(text, delimiter))
                return layout;
    return std::nullopt;
}

void RememberCsvLayout(const QString &text, const TCsvLayout &layout)
{
    TDataTreeNode *node = LayoutNode(text, layout.Delimiter, true);
    if (!node)
        return;
    // Forgets what the same text had under the other delimiters, so afterwards only this layout is
    // found for it; the node just made is never deleted.
    for (char delimiter : Delimiters)
        if (delimiter != layout.Delimiter)
            if (TDataTreeNode *other = LayoutNode(text, delimiter, false); other && other != node)
                Forget(other);
    Settings::BankImportDelimiter.Set(layout.Delimiter, node);
    Settings::BankImportHasHeader.Set(layout.HasHeader, node);
    Settings::BankImportDateColumn.Set(layout.DateColumn, node);
    Settings::BankImportDescriptionColumn.Set(layout.DescriptionColumn, node);
    Settings::BankImportAmountColumn.Set(layout.AmountColumn, node);
    Settings::BankImportDebitColumn.Set(layout.DebitColumn, node);
    Settings::BankImportCreditColumn.Set(layout.CreditColumn, node);
    Settings::BankImportDateOrder.Set(int(layout.DateOrder), node);
    Settings::BankImportDecimalComma.Set(layout.DecimalComma, node);
}
