// The generation of reminder letters: the debtors as of a date from the
// database's problem-debt procedure, the user's exclusions for the run, the
// fee invoices through the stock-document engine and the letters through
// the letter-writing procedure. Every value of the run is a bound parameter.
#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"
#include "warehouse/subledger_letters/mkldokengines.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/subledger_letters/lresmkoutput.h"

namespace zq::warehouse {

namespace {

using zq::util::_;

// A date before this day leaves both currency parameters of openProbl null; the day itself already
// sets them.
const QDate kEuroAlates(2011, 1, 1);

QString str(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QLatin1String(name)).toString();
}

} // namespace

namespace {

// Drops all white space, the no-break and narrow no-break spaces included, and turns the decimal
// comma into a point before parsing: "1 234,50" is read as 1234.50. The callers deal with an empty
// text first.
zq::Decimal amountOf(const QString& text) {
    QString t;
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F))
            t += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    const std::optional<zq::Decimal> d = zq::Decimal::parse(t);
    if (!d)
        throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text.trimmed()) + _("ei ole korrektne arv"));
    return *d;
}

// toInt gives 0 for a text it cannot read, so the ok flag and not the value tells a typed 0 from a
// wrong text. "12.5" and a number too large for an int are refused too.
int wholeOf(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text.trimmed()) + _("ei ole korrektne täisarv"));
    return v;
}

} // namespace

