// The 12-card game's history strip: what each slot shows, and its elements.
#include "games/twelve/dz_history.h"

#include "games/twelve/dz_wheel.h"
#include "scene/element.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QPainter>

namespace games::twelve::dz {

namespace {

// Slot 0, the newest draw, is drawn larger than the others unless a badge stands beside it.
constexpr double kFirstPlain = 1.2;
constexpr double kFirstBadged = 0.76;
constexpr double kOtherPlain = 0.76;
constexpr double kOtherBadged = 0.5;
// The same scale as HistorySlot's default, so a slot looks alike before the first show and after
// one that leaves it without a card.
constexpr double kCleared = 0.76;

// Two rows of five in the panel under the draw read-outs.
constexpr QRectF kPanel{1020, 606, 326, 146};
constexpr QSizeF kCard{36, 46};
constexpr qreal kPitch = 62;
// A card in the upper row ends at 674 and its time text fills 676 to 688, which leaves 2 units
// before the lower row.
constexpr qreal kRowTops[2] = {628, 690};

// The card of position look - 1 on white, inset so that its shadow stays inside.
scene::Element::Painter slotCardPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        const int position = look - 1;
        // Looks 1 to 12 stand for positions 0 to 11; any other look paints nothing.
        if (position < 0 || position >= kCards)
            return;
        const QString face = ui::dz_findWinCard(dz_historyRef[std::size_t(position)]).remove(QLatin1Char(' '));
        ui::theme::drawCourtCard(p, r.adjusted(1, 1, -r.width() * 0.06, -r.height() * 0.06), face);
    };
}

} // namespace

// The codes decide how many slots fill, and the other lists may be shorter. With three known codes
// and bonuses 1 and 4, slot 0 is plain at 1.2, slot 1 has badge 4 at 0.5, slot 2 is plain at 0.76,
// and slots 3 to 9 stay hidden.
std::array<HistorySlot, kHistorySlots> historySlots(const QList<int> &codes, const QList<int> &bonuses,
                                                    const QStringList &times, int badgeLooks)
{
    // Unfilled slots keep the defaults, hidden and without a time, so showing the result also
    // wipes older entries.
    std::array<HistorySlot, kHistorySlots> shown{};
    for (int i = 0; i < kHistorySlots && i < codes.size(); ++i) {
        HistorySlot &s = shown[std::size_t(i)];
        s.time = i < times.size() ? times[i] : QString();
        // A code that names no card leaves the card and its badge hidden.
        const std::optional<int> position = dz_joker_pos_findingfN(codes[i]);
        if (!position)
            continue;
        s.cardShown = true;
        s.cardLook = *position + 1;
        const bool badged = i < bonuses.size() && bonuses[i] > 1;
        if (badged) {
            s.badgeShown = true;
            // With ten badge pictures a bonus of 4 gives look 4, while a bonus of 12 falls back to
            // look 1.
            s.badgeLook = bonuses[i] <= badgeLooks ? bonuses[i] : 1;
        }
        s.scale = i == 0 ? (badged ? kFirstBadged : kFirstPlain) : (badged ? kOtherBadged : kOtherPlain);
    }
    return shown;
}

void HistoryView::build(scene::Element &root)
{
    auto *panel = ui::theme::add(root, QStringLiteral("dz_history_panel"), kPanel, ui::theme::panelPainter());
    ui::theme::label(panel, QStringLiteral("dz_history_caption"), QRectF(12, 2, 200, 18), QStringLiteral("LAST DRAWS"),
                     11, ui::theme::kMuted, true);
    for (int i = 0; i < kHistorySlots; ++i) {
        // Slot 7 is column 2 of the lower row: x = 1020 + 22 + 2 * 62 = 1166, y = 690. Cards hang
        // on the root, so these are screen positions and not panel ones.
        const QPointF at(kPanel.left() + 22 + (i % 5) * kPitch, kRowTops[i / 5]);
        scene::Element *card =
            ui::theme::add(root, QStringLiteral("dz_hst%1").arg(i), QRectF(at, kCard), slotCardPainter(), kCards);
        // Scaling about the centre keeps a large or small card in the middle of its slot, above
        // its time.
        card->setTransformOriginPoint(kCard.width() / 2, kCard.height() / 2);
        card->setScale(kCleared);
        card->setVisible(false);
        cards_[std::size_t(i)] = card;
        scene::Element *badge = ui::theme::add(root, QStringLiteral("dz_hstb%1").arg(i),
                                               QRectF(at + QPointF(kCard.width() - 6, -4), QSizeF(24, 24)),
                                               ui::theme::bonusRosettePainter(QStringLiteral("X")), kBadgeLooks);
        // The badge overlaps the card's top right corner, so it has to lie above it.
        badge->setZValue(1);
        badge->setVisible(false);
        badges_[std::size_t(i)] = badge;
        // The text is 60 wide on a pitch of 62, so neighbouring times do not run into each other.
        times_[std::size_t(i)] =
            ui::theme::label(&root, QStringLiteral("hst_time_%1").arg(i),
                             QRectF(at + QPointF(-12, kCard.height() + 2), QSizeF(kCard.width() + 24, 12)), QString(),
                             10, ui::theme::kIvory, false, Qt::AlignCenter);
    }
}

// Writes every slot, hidden ones too, so nothing of the former list survives. The elements must
// have been built before.
void HistoryView::show(const std::array<HistorySlot, kHistorySlots> &shown)
{
    for (int i = 0; i < kHistorySlots; ++i) {
        const HistorySlot &s = shown[std::size_t(i)];
        scene::Element &c = *cards_[std::size_t(i)];
        c.setLook(s.cardLook);
        c.setScale(s.scale);
        c.setVisible(s.cardShown);
        scene::Element &b = *badges_[std::size_t(i)];
        b.setLook(s.badgeLook);
        b.setVisible(s.badgeShown);
        times_[std::size_t(i)]->setText(s.time);
    }
}

} // namespace games::twelve::dz
