// The analysis panel's controls and the search mask: the mask built around
// the board's pieces, its ranges changed slot by slot with the mark types
// and the board's mouse, the side to move, the criterion and the distance
// window, and the panel brought in line with the mask after every redraw.
#include "tbwindows/tbanalyse.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/controls/textbreite.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/fehlzugriffe.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelTBAnalyse", "FrameTBAnalyse", S::Etikett, 120, 60, 3450, 255},
    {"ButtonTBAVerbergen", "FrameTBAnalyse", S::Knopf, 3690, 0, 360, 360},
    {"MarkTyp", "FrameTBAnalyse", S::Bild, 120, 420, 435, 435, true, 8, 0, 480, 0},
    {"Frame4", "FrameTBAnalyse", S::Gruppe, 120, 960, 3855, 630},
    {"TBARadioZugW", "Frame4", S::Option, 120, 270, 1050, 270},
    {"TBARadioZugS", "Frame4", S::Option, 1200, 270, 1200, 270},
    {"TBARadioZugU", "Frame4", S::Option, 2430, 270, 1365, 270},
    {"Frame3", "FrameTBAnalyse", S::Gruppe, 120, 1680, 3855, 2370},
    {"TBARadioKritAlle", "Frame3", S::Option, 60, 270, 1860, 270},
    {"TBARadioKritWGew", "Frame3", S::Option, 60, 555, 1860, 270},
    {"TBARadioKritSGew", "Frame3", S::Option, 60, 840, 1860, 270},
    {"TBARadioKritRemis", "Frame3", S::Option, 60, 1125, 1860, 270},
    {"TBARadioKritWMatt", "Frame3", S::Option, 60, 1410, 1860, 270},
    {"TBARadioKritSMatt", "Frame3", S::Option, 60, 1695, 1860, 270},
    {"TBARadioKritAnzugH", "Frame3", S::Option, 1920, 270, 1920, 270},
    {"TBARadioKritAnzugV", "Frame3", S::Option, 1920, 555, 1920, 270},
    {"TBARadioKritZugzwangH", "Frame3", S::Option, 1920, 840, 1920, 270},
    {"TBARadioKritZugzwangV", "Frame3", S::Option, 1920, 1125, 1920, 270},
    {"ObfLabelTBAMattMin", "Frame3", S::Etikett, 120, 2010, 840, 255},
    {"TBATextMattMin", "Frame3", S::Zeile, 960, 1980, 840, 300},
    {"ObfLabelTBAMattMax", "Frame3", S::Etikett, 1980, 2010, 840, 255},
    {"TBATextMattMax", "Frame3", S::Zeile, 2820, 1980, 840, 300},
    {"ButtonTBASuche", "FrameTBAnalyse", S::Knopf, 120, 4170, 1860, 375},
    {"ButtonTBAStatistik", "FrameTBAnalyse", S::Knopf, 2115, 4170, 1860, 375},
    {"ProgressTBASuche", "FrameTBAnalyse", S::Form, 120, 4620, 3855, 240, false},
    {"ObfLabelTBAGespeichert", "FrameTBAnalyse", S::Etikett, 120, 4620, 3855, 480, false},
    {"ButtonTBAPosR", "FrameTBAnalyse", S::Knopf, 120, 5100, 375, 375},
    {"ButtonTBAPosV", "FrameTBAnalyse", S::Knopf, 555, 5100, 375, 375},
    {"ButtonTBAPosG", "FrameTBAnalyse", S::Knopf, 990, 5100, 375, 375},
    {"ObfLabelTBAPosNum", "FrameTBAnalyse", S::Etikett, 1425, 5160, 2550, 255},
    {"ButtonTBASuchmasken", "FrameTBAnalyse", S::Knopf, 120, 5610, 1860, 375},
    {"ButtonTBAErgebnisverwaltung", "FrameTBAnalyse", S::Knopf, 2115, 5610, 1860, 375},
    {"ButtonTBASpezielles", "FrameTBAnalyse", S::Knopf, 120, 6090, 3855, 375},
    {"ObfCheckTBAAuto", "FrameTBAnalyse", S::Haken, 120, 6570, 1860, 300},
    {"ObfCheckTBAPfad", "FrameTBAnalyse", S::Haken, 2115, 6570, 1860, 300},
};
// clang-format on