// Turns the typed texts into the values of a run and raises EZQError at the first one refused. The
// date and the balance threshold are required; the other three may be empty and then keep the
// defaults of TMkGenParams.
TMkGenParams checkMkGenParams(const QString& kuup, const QString& paevi, const QString& saldoLavi,
                              const QString& arveidLavi, const QString& arveSaldoLavi, const QDate& today) {
    TMkGenParams p;
    const QString k = kuup.trimmed();
    if (k.isEmpty())
        throw zq::util::EZQError(_("Probleemisaldode arvutuse kuupäev on kohustuslik"));
    // The formats are tried in turn and the first that fits is kept: "5.3.2024" is taken by the
    // first, "2024-03-05" by the last.
    for (const char* f : {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd"})
        if (!p.kuup.isValid())
            p.kuup = QDate::fromString(k, QLatin1String(f));
    if (!p.kuup.isValid())
        throw zq::util::EZQError(_("%1 ei ole sobiv kuupäev").arg(k));
    // Today itself is accepted.
    if (p.kuup > today)
        throw zq::util::EZQError(_("Probleemisaldode arvutuse kuupäev ei saa olla suurem tänasest"));
    if (!paevi.trimmed().isEmpty()) {
        p.paevi = wholeOf(paevi);
        if (p.paevi <= 0)
            throw zq::util::EZQError(_("Päevade arv ei saa olla negatiivne ega null"));
    }
    if (saldoLavi.trimmed().isEmpty())
        throw zq::util::EZQError(_("Saldolävi on kohustuslik"));
    p.saldoLavi = amountOf(saldoLavi);
    if (!(p.saldoLavi > zq::Decimal()))
        throw zq::util::EZQError(_("Saldolävi peab olema suurem nullist"));
    if (!arveidLavi.trimmed().isEmpty()) {
        p.arveidLavi = wholeOf(arveidLavi);
        if (p.arveidLavi <= 0)
            throw zq::util::EZQError(_("Võlas olevate arvete arvu lävi ei saa olla negatiivne ega null"));
    }
    // Zero is allowed here; openProbl shows the count of invoices over this threshold only when
    // the threshold is above zero.
    if (!arveSaldoLavi.trimmed().isEmpty())
        p.arveSaldoLavi = amountOf(arveSaldoLavi);
    return p;
}

// Opens nothing yet. Both pointers may be null: without engines a kind that bills a fee raises in
// CreateMkKuludok, and without a preview a run ends as if the user had cancelled it.
TdmLResMeeldetuletused::TdmLResMeeldetuletused(zq::ledger::TdmZQMainData& dm, TdmOtsijaLadu& otsija,
                                               TMkLDokEngines* engines, TMkGenPreview* preview,
                                               QObject* owner)
    : QObject(owner)
    , m_dm(dm)
    , m_otsija(otsija)
    , m_engines(engines)
    , m_preview(preview) {
    setObjectName(QStringLiteral("dmLResMeeldetuletused"));
    createDatasets();
}

TdmLResMeeldetuletused::~TdmLResMeeldetuletused() = default;

// Made on first use, so the company database is not asked for before then. The debtor list, the
// list of kinds, the letter procedure and the print query all share this one transaction.
zq::db::Transaction& TdmLResMeeldetuletused::trLResMk() {
    if (!m_trLResMk)
        m_trLResMk = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas());
    return *m_trLResMk;
}

void TdmLResMeeldetuletused::createDatasets() {
    using zq::db::FieldKind;
    using zq::db::FieldType;
    m_quOtsiLResProbl = std::make_unique<zq::db::QueryDataSet>(this);
    m_quOtsiLResProbl->setObjectName(QStringLiteral("quOtsiLResProbl"));
    m_quOtsiLResProbl->addField(QStringLiteral("UUS_MK_LIIK_ID_USE"), FieldType::VarChar, 30,
                                FieldKind::Calculated);
    m_quOtsiLResProbl->addField(QStringLiteral("PART_LEPING_PEATATUD"), FieldType::Date, 0,
                                FieldKind::Calculated);
    // The filter below reads a field that this handler fills, so it works on the kind a letter
    // will really get and not on the one the procedure proposed.
    m_quOtsiLResProbl->onCalcFields = [this](zq::db::DataSet&) { calcProbl(); };
    // An empty filter passes every row. writeLetters walks this same dataset, so a filter still
    // set when the preview closes also limits which letters are written.
    m_quOtsiLResProbl->onFilterRecord = [this](zq::db::DataSet& ds, bool& accept) {
        accept = m_kindFilter.isEmpty() || str(ds, "UUS_MK_LIIK_ID_USE") == m_kindFilter;
    };

    // The user's choices for one run, keyed by partner and currency because debts are listed per
    // currency. TEE_KIRI 1 asks for a letter and 0 leaves it out; without a row here the partner's
    // debt state decides.
    m_tamOff = std::make_unique<zq::db::MemDataSet>(this);
    m_tamOff->setObjectName(QStringLiteral("tamOtsiLResProblOff"));
    m_tamOff->addField(QStringLiteral("PART_ID"), FieldType::Integer);
    m_tamOff->addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3);
    m_tamOff->addField(QStringLiteral("TEE_KIRI"), FieldType::SmallInt);

    m_quLDokDataForPrint = std::make_unique<zq::db::QueryDataSet>(this);
    m_quLDokDataForPrint->setObjectName(QStringLiteral("quLDokDataForPrint"));
    m_quLDokDataForPrint->setSql(mkLDokForPrintSql());
}

// Meant for use while the preview is up: GenerateMeeldetuletused clears the filter when a run
// starts and again when it ends, so a value set beforehand has no effect on the run.
void TdmLResMeeldetuletused::SetKindFilter(const QString& kind) {
    m_kindFilter = kind;
    if (m_quOtsiLResProbl->isActive())
        m_quOtsiLResProbl->refilter();
}

// Returns an invalid date when there is none to give. BAAS_LUKUSTATUD wins over LEPING_PEATATUD
// when both are filled. The query is kept between calls because calcProbl asks for the rows of the
// debtor list one by one, and it runs in the main data's default transaction, not in that of the
// letters.
QDate TdmLResMeeldetuletused::GetPartLepingPeatatud(const QString& partKood) {
    const QString kood = partKood.trimmed();
    // These cases are answered without going to the database.
    if (!m_dm.Flags().J2OnTeenindav || kood.isEmpty() || kood.size() > 5)
        return {};
    if (!m_quLepingPeatatud)
        m_quLepingPeatatud = std::make_unique<zq::db::Query>(
            m_dm.trDefault(), QStringLiteral("select COALESCE(BAAS_LUKUSTATUD, LEPING_PEATATUD) from FIRMAD "
                                             "where FIR_KOOD = :PART_KOOD"));
    zq::db::Query& q = *m_quLepingPeatatud;
    q.setParam(QStringLiteral("PART_KOOD"), kood);
    q.open();
    QDate d;
    if (q.next() && !q.isNull(0))
        d = q.value(0).toDate();
    q.close();
    return d;
}

