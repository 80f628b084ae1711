// The files the program writes itself (the EPD test log, board pictures, its
// lines in the engine log) follow the library's rule, through the library's
// own writer: a file replaced is written under a temporary name and renamed
// when complete, a file appended to is cut back to its old length when the
// append fails. Either way a failed write leaves the old file byte for byte
// as it was; a link writes its target and keeps, the file keeps its mode,
// and a FIFO or a folder is refused.
#pragma once

#include <QByteArray>
#include <QString>

namespace galdrik::Datei {

bool Ersetzen(const QString& pfad, const QByteArray& inhalt);
bool Anhaengen(const QString& pfad, const QByteArray& inhalt);

// For tests: from now on the writes together may put only this many more
// bytes on disk, as on a disk that fills; negative: no bound.
void SchreibgrenzeSetzen(qint64 bytes);

}  // namespace galdrik::Datei
