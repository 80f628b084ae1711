// The notation view's controls and the notation shown in them.
#include "shell/panels/notationsansicht.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "shell/controls/textbox.h"
#include "shell/controls/twips.h"
#include "shell/panels/platz.h"

namespace galdrik {

using platz::S;

namespace {

// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelZugeingabe", "FrameNotation", S::Etikett, 120, 120, 1800, 255},
    {"TextZugEingabe", "FrameNotation", S::Zeile, 120, 390, 2280, 330},
    {"ButtonZugEingabe", "FrameNotation", S::Knopf, 2520, 390, 615, 330},
    {"ObfLabelPartieNotation", "FrameNotation", S::Etikett, 120, 900, 1800, 255},
    {"ObfLabelMenü", "FrameNotation", S::Etikett, 1920, 900, 1215, 255},
    {"TextNotation", "FrameNotation", S::Text, 120, 1200, 3015, 5655},
};
// clang-format on

}  // namespace

// Builds the rows of kPlaetze with this frame registered as "FrameNotation", so every row is
// created inside it. The three controls are then found by the object names that platz::aufbauen
// gave them, which makes this constructor depend on the table's names staying as they are.
NotationAnsicht::NotationAnsicht(QWidget* eltern) : QFrame(eltern) {
  setObjectName(QStringLiteral("FrameNotation"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  textNotation_ = findChild<TextBox*>(QStringLiteral("TextNotation"));
  textZugEingabe_ = findChild<QLineEdit*>(QStringLiteral("TextZugEingabe"));
  buttonZugEingabe_ = findChild<QPushButton*>(QStringLiteral("ButtonZugEingabe"));
  textNotation_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textNotation_->setUmbruchNurAnLeerraum(true);
  // Re-emits the text box's button release as this view's own signal, so the window does not need
  // to reach the text box to handle a click in the notation.
  connect(textNotation_, &TextBox::mouseUp, this, &NotationAnsicht::notationMouseUp);
}

void NotationAnsicht::notationZeigen(const QString& text, int32_t anfangByte, int32_t endeByte) {
  textNotation_->setText(text);
  // The engine counts in bytes and the text box in characters, so both ends of the range are
  // converted before anything is selected.
  const int32_t von = textNotation_->zeichenAusByte(anfangByte);
  const int32_t bis = textNotation_->zeichenAusByte(endeByte);
  textNotation_->setSelStart(von);
  // An end at or before the start gives a zero-length selection, which marks nothing.
  textNotation_->setSelLength(bis > von ? bis - von : 0);
}

double NotationAnsicht::mindestBreite() {
  double rechts = 0;
  // Takes the rightmost edge of any row. TextNotation ends at 120 + 3015 = 3135, as does
  // ButtonZugEingabe at 2520 + 615, so the result is 3135 + 120 = 3255 twips.
  for (const platz::Platz& p : kPlaetze) rechts = std::max(rechts, p.links + p.breite);
  return rechts + 120;
}

int32_t NotationAnsicht::einfuegemarkeByte() const {
  return textNotation_->byteAusZeichen(textNotation_->einfuegemarke());
}

void NotationAnsicht::menueZeigen(QMenu& menue, double x, double y) const {
  menue.popup(textNotation_->viewport()->mapToGlobal(twips::zuPixel(x, y)));
}

bool NotationAnsicht::innenLayout() {
  // Leaves a 120-twip margin on each side. If the width comes out negative, setzen refuses it and
  // the height is left as it was.
  if (!platz::setzeBreite(textNotation_, platz::lage(this).width() - 240)) return false;
  // The height runs from the text's recorded top to 120 twips above the panel's bottom.
  const double hoehe = platz::lage(this).height() - platz::lage(textNotation_).top() - 120;
  return platz::setzeHoehe(textNotation_, hoehe);
}

}  // namespace galdrik
