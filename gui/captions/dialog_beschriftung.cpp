// The caption sets of the small dialogs: the promotion picker and the PGN
// tag dialog; the design texts of the language choice and the splash
// window.
#include "captions/beschriftung.h"

namespace galdrik::Sprache {

namespace {

constexpr Eigenschaft Caption = Eigenschaft::Caption;

const Beschriftung kBauernumwandlung[] = {
    {nullptr, kKeinIndex, Caption, "Bauernumwandlung", "Pawn promotion"},
};

// The tag boxes and the result list are not in the set.
const Beschriftung kPGNInfo[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Partie-Informationen", "Galdrik - Game informations"},
    {"Label1", kKeinIndex, Caption, "Partie-Informationen", "Game informations"},
    {"Label2", kKeinIndex, Caption, "Turnier", "Event"},
    {"Label3", kKeinIndex, Caption, "Ort", "Site"},
    {"Label4", kKeinIndex, Caption, "Datum", "Date"},
    {"Label5", kKeinIndex, Caption, "Weiß", "White"},
    {"Label6", kKeinIndex, Caption, "Schwarz", "Black"},
    {"Label7", kKeinIndex, Caption, "Runde", "Round"},
    {"Label8", kKeinIndex, Caption, "Resultat", "Result"},
    {"Command1", kKeinIndex, Caption, "Ok", "Ok"},
};

const Beschriftung kSprachwahlEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Sprache auswählen/ choose your language", nullptr},
    {"Option1", kKeinIndex, Caption, "Deutsch", nullptr},
    {"Option2", kKeinIndex, Caption, "English", nullptr},
    {"Command1", kKeinIndex, Caption, "Ok", nullptr},
};

const Beschriftung kStartEntwurf[] = {
    {nullptr, kKeinIndex, Caption, "Schachprogramm Galdrik wird gestartet...", nullptr},
    {"Label1", kKeinIndex, Caption, "Schachprogramm", nullptr},
    {"Label2", kKeinIndex, Caption, "Galdrik", nullptr},
    {"Label3", kKeinIndex, Caption,
     "Schach und Endspielforschung – frei neu geschrieben in C++ und Qt", nullptr},
};

}  // namespace

Beschriftungstabelle TabelleBauernumwandlung() { return kBauernumwandlung; }

Beschriftungstabelle TabellePGNInfo() { return kPGNInfo; }

Beschriftungstabelle TabelleSprachwahlEntwurf() { return kSprachwahlEntwurf; }

Beschriftungstabelle TabelleStartEntwurf() { return kStartEntwurf; }

}  // namespace galdrik::Sprache
