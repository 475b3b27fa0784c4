#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The stakes of the 12-card game's board without a scene: twelve cards that take coins, seven
// groups that feed their members, the total, the Repeat snapshot and the looks of the controls.
// The board's elements only show this state.
namespace games::twelve::dz {

constexpr int kCards = 12;
constexpr int kGroups = 7;
constexpr double kCellCap = 10000;
constexpr double kDoubleUpAbove = 2500; // cards above this keep their stakes on Double Up
constexpr int kOpenSeconds = 11;        // stakes are laid only with at least this many seconds left

// The card code of each position (suit × 10 + rank): JH QH KH JS QS KS JD QD KD JC QC KC.
constexpr std::array<int, kCards> dz_historyRef{11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
// dz_joker_pos_findingfN: the position 0 to 11 of a card code (the first in dz_historyRef); none
// for a code outside the twelve. Replies give codes as numbers or as their texts; their readers
// take both.
std::optional<int> dz_joker_pos_findingfN(int cardCode);

// The chip picture 1 to 7 of a stake: the chip of the largest coin not above it.
int chipPicture(double value);

enum class Effect {
    BetSound,    // a coin was laid on a card
    ClearSound,  // a right press took coins off
    ClickSound,  // Clear, Double Up, Repeat
    CoinSound,   // a coin was chosen
    InfoCleared, // the info line is emptied
};

// A card or a group. Picture 1 empty, 2 staked.
struct Cell {
    double value = 0;
    double maxValue = kCellCap;
    std::vector<double> coinArr; // the amounts laid, in order; the last comes off first
    double rebet = 0;            // cards: the stake Repeat lays
    int picture = 1;

    bool staked() const { return picture == 2; }
    void empty();
};

// Which picture each control shows (true: on) and which of Double Up and Repeat stands in their
// shared place.
struct Controls {
    bool doubleUpOn = false;
    bool clearOn = false;
    bool repeatOn = false;
    bool buyOn = false;
    bool repeatShown = false; // else Double Up shows

    bool operator==(const Controls &) const = default;
};

class Stakes {
public:
    // The groups' members in member order: hearts, spades, diamonds, clubs, jacks, queens, kings.
    static const std::array<std::vector<int>, kGroups> kMembers;
    static constexpr std::array<int, 7> kCoins{1, 2, 5, 10, 50, 100, 500};
    // A card's suit group and rank group.
    static int suitGroup(int card) { return card / 3; }
    static int rankGroup(int card) { return 4 + card % 3; }

    std::function<int()> secondsLeft;    // the draw period's seconds left
    std::function<void(Effect)> effect;  // sounds and the info line
    std::function<int(int)> randomBelow; // a whole number in [0, n)

    std::array<Cell, kCards> cards;
    std::array<Cell, kGroups> groups;
    double total = 0;         // dz_jokerTotal_bet
    double previousTotal = 0; // dz_joker_previous_total
    double coinValue = 5;     // dz_jokerCoin_value
    Controls controls;

    bool isOpen() const { return open_; }

    // The presses, each only while the board is open.
    void chooseCoin(double worth);
    bool pressCard(int card, double &balance) { return open_ && placeCoin(card, balance); }
    void pressGroup(int group, double &balance);
    void rightPressCard(int card, double &balance);
    void rightPressGroup(int group, double &balance);
    void clear(double &balance);
    void random(int count, double &balance);
    void doubleUp(double &balance);
    void repeat(double &balance);

    // One coin on a card under the placing guard; false (nothing changed) when refused.
    bool placeCoin(int card, double &balance);
    // One group placement: the group's shown value, then one coin for each member.
    void groupPlacement(int group, double &balance);

    // The opening and the closing of the board.
    void open(double balance);
    void close();
    // The entry: coin 5, every cell empty with its cap, rebet and snapshot 0, Double Up shown.
    void initialise();
    // Every cell empty, the total 0; the Repeat snapshot stays.
    void reset();
    // The stakes already sent for the draw: the total, and entries 7 to 18 as the cards' stakes
    // (missing entries count as 0). The balance is not touched.
    void restore(double totalSent, const std::vector<double> &allBets);
    // The Repeat snapshot of a landed draw: the total and each card's stake.
    void takeSnapshot();

    // The 19 numbers of the bet: seven zeros for the groups, then the cards in position order.
    std::array<double, 19> betValues() const;
    // Their compact JSON text.
    std::string betValuesText() const;

private:
    void report(Effect e) const
    {
        if (effect)
            effect(e);
    }
    int seconds() const { return secondsLeft ? secondsLeft() : 0; }
    void emptyAll();
    void refreshControls(double balance);
    // A card gives back its last amount; its groups follow when told to.
    void giveBackLast(int card, double &balance, bool groupsFollow);

    bool open_ = false;
};

// Money to the cent.
double cents(double amount);
// A stake as plain number text: "25", "12.5".
std::string plainNumber(double amount);

} // namespace games::twelve::dz
