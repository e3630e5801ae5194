/*
 * Turns the conditions of a new stocktaking into SQL and into the texts shown to the user. One
 * selection statement, built by KoostaInvValikuSql, serves the item list, the search for
 * unconfirmed documents and the filling of the new act, so the three work on the same set of
 * items. kontrolliInvValik should pass first: the later steps convert the typed conditions again,
 * and a text that cannot be converted then throws instead of giving a message. Nothing is kept
 * between calls; the functions work from the InvValikuTingimused they are given, and those that
 * read the database use the caller's transaction.
 */
#include "warehouse/stocktaking/invvalik.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "warehouse/stocktaking/dminvaktdata.h"

using zq::util::_;
using zq::util::EZQError;

namespace zq::stocktaking {

namespace {

// One typed condition: where its text is kept, which column or expression it is compared with, and
// how it is converted. The message is held untranslated and goes through _() when it is shown.
struct InvTingimus {
    QString InvValikuTingimused::*field;
    QString column;
    int kind;
    bool keepBlanks;
    const char* message;
};

// Gives an item without an account class the default class of its kind, so that a class condition
// finds it too. With vaikeKlassLadustatud = 3, a stocked item whose class is NULL compares as 3.
QString klassiAvaldis(const InvValikuTingimused& t) {
    return QStringLiteral("CASE WHEN ARTIKKEL.ART_KONT_KLASS_ID IS NULL AND ARTIKKEL.LADUSTATUD=1 THEN %1 "
                          "WHEN ARTIKKEL.ART_KONT_KLASS_ID IS NULL AND ARTIKKEL.LADUSTATUD=0 THEN %2 "
                          "ELSE ARTIKKEL.ART_KONT_KLASS_ID END")
        .arg(t.vaikeKlassLadustatud)
        .arg(t.vaikeKlassMuud);
}

// The order here is both the order in which kontrolliInvValik reports problems and the order of
// the conditions in the statement. The ART_HANKIJAD column exists only when KoostaInvValikuSql has
// added its join, so a new condition on another table needs a join there as well.
std::vector<InvTingimus> tingimused(const InvValikuTingimused& t) {
    return {
        {&InvValikuTingimused::artGrFilt, QStringLiteral("ARTIKKEL.ART_G_ID"), zq::util::fvkInteger, false,
         "' ei ole sobiv artikligrupi tingimus !\r\n"},
        {&InvValikuTingimused::artikkelFilt, QStringLiteral("ARTIKKEL.ART_ID"), zq::util::fvkText, true,
         "' ei ole sobiv artikli tingimus !\r\n"},
        {&InvValikuTingimused::hankijaFilt, QStringLiteral("ART_HANKIJAD.PART_ID"), zq::util::fvkInteger,
         false, "' ei ole sobiv tarnija tingimus !\r\n"},
        {&InvValikuTingimused::artKontKlassFilt, klassiAvaldis(t), zq::util::fvkInteger, false,
         "' ei ole sobiv artikliklassi tingimus !\r\n"},
    };
}

// Throws EZQError for a text that is not a valid condition. kontrolliInvValik turns that into a
// message; the functions that build statements let it pass to their caller.
QString teisenda(const InvTingimus& c, const QString& text) {
    return zq::util::FilterExprToSql(text.trimmed(), c.column, c.kind == zq::util::fvkText, c.kind,
                                     c.keepBlanks);
}

} // namespace

// The position in this list is the number of the general condition: invAlgtingimusedText casts the
// enum value to an index, so the texts must stay in the order of the InvArtikliTingimus values.
QStringList invYldTingimusTexts() {
    return {_("kõik artiklid"), _("ainult aktiivsed artiklid"), _("mittenullise laojäägiga artiklid"),
            _("kõik laos liikunud artiklid"), _("ainult aktiivsed laos liikunud artiklid")};
}

QString invYldTingimusText(int index) {
    const QStringList texts = invYldTingimusTexts();
    return index >= 0 && index < texts.size() ? texts.at(index) : QString();
}

// Stops at the first problem, and writes kuup only after the last check, so a refused dialog
// leaves the caller's date as it was.
QString kontrolliInvValik(const InvValikuTingimused& t, const QString& dateText, QDate& kuup) {
    if (t.omaLaduId <= 0)
        return _("Ladu määramata !");
    if (dateText.trimmed().isEmpty())
        return _("Kuupäev määramata !");
    const std::optional<QDate> d = zq::util::TryParseDateText(dateText.trimmed());
    if (!d || !d->isValid())
        return QStringLiteral("'") + dateText + _("' ei ole sobiv kuupäev !");
    if (t.invNimi.trimmed().isEmpty())
        return _("Inventuuri nimi määramata !");
    for (const InvTingimus& c : tingimused(t)) {
        // The member pointer picks this condition's text out of t. A text of spaces alone counts
        // as not given, here and in KoostaInvValikuSql, so both look at the same conditions.
        const QString text = (t.*c.field).trimmed();
        if (text.isEmpty())
            continue;
        try {
            // The converted SQL is dropped; the call is made only to see whether it throws.
            teisenda(c, text);
        } catch (const EZQError& e) {
            // The stored message begins with the closing quote, so the text "abc" as an item group
            // gives "'abc' ei ole sobiv artikligrupi tingimus !", and the conversion's own
            // explanation follows on the next line.
            return QStringLiteral("'") + text + _(c.message) + e.message();
        }
    }
    kuup = *d;
    return {};
}

// Appends to lines and does not clear them. The order of the parts is fixed: columns, tables, the
// where clause, then conditions that each start with connective.
void KoostaInvValikuSql(const InvValikuTingimused& t, QStringList& lines, QString& connective,
                        const QString& extraColumns) {
    lines << (extraColumns.isEmpty() ? QStringLiteral("select ARTIKKEL.ART_ID")
                                     : QStringLiteral("select ARTIKKEL.ART_ID, ") + extraColumns);
    lines << QStringLiteral("from ARTIKKEL");
    // The supplier condition below reads ART_HANKIJAD, so the join uses the same emptiness test
    // and the two appear together. Limiting it to POHIHANKIJA=1 means that an item's other
    // suppliers neither match nor repeat the item.
    if (!t.hankijaFilt.trimmed().isEmpty())
        lines << QStringLiteral("left join ART_HANKIJAD on ART_HANKIJAD.ART_ID=ARTIKKEL.ART_ID and "
                                "ART_HANKIJAD.POHIHANKIJA=1");
    // This where clause is written in every case, which is why each later condition, including
    // those that callers add, can simply begin with "AND ".
    lines << QStringLiteral("where ARTIKKEL.LADUSTATUD=1 and coalesce(ARTIKKEL.BAASARTIKKEL, 0)=0");
    connective = QStringLiteral("AND ");
    switch (t.yldTingimus) {
    case InvArtikliTingimus::Aktiivsed:
    case InvArtikliTingimus::AktiivsedLaosLiikunud:
        lines << connective + QStringLiteral("ARTIKKEL.ON_AKTIIVNE=1");
        break;
    case InvArtikliTingimus::Laojaagiga:
    case InvArtikliTingimus::KoikLaosLiikunud:
        // QString::arg replaces every %1 at once, so the one warehouse id fills both the source
        // and the target comparison, and the second arg then fills %2 with the date. Using exists
        // keeps an item with many movements to a single result row.
        lines << connective + QStringLiteral(
                                  "exists (select 1 from L_DOK_READ LR where LR.ART_ID=ARTIKKEL.ART_ID and "
                                  "(LR.LAHTE_LADU=%1 or LR.SIHT_LADU=%1) and LR.STATE=0 and LR.MUUDAB_LADU=1 "
                                  "and LR.DOK_KUUP<=%2)")
                                  .arg(t.omaLaduId)
                                  .arg(zq::util::DateToSqlLiteral(t.arvKuup));
        break;
    case InvArtikliTingimus::Koik:
        break;
    }
    // The brackets keep each converted condition one operand of the AND chain, so an OR inside it
    // cannot widen the whole selection.
    for (const InvTingimus& c : tingimused(t)) {
        const QString text = (t.*c.field).trimmed();
        if (!text.isEmpty())
            lines << connective + QStringLiteral("(") + teisenda(c, text) + QStringLiteral(")");
    }
}

QStringList invValikuListiSql(const InvValikuTingimused& t, const QString& artKood, const QString& artNimi,
                              const QString& collate, QVariantMap& params) {
    QStringList lines;
    QString connective;
    // The company's items keep no sub-item id, so that column is not read.
    KoostaInvValikuSql(
        t, lines, connective,
        QStringLiteral("ARTIKKEL.NIMI, ARTIKKEL.JOON_KOOD, ARTIKKEL.ON_AKTIIVNE, ARTIKKEL.ART_G_ID, "
                       "ARTIKKEL.LADUSTATUD"));
    // The caller may pass the same map for each search; without clearing, a name from an earlier
    // search would stay in it after the name field was emptied.
    params.clear();
    if (!artKood.trimmed().isEmpty())
        lines << connective + QStringLiteral("(") +
                     zq::util::FilterExprToSql(artKood.trimmed(), QStringLiteral("ARTIKKEL.ART_ID"), true,
                                               zq::util::fvkText, true) +
                     QStringLiteral(")");
    if (!artNimi.trimmed().isEmpty()) {
        // The collate text goes in directly after the column, while the typed name is bound as a
        // parameter, so quotes in a name cannot break the statement. CONTAINING finds the text
        // anywhere in the name, regardless of case.
        lines << connective + QStringLiteral("ARTIKKEL.NIMI ") + collate +
                     QStringLiteral(" CONTAINING :ART_NIMI");
        params.insert(QStringLiteral("ART_NIMI"), artNimi.trimmed());
    }
    lines << QStringLiteral("ORDER BY ARTIKKEL.ART_ID");
    return lines;
}

// Blank conditions are left out together with their label. With artGrFilt "12", the other texts
// empty and the general condition "kõik artiklid", the result is "Art.grupp='12' & 'kõik
// artiklid'".
QString invAlgtingimusedText(const InvValikuTingimused& t) {
    QStringList parts;
    const auto add = [&parts](const char* label, const QString& value) {
        if (!value.trimmed().isEmpty())
            parts << QLatin1String(label) + QStringLiteral("='") + value.trimmed() + QLatin1Char('\'');
    };
    add("Art.grupp", t.artGrFilt);
    add("Artikkel", t.artikkelFilt);
    add("Tarnija", t.hankijaFilt);
    add("Artikliklass", t.artKontKlassFilt);
    const QString yld = invYldTingimusText(int(t.yldTingimus));
    if (!yld.isEmpty())
        parts << QLatin1Char('\'') + yld + QLatin1Char('\'');
    return parts.join(QStringLiteral(" & "));
}

// The result counts documents, while numbrid lists distinct numbers, so the two may differ:
// documents numbered 7, 7 and 8 give 3 and "7,8". DISTINCT with the head id makes a document with
// several matching rows count once.
int invKinnitamataDokumendid(zq::db::Transaction& tr, const InvValikuTingimused& t, QString& numbrid) {
    QStringList valik;
    QString connective;
    // No extra columns are asked for, because the statement becomes the subselect of an IN, which
    // must return exactly one column.
    KoostaInvValikuSql(t, valik, connective, {});
    const QString where =
        QStringLiteral(
            "FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
            "WHERE R.MUUDAB_LADU = 1 AND R.KOGUS <> 0 AND R.STATE IN (4, 5) AND R.DOK_KUUP <= :KUUP "
            "AND (R.LAHTE_LADU = :LADU OR R.SIHT_LADU = :LADU2 OR (R.LAHTE_LADU IS NULL AND R.SIHT_LADU IS "
            "NULL)) "
            "AND R.ART_ID IN (") +
        valik.join(QLatin1Char('\n')) + QStringLiteral(")");
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QStringLiteral("SELECT DISTINCT H.L_DOK_HEAD_ID, H.DOK_NR ") + where +
                            QStringLiteral(" ORDER BY H.DOK_NR, H.L_DOK_HEAD_ID"));
    q.setParam(QStringLiteral("KUUP"), t.arvKuup);
    q.setParam(QStringLiteral("LADU"), t.omaLaduId);
    q.setParam(QStringLiteral("LADU2"), t.omaLaduId);
    int arv = 0;
    QStringList nrs;
    for (q.open(); q.next(); ++arv) {
        const QString nr = q.value(1).toString();
        if (!nrs.contains(nr))
            nrs << nr;
    }
    q.close();
    scope.commit();
    numbrid = nrs.join(QLatin1Char(',')).left(100);
    if (numbrid.size() == 100)
        numbrid += QStringLiteral("...");
    return arv;
}

