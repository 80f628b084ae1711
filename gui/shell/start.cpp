// The splash window: the program's name while start-up runs. Its texts are
// the same in both languages.
#include "shell/start.h"

#include <QLabel>
#include <QVBoxLayout>

#include "captions/beschriftung.h"
#include "shell/controls/textbreite.h"

namespace galdrik {

Start::Start(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Start"));

  // Makes one centred label under the given object name, its font scaled from the default size by
  // groesse: a 10-point face at 1.4 becomes 14 points, and bold if fett.
  auto beschriftung = [this](const char* name, double groesse, bool fett) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont schrift = l->font();
    schrift.setPointSizeF(schrift.pointSizeF() * groesse);
    schrift.setBold(fett);
    l->setFont(schrift);
    return l;
  };
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(40, 24, 40, 24);
  spalte->addWidget(beschriftung("Label1", 1.4, false));
  spalte->addWidget(beschriftung("Label2", 2.6, true));
  spalte->addSpacing(12);
  spalte->addWidget(beschriftung("Label3", 0.9, false));
  // Comes after the three labels are made and named, so the captions of the table can reach them;
  // the German entry serves both languages.
  Beschriften(*this, Sprache::TabelleStartEntwurf(), QStringLiteral("Dt"));
  // Keeps the window at least as wide as its title needs, whatever the labels ask.
  setMinimumWidth(Titelbreite(windowTitle()));
}

}  // namespace galdrik
