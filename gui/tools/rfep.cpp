// The RFEP window: parameters, files and the four jobs.
#include "tools/rfep.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "captions/forschung_beschriftung.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/groessen.h"
#include "tools/werkzeughilfe.h"

namespace galdrik {

using namespace EngineComm;

// Each entry in kZahlfelder sets exactly one of ganz and komma. zahlText, zahlfeldVerlassen and
// parameterPruefen use whichever is non-null to choose between an integer and a floating-point
// setting.
struct RFEP::Zahlfeld {
  const char* name;
  const char* etikett;  // the label beside it
  int32_t Einstellungen::*ganz;
  double Einstellungen::*komma;
};

// pfadfeldDblClick uses muster both as the dialog's starting file name and as its filter, and
// titel as its title; pfad is the setting the box writes to.
struct RFEP::Pfadfeld {
  const char* name;
  const char* muster;  // file name and filter of the dialog
  const char* titel;
  QString Einstellungen::*pfad;
};

namespace {

// Cleared when the window is deleted on close, so NeuZeigen and instanz() see nullptr after any
// close.
QPointer<RFEP> dasFenster;

using E = Einstellungen;

// In the order of zahlen_.
const RFEP::Zahlfeld kZahlfelder[] = {
    {"RFEPTxtDepthMax", "RFEPLabelDepthMax", &E::Opt_RFEP_MaxD, nullptr},
    {"RFEPTxtDepthDraw", "RFEPLabelDepthDraw", &E::Opt_RFEP_Draw, nullptr},
    {"RFEPTxtDepthLoss", "RFEPLabelDepthLoss", &E::Opt_RFEP_Loss, nullptr},
    {"RFEPTxtParHorizon", "RFEPLabelParHorizon", &E::Opt_RFEP_Horizon, nullptr},
    {"RFEPTxtParKappa", "RFEPLabelParKappa", &E::Opt_RFEP_Kappa, nullptr},
    {"RFEPTxtRandSeed", "RFEPLabelRandSeed", &E::Opt_RFEP_RandSeed, nullptr},
    {"RFEPTxtCompSim", "RFEPLabelCompSim", nullptr, &E::Opt_RFEP_CSim},
    {"RFEPTxtCompMin", "RFEPLabelCompMin", nullptr, &E::Opt_RFEP_CMin},
    {"RFEPTxtCompDelta", "RFEPLabelCompDelta", nullptr, &E::Opt_RFEP_CStp},
    {"RFEPTxtCompNum", "RFEPLabelCompNum", &E::Opt_RFEP_CNum, nullptr},
    {"RFEPTxtMoves", "RFEPLabelMoves", &E::Opt_RFEP_GMov, nullptr},
    {"RFEPTxtGames", "RFEPLabelGames", &E::Opt_RFEP_GNum, nullptr},
};
// Feld indexes kZahlfelder by position, so both must keep the same order. kGrenzen reaches its
// fields through this index: Kappa is 4, which is "RFEPTxtParKappa".
enum Feld { MaxD, Draw, Loss, Horizon, Kappa, Seed, CSim, CMin, CStp, CNum, GMov, GNum };

// Games, matrices, data and log, in the order of pfade_; the constructor gives the fourth one the
// log check box in place of a label.
const RFEP::Pfadfeld kPfadfelder[] = {
    {"RFEPTxtPathGames", "*.pgn", "games", &E::Opt_RFEP_FileGam},
    {"RFEPTxtPathMatrices", "*.mtx", "matrices", &E::Opt_RFEP_FileMat},
    {"RFEPTxtPathData", "*.dat", "data", &E::Opt_RFEP_FileDat},
    {"RFEPTxtPathLog", "*.log", "log", &E::Opt_RFEP_FileLog},
};

// The jobs, as bits of what each parameter is used by.
enum Job { Analyser = 1, AnalysePGN = 2, SelfPlay = 4, Matrix = 8 };
// These jobs set up the model through DLL_TBAnaRFEPMoveInit, which takes CNum, CMin and CStp. The
// matrix init takes none of these, so their limits skip the Matrix job.
constexpr int kModell = Analyser | AnalysePGN | SelfPlay;
constexpr int kAlle = kModell | Matrix;

// What the library and the window's loops can take: depths and weights
// that give numbers, a model of at least one level, and the self-play's
// 16-bit counters. Without an upper bound of its own a value may be as
// large as the type allows.
struct Grenze {
  Feld feld;
  double min, max;
  bool ueberNull;  // a positive number, however small
  int jobs;
};
// The upper bound for Draw, Loss and Kappa.
constexpr double kGross = 1000000;
// Checked in this order for the chosen job, and the first failure ends the check. For CStp,
// ueberNull is set, so its min and max are never read.
const Grenze kGrenzen[] = {
    {MaxD, 1, Oberflaeche::kRFEPMaxTiefe, false, kAlle},
    {Draw, 0, kGross, false, kAlle},
    {Loss, 0, kGross, false, kAlle},
    {Horizon, 0, Oberflaeche::kRFEPMaxTiefe, false, kAlle},
    {Kappa, 0, kGross, false, kAlle},
    {CNum, 1, 1000, false, kModell},
    {CStp, 0, 0, true, kModell},
    {GMov, 0, 32767, false, kModell},
    {GNum, 0, 32767, false, AnalysePGN | SelfPlay},
};

Einstellungen& einst() { return EngineGlobal::einstellungen; }

// The old runtime's reading of &H and &O digits: a value that fits 16 bits
// is a 16-bit one, else a 32-bit one; beyond that, none.
std::optional<double> basisZahl(const QString& ziffern, int basis) {
  uint64_t wert = 0;
  for (QChar c : ziffern) {
    const char z = c.toUpper().toLatin1();
    // Digits past F, and any digit the base does not allow, end the number: "&O78" reads as 7.
    const int ziffer = z >= '0' && z <= '9' ? z - '0' : z >= 'A' && z <= 'F' ? z - 'A' + 10 : -1;
    if (ziffer < 0 || ziffer >= basis) break;
    wert = wert * static_cast<uint64_t>(basis) + static_cast<uint64_t>(ziffer);
    // Tested after each digit, so the value never grows past 0xFFFFFFFF * 16 + 15, which still
    // fits in 64 bits.
    if (wert > 0xFFFFFFFFu) return std::nullopt;
  }
  // "&HFFFF" becomes the 16-bit value -1, "&H10000" becomes 65536, and "&HFFFFFFFF" becomes the
  // 32-bit value -1. A prefix with no digits gives 0.
  if (wert <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(wert));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(wert)));
}

