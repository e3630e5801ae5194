/*
 * Builds the SQL of two register searches and captions the columns of one. The first select grows
 * with the typed code and name, the second is fixed text for one problem kind, and bad input
 * throws EZQError before a statement is returned.
 */
#include "registers/ldok_register_search.h"

#include "core/db/datasetmodel.h"
#include "core/db/search_select.h"
#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::registers {

zq::db::SearchSelect ldokSaldoArvutSelect(const QString& kood, const QString& nimi, const QString& collate) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("select * from LDOK_SALDO_ARVUTUS");
    if (const QString id = kood.trimmed(); !id.isEmpty()) {
        bool whole = false;
        // The whole trimmed text has to be an int: " 12 " gives LDSA_ID = 12, while "12a" and a
        // number too large for int are refused.
        const int value = id.toInt(&whole);
        if (!whole)
            throw EZQError(_("'%1' ei ole sobiv täisarv").arg(id));
        zq::db::appendCondition(select, QStringLiteral("LDSA_ID = ") + select.param(value));
    }
    zq::db::appendCondition(
        select, zq::db::nameContainingCondition(
                    select, {QStringLiteral("LDSA_NIMI"), QStringLiteral("LDSA_NIMI_2")}, collate, nimi));
    // Has to stay after the conditions, which belong before the ordering in the statement.
    select.lines << QStringLiteral("order by LDSA_ID");
    return select;
}

QStringList problemLDokSelectLines(int problemId) {
    if (problemId != int(TLDokProblem::MituKehtivatVersiooni))
        throw EZQError(_("Ootamatu probleemi identifikaator"));
    // STATE = 0 is asked of both sides, so a lone valid head is not listed. Three valid heads
    // sharing number and type give six rows, each head twice.
    return {QStringLiteral("select H.L_DOK_HEAD_ID as DOK_ID, H.DOK_NR, H.DOK_KUUP, H.MADE, H.MADE_BY, "
                           "H.DOK_TYYP_KOOD as DOK_TYYP, H.TEH_LIIK_KOOD as TEH_LIIK"),
            QStringLiteral("from L_DOK_HEAD H join L_DOK_HEAD T on T.DOK_NR = H.DOK_NR and "
                           "T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD and T.L_DOK_HEAD_ID <> H.L_DOK_HEAD_ID and "
                           "T.STATE = 0"),
            QStringLiteral("where H.STATE = 0"), QStringLiteral("order by H.DOK_NR, H.MADE")};
}

void labelProblemLDokColumnsOnOpen(zq::db::DataSet& found) {
    // The keys are the result names of problemLDokSelectLines, aliases such as DOK_TYYP included,
    // and have to change with them.
    zq::db::setDisplayLabelsOnOpen(found, {{"DOK_NR", "Dok. nr."},
                                           {"DOK_KUUP", "Kuup."},
                                           {"MADE", "Koostatud"},
                                           {"MADE_BY", "Koostaja"},
                                           {"DOK_TYYP", "Dok. tüüp"},
                                           {"TEH_LIIK", "Teh. liik"}});
}

} // namespace zq::registers
