/*
 * Turns the codes and cards of the Card 120 board into indices and back, and builds the fixed
 * table of cell groups. Everything rests on the order of the two name arrays: a position there is
 * the index, and pairIndex() joins two of them into one cell number. The group table is put
 * together from index lists on first use and then shared.
 */
#include "games/stepped/c120_groups.h"

#include "games/stepped/stepped_spin_tables.h"

#include <algorithm>

namespace games::stepped::c120 {

namespace {

// A group of every code in `codes` combined with every card in `cards`: card by card in the
// order given and, within a card, code by code; codeMajor turns that round.
std::vector<int> combine(const std::vector<int> &codes, const std::vector<int> &cards, bool codeMajor = false)
{
    // With codes {0, 1} and cards {3, 4} the result is 3, 15, 4, 16; with codeMajor it is 3, 4,
    // 15, 16.
    std::vector<int> out;
    if (codeMajor) {
        for (int a : codes)
            for (int b : cards)
                out.push_back(pairIndex(a, b));
    } else {
        for (int b : cards)
            for (int a : codes)
                out.push_back(pairIndex(a, b));
    }
    return out;
}

std::vector<int> range(int from, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(from + i);
    return out;
}

template <std::size_t N> int indexIn(const std::array<QStringView, N> &names, QStringView name)
{
    // The whole text must match, upper and lower case included, so "jc" is not found.
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Each name must be in the bahar list. A misspelt one would give -1, and pairIndex() would then
// point at the cell before the code's first card.
std::vector<int> cardsOf(std::initializer_list<const char16_t *> cards)
{
    std::vector<int> out;
    for (const char16_t *c : cards)
        out.push_back(baharIndex(QStringView(c)));
    return out;
}

// The order is part of the result, as callers get the groups by position: 36 single-card groups
// (all codes, A codes, B codes), 10 single-code groups, then 11 mixed ones, 57 together.
std::array<GroupSpec, kGroups> makeGroups()
{
    const std::vector<int> all = range(0, kAndarCodes), a = range(0, 5), b = range(5, 5);
    const std::vector<int> cards = range(0, kBaharCards);
    std::vector<GroupSpec> list;
    for (int c : cards)
        list.push_back({QStringLiteral("all") + baharCard(c).toLower(), combine(all, {c})});
    for (int c : cards)
        list.push_back({QStringLiteral("alla") + baharCard(c).toLower(), combine(a, {c})});
    for (int c : cards)
        list.push_back({QStringLiteral("allb") + baharCard(c).toLower(), combine(b, {c})});
    for (int code : all)
        list.push_back({QStringLiteral("all") + andarCode(code).toLower(), combine({code}, cards)});
    // With all ten codes, three cards of a suit make 30 cells, four of a rank 40 and six of a
    // colour 60.
    list.push_back({QStringLiteral("allc"), combine(all, cardsOf({u"JC", u"QC", u"KC"}))});
    list.push_back({QStringLiteral("alld"), combine(all, cardsOf({u"JD", u"QD", u"KD"}))});
    list.push_back({QStringLiteral("alls"), combine(all, cardsOf({u"JS", u"QS", u"KS"}))});
    list.push_back({QStringLiteral("allh"), combine(all, cardsOf({u"JH", u"QH", u"KH"}))});
    list.push_back({QStringLiteral("allj"), combine(all, cardsOf({u"JC", u"JD", u"JS", u"JH"}))});
    list.push_back({QStringLiteral("allq"), combine(all, cardsOf({u"QC", u"QD", u"QS", u"QH"}))});
    list.push_back({QStringLiteral("allk"), combine(all, cardsOf({u"KC", u"KD", u"KS", u"KH"}))});
    list.push_back({QStringLiteral("allblack"), combine(all, cardsOf({u"JC", u"JS", u"QC", u"QS", u"KC", u"KS"}))});
    list.push_back({QStringLiteral("allred"), combine(all, cardsOf({u"JD", u"JH", u"QD", u"QH", u"KD", u"KH"}))});
    // Code by code these members run upwards without a gap: 0 to 59 here and 60 to 119 for the B
    // codes.
    list.push_back({QStringLiteral("alla"), combine(a, cards, true)});
    list.push_back({QStringLiteral("allb"), combine(b, cards, true)});
    std::array<GroupSpec, kGroups> out;
    // The move below writes as many entries as the list has, so a group added above needs kGroups
    // raised with it.
    Q_ASSERT(list.size() == out.size());
    std::move(list.begin(), list.end(), out.begin());
    return out;
}

} // namespace

QString andarCode(int andar)
{
    // The index is not checked: it must be 0 to 9, so a -1 from andarIndex() may not be passed on.
    return games::stepped::Array_120Card_andar_names[andar].toString();
}

QString baharCard(int bahar)
{
    return games::stepped::Array_120Card_bahar_names[bahar].toString();
}

int andarIndex(QStringView code)
{
    return indexIn(games::stepped::Array_120Card_andar_names, code);
}

int baharIndex(QStringView card)
{
    return indexIn(games::stepped::Array_120Card_bahar_names, card);
}

QStringList andarCodes()
{
    QStringList out;
    for (QStringView c : games::stepped::Array_120Card_andar_names)
        out << c.toString();
    return out;
}

QStringList baharCards()
{
    QStringList out;
    for (QStringView c : games::stepped::Array_120Card_bahar_names)
        out << c.toString();
    return out;
}

QStringList cardNames120()
{
    QStringList names;
    // Codes outside and cards inside give the order of pairIndex(): "B3QH" is 7 * 12 + 7 = 91.
    for (int a = 0; a < kAndarCodes; ++a)
        for (int b = 0; b < kBaharCards; ++b)
            names << andarCode(a) + baharCard(b);
    return names;
}

const std::array<GroupSpec, kGroups> &groups()
{
    // Built once, on the first call; the reference stays valid for the rest of the program.
    static const std::array<GroupSpec, kGroups> table = makeGroups();
    return table;
}

} // namespace games::stepped::c120
