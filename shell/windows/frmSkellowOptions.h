#pragma once

#include "cards/CardCodes.h"
#include "shell/game/GameChoices.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Card;
class PictureBox;
class PictureBuilder;
class PictureSurface;
class QLabel;
class QPushButton;
class QStyle;
class SpokenSlider;

// The first window of a run: the player picks card size, back design, card order, face
// direction, layout and deck type, sees the size and the back previewed, and plays or exits.
// A dialog shown as an ordinary window, so that Enter plays and Esc exits.
class frmSkellowOptions : public QDialog {
    Q_OBJECT
public:
    using StartGame = std::function<void(const GameChoices& choices)>;

    explicit frmSkellowOptions(QWidget* parent = nullptr);
    ~frmSkellowOptions() override;

    // What Play calls with the choices; the game's set-up unless replaced.
    void setStartGame(StartGame start) { startGame_ = std::move(start); }

    FaceDir chosenFaceDir() const { return chosenFaceDir_; }
    DeckType chosenDckType() const { return chosenDckType_; }
    SortOrder chosenSortOrder() const { return chosenSortOrder_; }
    bool chosenInPile() const { return chosenInPile_; }
    // The choices as they stand: the previews' size and back design, and the four kept here.
    GameChoices choices() const;

public slots:
    // Esc presses Exit.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using TabOrder = std::vector<QWidget*>;
    // The controls of each frame, and the buttons, each put in its place in the tab order.
    void createControls();
    void createCardSize(TabOrder& tabOrder);
    void createBackDesign(TabOrder& tabOrder);
    void createCardOrder(TabOrder& tabOrder);
    void createFaceDirAndLayout(TabOrder& tabOrder);
    void createDeckType(TabOrder& tabOrder);
    void createButtons(TabOrder& tabOrder);
    void load();
    void cardSizeChosen(CardSize size);
    void backDesignChosen();
    void describeSizePreview();
    void describeBackDesign();
    void deckTypeChosen(const QString& description, DeckType dckType);
    // Has the previews' pictures built on another thread while the controls are made.
    void buildPreviewsAhead();
    // Has the pictures the table will show with the choices as they stand built meanwhile.
    void lookAhead();
    void play();
    void exit();
    // Puts the card in the middle of its preview surface, its size already set.
    static void centrePreview(Card& preview, const PictureSurface& surface);

    // The frames' style: theirs alone, over the application's.
    QStyle* frameStyle_;
    PictureBox* pctCardSize_ = nullptr;
    PictureBox* pctBackDesign_ = nullptr;
    SpokenSlider* sldBackDesign_ = nullptr;
    QLabel* lblDeckDescription_ = nullptr;
    QPushButton* cmdExit_ = nullptr;

    // The previews hold the chosen size and back design; the rest is kept here.
    std::shared_ptr<Card> sizePreview_;
    std::shared_ptr<Card> backPreview_;
    FaceDir chosenFaceDir_ = FaceDir::Up;
    DeckType chosenDckType_ = DeckType::Standard;
    SortOrder chosenSortOrder_ = SortOrder::Natural;
    bool chosenInPile_ = false;

    StartGame startGame_;
    // Builds the previews' pictures, then, from the first paint on, the table's, while the
    // player chooses.
    std::unique_ptr<PictureBuilder> builder_;
    // The look-ahead waits for the dialog's first paint.
    bool paintedOnce_ = false;
};
