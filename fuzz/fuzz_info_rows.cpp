// The information window's summary and results replies, read into their rows for each game's
// profile as the window reads them, every text of every row read back.
#include "fuzz_support.h"

#include "ui/info_rows.h"

#include <QString>

namespace {

template <class Row> void readBack(const Row &row)
{
    for (std::size_t f = 0; f < Row::kFields; ++f)
        fuzz::require(row.text(static_cast<typename Row::Field>(f)).size() >= 0, "row text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const ui::InfoProfile *profile : {&ui::zirereZozozeInfo(), &ui::riruriDevevaInfo(), &ui::card120Info(),
                                           &ui::zodiacInfo(), &ui::twelveCardInfo(), &ui::videZuroviInfo()}) {
        if (const auto summary = ui::readSummary(*profile, text)) {
            fuzz::require(!summary->noData || summary->tickets.empty(), "no data with tickets");
            for (const ui::TicketRow &row : summary->tickets)
                readBack(row);
        }
        if (const auto results = ui::readResults(*profile, text))
            for (const ui::DrawRow &row : *results)
                readBack(row);
    }
    return 0;
}
