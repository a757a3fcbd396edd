/*
 * Builds a push button placed in twips and never a default button, then clicks it when Return or
 * Enter is pressed, passing every other key to QPushButton.
 */
#include "game/CommandButton.h"

#include "game/Twips.h"

#include <QKeyEvent>

CommandButton::CommandButton(const char* name, const char* caption, QRect twipsRect, QWidget* parent)
    : QPushButton(QString::fromUtf8(caption), parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning here keeps QPushButton from also handling the key.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
