// The paint panel's controls, its handlers, and paint mode switched on and
// off; the tools themselves are ZeichenModus's.
#include "tools/zeichenpanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QBuffer>
#include <QSignalBlocker>

#include "shell/dateischreiben.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/oberflaeche.h"
#include "shell/panels/brettansicht.h"
#include "shell/panels/notationsansicht.h"
#include "shell/panels/platz.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using platz::S;

namespace {

// Panels stand this far apart.
constexpr double kAbstand = 120;

// The tool pictures: a 32-pixel icon inside a box that leaves room for the
// frame of the selected tool.
constexpr int kSymbol = 32;
// The icon's offset in twips from the box's top-left corner on both axes, so the selection frame
// drawn along the box edge in PaintTyp_Click does not cover the icon.
constexpr double kSymbolRand = 45;
// PaintTyp_Click sets the pen back to 1 after drawing the frame.
constexpr int kAuswahlStift = 5;
constexpr int32_t kAuswahlFarbe = farbe::Rgb(0, 0, 255);

// The font sizes offered, in points.
constexpr int kKleinsteGroesse = 8, kGroessteGroesse = 20;

// Ask before overwriting, no read-only box.
constexpr int16_t kSpeichernFlags = DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly;

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelBrettZeichnen", "FrameZeichnen", S::Etikett, 120, 120, 3015, 255},
    {"PaintTyp", "FrameZeichnen", S::Bild, 120, 480, 570, 570, true, 5, 0, 600, 0},
    {"PaintTyp", "FrameZeichnen", S::Bild, 120, 1110, 570, 570, true, 4, 5, 600, 0},
    {"ButtonPaintFarbe", "FrameZeichnen", S::Knopf, 120, 1830, 1440, 375},
    {"ObfLabelPaintFarbe", "FrameZeichnen", S::Etikett, 1680, 1890, 900, 255},
    {"ObfShapePaintFarbe", "FrameZeichnen", S::Form, 2640, 1830, 495, 375},
    {"ObfLabelPaintSchraffur", "FrameZeichnen", S::Etikett, 120, 2370, 1200, 255},
    {"PaintComboSchraffur", "FrameZeichnen", S::Auswahl, 1320, 2325, 1815, 315},
    {"Frame5", "FrameZeichnen", S::Gruppe, 120, 2790, 3015, 2670},
    {"PaintComboSchriftart", "Frame5", S::Auswahl, 120, 300, 2775, 315},
    {"PaintComboSchriftgrösse", "Frame5", S::Auswahl, 120, 720, 900, 315},
    {"PaintComboTextRichtung", "Frame5", S::Auswahl, 1140, 720, 1755, 315},
    {"PaintCheckTextFett", "Frame5", S::Haken, 120, 1125, 2775, 300},
    {"PaintTextText", "Frame5", S::Text, 120, 1500, 2775, 1050},
    {"ButtonPaintBildSpeichern", "FrameZeichnen", S::Knopf, 120, 5580, 1440, 375},
    {"ButtonPaintKopieren", "FrameZeichnen", S::Knopf, 1695, 5580, 1440, 375},
    {"ButtonPaintZurück", "FrameZeichnen", S::Knopf, 120, 6075, 3015, 375},
};
// clang-format on

// The board's controls that paint mode takes away: moving through the
// game, the engine's move and its automatic reply.
constexpr const char* kBrettKnoepfe[] = {"ButtonBrettZurück", "ButtonBrettVorwärts",
                                         "ButtonBrettBerechnen"};

