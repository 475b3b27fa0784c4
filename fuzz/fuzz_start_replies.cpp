// The start replies of the timed games, read as their handlers read them before anything is
// kept: a record that reads is in range everywhere.
#include "fuzz_support.h"

#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/stepped_spin.h"
#include "games/stepped/zz_game.h"
#include "games/twelve/twelve_start.h"

namespace {

using fuzz::require;
using fuzz::stakesOf;
using fuzz::wholesIn;

// The checks common to every timed game. The seconds may be negative down to a full period, so a
// period of 60 allows -60 to 60. timeLength is 8 for a time with seconds and 5 for one without.
void requirePeriod(const games::PeriodRecord &p, int period, int timeLength)
{
    require(p.seconds >= -period && p.seconds <= period, "seconds left out of range");
    require(fuzz::drawNumber(p.game_play), "draw number out of range");
    require(p.next_draw.size() == timeLength, "next draw time");
    require(fuzz::money(p.total) && fuzz::money(p.take), "total or take");
}

// As the handler: the game's record first, then the balance.
template <class Read> void readStart(const QJsonObject &object, Read read)
{
    fuzz::readOn(object, [&](net::ApiReply &reply) {
        read(reply);
        // Read even when the record was refused, so this step also runs on a reply that is already
        // bad. It comes after the checks in read, so a bad balance cannot switch them off.
        reply.number(QStringLiteral("credit"));
    });
}

} // namespace

// Three games have their own start reader, and three more share one that follows a StartSpec. Each
// works on its own reply, so a refusal by one leaves the others a fresh start.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto parsed = fuzz::replyOf(data, size);
    if (!parsed)
        return 0;
    const QJsonObject &object = parsed->json();

    readStart(object, [](net::ApiReply &reply) {
        const auto s = games::stepped::ZirereZozoze::readStart(reply);
        if (!reply.ok())
            return;
        requirePeriod(s.period, games::stepped::ZirereZozoze::kPeriod, 8);
        require(s.win_position >= 0 && s.win_position <= 999, "ZZ result");
        // Gaps are not allowed in these lists, unlike in the histories of the draw and take
        // replies: net::kNoEntry gets no exception.
        require(wholesIn(s.singles, 0, 9) && wholesIn(s.doubles, 0, 99) && wholesIn(s.tripples, 0, 999)
                    && wholesIn(s.bonus, 1, net::kAnyWhole),
                "ZZ history");
        require(stakesOf(s.single_bets, 10) && stakesOf(s.double_bets, 100), "ZZ stakes");
        // The hundred is the limit of each single list, not of all triples together.
        for (const auto &bets : s.tripple_bets)
            require(stakesOf(bets, 100), "ZZ triple stakes");
    });
    readStart(object, [](net::ApiReply &reply) {
        const auto s = games::stepped::RiruriDeveva::readStart(reply);
        if (!reply.ok())
            return;
        requirePeriod(s.period, games::stepped::RiruriDeveva::kPeriod, 8);
        require(s.win_position >= 0 && s.win_position <= 99, "RD result");
        require(stakesOf(s.bet_andar, 10) && stakesOf(s.bet_bahar, 10) && stakesOf(s.bet_double, 100), "RD stakes");
    });
    readStart(object, [](net::ApiReply &reply) {
        const auto s = games::stepped::Card120::readStart(reply);
        if (!reply.ok())
            return;
        requirePeriod(s.period, games::stepped::Card120::kPeriod, 8);
        require(games::stepped::parseCard120Name(s.win_position).has_value(), "C120 result");
        // Both limits come from the game's own constants, so the check follows if the number of
        // cards or pairs changes.
        require(stakesOf(s.single_bets, games::stepped::c120::kBaharCards)
                    && stakesOf(s.double_bets, games::stepped::c120::kPairs),
                "C120 stakes");
    });
    // One reader serves all three; the spec decides the form of the result and how many stakes are
    // allowed.
    for (const games::twelve::StartSpec *spec :
         {&games::twelve::kTwelveCardStart, &games::twelve::kZodiacStart, &games::twelve::kZiruvStart}) {
        readStart(object, [spec](net::ApiReply &reply) {
            const auto s = games::twelve::readStart(reply, *spec);
            if (!reply.ok())
                return;
            // A period of 60 seconds, with the next draw as a time without seconds, such as 12:05.
            requirePeriod(s.period, 60, 5);
            // With cardCodes the result has to be one that cardPosition can place, a negative
            // position meaning it cannot. Otherwise it is itself a position from 0 to 11.
            if (spec->cardCodes)
                require(games::twelve::cardPosition(s.win_position) >= 0, "12-card result");
            else
                require(s.win_position >= 0 && s.win_position <= 11, "twelve result");
            require(stakesOf(s.bet_details, spec->betCount), "twelve stakes");
        });
    }
    return 0;
}
