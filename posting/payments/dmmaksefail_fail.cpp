// Writing the payment file of a group of unsent payment orders: the checks
// of the group and of each payment, the batch that records the file, the
// pay-out numbers taken from their generator, the file through the writer,
// and the batch's later states. A failed or cancelled file leaves no file,
// no batch and no changed payment, and gives its numbers back.

#include "core/db/dataset.h"
#include "core/db/dataset_records.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"
#include "posting/payments/makseformaadid.h"
#include "posting/payments/maksekorrexp.h"

#include <QFileInfo>

namespace zq::payments {

using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// The generator holds the last pay-out number handed out. KoostaMakseFail offers the next one,
// moves the generator on to the last number of the file before it writes, and moves it back when
// the file comes to nothing.
const QString kVmDokNrGen = QStringLiteral("MK_EXP_VM_DOK_NR_GEN");
// Error lines carry their line break in front, so the collected text of KontrolliMakset and
// KontrolliMaksed begins with a break. lisaRida, by contrast, puts a break only between lines.
const QString kRida = QStringLiteral("\r\n* ");

// A null field reads as an empty string, so one isEmpty test covers both. The text is not trimmed
// here; callers trim it where blanks should count as missing.
QString tekst(const DataSet& ds, const char* name) {
    const QVariant v = ds.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}
// Null and 0 give the same result, which is why the ids and flags below are tested against 0 to
// mean "not set".
int arv(const DataSet& ds, const char* name) {
    const QVariant v = ds.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : v.toInt();
}
// A null or unreadable amount becomes zero, which KontrolliMakset then rejects as a missing
// amount.
zq::Decimal summa(const DataSet& ds) {
    return zq::Decimal::fromVariant(ds.value(QStringLiteral("SUMMA"))).value_or(zq::Decimal(0, 2));
}

// Moves the generator to the value by an increment: the users' roles may use
// the generator but not alter it, which SET GENERATOR would need.
void seaGeneraator(zq::db::Query& q, qint64 vaartus) {
    // An increment of 0 reads the generator without taking a number.
    const qint64 praegu = zq::db::GetGenId(q, kVmDokNrGen, 0);
    // The increment may be negative: from 100 to 103 it is 3, and from 103 back to 100 it is -3.
    if (praegu != vaartus)
        zq::db::GetGenId(q, kVmDokNrGen, vaartus - praegu);
}

void lisaRida(QString& teated, const QString& rida) {
    if (!teated.isEmpty())
        teated += QStringLiteral("\r\n");
    teated += rida;
}

} // namespace

// Gives the later of the payment's own value date and the payment date of the file. With a payment
// date of 10 March, a value date of 5 March or none gives 10 March, and 15 March stays. If neither
// date is valid the result is invalid too, and KontrolliMakset reports it.
QDate TdmMakseFail::vaartusPaev(const QDate& makseKuupaev) const {
    const QVariant v = m_quMaksed->value(QStringLiteral("VAARTUSPAEV"));
    const QDate vp = v.isNull() ? QDate() : v.toDate();
    return !vp.isValid() || vp < makseKuupaev ? makseKuupaev : vp;
}

// The caller passes its own country code already trimmed. A payment without a bank country would
// count as foreign here, but lisaFaili is reached only after KontrolliMakset has refused such a
// payment.
bool TdmMakseFail::onValis(const QString& omaRiik) const {
    return tekst(*m_quMaksed, "PANGA_RIIGI_KOOD").trimmed() != omaRiik;
}

