/*
 * Holds the wording of the games' rules pages and picks one by its number. Each page function
 * builds a title and a list of sections, and closes with the shared ticketsSection. rulesPage maps
 * a number to its function, and rulesPageNumbers lists the numbers it knows, so the two must
 * change together. The pages are plain data built anew on each call: the stakes, pays and times in
 * them are words for the player and set nothing in a game.
 */
#include "ui/rules_texts.h"

namespace ui {

namespace {

using S = RulesSection;

// What every page ends with: the window's own tabs.
RulesSection ticketsSection()
{
    // Adjacent literals inside one QStringLiteral join into one paragraph, so each piece needs its
    // own space at the break; a comma between two QStringLiterals starts a new paragraph.
    // RulesView draws the text as it stands, without reading markup.
    return S{QStringLiteral("Your tickets and the results"),
             {QStringLiteral("The Summary tab lists your tickets of this game between the two dates you pick, with "
                             "the stake, the win, your balance before and after, the status and the draw. Tick "
                             "\"All tickets\" to see every ticket whatever its date. The Results tab lists the draws "
                             "of the day you pick.")}};
}

// Pays and limits are matched: 9 x 10000, 90 x 1000 and 900 x 100 all come to 90000, so changing
// one figure alone breaks the pattern. Betting that closes at 11 seconds leaves at most 109 of the
// 120 seconds for placing stakes.
RulesPage zirereZozoze()
{
    return {QStringLiteral("Zirere Zozoze"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("A number from 000 to 999 is drawn every 120 seconds on three digit wheels: hundreds, "
                               "tens and units.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("Choose a coin (1 to 1000) and press a position to put the coin on it; hold the press "
                               "to keep adding coins, press with the right button to take a stake back. Stakes come "
                               "from your balance at once and go back when you remove them."),
                QStringLiteral("Singles 0 to 9 win on the units digit and pay 9 times the stake (at most 10000 on one "
                               "single). Doubles 00 to 99 win on the last two digits and pay 90 times (at most 1000). "
                               "Triples 000 to 999 win on all three digits and pay 900 times (at most 100); the ten "
                               "tabs 000 to 900 choose which hundred shows. A row or column bar puts a coin on each "
                               "of its ten numbers."),
                QStringLiteral("Clear takes every stake back, Double doubles them, Repeat lays again the stakes of the "
                               "last win you took, and the random buttons spread coins over numbers chosen at "
                               "random.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Betting closes when 11 seconds are left: your stakes are sent as one ticket, or "
                               "earlier when you press Buy. The wheels then spin to the drawn number. Some draws "
                               "carry a bonus multiplier, shown as 2X, 3X and so on beside the result; the server "
                               "includes it in your win.")}},
             S{QStringLiteral("Wins and the take"),
               {QStringLiteral("A win waits for you to press Take, which adds it to your balance. Until then no new "
                               "bet is sent. The server decides every draw and every win; the numbers on the board "
                               "only show what a stake would pay.")}},
             ticketsSection()}};
}

// Two digits give twenty singles, ten in row B for the tens and ten in row A for the units, and a
// hundred doubles. The drawn number 47 therefore pays a stake on 4 in row B, on 7 in row A and on
// the double 47. The top pays agree here as well: 9 x 10000 and 90 x 1000 are both 90000.
RulesPage riruriDeveva()
{
    return {QStringLiteral("Riruri Deveva"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("A two-digit number from 00 to 99 is drawn every 60 seconds on two wheels: the first "
                               "carries the tens digit, the second the units digit.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("Choose a coin (1 to 100) and press a position; hold to add coins, press with the "
                               "right button to take a stake back."),
                QStringLiteral("Row B stakes on the tens digit and row A on the units digit; each of these singles "
                               "pays 9 times the stake (at most 10000). The hundred doubles 00 to 99 win on the whole "
                               "number and pay 90 times (at most 1000); a row or column header puts a coin on each of "
                               "its ten numbers."),
                QStringLiteral("Clear, Repeat, Double and the random buttons work on the whole board.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Betting closes when 11 seconds are left, or earlier when you press Buy, and your "
                               "stakes go out as one ticket. A bonus multiplier shown as 2K, 3K and so on beside a "
                               "result is included in the win.")}},
             S{QStringLiteral("Wins and the take"),
               {QStringLiteral("Press Take to add a win to your balance; the board opens again when there is "
                               "time left before the next draw. A ticket whose win was added shows as DONE.")}},
             ticketsSection()}};
}

