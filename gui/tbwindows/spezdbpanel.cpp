// The special-database browser: a database opened, its records filtered
// into the list, a chosen one put on the board, and the panel closed again.
#include "tbwindows/spezdbpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdlib>

#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/datenbankausgabepanel.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/platz.h"
#include "shell/panels/tbanalysepanel.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelSpezDB", "FrameSpezDB", S::Etikett, 120, 60, 3930, 255},
    {"LimSpezDBPos", "FrameSpezDB", S::Gruppe, 120, 420, 3855, 2460},
    {"TBAnaDBSpezLabelFolgen1", "LimSpezDBPos", S::Etikett, 120, 345, 600, 255},
    {"TBSpezDBTextKritMinZF", "LimSpezDBPos", S::Zeile, 720, 300, 660, 330},
    {"TBAnaDBSpezLabelFolgen2", "LimSpezDBPos", S::Etikett, 1380, 345, 300, 255},
    {"TBSpezDBTextKritMaxZF", "LimSpezDBPos", S::Zeile, 1680, 300, 660, 330},
    {"TBSpezDBCheckKritGewinn", "LimSpezDBPos", S::Haken, 120, 780, 1740, 285},
    {"TBSpezDBCheckKritRemis", "LimSpezDBPos", S::Haken, 1980, 780, 1740, 285},
    {"TBAnaDBSpezLabelZuganforderung", "LimSpezDBPos", S::Etikett, 120, 1200, 3600, 255},
    // The move reads as a sentence: the piece "zieht" from a square to a
    // square; under it the condition on its kind.
    {"TBSpezDBComboKritZugfig", "LimSpezDBPos", S::Auswahl, 120, 1530, 1860, 330},
    {"TBAnaDBSpezLabelZieht", "LimSpezDBPos", S::Etikett, 2040, 1575, 660, 255},
    {"TBSpezDBTextKritZugStart", "LimSpezDBPos", S::Zeile, 2700, 1530, 495, 330},
    {"TBSpezDBTextKritZugZiel", "LimSpezDBPos", S::Zeile, 3240, 1530, 495, 330},
    {"TBSpezDBComboKritZugbed", "LimSpezDBPos", S::Auswahl, 120, 1980, 2400, 330},
    {"ObfCmdSpezDBSuchen", "FrameSpezDB", S::Knopf, 120, 3000, 1860, 375},
    {"ObfCmdSpezDBZurück", "FrameSpezDB", S::Knopf, 2115, 3000, 1860, 375},
    {"ListSpezDBPos", "FrameSpezDB", S::Liste, 120, 3495, 3855, 3360},
};
// clang-format on

constexpr double kAbstand = 120;
// How often a record waiting to be shown asks whether the move sequence of
// the position before has stopped.
constexpr int kWartenMs = 20;

// The move kind's bits: a capture, and the promotion to queen, rook,
// bishop and knight for the conditions 2 to 5.
constexpr int32_t kSchlagzug = 2;
constexpr int32_t kUmwandlung[6] = {0, 0, 128, 64, 32, 16};

// The notation stands beside the side panel that shows.
void notationNeben(Oberflaeche& o, const QWidget* panel) {
  const QRectF neben = platz::lage(panel);
  const QRectF n = platz::lage(&o.notation());
  platz::setzen(&o.notation(), neben.left() + neben.width() + kAbstand, n.top(), n.width(),
                n.height());
}

QString buchstabe(const QString& buchstaben, int i) {
  return i >= 0 && i < buchstaben.size() ? QString(buchstaben[i]) : QString();
}

}  // namespace

