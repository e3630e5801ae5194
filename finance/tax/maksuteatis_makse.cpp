/*
 * Turns one line of a tax notice into a payment file: a proposal is read from the report's current
 * row, and the values the user then edits are checked and written out. The company's bank accounts
 * sit in a memory table that is reloaded whenever an account is resolved to its bank code, while
 * the name and same-bank lookups use the rows already loaded. Saving checks the values first, then
 * asks for the document number and only then builds the file, so a refused value uses up no
 * number. That number lives in a database generator, which no rollback undoes, so a failed save
 * steps it back by hand.
 */
#include "finance/tax/maksuteatis_makse.h"

#include "core/db/dataset.h"
#include "core/db/dataset_records.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/ee_codes.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "finance/tax/maksuteatised.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/makseformaadid.h"
#include "posting/payments/maksekorrexp.h"

namespace zq::tax {

using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// Holds the last document number used; the next one proposed is its value plus one.
const QString kVmDokNrGen = QStringLiteral("MK_EXP_VM_DOK_NR_GEN");

// A value that yields no decimal, such as a null, counts as zero, so amounts can be added without
// testing each field.
zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Moves the generator to the value by a step, as the other payment files do:
// reading and stepping needs no right to alter it.
void setGenerator(zq::db::Query& q, qint64 value) {
    // A step of 0 only reads. With the generator at 41, a value of 45 steps it by 4 and a value of
    // 40 steps it by -1.
    const qint64 now = zq::db::GetGenId(q, kVmDokNrGen, 0);
    if (now != value)
        zq::db::GetGenId(q, kVmDokNrGen, value - now);
}

} // namespace

// Works on the row the report's cursor stands on, so the caller must have positioned the table
// first.
TMaksuTeatisMakseEttepanek MakseEttepanek(TdmMaksuTeatised& teatis) {
    MemDataSet& t = teatis.NaitaKokkuRead ? teatis.tamKokku() : teatis.tamAruPais();
    TMaksuTeatisMakseEttepanek e;
    // The visibility of the column decides which amount is proposed: while TASUDA is shown, its
    // figure is taken as it stands, with any prepayment already deducted.
    if (t.fieldByName(QStringLiteral("TASUDA")).isVisible()) {
        e.summa = dec(t.value(QStringLiteral("TASUDA")));
    } else {
        // Debts are negative in the report: remainders of -120.00 and -3.50 propose 123.50, while
        // a sum above zero is an overpayment and proposes 0.
        const zq::Decimal s =
            dec(t.value(QStringLiteral("MAKSU_JAAK"))) + dec(t.value(QStringLiteral("INTR_JAAK")));
        e.summa = s > zq::Decimal() ? zq::Decimal() : -s;
    }
    // Report amounts carry four decimals, a payment only cents.
    e.summa = e.summa.rescaled(2);
    e.saajaNimi = t.value(QStringLiteral("KOGUJA_NIMI")).toString();
    const QVariant kuup = t.value(QStringLiteral("MAKSUAEG_KUUP"));
    // Without a deadline the value date stays a null QDate.
    if (!kuup.isNull())
        e.vaartusPaev = kuup.toDate();
    e.viitenumber = t.value(QStringLiteral("MAKSU_VIITENUMBER")).toString();
    const TMaksuTeatisParams& p = teatis.Params;
    // A payee row with all tax kinds chosen has no single name that fits, so its explanation is
    // the period alone.
    if (!teatis.NaitaKokkuRead)
        e.selgitus = t.value(QStringLiteral("ML_GR_NIMI")).toString();
    else if (!p.KoikLiigid)
        e.selgitus = p.TeateNimi;
    // The space separates a name from the period, giving for example "NAME 03/2024"; without a
    // name the text starts with the period.
    if (!e.selgitus.isEmpty())
        e.selgitus += u' ';
    e.selgitus += p.PeriodText();
    return e;
}