// The criterion option buttons by criterion 1..10.
constexpr const char* kKriterien[10] = {
    "TBARadioKritWGew",      "TBARadioKritSGew",   "TBARadioKritRemis",  "TBARadioKritWMatt",
    "TBARadioKritSMatt",     "TBARadioKritAnzugH", "TBARadioKritAnzugV", "TBARadioKritZugzwangH",
    "TBARadioKritZugzwangV", "TBARadioKritAlle"};
// The side-to-move option buttons and the side each stands for.
constexpr const char* kSeiten[3] = {"TBARadioZugW", "TBARadioZugS", "TBARadioZugU"};
constexpr int32_t kSeitenWerte[3] = {1, 0, 2};

constexpr int32_t kDistanzGrenze = 32767;
constexpr int kMarkTypen = 8;

void still(QAbstractButton* knopf, bool an) {
  const QSignalBlocker blocker(knopf);
  knopf->setChecked(an);
}

bool dunkel(int32_t feld) { return (feld / 8 + feld % 8) % 2 == 0; }

bool bauer(int32_t figur) { return std::abs(figur) == 1; }

// Whether square q lies on the line of this click type through square p.
bool aufLinie(int32_t typ, int32_t p, int32_t q) {
  const int32_t pr = p / 8, pl = p % 8, qr = q / 8, ql = q % 8;
  switch (typ) {
    case 5:
      return qr == pr;
    case 6:
      return ql == pl;
    case 7:
      return ql - qr == pl - pr;
    case 8:
      return ql + qr == pl + pr;
    default:
      return q == p;
  }
}

// The distance a box's text stands for: the number its leading digits
// form, cut down to a whole one, within 0..32767.
int32_t distanzWert(const QString& text) {
  const double wert = std::floor(Wert::Anfangszahl(text.trimmed()));
  return static_cast<int32_t>(std::clamp(wert, 0.0, static_cast<double>(kDistanzGrenze)));
}

}  // namespace

TBAnalyse::TBAnalyse(QWidget* eltern, Oberflaeche& fenster)
    : TBAnalysePanel(eltern), o_(fenster), modus_(*this, fenster) {
  setObjectName(QStringLiteral("FrameTBAnalyse"));
  steuerelementeAufbauen();
  verbinden();
  std::fill(tTBSuchmaske.begin(), tTBSuchmaske.end(), 0);
}