// Works out the kind a letter will use. It is UUS_MK_LIIK_ID, unless GetPartLepingPeatatud gives a
// date and UUS_MK_LIIK_ID_LEP_PEAT is filled. With kinds A and B in those two fields, a partner
// with a date gets B and one without gets A; if the second field is blank, both get A.
void TdmLResMeeldetuletused::calcProbl() {
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    QString kind = str(ds, "UUS_MK_LIIK_ID");
    const QString kood = str(ds, "PART_KOOD");
    if (m_dm.Flags().J2OnTeenindav && !kood.trimmed().isEmpty()) {
        const QDate peatatud = GetPartLepingPeatatud(kood);
        if (peatatud.isValid()) {
            ds.setValue(QStringLiteral("PART_LEPING_PEATATUD"), peatatud);
            const QString lepPeat = str(ds, "UUS_MK_LIIK_ID_LEP_PEAT");
            if (!lepPeat.trimmed().isEmpty())
                kind = lepPeat;
        }
    }
    ds.setValue(QStringLiteral("UUS_MK_LIIK_ID_USE"), kind.trimmed());
}

// Gives the index of the user's choice for the current debtor row, negative when none was made.
// The currency code is trimmed here just as SetMkValistatud trims it when storing; a padded code
// on one side only would miss its row.
int TdmLResMeeldetuletused::findOff() {
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    if (!m_tamOff->isActive())
        m_tamOff->open();
    return m_tamOff->findRow(
        QStringLiteral("PART_ID;VAL_KOOD"),
        QVariantList{ds.value(QStringLiteral("PART_ID")).toInt(), str(ds, "VAL_KOOD").trimmed()});
}

// The user's choice comes first and works both ways: a stored 1 lets a letter go out even to a
// partner whose debt state forbids it.
bool TdmLResMeeldetuletused::IsMkValistatud() {
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    const int row = findOff();
    if (row >= 0)
        return m_tamOff->rowValue(row, m_tamOff->fieldByName(QStringLiteral("TEE_KIRI"))).toInt() == 0;
    // A null flag would read as 0 through toInt, hence the separate null test: only a flag really
    // stored as 0, on a partner that has a state code, forbids the letter.
    return !str(ds, "VOLA_SEIS_KOOD").trimmed().isEmpty() &&
           !ds.value(QStringLiteral("VS_SAAB_MEENUTUSKIRJU")).isNull() &&
           ds.value(QStringLiteral("VS_SAAB_MEENUTUSKIRJU")).toInt() == 0;
}

// Taking an exclusion back stores 1 and does not delete the row, since without a row
// IsMkValistatud would fall back on the debt state and could exclude the partner again.
void TdmLResMeeldetuletused::SetMkValistatud(bool valistatud) {
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    const int row = findOff();
    if (row >= 0) {
        // Row indexes count from 0 and record numbers from 1, so index 0 is record 1.
        m_tamOff->setRecNo(row + 1);
        m_tamOff->edit();
    } else {
        m_tamOff->append();
        m_tamOff->setValue(QStringLiteral("PART_ID"), ds.value(QStringLiteral("PART_ID")).toInt());
        m_tamOff->setValue(QStringLiteral("VAL_KOOD"), str(ds, "VAL_KOOD").trimmed());
    }
    m_tamOff->setValue(QStringLiteral("TEE_KIRI"), valistatud ? 0 : 1);
    m_tamOff->post();
}

