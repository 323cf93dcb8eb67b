// Case- and accent-blind text search, see the header.
#include "persistence/TextSearch.h"

#include "foundation/Errors.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// True when no byte has its high bit set. Every byte of a multi-byte UTF-8 sequence has that bit
// set, so such text is plain ASCII. An empty text counts as ASCII.
bool IsAscii(const unsigned char *text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] & 0x80)
            return false;
    return true;
}

// Only A to Z are shifted. The needle is compared as given, so it must already be lower case,
// which a folded needle is.
unsigned char AsciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Whether the ASCII text holds the lower-case needle, letter case ignored.
bool AsciiContains(const unsigned char *text, int length, const unsigned char *needle, int needleLength)
{
    // Tries every start position that leaves room for the whole needle. For "Cafe Rio" and "rio",
    // start 5 matches. An empty needle matches at start 0.
    for (int start = 0; start + needleLength <= length; ++start) {
        int matched = 0;
        while (matched < needleLength && AsciiLower(text[start + matched]) == needle[matched])
            ++matched;
        if (matched == needleLength)
            return true;
    }
    return false;
}

// The SQL function. The argument count is ignored because it is registered with exactly two.
// Either argument NULL gives 0. The byte counts are read after the text so that they measure the
// UTF-8 form.
void FoldedContains(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *text = sqlite3_value_text(arguments[0]);
    const auto *needle = sqlite3_value_text(arguments[1]);
    if (!text || !needle) {
        sqlite3_result_int(context, 0);
        return;
    }
    const int length = sqlite3_value_bytes(arguments[0]);
    const int needleLength = sqlite3_value_bytes(arguments[1]);
    // Folding ASCII only lowers A to Z, so the byte comparison gives the same answer that
    // FoldedText would.
    if (IsAscii(text, length)) {
        // A needle with other letters cannot be inside plain ASCII.
        const bool found = IsAscii(needle, needleLength) && AsciiContains(text, length, needle, needleLength);
        sqlite3_result_int(context, found);
        return;
    }
    // Only the text is folded here. The needle is compared as passed.
    const QString folded = FoldedText(QString::fromUtf8(reinterpret_cast<const char *>(text), length));
    const QString wanted = QString::fromUtf8(reinterpret_cast<const char *>(needle), needleLength);
    sqlite3_result_int(context, folded.contains(wanted));
}

} // namespace

// Compatibility decomposition splits "é" into "e" plus a combining accent and breaks forms such as
// the "ﬁ" ligature into "fi". Dropping the three mark categories then removes the accents before
// case folding.
QString FoldedText(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
            category != QChar::Mark_Enclosing)
            result += c;
    }
    return result.toCaseFolded();
}

void RegisterTextSearch(sqlite3 *handle)
{
    // DETERMINISTIC lets SQLite reuse a result for the same arguments. INNOCUOUS allows the
    // function in views and triggers.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function(handle, "folded_contains", 2, flags, nullptr, FoldedContains, nullptr, nullptr) !=
        SQLITE_OK)
        throw EDatabaseError(QStringLiteral("The database cannot be searched: the search function could not be "
                                            "added. Close the program and open it again."),
                             QString::fromUtf8(sqlite3_errmsg(handle)));
}