// Every rule runs, each failure adds its line; a warning counts only for a
// payment that is otherwise good.
bool TdmMakseFail::KontrolliMakset(const QDate& makseKuupaev, const QString& omaRiik, QString& hoiatused,
                                   QString& vead) {
    // The check reads the current row of the payments, so the caller must have placed the cursor.
    QueryDataSet& m = *m_quMaksed;
    QString viga;
    QString hoiatus;
    const QDate vp = vaartusPaev(makseKuupaev);
    // Both flags stay false when the account or its bank country is missing. The rules for foreign
    // payments are then skipped, and the user sees the missing field itself and not a list of its
    // consequences.
    bool valis = false;
    bool sepa = false;
    const QString riik = tekst(m, "PANGA_RIIGI_KOOD").trimmed();
    if (tekst(m, "PART_PKONTO_NR").trimmed().isEmpty()) {
        viga += kRida + _("saaja pangakonto väärtustamata");
    } else if (riik.isEmpty()) {
        viga += kRida + _("saaja pangakonto panga asukohariik määramata");
    } else {
        valis = riik != omaRiik;
        sepa = m_dm.IsRiikSepa(riik);
        const bool iban = sepa || m_dm.IsRiikIban(riik);
        // Without an IBAN a payment to a SEPA country is refused, one to another IBAN country only
        // gives a warning, and one to any other country passes this rule silently.
        if (arv(m, "PKONTO_NR_ON_IBAN") == 0) {
            if (sepa)
                viga += kRida + _("saaja pangakonto IBAN väärtustamata");
            else if (iban)
                hoiatus =
                    _("Saaja pangakonto IBAN määramata!\r\nKas olete kindel et soovite jätkata / BBAN-i "
                      "kasutada?");
        }
    }
    if (tekst(m, "PART_NIMI").trimmed().isEmpty())
        viga += kRida + _("saaja nimi väärtustamata");
    const zq::Decimal s = summa(m);
    if (s.isZero())
        viga += kRida + _("makse summa väärtustamata");
    else if (s.isNegative())
        viga += kRida + _("makse summa peab olema positiivne");
    if (tekst(m, "VAL_KOOD").trimmed().isEmpty())
        viga += kRida + _("makse valuuta väärtustamata");
    // The date tested is the one the file would carry, not the stored one. An old stored date
    // therefore passes as long as the payment date is today or later.
    if (!vp.isValid())
        viga += kRida + _("makse väärtuspäev väärtustamata");
    else if (vp < QDate::currentDate())
        viga += kRida + _("makse väärtuspäev ei saa olla minevikus");
    if (tekst(m, "MAKSE_SELGITUS").trimmed().isEmpty() && tekst(m, "VIITENUMBER").trimmed().isEmpty())
        viga += kRida + _("makse selgitus/viitenumber väärtustamata");
    // These two rules hold for every foreign bank, SEPA or not. The balance-of-payments code is
    // asked for only from the limit upwards, the limit itself included.
    if (valis) {
        if (tekst(m, "BIC").trimmed().isEmpty())
            viga += kRida + _("saaja pangakonto panga BIC määramata");
        if (tekst(m, "MAKSEBILANSI_KOOD").trimmed().isEmpty() && s >= zq::Decimal(5000000, 2))
            viga += kRida + _("maksebilansi kood määramata");
    }
    // Outside SEPA the bank and the payee must be described in full, and the payment type and the
    // bearer of the costs must be chosen.
    if (valis && !sepa) {
        if (tekst(m, "PANGA_JUR_NIMI").trimmed().isEmpty())
            viga += kRida + _("saaja pangakonto panga juriidiline nimi määramata");
        if (tekst(m, "PANGA_AADRESS").trimmed().isEmpty())
            viga += kRida + _("saaja pangakonto panga aadress määramata");
        if (tekst(m, "PART_RIIGI_KOOD").trimmed().isEmpty())
            viga += kRida + _("saaja asukohariik määramata");
        if (tekst(m, "PART_AADRESS").trimmed().isEmpty())
            viga += kRida + _("saaja aadress määramata");
        if (arv(m, "MAKSETYYP") == 0)
            viga += kRida + _("maksetüüp määramata");
        if (arv(m, "MAKSE_PANGAKULUD") == 0)
            viga += kRida + _("makse kulud määramata");
    }
    vead += viga;
    // The same warning can arise for many payments, so it is added only if the text does not hold
    // it yet.
    if (viga.isEmpty() && !hoiatus.isEmpty() && !hoiatused.contains(hoiatus))
        hoiatused += QStringLiteral("\r\n") + hoiatus;
    return viga.isEmpty();
}

// The group, found again after its payments were read anew.
void TdmMakseFail::varskendaGrupp() {
    // With no group to find again, the sets are opened from the start by AvaUuesti.
    QueryDataSet& p = *m_quMaksedPais;
    if (!p.isActive() || p.isEmpty()) {
        AvaUuesti(false, kHoiaAsukohta, {}, {});
        return;
    }
    // The key is copied before the close, because the fields cannot be read from a closed set. A
    // group is told apart by all four values together: state, own account, batch and payee's bank.
    const QVariantList voti = {
        p.value(QStringLiteral("MAKSE_SEISUND")), p.value(QStringLiteral("OMA_PKONTO_ID")),
        p.value(QStringLiteral("MAKSED_EXP_SESS_ID")), p.value(QStringLiteral("PART_PANK_ID"))};
    p.close();
    p.open();
    p.locate(QStringLiteral("MAKSE_SEISUND;OMA_PKONTO_ID;MAKSED_EXP_SESS_ID;PART_PANK_ID"), voti);
    // Callers locate or walk the payments straight after this, so the set must be open on return.
    if (!m_quMaksed->isActive())
        m_quMaksed->open();
}

