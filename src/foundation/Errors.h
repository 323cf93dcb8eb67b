// Exception classes of the lower layers. Each carries a message meant for the
// user; windows let them reach the application object, which shows the text
// in an error box (EAbort excepted: the user has already been told). A detail
// text, when there is one, holds what only a technician needs (the engine's
// own words, the statement that failed); the box shows it on request.
#pragma once

#include <QString>
#include <stdexcept>

class EQuenbyError : public std::runtime_error
{
public:
    explicit EQuenbyError(const QString &message, const QString &detail = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

#define QUENBY_DECLARE_ERROR(Name)                                                \
    class Name : public EQuenbyError                                              \
    {                                                                             \
    public:                                                                       \
        explicit Name(const QString &message, const QString &detail = QString())  \
            : EQuenbyError(message, detail) {}                                    \
    };

// Text that is not a valid date or number.
QUENBY_DECLARE_ERROR(EConvertError)
// A file that cannot be read or written; the message names the file and why.
QUENBY_DECLARE_ERROR(EFileError)
// A failure of the database engine; the message says in words what happened
// and what to do, the detail gives the engine's reason and the statement.
QUENBY_DECLARE_ERROR(EDatabaseError)
// An index outside the bounds of a list.
QUENBY_DECLARE_ERROR(EListError)
// Ends the current operation without another message box.
QUENBY_DECLARE_ERROR(EAbort)

#undef QUENBY_DECLARE_ERROR
