// The remaining small rules of the payroll module's datasets: the
// vacation-days column of the actual vacations, the deductions' single
// receiver, the tax kinds of payroll orders and the company's bank accounts,
// and the coefficients the payment dialog keeps as the person's own.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palga_hooks.h"

namespace zq::payroll {

using namespace zq::payroll::hooks::names;

namespace {

// Setting one receiver clears the other with its name; clearing one leaves
// the other alone.
void yksSaaja(Field& seatud, const char* teineId, const char* teiseNimi) {
    // Works on the dataset of the changed field, so the id and the name cleared belong to the same
    // record.
    DataSet& d = *seatud.dataSet();
    Field* teine = d.findField(QString::fromLatin1(teineId));
    // A null value returns here, so the two receiver handlers cannot keep clearing one another:
    // the field emptied by one is null when its own handler looks at it. When the other receiver
    // is missing or already empty, its name is left as it is.
    if (seatud.isNull() || !teine || teine->isNull())
        return;
    teine->clear();
    if (Field* nimi = d.findField(QString::fromLatin1(teiseNimi)))
        nimi->clear();
}

// Reads a coefficient with 4 as the decimal scale. A missing field, a null or an unconvertible
// value gives a default Decimal, so callers can compare two columns without testing for null
// first.
zq::Decimal koefOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    if (!f || f->isNull())
        return {};
    return zq::Decimal::fromVariant(f->value(), 4).value_or(zq::Decimal());
}

} // namespace

// Registers the datasets and the calculated columns that wireMuudSundmused later hooks handlers
// to, so the wiring relies on this having run.
void TdmTooPalkFirma::createMuudDataSets() {
    const auto name = [](const char* n) { return QString::fromLatin1(n); };
    // ISIKUTE_POHI is joined twice, once for the person and once as KP_SAAJA for a receiver who is
    // a person. The joins are left joins, so a deduction with only one kind of receiver, or none,
    // still appears. Of the three datasets added here only this one names a table and a generator.
    addDataSet(
        {"quKinniPidamised",
         QStringLiteral("SELECT KINNIPIDAMISED.*, IP.ISIK_KOGUNIMI, IP.I_K_VERSIOON, "
                        "KP_SAAJA.ISIK_KOGUNIMI AS KP_SAAJA_KOGUNIMI, KP_SAAJA.I_K_VERSIOON AS "
                        "KP_SAAJA_I_K_VERSIOON, PARTNER.FULL_NAME AS KP_SAAJA_PART_NIMI "
                        "FROM KINNIPIDAMISED LEFT JOIN ISIKUTE_POHI IP ON IP.I_K_ID = KINNIPIDAMISED.I_K_ID "
                        "LEFT JOIN ISIKUTE_POHI KP_SAAJA ON KP_SAAJA.I_K_ID = KINNIPIDAMISED.KP_SAAJA_I_K_ID "
                        "LEFT JOIN PARTNER ON PARTNER.PART_ID = KINNIPIDAMISED.KP_SAAJA_PART_ID "
                        "ORDER BY KINNIPIDAMISED.I_K_ID, KINNIPIDAMISED.KP_ALATES"),
         name("KINNIPIDAMISED"), name("KINNIPIDAMISED_ID"), name("KINNIPIDAMISED_ID_GEN")});
    // RIIGI_KOOD has no value yet; the before-open handler in wireMuudSundmused supplies it.
    addDataSet({"quPalgaMaksuLiigidLU",
                QStringLiteral("SELECT ML_KOOD, ML_NIMI FROM MAKSU_LIIGID WHERE ON_PALGAORDERI_MAKS = 1 AND "
                               "RIIGI_KOOD = :RIIGI_KOOD ORDER BY ML_KOOD"),
                {},
                name("ML_KOOD"),
                {}});
    // The inner joins leave out an account whose bank or account kind row is missing, and the
    // WHERE keeps active accounts of the kinds that have LUBATUD_ARVEL above zero.
    QueryDataSet& kontod = addDataSet(
        {"quFirPangaKontodLU",
         QStringLiteral("SELECT PK.PKONTO_ID, PK.PKONTO_NR, PK.IBAN, PK.POHIKONTO, PK.VAL_KOOD, B.PANK_ID, "
                        "B.BIC, B.PANGA_NIMI, B.PANGA_KOOD, L.PK_LIIK_NIMI FROM PANGAKONTOD PK "
                        "JOIN PANGAD B ON B.PANK_ID = PK.PANK_ID "
                        "JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = PK.PK_LIIK_KOOD "
                        "WHERE PK.PKONTO_AKTIIVNE > 0 AND L.LUBATUD_ARVEL > 0 ORDER BY PK.PKONTO_ID"),
         {},
         name("PKONTO_ID"),
         {}});
    // Not in the SELECT: the onCalcFields handler fills it with the account's display text and the
    // bank's name.
    kontod.addField(name("PKONTO_NIMI"), FieldType::VarChar, 182, FieldKind::Calculated);
    // The column starts hidden and is shown by SeaPuhkusePaevadePeriood. Its value comes from the
    // onCalcFields handler, which also depends on that call.
    Field& paevi =
        quTegelikPuhkus().addField(name("PUHKUSEPAEVI"), FieldType::Integer, 0, FieldKind::Calculated);
    paevi.setDisplayLabel(QStringLiteral("PuhkusePäeviPer"));
    paevi.setVisible(false);
}