// Returns true only if the group is in order, at least one payment is good and none is bad. With
// four good payments and one bad it returns false, but grupOk and the two counts still let the
// caller tell this from a faulty group.
bool TdmMakseFail::KontrolliMaksed(bool& grupOk, int& heaid, const QDate& makseKuupaev, bool koik,
                                   QString& hoiatused, QString& vead, int& halbu) {
    heaid = halbu = 0;
    grupOk = false;
    // The chosen payment is noted before the refresh, since reopening the sets loses the cursor
    // position. 0 means that nothing was chosen or that the whole group is meant.
    const int makseId =
        !koik && m_quMaksed->isActive() && !m_quMaksed->isEmpty() ? arv(*m_quMaksed, "MAKSED_EXP_ID") : 0;
    varskendaGrupp();
    if (!koik && (makseId == 0 || !m_quMaksed->locate(QStringLiteral("MAKSED_EXP_ID"), makseId))) {
        vead += kRida + _("ei leia valitud makset");
        return false;
    }
    QueryDataSet& p = *m_quMaksedPais;
    if (p.isEmpty())
        return false;
    // From here on the state decides: above 0 the group already has a file, and the two states
    // tested next bar it from payment. Each of these ends the check with grupOk false and both
    // counts 0.
    const int seisund = arv(p, "MAKSE_SEISUND");
    if (seisund > 0) {
        vead += kRida + _("maksefail on juba koostatud");
        return false;
    }
    if (seisund == int(TMakseSeisund::OtsusTegemata)) {
        vead += kRida + _("maksmise otsus on tegemata");
        return false;
    }
    if (seisund == int(TMakseSeisund::EiKuuluMaksmisele)) {
        vead += kRida + _("ei kuulu maksmisele");
        return false;
    }
    grupOk = true;
    // Without an own account the fields below would all be empty as well, so only the one message
    // is given.
    if (arv(p, "OMA_PKONTO_ID") == 0) {
        vead += kRida + _("oma pangakonto väärtustamata");
        grupOk = false;
    } else {
        const std::pair<const char*, const char*> kohustuslikud[] = {
            {"OMA_PKONTO_NR", "oma pangakonto IBAN väärtustamata"},
            {"BIC", "oma pangakonto panga BIC määramata"},
            {"PANGA_RIIGI_KOOD", "oma pangakonto panga asukohariik määramata"}};
        // The loop does not stop at the first gap; every missing field gets its line. The table
        // holds the untranslated texts, and they are translated here.
        for (const auto& [field, teade] : kohustuslikud)
            if (tekst(p, field).trimmed().isEmpty()) {
                vead += kRida + _(teade);
                grupOk = false;
            }
    }
    const QString omaRiik = tekst(p, "PANGA_RIIGI_KOOD").trimmed();
    // Checks the row under the cursor, so the same code serves one chosen payment and the whole
    // group. It runs even if grupOk is already false, so that the user sees all errors at once.
    const auto kontrolli = [&] {
        if (KontrolliMakset(makseKuupaev, omaRiik, hoiatused, vead))
            ++heaid;
        else
            ++halbu;
    };
    // The cursor still stands on the payment located above.
    if (!koik) {
        if (!m_quMaksed->isEmpty())
            kontrolli();
    } else {
        for (m_quMaksed->first(); !m_quMaksed->eof(); m_quMaksed->next())
            kontrolli();
    }
    return grupOk && heaid > 0 && halbu == 0;
}

