#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace scene {
class Element;
class TextField;
} // namespace scene

// The 12-card game's history strip: ten slots of the last draws, newest first, each a card, a
// bonus badge and the draw time.
namespace games::twelve::dz {

inline constexpr int kHistorySlots = 10;

// What one slot shows.
struct HistorySlot {
    bool cardShown = false;
    int cardLook = 1; // position + 1
    bool badgeShown = false;
    int badgeLook = 1; // the bonus multiplier
    double scale = 0.76;
    QString time;

    bool operator==(const HistorySlot &) const = default;
};

// The slots for the lists of a reply: entry i in slot i, the first ten only. A card code outside
// the twelve leaves the slot's card and badge hidden; its time shows as for any entry, and a
// missing time leaves the text empty. A bonus above 1 shows its badge and draws the card
// smaller; a bonus past the badge's pictures shows look 1.
std::array<HistorySlot, kHistorySlots> historySlots(const QList<int> &codes, const QList<int> &bonuses,
                                                    const QStringList &times, int badgeLooks);

// The strip's elements: dz_hst0..9 (cards), dz_hstb0..9 (badges), hst_time_0..9 (times).
class HistoryView {
public:
    static constexpr int kBadgeLooks = 10;

    void build(scene::Element &root);
    void show(const std::array<HistorySlot, kHistorySlots> &shown);

    scene::Element &card(int slot) const { return *cards_[slot]; }
    scene::Element &badge(int slot) const { return *badges_[slot]; }
    scene::TextField &time(int slot) const { return *times_[slot]; }

private:
    std::array<scene::Element *, kHistorySlots> cards_{};
    std::array<scene::Element *, kHistorySlots> badges_{};
    std::array<scene::TextField *, kHistorySlots> times_{};
};

} // namespace games::twelve::dz
