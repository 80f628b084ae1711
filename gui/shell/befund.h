// Why the engine refused an input, in the user's words: a FEN, a record of
// the loaded EPD suite, a statistics file. The engine names the fault by
// number; the texts come from the message tables.
#pragma once

#include <QString>
#include <cstdint>

namespace galdrik::Befund {

// The reason for a FEN or EPD finding (the engine's codes and details);
// empty for a text without a fault.
QString FENGrund(int32_t fehler, int32_t reihe, int32_t angabe);

// Why the engine refuses the FEN; empty when it takes it. A text longer
// than the engine reads is refused here already.
QString FEN(const QString& fen);

// Why record `zeile` (from 0) of the loaded EPD suite cannot be read.
QString EPDZeile(int32_t zeile);

// The message for a statistics file that did not load: what is wrong with
// it, or that it cannot be read.
QString STTMeldung(const QString& pfad);

// The message for `fehlerhaft` faulty tablebase files of the last
// registration: their count, the first of them by name and how many more,
// and the full path of the log that tells why.
QString EGTBDateienMeldung(int32_t fehlerhaft);

}  // namespace galdrik::Befund