// The collector accounts are kept by reference and must outlive this object. The transaction is
// its own, so commits here do not touch the report's.
TdmMaksuTeatisMakse::TdmMaksuTeatisMakse(zq::ledger::TdmZQMainData& mainData, MemDataSet& saajaKontod)
    : m_dm(mainData)
    , m_saajaKontod(saajaKontod)
    , m_tr(std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait()))
    , m_kontod(std::make_unique<MemDataSet>()) {
    MemDataSet& k = *m_kontod;
    k.addField(QStringLiteral("PKONTO_ID"), FieldType::Integer);
    // These names must match the column aliases of the query in loadAccounts, which copies values
    // by alias.
    for (const char* f : {"PKONTO_NR", "IBAN", "PANGA_NIMI", "PANGA_JUR_NIMI", "BIC", "PANGA_KOOD",
                          "RIIGI_KOOD", "PK_LIIK_KOOD", "VAL_KOOD"})
        k.addField(QLatin1String(f), FieldType::VarChar, 150);
    k.addField(QStringLiteral("PANK_ID"), FieldType::Integer);
    k.addField(QStringLiteral("POHIKONTO"), FieldType::Integer);
    k.addField(QStringLiteral("PKONTO_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated);
    // The account number shows as the IBAN when it has none of its own.
    k.onCalcFields = [](zq::db::DataSet& d) {
        // Without an id there is no account to name, so the label stays empty instead of becoming
        // a lone comma.
        if (d.value(QStringLiteral("PKONTO_ID")).isNull())
            return;
        QString nr = d.value(QStringLiteral("PKONTO_NR")).toString();
        if (nr.trimmed().isEmpty())
            nr = d.value(QStringLiteral("IBAN")).toString();
        d.setValue(QStringLiteral("PKONTO_NIMI"),
                   QString(nr + QStringLiteral(", ") + d.value(QStringLiteral("PANGA_NIMI")).toString()));
    };
    k.open();
    loadAccounts();
}

TdmMaksuTeatisMakse::~TdmMaksuTeatisMakse() {
    if (m_tr && m_tr->isActive())
        m_tr->rollback();
}

// Refills the table from scratch, so row indexes found before a call no longer hold and must be
// looked up again.
void TdmMaksuTeatisMakse::loadAccounts() {
    MemDataSet& k = *m_kontod;
    k.emptyTable();
    zq::db::TransactionScope scope(*m_tr);
    // The condition on LUBATUD_ARVEL drops accounts without a matching kind in spite of the outer
    // join. An account without a bank row is kept with null bank fields, which is why Salvesta
    // checks the country and the bank code itself.
    zq::db::Query q(
        *m_tr, QStringLiteral("SELECT PANGAKONTOD.PKONTO_ID, PANGAKONTOD.PKONTO_NR, PANGAKONTOD.PANK_ID, "
                              "PANGAD.PANGA_NIMI, PANGAD.PANGA_JUR_NIMI, PANGAKONTOD.PK_LIIK_KOOD, "
                              "PANGAKONTOD.IBAN, PANGAD.BIC, PANGAKONTOD.VAL_KOOD, PANGAD.PANGA_KOOD, "
                              "PANGAD.RIIGI_KOOD, PANGAKONTOD.POHIKONTO FROM PANGAKONTOD "
                              "LEFT OUTER JOIN PANGAKONTO_LIIK ON PANGAKONTO_LIIK.PK_LIIK_KOOD = "
                              "PANGAKONTOD.PK_LIIK_KOOD LEFT OUTER JOIN PANGAD ON PANGAD.PANK_ID = "
                              "PANGAKONTOD.PANK_ID WHERE PANGAKONTO_LIIK.LUBATUD_ARVEL > 0 AND "
                              "PANGAKONTOD.PKONTO_AKTIIVNE > 0 ORDER BY PANGAKONTOD.PKONTO_ID"));
    q.open();
    while (q.next()) {
        k.append();
        for (int i = 0; i < q.fieldCount(); ++i)
            k.setValue(q.fieldInfo(i).alias, q.value(i));
        k.post();
    }
    q.close();
    scope.commit();
    // Appending leaves the cursor on the last row; readers of the table start from the first.
    k.first();
}

// Gives the row index, or -1 when no account is chosen or the id is not loaded; callers test for a
// negative value.
int TdmMaksuTeatisMakse::ownRow(int pkontoId) {
    if (pkontoId <= 0)
        return -1;
    return m_kontod->findRow(QStringLiteral("PKONTO_ID"), pkontoId);
}

int TdmMaksuTeatisMakse::AlgneOmaKonto() {
    MemDataSet& k = *m_kontod;
    const zq::db::Field& pohi = k.fieldByName(QStringLiteral("POHIKONTO"));
    const zq::db::Field& id = k.fieldByName(QStringLiteral("PKONTO_ID"));
    int found = 0, main = 0;
    // Counts the main accounts instead of stopping at the first, because two or more leave the
    // choice open. Two main accounts give 0; no main account and a single row gives that row's id.
    for (int r = 0; r < k.recordCount(); ++r)
        if (k.rowValue(r, pohi).toInt() > 0) {
            ++main;
            found = k.rowValue(r, id).toInt();
        }
    if (main == 1)
        return found;
    return k.recordCount() == 1 ? k.rowValue(0, id).toInt() : 0;
}

int TdmMaksuTeatisMakse::GetOmaPangaKonto(int pkontoId, int& pangaKood) {
    pangaKood = 0;
    // Reloading picks up the bank code as it now stands and drops an account made inactive since.
    // It also moves the table's cursor to the first row, so a selection must be kept as an id.
    loadAccounts();
    const int row = ownRow(pkontoId);
    if (row < 0)
        return 0;
    pangaKood = m_kontod->rowValue(row, m_kontod->fieldByName(QStringLiteral("PANGA_KOOD")))
                    .toString()
                    .trimmed()
                    .toInt();
    return pkontoId;
}

// An unknown account gives an empty list. The order of the names matters, since Salvesta receives
// the user's choice as a position in it.
QStringList TdmMaksuTeatisMakse::Formaadid(int pkontoId) {
    int kood = 0;
    QStringList list;
    if (GetOmaPangaKonto(pkontoId, kood) != 0)
        zq::payments::GetMakseFailiFormaadid(&list, kood);
    return list;
}

// Reads the loaded rows without a reload, so the table's cursor and contents stay as they are.
QString TdmMaksuTeatisMakse::OmaKontoNimi(int pkontoId) {
    const int row = ownRow(pkontoId);
    return row < 0 ? QString()
                   : m_kontod->rowValue(row, m_kontod->fieldByName(QStringLiteral("PKONTO_NIMI"))).toString();
}

int TdmMaksuTeatisMakse::SamaPangaSaajaKonto(int pkontoId) {
    const int row = ownRow(pkontoId);
    if (row < 0)
        return 0;
    const QString bic = m_kontod->rowValue(row, m_kontod->fieldByName(QStringLiteral("BIC"))).toString();
    MemDataSet& s = m_saajaKontod;
    // The first match in table order wins when the collector has several accounts at that bank.
    for (int r = 0; r < s.recordCount(); ++r)
        if (s.rowValue(r, s.fieldByName(QStringLiteral("BIC"))).toString() == bic)
            return s.rowValue(r, s.fieldByName(QStringLiteral("ID"))).toInt();
    return 0;
}

// The first check that fails ends the save with its message and both flags false. A declined
// number or folder sets katkestatud instead, and salvestatud is set only once the file is written.
TMaksuTeatisMakseTulemus TdmMaksuTeatisMakse::Salvesta(const TMaksuTeatisMakseAndmed& a) {
    TMaksuTeatisMakseTulemus out;
    const auto refuse = [&out](const QString& message) {
        out.teade = message;
        return out;
    };
    int omaPangaKood = 0;
    if (GetOmaPangaKonto(a.omaPkontoId, omaPangaKood) == 0)
        return refuse(_("Meie pangakonto määramata"));
    // Looked up only now because the call above has rebuilt the table; the id was just found, so
    // the row exists.
    const int row = ownRow(a.omaPkontoId);
    const auto own = [&](const char* f) {
        return m_kontod->rowValue(row, m_kontod->fieldByName(QLatin1String(f))).toString().trimmed();
    };
    const QString omaNr = own("PKONTO_NR"), omaIban = own("IBAN"), omaBic = own("BIC");
    // Without a list the call only tells whether this bank has formats at all.
    if (!zq::payments::GetMakseFailiFormaadid(nullptr, omaPangaKood))
        return refuse(_("Valitud panga maksekorralduste eksport ei ole toetatud"));
    // The position is turned into a format for this bank code, so it must come from the list made
    // for the same account. Nothing selected (-1) becomes 0, which is refused below.
    const int formaat =
        a.formaadiPositsioon < 0 ? 0 : zq::payments::GetMakseFailiFormaat(a.formaadiPositsioon, omaPangaKood);
    if (formaat == 0)
        return refuse(_("Maksekorralduste ekspordiformaat valimata"));
    // Only some formats need bank codes, so an account whose code is no number still passes for
    // the others.
    const bool vajabKoodi = zq::payments::VajabSaajaPangaKoodi(formaat);
    if (vajabKoodi && omaPangaKood == 0)
        return refuse(_("Meie pangakonto panga kood on määramata"));
    const QString omaRiik = own("RIIGI_KOOD");
    if (omaRiik.isEmpty())
        return refuse(_("Meie pangakonto panga asukohariik määramata"));
    const int tase = zq::payments::MakseFailiKontoTase(formaat);
    if (tase == 2 && omaIban.isEmpty())
        return refuse(_("Meie pangakonto IBAN määramata"));
    // Level 1 prefers the IBAN and falls back to PKONTO_NR, level 2 has already been refused
    // without an IBAN, and other levels use PKONTO_NR.
    const QString omaKonto = (tase == 1 || tase == 2) && !omaIban.isEmpty() ? omaIban : omaNr;
    const QString summaText = zq::maindata::TdmMainData::NormalizeNumberText(a.summaText.trimmed());
    zq::Decimal summa;
    // An empty text skips the parsing and leaves 0, so the user reads that the amount is missing,
    // not that it is malformed.
    if (!summaText.isEmpty()) {
        const std::optional<zq::Decimal> parsed = zq::Decimal::parse(summaText);
        if (!parsed)
            return refuse(_("'%1' ei ole korrektne summa").arg(a.summaText.trimmed()));
        summa = *parsed;
    }
    // Refuses zero and negative amounts alike.
    if (!(summa > zq::Decimal()))
        return refuse(_("Tasumisele kuuluv summa määramata"));
    const QString valuuta = a.valuuta.trimmed();
    if (valuuta.isEmpty())
        return refuse(_("Valuuta määramata"));
    const int saajaRow =
        a.saajaKontoId > 0 ? m_saajaKontod.findRow(QStringLiteral("ID"), a.saajaKontoId) : -1;
    if (saajaRow < 0)
        return refuse(_("Makse saaja pangakonto määramata"));
    const auto payee = [&](const char* f) {
        return m_saajaKontod.rowValue(saajaRow, m_saajaKontod.fieldByName(QLatin1String(f)))
            .toString()
            .trimmed();
    };
    const QString saajaIban = payee("IBAN_KONTO"), saajaBic = payee("BIC");
    if (saajaIban.isEmpty())
        return refuse(_("Makse saaja pangakonto IBAN määramata"));
    if (saajaBic.isEmpty())
        return refuse(_("Makse saaja pangakonto panga BIC (SWIFT) määramata"));
    QString saajaPangaKood;
    // Stays empty for formats that do not need it, so a missing code blocks only those that do.
    if (vajabKoodi) {
        saajaPangaKood = payee("PANGA_KOOD");
        if (saajaPangaKood.isEmpty())
            return refuse(_("Makse saaja pangakonto panga kood määramata"));
    }
    if (a.vaartusPaevText.trimmed().isEmpty())
        return refuse(_("Makse väärtuspäev määramata"));
    const QString kuupText = m_dm.NormalizeDateText(a.vaartusPaevText.trimmed());
    const std::optional<QDate> parsedDate = zq::util::TryParseDateText(kuupText);
    // The message quotes what the user typed, not the normalized text.
    if (!parsedDate || !parsedDate->isValid())
        return refuse(_("'%1' ei ole korrektne kuupäev").arg(a.vaartusPaevText.trimmed()));
    const QDate vaartusPaev = *parsedDate;
    // Today is still accepted as the value date.
    if (vaartusPaev < QDate::currentDate())
        return refuse(_("Makse väärtuspäev ei saa olla minevikus"));
    // The file gives the reference to the bank as a structured creditor
    // reference (SCOR), which must carry a right 7-3-1 check digit; a
    // mistyped one is refused here, not by the bank after the file is sent.
    const QString viitenumber = a.viitenumber.trimmed();
    if (!viitenumber.isEmpty() && !zq::util::IsValidViitenumber(viitenumber))
        return refuse(_("'%1' ei ole korrektne viitenumber").arg(viitenumber));

    // Here the query only hands the transaction to GetGenId; its own SELECT is not opened in this
    // method.
    zq::db::Query gen(*m_tr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // Only reads: with the generator at 41 the user is offered 42, and nothing is taken until the
    // number is confirmed.
    QString vastus = QString::number(zq::db::GetGenId(gen, kVmDokNrGen, 0) + 1);
    if (!m_dm.AskInputValue(_("Maksefaili koostamine"),
                            _("Kontrollige / sisestage väljamaksedokumendi number"), vastus)) {
        out.katkestatud = true;
        return out;
    }
    bool ok = false;
    const int dokNr = vastus.trimmed().toInt(&ok);
    if (!ok)
        return refuse(_("'%1' ei ole korrektne täisarv").arg(vastus));

    // Declared outside the try block so that the cleanup after it can still cancel a half-built
    // file.
    std::unique_ptr<zq::payments::TMakseKorrExp> fail;
    // Tells the cleanup whether the generator was moved, as an exception can come before that.
    bool taken = false;
    try {
        zq::payments::TMakseFailiPais pais;
        pais.formaat = formaat;
        pais.firKood = m_dm.GetFirKood().trimmed();
        pais.pangaRiigiKood = omaRiik;
        pais.firKoguNimi = m_dm.GetFirKoguNimi();
        pais.firRegNr = m_dm.GetFirRegNr();
        pais.omaBic = omaBic;
        pais.omaKonto = omaKonto;
        pais.omaPangaKood = omaPangaKood;
        fail = std::make_unique<zq::payments::TMakseKorrExp>(m_dm, pais);
        // Comes after the file object is built, so a failure there leaves the generator alone. The
        // confirmed number counts, not the proposed one: entering 50 makes 51 the next proposal.
        setGenerator(gen, dokNr);
        taken = true;
        zq::payments::TMakseKirje makse;
        makse.saajaPangaKood = saajaPangaKood;
        makse.saajaKonto = saajaIban;
        // Holds for every payment made here, since a payee without an IBAN was refused above.
        makse.saajaKontoOnIban = true;
        makse.saajaPangaBic = saajaBic;
        makse.kuludeKandja = int(zq::payments::TKuludeKandja::Maksja);
        makse.makseTyyp = int(zq::payments::TMakseTyyp::Tavaline);
        makse.viitenumber = viitenumber;
        makse.selgitus = a.selgitus.trimmed();
        makse.vmDokNr = dokNr;
        makse.vaartusPaev = vaartusPaev;
        makse.valKood = valuuta;
        makse.summa = summa;
        makse.saajaNimi = a.saajaNimi.trimmed();
        fail->LisaMakse(makse);
        fail->Lopeta();
        // Thrown to the handler below, so a failed write gets the same message form and cleanup as
        // other errors.
        if (!fail->SalvestaFail())
            throw EZQError(_("Faili '%1' ei saa kirjutada").arg(fail->FailiNimi()));
        out.salvestatud = true;
        out.failiNimi = fail->FailiNimi();
        out.teade = _("Maksekorraldus salvestatud faili '") + fail->FailiNimi() + u'\'';
    } catch (const zq::db::SilentAbort&) {
        // The documents folder was declined: nothing saved, nothing to say.
        out.katkestatud = true;
    } catch (const EZQError& e) {
        out.teade = _("Viga: ") + e.message();
    } catch (...) {
        out.teade = _("Tundmatu viga");
    }
    // Covers a declined folder and errors alike. If 42 was taken and the generator still stands at
    // 42, it returns to 41 and 42 is offered again; if it has reached 43, it is left alone.
    if (!out.salvestatud) {
        if (fail)
            fail->Tyhista();
        // The number goes back unless someone else has moved on meanwhile.
        if (taken && zq::db::GetGenId(gen, kVmDokNrGen, 0) == dokNr)
            setGenerator(gen, dokNr - 1);
    }
    // Ends the transaction on success and failure alike, so it does not stay open while the dialog
    // waits.
    if (m_tr->isActive())
        m_tr->commit();
    return out;
}

} // namespace zq::tax
