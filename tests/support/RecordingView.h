#pragma once
// A GameView that records what the rules show, so the rules run with no window.
#include "game/GameRules.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace testsupport {

class RecordingView : public GameView {
public:
    struct Message {
        QString text;
        QString caption;
    };

    RecordingView() { pictures.fill(kNoCard); }

    // Last picture given to each cell 0..51 (kNoCard until one is given; kGap for the gap look).
    std::array<Integer, kSlots> pictures{};
    int pictureWrites = 0;
    QString dealCaption;
    bool dealLabelVisible = false;
    // New, Shuffle, Aces as the game window's Load leaves them.
    bool newEnabled = true;
    bool shuffleEnabled = false;
    bool acesEnabled = false;
    std::vector<Message> messages;
    // Runs while the "modal box" is open, before showMessage returns.
    std::function<void(const Message&)> onMessage;

    void setCellPicture(Integer slot, Integer card) override
    {
        pictures[slot] = card;
        ++pictureWrites;
    }
    void setDealCaption(const QString& caption) override { dealCaption = caption; }
    void showDealLabel() override { dealLabelVisible = true; }
    void setButtonEnabled(Button button, bool enabled) override
    {
        switch (button) {
        case Button::New: newEnabled = enabled; break;
        case Button::Shuffle: shuffleEnabled = enabled; break;
        case Button::Aces: acesEnabled = enabled; break;
        }
    }
    void showMessage(const QString& text, const QString& caption) override
    {
        messages.push_back({text, caption});
        if (onMessage)
            onMessage(messages.back());
    }
};

// Ignores everything: for loops of many deals where only the state matters.
class NullView : public GameView {
public:
    void setCellPicture(Integer, Integer) override {}
    void setDealCaption(const QString&) override {}
    void showDealLabel() override {}
    void setButtonEnabled(Button, bool) override {}
    void showMessage(const QString&, const QString&) override {}
};

} // namespace testsupport
