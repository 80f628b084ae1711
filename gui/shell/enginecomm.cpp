// Loading libGaldrik.so and looking its exports up by name.
#include "shell/enginecomm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <vector>

#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik::EngineComm {

namespace {

struct Zustand {
  QLibrary bibliothek;
  QString expliziterPfad;
  QString fehler;
  bool versucht = false;
  bool geladen = false;
};

// Function-local static, so it is built on first use and lives for the rest of the run.
Zustand& zustand() {
  static Zustand z;
  return z;
}

// A function-local static because the inline `Export` globals register here from their
// constructors during static initialisation, whose order across files is not fixed.
std::vector<detail::Bindung*>& alleBindungen() {
  static std::vector<detail::Bindung*> liste;
  return liste;
}

// The explicit path, if set, is the only candidate; otherwise existing files beside the program
// and in its lib folder come first, then the bare name.
QStringList kandidaten() {
  const Zustand& z = zustand();
  if (!z.expliziterPfad.isEmpty()) return {z.expliziterPfad};
  QStringList liste;
  // Beside the program in the build tree, in its own lib folder when
  // installed.
  if (QCoreApplication::instance()) {
    const QDir programm(QCoreApplication::applicationDirPath());
    for (const QString& ordner : {QStringLiteral("."), QStringLiteral(GALDRIK_BIN_ZU_LIB)}) {
      const QString pfad = QDir::cleanPath(programm.filePath(ordner + '/' + kBibliotheksname));
      if (QFileInfo::exists(pfad)) liste << pfad;
    }
  }
  // A bare name leaves the search to the dynamic loader.
  liste << kBibliotheksname;
  return liste;
}

void allesVergessen() {
  for (detail::Bindung* b : alleBindungen()) b->vergessen();
}

}  // namespace

void setBibliothek(const QString& pfad) {
  entladen();
  zustand().expliziterPfad = pfad;
}

// `versucht` makes a failed load final: later calls answer false at once without a second message,
// until `entladen` clears it. `fehler` keeps the error of the last candidate tried.
bool laden(Melden melden) {
  Zustand& z = zustand();
  if (z.geladen) return true;
  if (z.versucht) return false;
  z.versucht = true;
  for (const QString& kandidat : kandidaten()) {
    z.bibliothek.setFileName(kandidat);
    if (z.bibliothek.load()) {
      z.geladen = true;
      z.fehler.clear();
      return true;
    }
    z.fehler = z.bibliothek.errorString();
  }
  if (melden == Melden::Ja) {
    ui().messageBox(Sprache::MsgFehlerBibliothek.arg(bibliothek(), z.fehler), MsgStil::Critical,
                    Sprache::FehlerTitel);
  }
  return false;
}

bool geladen() { return zustand().geladen; }

QString bibliothek() {
  const Zustand& z = zustand();
  if (z.geladen) return z.bibliothek.fileName();
  return z.expliziterPfad.isEmpty() ? kBibliotheksname : z.expliziterPfad;
}

QString ladefehler() { return zustand().fehler; }

// A bound export answers from its cached lookup; any other name is resolved directly each time and
// not cached.
bool vorhanden(const char* name) {
  for (detail::Bindung* b : alleBindungen()) {
    if (qstrcmp(b->name(), name) == 0) return b->vorhanden();
  }
  return laden(Melden::Nein) && zustand().bibliothek.resolve(name) != nullptr;
}

// Bindings forget their addresses before the unload, so none keeps a pointer into unloaded code.
void entladen() {
  Zustand& z = zustand();
  allesVergessen();
  if (z.geladen) z.bibliothek.unload();
  z.geladen = false;
  z.versucht = false;
  z.fehler.clear();
}

namespace detail {

Bindung::Bindung(const char* name) : name_(name) { alleBindungen().push_back(this); }

// When the library fails to load, `versucht_` stays false, but later calls then meet `laden`'s own
// `versucht` and fail quietly. A missing export sets `versucht_`, so it is reported once.
void* Bindung::adresse(Melden melden) {
  if (adresse_ || versucht_) return adresse_;
  if (!laden(melden)) return nullptr;
  versucht_ = true;
  adresse_ = reinterpret_cast<void*>(zustand().bibliothek.resolve(name_));
  if (!adresse_ && melden == Melden::Ja) {
    ui().messageBox(Sprache::MsgFehlerExport.arg(QString::fromLatin1(name_), bibliothek()),
                    MsgStil::Exclamation, Sprache::FehlerTitel);
  }
  return adresse_;
}

void Bindung::vergessen() {
  adresse_ = nullptr;
  versucht_ = false;
}

}  // namespace detail

}  // namespace galdrik::EngineComm
