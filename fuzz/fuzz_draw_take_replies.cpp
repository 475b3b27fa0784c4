// The draw and take replies of the stepped games, read as their handlers read them before
// anything is kept: a record that reads is in range everywhere.
#include "fuzz_support.h"

#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/stepped_spin.h"
#include "games/stepped/zz_game.h"

namespace {

using fuzz::drawNumber;
using fuzz::money;
using fuzz::readOn;
using fuzz::require;
using fuzz::wholesIn;

// An empty text counts as an entry without a code and passes, as does an empty list.
bool codesIn(const QStringList &values, const QStringList &allowed)
{
    for (const QString &v : values)
        if (!v.isEmpty() && !allowed.contains(v))
            return false;
    return true;
}

// The last argument lets net::kNoEntry stand in any of the four lists, for a draw without a value.
// Bonuses have no limit of their own here, just the lower bound of 1.
void requireZzHistory(const games::stepped::ZirereZozoze::History &h)
{
    require(wholesIn(h.bonus, 1, net::kAnyWhole, true) && wholesIn(h.singles, 0, 9, true)
                && wholesIn(h.doubles, 0, 99, true) && wholesIn(h.tripples, 0, 999, true),
            "ZZ history");
}

// Stricter than the ZZ check: net::kNoEntry gets no exception, and the bonus is capped at
// kMaxBonus.
void requireRdHistories(const games::stepped::RiruriDeveva::Histories &h)
{
    require(wholesIn(h.andar, 0, 9, false) && wholesIn(h.bahar, 0, 9, false) && wholesIn(h.doubles, 0, 99, false)
                && wholesIn(h.bonus, 1, games::stepped::RiruriDeveva::kMaxBonus, false),
            "RD histories");
}

// The two lists are tested against different sets, so a code that is valid in one may be refused
// in the other.
void requireC120Histories(const games::stepped::Card120::Histories &h)
{
    require(codesIn(h.andar, games::stepped::c120::andarCodes())
                && codesIn(h.bahar, games::stepped::c120::baharCards()),
            "C120 histories");
}

} // namespace

// One input goes through six readers, a draw and a take for each of three games. Input that does
// not parse as a reply ends the run quietly, since there is nothing to read. A broken promise
// aborts in require.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto parsed = fuzz::replyOf(data, size);
    if (!parsed)
        return 0;
    const QJsonObject &object = parsed->json();

    readOn(object, [](net::ApiReply &reply) {
        const auto d = games::stepped::ZirereZozoze::readDraw(reply);
        // The test comes after the read, because reading is what can turn the reply bad. The
        // values of a refused reply carry no promise, so they are not checked.
        if (!reply.ok())
            return;
        require(d.winNumber >= 0 && d.winNumber <= 999 && d.double_bonus >= 1, "ZZ draw");
        // Eight characters is the length of a time with seconds, such as 12:05:30.
        require(money(d.credit) && money(d.winAmount) && drawNumber(d.game_play) && d.next_draw.size() == 8,
                "ZZ draw values");
        requireZzHistory(d.history);
    });
    readOn(object, [](net::ApiReply &reply) {
        const auto t = games::stepped::ZirereZozoze::readTake(reply);
        if (!reply.ok())
            return;
        require(t.tripple_win_position >= 0 && t.tripple_win_position <= 999, "ZZ take result");
        // This record is checked on its balance, where the other two takes are checked on credit
        // and next_draw.
        require(money(t.balance) && drawNumber(t.game_play), "ZZ take values");
        requireZzHistory(t.history);
    });
    readOn(object, [](net::ApiReply &reply) {
        const auto d = games::stepped::RiruriDeveva::readDraw(reply);
        if (!reply.ok())
            return;
        require(d.winNumber >= 0 && d.winNumber <= 99, "RD draw result");
        // The bonus is bounded at both ends here, while the ZZ draw has only the lower bound.
        require(d.double_bonus >= 1 && d.double_bonus <= games::stepped::RiruriDeveva::kMaxBonus, "RD draw bonus");
        require(money(d.credit) && money(d.winAmount) && drawNumber(d.game_play) && d.next_draw.size() == 8,
                "RD draw values");
        requireRdHistories(d.histories);
    });
    readOn(object, [](net::ApiReply &reply) {
        const auto t = games::stepped::RiruriDeveva::readTake(reply);
        if (!reply.ok())
            return;
        require(t.win_position >= 0 && t.win_position <= 99, "RD take result");
        require(money(t.credit) && drawNumber(t.game_play) && t.next_draw.size() == 8, "RD take values");
        requireRdHistories(t.histories);
    });
    readOn(object, [](net::ApiReply &reply) {
        const auto d = games::stepped::Card120::readDraw(reply);
        if (!reply.ok())
            return;
        const auto name = games::stepped::parseCard120Name(d.winNumber);
        // The reader keeps the result both as text and as a parsed name. Parsing the text again
        // must give the same andar and bahar. Both optionals are tested before they are
        // dereferenced, so a missing name fails the check instead of being read.
        require(d.name && name && name->andar == d.name->andar && name->bahar == d.name->bahar, "C120 draw result");
        require(d.fortune_joker >= 1 && d.fortune_joker <= games::stepped::Card120::kBonusMax, "C120 draw bonus");
        require(money(d.credit) && money(d.winAmount) && drawNumber(d.game_play) && d.next_draw.size() == 8,
                "C120 draw values");
        requireC120Histories(d.histories);
    });
    readOn(object, [](net::ApiReply &reply) {
        const auto t = games::stepped::Card120::readTake(reply);
        if (!reply.ok())
            return;
        // No parsed name is compared here; it is enough that the text parses.
        require(games::stepped::parseCard120Name(t.win_position).has_value(), "C120 take result");
        require(money(t.credit) && drawNumber(t.game_play) && t.next_draw.size() == 8, "C120 take values");
        requireC120Histories(t.histories);
    });
    return 0;
}
