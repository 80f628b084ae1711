// The program's entry: the application object, start-up, the event loop.
#include <QApplication>
#include <QStringList>
#include <QStyleFactory>

#include "hilfe.h"
#include "shell/engineglobal.h"

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so it needs no display.
  if (galdrik::werkzeug::HilfeGegeben(
          argc, argv, "[-reset] [-noegtb]",
          "Chess program with an endgame-research workbench. -reset forgets every setting; "
          "-noegtb registers no tablebase directories this run."))
    return 0;
  QApplication app(argc, argv);
  // Lets the desktop match the windows to the installed menu entry (and
  // its icon).
  QGuiApplication::setDesktopFileName(QStringLiteral("galdrik"));
  // Fusion shows the back colours the program gives its buttons, which
  // some platform styles ignore.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The whole command line after the program's name, as one text.
  const int ende = galdrik::EngineGlobal::Main(app.arguments().mid(1).join(QLatin1Char(' ')));
  if (ende != 0) return ende;
  return app.exec();
}
