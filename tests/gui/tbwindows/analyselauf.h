// The analysis the statistics windows read, made in the real library: a run
// over a material class through the exports the tablebase panel calls, or a
// statistics file written byte by byte with chosen counts and loaded.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "fensterstart.h"
#include "shell/enginecomm.h"
#include "shell/oberflaeche.h"

namespace galdrik::test {

// The panel's exports, which the program binds on the panel's side.
inline EngineComm::Export<int32_t()> AnaPrep{"DLL_TBAnaPrep", -1};
inline EngineComm::Export<void(const int32_t*, int32_t)> AnaSetPos{"DLL_TBAnaSetPos"};
inline EngineComm::Export<int32_t()> AnaStart{"DLL_TBAnaStart", -1};
inline EngineComm::Export<int32_t(const char*, const char*, int32_t*, int32_t*, int32_t*)> AnaLaden{
    "DLL_TBAnaLaden", -9};

inline constexpr int32_t kAlleMitWert = 10;
inline constexpr int32_t kEinzigerLoesungszug = 3;

// The program on the real library with the generated DTM tables, and the
// analysis store made ready; nullptr when start-up failed.
inline Oberflaeche* echtStarten() {
  EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
  Oberflaeche* o = starten({{"EGTB/OptEGTBPfad1(0)", QStringLiteral(GALDRIK_TB_DTM_DIR)},
                            {"EGTB/OptEGTBPfadUse1(0)", "-1"}});
  if (o && AnaPrep() != 0) return nullptr;
  return o;
}

// A mask over the slots' pieces (codes, 0 = empty) for the side to move:
// every square for every piece (ranks 2 to 7 for pawns), the White king
// only on the ten squares of the triangle a1-d1-d4, no offset conditions, no solution-move details.
inline TBAnaSuchmaske maskeFuer(std::array<int32_t, 6> codes, int32_t amZug,
                                int32_t bedingung = 0) {
  TBAnaSuchmaske m{};
  constexpr uint64_t kDreieck = 0x080C0E0FULL;
  for (int k = 0; k < 6; ++k) {
    m[static_cast<size_t>(TBMaske::Figur + k)] = codes[static_cast<size_t>(k)];
    const int32_t code = codes[static_cast<size_t>(k)];
    for (int s = 0; s < 64; ++s) {
      const bool bauernreihe = s < 8 || s >= 56;
      const bool erlaubt =
          code == 6 ? (kDreieck >> s & 1) != 0 : !(std::abs(code) == 1 && bauernreihe);
      m[static_cast<size_t>(64 * k + s)] = erlaubt ? 1 : -1;
    }
    for (int c = 0; c < 225; ++c) m[static_cast<size_t>(394 + 225 * k + c)] = -1;
    m[static_cast<size_t>(TBMaske::ZugDetail + k)] = -1;
  }
  m[TBMaske::DistanzMax] = 32766;
  m[TBMaske::Gewaehlt] = -1;
  m[TBMaske::AmZug] = amZug;
  m[TBMaske::Spezial1] = bedingung;
  m[1753] = m[1754] = 64;
  return m;
}

// Runs the analysis to its end; false when it did not start, end or
// succeed.
inline bool analysieren(const TBAnaSuchmaske& maske, int32_t kriterium = kAlleMitWert) {
  AnaSetPos(maske.data(), kriterium);
  if (AnaStart() != 0) return false;
  const QDeadlineTimer frist(120000);
  while (EngineComm::DLL_TBAnaStatus() == 1) {
    if (frist.hasExpired()) return false;
    QThread::msleep(5);
  }
  int64_t anzahl = 0;
  return EngineComm::DLL_TBAnaErgebnis(&anzahl) == 0;
}

// A statistics file of the analysis store's layout, all zero until set but
// for what a sound file cannot lack: the position saved (the two kings) and,
// with results, the kings in the class and every man of the class on a
// square of its own in each result.
class Statistikdatei {
 public:
  Statistikdatei() : daten_(kEintraege, '\0') {
    // The engine's position record: White king e1, Black king e8, White to
    // move, no en passant.
    legen(0, uint64_t{1} << 4);
    legen(8, uint64_t{1} << 60);
    daten_[88 + 4] = 6;
    daten_[88 + 60] = -6;
    daten_[168] = 1;
    daten_[173] = static_cast<char>(255);
    daten_[174] = 4;
    daten_[175] = 60;
  }