void TdmLResMeeldetuletused::openProbl(int paevi, int arveidLavi, int partId,
                                       const zq::Decimal& arveSaldoLavi, const zq::Decimal& saldoLavi,
                                       const QDate& kuup) {
    // From the euro's first day old kroon debts are stated in euros.
    m_val1 = kuup < kEuroAlates ? QVariant() : QVariant(QStringLiteral("EEK"));
    // Both values stay in members because writeLetters passes the same pair to the letter
    // procedure; the letters are thus worked out with the same currencies as the list the user
    // saw.
    m_val2 = kuup < kEuroAlates ? QVariant() : QVariant(QStringLiteral("EUR"));
    // A value of 0 or less adds no condition. The days are counted up to the database's current
    // date, not to kuup: with paevi 14, a partner last written to 14 days ago is still left out
    // and one written to 15 days ago is listed. A partner with no earlier letter is not held back.
    QStringList where;
    if (paevi > 0)
        where << QStringLiteral(
            "(RV.EELM_MK_KUUP IS NULL OR RV.EELM_MK_KUUP + CAST(:PAEVI AS INTEGER) < CURRENT_DATE)");
    if (partId > 0)
        where << QStringLiteral("RV.PART_ID = :PART_ID");
    if (arveidLavi > 0)
        where << QStringLiteral("RV.ARVEID_YLE_AJA_SALDO_LAVE >= :ARVEID_LAVI");
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    ds.close();
    ds.setTransaction(&trLResMk());
    ds.setSql(
        QStringLiteral("select RV.PART_ID, RV.PART_KOOD, RV.PART_NIMI, RV.VAL_KOOD, RV.ETTEMAKS, "
                       "RV.VOLG_KOKKU, RV.VOLG_YLE_AJA,\nRV.ARVEID_KOKKU, RV.ARVEID_YLE_AJA, "
                       "RV.ARVEID_YLE_AJA_SALDO_LAVE, RV.UUS_MK_LIIK_ID,\nRV.EELM_MK_KUUP, "
                       "RV.EELM_MK_LIIK_ID,\nRV.VOLA_SEIS_KOOD, RV.VS_SAAB_MEENUTUSKIRJU, "
                       "RV.UUS_MK_LIIK_ID_LEP_PEAT\nfrom RES_KLI_VOLAD_KUUP_EX(:KUUPAEV, :SALDO_LAVI, "
                       ":ARVE_SALDO_LAVI, :VAL_1, :VAL_2) RV") +
        (where.isEmpty() ? QString() : QStringLiteral("\nwhere ") + where.join(QStringLiteral("\nand "))));
    ds.setParam(QStringLiteral("KUUPAEV"), kuup);
    ds.setParam(QStringLiteral("SALDO_LAVI"), saldoLavi.toVariant());
    ds.setParam(QStringLiteral("ARVE_SALDO_LAVI"), arveSaldoLavi.toVariant());
    ds.setParam(QStringLiteral("VAL_1"), m_val1);
    ds.setParam(QStringLiteral("VAL_2"), m_val2);
    // These tests have to match the ones that built the where clause, so that a parameter is set
    // exactly when its condition is in the text.
    if (paevi > 0)
        ds.setParam(QStringLiteral("PAEVI"), paevi);
    if (partId > 0)
        ds.setParam(QStringLiteral("PART_ID"), partId);
    if (arveidLavi > 0)
        ds.setParam(QStringLiteral("ARVEID_LAVI"), arveidLavi);
    // Filtering is on from the start, so SetKindFilter later only has to filter again.
    ds.setFiltered(true);
    ds.open();
    ds.fieldByName(QStringLiteral("ARVEID_YLE_AJA_SALDO_LAVE")).setVisible(arveSaldoLavi > zq::Decimal());
    // These two are only the input of calcProbl; the kind that results is in UUS_MK_LIIK_ID_USE.
    for (const char* hidden : {"UUS_MK_LIIK_ID", "UUS_MK_LIIK_ID_LEP_PEAT"})
        ds.fieldByName(QLatin1String(hidden)).setVisible(false);
    ds.fieldByName(QStringLiteral("PART_LEPING_PEATATUD")).setVisible(m_dm.Flags().J2OnTeenindav);
}