void TBAnalyse::steuerelementeAufbauen() {
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  auto teil = [this](const QString& name) { return findChild<QWidget*>(name); };

  for (int i = 0; i < kMarkTypen; ++i)
    markTyp_[i] = findChild<PictureBox*>(QStringLiteral("MarkTyp(%1)").arg(i));
  for (int i = 0; i < 10; ++i)
    kriterium_[i] = findChild<QRadioButton*>(QString::fromLatin1(kKriterien[i]));
  for (int i = 0; i < 3; ++i) zug_[i] = findChild<QRadioButton*>(QString::fromLatin1(kSeiten[i]));
  mattMin_ = findChild<QLineEdit*>(QStringLiteral("TBATextMattMin"));
  mattMax_ = findChild<QLineEdit*>(QStringLiteral("TBATextMattMax"));
  suche_ = findChild<QPushButton*>(QStringLiteral("ButtonTBASuche"));
  positionNummer_ = findChild<QLabel*>(QStringLiteral("ObfLabelTBAPosNum"));
  gespeichert_ = findChild<QLabel*>(QStringLiteral("ObfLabelTBAGespeichert"));
  // A long note (a stopped run's with failed accesses) goes on to the next
  // lines of its box rather than past the panel's edge.
  gespeichert_->setWordWrap(true);
  spezielles_ = findChild<QPushButton*>(QStringLiteral("ButtonTBASpezielles"));
  verbergen_ = findChild<QPushButton*>(QStringLiteral("ButtonTBAVerbergen"));
  suchmasken_ = findChild<QPushButton*>(QStringLiteral("ButtonTBASuchmasken"));
  ergebnisverwaltung_ = findChild<QPushButton*>(QStringLiteral("ButtonTBAErgebnisverwaltung"));
  autoZug_ = findChild<QCheckBox*>(QStringLiteral("ObfCheckTBAAuto"));
  figurPfad_ = findChild<QCheckBox*>(QStringLiteral("ObfCheckTBAPfad"));

  // The progress bar takes the place the table gave it.
  QWidget* platzhalter = teil(QStringLiteral("ProgressTBASuche"));
  fortschritt_ = new QProgressBar(this);
  const QRectF lage = platz::lage(platzhalter);
  delete platzhalter;
  fortschritt_->setObjectName(QStringLiteral("ProgressTBASuche"));
  platz::setzen(fortschritt_, lage.left(), lage.top(), lage.width(), lage.height());
  fortschritt_->setRange(0, 1000);
  fortschritt_->setTextVisible(false);
  fortschritt_->setVisible(false);

  QFont titel = teil(QStringLiteral("ObfLabelTBAnalyse"))->font();
  titel.setBold(true);
  teil(QStringLiteral("ObfLabelTBAnalyse"))->setFont(titel);
  positionNummer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLineEdit* feld : {mattMin_, mattMax_}) {
    feld->setAlignment(Qt::AlignRight);
    feld->installEventFilter(this);
  }
  for (PictureBox* bild : markTyp_) bild->setBackColor(farbe::kSystemButtonFace);
  markTypZeichnen(false);

  // The pop-up menus are the window's; their entries act on this panel.
  menueSuchmasken_ = o_.findChild<QMenu*>(QStringLiteral("MenüPopUpSuchmasken"));
  menueErgebnisse_ = o_.findChild<QMenu*>(QStringLiteral("MenüPopUpErgebnisverwaltung"));
}

void TBAnalyse::verbinden() {
  for (int i = 0; i < 10; ++i) {
    connect(kriterium_[i], &QRadioButton::toggled, this, [this, i](bool an) {
      if (an) TBARadioKrit_Click(i + 1);
    });
  }
  for (int i = 0; i < 3; ++i) {
    connect(zug_[i], &QRadioButton::toggled, this, [this, i](bool an) {
      if (an) TBARadioZug_Click(kSeitenWerte[i]);
    });
  }
  connect(mattMin_, &QLineEdit::textChanged, this, [this] { TBATextMatt_Change(false); });
  connect(mattMax_, &QLineEdit::textChanged, this, [this] { TBATextMatt_Change(true); });
  for (int i = 0; i < kMarkTypen; ++i) {
    connect(markTyp_[i], &PictureBox::mouseDown, this,
            [this, i] { MarkTyp_Click(static_cast<int16_t>(i)); });
  }
  const auto knopf = [this](const char* name, void (TBAnalyse::*handler)()) {
    connect(findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked, this, handler);
  };
  knopf("ButtonTBASuche", &TBAnalyse::ButtonTBASuche_Click);
  knopf("ButtonTBAStatistik", &TBAnalyse::ButtonTBAStatistik_Click);
  knopf("ButtonTBAPosR", &TBAnalyse::ButtonTBAPosR_Click);
  knopf("ButtonTBAPosV", &TBAnalyse::ButtonTBAPosV_Click);
  knopf("ButtonTBAPosG", &TBAnalyse::ButtonTBAPosG_Click);
  knopf("ButtonTBASuchmasken", &TBAnalyse::ButtonTBASuchmasken_Click);
  knopf("ButtonTBAErgebnisverwaltung", &TBAnalyse::ButtonTBAErgebnisverwaltung_Click);
  knopf("ButtonTBASpezielles", &TBAnalyse::ButtonTBASpezielles_Click);
  knopf("ButtonTBAVerbergen", &TBAnalyse::ButtonTBAVerbergen_Click);
  connect(autoZug_, &QCheckBox::clicked, this, &TBAnalyse::ObfCheckTBAAuto_Click);
  connect(figurPfad_, &QCheckBox::clicked, this, &TBAnalyse::ObfCheckTBAPfad_Click);

  const auto eintrag = [this](const char* name, auto handler) {
    if (auto* a = o_.findChild<QAction*>(QString::fromUtf8(name)))
      connect(a, &QAction::triggered, this, handler);
  };
  eintrag("MenüPopUpSuchmaskenLetzte", [this] { MenuePopUpSuchmaskenHistorie_Click(0); });
  eintrag("MenüPopUpSuchmaskenVorletzte", [this] { MenuePopUpSuchmaskenHistorie_Click(1); });
  eintrag("MenüPopUpSuchmaskenZurücksetzen", [this] { MenuePopUpSuchmaskenZuruecksetzen_Click(); });
  eintrag("MenüPopUpErgebnisverwaltungSpeichern",
          [this] { MenuePopUpErgebnisverwaltungSpeichern_Click(); });
  eintrag("MenüPopUpErgebnisverwaltungLaden",
          [this] { MenuePopUpErgebnisverwaltungLaden_Click(); });
}

