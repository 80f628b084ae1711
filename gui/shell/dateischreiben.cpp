// Whole files for the program: QSaveFile for a replace, an append cut back.
#include "shell/dateischreiben.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace galdrik::Datei {

namespace {

qint64 schreibgrenze = -1;

// Writes what the bound lets through; false when it cut the write short.
bool schreiben(QFileDevice& datei, const QByteArray& inhalt) {
  qint64 laenge = inhalt.size();
  if (schreibgrenze >= 0) {
    laenge = std::min(laenge, schreibgrenze);
    schreibgrenze -= laenge;
  }
  return datei.write(inhalt.constData(), laenge) == laenge && laenge == inhalt.size();
}

}  // namespace

void SchreibgrenzeSetzen(qint64 bytes) { schreibgrenze = bytes < 0 ? -1 : bytes; }

bool Ersetzen(const QString& pfad, const QByteArray& inhalt) {
  QSaveFile datei(pfad);
  if (!datei.open(QIODevice::WriteOnly)) return false;
  if (!schreiben(datei, inhalt)) {
    datei.cancelWriting();
    datei.commit();
    return false;
  }
  return datei.commit();
}

bool Anhaengen(const QString& pfad, const QByteArray& inhalt) {
  QFile datei(pfad);
  const bool neu = !datei.exists();
  if (!datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  const qint64 alt = datei.size();
  if (schreiben(datei, inhalt) && datei.flush()) return true;
  // Nothing of the failed append stays; a file it created goes again.
  if (neu) {
    datei.remove();
  } else {
    datei.resize(alt);
  }
  return false;
}

}  // namespace galdrik::Datei