// The first entry is a label and not a kind. Passed to SetKindFilter as it stands it would match
// no row; showing everything takes an empty text.
QStringList TdmLResMeeldetuletused::kindChoices() {
    QStringList kinds{_("(näita kõik)")};
    zq::db::Query q(trLResMk(),
                    QStringLiteral("select RES_MK_LIIGID_ID from RES_MK_LIIGID order by RES_MK_LIIGID_ID"));
    q.open();
    while (q.next())
        kinds << q.value(0).toString().trimmed();
    q.close();
    return kinds;
}

// Runs the whole job: opens the debtor list, lets the user look through it and writes the letters.
// Returns -1 when nothing was found or the user cancelled, otherwise the number of letters
// written, which can be 0. resMkHeadId may be null.
int TdmLResMeeldetuletused::GenerateMeeldetuletused(int paevi, int arveidLavi, int* resMkHeadId, int partId,
                                                    const zq::Decimal& arveSaldoLavi,
                                                    const zq::Decimal& saldoLavi, const QDate& kuup) {
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    if (resMkHeadId)
        *resMkHeadId = 0;
    m_kindFilter.clear();
    // Closes the list and forgets the choices on every way out, the early returns and exceptions
    // included. It is declared before the list is opened so that a failure in openProbl is covered
    // too.
    struct Cleanup {
        TdmLResMeeldetuletused& m;
        ~Cleanup() {
            m.m_tamOff->close();
            m.m_quOtsiLResProbl->close();
            m.m_kindFilter.clear();
        }
    } cleanup{*this};
    openProbl(paevi, arveidLavi, partId, arveSaldoLavi, saldoLavi, kuup);
    if (m_quOtsiLResProbl->isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, _("Ei leidnud midagi"),
                                               QString());
        return -1;
    }
    const QStringList kinds = kindChoices();
    m_tamOff->close();
    m_tamOff->open();
    const TMkGenValik valik = m_preview ? m_preview->ShowPreview(*this, kinds) : TMkGenValik::Loobu;
    if (valik == TMkGenValik::Loobu)
        return -1;
    return writeLetters(valik, kuup, resMkHeadId);
}

