#pragma once
#include <QPushButton>

// A command button as the game's windows use them: placed in twips, never a default or
// cancel button, and pressed by Enter as well as Space while it has the focus (a plain
// QPushButton takes Enter only when it is a default button).
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const char* name, const char* caption, QRect twipsRect, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