// Opens a new batch and returns its id, or 0 if a file is already being made. After success
// FailiKoostamisel stays set until LopetaMakseSess clears it, so each batch made here has to be
// ended there.
int TdmMakseFail::LooMakseSess() {
    if (FailiKoostamisel)
        return 0;
    FailiKoostamisel = true;
    try {
        QueryDataSet& s = *m_quMaksedExpSess;
        s.close();
        // An id of 0 stands for no batch, so the set opens without existing rows, ready for the
        // append.
        s.setParam(QStringLiteral("MAKSED_EXP_SESS_ID"), 0);
        s.open();
        s.append();
        s.setValue(QStringLiteral("OMA_PKONTO_ID"), m_quMaksedPais->value(QStringLiteral("OMA_PKONTO_ID")));
        // The batch gets its final state before the file exists. Nothing is committed until
        // SetSessMakseSeisund, and a failed file takes the row away again by rollback.
        s.setValue(QStringLiteral("MAKSE_SEISUND"), int(TSessSeisund::FailKoostatud));
        s.post();
        // The id is not set in this method, so it is read back from the posted row.
        return arv(s, "MAKSED_EXP_SESS_ID");
    } catch (...) {
        // The caller gets no batch id when this throws and so will not call LopetaMakseSess. If
        // the flag stayed set, no further file could be made.
        FailiKoostamisel = false;
        throw;
    }
}

// Copies the current payment into a record for the writer. It must run after kirjutaMaksed has
// posted the row, because the pay-out number is read from there, while the value date comes in as
// a parameter.
void TdmMakseFail::lisaFaili(TMakseKorrExp& fail, const QDate& vp, const QString& omaRiik) {
    QueryDataSet& m = *m_quMaksed;
    const bool valis = onValis(omaRiik);
    TMakseKirje k;
    k.saajaPangaKood = QStringLiteral("0");
    k.saajaKonto = tekst(m, "PART_PKONTO_NR");
    k.saajaKontoOnIban = arv(m, "PKONTO_NR_ON_IBAN") > 0;
    k.saajaNimi = tekst(m, "PART_NIMI");
    k.kontoOmanikEri = tekst(m, "PKONTO_OMANIK_ERI");
    k.summa = summa(m);
    k.valKood = tekst(m, "VAL_KOOD");
    k.vaartusPaev = vp;
    k.vmDokNr = arv(m, "VM_DOK_NR");
    k.selgitus = tekst(m, "MAKSE_SELGITUS");
    k.viitenumber = tekst(m, "VIITENUMBER");
    k.saajaRegNrIKood = tekst(m, "PART_REGNR_IKOOD");
    k.saajaOnIsik = arv(m, "PART_ON_IKOOD") > 0;
    k.saajaPangaBic = tekst(m, "BIC");
    // The details of the bank and the payee's address are filled in only for a bank abroad; for a
    // domestic one they stay empty.
    if (valis) {
        // The legal name is compulsory only outside SEPA, so a SEPA payment can arrive without it
        // and then falls back on the bank's ordinary name.
        k.saajaPangaNimi = tekst(m, "PANGA_JUR_NIMI").trimmed().isEmpty() ? tekst(m, "PART_PANGA_NIMI")
                                                                          : tekst(m, "PANGA_JUR_NIMI");
        k.saajaPangaAadress = tekst(m, "PANGA_AADRESS");
        k.saajaPangaRiik = tekst(m, "PANGA_RIIGI_KOOD");
        k.saajaAadress = tekst(m, "PART_AADRESS");
        k.saajaRiik = tekst(m, "PART_RIIGI_KOOD");
    }
    k.makseTyyp = arv(m, "MAKSETYYP");
    k.kuludeKandja = arv(m, "MAKSE_PANGAKULUD");
    k.maksebilansiKood = tekst(m, "MAKSEBILANSI_KOOD");
    k.katteValKood = tekst(m, "KATTE_VAL_KOOD");
    k.endToEndId = tekst(m, "END_TO_END_ID");
    fail.LisaMakse(k);
}

