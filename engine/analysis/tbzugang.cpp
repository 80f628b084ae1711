// Piece lists of a placement, as the index functions read them, and the
// analysis's access to the tablebase layer.
#include "analysis/tbzugang.h"

#include "tablebase/cache.h"
#include "tablebase/descriptor.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/trie.h"

namespace galdrik {

// The piece lists are built in two passes: the first counts each colour's men by kind, the second
// places their squares. Positions run on across both colours, so Black's kindStart values continue
// after White's men. Example: codes {6, 4, -6, 0, 0, 0} give White's rook at position 0 and king
// at 1, White's kindStart {0,0,0,0,1,1}, Black's kindStart all 2, and Black's king at position 2.
void StueckListenBauen(const int8_t* codes, int32_t* const* felder, TbPieceList& weiss,
                       TbPieceList& schwarz) {
  int anzahl[2][6] = {};  // [0] White, [1] Black; pawn .. king
  for (int k = 0; k < 6; ++k) {
    const int c = codes[k];
    // Zero and any code outside -6..6 is skipped here and in the second pass, so that slot's
    // pointer is never dereferenced.
    if (c == 0 || c < -6 || c > 6) continue;
    ++anzahl[c > 0 ? 0 : 1][(c > 0 ? c : -c) - 1];
  }
  TbPieceList* liste[2] = {&weiss, &schwarz};
  // The next free position of each colour and kind, advanced as the men of that kind are placed.
  int naechste[2][6];
  int start = 0;
  for (int f = 0; f < 2; ++f) {
    for (int t = 0; t < 6; ++t) {
      liste[f]->kindStart[t] = start;
      // Only the first six square entries of each list are cleared, indexed by t.
      liste[f]->squares[t] = 0;
      naechste[f][t] = start;
      start += anzahl[f][t];
    }
  }
  for (int k = 0; k < 6; ++k) {
    const int c = codes[k];
    if (c == 0 || c < -6 || c > 6) continue;
    const int f = c > 0 ? 0 : 1;
    // Slots are read in order, so men of one kind keep their slot order within the kind's range.
    liste[f]->squares[naechste[f][(c > 0 ? c : -c) - 1]++] = *felder[k];
  }
}

// This reverses StueckListenBauen. Each kind's men are taken from kindStart[t] up to the next
// kind's start and turned back into signed codes, White positive and Black negative. Slots left
// over keep code 0 and square 0.
int32_t TBZugang::WertAusListen(int32_t arbeitsIndex, int32_t seite, bool umgekehrt,
                                const TbPieceList& weiss, const TbPieceList& schwarz,
                                int32_t ep) const {
  int8_t codes[6] = {};
  int32_t felder[6] = {};
  int32_t* zeiger[6];
  int n = 0;
  const TbPieceList* listen[2] = {&weiss, &schwarz};
  for (int f = 0; f < 2; ++f) {
    const TbPieceList& l = *listen[f];
    for (int t = 0; t < 6; ++t) {
      // The king has no following start, so its range is exactly one man.
      const int bis = t < 5 ? l.kindStart[t + 1] : l.kindStart[5] + 1;
      // Positions outside 0..5 are never read, and at most six men are produced whatever the lists
      // hold.
      for (int i = l.kindStart[t]; i < bis && i >= 0 && i < 6 && n < 6; ++i, ++n) {
        codes[n] = static_cast<int8_t>(f == 0 ? t + 1 : -(t + 1));
        felder[n] = l.squares[i];
      }
    }
  }
  // Wert reads squares through pointers, so each slot points at its own copy.
  for (int k = 0; k < 6; ++k) zeiger[k] = &felder[k];
  return Wert(arbeitsIndex, seite, umgekehrt, codes, zeiger, ep);
}

// This default drops the probe state and answers as WertAusListen does.
int32_t TBZugang::WertAusListenMit(int32_t arbeitsIndex, int32_t seite, bool umgekehrt,
                                   const TbPieceList& weiss, const TbPieceList& schwarz, int32_t ep,
                                   TbSondenStand&) const {
  return WertAusListen(arbeitsIndex, seite, umgekehrt, weiss, schwarz, ep);
}

int32_t TBZugangTabellen::KlasseSuchen(const int32_t zaehler[ZaehlerAnzahl]) const {
  return TbFindByCounters(zaehler);
}

int32_t TBZugangTabellen::Metrik() const { return TBMetrikAktuell(); }

bool TBZugangTabellen::Registriert(int32_t arbeitsIndex, int32_t seite) const {
  return TbAnyPartRegistered(arbeitsIndex, seite) == 1;
}

// Every entry point of the real access ends in WertAusListenMit.
int32_t TBZugangTabellen::Wert(int32_t arbeitsIndex, int32_t seite, bool umgekehrt,
                               const int8_t* codes, int32_t* const* felder, int32_t ep) const {
  TbPieceList weiss, schwarz;
  StueckListenBauen(codes, felder, weiss, schwarz);
  return WertAusListen(arbeitsIndex, seite, umgekehrt, weiss, schwarz, ep);
}

int32_t TBZugangTabellen::WertAusListen(int32_t arbeitsIndex, int32_t seite, bool umgekehrt,
                                        const TbPieceList& weiss, const TbPieceList& schwarz,
                                        int32_t ep) const {
  // It probes with the state that TbSondenStandFaden returns.
  return WertAusListenMit(arbeitsIndex, seite, umgekehrt, weiss, schwarz, ep, TbSondenStandFaden());
}

int32_t TBZugangTabellen::WertAusListenMit(int32_t arbeitsIndex, int32_t seite, bool umgekehrt,
                                           const TbPieceList& weiss, const TbPieceList& schwarz,
                                           int32_t ep, TbSondenStand& stand) const {
  const TbIndexFn f = TbIndexFunction(arbeitsIndex, seite);
  // A table with no index function is reported to TbProbeFehlgeschlagen and yields TBKeinWert.
  if (!f) [[unlikely]] {
    TbProbeFehlgeschlagen(arbeitsIndex, seite);
    return TBKeinWert;
  }
  // Any ep outside 0..63, such as 127, becomes TbNoEnPassant.
  const int32_t e = ep >= 0 && ep < 64 ? ep : TbNoEnPassant;
  // For a class stored with reversed colours, the Black list is passed first and the inversion
  // flag is set to 1.
  const uint64_t index = umgekehrt ? f(&schwarz, &weiss, e, 1) : f(&weiss, &schwarz, e, 0);
  // A placement with no index gets TBKeinWert without reading the table.
  if (index == TbNoIndex) return TBKeinWert;
  // A failed read is counted by the probe, and so is a probe its job's stop
  // cut short; an entry without a value is counted there too, as failed.
  return TbProbeTable(arbeitsIndex, seite, index, stand, true);
}

}  // namespace galdrik
