// The bytes of a PDF file: numbered objects written one after another into a
// device, streams deflated, and at the end the cross-reference table and
// trailer. Numbers can be taken before their objects are written, so an
// object may refer to one that comes later.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

class TPdfFile
{
public:
    // Throws EFileError when the device fails; fileName names it then.
    TPdfFile(QIODevice &device, const QString &fileName);

    int NewObject();
    // "n 0 R" of an object.
    static QByteArray Reference(int number);

    void WriteObject(int number, const QByteArray &body);
    // A stream object; dictionary holds the entries besides /Length and
    // /Filter. Deflated unless raw.
    void WriteStream(int number, const QByteArray &dictionary, const QByteArray &data, bool raw = false);

    // The cross-reference table and trailer; the file is complete after it.
    void Finish(int root, int info);

private:
    void Write(const QByteArray &bytes);
    void Flush();

    QIODevice &m_device;
    QString m_fileName;
    QByteArray m_buffer;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // by object number - 1
};

// Deflates data at the level content streams are written with.
QByteArray Deflate(const QByteArray &data);

// The PDF text string of text (UTF-16 with a byte order mark, in hex).
QByteArray PdfText(const QString &text);