// The payments of the scope that pass the checks again, numbered from the
// first pay-out number, moved into the batch and into the writer.
int TdmMakseFail::kirjutaMaksed(TMakseKorrExp& fail, bool koik, int makseId, int esimene, int batch,
                                const QDate& makseKuupaev, const QString& omaRiik) {
    // The messages are collected only because the check needs somewhere to put them; here its
    // result alone counts.
    QString h, v;
    // Serves both as the count and as the offset of the next number. With 101 as the first number
    // and the second of four payments skipped, the others get 101, 102 and 103, without a gap.
    int n = 0;
    for (m_quMaksed->first(); !m_quMaksed->eof(); m_quMaksed->next()) {
        if (!koik && arv(*m_quMaksed, "MAKSED_EXP_ID") != makseId)
            continue;
        // This must stay the same test as in the counting loop of KoostaMakseFail, or the numbers
        // given here would no longer match those reserved in the generator.
        if (!KontrolliMakset(makseKuupaev, omaRiik, h, v))
            continue;
        const QDate vp = vaartusPaev(makseKuupaev);
        QueryDataSet& m = *m_quMaksed;
        m.edit();
        if (arv(m, "VM_DOK_NR") != esimene + n)
            m.setValue(QStringLiteral("VM_DOK_NR"), esimene + n);
        m.setValue(QStringLiteral("MAKSED_EXP_SESS_ID"), batch);
        m.setValue(QStringLiteral("MAKSE_SEISUND"), int(TMakseSeisund::MakseToos));
        // The stored date is only ever filled in or moved later, never earlier.
        const QVariant oli = m.value(QStringLiteral("VAARTUSPAEV"));
        if (oli.isNull() || oli.toDate() < vp)
            m.setValue(QStringLiteral("VAARTUSPAEV"), vp);
        // Posted before lisaFaili, which reads the new pay-out number from the row.
        m.post();
        lisaFaili(fail, vp, omaRiik);
        ++n;
    }
    return n;
}

// Raises an error if the group, or the payment to be sent, is already in a file. For a single
// payment it also leaves the cursor on that payment.
void TdmMakseFail::kontrolliKirjutamata(bool koik, int makseId) {
    if (arv(*m_quMaksedPais, "MAKSE_SEISUND") >= 1 ||
        (!m_quMaksed->isEmpty() && arv(*m_quMaksed, "MAKSE_SEISUND") >= 1))
        throw EZQError(_("Maksefail on juba koostatud"));
    if (!koik && (makseId == 0 || !m_quMaksed->locate(QStringLiteral("MAKSED_EXP_ID"), makseId)))
        throw EZQError(_("Ei leia valitud makset"));
    // The locate may have moved to another row than the one tested at the start, so the state is
    // tested again.
    if (!koik && arv(*m_quMaksed, "MAKSE_SEISUND") > 0)
        throw EZQError(_("Maksefail on juba koostatud"));
}

// The group's own account and the company, in the credit-transfer format.
TMakseFailiPais TdmMakseFail::failiPais() const {
    // Reads the current group, so varskendaGrupp must have found it before.
    const QueryDataSet& p = *m_quMaksedPais;
    TMakseFailiPais pais;
    pais.formaat = int(TMakseFormaat::ISO_XML);
    pais.firKood = m_dm.GetFirKood().trimmed();
    pais.pangaRiigiKood = tekst(p, "PANGA_RIIGI_KOOD").trimmed();
    pais.firKoguNimi = m_dm.GetFirKoguNimi();
    pais.firRegNr = m_dm.GetFirRegNr();
    pais.omaBic = tekst(p, "BIC");
    pais.omaKonto = tekst(p, "OMA_PKONTO_NR");
    // An empty or non-numeric bank code becomes 0.
    pais.omaPangaKood = tekst(p, "PANGA_KOOD_EE").trimmed().toInt();
    return pais;
}

