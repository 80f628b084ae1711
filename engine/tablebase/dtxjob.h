// The probe report of the database output as a job: the value of a copy of
// the current position in each of the seven metrics, each with the check
// against its moves, probed on a thread of its own, so that no caller waits
// while a probe waits for a table file that is being changed or copied.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "core/board.h"
#include "interface/jobs.h"
#include "tablebase/cache.h"

namespace galdrik {

inline constexpr int32_t TbDTXMetriken = 7;

// The report of one position: a value per metric (TbKeinWert: none) and
// whether that value is one the position's moves contradict.
// For a metric without a value, the first table whose probe failed (its
// working index, -1 none), the side of its file (-1 not known) and why
// (TbFehlerArt, -1 none), as the analysis and the move sequence keep them.
struct TBDTXBericht {
  std::array<TbValue, TbDTXMetriken> werte;
  std::array<bool, TbDTXMetriken> widersprochen;
  std::array<int32_t, TbDTXMetriken> fehlTabelle;
  std::array<int32_t, TbDTXMetriken> fehlSeite;
  std::array<int32_t, TbDTXMetriken> fehlArt;
};

// The job's library-wide state. The report is read by the exports only
// while no job runs.
struct TBDTXJob {
  std::atomic<uint8_t> laeuft{0};
  std::atomic<uint8_t> abbruch{0};
  // The last job probed every metric unstopped; false before the first.
  std::atomic<bool> vollstaendig{false};
  TBDTXBericht bericht{};
  JobThread thread;
  TBDTXJob();
  ~TBDTXJob();
};

TBDTXJob& DTXJob();

// True while a job runs (its report is then not to be read).
bool TBDTXAktiv();

// The report of a position on the caller's thread, metric by metric (0 DTM
// .. 6 DTR); a metric not reached before `abbruch` was set keeps no value.
// False when it was set before the report was whole.
bool TBDTXSondieren(const Stellung& st, const std::atomic<uint8_t>& abbruch, TBDTXBericht& b);

// Starts the job on a copy of the current position: 0, or -1 when one runs
// or its thread cannot start.
int32_t TBDTXStarten();

// Asks a running job to stop and waits for its thread.
void TBDTXBeenden();

}  // namespace galdrik
