/*
 * Turns one filled-in TPalgaDokDemoKonteering into a posting description and into the SQL that
 * stores it. palgaDokKonteering creates the head group and, if one is named, the row group, then
 * has addRows and addPairs fill them with debit and credit rows. The amounts and conditions are
 * put together as expression text and are not evaluated here. Both script functions build the
 * description anew from the same struct and embed it as a hex literal, one inserting it and the
 * other replacing the stored content.
 */
#include "payroll/calc/demo/palgadok_demo_konteering.h"

#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ledger/autopost/trowdesc.h"

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;

namespace zq::payroll::demo {

namespace {

// The group is allocated on its own and handed to desc.Groups, so the returned reference still
// holds after a further group is added. palgaDokKonteering relies on this when it keeps the head
// group while adding the row group.
ContVarGroup& addGroup(ContDesc& desc, const QString& name, const std::vector<TDemoMuutuja>& vars) {
    auto* group = new ContVarGroup(name);
    desc.Groups.Add(group);
    for (const TDemoMuutuja& m : vars)
        zq::autopost::demo::addDemoVariable(*group, m.nimi, m.silt, m.tyyp);
    return *group;
}

struct TKonto {
    QString konto;
    QString allkonto;
};

// The amount goes to one side only, chosen by deebet; the other side keeps its initial value.
void addRow(ContVarGroup& group, const QString& tekst, const QString& name, const TKonto& konto, bool deebet,
            const QString& condition, const QString& amount) {
    TRowDesc& r = *group.Rows.Get(group.NewRow(-1));
    r.ReaNimi = name;
    r.UseCond = condition;
    r.Konto = konto.konto;
    r.Allkonto = konto.allkonto;
    (deebet ? r.DSumma : r.KSumma) = amount;
    r.ReaString = tekst;
}

// With a withholding account the two conditions exclude each other. A SUMMA of 1000 debits deebet
// and credits kreedit with 1000; a SUMMA of -200 debits kreedit and credits the withholding
// account with 200; 0 posts nothing.
void addRows(ContVarGroup& group, const TPalgaDokDemoKonteering& k) {
    const TKonto deebet{k.deebetKonto, k.deebetAllkonto};
    const TKonto kreedit{k.kreeditKonto, k.kreeditAllkonto};
    // Without a withholding account the sign is kept, so an amount of -50 posts as -50 on both
    // sides.
    if (k.kinnipidamiseKonto.isEmpty()) {
        const QString any = k.summa + QStringLiteral("<>0");
        addRow(group, k.tekst, k.deebetRida, deebet, true, any, k.summa);
        addRow(group, k.tekst, k.kreeditRida, kreedit, false, any, k.summa);
        return;
    }
    const QString pays = k.summa + QStringLiteral(">0");
    const QString withholds = k.summa + QStringLiteral("<0");
    // The minus is put before the text of summa, so summa has to be a single variable: with A+B
    // only A would be negated.
    const QString withheld = QStringLiteral("-") + k.summa;
    addRow(group, k.tekst, k.deebetRida, deebet, true, pays, k.summa);
    addRow(group, k.tekst, k.kreeditRida, kreedit, false, pays, k.summa);
    addRow(group, k.tekst, k.kreeditRida + QStringLiteral("_KINNI"), kreedit, true, withholds, withheld);
    addRow(group, k.tekst, k.kinnipidamiseRida, {k.kinnipidamiseKonto, k.kinnipidamiseAllkonto}, false,
           withholds, withheld);
}

// The pairs go into the head group, as their amounts are fields of the head and not of a row.
void addPairs(ContVarGroup& group, const TPalgaDokDemoKonteering& k) {
    for (const TPalgaDokDemoKonteering::TPaar& p : k.lisad) {
        const QString any = p.summa + QStringLiteral("<>0");
        addRow(group, p.tekst, p.deebetRida, {p.deebetKonto, p.deebetAllkonto}, true, any, p.summa);
        addRow(group, p.tekst, p.kreeditRida, {p.kreeditKonto, p.kreeditAllkonto}, false, any, p.summa);
    }
}

} // namespace

// k.pais must hold at least two variables, the date and then the number; with fewer, at() throws
// std::out_of_range.
std::unique_ptr<ContDesc> palgaDokKonteering(const TPalgaDokDemoKonteering& k) {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = k.nimi;
    // A fixed moment instead of the clock keeps this value the same each time the script is
    // generated.
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = k.kommentaar;
    ContVarGroup& pais = addGroup(*desc, QStringLiteral("HEADER_GROUP"), k.pais);
    // Without a row group the posting rows join the head group, and k.read is not used.
    addRows(k.readGrupp.isEmpty() ? pais : addGroup(*desc, k.readGrupp, k.read), k);
    addPairs(pais, k);
    desc->Header.KandeKuupVar = k.pais.at(0).nimi;
    desc->Header.DokKuupVar = k.pais.at(0).nimi;
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = k.pais.at(1).nimi;
    desc->Header.KandeSelgitus = k.tekst;
    return desc;
}

// Only KONT_SISU changes, and a KONT_ID not yet stored matches no row, so the script from
// palgaDokDemoSql has to run first. scriptHeader stands in place of k.skriptiPais.
QString palgaDokDemoUpdateSql(const TPalgaDokDemoKonteering& k, const QString& scriptHeader) {
    const std::unique_ptr<ContDesc> desc = palgaDokKonteering(k);
    return scriptHeader +
           QStringLiteral("UPDATE KONTEERINGUD SET KONT_SISU =\n    X'%1'\n    WHERE KONT_ID = %2;\n")
               .arg(zq::autopost::demo::contDescHex(*desc))
               .arg(k.kontId);
}

QString palgaDokDemoSql(const TPalgaDokDemoKonteering& k) {
    const std::unique_ptr<ContDesc> desc = palgaDokKonteering(k);
    QString sql = k.skriptiPais;
    // The name and the hex text are filled in by one arg call, so a percent sign in the name is
    // not taken for a place marker.
    sql += QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, '%2',\n    "
                          "X'%3');\n")
               .arg(k.kontId)
               .arg(desc->Name, zq::autopost::demo::contDescHex(*desc));
    sql += QStringLiteral(
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, AKTIIVNE)\n    VALUES ('MO', '%1', '%2', %3, 2, 0, 1);\n")
               .arg(k.tehLiik, k.tehLiigiNimi)
               .arg(k.kontId);
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(k.kontId);
    // RDB$DATABASE is Firebird's table of exactly one row, so the SELECT yields one row to insert,
    // or none when the parameter exists; an existing value is kept.
    sql += QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)\n"
                          "    SELECT '%1', '%2', '' FROM RDB$DATABASE\n"
                          "    WHERE NOT EXISTS (SELECT 1 FROM SETUP_PARAMS WHERE PARAM_NAME = "
                          "'%1');\n")
               .arg(k.seadeNimi, k.tehLiik);
    return sql;
}

} // namespace zq::payroll::demo