QString zahlText(const RFEP::Zahlfeld& f) {
  return f.ganz ? QString::number(einst().*f.ganz) : Groessen::AlsText(einst().*f.komma);
}

QString etikett(QWidget* fenster, const char* name) {
  const auto* l = fenster->findChild<QLabel*>(QString::fromLatin1(name));
  // The label's text, or the object name when no such label exists; the trailing colon is removed
  // so the text can go into a message.
  QString text = l ? l->text() : QString::fromLatin1(name);
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

}  // namespace

void RFEPZeigen() { RFEP::NeuZeigen(); }

RFEP::RFEP(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("RFEP"));
  // Together with dasFenster this means a closed window is gone, and NeuZeigen always builds a
  // fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;

  auto etikettNeu = [this](const char* name, QWidget* eltern) {
    auto* l = new QLabel(eltern ? eltern : this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto feldNeu = [this](const char* name) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QString::fromLatin1(name));
    f->installEventFilter(this);
    return f;
  };
  auto haken = [this](const char* name, QWidget* eltern) {
    auto* c = new QCheckBox(eltern ? eltern : this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto knopf = [this](const char* name) {
    auto* k = new QPushButton(this);
    k->setObjectName(QString::fromLatin1(name));
    k->setAutoDefault(false);
    return k;
  };

  auto* werte = new QGridLayout;
  for (size_t i = 0; i < zahlen_.size(); ++i) {
    zahlen_[i] = feldNeu(kZahlfelder[i].name);
    zahlen_[i]->setMaximumWidth(90);
    // Six rows in two halves of two columns: field 7 (CMin) goes to row 1, with its label in
    // column 2 and its box in column 3.
    const int zeile = static_cast<int>(i % 6);
    const int spalte = static_cast<int>(i / 6) * 2;
    werte->addWidget(etikettNeu(kZahlfelder[i].etikett, nullptr), zeile, spalte);
    werte->addWidget(zahlen_[i], zeile, spalte + 1);
  }
  // Column 2 holds the labels of the second half.
  werte->setColumnMinimumWidth(2, 180);
  werte->setColumnStretch(1, 1);
  werte->setColumnStretch(3, 1);

  optFAtt_ = new QRadioButton(this);
  optFAtt_->setObjectName(QStringLiteral("RFEPOptFAtt"));
  optFDef_ = new QRadioButton(this);
  optFDef_->setObjectName(QStringLiteral("RFEPOptFDef"));
  auto* gruppe = new QButtonGroup(this);
  gruppe->addButton(optFAtt_);
  gruppe->addButton(optFDef_);
  chkNoDraw_ = haken("RFEPChkNoDraw", nullptr);
  chkNoLoss_ = haken("RFEPChkNoLoss", nullptr);
  auto* modell = new QGridLayout;
  modell->addWidget(optFAtt_, 0, 0);
  modell->addWidget(optFDef_, 1, 0);
  modell->addWidget(chkNoDraw_, 0, 1);
  modell->addWidget(chkNoLoss_, 1, 1);

  auto* dateien = new QGridLayout;
  const char* pfadEtiketten[] = {"RFEPLabelPathGames", "RFEPLabelPathMatrices",
                                 "RFEPLabelPathData"};
  for (size_t i = 0; i < pfade_.size(); ++i) {
    pfade_[i] = feldNeu(kPfadfelder[i].name);
    pfade_[i]->setMinimumWidth(320);
    const int zeile = static_cast<int>(i);
    if (i < 3) {
      dateien->addWidget(etikettNeu(pfadEtiketten[i], nullptr), zeile, 0);
    } else {
      // The check box is created only on the fourth pass, so pfade_ needs its log entry: the
      // connect below and ShowRFEP use chkLogfile_.
      chkLogfile_ = haken("RFEPChkLogfile", nullptr);
      dateien->addWidget(chkLogfile_, zeile, 0);
    }
    dateien->addWidget(pfade_[i], zeile, 1);
  }
  dateien->setColumnStretch(1, 1);

  auto* auto_ = new QGroupBox(this);
  auto_->setObjectName(QStringLiteral("RFEPFrameAuto"));
  comboAuto1_ = new QComboBox(auto_);
  comboAuto1_->setObjectName(QStringLiteral("RFEPComboAuto1"));
  comboAuto2_ = new QComboBox(auto_);
  comboAuto2_->setObjectName(QStringLiteral("RFEPComboAuto2"));
  QPushButton* start = knopf("RFEPCmdAutoStart");
  start->setParent(auto_);
  auto* spieler = new QHBoxLayout(auto_);
  spieler->addWidget(comboAuto1_, 1);
  spieler->addWidget(etikettNeu("RFEPLabelVs", auto_));
  spieler->addWidget(comboAuto2_, 1);
  spieler->addWidget(start);

  chkPredator_ = haken("RFEPChkPredator", nullptr);
  chkReset_ = haken("RFEPChkReset", nullptr);
  QPushButton* analyser = knopf("RFEPCmdAnalyser");
  QPushButton* analysePGN = knopf("RFEPCmdAnalysePGN");
  QPushButton* matrix = knopf("RFEPCmdMatrix");
  QPushButton* abbrechen = knopf("RFEPCmdCancel");
  auto* analysen = new QGridLayout;
  analysen->addWidget(chkPredator_, 0, 0);
  analysen->addWidget(analyser, 0, 1);
  analysen->addWidget(chkReset_, 1, 0);
  analysen->addWidget(analysePGN, 1, 1);
  analysen->addWidget(matrix, 0, 3);
  analysen->addWidget(abbrechen, 1, 3);
  analysen->setColumnStretch(2, 1);

  auto* spalte = new QVBoxLayout(this);
  spalte->addLayout(werte);
  spalte->addLayout(modell);
  spalte->addLayout(dateien);
  spalte->addWidget(auto_);
  spalte->addLayout(analysen);

  Beschriften(*this, Sprache::TabelleRFEPEntwurf(), QStringLiteral("Dt"));

  connect(optFAtt_, &QRadioButton::clicked, this, &RFEP::RFEPOptFAtt_Click);
  connect(optFDef_, &QRadioButton::clicked, this, &RFEP::RFEPOptFDef_Click);
  // These three check boxes write their settings as soon as they are clicked, not when the window
  // closes.
  connect(chkNoDraw_, &QCheckBox::clicked, this,
          [this] { einst().Opt_RFEP_NoDraw = chkNoDraw_->isChecked() ? 1 : 0; });
  connect(chkNoLoss_, &QCheckBox::clicked, this,
          [this] { einst().Opt_RFEP_NoLoss = chkNoLoss_->isChecked() ? 1 : 0; });
  connect(chkLogfile_, &QCheckBox::clicked, this,
          [this] { einst().Opt_RFEP_Log = chkLogfile_->isChecked() ? 1 : 0; });
  connect(analyser, &QPushButton::clicked, this, &RFEP::RFEPCmdAnalyser_Click);
  connect(analysePGN, &QPushButton::clicked, this, &RFEP::RFEPCmdAnalysePGN_Click);
  connect(start, &QPushButton::clicked, this, &RFEP::RFEPCmdAutoStart_Click);
  connect(matrix, &QPushButton::clicked, this, &RFEP::RFEPCmdMatrix_Click);
  connect(abbrechen, &QPushButton::clicked, this, &RFEP::RFEPCmdCancel_Click);
  // Runs after the connects. setText and setChecked emit no clicked signal, so loading the window
  // writes nothing back to the settings.
  Form_Load();
}

RFEP::~RFEP() = default;

RFEP* RFEP::instanz() { return dasFenster.data(); }

RFEP* RFEP::NeuZeigen() {
  // Closing runs closeEvent, which takes over the old window's boxes and stores the section. The
  // new window therefore shows the old one's edits.
  if (RFEP* alt = dasFenster.data()) {
    alt->close();
    delete alt;
  }
  auto* fenster = new RFEP(Oberflaeche::instanz());
  EngineGlobal::UeberHauptfensterLegen(*fenster);
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
  return fenster;
}

void RFEP::Form_Load() {
  ShowRFEP();
  // ShowRFEP does not touch the two combo boxes, so every new window starts with indexes 3 and 1.
  comboAuto1_->setCurrentIndex(3);
  comboAuto2_->setCurrentIndex(1);
}

void RFEP::ShowRFEP() {
  const Einstellungen& e = einst();
  for (size_t i = 0; i < zahlen_.size(); ++i) zahlen_[i]->setText(zahlText(kZahlfelder[i]));
  for (size_t i = 0; i < pfade_.size(); ++i) pfade_[i]->setText(e.*kPfadfelder[i].pfad);
  optFAtt_->setChecked(e.Opt_RFEP_FAtt == 1);
  // Exactly one of the two buttons is checked; any value of Opt_RFEP_FAtt other than 1 shows as
  // the second.
  optFDef_->setChecked(e.Opt_RFEP_FAtt != 1);
  chkNoDraw_->setChecked(e.Opt_RFEP_NoDraw == 1);
  chkNoLoss_->setChecked(e.Opt_RFEP_NoLoss == 1);
  chkLogfile_->setChecked(e.Opt_RFEP_Log == 1);
}

// ------------------------------------------------------------- editing

std::optional<double> RFEP::Zahlwert(const QString& text) {
  QString t;
  // Spaces and line breaks are dropped anywhere in the text, so "1 000" reads as 1000.
  for (QChar c : text)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
        c != QLatin1Char('\r'))
      t += c;
  // Only &H and &O switch the base; any other text after "&", or "&" alone, goes on to
  // Anfangszahl.
  if (t.startsWith(QLatin1Char('&')) && t.size() > 1) {
    const QChar art = t[1].toUpper();
    if (art == QLatin1Char('H')) return basisZahl(t.mid(2), 16);
    if (art == QLatin1Char('O')) return basisZahl(t.mid(2), 8);
  }
  return Groessen::Anfangszahl(t);
}

