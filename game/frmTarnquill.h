#pragma once
#include "game/CellDrag.h"
#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/Random.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class AutoResizer;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TableCell;

// The game window: the table of 52 cells, the four buttons, the deal label and the menus.
// It holds the game's state and hands every action to the rules.
class frmTarnquill : public QMainWindow, private GameView {
    Q_OBJECT
public:
    // The one game window of the run, loaded (constructed and Load run) on first use.
    static frmTarnquill* instance();
    static bool isLoaded();
    // Loads the game window with its own source of randomness (tests script the deals).
    static frmTarnquill* load(std::unique_ptr<RandomSource> random);

    ~frmTarnquill() override;

    // Operations other windows call.
    Integer RandomInt(const Integer& intLoVal, const Integer& intHiVal) { return m_rules.RandomInt(intLoVal, intHiVal); }
    void SubSeq(Integer i) { m_rules.SubSeq(i); }
    void subRank() { m_rules.subRank(); }
    void cmdNew_Click() { m_rules.cmdNew_Click(); }
    const QString& strMessage() const { return m_state.strMessage; }
    void setStrMessage(const QString& text) { m_state.strMessage = text; }

    // The game's state and the rules, for tests and tools that inspect a running game.
    const GameState& state() const { return m_state; }
    GameState& state() { return m_state; }
    GameRules& rules() { return m_rules; }
    TableCell* cell(int index) const { return Image1[index]; }

    static constexpr QSize kClientTwips{10605, 4995};

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmTarnquill(std::unique_ptr<RandomSource> random);
    void buildMenus();
    void buildControls();

    // Event handlers.
    void Form_Load();
    void Form_Unload(Integer& cancel);
    void cmdShuffle_Click();
    void cmdQuit_Click();
    void cmdAces_Click();
    void mnuGameNew_Click();
    void mnuGameQuit_Click();
    void mnuHelpAbout_Click();
    void mnuHelpGamePlay_Click();
    void Image1_MouseDown(Integer index, Integer button, Integer shift, float x, float y);
    void Image1_DragOver(Integer index, Integer state);
    void Image1_DragDrop(Integer index);

    // GameView
    void setCellPicture(Integer slot, Integer card) override;
    void setDealCaption(const QString& caption) override;
    void showDealLabel() override;
    void setButtonEnabled(Button button, bool enabled) override;
    void showMessage(const QString& text, const QString& caption) override;

    GameState m_state;
    std::unique_ptr<RandomSource> m_random;
    GameRules m_rules;

    QWidget* m_table = nullptr;  // the client area below the menu bar
    CellDrag* m_drag = nullptr;
    std::array<TableCell*, kSlots + 1> Image1{};
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdShuffle = nullptr;
    QPushButton* cmdQuit = nullptr;
    QPushButton* cmdAces = nullptr;
    QLabel* lblThrows = nullptr;
    AutoResizer* AutoResizer1 = nullptr;
    QMenu* mnuGame = nullptr;
    QAction* mnuGameNew = nullptr;
    QAction* mnuGameQuit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuHelpGamePlay = nullptr;

    static QPointer<frmTarnquill> s_instance;
};
