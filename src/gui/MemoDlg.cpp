// The message dialog for long texts, see the header.
#include "gui/MemoDlg.h"

#include "foundation/DateTime.h"
#include "foundation/Errors.h"
#include "gui/Messages.h"
#include "ui_MemoDlg.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

// Word goes into the window title and the suggested file name; Icon names the SVG image under
// :/images.
struct TKindInfo
{
    const char *Word;
    const char *Icon;
};

// Indexed by TMemoKind.
const TKindInfo Kinds[] = {
    {"Warning", "warning"},
    {"Error", "error"},
    {"Information", "information"},
    {"Confirmation", "confirmation"},
    {"Message", "information"},
};

// Bit is tested against the requested button set, Caption labels the button, and Answer is what
// clicking it returns.
struct TAnswerButton
{
    QMessageBox::StandardButton Bit;
    const char *Caption;
    QMessageBox::StandardButton Answer;
};

// In the order the buttons appear.
const TAnswerButton AnswerButtonTable[] = {
    {QMessageBox::Yes, "Yes", QMessageBox::Yes},
    {QMessageBox::No, "No", QMessageBox::No},
    {QMessageBox::Ok, "OK", QMessageBox::Ok},
    {QMessageBox::Cancel, "Cancel", QMessageBox::Cancel},
    {QMessageBox::Abort, "Abort", QMessageBox::Abort},
    {QMessageBox::Retry, "Retry", QMessageBox::Retry},
    {QMessageBox::Ignore, "Ignore", QMessageBox::Ignore},
    {MemoAllButton, "All", MemoAllButton},
    {QMessageBox::NoToAll, "No To All", QMessageBox::NoToAll},
    {QMessageBox::YesToAll, "Yes To All", QMessageBox::YesToAll},
    {QMessageBox::Help, "Help", QMessageBox::Ok},
};

const char TextFileFilter[] = "Text Files|*.txt|All Files|*.*";
// Minimum height given to Save and to each answer button alike.
const int ButtonHeight = 25;

// A kind outside the table is shown as a plain message.
const TKindInfo &KindInfo(int kind)
{
    // A negative kind or one above mkMessage uses the last entry; kind 7, for example, reads
    // Kinds[4].
    return Kinds[kind >= mkWarning && kind <= mkMessage ? kind : mkMessage];
}

} // namespace

// The SVG is rendered to fill a transparent pixmap twice the given size.
static QPixmap KindIcon(int kind, const QSize &size)
{
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(QLatin1String(KindInfo(kind).Icon)));
    QPixmap pixmap(size * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

static QString SuggestedName(int kind)
{
    // The entry's address is compared rather than the number, so out-of-range kinds also get the
    // plain name. An error gets "Tallowby Error Message " followed by the formatted current time
    // and ".txt".
    if (&KindInfo(kind) == &Kinds[mkMessage])
        return QStringLiteral("Tallowby Message.txt");
    return QStringLiteral("Tallowby %1 Message %2.txt")
        .arg(QLatin1String(KindInfo(kind).Word), FormatDateTime(QStringLiteral("dd-mm-yy hh-nn"), Now()));
}

QMessageBox::StandardButton ShowMemoDialog(const QString &title, const QString &text, int kind,
                                           QMessageBox::StandardButtons buttons)
{
    // With a responder installed, no dialog is built and the responder's answer is returned as it
    // is.
    if (TMessageResponder *responder = MessageResponder())
        return responder->Memo(title, text, kind, buttons);
    TfmMemoDlg dialog(title, text, kind, buttons, DialogParent());
    // Closing with the close box leaves m_answer at its initial Cancel.
    dialog.exec();
    return dialog.Answer();
}

TfmMemoDlg::TfmMemoDlg(const QString &title, const QString &text, int kind,
                       QMessageBox::StandardButtons buttons, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfmMemoDlg)
{
    ui->setupUi(this);
    // A white window colour with background filling paints the whole dialog white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    setWindowTitle(title + QStringLiteral(" - ") + QLatin1String(KindInfo(kind).Word));
    ui->Memo->setPlainText(text);
    ui->Image->setPixmap(KindIcon(kind, ui->Image->size()));
    ui->btnSave->setMinimumHeight(ButtonHeight);
    // Buttons are added in table order, whatever the order of the flags. Yes|No|Help gives Yes,
    // No, Help, and Help answers Ok.
    for (const TAnswerButton &button : AnswerButtonTable)
        if (buttons.testFlag(button.Bit))
            AddAnswerButton(QLatin1String(button.Caption), button.Answer);
    // Worked out once here, so the time in the name is when the dialog was made, not when Save is
    // clicked.
    m_suggestedFileName = SuggestedName(kind);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfmMemoDlg::btnSaveClick);
}

TfmMemoDlg::~TfmMemoDlg()
{
    delete ui;
}

QMessageBox::StandardButton TfmMemoDlg::Answer() const
{
    return m_answer;
}

QString TfmMemoDlg::SuggestedFileName() const
{
    return m_suggestedFileName;
}

QList<QPushButton *> TfmMemoDlg::AnswerButtons() const
{
    return m_answerButtons;
}

void TfmMemoDlg::AddAnswerButton(const QString &caption, QMessageBox::StandardButton answer)
{
    // The button panel owns the button, so it is deleted with the dialog.
    auto *button = new QPushButton(caption, ui->pnlButtons);
    button->setMinimumHeight(ButtonHeight);
    // After Save and the buttons before it, ahead of the closing spacer.
    ui->layButtons->insertWidget(ui->layButtons->count() - 1, button);
    m_answerButtons << button;
    // The answer is captured by value per button; accept() then closes the modal loop in
    // ShowMemoDialog.
    connect(button, &QPushButton::clicked, this, [this, answer] {
        m_answer = answer;
        accept();
    });
}

void TfmMemoDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first answer button once the dialog is shown, so the keyboard acts on it;
    // with no answer buttons it stays where the form put it.
    if (!m_answerButtons.isEmpty())
        m_answerButtons.constFirst()->setFocus();
}

void TfmMemoDlg::btnSaveClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Save Message"), m_suggestedFileName,
                                             QLatin1String(TextFileFilter), QStringLiteral("txt"));
    // An empty name means the Save dialog was cancelled; nothing is written.
    if (fileName.isEmpty())
        return;
    QString text = ui->Memo->toPlainText();
    // A newline is added only to non-empty text that lacks one at the end, so empty text gives an
    // empty file.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray content = text.toUtf8();
    QSaveFile file(fileName);
    // QSaveFile writes a temporary file and replaces the target only on commit(), so a failed
    // open, a short write or a failed commit leaves an existing file as it was and throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw EFileError(QStringLiteral("Could not write the file %1: %2").arg(fileName, file.errorString()));
}
