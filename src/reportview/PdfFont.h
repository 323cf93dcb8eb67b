// One font face of a PDF file: the glyphs the pages use and the characters
// they stand for, written at the end as a Type 0 font with Identity-H
// encoding over the face's TrueType outlines, subset to those glyphs, with
// a ToUnicode map so that the text can be searched and copied.
#pragma once

#include "foundation/Errors.h"
#include "reportview/TrueTypeFace.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <vector>

class QGlyphRun;
class TPdfFile;

// A face the writer cannot embed (one without TrueType outlines).
class EFontNotEmbeddable : public EQuenbyError
{
public:
    using EQuenbyError::EQuenbyError;
};

class TPdfFont
{
public:
    // The face of raw, known in the pages' resources as name and written as
    // the object number. Throws EFontNotEmbeddable.
    TPdfFont(const QRawFont &raw, const QByteArray &name, int number);

    const QByteArray &Name() const { return m_name; }
    int Number() const { return m_number; }
    // The advance the viewer gives the glyph, in thousandths of the font size.
    double Width(quint32 glyph) const;

    // Notes the glyphs of run, drawn for text.
    void Use(const QGlyphRun &run, const QString &text);

    void Write(TPdfFile &file) const;

private:
    QByteArray BaseFont() const;
    QByteArray Widths() const;
    QByteArray ToUnicode() const;

    QRawFont m_raw;
    TTrueTypeFace m_face;
    QByteArray m_name;
    int m_number;
    std::vector<bool> m_used;       // by glyph
    std::vector<QString> m_unicode; // by glyph, the characters it shows
};