void RFEP::zahlfeldVerlassen(const Zahlfeld& feld) {
  const QLineEdit* box = findChild<QLineEdit*>(QString::fromLatin1(feld.name));
  const std::optional<double> wert = Zahlwert(box->text().trimmed());
  // Text that gives no number leaves the setting unchanged, while the box keeps what was typed.
  if (!wert) return;
  if (feld.komma) {
    einst().*feld.komma = *wert;
  } else if (const auto ganz = Groessen::Gerundet32(*wert)) {
    einst().*feld.ganz = *ganz;
  }
}

void RFEP::pfadfeldVerlassen(const Pfadfeld& feld) {
  const QLineEdit* box = findChild<QLineEdit*>(QString::fromLatin1(feld.name));
  // Trimmed, and taken even when empty.
  einst().*feld.pfad = box->text().trimmed();
}

void RFEP::pfadfeldDblClick(const Pfadfeld& feld) {
  int16_t fehler = 0;
  const QString muster = QString::fromLatin1(feld.muster);
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      EngineGlobal::LetzterOrdner, muster, muster, QString::fromLatin1(feld.titel),
      DateiFlags::CreatePrompt | DateiFlags::HideReadOnly, fehler);
  // A cancelled or failed dialog leaves both the setting and the box as they were.
  if (fehler != 0) return;
  einst().*feld.pfad = pfad;
  // setText clears the box's modified flag, so felderUebernehmen does not read it again.
  findChild<QLineEdit*>(QString::fromLatin1(feld.name))->setText(pfad);
}

