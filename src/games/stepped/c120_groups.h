#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The data of the Card 120 board: the 120 names and the 57 groups of pair cells.
namespace games::stepped::c120 {

constexpr int kAndarCodes = 10; // A1 .. A5, B1 .. B5
constexpr int kBaharCards = 12; // JC JD JS JH QC QD QS QH KC KD KS KH
constexpr int kPairs = kAndarCodes * kBaharCards;
constexpr int kGroups = 57;
constexpr int kCap = 999; // every stake position and every group's shown value

// The pair index of an andar index and a bahar index.
constexpr int pairIndex(int andar, int bahar)
{
    return andar * kBaharCards + bahar;
}

QString andarCode(int andar);
QString baharCard(int bahar);
// The index of a code or card in its list; -1 when it is not there (the empty text included).
int andarIndex(QStringView code);
int baharIndex(QStringView card);
// The lists as texts: A1 .. B5 and JC .. KH.
QStringList andarCodes();
QStringList baharCards();
// cardNames120: the 120 names ("A1JC" .. "B5KH") in pair index order.
QStringList cardNames120();

struct GroupSpec {
    QString name;             // the instance name ("alljc", "alla1", "allred", ...)
    std::vector<int> members; // pair indices in the group's order
};
// card120_row_col_arr: the 57 groups in list order, each with its members.
const std::array<GroupSpec, kGroups> &groups();

} // namespace games::stepped::c120
