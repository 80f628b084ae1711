// The verdicts kept per table file in the user's data folder, so that a
// file is read once and not at every start: its digest, whether a check
// found it faulty, and the identity it had then; and the text they are kept
// in. The store that reads and writes them is tablebase/tbpruefvorrat.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/md5datei.h"
#include "tablebase/tbkennung.h"
#include "tablebase/tbpruefvorrat.h"

namespace galdrik {

struct TbPruefsumme {
  MD5Digest digest{};
  bool fehlerhaft = false;
  // Found so in this process. A verdict read from the file is not taken on
  // trust where the list holds no digest: a wrong list, since removed,
  // would otherwise keep good files out at every start.
  bool dieseSitzung = false;
  TbKennung kennung;
};
using TbPruefsummen = std::map<std::string, TbPruefsumme>;  // by path

// The file's text: a first line naming it, one line per file "<digest>
// <i|f> <size> <seconds> <nanoseconds> <change seconds> <change
// nanoseconds> <device> <inode> <path>", and a last line "MD5 <digest of
// every byte before it>".
std::string TbPruefsummenText(const TbPruefsummen& summen);
// The entries of such a text; false, and nothing taken, for any other text
// (damaged, cut short, of another program or version).
bool TbPruefsummenLesen(std::string_view text, TbPruefsummen& summen);
// Far more than every table file of every metric needs; a longer text is
// no text of ours.
inline constexpr size_t TbPruefsummenTextHoechstens = size_t(64) << 20;

}  // namespace galdrik