void RFEP::felderUebernehmen() {
  for (size_t i = 0; i < zahlen_.size(); ++i)
    if (zahlen_[i]->isModified()) zahlfeldVerlassen(kZahlfelder[i]);
  for (size_t i = 0; i < pfade_.size(); ++i)
    if (pfade_[i]->isModified()) pfadfeldVerlassen(kPfadfelder[i]);
}

void RFEP::RFEPOptFAtt_Click() { einst().Opt_RFEP_FAtt = optFAtt_->isChecked() ? 1 : 0; }

// Checking the second button stores 0, the same value the first button stores when unchecked.
void RFEP::RFEPOptFDef_Click() { einst().Opt_RFEP_FAtt = optFDef_->isChecked() ? 0 : 1; }

bool RFEP::eventFilter(QObject* objekt, QEvent* ereignis) {
  const bool verlassen = ereignis->type() == QEvent::FocusOut;
  const bool doppelt = ereignis->type() == QEvent::MouseButtonDblClick;
  if (verlassen) {
    // Number boxes are read when they lose focus, path boxes below as well.
    for (size_t i = 0; i < zahlen_.size(); ++i)
      if (objekt == zahlen_[i]) zahlfeldVerlassen(kZahlfelder[i]);
  }
  for (size_t i = 0; i < pfade_.size(); ++i) {
    if (objekt != pfade_[i]) continue;
    if (verlassen) pfadfeldVerlassen(kPfadfelder[i]);
    // Only the path boxes consume double clicks; on a number box the double click goes on to the
    // base class.
    if (doppelt) {
      pfadfeldDblClick(kPfadfelder[i]);
      return true;
    }
  }
  return QWidget::eventFilter(objekt, ereignis);
}

