/*
 * Exchanges partners and invoice balances with an open plug-in session. BeginDllImport calls the
 * partner import before any transaction is read, and EndDllImport calls the export after a good
 * run while the handle is still open. Both first ask the plug-in whether it handles the kind, then
 * pass values through one list of text variables that is reused from row to row. Both work in the
 * transaction of trKanne, not in the run's own, so partners already stored remain if the import
 * fails later.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/vardata.h"
#include "ledger/autopost/continpvar.h"

#include <QDate>

// What an import plug-in session exchanges besides journal transactions:
// the partners of the source system taken into the company's register at
// the start, and the balances or receipts of the source system's invoices
// handed back at a good end. Partners and invoices of the source system are
// known by their external ids (PARTNER.EXT_PART_ID, ARVE.EXT_ARVE_ID).

using zq::autopost::ContInpVar;
using zq::journal::ContInpVarList;
using zq::util::VarData;

namespace zq::posting {

namespace {

constexpr const char16_t* kExtPartner = u"IDTT_EXT_PARTNER";
constexpr const char16_t* kSaldoArveId = u"IDTT_SALDOINFO_EXT_ARVE_ID";
constexpr const char16_t* kSaldoPartner = u"IDTT_SALDOINFO_EXT_PARTNER";
constexpr const char16_t* kLaekArveId = u"IDTT_LAEKINFO_EXT_ARVE_ID";

// The partner columns offered to the plug-in, in the table's order, with
// the length of a text column (0 for others). The key and the partner type
// are the program's own; computed columns cannot be written. The names come
// from the database, never from the plug-in, so a value can only ever be a
// bound parameter.
struct PartnerColumn {
    QString name;
    int length = 0;
};

std::vector<PartnerColumn> partnerColumns(zq::db::Transaction& tr) {
    tr.ensureStarted();
    // Read from Firebird's system tables, so a column added to PARTNER is offered without a change
    // here. The names are trimmed because the system tables may pad them with blanks, which would
    // spoil the comparisons below.
    zq::db::Query q(tr, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                       "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PARTNER' AND "
                                       "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"));
    q.open();
    std::vector<PartnerColumn> columns;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The insert in ImportDllPartners writes these two itself; offering them as well would
        // name a column twice.
        if (name == QLatin1String("PART_ID") || name == QLatin1String("TYYP_KOOD"))
            continue;
        columns.push_back({name, q.value(1).toInt()});
    }
    return columns;
}

// Every variable is a string, so dates and amounts also cross to the plug-in as text, in the form
// setVar gives them.
std::unique_ptr<ContInpVarList> textVars(std::initializer_list<const char*> names) {
    auto list = std::make_unique<ContInpVarList>();
    for (const char* name : names)
        list->Add(std::make_unique<ContInpVar>(QLatin1String(name), int(VarData::String)));
    return list;
}

// Writes one database value as text; a name that is not in the list is ignored. A null clears the
// variable, because the list is reused and the previous row's value would otherwise be sent again.
// Dates go out in ISO form, such as 2024-03-05, and decimals through their own toString rather
// than through a floating-point number.
void setVar(ContInpVarList& list, const char* name, const QVariant& value) {
    ContInpVar* v = list.Find(QLatin1String(name));
    if (!v)
        return;
    if (value.isNull())
        v->Clear();
    else if (value.metaType() == QMetaType::fromType<zq::Decimal>())
        v->SetAsString(value.value<zq::Decimal>().toString());
    else if (value.metaType().id() == QMetaType::QDate)
        v->SetAsString(value.toDate().toString(Qt::ISODate));
    else
        v->SetAsString(value.toString().trimmed());
}

} // namespace

// Returns false only when no session is open; a plug-in that supplies no partners is a normal case
// and gives true. Database errors leave as exceptions, which BeginDllImport logs before it stops
// the import.
bool TdmKanneDesktop::ImportDllPartners() {
    if (!IsImportSessionOpen())
        return false;
    TKanneImportRun& run = importRun();
    if ((run.dll.TehinguTyypToetatud(run.handle, kExtPartner) & 1) == 0)
        return true;
    zq::db::Transaction& tr = trKanne();
    const std::vector<PartnerColumn> columns = partnerColumns(tr);
    int koodLength = 0;
    ContInpVarList vars;
    for (const PartnerColumn& c : columns) {
        vars.Add(std::make_unique<ContInpVar>(c.name, int(VarData::String)));
        if (c.name == QLatin1String("KOOD"))
            koodLength = c.length;
    }
    TImpVarListBridge bridge(vars);
    // The first call passes position 1 and all later ones 0, until the plug-in finds nothing more.
    // For three partners the calls pass 1, 0, 0 and 0, and the fourth one ends the loop.
    for (std::int32_t position = 1; run.dll.LeiaTehing(run.handle, kExtPartner, u"", position);
         position = 0) {
        if (run.dll.AnnaMuutujad(run.handle, kExtPartner, u"", &bridge)) {
            const ContInpVar* ext = vars.Find(QStringLiteral("EXT_PART_ID"));
            const QString extId =
                ext && ext->IsDefined() && !ext->IsNull() ? ext->AsString().trimmed() : QString();
            // A result below 1 means that the partner is not known yet, which decides between
            // insert and update further down.
            const int partId = FindPartnerByExtId(extId);
            QStringList names;
            QVariantList values;
            for (int i = 0; i < vars.Count(); ++i) {
                const ContInpVar* v = vars.Get(i);
                QString text = v->IsDefined() && !v->IsNull() ? v->AsString().trimmed() : QString();
                if (v->name() == QLatin1String("KOOD")) {
                    // A new partner needs a code; a known one keeps its own
                    // unless the plug-in gives one.
                    if (text.isEmpty() && partId < 1)
                        text = extId;
                    // Cut to the column's length, which matters mostly when the external id stands
                    // in for the code: were KOOD five characters long, "K-100234" would be stored
                    // as "K-100".
                    if (koodLength > 0)
                        text = text.left(koodLength);
                }
                // An empty value is left out, not written as null, so the plug-in cannot blank a
                // column of a known partner.
                if (text.isEmpty())
                    continue;
                names << v->name();
                values << text;
            }
            // A known partner without any value needs no statement; a new one is inserted even
            // then, with just its key and type.
            if (!names.isEmpty() || partId < 1) {
                QString sql;
                if (partId < 1) {
                    // Marks are numbered by position to match the values list. With KOOD and
                    // EXT_PART_ID given, the statement becomes INSERT INTO PARTNER (PART_ID,
                    // TYYP_KOOD, KOOD, EXT_PART_ID) VALUES (GEN_ID(PART_ID_GEN, 1), 1, :V0, :V1).
                    QStringList marks;
                    for (int i = 0; i < names.size(); ++i)
                        marks << QStringLiteral(":V%1").arg(i);
                    sql = QStringLiteral(
                              "INSERT INTO PARTNER (PART_ID, TYYP_KOOD%1) VALUES (GEN_ID(PART_ID_GEN, "
                              "1), 1%2)")
                              .arg(names.isEmpty() ? QString() : u", " + names.join(QStringLiteral(", ")),
                                   marks.isEmpty() ? QString() : u", " + marks.join(QStringLiteral(", ")));
                } else {
                    QStringList sets;
                    for (int i = 0; i < names.size(); ++i)
                        sets << QStringLiteral("%1 = :V%2").arg(names[i]).arg(i);
                    sql = QStringLiteral("UPDATE PARTNER SET %1 WHERE PART_ID = :PART_ID")
                              .arg(sets.join(QStringLiteral(", ")));
                }
                zq::db::Query q(tr, sql);
                for (int i = 0; i < values.size(); ++i)
                    q.setParam(QStringLiteral("V%1").arg(i), values[i]);
                if (partId >= 1)
                    q.setParam(QStringLiteral("PART_ID"), partId);
                q.execute();
                // Each partner is committed on its own: if the fifth fails, the first four stay in
                // the register.
                tr.commitRetaining();
            }
            // Confirmed only after the commit, so the plug-in is not told of a partner that was
            // not stored. A known partner that needed no change is confirmed too.
            run.dll.KinnitaViimaneTehing(run.handle, kExtPartner, 1);
        }
        // Runs even when the plug-in gave no variables, so nothing of this partner is carried into
        // the next one.
        run.dll.PuhastaMuutujateList(&bridge);
    }
    return true;
}

// Hands over one kind of data, chosen by what the plug-in accepts. Having no accepted kind or no
// rows counts as success; false means only that no session is open.
bool TdmKanneDesktop::ExportDllSaldod() {
    if (!IsImportSessionOpen())
        return false;
    TKanneImportRun& run = importRun();
    const char16_t* kind = nullptr;
    // Here bit 2 is tested, the one for data handed to the plug-in. The first accepted kind in
    // this order wins, so a plug-in taking both balances by invoice and receipts gets only the
    // balances.
    for (const char16_t* k : {kSaldoArveId, kSaldoPartner, kLaekArveId})
        if ((run.dll.TehinguTyypToetatud(run.handle, k) & 2) != 0) {
            kind = k;
            break;
        }
    if (!kind)
        return true;
    // Comparing the pointers is enough, since kind can only be one of the three constants above.
    const bool receipts = kind == kLaekArveId;
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    // Only valid rows of account 171 whose reference came from the source
    // system count.
    zq::db::Query q(
        tr,
        receipts
            ? QStringLiteral(
                  "SELECT A.EXT_ARVE_ID, R.RES_KUUP, R.DOK_TEG_NR, R.VAL_KOOD, SUM(R.K_SUM_VAL) AS SUM_VAL, "
                  "SUM(ESITUS_SUM(R.RES_KUUP, R.VAL_KOOD, 'EUR', R.K_SUM_VAL)) AS SUM_PVAL FROM KANDE_READ R "
                  "JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID WHERE R.STATE = 0 AND R.KONTO_NR = '171' AND "
                  "A.EXT_ARVE_ID IS NOT NULL AND COALESCE(R.K_SUM_VAL, 0) <> 0 GROUP BY A.EXT_ARVE_ID, "
                  "R.RES_KUUP, R.DOK_TEG_NR, R.VAL_KOOD")
        : kind == kSaldoPartner
            // The balances by invoice as for the invoice kind, each with the
            // external id of the reference's partner.
            ? QStringLiteral(
                  "SELECT A.EXT_ARVE_ID, R.VAL_KOOD, P.EXT_PART_ID, COALESCE(SUM(R.D_SUM_VAL), 0) - "
                  "COALESCE(SUM(R.K_SUM_VAL), 0) AS SALDO FROM KANDE_READ R JOIN ARVE A ON A.ARVE_ID = "
                  "R.ARVE_ID LEFT JOIN PARTNER P ON P.PART_ID = A.PART_ID WHERE R.STATE = 0 AND "
                  "R.KONTO_NR = '171' AND A.EXT_ARVE_ID IS NOT NULL GROUP BY A.EXT_ARVE_ID, R.VAL_KOOD, "
                  "P.EXT_PART_ID")
            : QStringLiteral(
                  "SELECT A.EXT_ARVE_ID, R.VAL_KOOD, COALESCE(SUM(R.D_SUM_VAL), 0) - "
                  "COALESCE(SUM(R.K_SUM_VAL), 0) AS SALDO FROM KANDE_READ R JOIN ARVE A ON A.ARVE_ID = "
                  "R.ARVE_ID WHERE R.STATE = 0 AND R.KONTO_NR = '171' AND A.EXT_ARVE_ID IS NOT NULL "
                  "GROUP BY A.EXT_ARVE_ID, R.VAL_KOOD"));
    q.open();
    if (!q.next()) {
        q.close();
        return true;
    }
    std::unique_ptr<ContInpVarList> vars;
    if (receipts)
        vars = textVars({"ArveIdent", "Valuuta", "Kuupaev", "DokNr", "SummaVal", "SummaPVal"});
    else if (kind == kSaldoPartner)
        vars = textVars({"ArveIdent", "Saldo", "Valuuta", "KliendiKood"});
    else
        vars = textVars({"ArveIdent", "Saldo", "Valuuta"});
    TImpVarListBridge bridge(*vars);
    // The test for an empty result has already fetched the first row, so the loop must use it
    // before it moves on.
    do {
        setVar(*vars, "ArveIdent", q.value(QStringLiteral("EXT_ARVE_ID")));
        setVar(*vars, "Valuuta", q.value(QStringLiteral("VAL_KOOD")));
        if (receipts) {
            setVar(*vars, "Kuupaev", q.value(QStringLiteral("RES_KUUP")));
            setVar(*vars, "DokNr", q.value(QStringLiteral("DOK_TEG_NR")));
            setVar(*vars, "SummaVal", q.value(QStringLiteral("SUM_VAL")));
            setVar(*vars, "SummaPVal", q.value(QStringLiteral("SUM_PVAL")));
        } else {
            // Debits less credits, per invoice and currency, with a missing sum taken as 0: 100
            // debited and 40 credited gives 60. A settled invoice is sent as well, with a balance
            // of 0.
            setVar(*vars, "Saldo", q.value(QStringLiteral("SALDO")));
            // The partner is joined with a LEFT JOIN, so an invoice without one still gets its
            // row; the null id then clears KliendiKood.
            if (kind == kSaldoPartner)
                setVar(*vars, "KliendiKood", q.value(QStringLiteral("EXT_PART_ID")));
        }
        run.dll.SalvestaTehinguRida(run.handle, kind, u"", &bridge, 1);
    } while (q.next());
    q.close();
    return true;
}

} // namespace zq::posting