bool TBAnalyse::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == mattMin_ || objekt == mattMax_) {
    if (ereignis->type() == QEvent::FocusIn) TBATextMatt_GotFocus();
    if (ereignis->type() == QEvent::FocusOut) TBATextMatt_LostFocus(objekt == mattMax_);
  }
  return TBAnalysePanel::eventFilter(objekt, ereignis);
}

// ------------------------------------------------------------ the mask

void TBAnalyse::InitTBBrett(const Boolean& Komplett) {
  TBAnaSuchmaske& m = tTBSuchmaske;
  std::fill_n(m.begin() + TBMaske::Bereich, kTBSlots * 64, -1);
  std::fill_n(m.begin() + TBMaske::Figur, kTBSlots, 0);
  iTBFigurStartfeld.fill(-1);
  m[TBMaske::Gewaehlt] = -1;
  if (Komplett != Falsch) {
    iMarkTyp = 4;
    m[TBMaske::DistanzMin] = 0;
    m[TBMaske::DistanzMax] = 32766;
    m[TBMaske::AmZug] = o_.tStellungKopie[GS::AmZug];
    iTBAnaKriterium = 10;
    kriterium_[9]->setChecked(true);
    const int32_t amZug = o_.tStellungKopie[GS::AmZug];
    zug_[amZug == 1 ? 0 : amZug == 0 ? 1 : 2]->setChecked(true);
  }
  // Each piece gets the next slot, in the order of its square; the mode
  // holds at most six.
  int32_t slot = 0;
  for (int32_t feld = 0; feld < 64 && slot < kTBSlots; ++feld) {
    const int32_t figur = o_.tStellungKopie[feld];
    if (figur == 0) continue;
    m[TBMaske::Figur + slot] = figur;
    iTBFigurStartfeld[slot] = feld;
    m[TBMaske::Bereich + slot * 64 + feld] = 1;
    ++slot;
  }
  for (int k = 0; k < kTBSlots; ++k) {
    int32_t* gitter = m.data() + TBMaske::Gitter + k * TBMaske::GitterZellen;
    std::fill_n(gitter, TBMaske::GitterZellen, 1);
    gitter[7 * 15 + 7] = -1;
  }
  std::fill_n(m.begin() + TBMaske::ZugDetail, 6, -1);
  m[TBMaske::Spezial1] = m[TBMaske::Spezial2] = m[TBMaske::Spezial3] = 0;
  m[TBMaske::VonFeld] = m[TBMaske::NachFeld] = 64;
  std::fill(m.begin() + 1755, m.end(), 0);
}

