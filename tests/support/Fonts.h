#pragma once
// The faces the window tests measure text with. Label sizes, line breaks and the room
// between labels are checked in pixels, so they hold only with the faces the set-up
// installs: Liberation Sans for "Arial" (fonts-liberation2) and DejaVu Sans as the
// default face (fonts-dejavu-core).
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QString>

namespace testsupport {

// Empty when the expected faces are in use, else what is used instead.
inline QString testFontsFault()
{
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    const QString plain = QFontInfo(QApplication::font()).family();
    QString fault;
    if (arial != QLatin1String("Liberation Sans"))
        fault += QStringLiteral("\"Arial\" is drawn in %1, not Liberation Sans (fonts-liberation2). ").arg(arial);
    if (plain != QLatin1String("DejaVu Sans"))
        fault += QStringLiteral("The default face is %1, not DejaVu Sans (fonts-dejavu-core). ").arg(plain);
    return fault.trimmed();
}

} // namespace testsupport

// Skips a test whose figures need the set-up's fonts, saying which faces were found.
#define SKIP_WITHOUT_TEST_FONTS()                                                        \
    do {                                                                                 \
        const QString fontsFault_ = testsupport::testFontsFault();                      \
        if (!fontsFault_.isEmpty())                                                      \
            QSKIP(qPrintable(QStringLiteral("needs the set-up's fonts: ") + fontsFault_)); \
    } while (false)
