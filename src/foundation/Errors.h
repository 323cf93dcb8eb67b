// Exception classes of the lower layers. Each carries a message meant for the
// user; windows let them reach the application object, which shows the text
// in an error box (EAbort excepted: the user has already been told).
#pragma once

#include <QString>
#include <stdexcept>

class EQuenbyError : public std::runtime_error
{
public:
    explicit EQuenbyError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

#define QUENBY_DECLARE_ERROR(Name)                                              \
    class Name : public EQuenbyError                                            \
    {                                                                           \
    public:                                                                     \
        explicit Name(const QString &message) : EQuenbyError(message) {}        \
    };

// Text that is not a valid date or number.
QUENBY_DECLARE_ERROR(EConvertError)
// A file that cannot be read or written; the message names the file and why.
QUENBY_DECLARE_ERROR(EFileError)
// A failure of the database engine; the message names the database or table.
QUENBY_DECLARE_ERROR(EDatabaseError)
// An index outside the bounds of a list.
QUENBY_DECLARE_ERROR(EListError)
// Ends the current operation without another message box.
QUENBY_DECLARE_ERROR(EAbort)

#undef QUENBY_DECLARE_ERROR