SpezDBPanel::SpezDBPanel(QWidget* eltern, Oberflaeche& fenster) : SeitenPanel(eltern), o_(fenster) {
  setObjectName(QStringLiteral("FrameSpezDB"));
  steuerelementeAufbauen();
  warten_ = new QTimer(this);
  warten_->setInterval(kWartenMs);
  connect(warten_, &QTimer::timeout, this, &SpezDBPanel::zugfolgeAbwarten);
  connect(findChild<QPushButton*>(QStringLiteral("ObfCmdSpezDBSuchen")), &QPushButton::clicked,
          this, &SpezDBPanel::ObfCmdSpezDBSuchen_Click);
  connect(findChild<QPushButton*>(QStringLiteral("ObfCmdSpezDBZurück")), &QPushButton::clicked,
          this, &SpezDBPanel::ObfCmdSpezDBZurueck_Click);
  connect(liste_, &QListWidget::currentRowChanged, this, &SpezDBPanel::ListSpezDBPos_Click);
  // The window's menu entry for opening a database is the browser's.
  if (auto* oeffnen = fenster.findChild<QAction*>(QStringLiteral("MenüExtrasEGTBSpezialdatenbank")))
    connect(oeffnen, &QAction::triggered, this,
            &SpezDBPanel::MenueExtrasEGTBSpezialdatenbank_Click);
}

void SpezDBPanel::steuerelementeAufbauen() {
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  auto* titel = findChild<QLabel*>(QStringLiteral("ObfLabelSpezDB"));
  QFont schrift = titel->font();
  schrift.setBold(true);
  titel->setFont(schrift);
  findChild<QLabel*>(QStringLiteral("TBAnaDBSpezLabelFolgen2"))->setAlignment(Qt::AlignCenter);
  minZF_ = findChild<QLineEdit*>(QStringLiteral("TBSpezDBTextKritMinZF"));
  maxZF_ = findChild<QLineEdit*>(QStringLiteral("TBSpezDBTextKritMaxZF"));
  gewinn_ = findChild<QCheckBox*>(QStringLiteral("TBSpezDBCheckKritGewinn"));
  remis_ = findChild<QCheckBox*>(QStringLiteral("TBSpezDBCheckKritRemis"));
  zugfig_ = findChild<QComboBox*>(QStringLiteral("TBSpezDBComboKritZugfig"));
  zugbed_ = findChild<QComboBox*>(QStringLiteral("TBSpezDBComboKritZugbed"));
  zugStart_ = findChild<QLineEdit*>(QStringLiteral("TBSpezDBTextKritZugStart"));
  zugZiel_ = findChild<QLineEdit*>(QStringLiteral("TBSpezDBTextKritZugZiel"));
  liste_ = findChild<QListWidget*>(QStringLiteral("ListSpezDBPos"));
  for (QLineEdit* zahl : {minZF_, maxZF_}) zahl->setAlignment(Qt::AlignRight);
}

BrettModus& SpezDBPanel::brettModus() { return o_.tbAnalyse().brettModus(); }

// ----------------------------------------------------------- the records

bool SpezDBPanel::passt(const Satz& s, const std::array<int32_t, 6>& codes, const Filter& f) {
  if (s.stufe < f.minStufe || s.stufe > f.maxStufe) return false;
  if (s.wert > 0 && !f.gewinn) return false;
  if (s.wert == 0 && !f.remis) return false;
  const bool slot = s.zugFigur >= 0 && s.zugFigur < 6;
  if (f.figur > 0 && (!slot || std::abs(codes[static_cast<size_t>(s.zugFigur)]) != f.figur))
    return false;
  if (f.ziel >= 0 && s.zugZiel != f.ziel) return false;
  if (f.start >= 0 && (!slot || s.feld[static_cast<size_t>(s.zugFigur)] != f.start)) return false;
  // The library widens the move kind with its sign.
  const int32_t art = s.zugArt & 0xFF;
  if (f.bedingung == 1 && (art & kSchlagzug) != 0) return false;
  if (f.bedingung >= 2 && f.bedingung <= 5 && (art & kUmwandlung[f.bedingung]) == 0) return false;
  return true;
}

QString SpezDBPanel::zeile(const Satz& s, const std::array<int32_t, 6>& codes) {
  QString text = QString::number(s.stufe) + QStringLiteral(" -  ");
  for (size_t k = 0; k < codes.size(); ++k) {
    const int32_t code = codes[k];
    if (code == 0) continue;
    text += buchstabe(Sprache::FarbBuchstaben, code > 0 ? 0 : 1) +
            buchstabe(Sprache::FigurBuchstaben, std::abs(code) - 1) +
            EngineGlobal::FeldName(s.feld[k]) + QStringLiteral(", ");
  }
  return text;
}