// A run's position kept for its mask is not always the one the mask was
// made on: a loaded run brings the position shown when it was saved, one of
// its results, whose men may stand in another order of squares, and men of
// one kind may have changed places. So the men of each kind go to its
// slots so that as many slots as can get a man on a square of their range;
// of those ways the first in which the lower slot takes the lower square.
// On the position the mask was made on, each slot whose range holds the
// square it was made from gets that square back, as long as a kind's slots
// were made in the order of their squares.
void TBAnalyse::startfelderZuordnen() {
  iTBFigurStartfeld.fill(-1);
  const auto imBereich = [this](int32_t k, int32_t feld) {
    return tTBSuchmaske[static_cast<size_t>(TBMaske::Bereich + k * 64 + feld)] > 0;
  };
  std::array<bool, kTBSlots> erledigt{};
  for (int32_t erster = 0; erster < kTBSlots; ++erster) {
    const int32_t figur = tTBSuchmaske[TBMaske::Figur + erster];
    if (figur == 0 || erledigt[static_cast<size_t>(erster)]) continue;
    std::vector<int32_t> plaetze, felder;
    for (int32_t k = erster; k < kTBSlots; ++k)
      if (tTBSuchmaske[TBMaske::Figur + k] == figur) {
        plaetze.push_back(k);
        erledigt[static_cast<size_t>(k)] = true;
      }
    for (int32_t feld = 0; feld < 64; ++feld)
      if (o_.tStellungKopie[feld] == figur) felder.push_back(feld);

    // Every way in the order of the squares the plaetze take, the first of
    // the most fitting kept; a slot without a man left stays without one.
    std::vector<int32_t> weg(plaetze.size(), -1), bester = weg;
    std::vector<bool> belegt(felder.size());
    int besteTreffer = -1;
    const auto suchen = [&](const auto& selbst, size_t i, int treffer) -> void {
      if (i == plaetze.size()) {
        if (treffer > besteTreffer) {
          besteTreffer = treffer;
          bester = weg;
        }
        return;
      }
      bool frei = false;
      for (size_t j = 0; j < felder.size(); ++j) {
        if (belegt[j]) continue;
        frei = true;
        belegt[j] = true;
        weg[i] = felder[j];
        selbst(selbst, i + 1, treffer + (imBereich(plaetze[i], felder[j]) ? 1 : 0));
        belegt[j] = false;
      }
      if (!frei) {
        weg[i] = -1;
        selbst(selbst, i + 1, treffer);
      }
    };
    suchen(suchen, 0, 0);
    for (size_t i = 0; i < plaetze.size(); ++i)
      iTBFigurStartfeld[static_cast<size_t>(plaetze[i])] = bester[i];
  }
}

void TBAnalyse::InitTBHist() {
  InitTBBrett(Wahr);
  tTBMaskenHist.fill(tTBSuchmaske);
  tTBStellungHist.fill(o_.tStellungKopie);
  iTBKriteriumHist.fill(iTBAnaKriterium);
}

int16_t TBAnalyse::CheckTBAnaFigur() const {
  for (int32_t k = 0; k < kTBSlots; ++k) {
    if (tTBSuchmaske[TBMaske::Figur + k] == 0) continue;
    const int32_t* bereich = tTBSuchmaske.data() + TBMaske::Bereich + k * 64;
    if (std::none_of(bereich, bereich + 64, [](int32_t w) { return w > 0; }))
      return static_cast<int16_t>(k + 1);
  }
  return 0;
}

// A pawn never stands on the first or the last rank.
void TBAnalyse::LimitTBBereichBauer(const int32_t& iFigNr) {
  if (iFigNr < 0 || iFigNr >= kTBSlots) return;
  int32_t* bereich = tTBSuchmaske.data() + TBMaske::Bereich + iFigNr * 64;
  std::fill_n(bereich, 8, -1);
  std::fill_n(bereich + 56, 8, -1);
}

void TBAnalyse::MarkTyp_Click(int16_t Index) {
  iMarkTyp = 4;
  const int32_t slot = tTBSuchmaske[TBMaske::Gewaehlt];
  if (slot < 0 || slot >= kTBSlots || Index < 0 || Index >= kMarkTypen) return;
  if (Index <= 2) {
    // The whole range, its dark or its light squares: all of them off when
    // they are all on, else all on.
    const bool istBauer = bauer(tTBSuchmaske[TBMaske::Figur + slot]);
    const auto imSatz = [Index, istBauer](int32_t feld) {
      if (istBauer && (feld < 8 || feld > 55)) return false;
      return Index == 0 || (Index == 1) == dunkel(feld);
    };
    int32_t* bereich = tTBSuchmaske.data() + TBMaske::Bereich + slot * 64;
    bool alleAn = true;
    for (int32_t feld = 0; feld < 64; ++feld)
      alleAn = alleAn && (!imSatz(feld) || bereich[feld] == 1);
    for (int32_t feld = 0; feld < 64; ++feld)
      if (imSatz(feld)) bereich[feld] = alleAn ? -1 : 1;
    if (istBauer) LimitTBBereichBauer(slot);
    o_.BrettAktualisieren(0);
  } else {
    iMarkTyp = Index + 1;
  }
  markTypZeichnen(true);
}

