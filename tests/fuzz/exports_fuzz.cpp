// Export calls in any order on any position records, as a careless caller
// would make them: whatever the engine's current position becomes, it is a
// board the engine can work on, and a move index always names one of its
// legal moves.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/board.h"
#include "fuzzhilfe.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "interface/records.h"

using namespace galdrik;

namespace {

// Hands out the fuzz input byte by byte; once it runs out every read yields 0, so callers never
// check what is left and a short input simply reads as zeros.
class Leser {
 public:
  Leser(const uint8_t* daten, size_t groesse) : daten_(daten), rest_(groesse) {}
  bool leer() const { return rest_ == 0; }
  uint8_t byte() {
    if (rest_ == 0) return 0;
    --rest_;
    return *daten_++;
  }
  int32_t wort() {
    uint32_t w = 0;
    // Little-endian: bytes 01 02 00 00 give 0x0201 = 513, and missing bytes past the end count as
    // 0.
    for (int i = 0; i < 4; ++i) w |= uint32_t{byte()} << (8 * i);
    return static_cast<int32_t>(w);
  }

 private:
  const uint8_t* daten_;
  size_t rest_;
};

// A record mostly of real piece codes, now and then of any word.
void FeldLesen(Leser& leser, int32_t* feld) {
  // Starting from the empty record means squares the input never names keep their empty values.
  DLL_Leerstellung(feld);
  // Up to 39 square writes; a repeated index overwrites the earlier one.
  const int men = leser.byte() % 40;
  for (int i = 0; i < men; ++i) {
    const uint8_t feldIndex = leser.byte() % 64;
    const uint8_t code = leser.byte();
    // Codes below 240 map onto -6..6 (200 % 13 = 5, minus 6 gives -1); codes from 240 up take the
    // next four bytes as an arbitrary word.
    feld[feldIndex] = code < 240 ? code % 13 - 6 : leser.wort();
  }
  // Fields 64 and 66..69 are kept to 0 or 1, while 65 and 70 take any byte value.
  feld[64] = leser.byte() & 1;
  feld[65] = leser.byte();
  for (int i = 66; i < 70; ++i) feld[i] = leser.byte() & 1;
  feld[70] = leser.byte();
}

void SucheAbwarten() {
  // Polls at most 20000 times at 100 microseconds, about two seconds, before the check below
  // aborts.
  for (int i = 0; i < 20000 && DLL_SuchFertig() != 1; ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  if (DLL_SuchFertig() != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzz::EngineStarten();
  DLL_PartieBeginn();
  Leser leser(daten, groesse);
  int32_t feld[72];
  int32_t zug[4];
  for (int schritt = 0; schritt < 64 && !leser.leer(); ++schritt) {
    // Kinds 0..20; cases 0-1 and 3-4 share code, so setting a position and making a move are drawn
    // twice as often as the rest.
    const int art = leser.byte() % 21;
    switch (art) {
      case 0:
      case 1:
        FeldLesen(leser, feld);
        DLL_StellungSet(feld);
        break;
      case 2:
        DLL_ZugAnz();
        break;
      case 3:
      case 4:
        // Indices 0..47, whether or not the position has that many moves.
        DLL_ZugMachen(leser.byte() % 48);
        break;
      case 5:
        zug[0] = leser.byte() % 64;
        zug[1] = leser.byte() % 64;
        // Both remaining fields get the same value, the byte's high four bits.
        zug[2] = zug[3] = leser.byte() & 0xF0;
        DLL_ZugSet(zug);
        // The index DLL_ZugLegal returns for the move just set is passed straight on to be played.
        DLL_ZugMachen(DLL_ZugLegal());
        break;
      case 6:
        DLL_StellungLegal();
        break;
      case 7:
        DLL_StellungSave();
        break;
      case 8:
        DLL_StellungLoad();
        break;
      case 9:
        DLL_StellungKill();
        break;
      case 10:
        // The word is signed, so the remainder lies in -6999..6999.
        DLL_PositionFix(leser.wort() % 7000);
        break;
      case 11:
        DLL_ZugMinus();
        break;
      case 12:
        DLL_ZugPlus();
        break;
      case 13:
        DLL_PartieStatus();
        break;
      case 14:
        DLL_PartieNotation("PNBRQK");
        DLL_ZugKlick(leser.wort() % 400);
        break;
      case 15:
        DLL_PGNOutput(leser.byte() % 48);
        DLL_FENOutput(leser.byte());
        break;
      case 16:
        DLL_SuchParam(1 + leser.byte() % 2, 10, 10);
        if (DLL_SuchStart() == 0) {
          // Calls a careless caller makes while the search runs.
          DLL_SuchStatus();
          DLL_SuchInfo1(0);
          DLL_PartieBeginn();
          DLL_HashReAllok();
          // Waiting here means DLL_ZugGet reads the result of a finished search.
          SucheAbwarten();
          DLL_ZugGet(zug);
          DLL_ZugSet(zug);
          DLL_ZugMachen(DLL_ZugLegal());
        }
        break;
      case 17:
        DLL_PartieBeginn();
        break;
      case 18:
        DLL_ZugKill();
        break;
      case 19:
        DLL_StellungGet(feld);
        DLL_StellungSet(feld);
        break;
      case 20:
        // The probe report job, and what a careless caller does beside it.
        if (DLL_TBDTXStart() == 0) {
          if (leser.byte() & 1) {
            FeldLesen(leser, feld);
            DLL_StellungSet(feld);
          }
          if (leser.byte() & 1) DLL_TBDTXStopp();
          // Waits up to about two seconds for the job to leave status 1.
          for (int i = 0; i < 20000 && DLL_TBDTXStatus() == 1; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
          if (DLL_TBDTXStatus() == 1) std::abort();
        }
        // The byte read as int8_t covers -128..127.
        DLL_TBDTXWert(int8_t(leser.byte()));
        DLL_TBDTXWiderspruch(int8_t(leser.byte()));
        {
          int32_t seite = 0, art = 0;
          DLL_TBDTXFehlzugriff(int8_t(leser.byte()), &seite, &art);
        }
        break;
    }
    // Checked after every step of any kind; the message names the step and its kind so a failing
    // input can be traced.
    if (const int32_t mangel = StellungMangel(Engine().aktuelleStellung)) {
      std::fprintf(stderr, "step %d (call %d) left a position of fault %d\n", schritt, art, mangel);
      std::abort();
    }
  }
  return 0;
}
