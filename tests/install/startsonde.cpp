// Preloaded into an installed program by the install check: writes every
// message box to standard output and answers it, and once the main window
// is up reports where the engine library came from and what the engine the
// program started answers for a KQK position; then closes the program as a
// user would.
#include <dlfcn.h>
#include <link.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// White: Kf6, Qa7; Black: Kh8; White mates in one.
constexpr const char* kKQK = "7k/Q7/5K2/8/8/8/8/8 w - - 0 1";

void melden(const QString& zeile) {
  std::printf("%s\n", zeile.toUtf8().constData());
  std::fflush(stdout);
}

std::string geladeneBibliothek() {
  std::string pfad;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* daten) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (!name.ends_with("/libGaldrik.so")) return 0;
        *static_cast<std::string*>(daten) = name;
        return 1;
      },
      &pfad);
  return pfad;
}

QWidget* sichtbar(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QString::fromUtf8(name)) return w;
  return nullptr;
}

// The engine the program loaded and started, reached through its own
// handle: the probe sees the tables start-up registered.
void probe() {
  const std::string pfad = geladeneBibliothek();
  melden(QStringLiteral("BIBLIOTHEK: ") + QString::fromStdString(pfad));
  void* handle = pfad.empty() ? nullptr : dlopen(pfad.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return;
  auto fen = reinterpret_cast<int32_t (*)(const char*)>(dlsym(handle, "DLL_FENInput"));
  auto tb = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(handle, "DLL_TBProbe"));
  if (fen && tb && fen(kKQK) >= 0) melden(QStringLiteral("KQK: %1").arg(tb(0)));
  dlclose(handle);
}

void nachsehen() {
  static bool geprobt = false;
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    melden(QStringLiteral("MELDUNG: ") + box->text());
    if (QAbstractButton* knopf = box->defaultButton()) {
      knopf->click();
    } else {
      box->accept();
    }
    return;
  }
  QWidget* hauptfenster = sichtbar("Oberfläche");
  if (geprobt || !hauptfenster) return;
  geprobt = true;
  if (sichtbar("Sprachwahl")) melden(QStringLiteral("FENSTER: Sprachwahl"));
  probe();
  // The main window closes the others before it releases the engine.
  hauptfenster->close();
}

void anmelden() {
  auto* uhr = new QTimer(QCoreApplication::instance());
  QObject::connect(uhr, &QTimer::timeout, &nachsehen);
  uhr->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(anmelden)