// Each mark type's picture: a small board with the squares it marks filled;
// with `rahmen` the click mode in force framed in blue.
void TBAnalyse::markTypZeichnen(bool rahmen) {
  constexpr int kFelder = 3;
  constexpr uint32_t kHell = farbe::Rgb(245, 245, 245), kDunkel = farbe::Rgb(190, 190, 190),
                     kMarke = farbe::Rgb(0, 0, 0), kRahmen = farbe::Rgb(0, 0, 255);
  const auto markiert = [](int typ, int reihe, int linie) {
    const int feld = reihe * 8 + linie;
    switch (typ) {
      case 0:
        return true;
      case 1:
        return dunkel(feld);
      case 2:
        return !dunkel(feld);
      case 3:
        return reihe == 1 && linie == 1;
      default:
        return aufLinie(typ + 1, 1 * 8 + 1, feld);
    }
  };
  for (int typ = 0; typ < kMarkTypen; ++typ) {
    PictureBox& b = *markTyp_[typ];
    b.cls();
    const double rand = 75, zelle = (b.scaleWidth() - 2 * rand) / kFelder;
    for (int reihe = 0; reihe < kFelder; ++reihe) {
      for (int linie = 0; linie < kFelder; ++linie) {
        const double x = rand + linie * zelle, y = rand + (kFelder - 1 - reihe) * zelle;
        const uint32_t grund = dunkel(reihe * 8 + linie) ? kDunkel : kHell;
        b.box(x, y, x + zelle, y + zelle, markiert(typ, reihe, linie) ? kMarke : grund, true);
      }
    }
    if (rahmen && typ == iMarkTyp - 1) {
      b.setDrawWidth(5);
      b.setFillStyle(FillStyle::Transparent);
      b.box(0, 0, b.scaleWidth() - 1, b.scaleHeight() - 1, kRahmen, false);
      b.setDrawWidth(1);
    }
    b.refresh();
  }
}

void TBAnalyse::slotWaehlen(int32_t feld) {
  if (o_.tStellungKopie[feld] == 0) {
    ui().beep();
    return;
  }
  for (int32_t k = 0; k < kTBSlots; ++k) {
    if (iTBFigurStartfeld[k] == feld) {
      tTBSuchmaske[TBMaske::Gewaehlt] = k;
      return;
    }
  }
}

void TBAnalyse::bereichKlicken(int32_t feld) {
  const int32_t slot = tTBSuchmaske[TBMaske::Gewaehlt];
  if (slot < 0 || slot >= kTBSlots) {
    ui().beep();
    return;
  }
  int32_t* bereich = tTBSuchmaske.data() + TBMaske::Bereich + slot * 64;
  const bool istBauer = bauer(tTBSuchmaske[TBMaske::Figur + slot]);
  if (iMarkTyp == 4) {
    bereich[feld] = bereich[feld] == 1 ? -1 : 1;
  } else if (iMarkTyp >= 5 && iMarkTyp <= 8) {
    // A line with a square off is switched on, else off; a pawn's test
    // looks only at the ranks it can stand on.
    bool einesAus = false;
    for (int32_t q = 0; q < 64; ++q) {
      if (!aufLinie(iMarkTyp, feld, q) || (istBauer && (q < 8 || q > 55))) continue;
      einesAus = einesAus || bereich[q] == -1;
    }
    for (int32_t q = 0; q < 64; ++q)
      if (aufLinie(iMarkTyp, feld, q)) bereich[q] = einesAus ? 1 : -1;
  }
  if (istBauer) LimitTBBereichBauer(slot);
}

