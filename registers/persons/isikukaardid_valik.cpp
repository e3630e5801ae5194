// The statement of the person pick list.

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"

#include <algorithm>

namespace zq::persons {

// Turns each set filter into one named condition with its bound values, and IsikuValikuSQL joins
// these with AND. Every condition therefore carries its own outer parentheses, so that an OR
// inside it cannot spread over its neighbours. The state condition is added in both settings of
// its flag, so the result is never empty.
std::vector<TIsikuTingimus> TdmIsikuKaardid::IsikuValikuTingimused(const TIsikuValikuOtsing& otsing,
                                                                   const QDate& today) const {
    std::vector<TIsikuTingimus> out;
    const auto lisa = [&out](const char* nimi, const QString& tingimus, QVariantMap params = {}) {
        out.push_back({QString::fromLatin1(nimi), tingimus, std::move(params)});
    };
    // One date is shared by the three conditions that compare with today, so they agree with each
    // other and can use the same parameter name.
    const QVariantMap tana{{QStringLiteral("VALIK_TANA"), today}};
    const QString id = otsing.id.trimmed();
    if (!id.isEmpty())
        // Checked number literals of the criteria, never the typed text.
        lisa("I_K_ID",
             u'(' +
                 zq::util::FilterExprToSql(id, QStringLiteral("ISIKU_KAARDID.I_K_ID"), zq::util::fvkInteger) +
                 u')');
    // Turning the flag off does not drop the condition but widens it by states 2 and 5, so rows in
    // other states stay out either way.
    lisa("AINULT_KEHTIVAD", otsing.ainultKehtivad ? QStringLiteral("(ISIKU_KAARDID.STATE IN (0, 4))")
                                                  : QStringLiteral("(ISIKU_KAARDID.STATE IN (0, 2, 4, 5))"));
    // The end date counts as still employed: with today 15 May, an employment ending on 15 May
    // stays and one ending on 14 May drops out. No end date means it goes on.
    if (!otsing.naitaLahkunuid)
        lisa("NAITA_TOOLT_LAHKUNUID",
             QStringLiteral(
                 "(ISIKU_KAARDID.TOOSUHTE_LOPP IS NULL OR ISIKU_KAARDID.TOOSUHTE_LOPP >= :VALIK_TANA)"),
             tana);
    const QString nimi = otsing.nimi.trimmed();
    if (!nimi.isEmpty()) {
        // A collation cannot be a bound value, so it is put into the text, and what GetDbCollate
        // gives must fit between the column and CONTAINING. The typed name itself is only bound.
        const QString c = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
        // The two joined forms let a full name match in either order: "Mari Tamm" and "Tamm Mari"
        // find the same card, though neither text lies in a single column. The one parameter
        // serves all four tests.
        lisa("NIMI",
             QStringLiteral("(EESNIMI %1 CONTAINING :VALIK_NIMI OR PERENIMI %1 CONTAINING :VALIK_NIMI "
                            "OR (EESNIMI || ' ' || PERENIMI) %1 CONTAINING :VALIK_NIMI "
                            "OR (PERENIMI || ' ' || EESNIMI) %1 CONTAINING :VALIK_NIMI)")
                 .arg(c),
             {{QStringLiteral("VALIK_NIMI"), nimi}});
    }
    // Both ends of the package's period are inclusive and a missing end date means it is open. A
    // package that begins tomorrow is not in force yet, so its person is listed as having none.
    if (otsing.palgaPakettPuudub)
        lisa("PALGA_PAKETITA",
             QStringLiteral(
                 "(NOT EXISTS (SELECT 1 FROM ISIKU_PALGAPAKETT PP WHERE PP.I_K_ID = ISIKU_KAARDID.I_K_ID "
                 "AND PP.KEHTIB_ALATES <= :VALIK_TANA AND (PP.KEHTIB_KUNI IS NULL OR PP.KEHTIB_KUNI >= "
                 ":VALIK_TANA)))"),
             tana);
    // Schedules are kept by ISIK_ID, so ISIKUTE_POHI leads from the card to them. The casts drop
    // the time of day: a schedule starting today at 08:00 would otherwise be later than today's
    // date and would not count as in force.
    if (otsing.tooGraafikPuudub)
        lisa("TOOGRAAF_LIIGITA",
             QStringLiteral(
                 "(NOT EXISTS (SELECT 1 FROM ISIKU_TOOGRAAFIKUD TG JOIN ISIKUTE_POHI P ON P.ISIK_ID = "
                 "TG.ISIK_ID "
                 "WHERE P.I_K_ID = ISIKU_KAARDID.I_K_ID AND CAST(TG.KEHTIV_ALATES AS DATE) <= :VALIK_TANA "
                 "AND (TG.KEHTIV_KUNI IS NULL OR CAST(TG.KEHTIV_KUNI AS DATE) >= :VALIK_TANA)))"),
             tana);
    const QString klass = otsing.klass.trimmed();
    if (!klass.isEmpty()) {
        // Both branches use the same condition name, since just one of them can apply. EXISTS
        // rather than a join keeps a card with several matching classes to a single row.
        if (KlassOnIdd(klass)) {
            // The inner parentheses are needed because "3;5" stands for alternatives, and without
            // them the link to the card would bind to the first alternative alone.
            lisa("I_K_KLASS",
                 QStringLiteral(
                     "(EXISTS (SELECT 1 FROM ISIKU_K_KLASS KK WHERE KK.I_K_ID = ISIKU_KAARDID.I_K_ID "
                     "AND (%1)))")
                     .arg(zq::util::FilterExprToSql(klass, QStringLiteral("KK.I_K_KLASS_ID"),
                                                    zq::util::fvkInteger)));
        } else {
            const QString c = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
            lisa("I_K_KLASS",
                 QStringLiteral("(EXISTS (SELECT 1 FROM ISIKU_K_KLASS KK JOIN I_K_KLASSID K ON "
                                "K.I_K_KLASS_ID = KK.I_K_KLASS_ID WHERE KK.I_K_ID = ISIKU_KAARDID.I_K_ID "
                                "AND K.I_K_KLASS_NIMI %1 CONTAINING :VALIK_KLASS))")
                     .arg(c),
                 {{QStringLiteral("VALIK_KLASS"), klass}});
        }
    }
    return out;
}

// Builds the whole statement and fills params with exactly the names it uses. With the default
// search the result is: select * from ISIKU_KAARDID WHERE (ISIKU_KAARDID.STATE IN (0, 4)) ORDER BY
// PERENIMI, EESNIMI, VERSIOON, and params stays empty.
QString TdmIsikuKaardid::IsikuValikuSQL(const TIsikuValikuOtsing& otsing, QVariantMap& params,
                                        const QDate& today) const {
    // The caller may reuse the map between searches, and a value left from an earlier one would
    // have no parameter in the new statement.
    params.clear();
    QString sql = QStringLiteral("select * from ISIKU_KAARDID");
    bool first = true;
    for (const TIsikuTingimus& t : IsikuValikuTingimused(otsing, today)) {
        sql += (first ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + t.tingimus;
        first = false;
        // VALIK_TANA can arrive from several conditions. Inserting it again just overwrites it
        // with the same date.
        for (auto it = t.params.cbegin(); it != t.params.cend(); ++it)
            params.insert(it.key(), it.value());
    }
    return sql + QStringLiteral(" ORDER BY PERENIMI, EESNIMI, VERSIOON");
}

// Code and name are both optional and are joined with AND; with neither the whole register is
// listed in its own order. For the classes, code "7" gives I_K_KLASS_ID = :REG_KOOD with the
// number 7 bound, while "7a" binds -1. The column names and the collate text go in as they are, so
// they must come from the program and not from typed input.
QString TIsikuRegistriOtsing::sql(const QString& kood, const QString& nimi, const QString& collate,
                                  QVariantMap& params) const {
    params.clear();
    QStringList tingimused;
    if (const QString k = kood.trimmed(); !k.isEmpty()) {
        tingimused << koodVeerg + QStringLiteral(" = :REG_KOOD");
        if (koodArvuna) {
            bool ok = false;
            // A failed conversion returns 0, so the flag decides and not the number.
            const qlonglong n = k.toLongLong(&ok);
            // No id is negative: a text that is no number finds nothing.
            params.insert(QStringLiteral("REG_KOOD"), ok ? n : -1);
        } else {
            params.insert(QStringLiteral("REG_KOOD"), k);
        }
    }
    if (const QString n = nimi.trimmed(); !n.isEmpty()) {
        // The cast gives the parameter its own type and width, so the typed text is not tied to
        // the length of the name column.
        tingimused << nimiVeerg + u' ' + collate +
                          QStringLiteral(" CONTAINING CAST(:REG_NIMI AS VARCHAR(8000))");
        params.insert(QStringLiteral("REG_NIMI"), n);
    }
    QString out = select;
    for (int i = 0; i < tingimused.size(); ++i)
        out += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + tingimused.at(i);
    return out + QStringLiteral(" order by ") + jarjestus;
}

// Built at the first call and shared from then on. The values are matched to the members by
// position, and the first four are all strings, so a swapped pair would still compile. This is the
// one register with a numeric code, and it is ordered by name.
const TIsikuRegistriOtsing& TIsikuRegistriOtsing::Klassid() {
    static const TIsikuRegistriOtsing o{
        QStringLiteral("select I_K_KLASS_ID, I_K_KLASS_NIMI from I_K_KLASSID"),
        QStringLiteral("I_K_KLASS_ID"), QStringLiteral("I_K_KLASS_NIMI"), QStringLiteral("I_K_KLASS_NIMI"),
        true};
    return o;
}

// The code is compared as text, so "01" is bound as "01" and keeps its leading zero.
const TIsikuRegistriOtsing& TIsikuRegistriOtsing::DokLiigid() {
    static const TIsikuRegistriOtsing o{QStringLiteral("select * from ISIK_DOK_LIIGID"),
                                        QStringLiteral("ISIK_DOK_KOOD"), QStringLiteral("ISIK_DOK_NIMI"),
                                        QStringLiteral("ISIK_DOK_KOOD"), false};
    return o;
}

const TIsikuRegistriOtsing& TIsikuRegistriOtsing::HaridusTasemed() {
    static const TIsikuRegistriOtsing o{QStringLiteral("select * from HARIDUSTASE_LIIGID"),
                                        QStringLiteral("HARID_TASE_KOOD"), QStringLiteral("HARID_TASE_NIMI"),
                                        QStringLiteral("HARID_TASE_KOOD"), false};
    return o;
}

// Looks at the characters, not at the syntax: "3;5" and "2..4" pass, "A1" does not. Whether the
// characters form valid criteria is left to FilterExprToSql. The check for blank text is needed
// because all_of is true for an empty range.
bool TdmIsikuKaardid::KlassOnIdd(const QString& klass) {
    static const QString operaatorid = QStringLiteral(" ;.,<>=!-");
    return !klass.trimmed().isEmpty() && std::all_of(klass.begin(), klass.end(), [](QChar c) {
        return c.isDigit() || operaatorid.contains(c);
    });
}

// The inner join leaves out a profession whose type is missing. Blank code and name add no
// condition, which lists them all.
QString TdmIsikuKaardid::AmetidSQL(const QString& kood, const QString& nimi, QVariantMap& params) const {
    params.clear();
    QString sql = QStringLiteral(
        "select AMETID.AMET_ID, AMETI_TYYBID.AMET_KOOD, AMETI_TYYBID.AMET_TYYP_NIMETUS, AMETID.AMET_NIMI "
        "from AMETI_TYYBID, AMETID where AMETID.AMET_KOOD=AMETI_TYYBID.AMET_KOOD");
    if (!kood.trimmed().isEmpty()) {
        sql += QStringLiteral(" and AMETI_TYYBID.AMET_KOOD=:AMET_KOOD");
        params.insert(QStringLiteral("AMET_KOOD"), kood.trimmed());
    }
    if (!nimi.trimmed().isEmpty()) {
        // The professions live in the central database, so the collation is asked for that one and
        // not for the company's as in the card conditions.
        const QString c = m_dm.GetDbCollate(m_dm.GetKeskbaas());
        sql += QStringLiteral(
                   " and (AMETI_TYYBID.AMET_TYYP_NIMETUS %1 CONTAINING :AMET_NIMI OR AMETID.AMET_NIMI "
                   "%1 CONTAINING :AMET_NIMI)")
                   .arg(c);
        params.insert(QStringLiteral("AMET_NIMI"), nimi.trimmed());
    }
    return sql + QStringLiteral(" order by AMETI_TYYBID.AMET_KOOD, AMETID.AMET_NIMI");
}

int TdmIsikuKaardid::UusimVersioon(int iKId, zq::db::Transaction& tr) {
    // The query needs a running transaction. It is started here if necessary but not ended, which
    // stays with the caller.
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT MAX(VERSIOON) FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID"));
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    // MAX over no rows still returns one row, holding NULL, so the null test is what turns an
    // unknown card into 0.
    const int versioon = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
    q.close();
    return versioon;
}

QString TdmIsikuKaardid::KaardiAjaluguSQL(bool ainultOiged) {
    QString sql = QStringLiteral("SELECT I_K_ID, VERSIOON, STATE, MADE, MADE_BY, MUUDAT_JOUST_ALATES, "
                                 "MUUDAT_KIRJELDUS, MUUDAT_POHJUS, DELETED, DELETED_BY FROM ISIKU_KAARDID "
                                 "WHERE I_K_ID = :I_K_ID");
    // The null test matters: NULL <> 2 is not true in SQL, so versions without a recorded reason
    // would vanish together with the corrections.
    if (ainultOiged)
        sql += QStringLiteral(" AND (MUUDAT_POHJUS<>2 OR MUUDAT_POHJUS IS NULL)");
    return sql + QStringLiteral(" ORDER BY VERSIOON DESC");
}

zq::db::FieldCaptions TdmIsikuKaardid::cardColumns(bool withObject) {
    zq::db::FieldCaptions columns = {{"I_K_ID", ""},        {"VERSIOON", ""},          {"EESNIMI", ""},
                                     {"PERENIMI", ""},      {"ISIKUKOOD", ""},         {"TOOSUHE_ALATES", ""},
                                     {"TOOSUHTE_LOPP", ""}, {"TL_LOPET_LIIK_KOOD", ""}};
    // Added before the pension pair goes in at the end, so the object class sits between the
    // employment and the pension: 11 columns with it, 10 without.
    if (withObject)
        columns.push_back({"OBJKL_KOOD", "Objekt"});
    columns.insert(columns.end(), {{"KOG_PENS_ALATES", ""}, {"KOG_PENS_KUNI", ""}});
    return columns;
}

std::unique_ptr<zq::db::QueryDataSet> TdmIsikuKaardid::LooIsikuValik(zq::db::Transaction& tr) {
    // The starting statement has no filter; the conditions come from IsikuValikuSQL. The caller
    // owns the dataset and must keep the transaction alive for as long as it is used, and this
    // module too, because the open handler below calls back into it.
    auto ds = std::make_unique<zq::db::QueryDataSet>(tr, QStringLiteral("select * from ISIKU_KAARDID"));
    ds->setObjectName(QStringLiteral("quIsikuValik"));
    ds->setReadOnly(true);
    // The pick list shows the person and the employment by the card's own
    // captions; the ID is what the list's ID search finds.
    zq::db::chainAfterOpen(*ds, [this](zq::db::DataSet& d) {
        zq::db::showGridColumns(d, cardColumns(true));
        SetIsikuKaardiLabels(d);
        ShowLopetamiseLiigiNimi(d);
    });
    return ds;
}

} // namespace zq::persons
