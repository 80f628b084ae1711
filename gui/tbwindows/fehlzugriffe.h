// Failed tablebase probes: the library's answer for a job that met them,
// and, as the user reads it, why a table gave no value in the metric in
// force, from what the library knows of its registration.
#pragma once

#include <QString>
#include <cstdint>

namespace galdrik {

// What the library answers for an analysis or a move-sequence job that met
// failed probes.
inline constexpr int32_t kFehlzugriffe = -6;
// What it answers for a move-sequence job whose position's value its moves
// contradict (DLL_TBZugfolgeWiderspruch names the table).
inline constexpr int32_t kWiderspruch = -7;
// Why the first table failed, as the library says it: the probe gave up
// waiting for a file that kept changing (0 the table could not be read, -1
// not known).
inline constexpr int32_t kAbgelaufen = 1;
// ... the job's stop cut the probe's wait short (a move sequence only).
inline constexpr int32_t kGestoppt = 2;

// "Tabelle fehlerhaft", "keine Tabelle für diese Klasse", "keine Tabelle
// für diese Seite am Zug" or "Metrik nicht registriert" (in the language in
// force) for the table named ("kqkr"), whose file of side `seite` failed (0
// White to move, 1 Black to move, -1 not known); "Tabelle änderte sich und
// antwortete nicht rechtzeitig" when it failed for `art` kAbgelaufen,
// "Abbruch während des Wartens auf die Tabelle" for kGestoppt. The tables
// are those of `metrik` (-1 the metric in force).
QString FehlzugriffGrund(const QString& tabelle, int32_t seite = -1, int32_t art = -1,
                         int32_t metrik = -1);

// The mark of analysis results that are not a whole run's, as the panel and
// the statistics, diagram and save windows show it: stopped (the positions
// examined, and how far the search loop had got in per mille), failed
// probes (how many, the first table), both
// joined by `trenner`. Empty for a whole run's results and while a run goes
// on.
QString UnvollstaendigText(const QString& trenner = QStringLiteral(" · "));

}  // namespace galdrik
