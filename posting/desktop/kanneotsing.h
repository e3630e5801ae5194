#pragma once

#include "core/db/search_select.h"

#include <QString>
#include <QStringList>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::posting {

// The sort choice of the entry search ("Sorteeri").
enum class KanneOtsingSort { NrDesc = 0, KuupDesc = 1, NrAsc = 2, KuupAsc = 3 };

// What the user typed into the entry search, one text a criterion; an
// empty (blank) text adds nothing.
struct TKanneOtsing {
    // Head criteria (the row table carries copies of them).
    QString kuupaev, kandeNr, dokTegNr, dokNr, dokTyyp, impSess;
    // Row criteria.
    QString konto, allkonto, viide, pvkKood, kmKood, moniSumma, deebet, kreedit, deebetVal, kreeditVal,
        valuuta, riigiKood, rAllikasKood, rTegevusalaKood, rTehPartKood, rRahavooKood;
    // Rows and head: any row's explanation or the head's, the whole text as typed.
    QString selgitus;
    bool ainultKehtivad = true;
    KanneOtsingSort sort = KanneOtsingSort::NrDesc;
    // The fixed-asset class takes part only while classes are in use; the
    // four state-accounting codes only for a state-accounting chart.
    bool pvkInUse = true;
    bool riigiRmtp = false;
    // The database's collation clause for the explanation ("COLLATE X" or "").
    QString collate;
};

// The search statement with its bound values, and how it reads the tables.
struct TKanneOtsingSelect : zq::db::SearchSelect {
    // The driving table: KANDE_READ for row criteria without an
    // explanation, else KANDE_HEAD.
    QString driving;
    // The row table is joined (and DISTINCT folds a head's several rows).
    bool rowsNeeded = false;
};

// The entry search's statement. Typed criteria go through the search-criteria
// conversion with their column's value kind (ranges "..", "^", alternatives
// ";", comparisons, "<>"); what it cannot read is raised as its error text
// ("vigane avaldis", "VIGA: ..."). Every typed value is a parameter of the
// statement: its text holds only columns, operators and parameter markers.
// A search by head criteria alone reads KANDE_HEAD without a join; a search
// by row criteria without an explanation is driven from KANDE_READ, whose
// copies of the head's columns serve the head criteria and the order; the
// version comes from the joined head (the rows carry none).
TKanneOtsingSelect BuildKanneOtsingSelect(const TKanneOtsing& search);

// A typed criterion as a condition on the column with its values bound:
// the search-criteria conversion's condition (FilterExprToSql with the kind)
// with each literal it wrote replaced by a parameter of the select, texts as
// texts, dates as dates, whole numbers as integers and reals as exact
// decimals. Empty for an empty text.
QString boundFilterCondition(zq::db::SearchSelect& select, const QString& text, const QString& column,
                             int kind, bool keepBlanks = false);

// Files dropped on an entry as attached documents of the company, linked to
// the entry (HEAD_ID): one document a file, or with oneForAll one document
// holding every file. Files of a kind the store refuses are skipped, a file
// that cannot be read makes nothing (the store reports it). The number of
// files added.
int LisaKandeManused(zq::maindata::TdmMainData& mainData, int headId, const QStringList& files,
                     bool oneForAll);

} // namespace zq::posting