// The picture of each tool, drawn here: a crossed-out square, a line, an
// arrow, a hatched square, a letter, and a square with one edge drawn thick.
QImage symbol(int werkzeug) {
  // The ground is transparent, so only the strokes cover the white back colour the constructor
  // gives each box.
  QImage bild(kSymbol, kSymbol, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tinte(40, 40, 40);
  const QPen strich(tinte, 3, Qt::SolidLine, Qt::RoundCap);
  // A 20-pixel square with a 6-pixel margin in the 32-pixel image, shared by the eraser, the fill
  // and the frame pictures.
  const QRect feld(6, 6, 20, 20);
  switch (werkzeug) {
    case Werkzeug::Entfernen:
      // A grey square with two white quarters, like board squares, crossed out in red.
      p.fillRect(feld, QColor(127, 127, 127));
      p.fillRect(QRect(6, 6, 10, 10), Qt::white);
      p.fillRect(QRect(16, 16, 10, 10), Qt::white);
      p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(5, 5, 27, 27);
      p.drawLine(27, 5, 5, 27);
      break;
    case Werkzeug::Linie:
      p.setPen(strich);
      p.drawLine(5, 27, 27, 5);
      break;
    case Werkzeug::Pfeil:
      p.setPen(strich);
      p.drawLine(5, 27, 27, 5);
      // Two head strokes run back from the tip at (27,5), one towards the left and one downwards.
      p.drawLine(27, 5, 16, 6);
      p.drawLine(27, 5, 26, 16);
      break;
    case Werkzeug::Fuellen:
      p.setPen(QPen(tinte, 1));
      p.setBrush(QBrush(tinte, Qt::BDiagPattern));
      p.drawRect(feld);
      break;
    case Werkzeug::Text: {
      QFont schrift = p.font();
      schrift.setPixelSize(24);
      schrift.setBold(true);
      p.setFont(schrift);
      p.setPen(tinte);
      p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    // Only the four frame tools reach here. kanten is indexed by werkzeug - RahmenLinks, so
    // RahmenLinks (5) gets the left edge at x 6 and RahmenRechts (8) the right edge at x 26. The
    // edges run from 4 to 28 so that the thick line covers the corners.
    default: {
      p.setPen(QPen(QColor(160, 160, 160), 1));
      p.drawRect(feld);
      p.setPen(QPen(tinte, 4, Qt::SolidLine, Qt::FlatCap));
      const QLineF kanten[] = {{6, 4, 6, 28}, {4, 6, 28, 6}, {4, 26, 28, 26}, {26, 4, 26, 28}};
      p.drawLine(kanten[werkzeug - Werkzeug::RahmenLinks]);
      break;
    }
  }
  return bild;
}

template <typename T>
T* teil(const QWidget* wurzel, const QString& name) {
  // This searches the whole subtree by object name and gives nullptr when nothing matches. The
  // constructor dereferences the results, so each name must be one that kPlaetze creates.
  return wurzel->findChild<T*>(name);
}

void stillSetzen(QComboBox* auswahl, int index) {
  // While blocked, setCurrentIndex emits no currentIndexChanged, so showing the stored value
  // triggers no handler.
  const QSignalBlocker blocker(auswahl);
  // An index the list does not have leaves the list as it was.
  if (index >= 0 && index < auswahl->count()) auswahl->setCurrentIndex(index);
}

// The image as a bitmap file, written whole, so a failed write never leaves
// half a file where the chosen one was.
bool bitmapSchreiben(const QImage& bild, const QString& pfad) {
  QByteArray bytes;
  QBuffer puffer(&bytes);
  // If the encoding fails, false is returned before the target file is touched.
  if (!puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "BMP")) return false;
  return Datei::Ersetzen(pfad, bytes);
}

// The file gets bitmap bytes whatever its name, so the name must say so: one
// without an extension gets ".bmp" (asking before it replaces a file the
// dialog never saw), one with another extension is refused by name rather
// than holding bytes its extension belies. False: nothing is to be saved.
bool bitmapNameGeklaert(QString& pfad) {
  // The suffix is what follows the last dot and is compared without case, so "bild.BMP" passes and
  // "bild.png" is refused with a message.
  const QString endung = QFileInfo(pfad).suffix();
  if (endung.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) return true;
  if (!endung.isEmpty()) {
    ui().messageBox(Sprache::MsgBildEndung.arg(QDir::toNativeSeparators(pfad)),
                    MsgStil::Exclamation, Sprache::TitelBildSpeichern);
    return false;
  }
  // "bild" becomes "bild.bmp", and "bild." also becomes "bild.bmp" rather than "bild..bmp".
  pfad += pfad.endsWith(QLatin1Char('.')) ? QStringLiteral("bmp") : QStringLiteral(".bmp");
  // The extended name is not the one the dialog's overwrite prompt checked, so a file already
  // there is asked about here, and only Yes goes on.
  if (!QFileInfo::exists(pfad)) return true;
  return ui().messageBox(Sprache::MsgBildErsetzen.arg(QDir::toNativeSeparators(pfad)),
                         MsgStil::YesNo | MsgStil::Exclamation,
                         Sprache::TitelBildSpeichern) == MsgAntwort::Yes;
}

}  // namespace