// Returns the number of payments written, 0 if the user cancelled or no payment passed the checks,
// and -1 on failure. Errors raised while the file is being made are not thrown on but added to
// teated.
int TdmMakseFail::KoostaMakseFail(QString& teated, bool koik, QString* failiNimi, QIODevice* voog,
                                  const QDate& makseKuupaev) {
    const int makseId =
        !koik && m_quMaksed->isActive() && !m_quMaksed->isEmpty() ? arv(*m_quMaksed, "MAKSED_EXP_ID") : 0;
    varskendaGrupp();
    // These are declared outside the try block because the clean-up after it uses them to see how
    // far the work got.
    std::unique_ptr<TMakseKorrExp> fail;
    int batch = 0;
    int esimene = 0;
    int arvestatud = 0;
    int n = 0;
    int tulemus = -1;
    // Generators in Firebird stand outside transaction control, so a rollback does not bring the
    // numbers back; they have to be returned by hand further down.
    zq::db::Query gen(*m_trVaba, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    try {
        QueryDataSet& p = *m_quMaksedPais;
        if (p.isEmpty())
            throw EZQError(_("Ei leia valitud makset"));
        kontrolliKirjutamata(koik, makseId);
        QString vastus = QString::number(zq::db::GetGenId(gen, kVmDokNrGen, 0) + 1);
        // The question comes before the batch is made and the generator is moved, so cancelling
        // can simply return with nothing to undo.
        if (!m_dm.AskInputValue(_("Maksefaili koostamine"),
                                _("Kontrollige / sisestage esimese väljamaksedokumendi number"), vastus))
            return 0;
        bool ok = false;
        esimene = vastus.trimmed().toInt(&ok);
        if (!ok)
            throw EZQError(_("'%1' ei ole korrektne täisarv").arg(vastus));
        batch = LooMakseSess();
        // 0 means that another file is being made. As batch stays 0, the clean-up below does not
        // call LopetaMakseSess and so leaves the flag of that other run alone.
        if (batch == 0)
            throw EZQError(_("Maksefaili koostamine juba käib"));
        const QString omaRiik = tekst(p, "PANGA_RIIGI_KOOD").trimmed();
        fail = std::make_unique<TMakseKorrExp>(m_dm, failiPais());
        QString h, v;
        // A first pass only counts the payments that will be written, because the size of the
        // number range must be known before the first one is changed.
        for (m_quMaksed->first(); !m_quMaksed->eof(); m_quMaksed->next())
            if ((koik || arv(*m_quMaksed, "MAKSED_EXP_ID") == makseId) &&
                KontrolliMakset(makseKuupaev, omaRiik, h, v))
                ++arvestatud;
        // The generator is moved to the last number of the file: 101 as the first number and 3
        // payments give 103. This happens before writing, so that the next number taken from it
        // meanwhile is 104.
        seaGeneraator(gen, esimene + arvestatud - 1);
        n = kirjutaMaksed(*fail, koik, makseId, esimene, batch, makseKuupaev, omaRiik);
        // With nothing to write, the result is the same as for a cancelled file, and the batch is
        // taken back below.
        if (n == 0)
            tulemus = 0;
        else
            tulemus = (voog ? fail->SalvestaVoogu(*voog) : fail->SalvestaFail()) ? 1 : -1;
    } catch (const zq::db::SilentAbort&) {
        // The user declined the documents folder: cancelled, no message.
        tulemus = 0;
    } catch (const EZQError& e) {
        lisaRida(teated, _("Viga: ") + e.message());
        tulemus = -1;
    } catch (...) {
        lisaRida(teated, _("Viga: ") + _("Tundmatu viga"));
        tulemus = -1;
    }
    if (tulemus < 1) {
        if (fail)
            fail->Tyhista();
        // The numbers go back only if the generator still stands where this file left it. If it
        // was left at 103 and someone has since taken 104, setting it back to 100 would hand out
        // 104 a second time.
        if (arvestatud > 0 && zq::db::GetGenId(gen, kVmDokNrGen, 0) == esimene + arvestatud - 1)
            seaGeneraator(gen, esimene - 1);
        // The batch insert and the payments' changes go back with it.
        if (batch > 0)
            LopetaMakseSess(batch, false, {}, {});
        return tulemus;
    }
    lisaRida(teated, _("Maksekorraldused (") + QString::number(n) + _(" tk) salvestatud faili '") +
                         fail->FailiNimi() + QLatin1Char('\''));
    // The caller gets the writer's full name of the file, while the batch below stores only the
    // part after the last folder.
    if (failiNimi)
        *failiNimi = fail->FailiNimi();
    LopetaMakseSess(batch, true, fail->MakseFailiId(), QFileInfo(fail->FailiNimi()).fileName());
    return n;
}

// Ends what LooMakseSess began: success records the file and commits, failure rolls back the batch
// and the changed payments. Without a file in progress it does nothing.
void TdmMakseFail::LopetaMakseSess(int batch, bool onnestus, const QString& failiId,
                                   const QString& failiNimi) {
    if (!FailiKoostamisel)
        return;
    // Cleared before the work below, so that an error there does not block the next file.
    FailiKoostamisel = false;
    if (onnestus) {
        SetSessMakseSeisund(batch, int(TSessSeisund::FailKoostatud), failiId, failiNimi);
        return;
    }
    zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
    m_quMaksedExpSess->close();
    // The rollback restores the rows in the database, but the open sets still show the changed
    // values until varskendaGrupp reads them again.
    m_trMakseKorr->rollbackRetaining();
    varskendaGrupp();
}

// Gives a batch its state and brings its payments along in the same commit. An empty file id or
// file name means that the stored one is kept.
void TdmMakseFail::SetSessMakseSeisund(int batch, int seisund, const QString& failiId,
                                       const QString& failiNimi) {
    zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
    SessMuutmisel = true;
    try {
        // Read before any set is reopened; it is needed at the end to find the account again when
        // the file is taken back.
        const QVariant omaKonto =
            m_quMaksedPais->isActive() ? m_quMaksedPais->value(QStringLiteral("OMA_PKONTO_ID")) : QVariant();
        QueryDataSet& s = *m_quMaksedExpSess;
        s.close();
        s.setParam(QStringLiteral("MAKSED_EXP_SESS_ID"), batch);
        s.open();
        if (s.isEmpty())
            throw EZQError(_("Maksefail on koostamata"));
        // A new file comes here with its state already set by LooMakseSess, so it is the name and
        // the id that make a difference. If nothing differs, the batch row is not written again.
        const bool sama = arv(s, "MAKSE_SEISUND") == seisund &&
                          (failiNimi.isEmpty() || tekst(s, "EXP_FILE_NAME") == failiNimi) &&
                          (failiId.isEmpty() || tekst(s, "MAKSEFAILI_ID") == failiId);
        if (!sama) {
            s.edit();
            s.setValue(QStringLiteral("MAKSE_SEISUND"), seisund);
            if (!failiNimi.isEmpty())
                s.setValue(QStringLiteral("EXP_FILE_NAME"), failiNimi);
            if (!failiId.isEmpty())
                s.setValue(QStringLiteral("MAKSEFAILI_ID"), failiId);
            s.post();
        }
        // Called even if the batch row was unchanged. The commit follows only after this, so that
        // the batch and its payments never get stored in different states.
        SessRidadeleMakseSeisund(seisund == int(TSessSeisund::TagasiVoetud));
        m_trMakseKorr->commitRetaining();
        // While the file stands, its group is found again by the batch id. Once it is taken back,
        // the sets are reopened on the unpaid state and the same own account instead.
        if (seisund != int(TSessSeisund::TagasiVoetud)) {
            m_quMaksedPais->close();
            m_quMaksedPais->open();
            m_quMaksedPais->locate(QStringLiteral("MAKSED_EXP_SESS_ID"), batch);
            if (!m_quMaksed->isActive())
                m_quMaksed->open();
        } else {
            AvaUuesti(true, int(TMakseSeisund::Maksmata), {}, omaKonto);
        }
    } catch (...) {
        // The flag must go off on this path as well, or it would still report a change in progress
        // after the error.
        SessMuutmisel = false;
        throw;
    }
    SessMuutmisel = false;
}

// Returns 0 for a group that has no batch, and the callers test for that themselves. An error is
// raised only if there is no current group at all.
int TdmMakseFail::grupiBatch() const {
    if (!m_quMaksedPais->isActive() || m_quMaksedPais->isEmpty())
        throw EZQError(_("Maksefail on koostamata"));
    return arv(*m_quMaksedPais, "MAKSED_EXP_SESS_ID");
}

// Works as a switch: a group in state 1 is marked paid, and one in a higher state goes back to
// having its file made.
void TdmMakseFail::MargiTehtuks() {
    const int batch = grupiBatch();
    const int seisund = arv(*m_quMaksedPais, "MAKSE_SEISUND");
    if (seisund < 1 || batch == 0)
        throw EZQError(_("Maksefail on koostamata"));
    SetSessMakseSeisund(batch, seisund == 1 ? int(TSessSeisund::Makstud) : int(TSessSeisund::FailKoostatud),
                        {}, {});
}

// Unlike MargiTehtuks, this does not depend on the present state for its target: true marks the
// batch paid, false takes the file back.
void TdmMakseFail::KinnitaMakseFail(bool makstud) {
    const int batch = grupiBatch();
    const int seisund = arv(*m_quMaksedPais, "MAKSE_SEISUND");
    // A group without a batch (unsent, waiting or not to be paid) has no
    // file to confirm or take back.
    if (batch == 0 || (makstud && seisund == int(TMakseSeisund::Maksmata)))
        throw EZQError(_("Maksefail on koostamata"));
    SetSessMakseSeisund(batch, makstud ? int(TSessSeisund::Makstud) : int(TSessSeisund::TagasiVoetud), {},
                        {});
}

} // namespace zq::payments