// Every piece may stand anywhere (a pawn on ranks 2 to 7), except the White
// king, which keeps to the part of the board that the board's symmetries
// map every position into: the triangle a1-d1-d4, or files a to d with
// pawns. The board is drawn once at the end.
void TBAnalyse::SymmetrieMaske() {
  o_.bBrettNichtZeichnen = Wahr;
  bool mitBauern = false;
  for (int32_t slot = 0; slot < kTBSlots; ++slot) {
    const int32_t figur = tTBSuchmaske[TBMaske::Figur + slot];
    if (figur == 0) continue;
    mitBauern = mitBauern || bauer(figur);
    tTBSuchmaske[TBMaske::Gewaehlt] = slot;
    MarkTyp_Click(0);
    MarkTyp_Click(1);
    MarkTyp_Click(0);
  }
  int32_t koenig = -1;
  for (int32_t slot = 0; slot < kTBSlots && koenig < 0; ++slot)
    if (tTBSuchmaske[TBMaske::Figur + slot] == 6) koenig = slot;
  if (koenig >= 0) {
    tTBSuchmaske[TBMaske::Gewaehlt] = koenig;
    MarkTyp_Click(0);
    int32_t* bereich = tTBSuchmaske.data() + TBMaske::Bereich + koenig * 64;
    for (int32_t feld = 0; feld < 64; ++feld) {
      const int32_t linie = feld % 8, reihe = feld / 8;
      const bool frei = mitBauern ? linie <= 3 : linie <= 3 && reihe <= linie;
      bereich[feld] = frei ? 1 : -1;
    }
  }
  o_.bBrettNichtZeichnen = Falsch;
  // Also without a White king: the redraws of the loop were held back.
  o_.BrettAktualisieren(-1);
}

// --------------------------------------------- criterion, side, distance

void TBAnalyse::TBARadioKrit_Click(int32_t kriterium) { iTBAnaKriterium = kriterium; }

void TBAnalyse::TBARadioZug_Click(int32_t amZug) { tTBSuchmaske[TBMaske::AmZug] = amZug; }

void TBAnalyse::TBATextMatt_Change(bool maximum) {
  const QLineEdit* feld = maximum ? mattMax_ : mattMin_;
  tTBSuchmaske[maximum ? TBMaske::DistanzMax : TBMaske::DistanzMin] = distanzWert(feld->text());
}

// Typing a distance means a distance criterion: a won-game criterion
// becomes the one with the window.
void TBAnalyse::TBATextMatt_GotFocus() {
  if (iTBAnaKriterium == 1) kriterium_[3]->setChecked(true);
  if (iTBAnaKriterium == 2) kriterium_[4]->setChecked(true);
}

void TBAnalyse::TBATextMatt_LostFocus(bool maximum) {
  TBATextMatt_Change(maximum);
  QLineEdit* feld = maximum ? mattMax_ : mattMin_;
  const QSignalBlocker blocker(feld);
  feld->setText(QString::number(tTBSuchmaske[maximum ? TBMaske::DistanzMax : TBMaske::DistanzMin]));
}

// -------------------------------------------------------------- redraw

void TBAnalyse::neuZeichnen(int16_t flag) { o_.BrettAktualisieren(flag); }