ZeichenPanel::ZeichenPanel(QWidget* eltern, Oberflaeche& fenster, BrettAnsicht& brett)
    : SeitenPanel(eltern), fenster_(fenster), brett_(brett), modus_(fenster, brett) {
  // The name must be set before aufbauen, because the kPlaetze entries name FrameZeichnen as their
  // parent and the panels map resolves that name to this panel.
  setObjectName(QStringLiteral("FrameZeichnen"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);

  for (int i = 0; i < Werkzeug::kAnzahl; ++i) {
    // There are nine tool boxes, PaintTyp(0) to PaintTyp(8), whose indexes match the Werkzeug
    // numbers.
    PictureBox* bild = teil<PictureBox>(this, QStringLiteral("PaintTyp(%1)").arg(i));
    bild->setBackColor(farbe::Rgb(255, 255, 255));
    paintTyp_[i] = bild;
    connect(bild, &PictureBox::mouseDown, this, [this, i](int knopf) {
      // Only the left button (1) chooses a tool.
      if (knopf == 1) PaintTyp_Click(static_cast<int16_t>(i));
    });
  }
  // The icons are drawn once at the start, with no tool framed.
  werkzeugbilderLeeren();

  obfShapePaintFarbe_ = teil<QFrame>(this, QStringLiteral("ObfShapePaintFarbe"));
  paintComboSchraffur_ = teil<QComboBox>(this, QStringLiteral("PaintComboSchraffur"));
  paintComboTextRichtung_ = teil<QComboBox>(this, QStringLiteral("PaintComboTextRichtung"));
  paintComboSchriftart_ = teil<QComboBox>(this, QStringLiteral("PaintComboSchriftart"));
  paintComboSchriftgroesse_ = teil<QComboBox>(this, QStringLiteral("PaintComboSchriftgrösse"));
  paintCheckTextFett_ = teil<QCheckBox>(this, QStringLiteral("PaintCheckTextFett"));
  paintTextText_ = teil<TextBox>(this, QStringLiteral("PaintTextText"));

  // A size may be typed, but only one picked from the list is taken.
  paintComboSchriftgroesse_->setEditable(true);
  paintComboSchriftgroesse_->setInsertPolicy(QComboBox::NoInsert);
  // This lists the sizes 8 to 20 points, thirteen entries.
  for (int g = kKleinsteGroesse; g <= kGroessteGroesse; ++g)
    paintComboSchriftgroesse_->addItem(QString::number(g));
  paintTextText_->setReadOnly(false);

  auto knopf = [this](const char* name) {
    return teil<QPushButton>(this, QString::fromUtf8(name));
  };
  // The board's paint button belongs to BrettAnsicht, but it is wired here, so this panel switches
  // paint mode on and off.
  connect(brett_.knopf("ButtonBrettZeichnen"), &QPushButton::clicked, this,
          &ZeichenPanel::ButtonBrettZeichnen_Click);
  connect(knopf("ButtonPaintZurück"), &QPushButton::clicked, this,
          &ZeichenPanel::ButtonPaintZurueck_Click);
  connect(knopf("ButtonPaintFarbe"), &QPushButton::clicked, this,
          &ZeichenPanel::ButtonPaintFarbe_Click);
  connect(knopf("ButtonPaintBildSpeichern"), &QPushButton::clicked, this,
          &ZeichenPanel::ButtonPaintBildSpeichern_Click);
  connect(knopf("ButtonPaintKopieren"), &QPushButton::clicked, this,
          &ZeichenPanel::ButtonPaintKopieren_Click);
  // The user's choices only: filling or captioning a list, or showing the
  // stored values, is not a choice.
  connect(paintCheckTextFett_, &QCheckBox::clicked, this, &ZeichenPanel::PaintCheckTextFett_Click);
  connect(paintComboSchraffur_, &QComboBox::activated, this,
          &ZeichenPanel::PaintComboSchraffur_Click);
  connect(paintComboTextRichtung_, &QComboBox::activated, this,
          &ZeichenPanel::PaintComboTextRichtung_Click);
  connect(paintComboSchriftart_, &QComboBox::activated, this,
          &ZeichenPanel::PaintComboSchriftart_Click);
  connect(paintComboSchriftgroesse_, &QComboBox::activated, this,
          &ZeichenPanel::PaintComboSchriftgroesse_Click);
  // textChanged also fires when ButtonBrettZeichnen_Click fills the box, which writes the same
  // stored text back.
  connect(paintTextText_, &QPlainTextEdit::textChanged, this, &ZeichenPanel::PaintTextText_Change);
}

// ------------------------------------------------------ paint mode on, off

void ZeichenPanel::ButtonBrettZeichnen_Click() {
  Oberflaeche& o = fenster_;
  const auto* spezDB = teil<QWidget>(&o, QStringLiteral("FrameSpezDB"));
  // Paint mode is refused while the special database panel is visible, a search or a tablebase
  // analysis runs, or the PGN browser or the setup is on. Tablebase mode alone is allowed: its
  // panel is hidden here and shown again on the way back.
  if ((spezDB && !spezDB->isHidden()) || o.bSucheLaeuft != Falsch || o.bTBAnaLaeuft != Falsch ||
      o.bPGNModus != Falsch || o.bEditModus != Falsch) {
    ui().beep();
    return;
  }
  // The board button toggles: a second click leaves paint mode the same way the back button does.
  if (o.bZeichenModus != Falsch) {
    ButtonPaintZurueck_Click();
    return;
  }

  // ZeichenModus::MouseMove and MouseUp read this flag to decide whether the board's mouse paints.
  o.bZeichenModus = Wahr;
  if (o.bTBModus != Falsch) {
    if (auto* tb = teil<QWidget>(&o, QStringLiteral("FrameTBAnalyse"))) tb->setVisible(false);
  }
  setVisible(true);
  const QRectF hier = platz::lage(this), notation = platz::lage(&o.notation());
  // The notation moves to the right of this panel, kAbstand apart, and keeps its top and size. For
  // example, with this panel at left 6000 and width 3255, the notation starts at 9375.
  platz::setzen(&o.notation(), hier.left() + hier.width() + kAbstand, notation.top(),
                notation.width(), notation.height());
  brettKnoepfeZeigen(false);

  // Each start of paint mode resets the tool to the eraser.
  modus_.iZeichenTyp = Werkzeug::Entfernen;
  paintTextText_->setText(o.sPaintText);
  farbeZeigen();
  stillSetzen(paintComboSchraffur_, o.iPaintSchraffur);
  stillSetzen(paintComboTextRichtung_, o.iPaintTextRichtung);
  // findText gives -1 for a font that is not in the list, and stillSetzen ignores that index.
  stillSetzen(paintComboSchriftart_, paintComboSchriftart_->findText(o.sPaintSchriftart));
  paintCheckTextFett_->setChecked(EngineGlobal::CheckWert(o.bPaintFett) == 1);
  // The combo is editable, so the stored text is shown even when it is not a list entry.
  paintComboSchriftgroesse_->setCurrentText(o.sPaintSchriftgroesse);
  // No tool shows as chosen, though the first one is.
  werkzeugbilderLeeren();

  // Layout first, then a redraw of the board from the position with the panel in place.
  o.ResizeExtern();
  o.BrettAktualisieren(-1);
}

void ZeichenPanel::ButtonPaintZurueck_Click() {
  Oberflaeche& o = fenster_;
  o.bZeichenModus = Falsch;
  auto* tb = teil<QWidget>(&o, QStringLiteral("FrameTBAnalyse"));
  // In tablebase mode the notation goes to the right of the tablebase panel again; otherwise it
  // takes this panel's left edge.
  const bool tbPanel = o.bTBModus != Falsch && tb;
  if (tbPanel) tb->setVisible(true);
  setVisible(false);
  const QRectF links = tbPanel ? platz::lage(tb) : platz::lage(this);
  const double notationLinks = tbPanel ? links.left() + links.width() + kAbstand : links.left();
  const QRectF notation = platz::lage(&o.notation());
  platz::setzen(&o.notation(), notationLinks, notation.top(), notation.width(), notation.height());
  brettKnoepfeZeigen(true);
  // The board drawn from the position again: the drawings are gone.
  o.ResizeExtern();
  o.BrettAktualisieren(-1);
}

void ZeichenPanel::brettKnoepfeZeigen(bool zeigen) {
  for (const char* name : kBrettKnoepfe) {
    // A board button that is not found is skipped. check1 is used without such a check.
    if (QPushButton* k = brett_.knopf(name)) k->setVisible(zeigen);
  }
  brett_.check1()->setVisible(zeigen);
}

// ---------------------------------------------------------------- tools

void ZeichenPanel::PaintTyp_Click(int16_t Index) {
  // Only tool numbers 0 to 8 are taken; any other is ignored.
  if (Index < 0 || Index >= Werkzeug::kAnzahl) return;
  modus_.iZeichenTyp = Index;
  // A stroke begun with another tool is dropped.
  fenster_.bErsterKlick = Wahr;
  // Every picture is redrawn first, so the frame of the tool chosen before disappears.
  werkzeugbilderLeeren();
  PictureBox& b = *paintTyp_[Index];
  b.setDrawWidth(kAuswahlStift);
  // The frame runs along the box's full scale width and height, so it sits in the margin that
  // kSymbolRand leaves.
  b.box(0, 0, b.scaleWidth(), b.scaleHeight(), kAuswahlFarbe, false);
  b.setDrawWidth(1);
}

void ZeichenPanel::werkzeugbilderLeeren() {
  for (int i = 0; i < Werkzeug::kAnzahl; ++i) {
    PictureBox& b = *paintTyp_[i];
    // cls also wipes any selection frame. The icon is then placed at its 32-pixel size converted
    // to twips.
    b.cls();
    const double seite = twips::ausPixel(kSymbol);
    b.paintPicture(symbol(i), kSymbolRand, kSymbolRand, seite, seite);
  }
}

// ------------------------------------------------------ colour, fill, text

void ZeichenPanel::ButtonPaintFarbe_Click() {
  // An empty result, such as a cancelled dialog, leaves the colour as it was.
  if (const std::optional<int32_t> farbe = ui().farbeWaehlen(fenster_.lPaintFarbe)) {
    fenster_.lPaintFarbe = *farbe;
    farbeZeigen();
  }
}

void ZeichenPanel::farbeZeigen() {
  QPalette p = obfShapePaintFarbe_->palette();
  // The stored int32 colour is reinterpreted as uint32 for the conversion.
  p.setColor(QPalette::Window, farbe::AlsQColor(static_cast<uint32_t>(fenster_.lPaintFarbe)));
  obfShapePaintFarbe_->setPalette(p);
}

void ZeichenPanel::PaintComboSchraffur_Click() {
  const int index = paintComboSchraffur_->currentIndex();
  // The list index is used directly as the fill style number, which ZeichenModus::fuellen passes
  // to the picture. Indexes outside Solid to DownwardDiagonal are not stored.
  if (index >= FillStyle::Solid && index <= FillStyle::DownwardDiagonal)
    fenster_.iPaintSchraffur = static_cast<int16_t>(index);
}

void ZeichenPanel::PaintComboTextRichtung_Click() {
  const int index = paintComboTextRichtung_->currentIndex();
  // The index is the alignment number that ZeichenModus::text hands to drawText. Only Left to
  // Right is stored.
  if (index >= TextFormat::Left && index <= TextFormat::Right) fenster_.iPaintTextRichtung = index;
}

void ZeichenPanel::PaintComboSchriftart_Click() {
  const QString name = paintComboSchriftart_->currentText();
  // An empty name is ignored, so the stored font is never blank.
  if (name.isEmpty()) return;
  fenster_.sPaintSchriftart = name;
  paintComboSchriftart_->setToolTip(name);
}

void ZeichenPanel::PaintComboSchriftgroesse_Click() {
  // The size is stored as text rebuilt from the number Wert::Anfangszahl reads, the same reading
  // ZeichenModus::text applies when it draws.
  fenster_.sPaintSchriftgroesse =
      Wert::AlsText(Wert::Anfangszahl(paintComboSchriftgroesse_->currentText()));
}

void ZeichenPanel::PaintCheckTextFett_Click() {
  fenster_.bPaintFett = AlsBoolean(paintCheckTextFett_->isChecked());
}

// Each change stores the whole text. ZeichenModus::text counts its '\r' characters to find the
// block height.
void ZeichenPanel::PaintTextText_Change() { fenster_.sPaintText = paintTextText_->text(); }

// ---------------------------------------------------------- save, copy

void ZeichenPanel::ButtonPaintBildSpeichern_Click() {
  int16_t fehler = 0;
  QString pfad =
      EngineGlobal::DateiSpeichernDialog(QString(), QStringLiteral("*.bmp"), Sprache::FilterBMP,
                                         Sprache::TitelBildSpeichern, kSpeichernFlags, fehler);
  // A cancel ends quietly. Any other non-zero code skips the name check and shows the save error.
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  // A refused extension has shown its own message, and a No to replacing needs none, so both end
  // here without the error box.
  if (fehler == 0 && !bitmapNameGeklaert(pfad)) return;
  // The board picture is saved with its drawings, since they are only pixels of that image.
  if (fehler != 0 || !bitmapSchreiben(brett_.bild().image(), pfad))
    ui().messageBox(Sprache::MsgFehlerBildSpeichern, MsgStil::Critical, Sprache::FehlerTitel);
}

void ZeichenPanel::ButtonPaintKopieren_Click() {
  QClipboard* ablage = QGuiApplication::clipboard();
  // The clipboard is cleared first, so only the image remains on it.
  ablage->clear();
  ablage->setImage(brett_.bild().image());
}

SeitenPanel* ZeichenPanelErzeugen(QWidget* eltern, BrettAnsicht& brett) {
  // This needs the main window to exist already, because its instance is dereferenced.
  return new ZeichenPanel(eltern, *Oberflaeche::instanz(), brett);
}

}  // namespace galdrik
