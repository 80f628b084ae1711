// The six transformations of a set-up position: the board mirrored left to
// right, mirrored top to bottom with the colours exchanged, and shifted by
// one file or rank with wrap-around. The fifty-move count and the move
// number are never changed.
#pragma once

#include "shell/enginecomm.h"

namespace galdrik {

// Index 0 mirror files, 1 mirror ranks and colours, 2 shift left, 3 up,
// 4 down, 5 right. False, with the position as it was, for any other index.
bool StellungUmformen(EngineComm::GUIStellung& stellung, int index);

}  // namespace galdrik