QString invKinnitamataDokumendidText(int arv, const QString& numbrid) {
    return _("Osad inventuuri mõjutavad laodokumendid on kinnitamata (kokku ") + QString::number(arv) +
           _(" dokumenti)!") + _("\r\n(dokumendi numbrid: ") + numbrid + QStringLiteral(")") +
           _("\r\n\r\nNeed dokumendid tuleb enne inventuuri tegemist kas kinnitada või tühistada.\r\n\r\n"
             "Kinnitamata laodokumente saab otsida 'Otsi laodokument' abil, näitamistingimusega 'Ainult "
             "pooleliolevad'.");
}

// The id is the second sort key, so warehouses with the same name keep a steady order in the
// choice.
std::vector<std::pair<int, QString>> invOmaLaod(zq::db::Transaction& tr) {
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT LADU_ID, LADU_NIMI FROM OMA_LADU ORDER BY LADU_NIMI, LADU_ID"));
    std::vector<std::pair<int, QString>> laod;
    for (q.open(); q.next();)
        laod.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    q.close();
    scope.commit();
    return laod;
}

// Stores the texts trimmed, the same form in which they were checked and converted.
InvUusAkt invUusAkt(const InvValikuTingimused& t) {
    InvUusAkt u;
    u.arvKuup = t.arvKuup;
    u.omaLaduId = t.omaLaduId;
    u.omaLaduNimi = t.omaLaduNimi;
    u.invNimi = t.invNimi.trimmed();
    u.artGrFilt = t.artGrFilt.trimmed();
    u.artikkelFilt = t.artikkelFilt.trimmed();
    u.hankijaFilt = t.hankijaFilt.trimmed();
    u.artKontKlassFilt = t.artKontKlassFilt.trimmed();
    u.artikkelCond = t.yldTingimus;
    QStringList lines;
    QString connective;
    // The act's id is not known yet, so it stays a named parameter in the stored statement, to be
    // bound when the selection is run. The cast gives the parameter a type, which the database
    // cannot infer for a bare parameter in a select list.
    KoostaInvValikuSql(t, lines, connective, QStringLiteral("CAST(:INV_PAIS_ID AS INTEGER)"));
    u.toodeteValik = lines.join(QLatin1Char('\n'));
    return u;
}

} // namespace zq::stocktaking