// Koosta handles only the row the cursor stands on, KoostaKoik goes from the first row to the
// last. Each row is either passed over or gets its fee invoice, if its kind bills one, and then
// its letter. The result counts the letters committed, also when an error cut the run short.
int TdmLResMeeldetuletused::writeLetters(TMkGenValik valik, const QDate& kuup, int* resMkHeadId) {
    zq::db::QueryDataSet& ds = *m_quOtsiLResProbl;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    zq::db::Query gen(trLResMk(),
                      QStringLiteral("select RES_MK_HEAD_ID from RES_GEN_PART_MK(:PART_ID, :KUUPAEV_SEISUGA, "
                                     ":VAL_KOOD, :RES_MK_LIIGID_ID, :L_DOK_HEAD_ID_MK, :VAL_1, :VAL_2)"));
    int count = 0, first = 0;
    bool skipNoKind = false, asked = false;
    QString prevKind, tehLiik, artId, tekstArvel;
    bool kuluarve = false;
    if (valik == TMkGenValik::KoostaKoik)
        ds.first();
    try {
        while (!ds.eof() && !ds.isEmpty()) {
            const QString nimi = str(ds, "PART_NIMI");
            const QString kind = str(ds, "UUS_MK_LIIK_ID_USE").trimmed();
            bool skip = false;
            if (IsMkValistatud()) {
                skip = true;
                // A run over all rows passes excluded partners silently; only a request for this
                // one letter is told why nothing was written.
                if (valik == TMkGenValik::Koosta) {
                    // IsMkValistatud does not say whether the user or the debt state excluded the
                    // partner, so the state is looked at again. Where both did, the message about
                    // the state is shown.
                    const bool stateForbids =
                        !str(ds, "VOLA_SEIS_KOOD").trimmed().isEmpty() &&
                        ds.value(QStringLiteral("VS_SAAB_MEENUTUSKIRJU")).toInt() == 0 &&
                        !ds.value(QStringLiteral("VS_SAAB_MEENUTUSKIRJU")).isNull();
                    dialogs.ShowMessage(zq::util::MessageKind::Information,
                                        nimi + QLatin1Char('\n') +
                                            (stateForbids ? _("Partnerile määratud võlaseisund ei näe ette "
                                                              "meenutuskirjade saatmist!")
                                                          : _("Partner on hetkel välistatud!")),
                                        QString());
                }
            } else if (kind.isEmpty()) {
                skip = true;
                // One answer serves the whole run: Ok passes over this partner and later ones
                // without a kind, Cancel ends the run and keeps the letters already written.
                if (!asked) {
                    asked = true;
                    zq::util::DialogQuestion q;
                    q.buttons = zq::util::DialogButtons::OkCancel;
                    q.caption = _("Kinnita");
                    q.icon = zq::util::MessageKind::Warning;
                    q.defaultAnswer = zq::util::DialogAnswer::Ok;
                    q.text = nimi + QLatin1Char('\n') + _("Meenutuskirja liik on määramata.") +
                             QLatin1Char(' ') + _("Jätame sellised partnerid vahele?");
                    skipNoKind = dialogs.Ask(q) == zq::util::DialogAnswer::Ok;
                    if (!skipNoKind)
                        break;
                }
            }
            if (!skip) {
                // Each letter is kept on its own: a failing one leaves the
                // letters before it written.
                zq::db::RetainingScope letter(trLResMk());
                // Neighbouring rows of one kind share the settings read for the first of them.
                // prevKind starts empty and kind cannot be empty here, so the first letter always
                // reads them.
                if (kind != prevKind) {
                    tehLiik = artId = tekstArvel = QString();
                    QString tekstArvel2;
                    kuluarve =
                        m_otsija.GetResMkLiik(kind, &trLResMk(), tehLiik, artId, tekstArvel, tekstArvel2);
                    prevKind = kind;
                }
                const int partId = ds.value(QStringLiteral("PART_ID")).toInt();
                const QString valKood = str(ds, "VAL_KOOD").trimmed();
                // The invoice has to come before the letter, because the procedure takes its id. A
                // kind that bills no fee gives 0, which is passed on below as NULL.
                const int kuludok =
                    kuluarve ? CreateMkKuludok(tehLiik, partId, QString(), tekstArvel, artId, valKood) : 0;
                gen.setParam(QStringLiteral("PART_ID"), partId);
                gen.setParam(QStringLiteral("KUUPAEV_SEISUGA"), kuup);
                gen.setParam(QStringLiteral("VAL_KOOD"), valKood);
                gen.setParam(QStringLiteral("RES_MK_LIIGID_ID"), kind);
                gen.setParam(QStringLiteral("L_DOK_HEAD_ID_MK"),
                             kuludok > 0 ? QVariant(kuludok) : QVariant());
                gen.setParam(QStringLiteral("VAL_1"), m_val1);
                gen.setParam(QStringLiteral("VAL_2"), m_val2);
                gen.open();
                const int id = gen.next() ? gen.value(0).toInt() : 0;
                gen.close();
                if (first == 0)
                    first = id;
                letter.commit();
                // Counted only after the commit, so a letter that failed is not in the result.
                ++count;
            }
            // Stops after the one row even when it was passed over.
            if (valik == TMkGenValik::Koosta)
                break;
            ds.next();
        }
    } catch (const zq::util::EZQError& e) {
        // An error ends the run here with its message, and the count reached so far is still
        // returned. Exceptions of other types go on to the caller.
        dialogs.ShowMessage(zq::util::MessageKind::Error, e.message(), QString());
    }
    // An id is handed out only for a single letter: after three letters the caller gets the count
    // 3 and the id 0.
    if (resMkHeadId)
        *resMkHeadId = count == 1 ? first : 0;
    return count;
}

