#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

// Mends the character maps of a PDF written by QPdfWriter so that its text copies and
// searches as the characters that were printed.
//
// QPdfWriter names each embedded glyph after the lowest character the font maps to it. CJK
// fonts draw many common characters with the glyph of a radical (一 and ⼀, 页 and ⻚), and
// the space with the glyph of the tab, so extracted text would show radicals and tabs. The
// repair rewrites such names in the fonts' ToUnicode maps to the ordinary character the
// font also maps to that glyph, and rebuilds the cross-reference table. A file it does not
// understand is returned unchanged.
class TPdfTextRepair
{
public:
    // Characters to name differently, learnt from the fonts of the given families and the
    // default Chinese font.
    static QHash<ushort, ushort> Replacements(const QStringList& families);
    static QByteArray Repair(const QByteArray& pdf, const QHash<ushort, ushort>& replacements);
};
