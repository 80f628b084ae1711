// The PGN browser's controls, its list of games and the loading of one.
#include "shell/panels/pgnbrowser.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelPGNDatei", "FramePGN", S::Etikett, 120, 120, 3015, 240},
    {"ListPGNDatei", "FramePGN", S::Liste, 120, 360, 3015, 4860},
    {"ObfLabelPGNPartieDaten", "FramePGN", S::Etikett, 120, 5280, 3015, 975},
    {"ButtonPGNPartieÖffnen", "FramePGN", S::Knopf, 120, 6360, 1695, 495},
    {"ButtonPGNPartieZurück", "FramePGN", S::Knopf, 2040, 6360, 1095, 495},
};
// clang-format on

// The fields of a game in the engine's PGN index.
enum PGNFeld : int32_t { Event = 1, Site = 2, Date = 3, White = 5, Black = 6, Result = 7 };

// Results of the engine's load beyond the game's own faults: the game too
// long for the record (loaded as far as it goes), the file gone, the file
// changed since its index.
constexpr int32_t kPartieZuLang = -3;
constexpr int32_t kDateiFehlt = -4;
constexpr int32_t kDateiVeraendert = -5;

// Between the players, in the list and in the details.
const QString kStrich = QStringLiteral(" \u2013 ");

QString pgnFeld(int32_t partie, PGNFeld feld) {
  return EngineGlobal::EngineStringHolen(DLL_PGNDateiPartieInfo(partie, feld));
}

// "Surname, First name" is shown by the surname alone.
QString nachname(const QString& name) { return name.section(QLatin1Char(','), 0, 0); }

void melden(const QString& text, int symbol) {
  ui().messageBox(text, symbol, Sprache::FehlerTitel);
}

}  // namespace

PGNBrowser::PGNBrowser(QWidget* eltern) : QFrame(eltern) {
  setObjectName(QStringLiteral("FramePGN"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  liste_ = findChild<QListWidget*>(QStringLiteral("ListPGNDatei"));
  partieDaten_ = findChild<QLabel*>(QStringLiteral("ObfLabelPGNPartieDaten"));
  partieDaten_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  partieDaten_->setWordWrap(true);
  // A line chosen shows its game, Enter on the open button loads it.
  connect(liste_, &QListWidget::currentRowChanged, this, &PGNBrowser::ListPGNDatei_Click);
  auto* oeffnen = findChild<QPushButton*>(QStringLiteral("ButtonPGNPartieÖffnen"));
  oeffnen->setAutoDefault(true);
  connect(oeffnen, &QPushButton::clicked, this, &PGNBrowser::ButtonPGNPartieOeffnen_Click);
  connect(findChild<QPushButton*>(QStringLiteral("ButtonPGNPartieZurück")), &QPushButton::clicked,
          this, &PGNBrowser::ButtonPGNPartieZurueck_Click);
}

void PGNBrowser::listeFuellen(int32_t anzahl) {
  partieDaten_->clear();
  liste_->clear();
  repaint();
  // Hidden while it fills, so a large file is not drawn line by line.
  liste_->hide();
  QStringList zeilen;
  zeilen.reserve(anzahl);
  for (int32_t i = 0; i < anzahl; ++i) zeilen << PGNListenzeile(i);
  liste_->addItems(zeilen);
  liste_->show();
  liste_->setCurrentRow(0);
}

namespace {

// The words that are there, each after the separator; the separator only
// between two of them.
QString verbunden(const QStringList& teile, const QString& zwischen) {
  QStringList da;
  for (const QString& t : teile)
    if (!t.trimmed().isEmpty()) da << t;
  return da.join(zwischen);
}

// "W – B", a missing player as "?"; nothing for a game without players.
QString spieler(const QString& weiss, const QString& schwarz) {
  if (weiss.isEmpty() && schwarz.isEmpty()) return {};
  const auto name = [](const QString& n) { return n.isEmpty() ? QStringLiteral("?") : n; };
  return name(weiss) + kStrich + name(schwarz);
}

}  // namespace

// Games from other programs carry some tags or none: a line shows those a
// game has, and a game without any its number.
QString PGNBrowser::PGNListenzeile(int32_t i) {
  const QString kopf = verbunden(
      {spieler(nachname(pgnFeld(i, White)), nachname(pgnFeld(i, Black))), pgnFeld(i, Result)},
      QStringLiteral(" "));
  const QString ort = verbunden({pgnFeld(i, Site), pgnFeld(i, Date)}, QStringLiteral(" "));
  const QString zeile = verbunden({kopf, ort}, QStringLiteral(", "));
  if (!zeile.isEmpty()) return zeile;
  const QString event = pgnFeld(i, Event);
  return event.isEmpty() ? Sprache::TxtPartieNummer.arg(i + 1) : event;
}

void PGNBrowser::ListPGNDatei_Click() {
  const int32_t i = liste_->currentRow();
  if (i < 0) return;
  const QString ort = verbunden({pgnFeld(i, Site), pgnFeld(i, Date)}, QStringLiteral(" "));
  partieDaten_->setText(
      verbunden({spieler(pgnFeld(i, White), pgnFeld(i, Black)),
                 verbunden({pgnFeld(i, Event), ort}, QStringLiteral(", ")), pgnFeld(i, Result)},
                QStringLiteral("\n")));
  // Enter then loads the game.
  findChild<QPushButton*>(QStringLiteral("ButtonPGNPartieÖffnen"))->setFocus();
}

// A game that cannot be loaded leaves the engine with the game the user had:
// the browser closes on it unchanged, with a message that names the file
// when the file vanished or changed since it was opened. A game too long for
// the record is loaded as far as it goes.
void PGNBrowser::ButtonPGNPartieOeffnen_Click() {
  const int32_t i = liste_->currentRow();
  const int32_t r = DLL_PGNDateiPartieLoad(sPGNDateiname, i);
  if (r == kDateiFehlt || r == kDateiVeraendert) {
    melden(Sprache::MsgPGNDateiVeraendert.arg(QDir::toNativeSeparators(sPGNDateiname)),
           MsgStil::Exclamation);
    emit zurueckGewaehlt();
    return;
  }
  if (r < 0 && r != kPartieZuLang) {
    melden(Sprache::MsgFehlerPartieLesen, MsgStil::Exclamation);
    emit zurueckGewaehlt();
    return;
  }
  if (r < 0) {
    melden(Sprache::MsgFehlerPartieLesen, MsgStil::Exclamation);
  } else if (DLL_PGNDateiPartieAbbruch.vorhanden()) {
    // The moves up to one the engine could not read are loaded; the user
    // must not take that for the whole game.
    const QString abbruch = EngineGlobal::EngineStringHolen(DLL_PGNDateiPartieAbbruch());
    if (!abbruch.isEmpty())
      melden(Sprache::MsgPartieTeilweiseGelesen.arg(abbruch), MsgStil::Exclamation);
  }
  emit partieGeladen();
}

void PGNBrowser::ButtonPGNPartieZurueck_Click() { emit zurueckGewaehlt(); }

bool PGNBrowser::innenLayout() {
  const double breite = platz::lage(this).width() - 240;
  return platz::setzeBreite(liste_, breite) && platz::setzeBreite(partieDaten_, breite);
}

}  // namespace galdrik
