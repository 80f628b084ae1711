// The RFEP weight table, value-to-state mapping, the model's view of the
// tablebase, its seeded draws, its log file and whole-file writes.
#include "analysis/rfepgewichte.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/dateischreiber.h"
#include "core/random.h"
#include "core/sperren.h"
#include "interface/config.h"
#include "tablebase/probe.h"

namespace galdrik {

namespace {

// Only exactly 1 switches on: 2 or -1 give 0.
uint8_t Schalter(int32_t wert) { return wert == 1 ? 1 : 0; }

// The tablebases the library has loaded (DLL_TBInit), in the current metric,
// from the moment the library is loaded.
RFEPProbe& Probe() {
  // Set once on first use; RFEPProbeSetzen overwrites it for every later RFEPWert.
  static RFEPProbe probe = &TBProbeRFEP;
  return probe;
}

// An empty path turns logging off.
struct RFEPLogZustand {
  FrischImKind sperre;
  std::string pfad;
};

RFEPLogZustand& LogZustand() {
  static RFEPLogZustand zustand;
  return zustand;
}

}  // namespace

RFEPParameter RFEPParameterAus(int32_t maxD, double kappa, int32_t horizon, int32_t att,
                               int32_t noD, int32_t noL, int32_t drD, int32_t lsD) {
  RFEPParameter par;
  // Clamped, so there are always at least 4 states.
  par.maxD = maxD < 1 ? 1 : maxD;
  par.kappa = kappa;
  par.horizon = horizon;
  par.att = Schalter(att);
  par.noD = Schalter(noD);
  par.noL = Schalter(noL);
  par.drD = drD;
  par.lsD = lsD;
  return par;
}

double RFEPGewicht(const RFEPParameter& par, double kompetenz, int32_t zustand) {
  // Att = 1, competence 2, kappa 1, state 3: (3 + 1)^-2 = 0.0625.
  const double s = par.att == 1 ? -1.0 : 1.0;
  double d = zustand;
  // The draw and loss states are weighed at the distances drD and lsD, not at their own index.
  if (zustand == RFEPRemisZustand(par.maxD)) d = par.drD;
  if (zustand == RFEPVerlustZustand(par.maxD)) d = par.lsD;
  return std::pow(d + par.kappa, s * kompetenz);
}

RFEPGewichte RFEPGewichteAnlegen(const RFEPParameter& par, int32_t cnum, double cmin, double cstp) {
  RFEPGewichte g;
  g.par = par;
  g.cnum = cnum;
  g.cmin = cmin;
  g.cstp = cstp;
  g.gewichte = RFEPMatrix(cnum, RFEPZustaende(par.maxD));
  // With maxD 10 each row has 13 states.
  for (int32_t i = 0; i < cnum; ++i)
    for (int32_t d = 0; d < RFEPZustaende(par.maxD); ++d)
      g.gewichte.MatrixSetzen(RFEPGewicht(par, g.kompetenz(i), d), i, d);
  return g;
}

int32_t RFEPTiefe(int32_t wert, uint8_t invertiert, int32_t maxD, bool schlagOderUmwandlung) {
  // 32767 and anything below -32766 have no state.
  if (wert >= RFEPKeinWert || wert < -32766) return RFEPKeinZustand;
  if (wert == 0) return RFEPRemisZustand(maxD);
  int32_t d;
  if (invertiert == 1) {
    if (wert > 0) return RFEPVerlustZustand(maxD);
    // Inverted: a value of -32760 gives d = 6; otherwise a value of 32760 gives d = 7.
    d = wert + 32766;
  } else {
    if (wert < 0) return RFEPVerlustZustand(maxD);
    d = 32767 - wert;
  }
  if (d > maxD) d = maxD;
  // Checked last, so a capture into a draw or a loss keeps that state; only distances become 0.
  return schlagOderUmwandlung ? 0 : d;
}

void RFEPProbeSetzen(RFEPProbe probe) { Probe() = probe; }

int32_t RFEPWert(const Stellung& st) {
  // After the loser takes the last piece no table exists, yet the position
  // is a plain draw.
  if (std::popcount(st.belegt) == 2 && st.koenigW < 64 && st.koenigS < 64) return 0;
  // A null probe gives 32767, the no-value mark.
  const RFEPProbe probe = Probe();
  return probe ? probe(st) : RFEPKeinWert;
}

void RFEPRandSeed(int32_t saat) {
  EngineZufall().setzen(saat < 0 ? static_cast<uint32_t>(std::time(nullptr))
                                 : static_cast<uint32_t>(saat));
}

int RFEPZufall() { return EngineZufall().naechster(); }

bool RFEPLogDateiSetzen(const char* pfad) {
  const bool passt = PfadPasst(pfad, LangerPfadMax);
  RFEPLogZustand& z = LogZustand();
  std::lock_guard<std::mutex> halt(z.sperre);
  // A refused path clears the old one, so logging stops.
  z.pfad = pfad && passt ? std::string(pfad) : std::string();
  return passt;
}

void RFEPLog(std::string_view text) {
  RFEPLogZustand& z = LogZustand();
  std::lock_guard<std::mutex> halt(z.sperre);
  // Entries are written one at a time under the lock.
  if (z.pfad.empty()) return;
  DateiAnhaengen(z.pfad, text);
}

bool RFEPDateiSchreiben(const std::string& pfad, std::string_view text, bool anhaengen) {
  return anhaengen ? DateiAnhaengen(pfad, text) : DateiErsetzen(pfad, text);
}

}  // namespace galdrik
