#pragma once

#include <QString>

#include <array>

#include <utility>

class QLabel;

namespace zq::db {
class QueryDataSet;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::statements {

// The state-accounting codes a journal report's query is restricted to, as
// its heading shows them ("TP ..  TT ..  A ..  R .."); empty when the
// company keeps no state accounting or none is given.
QString stateAccountingFilterCaption(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query);

// The lines of a journal report's heading for what its query is restricted
// by: the presentation currency, the period, account, sub-account and
// currency ranges ("kõik" without one); the project and contract range or that only rows without
// one are shown; the VAT code and country or that they are unset ("NULL");
// each class range or that rows without a class are shown.
struct DimensionCaptions {
    QString esitusVal, kuupaev, konto, allkonto, valuuta;
    QString projekt, leping, kmKood, riik, pvKlass, objkl, omakapit, tegevusala, emtak;
};
DimensionCaptions dimensionCaptions(zq::db::QueryDataSet& query);

// The heading's labels of those lines; a report without one leaves it null.
template <class Label> struct DimensionLabels {
    Label* esitusVal = nullptr;
    Label* kuupaev = nullptr;
    Label* konto = nullptr;
    Label* allkonto = nullptr;
    Label* valuuta = nullptr;
    Label* projekt = nullptr;
    Label* leping = nullptr;
    Label* kmKood = nullptr;
    Label* riik = nullptr;
    Label* pvKlass = nullptr;
    Label* objkl = nullptr;
    Label* omakapit = nullptr;
    Label* tegevusala = nullptr;
    Label* emtak = nullptr;
    // The state-accounting filter's line, which its own caption fills.
    Label* stateFilter = nullptr;
};

// One line of a turnover window's or print's heading: where its label is
// kept and the name the label carries.
template <class Label> struct HeadingLine {
    Label* DimensionLabels<Label>::*label;
    const char* name;
};

// The heading's lines in the order the turnover windows and prints lay them
// out, three a row; a print takes the first fourteen or ten (the last four
// are the classifier lines), a window all fifteen.
template <class Label>
std::array<HeadingLine<Label>, 15> headingLines(const char* stateFilterName = "lbRRmtpFilt") {
    using L = DimensionLabels<Label>;
    return {{{&L::kuupaev, "lbKuupaev"},
             {&L::konto, "lbKonto"},
             {&L::allkonto, "lbAllkonto"},
             {&L::projekt, "lbProjekt"},
             {&L::valuuta, "lbValuuta"},
             {&L::leping, "lbLeping"},
             {&L::riik, "lbRiik"},
             {&L::kmKood, "lbKMKood"},
             {&L::stateFilter, stateFilterName},
             {&L::pvKlass, "lbPVKlass"},
             {&L::objkl, "lbOBJKL"},
             {&L::omakapit, "lbOMAKAPIT"},
             {&L::tegevusala, "lbTEGEVUSALA"},
             {&L::emtak, "lbEMTAK"},
             {&L::esitusVal, "lbEsitusVal"}}};
}

// Each label given shows its line: show(label, text) is the window's
// setText or the print layout's setCaption.
template <class Label, class Show>
void showDimensionCaptions(const DimensionLabels<Label>& labels, zq::db::QueryDataSet& query, Show show) {
    const DimensionCaptions c = dimensionCaptions(query);
    const std::pair<Label*, const QString*> lines[] = {
        {labels.esitusVal, &c.esitusVal},   {labels.kuupaev, &c.kuupaev}, {labels.konto, &c.konto},
        {labels.allkonto, &c.allkonto},     {labels.valuuta, &c.valuuta}, {labels.projekt, &c.projekt},
        {labels.leping, &c.leping},         {labels.kmKood, &c.kmKood},   {labels.riik, &c.riik},
        {labels.pvKlass, &c.pvKlass},       {labels.objkl, &c.objkl},     {labels.omakapit, &c.omakapit},
        {labels.tegevusala, &c.tegevusala}, {labels.emtak, &c.emtak},
    };
    for (const auto& [label, text] : lines)
        if (label)
            show(*label, *text);
}

// The project and contract lines alone, in a window.
void setProjektLepingCaptions(QLabel& projekt, QLabel& leping, zq::db::QueryDataSet& query);

} // namespace zq::statements