// The 120 names are ten codes times twelve cards; A1JC is code A1 with the jack of clubs. The
// group sizes follow from that: a card with all codes is 10 pairs, a code with all cards 12, a
// suit 30, a rank 40, and the black cards, the red cards, all A or all B 60 each. A coin of 5 on a
// suit thus costs 150.
RulesPage card120()
{
    return {
        QStringLiteral("Card 120"),
        {S{QStringLiteral("The game"),
           {QStringLiteral("Every 60 seconds one of 120 names is drawn: an andar code (A1 to A5, B1 to B5) and a "
                           "bahar card, the jack, queen or king of clubs, diamonds, spades or hearts, as in A1JC. "
                           "The first wheel carries the card, the second the code.")}},
         S{QStringLiteral("Placing stakes"),
           {QStringLiteral("Choose a coin (1 to 100) and press a pair cell to stake on one code with one card, "
                           "or a single cell to stake on a card whatever the code. The group buttons put a coin "
                           "on a whole set of pairs at once: a card with all codes, with the A or the B codes, a "
                           "code with all cards, a suit, a rank, the black or the red cards, all A or all B. "
                           "Every position takes at most 999.")}},
         S{QStringLiteral("The draw"),
           {QStringLiteral("Betting closes when 11 seconds are left, or when you press Buy. The wheels spin to "
                           "the drawn name; a bonus multiplier shown as 2K, 3K and so on is included in the win.")}},
         S{QStringLiteral("Wins and the take"),
           {QStringLiteral("Press Take to add a win to your balance. The server decides the draw and pays "
                           "every win by its own table.")}},
         ticketsSection()}};
}

// Four suits and three ranks make the seven group cells. A suit cell covers three cards and a rank
// cell four, so a coin of 50 costs 150 on a suit and 200 on a rank. Closing at 10 seconds leaves
// at most 50 of the 60 seconds for betting.
RulesPage twelveCard()
{
    return {QStringLiteral("12-card game"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("Every 60 seconds one of twelve cards is drawn on a double wheel: the jack, queen or "
                               "king of hearts, spades, diamonds or clubs.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("Choose a coin (1 to 500) and press a card. The seven group cells, one for each suit "
                               "and one for each rank, put a coin on each of their cards at once. The random buttons "
                               "stake 4, 6, 8 or 10 cards chosen at random; Double Up, Clear, Repeat and Buy act on "
                               "the whole board.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Betting closes when 10 seconds are left and your stakes go out as one ticket. A "
                               "bonus multiplier, shown as 2K and so on, is included in the win.")}},
             S{QStringLiteral("Wins and the take"), {QStringLiteral("Press Take to add a win to your balance.")}},
             ticketsSection()}};
}

// A sign is full at 10000, which is ten presses of the 1000 coin. The limit stands per sign, so
// the twelve signs together could carry 120000.
RulesPage zodiac()
{
    return {QStringLiteral("Zodiac game"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("Every 60 seconds the wheel of the twelve zodiac signs turns and stops on one sign.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("Choose one of the six coins (5 to 1000) and press a sign; hold to keep adding, press "
                               "with the right button to take a stake back. A sign takes at most 10000. Clear, "
                               "Repeat, Double Up and Bet act on the whole board.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Betting closes when 10 seconds are left and your stakes go out as one ticket; at "
                               "the end of the period the wheel speeds up and eases onto the drawn sign. A bonus "
                               "multiplier is included in the "
                               "win.")}},
             S{QStringLiteral("Wins and the take"), {QStringLiteral("Press Take to add a win to your balance.")}},
             ticketsSection()}};
}