void TdmTooPalkFirma::wireMuudSundmused() {
    // The vacation days inside the window, only while the column is shown.
    appendTo(quTegelikPuhkus().onCalcFields, [this](DataSet& d) {
        // While the column is hidden the day count is skipped for every record, and with it the
        // call to LoePuhkuseValisedPaevad.
        if (!m_puhkusePaevadNaha)
            return;
        // The vacation is cut to the window before its days are counted. With a window of 1 to 31
        // July, a vacation from 28 June to 10 July is counted from 1 to 10 July. An invalid window
        // edge leaves that side uncut.
        QDate b = d.value(QStringLiteral("TP_ALGUS")).toDate();
        QDate e = d.value(QStringLiteral("TP_LOPP")).toDate();
        if (m_puhkusePaevadAlgus.isValid() && b < m_puhkusePaevadAlgus)
            b = m_puhkusePaevadAlgus;
        if (m_puhkusePaevadLopp.isValid() && m_puhkusePaevadLopp < e)
            e = m_puhkusePaevadLopp;
        d.setValue(QStringLiteral("PUHKUSEPAEVI"), PuhkusePaevadAknas(b, e));
    });

    // A certificate names the person; the list picks a person card.
    onOpenedField(quHaigusLehed(), "I_K_ID", [this](Field& f) {
        f.onChange = [this](Field& x) {
            if (x.isNull())
                return;
            zq::db::Transaction& tr = GetTransaction();
            // The person is looked up through the chosen card, because the field holds a card id
            // while the certificate also stores ISIK_ID. An emptied field has returned already, so
            // ISIK_ID then keeps its value, as it does when no card matches.
            const QVariant isik =
                zq::db::selectValue(tr, QStringLiteral("SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = :I"),
                                    {{QStringLiteral("I"), x.value()}});
            if (!isik.isNull())
                x.dataSet()->setValue(QStringLiteral("ISIK_ID"), isik);
        };
    });

    QueryDataSet& kp = quKinniPidamised();
    // Each of the two receiver fields gets a handler naming the other one's id and name columns,
    // so the rule holds whichever is filled last.
    onOpenedField(kp, "KP_SAAJA_I_K_ID", [](Field& f) {
        f.onChange = [](Field& x) { yksSaaja(x, "KP_SAAJA_PART_ID", "KP_SAAJA_PART_NIMI"); };
    });
    onOpenedField(kp, "KP_SAAJA_PART_ID", [](Field& f) {
        f.onChange = [](Field& x) { yksSaaja(x, "KP_SAAJA_I_K_ID", "KP_SAAJA_KOGUNIMI"); };
    });
    // A new deduction starts in the base currency and with KP_ENNE_TULUMAKSU at 0, so neither
    // column is left null when the user does not touch it.
    appendTo(kp.onNewRecord, [this](DataSet& d) {
        d.setValue(QStringLiteral("VAL_KOOD"), GetBaasValuuta());
        d.setValue(QStringLiteral("KP_ENNE_TULUMAKSU"), 0);
    });
    // Posting and deleting take the same path, so a removed deduction is saved just as an edited
    // one is.
    appendTo(kp.afterPost, [this](DataSet& d) { SaveChangesAfterPost(d); });
    appendTo(kp.afterDelete, [this](DataSet& d) { SaveChangesAfterPost(d); });

    // The tax kinds are the central database's, by the company's country.
    QueryDataSet& maksud = quPalgaMaksuLiigidLU();
    // Has to be set before the dataset opens, since the query would otherwise run in a transaction
    // other than the central database's.
    maksud.setTransaction(&MainData().trDefault());
    // The country is read at each opening and not once at wiring time, so reopening the list
    // follows a changed company country. Trimming keeps padding out of the comparison.
    zq::db::chainBeforeOpen(maksud, [this](DataSet& d) {
        static_cast<QueryDataSet&>(d).setParam(QStringLiteral("RIIGI_KOOD"),
                                               MainData().GetFirmaRegulRiigiKood().trimmed());
    });

    QueryDataSet& kontod = quFirPangaKontodLU();
    zq::db::chainAfterOpen(kontod, [](DataSet& d) { d.fetchAll(); });
    // Assigned and not appended, so this is the dataset's one calculation handler and replaces an
    // earlier one.
    kontod.onCalcFields = [](DataSet& d) {
        if (d.value(QStringLiteral("PKONTO_ID")).isNull())
            return;
        // The display text is used instead of the raw value, so the IBAN fallback of PKONTO_NR
        // also reaches the combined name.
        const Field& nr = d.fieldByName(QStringLiteral("PKONTO_NR"));
        d.setValue(QStringLiteral("PKONTO_NIMI"),
                   QString(nr.displayText() + QStringLiteral(", ") +
                           d.value(QStringLiteral("PANGA_NIMI")).toString().trimmed()));
    };
    onOpenedField(kontod, "PKONTO_NR", [this](Field& f) {
        f.setDisplayLabel(_("Pangakonto nr"));
        f.onGetText = [this](Field& x, QString& t, bool d) { quFirPangaKontodLUPKONTO_NRGetText(x, t, d); };
    });
}