namespace {

// A type whose screen form leaves the price column out still bills the fee
// at the item's sales price for the partner, as the database prices it.
void setKuluHind(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, int partId,
                 const QString& valKood) {
    zq::db::Query q(
        engine.trKanne(),
        QStringLiteral("SELECT HIND FROM ART_MYYGI_HIND(:ART_ID, :PART_ID, :VAL_KOOD, CURRENT_DATE, 1, "
                       "NULL, NULL, NULL, NULL)"));
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.setParam(QStringLiteral("VAL_KOOD"), valKood);
    q.open();
    // No row, a null and an unreadable price all become zero, and zero is refused below, so no fee
    // invoice goes out without an amount.
    const zq::Decimal hind =
        q.next() ? zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()) : zq::Decimal();
    q.close();
    if (hind.isZero())
        throw zq::util::EZQError(_("Kuluarve artiklil %1 puudub müügihind").arg(artId));
    zq::db::QueryDataSet& rows = engine.quLDokRead();
    // CreateMkKuludok has set the quantity to 1, so price and row total are the same amount.
    rows.fieldByName(QStringLiteral("HIND_VAL")).setText(hind.toString());
    rows.fieldByName(QStringLiteral("KOKKU_VAL")).setText(hind.toString());
}

} // namespace

// Makes and posts an invoice with a single row, using an engine of its own for each call, and
// returns the document's id. A failure is raised again after the clean-up, so writeLetters does
// not go on to write the letter.
int TdmLResMeeldetuletused::CreateMkKuludok(const QString& tehLiikKood, int partId,
                                            const QString& /*tekstArvel2*/, const QString& tekstArvel,
                                            const QString& artId, const QString& valKood) {
    if (!m_engines)
        throw zq::util::EZQError(_("Kuluarve koostamine pole selles programmis võimalik"));
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine = m_engines->MakeLDokEngine();
    // The fee is billed at the item's sales price, whatever the user's
    // preference for typed rows.
    engine->ArtMuutOtsiHind = true;
    int id = 0;
    try {
        id = engine->NewDok(tehLiikKood.trimmed(), QString());
        zq::db::QueryDataSet& head = engine->quLDokHead();
        // The head is put into edit only if NewDok has not left it there already.
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate::currentDate());
        head.setValue(QStringLiteral("PART_ID"), partId);
        head.setValue(QStringLiteral("VAL_KOOD"), valKood);
        if (!tekstArvel.trimmed().isEmpty())
            head.setValue(QStringLiteral("SELGITUS"), tekstArvel);
        head.post();
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), artId);
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("1"));
        // A price already on the row is kept; only a zero one is looked up.
        if (rows.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().isZero())
            setKuluHind(*engine, artId, partId, valKood);
        rows.post();
        // A locked period refuses the fee invoice, and with it the letter.
        engine->CheckDocPeriodLock();
        // A refusal comes back as a code other than 0. Raising it with the engine's own text sends
        // it through the same clean-up as every other failure.
        const int rc = engine->PostDok();
        if (rc != 0)
            throw zq::util::EZQError(_("Kuluarve kinnitamine ei õnnestunud: ") + engine->ResultMessage(rc));
        return id;
    } catch (...) {
        // NewDok itself may have failed, and then there is no open document to cancel.
        if (engine->GetOpenHeadId() > 0 && engine->Editing())
            engine->CancelEdit();
        throw;
    }
}

// Gives the module's own dataset, open on the invoice, or null when the query finds no row. The
// caller must not delete it, and the next call closes it and fills it anew.
zq::db::QueryDataSet* TdmLResMeeldetuletused::OpenLDokForPrint(int lDokHeadId) {
    zq::db::QueryDataSet& ds = *m_quLDokDataForPrint;
    ds.close();
    ds.setTransaction(&trLResMk());
    ds.setParam(QStringLiteral("L_DOK_HEAD_ID"), lDokHeadId);
    ds.open();
    if (ds.isEmpty()) {
        ds.close();
        return nullptr;
    }
    return &ds;
}

} // namespace zq::warehouse