std::optional<GUIStellung> SpezDBPanel::stellung(const Satz& s,
                                                 const std::array<int32_t, 6>& codes) {
  GUIStellung st{};
  st[GS::AmZug] = s.amZug;
  st[GS::EPFeld] = s.epFeld;
  st[GS::Zugnummer] = 1;
  for (size_t k = 0; k < codes.size(); ++k) {
    if (codes[k] == 0) continue;
    const int32_t feld = s.feld[k];
    if (feld < 0 || feld > 63) return std::nullopt;
    st[static_cast<size_t>(feld)] = codes[k];
  }
  return st;
}

std::optional<SpezDBPanel::Satz> SpezDBPanel::satzLesen(int32_t i) const {
  Satz s;
  auto& f = s.feld;
  if (DLL_TBAnaSpezDB_DatenbankElement(i, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &s.epFeld,
                                       &s.amZug, &s.wert, &s.stufe, &s.zugFigur, &s.zugZiel,
                                       &s.zugArt) != 0)
    return std::nullopt;
  return s;
}

SpezDBPanel::Filter SpezDBPanel::filterLesen() const {
  Filter f;
  f.minStufe = Wert::Anfangszahl(minZF_->text().trimmed());
  f.maxStufe = Wert::Anfangszahl(maxZF_->text().trimmed());
  f.gewinn = gewinn_->isChecked();
  f.remis = remis_->isChecked();
  f.figur = std::max(zugfig_->currentIndex(), 0);
  f.bedingung = std::max(zugbed_->currentIndex(), 0);
  const QString start = zugStart_->text().trimmed(), ziel = zugZiel_->text().trimmed();
  f.start = start.isEmpty() ? -1 : EngineGlobal::FeldIndex(start);
  f.ziel = ziel.isEmpty() ? -1 : EngineGlobal::FeldIndex(ziel);
  return f;
}

// ------------------------------------------------------ the procedures

void SpezDBPanel::MenueExtrasEGTBSpezialdatenbank_Click() {
  if (o_.bTBModus == Falsch || o_.bTBAnaLaeuft != Falsch || o_.bSucheLaeuft != Falsch ||
      o_.bEditModus != Falsch) {
    ui().beep();
    return;
  }
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiOeffnenDialog(
      QString(), QStringLiteral("*.tbx"), Sprache::FilterTBX, Sprache::TitelSpezDBOeffnen,
      DateiFlags::FileMustExist, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  const auto ladefehler = [] {
    ui().messageBox(Sprache::MsgFehlerSpezDBLaden, MsgStil::Exclamation, Sprache::FehlerTitel);
  };
  if (fehler != 0 || pfad.isEmpty()) {
    ladefehler();
    return;
  }
  o_.SpezDBDateiname = pfad;
  // The database before is gone with the load, whether or not it succeeds.
  if (!isHidden()) ObfCmdSpezDBZurueck_Click();
  DLL_TBAnaSpezDB_DatenbankSchliessen();
  // A linking holds the one database until it has written its file.
  const int32_t geladen = DLL_TBAnaSpezDB_DatenbankLaden(pfad);
  if (EngineGlobal::JobLaeuftGemeldet(geladen)) return;
  if (geladen != 0) {
    ladefehler();
    return;
  }
  auto& c = iSpezDBFiguren;
  iSpezDBAnzahl = DLL_TBAnaSpezDB_DatenbankGrundInfo(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]);

  {
    const QSignalBlocker blocker(liste_);
    liste_->clear();
  }
  gewinn_->setChecked(true);
  remis_->setChecked(false);
  zugfig_->setCurrentIndex(0);
  zugbed_->setCurrentIndex(0);
  minZF_->setText(QStringLiteral("5"));
  maxZF_->setText(QStringLiteral("49"));
  zugStart_->clear();
  zugZiel_->clear();

  iSpezDBPosNr = -1;
  ZeigeSpezDBPos(iSpezDBPosNr);
  // The database's positions are about their single moves.
  o_.datenbankAusgabe().DarstellungSetzen(DatenbankAusgabePanel::kEinzigeZuege);
  o_.tbAnalyse().setVisible(false);
  setVisible(true);
  notationNeben(o_, this);
  o_.ResizeExtern();
}