// Text for editing is the stored number as it is. Only for display does an empty or blank number
// give way to the IBAN of the same record, so the fallback cannot be typed back into PKONTO_NR.
void TdmTooPalkFirma::quFirPangaKontodLUPKONTO_NRGetText(Field& field, QString& text, bool displayText) {
    text = field.isNull() ? QString() : field.asString();
    if (!displayText || !text.trimmed().isEmpty())
        return;
    const DataSet* ds = field.dataSet();
    text = ds ? ds->value(QStringLiteral("IBAN")).toString() : QString();
}

// The flag and the window are stored before the refresh, because the calculation handler reads
// them while the records are recalculated.
void TdmTooPalkFirma::SeaPuhkusePaevadePeriood(bool naita, const QDate& algus, const QDate& lopp) {
    m_puhkusePaevadNaha = naita;
    m_puhkusePaevadAlgus = algus;
    m_puhkusePaevadLopp = lopp;
    QueryDataSet& ds = quTegelikPuhkus();
    ds.fieldByName(QStringLiteral("PUHKUSEPAEVI")).setVisible(naita);
    // The calculated values follow the new window at once.
    if (ds.isActive() && !ds.isEditing())
        ds.refresh();
}

// Counts both end days: 1 to 10 July is 9 days apart, plus 1, which makes 10. The days reported by
// LoePuhkuseValisedPaevad are then taken off. An invalid date at either end gives 0.
int TdmTooPalkFirma::PuhkusePaevadAknas(const QDate& algus, const QDate& lopp) {
    if (!algus.isValid() || !lopp.isValid())
        return 0;
    const int paevi = static_cast<int>(algus.daysTo(lopp)) + 1;
    return paevi > 0 ? paevi - LoePuhkuseValisedPaevad(algus, lopp) : paevi;
}

