// The elements of the Card 120 board, built from the board's data.
#include "games/stepped/c120_board.h"

#include "games/stepped/c120_layout.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

namespace games::stepped::c120 {

namespace {

using ui::theme::GroupArt;
namespace L = layout;

const QColor kRedInk{0xff, 0x9e, 0xac};
const QColor kRankAccent{0x8a, 0x6a, 0x1c};
const QColor kBlackAccent{0x3c, 0x44, 0x78};

// Left edge of one of the twelve columns, counted from 0. Cells, singles and the groups above them
// all use it, which keeps them aligned.
qreal columnLeft(int bahar)
{
    return L::kGridLeft + bahar * L::kPitchX;
}
// The ten rows stand in two blocks of five, each with its own top. Row 7 is in the second block,
// two pitches below kRowsBTop.
qreal rowTop(int andar)
{
    return (andar < 5 ? L::kRowsATop : L::kRowsBTop) + (andar % 5) * L::kPitchY;
}

scene::TextField *text(QGraphicsItem *parent, const QString &name, const QRectF &at, int pixels, QColor colour,
                       Qt::Alignment align = Qt::AlignCenter)
{
    // The field starts with no text; fixed captions are given theirs by the caller.
    return ui::theme::label(parent, name, at, QString(), pixels, colour, true, align);
}

// Where a group of the list lies and how it looks.
struct Placement {
    QRectF at;
    GroupArt art;
    QString label;
    QColor accent;
};

// Maps a place in the list of groups to its rectangle and look: 0 to 11 cards, 12 to 35 halves, 36
// to 45 codes, 46 to 54 buttons, 55 and 56 families. The ranges have to follow the order of
// groups(), since buildGroups joins the two by index alone.
Placement placementOf(int index)
{
    const QSizeF cell = L::kCell;
    if (index < 12)
        return {QRectF(columnLeft(index), L::kCardTop, cell.width(), L::kCardHeight), GroupArt::Card, baharCard(index),
                ui::theme::kGold};
    if (index < 36) {
        // 12 to 23 are the A halves and 24 to 35 the B halves. The remainder by 12 gives the
        // column in both runs, so 30 is the B half of column 6.
        const bool a = index < 24;
        return {QRectF(columnLeft(index % 12), a ? L::kHalfATop : L::kHalfBTop, cell.width(), L::kHalfHeight),
                GroupArt::Half, a ? QStringLiteral("A") : QStringLiteral("B"),
                ui::theme::familyColour(a ? u'A' : u'B')};
    }
    if (index < 46) {
        const int andar = index - 36;
        return {QRectF(L::kCodeLeft, rowTop(andar), L::kCodeWidth, cell.height()), GroupArt::Code, andarCode(andar),
                ui::theme::familyColour(andarCode(andar)[0])};
    }
    // Six buttons with five gaps of 6 fill the width from kCodeLeft to the right edge of the last
    // column. If that span were 630, each button would be 100 wide and place 2 would start 212
    // from the left.
    const qreal suitWidth = (columnLeft(11) + cell.width() - L::kCodeLeft - 5 * 6) / 6;
    auto suitButton = [&](int place, const QString &label, QColor accent) {
        return Placement{QRectF(L::kCodeLeft + place * (suitWidth + 6), L::kSuitTop, suitWidth, L::kSuitHeight),
                         GroupArt::Button, label, accent};
    };
    switch (index) {
    case 46:
        return suitButton(0, QStringLiteral("ALL \u2663"), kBlackAccent);
    case 47:
        return suitButton(1, QStringLiteral("ALL \u2666"), ui::theme::kCrimson);
    case 48:
        return suitButton(2, QStringLiteral("ALL \u2660"), kBlackAccent);
    case 49:
        return suitButton(3, QStringLiteral("ALL \u2665"), ui::theme::kCrimson);
    // 53 and 54 come after the ranks in the list but share the row of the suits, in its last two
    // places.
    case 53:
        return suitButton(4, QStringLiteral("BLACK"), kBlackAccent);
    case 54:
        return suitButton(5, QStringLiteral("RED"), ui::theme::kCrimson);
    case 50:
    case 51:
    case 52: {
        // Each rank button spans four columns less a gap of 2: index 51 gives rank 1, which starts
        // at column 4 and ends within column 7.
        const int rank = index - 50;
        static const char *names[] = {"JACKS", "QUEENS", "KINGS"};
        return {QRectF(columnLeft(rank * 4), L::kRankTop, 4 * L::kPitchX - 2, L::kRankHeight), GroupArt::Button,
                QString::fromLatin1(names[rank]), kRankAccent};
    }
    default:
        break;
    }
    // Only 55 and 56 are left for the list's 57 groups; an index beyond them would also be placed
    // as family B. The height is four pitches plus one cell, which covers the five rows of a
    // block.
    const bool a = index == 55;
    return {QRectF(L::kFamilyLeft, a ? L::kRowsATop : L::kRowsBTop, L::kFamilyWidth, 4 * L::kPitchY + cell.height()),
            GroupArt::Family, a ? QStringLiteral("A") : QStringLiteral("B"), ui::theme::familyColour(a ? u'A' : u'B')};
}

} // namespace

// The name has two fields because its place depends on the look: cardTxt fills the whole cell
// while it is empty, name_txt takes the label strip once a stake needs the rest. The constructor
// sets no name; the text appears with the first drawEmpty or drawStaked.
PairCell::PairCell(QGraphicsItem *parent, const QString &name, QSizeF size, QColor ink)
    : ui::BetCell(parent, name, size), cardTxt(new scene::TextField(this, QStringLiteral("cardTxt"), size)),
      name_txt(
          new scene::TextField(this, QStringLiteral("name_txt"), ui::theme::cellLabelRect(QRectF({}, size)).size()))
{
    // The field inherited from BetCell stays hidden here, as a pair cell shows its name in the two
    // fields of its own. SingleCell does use it.
    no_txt->setVisible(false);
    cardTxt->setAlignment(Qt::AlignCenter);
    cardTxt->setColor(ink);
    cardTxt->setFont(ui::theme::font(10, true));
    const QRectF label = ui::theme::cellLabelRect(QRectF({}, size));
    name_txt->setPos(label.topLeft());
    name_txt->setAlignment(Qt::AlignCenter);
    name_txt->setColor(ui::theme::kIvory);
    name_txt->setFont(ui::theme::font(9, true));
    name_txt->setVisible(false);
    const QRectF chip = ui::theme::cellChipRect(QRectF({}, size));
    value_txt->setPos(chip.topLeft());
    value_txt->setSize(chip.size());
    value_txt->setFont(ui::theme::font(10, true));
    // A text that accepts no mouse buttons lets the press through to the cell beneath, where the
    // handlers are.
    for (scene::TextField *t : {cardTxt, name_txt})
        t->setAcceptedMouseButtons(Qt::NoButton);
}

void PairCell::drawEmpty()
{
    // Look and visible fields have to change together, since each look leaves room for its own
    // texts only. drawStaked reverses every switch made here.
    setLook(1);
    cardTxt->setText(string_no);
    cardTxt->setVisible(true);
    name_txt->setVisible(false);
    value_txt->setVisible(false);
}

void PairCell::drawStaked()
{
    setLook(2);
    // Name and stake are copied at the moment of drawing, so a change to string_no or value shows
    // only after another draw call.
    name_txt->setText(string_no);
    name_txt->setVisible(true);
    cardTxt->setVisible(false);
    value_txt->setText(ui::plainNumber(value));
    value_txt->setVisible(true);
}

SingleCell::SingleCell(QGraphicsItem *parent, const QString &name, QSizeF size) : ui::BetCell(parent, name, size)
{
    // Caption and chip are measured from a rectangle at the origin because child positions are
    // relative to the cell.
    const QRectF r({}, size);
    const QRectF caption = ui::theme::singleCaptionRect(r);
    no_txt->setPos(caption.topLeft());
    no_txt->setSize(caption.size());
    no_txt->setFont(ui::theme::font(10, true));
    no_txt->setColor(ui::theme::kMuted.lighter(130));
    const QRectF chip = ui::theme::singleChipRect(r);
    value_txt->setPos(chip.topLeft());
    value_txt->setSize(chip.size());
    value_txt->setFont(ui::theme::font(10, true));
}

void SingleCell::drawEmpty()
{
    setLook(1);
    // The code is written again at each draw, so nameId has to be set before the call. It stays
    // visible in both looks, and only the stake is switched.
    no_txt->setText(nameId);
    value_txt->setVisible(false);
}

void SingleCell::drawStaked()
{
    setLook(2);
    no_txt->setText(nameId);
    value_txt->setText(ui::plainNumber(value));
    value_txt->setVisible(true);
}

Group::Group(QGraphicsItem *parent, const QString &name, QSizeF size, int index, ui::theme::GroupArt art)
    : ui::BetGroup(parent, name, size, index), value_txt(new scene::TextField(this, QStringLiteral("value_txt")))
{
    // The chip's place depends on the kind of group, so the art that the painter gets must be the
    // same one that is passed here.
    const QRectF chip = ui::theme::groupChipRect(art, QRectF({}, size));
    value_txt->setPos(chip.topLeft());
    value_txt->setSize(chip.size());
    value_txt->setAlignment(Qt::AlignCenter);
    value_txt->setColor(ui::theme::kNight);
    // The font takes four fifths of the chip's height, cut to a whole number and held between 8
    // and 11: a chip 12 high gives 9, one 20 high gives 11 and one 8 high gives 8.
    value_txt->setFont(ui::theme::font(std::clamp(int(chip.height() * 0.8), 8, 11), true));
    value_txt->setAcceptedMouseButtons(Qt::NoButton);
    value_txt->setVisible(false);
}

void Group::drawEmpty()
{
    // The old figure stays in the hidden field; drawStaked replaces it before showing the field
    // again.
    setLook(1);
    value_txt->setVisible(false);
}

void Group::drawStaked()
{
    setLook(2);
    value_txt->setText(ui::plainNumber(value));
    value_txt->setVisible(true);
}

void Board::build(scene::Element &parent, scene::TextField *balance)
{
    // All parts hang under this one element, so they move and hide with it, and the Qt parent item
    // owns them; the board keeps plain pointers.
    auto *board = new scene::Element(&parent, QStringLiteral("card120_board"), parent.size());
    buildGrid(*board);
    // This step appends to groups_, so a second build would leave 114 entries there, with the
    // indexes still pointing at the first set.
    buildGroups(*board);
    buildControls(*board);
    balanceText_ = balance;
}

void Board::buildGrid(scene::Element &parent)
{
    cardNames120 = games::stepped::c120::cardNames120();
    for (int i = 0; i < kPairs; ++i) {
        // The index runs along the rows: pt37 is 37 / 12 = row 3 and 37 % 12 = column 1. The
        // names, the stakes sent and the members of groups count cells in the same order.
        const int andar = i / kBaharCards, bahar = i % kBaharCards;
        const QString card = baharCard(bahar);
        // The second character of a bahar card is its suit, which sets the ink; the first
        // character of the row's code is its family, which sets the painter's colour below.
        const bool red = ui::theme::isRedSuit(card[1]);
        auto *c = new PairCell(&parent, QStringLiteral("pt%1").arg(i), L::kCell, red ? kRedInk : ui::theme::kIvory);
        c->setPos(columnLeft(bahar), rowTop(andar));
        c->setPainter(ui::theme::pairCellPainter(ui::theme::familyColour(andarCode(andar)[0])));
        c->string_no = cardNames120[i];
        pairs_[i] = c;
    }
    text(&parent, QStringLiteral("card120_single_caption"), QRectF(L::kFamilyLeft, L::kSingleTop, 70, L::kSingleHeight),
         12, ui::theme::kMuted)
        ->setText(QStringLiteral("SINGLE\nCARD"));
    for (int j = 0; j < kBaharCards; ++j) {
        auto *c = new SingleCell(&parent, QStringLiteral("pts%1").arg(j), QSizeF(L::kCell.width(), L::kSingleHeight));
        c->setPos(columnLeft(j), L::kSingleTop);
        c->setPainter(ui::theme::singleCardPainter(baharCard(j)));
        c->nameId = baharCard(j);
        singles_[j] = c;
    }
}

void Board::buildGroups(scene::Element &parent)
{
    const auto &specs = groups();
    for (int g = 0; g < kGroups; ++g) {
        // Name and index come from the list and the rectangle from placementOf, so the number g is
        // all that ties them together. The member cells are not linked here but in setup.
        const Placement place = placementOf(g);
        auto *group = new Group(&parent, specs[g].name, place.at.size(), g, place.art);
        group->setPos(place.at.topLeft());
        group->setPainter(ui::theme::groupPainter(place.art, place.label, place.accent));
        groups_.push_back(group);
    }
}

void Board::buildControls(scene::Element &parent)
{
    const QColor blue(0x1f, 0x7d, 0xa8);
    buyBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("Btn_Bet_120"), QStringLiteral("BUY"), L::kBuy,
                                      ui::theme::kEmerald);
    doubleBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("DoubleUp_120"), QStringLiteral("DOUBLE UP"),
                                         L::kDoubleUp, blue);
    previousBtn_ =
        ui::theme::stakeControl(&parent, QStringLiteral("Btn_Repeat_120"), QStringLiteral("REPEAT"), L::kRepeat, blue);
    clearBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("Btn_Clear_120"), QStringLiteral("CLEAR"), L::kClear,
                                        QColor(0x5a, 0x3f, 0x9e));
    random_ = ui::theme::stakeControl(&parent, QStringLiteral("Btn_LP_120"), QStringLiteral("LUCKY PICK"),
                                      L::kLuckyPick, QColor(0xb0, 0x5a, 0x16));
    // The controls start in the look of a locked board, and as they have no handlers yet they do
    // nothing until add_card120_betting.
    for (scene::Element *e : {buyBtn_, doubleBtn_, previousBtn_, clearBtn_, random_})
        e->setLook(2);

    totalText_ = ui::theme::readout(&parent, QStringLiteral("card120_total_bet_txt"), QStringLiteral("TOTAL BET"),
                                    L::kTotal, ui::theme::accentOf(ui::theme::StakeKind::Double));
    winText_ = ui::theme::readout(&parent, QStringLiteral("card120_total_win_txt"), QStringLiteral("WIN"), L::kWin,
                                  ui::theme::kEmerald);
    winText_->setColor(ui::theme::kGold);
    info_ = text(&parent, QStringLiteral("card120_info_txt"), QRectF(L::kFamilyLeft, L::kInfoTop, 536, 34), 18,
                 ui::theme::kGold);

    text(&parent, QStringLiteral("card120_coin_caption"), QRectF(L::kColumnLeft, L::kCoinTop - 26, L::kColumnWidth, 22),
         12, ui::theme::kMuted)
        ->setText(QStringLiteral("CHOOSE YOUR COIN"));
    // Eight coins in two rows of four: i = 5, the coin of 40, lands in the second column of the
    // second row. The element's name carries the coin's value and not its place.
    for (int i = 0; i < 8; ++i) {
        scene::Element *c =
            addCoin(parent, QStringLiteral("card120_coin_%1").arg(kCoinValues[i]), kCoinValues[i], L::kCoin);
        c->setPos(L::kColumnLeft + 8 + (i % 4) * L::kCoinPitchX, L::kCoinTop + (i / 4) * L::kCoinPitchY);
    }
}

} // namespace games::stepped::c120