  // Square statistics A, B, C of slot k and square s.
  Statistikdatei& a(int k, int s, int64_t v) { return legen(kA + 8 * (64 * k + s), v); }
  Statistikdatei& b(int k, int s, int64_t v) { return legen(kB + 8 * (64 * k + s), v); }
  Statistikdatei& c(int k, int s, int64_t v) { return legen(kC + 8 * (64 * k + s), v); }
  // Entry i of histogram 0 (Black mates in i) and of histogram 1 (entry 0
  // the draws, entry i + 1 White mates in i).
  Statistikdatei& h0(int i, uint64_t v) { return legen(kH0 + 8 * i, v); }
  Statistikdatei& h1(int i, uint64_t v) { return legen(kH1 + 8 * i, v); }
  // The six result counters: White to move won, lost, drawn, Black to move
  // lost, won, drawn.
  Statistikdatei& ergebnisse(std::initializer_list<uint64_t> werte) {
    int i = 0;
    for (uint64_t v : werte) legen(kZaehler + 8 * i++, v);
    return *this;
  }
  Statistikdatei& untersucht(uint64_t v) { return legen(kUntersucht, v); }
  Statistikdatei& sekunden(double v) { return legen(kSekunden, v); }
  Statistikdatei& rate(double v) { return legen(kRate, v); }
  Statistikdatei& code(int k, int32_t v) { return legen(kCodes + 4 * k, v); }
  // n result records, the men of the class on squares 9 apart.
  Statistikdatei& treffer(uint64_t n) {
    legen(kAnzahl, n);
    daten_.resize(static_cast<qsizetype>(kEintraege + 16 * n));
    for (uint64_t i = 0; i < n; ++i) {
      char* r = daten_.data() + kEintraege + 16 * i;
      std::memset(r, 0, 16);
      std::memset(r, 0xFF, 6);
      r[6] = 127;
    }
    return *this;
  }

  // Written into the folder and loaded into the analysis store.
  bool laden(const QTemporaryDir& ordner) const {
    QByteArray daten = daten_;
    const auto code = [&](int k) {
      int32_t c;
      std::memcpy(&c, daten.constData() + kCodes + 4 * k, 4);
      return c;
    };
    const auto anzahl = (daten.size() - kEintraege) / 16;
    if (anzahl > 0) {
      for (const int32_t koenig : {6, -6}) {
        bool da = false;
        for (int k = 0; k < 6; ++k) da = da || code(k) == koenig;
        for (int k = 0; k < 6 && !da; ++k)
          if (code(k) == 0) {
            std::memcpy(daten.data() + kCodes + 4 * k, &koenig, 4);
            da = true;
          }
      }
    }
    for (qsizetype i = 0; i < anzahl; ++i)
      for (int k = 0; k < 6; ++k)
        if (code(k) != 0) daten[kEintraege + 16 * i + k] = static_cast<char>(9 * k);
    const QString pfad = ordner.filePath(QStringLiteral("test.stt"));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size()) return false;
    f.close();
    GUIStellung stellung{};
    TBAnaSuchmaske maske{};
    int32_t kriterium = 0;
    return AnaLaden(QFile::encodeName(ordner.filePath(QStringLiteral("test.epd"))),
                    QFile::encodeName(pfad), stellung.data(), maske.data(), &kriterium) == 0;
  }

 private:
  static constexpr int kA = 3344, kB = 6416, kC = 9488, kH0 = 12560, kH1 = 16656, kAnzahl = 20752,
                       kZaehler = 20784, kUntersucht = 20872, kSekunden = 20880, kRate = 20888,
                       kCodes = 20916, kEintraege = 20940;

  template <typename T>
  Statistikdatei& legen(int stelle, T v) {
    std::memcpy(daten_.data() + stelle, &v, sizeof v);
    return *this;
  }

  QByteArray daten_;
};

}  // namespace galdrik::test
