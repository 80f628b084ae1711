// The Markov matrix service behind the DLL_Matrix exports.
#include "analysis/markowdienst.h"

#include <charconv>
#include <cmath>
#include <new>

namespace galdrik {

namespace {

// Only tab and blank separate values.
bool Trenner(char c) { return c == '\t' || c == ' '; }

// The next row of the text without its line end; false when none is left.
bool ZeileNehmen(std::string_view& text, std::string_view& zeile) {
  if (text.empty()) return false;
  const size_t ende = text.find('\n');
  zeile = text.substr(0, ende);
  // A last row without LF takes the rest. After a final LF the text is empty, so one more call
  // returns false.
  text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
  if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
  return true;
}

// The values of one row, `spalten` of them and no more.
bool ZeileLesen(std::string_view zeile, int32_t z, int32_t spalten, RFEPMatrix& matrix) {
  size_t pos = 0;
  for (int32_t s = 0; s < spalten; ++s) {
    while (pos < zeile.size() && Trenner(zeile[pos])) ++pos;
    // A leading '+' is skipped because from_chars rejects it.
    if (pos < zeile.size() && zeile[pos] == '+') ++pos;
    double wert = 0.0;
    const auto [ende, fehler] =
        std::from_chars(zeile.data() + pos, zeile.data() + zeile.size(), wert);
    if (fehler != std::errc() || !std::isfinite(wert)) return false;
    pos = static_cast<size_t>(ende - zeile.data());
    // A value must end at a separator or the row end, so "1.5x" fails.
    if (pos < zeile.size() && !Trenner(zeile[pos])) return false;
    matrix.MatrixSetzen(wert, z, s);
  }
  while (pos < zeile.size() && Trenner(zeile[pos])) ++pos;
  // Values beyond `spalten` make the row fail.
  return pos == zeile.size();
}

}  // namespace

int32_t MarkowLesen(std::string_view text, int32_t zeilen, int32_t spalten, RFEPMatrix& matrix) {
  if (zeilen < 1 || spalten < 1 || zeilen != spalten || zeilen > MarkowMaxGroesse)
    return MarkowGroesseFalsch;
  try {
    // Rows go into a fresh matrix; `matrix` is only replaced once every row has been read.
    RFEPMatrix neu(zeilen, spalten);
    std::string_view zeile;
    for (int32_t z = 0; z < zeilen; ++z)
      if (!ZeileNehmen(text, zeile) || !ZeileLesen(zeile, z, spalten, neu)) return MarkowTextFalsch;
    matrix = std::move(neu);
  } catch (int) {
    return MarkowKeinSpeicher;
  } catch (const std::bad_alloc&) {
    return MarkowKeinSpeicher;
  }
  return 0;
}

int32_t MarkowZustand::Lesen(std::string_view text, int32_t zeilen, int32_t spalten) {
  // Released first, so a failed read leaves neither matrix.
  Freigeben();
  return MarkowLesen(text, zeilen, spalten, aktuell);
}

void MarkowZustand::Merken() {
  try {
    aktuell.MatrixKopie(gemerkt);
  } catch (...) {
    // If the copy fails, the kept copy is left empty.
    gemerkt.MatrixFreigeben();
  }
}

void MarkowZustand::MalGemerkt() {
  if (aktuell.zeilen() < 1 || gemerkt.zeilen() < 1) return;
  try {
    // The product is built before it is assigned, so an exception leaves aktuell as it was.
    aktuell = RFEPMatrix::MatrixMul(aktuell, gemerkt);
  } catch (...) {
    // The product did not fit or found no memory: the power stays as it was.
  }
}

void MarkowZustand::Zurueckholen() {
  if (gemerkt.zeilen() < 1) return;
  try {
    gemerkt.MatrixKopie(aktuell);
  } catch (...) {
    // If the copy fails, the current matrix is left empty.
    aktuell.MatrixFreigeben();
  }
}

double MarkowZustand::Erwartung(int32_t zustand) const {
  if (zustand < 0 || zustand >= aktuell.zeilen()) return 0.0;
  double summe = 0.0;
  // Column j is weighted by its index, so a row of 0.5 at j = 1 and 0.5 at j = 3 gives 2.
  for (int32_t j = 0; j < aktuell.spalten(); ++j) summe += j * aktuell.MatrixHolen(zustand, j);
  return std::isfinite(summe) ? summe : 0.0;
}

void MarkowZustand::Freigeben() {
  aktuell.MatrixFreigeben();
  gemerkt.MatrixFreigeben();
}

MarkowZustand& Markow() {
  // The single service state is shared by every caller and created on first use.
  static MarkowZustand zustand;
  return zustand;
}

}  // namespace galdrik
