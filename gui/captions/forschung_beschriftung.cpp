// The research windows' design texts.
#include "captions/forschung_beschriftung.h"

namespace galdrik::Sprache {

namespace {

// Short aliases keep each row on one line; Eintrag marks rows that fill a combo list.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
constexpr Eigenschaft Eintrag = Eigenschaft::Listeneintrag;

// Each row fills only the deutsch field, and englisch stays nullptr. That field carries the text
// shown, whatever language its words are in.
const Beschriftung kPGNStat[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Partien statistisch untersuchen", nullptr},
    {"PStatLabelTitel", kKeinIndex, Caption, "Partien statistisch untersuchen", nullptr},
    {"PStatLabelDatei", kKeinIndex, Caption, "Dateiname:", nullptr},
    {"PStatChkLog", kKeinIndex, Caption, "Logdatei:", nullptr},
    {"PStatCmdStarten", kKeinIndex, Caption, "Starten", nullptr},
    {"PStatLimResultat", kKeinIndex, Caption, "Resultate", nullptr},
};

// The two combo boxes are refilled item by item in row order after being cleared. RFEPComboAuto1
// and RFEPComboAuto2 therefore each get five entries, Galdrik at index 0 through Emulator at index
// 4, and no selection. Moving, adding or removing one of these rows shifts the index of every
// later entry of that combo. Rows naming the same control must stay together in this order, or the
// list comes out in a different sequence.
const Beschriftung kRFEP[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - RFEP options", nullptr},
    {"RFEPLabelDepthMax", kKeinIndex, Caption, "max DTC depth:", nullptr},
    {"RFEPLabelDepthDraw", kKeinIndex, Caption, "draw-depth:", nullptr},
    {"RFEPLabelDepthLoss", kKeinIndex, Caption, "loss-depth:", nullptr},
    {"RFEPLabelCompSim", kKeinIndex, Caption, "c to simulate:", nullptr},
    {"RFEPLabelCompMin", kKeinIndex, Caption, "min competence level:", nullptr},
    {"RFEPLabelCompDelta", kKeinIndex, Caption, "delta competence level:", nullptr},
    {"RFEPLabelCompNum", kKeinIndex, Caption, "number of levels:", nullptr},
    {"RFEPLabelParHorizon", kKeinIndex, Caption, "horizon depth:", nullptr},
    {"RFEPLabelParKappa", kKeinIndex, Caption, "Kappa parameter:", nullptr},
    {"RFEPLabelRandSeed", kKeinIndex, Caption, "random seed:", nullptr},
    {"RFEPLabelMoves", kKeinIndex, Caption, "moves per game:", nullptr},
    {"RFEPLabelGames", kKeinIndex, Caption, "number of games:", nullptr},
    {"RFEPOptFAtt", kKeinIndex, Caption, "fallible attacker", nullptr},
    {"RFEPOptFDef", kKeinIndex, Caption, "fallible defender", nullptr},
    {"RFEPChkNoDraw", kKeinIndex, Caption, "don't draw", nullptr},
    {"RFEPChkNoLoss", kKeinIndex, Caption, "don't loose", nullptr},
    {"RFEPChkLogfile", kKeinIndex, Caption, "logfile:", nullptr},
    {"RFEPLabelPathGames", kKeinIndex, Caption, "store games in:", nullptr},
    {"RFEPLabelPathMatrices", kKeinIndex, Caption, "store matrices in:", nullptr},
    {"RFEPLabelPathData", kKeinIndex, Caption, "store eval data in:", nullptr},
    {"RFEPFrameAuto", kKeinIndex, Caption, "autoplayer", nullptr},
    {"RFEPLabelVs", kKeinIndex, Caption, "vs.", nullptr},
    {"RFEPComboAuto1", kKeinIndex, Eintrag, "Galdrik", nullptr},
    {"RFEPComboAuto1", kKeinIndex, Eintrag, "EGTB", nullptr},
    {"RFEPComboAuto1", kKeinIndex, Eintrag, "Predator", nullptr},
    {"RFEPComboAuto1", kKeinIndex, Eintrag, "Player", nullptr},
    {"RFEPComboAuto1", kKeinIndex, Eintrag, "Emulator", nullptr},
    {"RFEPComboAuto2", kKeinIndex, Eintrag, "Galdrik", nullptr},
    {"RFEPComboAuto2", kKeinIndex, Eintrag, "EGTB", nullptr},
    {"RFEPComboAuto2", kKeinIndex, Eintrag, "Predator", nullptr},
    {"RFEPComboAuto2", kKeinIndex, Eintrag, "Player", nullptr},
    {"RFEPComboAuto2", kKeinIndex, Eintrag, "Emulator", nullptr},
    {"RFEPChkPredator", kKeinIndex, Caption, "Predator", nullptr},
    {"RFEPChkReset", kKeinIndex, Caption, "Reset", nullptr},
    {"RFEPCmdAnalyser", kKeinIndex, Caption, "Analyser", nullptr},
    {"RFEPCmdAnalysePGN", kKeinIndex, Caption, "Analyse PGN", nullptr},
    {"RFEPCmdAutoStart", kKeinIndex, Caption, "Start", nullptr},
    {"RFEPCmdMatrix", kKeinIndex, Caption, "Matrix calc.", nullptr},
    {"RFEPCmdCancel", kKeinIndex, Caption, "Cancel", nullptr},
};

// All rows address the window or a control as a whole (kKeinIndex) and set its Caption. For the
// two radio buttons that is the text beside the button.
const Beschriftung kMatrixMarkow[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Matrix: Markov system", nullptr},
    {"MtxLabelTitel", kKeinIndex, Caption, "Matrix: Markov system", nullptr},
    {"MtxFrameOptions", kKeinIndex, Caption, "Options", nullptr},
    {"MtxRadioOptStateSpace", kKeinIndex, Caption, "as state space", nullptr},
    {"MtxRadioOptTimeFunc", kKeinIndex, Caption, "as function of time", nullptr},
    {"MtxLabelOptMatSize", kKeinIndex, Caption, "square matrix size:", nullptr},
    {"MtxLabelOptMatNum", kKeinIndex, Caption, "Number of matrices:", nullptr},
    {"MtxLabelOptIterNum", kKeinIndex, Caption, "Number of iterations:", nullptr},
    {"MtxLabelOptInitialDepth", kKeinIndex, Caption, "Initial depth:", nullptr},
    {"MtxButtonLoadMatrix", kKeinIndex, Caption, "Load matrix", nullptr},
    {"MtxButtonBack", kKeinIndex, Caption, "Back", nullptr},
};

}  // namespace

// This returns a span over the static array, usable as long as the program runs, for the window's
// one-time captioning when it is built.
Beschriftungstabelle TabellePGNStatEntwurf() { return kPGNStat; }

// The span covers all rows, including the ten combo entries, which Beschriften applies in table
// order.
Beschriftungstabelle TabelleRFEPEntwurf() { return kRFEP; }

// This returns the Markov matrix window's design set as a span over its static array.
Beschriftungstabelle TabelleMatrixMarkowEntwurf() { return kMatrixMarkow; }

}  // namespace galdrik::Sprache