void SpezDBPanel::ObfCmdSpezDBSuchen_Click() {
  const Filter f = filterLesen();
  {
    const QSignalBlocker blocker(liste_);
    liste_->clear();
    liste_->setVisible(false);
    for (int32_t i = 0; i < iSpezDBAnzahl; ++i) {
      const std::optional<Satz> s = satzLesen(i);
      if (!s || !passt(*s, iSpezDBFiguren, f)) continue;
      if (liste_->count() >= kListeMax) {
        ui().messageBox(Sprache::MsgZuVieleStellungen, MsgStil::Exclamation, Sprache::FehlerTitel);
        break;
      }
      auto* eintrag = new QListWidgetItem(zeile(*s, iSpezDBFiguren), liste_);
      eintrag->setData(Qt::UserRole, i);
    }
    liste_->setVisible(true);
    liste_->setCurrentRow(-1);
  }
  iSpezDBPosNr = -1;
  ZeigeSpezDBPos(iSpezDBPosNr);
}

void SpezDBPanel::ObfCmdSpezDBZurueck_Click() {
  warten_->stop();
  DLL_TBAnaSpezDB_DatenbankSchliessen();
  o_.datenbankAusgabe().DarstellungSetzen(DatenbankAusgabePanel::kMetrikOptimal);
  setVisible(false);
  if (o_.bTBModus != Falsch) {
    o_.tbAnalyse().setVisible(true);
    notationNeben(o_, &o_.tbAnalyse());
  }
  o_.ResizeExtern();
}

void SpezDBPanel::ListSpezDBPos_Click() {
  const QListWidgetItem* eintrag = liste_->currentItem();
  if (!eintrag) return;
  iSpezDBPosNr = eintrag->data(Qt::UserRole).toInt();
  ZeigeSpezDBPos(iSpezDBPosNr);
}

// A record the engine finds illegal, or whose pieces do not all stand on
// the board, leaves the board and the engine's position as they were.
void SpezDBPanel::ZeigeSpezDBPos(const int32_t& i) {
  if (i < 0 || i >= iSpezDBAnzahl) return;
  const std::optional<Satz> s = satzLesen(i);
  if (!s) return;
  const std::optional<GUIStellung> neu = stellung(*s, iSpezDBFiguren);
  const auto illegal = [] {
    ui().messageBox(Sprache::MsgStellungIllegal, MsgStil::Information, Sprache::FehlerTitel);
  };
  if (!neu) {
    illegal();
    return;
  }
  GUIStellung vorher{};
  DLL_StellungGet(vorher.data());
  DLL_StellungSet(neu->data());
  if (DLL_StellungLegal() != 0) {
    DLL_StellungSet(vorher.data());
    DLL_StellungGet(o_.tStellungKopie.data());
    illegal();
    return;
  }
  o_.tStellungKopie = *neu;
  o_.iZugAnzahl = DLL_ZugAnz();
  o_.InitTBBrett(Wahr);
  // The sequence of the position before must end first; its end is
  // awaited through the timer, never here.
  DLL_TBZugfolgeStopp();
  frist_ = QDeadlineTimer(Oberflaeche::kJobStoppMs);
  zugfolgeAbwarten();
}

// The program's own sequence job ends with a status of -1, which the
// window's timer sees too; with none running there is nothing to await.
// One that does not report its end holds the record back no longer than
// the window waits for any job to stop.
void SpezDBPanel::zugfolgeAbwarten() {
  int32_t tiefe = 0;
  DLL_TBZugfolgeStatus(&tiefe);
  if (tiefe != -1 && o_.bTBZugfolgeLaeuft != Falsch && !frist_.hasExpired()) {
    if (!warten_->isActive()) warten_->start();
    return;
  }
  warten_->stop();
  o_.InitTBSpaziergang();
  o_.tbAnalyse().partieAmBrett();
  o_.BrettAktualisieren(0);
}

SeitenPanel* SpezDBPanelErzeugen(QWidget* eltern, Oberflaeche& fenster) {
  return new SpezDBPanel(eltern, fenster);
}

}  // namespace galdrik
