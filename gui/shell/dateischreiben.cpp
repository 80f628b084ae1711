// The program's files through the library's whole-file writer.
#include "shell/dateischreiben.h"

#include <QFile>
#include <string_view>

#include "core/dateischreiber.h"

namespace galdrik::Datei {

namespace {

// The path in the local 8-bit encoding of file names, as the library takes it.
std::string Pfad(const QString& pfad) { return QFile::encodeName(pfad).toStdString(); }

// A view of inhalt's bytes, valid only while inhalt lives; each caller keeps it until the write
// returns.
std::string_view Bytes(const QByteArray& inhalt) {
  return {inhalt.constData(), static_cast<size_t>(inhalt.size())};
}

}  // namespace

void SchreibgrenzeSetzen(qint64 bytes) { galdrik::SchreibgrenzeSetzen(bytes); }

bool Ersetzen(const QString& pfad, const QByteArray& inhalt) {
  return DateiErsetzen(Pfad(pfad), Bytes(inhalt));
}

bool Anhaengen(const QString& pfad, const QByteArray& inhalt) {
  return DateiAnhaengen(Pfad(pfad), Bytes(inhalt));
}

}  // namespace galdrik::Datei
