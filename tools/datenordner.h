// Where a tool finds the data the project ships (the key file), as the
// program does: in the build tree in the data folder the program has beside
// it, installed in share/galdrik. Both are found relative to the tool's own
// folder, so an installed tree works under any prefix and from any working
// folder.
#pragma once

#include <filesystem>
#include <string>

namespace galdrik::werkzeug {

inline std::string MitgelieferteDatei(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  const fs::path ordner = fs::read_symlink("/proc/self/exe", fehler).parent_path();
  const fs::path imBaum = (ordner / GALDRIK_WERKZEUG_ZU_BAUDATEN / name).lexically_normal();
  if (fs::is_regular_file(imBaum, fehler)) return imBaum.string();
  // Installed: named even when it is missing, so the message says where the
  // tool looked.
  return (ordner / GALDRIK_BIN_ZU_DATEN / name).lexically_normal().string();
}

}  // namespace galdrik::werkzeug
