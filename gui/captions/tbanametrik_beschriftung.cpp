// The fixed texts of the metric-comparison and strategy preset windows:
// titles, labels, and the lists of metrics (by their codes 0..6) and
// relations (by theirs, 0..2).
#include "captions/tbanametrik_beschriftung.h"

namespace galdrik::Sprache {

namespace {

// Only captions and list items occur in these two windows; neither set has tooltip or tab rows.
constexpr Eigenschaft Caption = Eigenschaft::Caption;
// List rows carry no per-item number, so row order alone gives each item its code. Every metric
// combo lists DTM, DTC, DTC50, DTZ, DTZ50, DTZR, DTR in that order. DTZ, the fourth row, is
// therefore code 3. The relation combo lists "=", ">=", ">" as 0 to 2. The order must stay
// identical in every metric combo of both sets, so that one code means one metric everywhere.
constexpr Eigenschaft Liste = Eigenschaft::Listeneintrag;

// clang-format off
const Beschriftung kTBAnaMetrik1Entwurf[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - Metric search options", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTM", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTC", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTC50", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZ", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZ50", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZR", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTR", nullptr},
    {"Combo2", kAlleElemente, Liste, "=", nullptr},
    {"Combo2", kAlleElemente, Liste, ">=", nullptr},
    {"Combo2", kAlleElemente, Liste, ">", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTM", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTC", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTC50", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTZ", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTZ50", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTZR", nullptr},
    {"Combo3", kAlleElemente, Liste, "DTR", nullptr},
    {"Command1", kKeinIndex, Caption, "Ok", nullptr},
};

// Frame1 here has separate rows for element 0 and element 1, one name per strategy frame. The
// kAlleElemente rows give Combo1, Combo2, Label1, Option1 and Option2 the same texts in both
// frames. Combo3, Label2, Label3 and Command1 are single controls and carry kKeinIndex.
const Beschriftung kTBAnaMetrik2Entwurf[] = {
    {nullptr, kKeinIndex, Caption, "Galdrik - failing strategy search options", nullptr},
    {"Frame1", 0, Caption, "strategy 1", nullptr},
    {"Frame1", 1, Caption, "strategy 2", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTM", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTC", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTC50", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZ", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZ50", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTZR", nullptr},
    {"Combo1", kAlleElemente, Liste, "DTR", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTM", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTC", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTC50", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTZ", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTZ50", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTZR", nullptr},
    {"Combo2", kAlleElemente, Liste, "DTR", nullptr},
    {"Label1", kAlleElemente, Caption, "guarded by", nullptr},
    {"Option1", kAlleElemente, Caption, "must fail", nullptr},
    {"Option2", kAlleElemente, Caption, "can succeed", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTM", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTC", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTC50", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTZ", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTZ50", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTZR", nullptr},
    {"Combo3", kKeinIndex, Liste, "DTR", nullptr},
    {"Label3", kKeinIndex, Caption, "in", nullptr},
    {"Label2", kKeinIndex, Caption, "moves left after 1st move", nullptr},
    {"Command1", kKeinIndex, Caption, "Ok", nullptr},
};
// clang-format on

}  // namespace

// The first preset window's set. Combo1 and Combo3 both take the seven metrics and Combo2 the
// three relations, all through kAlleElemente rows, so every element of each array gets the same
// list. The English slot is nullptr in every row, so the text given first is what the window
// shows.
Beschriftungstabelle TabelleTBAnaMetrik1Entwurf() { return kTBAnaMetrik1Entwurf; }

// The second preset window's set. Like the first, the array has static storage, so the returned
// table stays valid for as long as the caller holds it.
Beschriftungstabelle TabelleTBAnaMetrik2Entwurf() { return kTBAnaMetrik2Entwurf; }

}  // namespace galdrik::Sprache
