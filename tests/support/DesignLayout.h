#pragma once
// The game window's controls as laid out at the design size, in twips.
#include "game/Types.h"

#include <QList>
#include <QString>

namespace testsupport {

struct ControlRect {
    QString name;
    int left, top, width, height;
};

inline QList<ControlRect> designLayout()
{
    QList<ControlRect> list{
        {"cmdNew", 120, 4080, 1215, 495},
        {"cmdShuffle", 1440, 4080, 1215, 495},
        {"cmdQuit", 2760, 4080, 1215, 495},
        {"cmdAces", 4080, 4080, 1215, 495},
        {"lblThrows", 5400, 4080, 3855, 495},
        {"Image1_52", 9960, 4200, 480, 480},
        {"AutoResizer1", 9600, 4200, 255, 375},
    };
    for (int i = 0; i < kSlots; ++i)
        list.push_back({QStringLiteral("Image1_%1").arg(i), 100 + 800 * (i % 13), 100 + 1000 * (i / 13), 700, 900});
    return list;
}

} // namespace testsupport