// This page has no section on taking a win, as it describes the cash-out itself as the payment.
// The multiplier starts at 0.00, so a stake of 100 cashed out after half a second returns 50,
// after one second 100 and after three seconds 300. The stake goes out with 10 of the 30 countdown
// seconds left, which gives 20 seconds to build it.
RulesPage crash()
{
    return {
        QStringLiteral("Crash game"),
        {S{QStringLiteral("The game"),
           {QStringLiteral("Each round starts with a 30-second betting countdown. Then the plane takes off and "
                           "a multiplier rises from 0.00 by 1.00 every second until the plane flies away at the "
                           "round's crash point.")}},
         S{QStringLiteral("Placing a stake"),
           {QStringLiteral("Build one stake from the coins during the countdown; it is sent when 10 seconds are "
                           "left.")}},
         S{QStringLiteral("Cashing out"),
           {QStringLiteral("While the multiplier rises, press the cash-out button to be paid the multiplier times your "
                           "stake. A stake that is not cashed out before the crash is lost.")}},
         ticketsSection()}};
}

// The coins and the limit of 10000 per position read the same as on the zodiac page, so a change
// that touches both games needs an edit in both texts. Unlike that page, this one gives no number
// of seconds for the close of betting.
RulesPage ziruv()
{
    return {QStringLiteral("Ziruv"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("Every 60 seconds the wheel of twelve pictures stops on one of them: dove, ball, rose, "
                               "rabbit, butterfly, lamp, kite, top, sun, bucket, cow and crown.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("Choose one of the six coins (5 to 1000) and press a picture; hold to keep adding, "
                               "press with the right button to take a stake back. A picture takes at most 10000. "
                               "Clear, Repeat, Double Up and Bet act on the whole board.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Your stakes go out as one ticket when betting closes. A bonus multiplier is included "
                               "in the win.")}},
             S{QStringLiteral("Wins and the take"), {QStringLiteral("Press Take to add a win to your balance.")}},
             ticketsSection()}};
}

// Four wheels of ten digits make 40 positions. Holding adds a coin every tenth of a second, so a
// press held for one second stakes about eleven coins, the first included. A bonus of 1 is
// explained because multiplying by 1 leaves the win as it is.
RulesPage videZurovi()
{
    return {QStringLiteral("Vide Zurovi"),
            {S{QStringLiteral("The game"),
               {QStringLiteral("Every 60 seconds four wheels, the single, double, triple and quadruple wheel, each "
                               "draw one digit from 0 to 9.")}},
             S{QStringLiteral("Placing stakes"),
               {QStringLiteral("The board has the ten digits of each wheel. Choose a coin and press a digit; each "
                               "press stakes one coin, holding adds another every tenth of a second, and a right "
                               "click takes back the last coin of that digit. Bet sends your stakes; otherwise they "
                               "are sent when 10 seconds are left. Clear, Double and Repeat act on the whole board.")}},
             S{QStringLiteral("The draw"),
               {QStringLiteral("Each wheel lands on its digit with its bonus; a bonus of 1 is no bonus. The results "
                               "list shows the four wheels of every draw.")}},
             S{QStringLiteral("Wins and the take"),
               {QStringLiteral("Press Take to add a win to your balance; the next draw then begins.")}},
             ticketsSection()}};
}

} // namespace

// The numbers are identifiers with gaps, not positions, and they do not follow the order of the
// functions above: 6 is the 12-card page and 8 is Card 120, although card120 stands first.
RulesPage rulesPage(int number)
{
    switch (number) {
    case 1:
        return zirereZozoze();
    case 3:
        return riruriDeveva();
    case 6:
        return twelveCard();
    case 8:
        return card120();
    case 13:
        return zodiac();
    case 14:
        return crash();
    case 15:
        return ziruv();
    case 16:
        return videZurovi();
    default:
        // An empty page has no sections, so isEmpty holds, layoutRules returns height 0 and
        // RulesView draws nothing.
        return {};
    }
}

QList<int> rulesPageNumbers()
{
    // Kept by hand beside the switch: a number listed here without a case would give an empty
    // page, and a case left out here would be missed by a caller that walks this list.
    return {1, 3, 6, 8, 13, 14, 15, 16};
}

} // namespace ui