// ------------------------------------------------------------ the jobs

bool RFEP::parameterPruefen(int job) {
  for (const Grenze& g : kGrenzen) {
    if (!(g.jobs & job)) continue;
    const Zahlfeld& f = kZahlfelder[g.feld];
    // Integer settings are widened to double so one comparison serves both kinds.
    const double wert = f.ganz ? einst().*f.ganz : einst().*f.komma;
    const QString name = etikett(this, f.etikett);
    // The negated test also rejects zero.
    if (g.ueberNull && !(wert > 0)) {
      ui().messageBox(Sprache::MsgRFEPParameterPositiv.arg(name), MsgStil::Exclamation,
                      Sprache::FehlerTitel);
      return false;
    }
    if (!g.ueberNull && !(wert >= g.min && wert <= g.max)) {
      // Bounds are shown without decimals: a CNum of 0 names the range 1 to 1000.
      ui().messageBox(Sprache::MsgRFEPParameterBereich.arg(name, QString::number(g.min, 'f', 0),
                                                           QString::number(g.max, 'f', 0)),
                      MsgStil::Exclamation, Sprache::FehlerTitel);
      return false;
    }
  }
  return true;
}

void RFEP::logSetzen() {
  const Einstellungen& e = einst();
  // Refused as too long, the run goes on without its log; the user is told.
  const QString log = e.Opt_RFEP_Log == 1 ? e.Opt_RFEP_FileLog : QString();
  if (DLL_TBAnaRFEPLogfile(log) == -1)
    ui().messageBox(Sprache::MsgPfadZuLang.arg(QDir::toNativeSeparators(log)), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
}

bool RFEP::modellEinrichten(bool logZuerst, const QString& fehler) {
  const Einstellungen& e = einst();
  // The log is handed over before the model init or after it. Either way it is set before r is
  // tested, so a failed init still sets the log.
  if (logZuerst) logSetzen();
  const int32_t r = DLL_TBAnaRFEPMoveInit(
      e.Opt_RFEP_MaxD, e.Opt_RFEP_CSim, static_cast<double>(e.Opt_RFEP_Kappa), e.Opt_RFEP_Horizon,
      e.Opt_RFEP_FAtt, e.Opt_RFEP_NoDraw, e.Opt_RFEP_NoLoss, e.Opt_RFEP_Draw, e.Opt_RFEP_Loss,
      e.Opt_RFEP_CNum, e.Opt_RFEP_CMin, e.Opt_RFEP_CStp);
  if (!logZuerst) logSetzen();
  if (r != 0) {
    ui().messageBox(fehler, MsgStil::Exclamation, Sprache::FehlerTitel);
    return false;
  }
  return true;
}

void RFEP::datenDateiAnbieten() {
  const int antwort =
      ui().messageBox(QStringLiteral("Analyse done. Do you want to open the DAT file?"),
                      MsgStil::YesNo | MsgStil::Question, Sprache::ProgTitel);
  if (antwort != MsgAntwort::Yes) return;
  if (!ui().dokumentOeffnen(einst().Opt_RFEP_FileDat))
    ui().messageBox(QStringLiteral("No program found to open the DAT file"), MsgStil::OkOnly,
                    Sprache::ProgTitel);
}

void RFEP::RFEPCmdAnalyser_Click() {
  felderUebernehmen();
  if (!parameterPruefen(Analyser)) return;
  if (!HauptfensterFrei()) {
    ui().beep();
    return;
  }
  if (!modellEinrichten(false, Sprache::MsgFehlerRFEPModell)) return;
  const Einstellungen& e = einst();
  const int32_t r = DLL_TBAnaRFEPDetermineGame(e.Opt_RFEP_FileDat, e.Opt_RFEP_GMov,
                                               chkPredator_->isChecked() ? 1 : 0);
  // Called after every run, whatever r is.
  DLL_TBAnaRFEPMoveStop();
  if (r < 0) {
    ui().messageBox(Sprache::MsgFehlerRFEPDaten.arg(e.Opt_RFEP_FileDat), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  datenDateiAnbieten();
}

void RFEP::RFEPCmdAnalysePGN_Click() {
  felderUebernehmen();
  if (!parameterPruefen(AnalysePGN)) return;
  if (!HauptfensterFrei()) {
    ui().beep();
    return;
  }
  if (!modellEinrichten(false, Sprache::MsgFehlerRFEPModell)) return;
  // Asked only once the model is set up; ZweiterKnopfVorgabe makes No the default.
  const int antwort = ui().messageBox(
      QStringLiteral("Do you wish to have c-information after each move?"),
      MsgStil::YesNo | MsgStil::Question | MsgStil::ZweiterKnopfVorgabe, Sprache::ProgTitel);
  const Einstellungen& e = einst();
  const int32_t r = DLL_TBAnaRFEPDeterminePGN(
      e.Opt_RFEP_FileGam, e.Opt_RFEP_FileDat, e.Opt_RFEP_GMov, e.Opt_RFEP_GNum,
      chkReset_->isChecked() ? 1 : 0, antwort == MsgAntwort::Yes ? 1 : 0);
  DLL_TBAnaRFEPMoveStop();
  // -2: the games file could not be read; every other failure is the data
  // file's.
  if (r == -2) {
    ui().messageBox(Sprache::MsgFehlerRFEPPartien.arg(e.Opt_RFEP_FileGam), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  if (r < 0) {
    ui().messageBox(Sprache::MsgFehlerRFEPDaten.arg(e.Opt_RFEP_FileDat), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return;
  }
  datenDateiAnbieten();
}

void RFEP::RFEPCmdAutoStart_Click() {
  felderUebernehmen();
  if (!parameterPruefen(SelfPlay)) return;
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o || !HauptfensterFrei()) {
    ui().beep();
    return;
  }
  if (!modellEinrichten(true, Sprache::MsgFehlerSelfPlayKonfig)) return;
  // The seed is set after the model, just before the self-play starts.
  DLL_TBAnaRFEPRandSeed(einst().Opt_RFEP_RandSeed);
  // The combo indexes are passed to DoRFEP_SelfPlay as they stand.
  const auto erster = static_cast<int16_t>(comboAuto1_->currentIndex());
  const auto zweiter = static_cast<int16_t>(comboAuto2_->currentIndex());
  o->DoRFEP_SelfPlay(erster, zweiter);
}

// The mode is tested before the matrix objects are made, so a refused run
// leaves none behind; a running analysis keeps the one it fills.
void RFEP::RFEPCmdMatrix_Click() {
  felderUebernehmen();
  if (!parameterPruefen(Matrix)) return;
  Oberflaeche* o = Oberflaeche::instanz();
  if (!o) return;
  // The matrix is set up only in tablebase mode, with no edit mode, no drawing mode and no
  // tablebase analysis running.
  const bool bereit = o->bTBModus != Falsch && o->bEditModus == Falsch &&
                      o->bZeichenModus == Falsch && o->bTBAnaLaeuft == Falsch;
  if (bereit) {
    const Einstellungen& e = einst();
    logSetzen();
    const int32_t r = DLL_TBAnaRFEPMatrixInit(
        e.Opt_RFEP_MaxD, e.Opt_RFEP_CSim, static_cast<double>(e.Opt_RFEP_Kappa), e.Opt_RFEP_Horizon,
        e.Opt_RFEP_FAtt, e.Opt_RFEP_NoDraw, e.Opt_RFEP_NoLoss, e.Opt_RFEP_Draw, e.Opt_RFEP_Loss);
    // Returns with the window still open.
    if (EngineGlobal::JobLaeuftGemeldet(r)) return;
    if (r != 0) {
      ui().messageBox(Sprache::MsgFehlerRFEPModell, MsgStil::Exclamation, Sprache::FehlerTitel);
      return;
    }
  }
  // Called whether or not the init ran; the window then closes.
  o->DoRFEP_Matrix();
  close();
}

// Cancel still keeps the edits, because closeEvent takes the boxes over and stores them.
void RFEP::RFEPCmdCancel_Click() { close(); }

// The parameters are the user's once the window closes, however it closes
// (the program's end included): a box typed in and not yet left counts,
// and the section is stored without waiting for the settings dialog's OK.
void RFEP::closeEvent(QCloseEvent* ereignis) {
  felderUebernehmen();
  EngineGlobal::AbschnittSpeichern("RFEP");
  HauptfensterZeigen();
  ereignis->accept();
}

}  // namespace galdrik