// Collects the rows whose used coefficient was raised above the calculated one, then writes one
// head and a row for each of them. With 0.7 calculated, 0.8 in use is saved, while 0.7 or 0.6 is
// not.
void TdmTooPalkFirma::SalvestaIsikuHHyvitKoefid(int iKId, const QDate& alates) {
    zq::db::MemDataSet& read = tamHHyvitRead();
    struct TRida {
        int reaId;
        int skeemId;
        zq::Decimal koef;
    };
    std::vector<TRida> tostetud;
    for (read.first(); !read.eof(); read.next())
        if (koefOf(read, "PAEVATASU_KOEF_USE") > koefOf(read, "PAEVATASU_KOEF"))
            tostetud.push_back({read.value(QStringLiteral("H_HYVIT_ARVUT_R_ID")).toInt(),
                                read.value(QStringLiteral("H_HYVIT_ARVUT_ID")).toInt(),
                                koefOf(read, "PAEVATASU_KOEF_USE")});
    // The scan moved the cursor, so it is put back on the first row, also when nothing is to be
    // saved. An empty list then returns before a head without rows could be written.
    read.first();
    if (tostetud.empty())
        return;
    zq::db::Transaction& tr = GetTransaction();
    // The head and its rows are kept together or not at all.
    zq::db::RetainingScope salvestus(tr);
    const QString alus = _("Haigushüvitise arvutusel salvestatud");
    // The id is drawn before the insert because the head and all its rows need the same value.
    // RDB$DATABASE is Firebird's one-row system table, so exactly one number is taken.
    const QVariant headId = zq::db::selectValue(
        tr, QStringLiteral("SELECT GEN_ID(GEN_H_HYVIT_KOEF_HEAD_ID, 1) FROM RDB$DATABASE"), {});
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO H_HYVIT_KOEF_HEAD (H_HYVIT_KOEF_HEAD_ID, H_HYVIT_ARVUT_ID, "
                           "I_K_ID, H_HYVIT_KOEF_ALUS, KEHTIV_ALATES) VALUES (:H, :S, :I, :A, :K)"));
    head.setParam(QStringLiteral("H"), headId);
    // The head carries the scheme of the first raised row; the rows below each store their own.
    head.setParam(QStringLiteral("S"), tostetud.front().skeemId);
    head.setParam(QStringLiteral("I"), iKId);
    head.setParam(QStringLiteral("A"), alus);
    head.setParam(QStringLiteral("K"), alates);
    head.execute();
    // One query serves all the rows with new parameters each time. Row ids are drawn inside the
    // INSERT, as nothing here refers to them afterwards.
    zq::db::Query rida(tr,
                       QStringLiteral("INSERT INTO H_HYVIT_KOEF (H_HYVIT_KOEF_ID, H_HYVIT_KOEF_HEAD_ID, "
                                      "H_HYVIT_ARVUT_R_ID, H_HYVIT_ARVUT_ID, PAEVATASU_KOEF_USE, I_K_ID, "
                                      "H_HYVIT_KOEF_ALUS, KEHTIV_ALATES) VALUES (GEN_ID(GEN_H_HYVIT_KOEF_ID, "
                                      "1), :H, :R, :S, :U, :I, :A, :K)"));
    for (const TRida& r : tostetud) {
        rida.setParam(QStringLiteral("H"), headId);
        rida.setParam(QStringLiteral("R"), r.reaId);
        rida.setParam(QStringLiteral("S"), r.skeemId);
        rida.setParam(QStringLiteral("U"), r.koef.toVariant());
        rida.setParam(QStringLiteral("I"), iKId);
        rida.setParam(QStringLiteral("A"), alus);
        rida.setParam(QStringLiteral("K"), alates);
        rida.execute();
    }
    // Reached only when the head and every row were inserted; an exception from any execute leaves
    // the function before this.
    salvestus.commit();
}

} // namespace zq::payroll