// The marks of the selected slot (its start square framed, its range
// marked), every slot's number on its square; the panel shows the mask.
void TBAnalyse::BrettAktualisiert(const GUIStellung&) {
  BrettAnsicht& brett = o_.brett();
  const int32_t slot = tTBSuchmaske[TBMaske::Gewaehlt];
  if (slot >= 0 && slot < kTBSlots) {
    const int32_t start = iTBFigurStartfeld[slot];
    if (start >= 0 && start <= 63) brett.FelderRahmen(start, TBFigMarkFarbe(slot));
    for (int32_t feld = 0; feld < 64; ++feld) {
      if (tTBSuchmaske[TBMaske::Bereich + slot * 64 + feld] == 1)
        brett.ZeichneJoker(feld, slot + 1);
    }
  }
  for (int32_t i = 0; i < kTBSlots; ++i) {
    const int32_t start = iTBFigurStartfeld[i];
    if (tTBSuchmaske[TBMaske::Figur + i] != 0 && start >= 0 && start <= 63)
      brett.FelderText(start, QString::number(i + 1) + QLatin1Char(' '), TextFormat::Right);
  }

  const int32_t amZug = tTBSuchmaske[TBMaske::AmZug];
  for (int i = 0; i < 3; ++i) still(zug_[i], amZug == kSeitenWerte[i]);
  for (int i = 0; i < 10; ++i) {
    // Exclusive buttons cannot all be cleared while they are exclusive.
    kriterium_[i]->setAutoExclusive(false);
    still(kriterium_[i], iTBAnaKriterium == i + 1);
    kriterium_[i]->setAutoExclusive(true);
  }
  for (auto [feld, index] :
       {std::pair{mattMax_, TBMaske::DistanzMax}, {mattMin_, TBMaske::DistanzMin}}) {
    const QSignalBlocker blocker(feld);
    feld->setText(QString::number(tTBSuchmaske[index]));
  }
  positionNummer_->setText(
      QStringLiteral("%1 %2 %3 %4")
          .arg(Sprache::TxtPosition)
          .arg(Sprache::ZahlText(static_cast<int64_t>(std::max(iTBAnaErgNr, 0))))
          .arg(Sprache::TxtVon)
          .arg(Sprache::ZahlText(static_cast<int64_t>(iTBAnaErgAnzahl))));
  SchriftEinpassen(*positionNummer_);
  gespeichertZeigen();

  const Einstellungen& e = EngineGlobal::einstellungen;
  if (e.OptEGTBAutoZug == Falsch) {
    auto* text = o_.findChild<TextBox*>(QStringLiteral("TextEngine"));
    if (iTBAnaErgNr == -1)
      text->setText(sTBText);
    else
      text->setText(EngineGlobal::EngineStringHolen(DLL_TBAnaGetPosStr(iTBAnaErgNr)));
  }
  still(autoZug_, e.OptEGTBAutoZug != Falsch);
  still(figurPfad_, e.OptEGTBFigPfad != Falsch);

  bool spezial = tTBSuchmaske[TBMaske::Spezial1] >= 1 || tTBSuchmaske[TBMaske::Spezial2] >= 1 ||
                 tTBSuchmaske[TBMaske::Spezial3] == 1;
  for (int i = 0; i < 6; ++i) spezial = spezial || tTBSuchmaske[TBMaske::ZugDetail + i] >= 0;
  farbe::SetzeKnopfFarbe(*spezielles_, spezial ? 0xFF : farbe::kSystemButtonFace);
}

// Where the run found more than the results hold, the panel says so in the
// progress bar's place; a run that did not examine its whole class says
// that there instead (the line holds one of them; the statistics and save
// windows show both).
void TBAnalyse::gespeichertZeigen() {
  QString unvollstaendig, gespeichert;
  if (o_.bTBAnaLaeuft == Falsch && laufKlasse_ && *laufKlasse_ == brettKlasse()) {
    unvollstaendig = UnvollstaendigText();
    gespeichert = Sprache::GespeichertText(static_cast<uint64_t>(std::max(iTBAnaErgAnzahl, 0)),
                                           iTBAnaErgGefunden);
  }
  const QString text = unvollstaendig.isEmpty() ? gespeichert : unvollstaendig;
  if (!text.isEmpty()) {
    gespeichert_->setText(text);
    SchriftEinpassen(*gespeichert_);
  }
  gespeichert_->setVisible(!text.isEmpty());
}

// ------------------------------------------------ the output's check boxes

void TBAnalyse::ObfCheckTBAAuto_Click() {
  Einstellungen& e = EngineGlobal::einstellungen;
  e.OptEGTBAutoZug = AlsBoolean(autoZug_->isChecked());
  if (e.OptEGTBAutoZug != Falsch)
    o_.TBZugfolgeErrechnen();
  else
    neuZeichnen(0);
}

// Paths are drawn from the move sequence, so switching them on or off also
// keeps the sequence computed.
void TBAnalyse::ObfCheckTBAPfad_Click() {
  EngineGlobal::einstellungen.OptEGTBFigPfad = AlsBoolean(figurPfad_->isChecked());
  EngineGlobal::einstellungen.OptEGTBAutoZug = Wahr;
  still(autoZug_, true);
  ObfCheckTBAAuto_Click();
}

}  // namespace galdrik
