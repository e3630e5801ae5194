/*
 * Supplies the posting machinery of the base class with the values of one vacation-pay provision
 * and writes the resulting entry's id back to it. KonteeriEraldised chooses the provisions, and
 * konteeriJooksev checks the period locks, calls Konteeri and stores the id. The overrides read
 * the current row of quPuhkTasuErald, so the cursor of that shared dataset decides whose values
 * are posted. FirstInTable and NextInTable keep m_readKaimas, which tells GetExtVar whether a bare
 * name is looked up in the provision's rows first.
 */
#include "payroll/calc/puhktasueraldkonteering.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/module_id.h"
#include "core/util/vardata.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/lookup/otsija.h"

namespace zq::payroll {

namespace {

// Both names are compared with upper-cased text, so they must be written in capitals here.
const QString kRida = QStringLiteral("RIDA");
const QString kPais = QStringLiteral("HEADER_GROUP");

// A field's value into the variable; an empty field gives an empty value of
// the field's kind.
bool setField(zq::autopost::ContInpVar& var, zq::db::DataSet& ds, const QString& name) {
    // False means only that this dataset has no such field, so the caller may try its next source.
    // A field that exists but is empty returns true and ends the search.
    if (!ds.isActive())
        return false;
    const zq::db::Field* f = ds.findField(name);
    if (!f)
        return false;
    const QVariant v = f->value();
    // A null QVariant still reports its type, which is why each case can choose an empty value of
    // its own kind.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        if (v.isNull())
            var.Assign(zq::util::VarData(zq::util::VarData::Date));
        else
            var.SetAsDateTime(v.toDateTime());
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        if (v.isNull())
            var.Assign(zq::util::VarData(zq::util::VarData::Int));
        else
            var.SetAsInt(v.toLongLong());
        return true;
    // Text of blanks only counts as empty, and other text loses its outer blanks: "  AB " arrives
    // as "AB".
    case QMetaType::QString:
        if (v.toString().trimmed().isEmpty())
            var.Assign(zq::util::VarData(zq::util::VarData::String));
        else
            var.SetAsString(v.toString().trimmed());
        return true;
    default:
        break;
    }
    if (const auto d = zq::Decimal::fromVariant(v)) {
        var.SetAsDouble(d->toDouble());
        return true;
    }
    if (v.isNull()) {
        var.Assign(zq::util::VarData(zq::util::VarData::Double));
        return true;
    }
    var.SetAsDouble(v.toDouble());
    return true;
}

} // namespace

TdmPuhkTasuEraldisKonteering::TdmPuhkTasuEraldisKonteering(zq::ledger::TdmZQMainData& dmZQMainData,
                                                           TdmTooPalkFirma& palk,
                                                           dokseaded::TPalgaDokSeaded& dokSeaded,
                                                           QObject* owner)
    : TdmPalgaDokBaas(dmZQMainData, owner)
    , m_palk(palk)
    , m_dokSeaded(dokSeaded) {
    DokLiik = int(dokseaded::TPalgaDokSeaded::TDokLiik::PuhkTasuEraldis);
    KandeParitolu = 55;
}

TdmPuhkTasuEraldisKonteering::~TdmPuhkTasuEraldisKonteering() = default;

int TdmPuhkTasuEraldisKonteering::GetIsikId() const {
    return m_palk.quPuhkTasuErald().value(QStringLiteral("I_K_ID")).toInt();
}

// The name is ignored: every constant takes the same date, so konteeriJooksev can pass an empty
// name to get the posting date.
QDate TdmPuhkTasuEraldisKonteering::GetKonstKuupaev(const QString&) {
    return m_palk.quPuhkTasuErald().value(QStringLiteral("P_PER_LOPP")).toDate();
}

QString TdmPuhkTasuEraldisKonteering::GetDokValuuta() {
    return m_palk.quPuhkTasuErald().value(QStringLiteral("VAL_KOOD")).toString().trimmed();
}

// The success flag is not looked at here, because KonteeriEraldised makes the same call first and
// posts nothing when it fails.
QString TdmPuhkTasuEraldisKonteering::GetTehLiik() {
    QString tehLiik;
    m_dokSeaded.GetPuhkTasuEraldTehLiik(tehLiik, false);
    return tehLiik.trimmed();
}

// The sources are asked in a fixed order and the first that knows the name wins, even with an
// empty value: row, provision, prefixed field, person's text, person's number, payroll variable.
// False is returned when none of them knows it.
bool TdmPuhkTasuEraldisKonteering::GetExtVar(zq::autopost::ContInpVar& var) {
    zq::db::QueryDataSet& pais = m_palk.quPuhkTasuErald();
    zq::db::QueryDataSet& read = m_palk.quPuhkTasuEraldRead();
    const QString name = var.name().toUpper();
    // While the rows are walked, a row's field wins over the provision's of
    // the same name (both have the amounts).
    if (m_readKaimas && setField(var, read, name))
        return true;
    if (setField(var, pais, name))
        return true;
    // A prefix picks the dataset whether or not the rows are being walked: "RIDA_VAL_KOOD" drops
    // five characters and reads VAL_KOOD from the rows. The search ends here for such a name, so
    // an unknown field after a prefix never reaches the person variables.
    for (const auto& [grupp, ds] : {std::pair{kRida, &read}, std::pair{kPais, &pais}})
        if (name.startsWith(grupp + u'_'))
            return setField(var, *ds, name.mid(grupp.size() + 1));

    const int iKId = GetIsikId();
    const QDate lopp = GetKonstKuupaev(name);
    const QDate algus = pais.value(QStringLiteral("P_PER_ALGUS")).toDate();
    QString tekst;
    if (m_palk.IsikuAndmed().GetIsikuTekstMuutuja(name, iKId, m_isikuAndmed, lopp, tekst)) {
        if (tekst.isEmpty())
            var.Assign(zq::util::VarData(zq::util::VarData::String));
        else
            var.SetAsString(tekst);
        return true;
    }
    // The person's values over the provision's period first (the
    // incapacity share and what follows from it are the period's), then the
    // payroll constants and tax rates of the documents.
    double v = 0;
    bool leitud =
        m_palk.IsikuAndmed().GetIsikuMuutuja(name, iKId, m_isikuAndmed, lopp, algus, algus, lopp, v);
    if (!leitud)
        v = GetVariable(name, leitud);
    if (!leitud)
        return false;
    var.SetAsDouble(v);
    return true;
}

// The provision counts as a table of one row, so for it only the presence of data is reported and
// the cursor stays put; moving it would change the provision being posted. Any other name than the
// rows' clears m_readKaimas and gives false.
bool TdmPuhkTasuEraldisKonteering::FirstInTable(const QString& table) {
    const QString t = table.toUpper();
    if (t.isEmpty() || t == kPais)
        return !m_palk.quPuhkTasuErald().isEmpty();
    zq::db::QueryDataSet& read = m_palk.quPuhkTasuEraldRead();
    m_readKaimas = t == kRida && read.isActive() && !read.isEmpty();
    if (m_readKaimas)
        read.first();
    return m_readKaimas;
}

// With two rows, FirstInTable and the first call here give true and the second call gives false.
// Passing the last row also clears m_readKaimas, so bare names are read from the provision again.
bool TdmPuhkTasuEraldisKonteering::NextInTable(const QString& table) {
    const QString t = table.toUpper();
    if (t != kRida || !m_readKaimas)
        return false;
    zq::db::QueryDataSet& read = m_palk.quPuhkTasuEraldRead();
    read.next();
    m_readKaimas = !read.eof();
    return m_readKaimas;
}

// AND binds tighter than OR, so the NOT EXISTS part applies only to provisions that have an entry.
// The entry is matched by KANDE_NR and not by HEAD_ID, so a later version under the same number
// counts too. A version made at the very moment of LAST_MOD is new enough, because the comparison
// is >=.
QString TdmPuhkTasuEraldisKonteering::VajaKonteeridaTingimus() {
    return QStringLiteral("(PTE.KANDE_HEAD_ID IS NULL OR PTE.KANDE_HEAD_ID > 0 AND NOT EXISTS (SELECT 1 FROM "
                          "KANDE_HEAD KV WHERE KV.KANDE_NR = (SELECT KH.KANDE_NR FROM KANDE_HEAD KH WHERE "
                          "KH.HEAD_ID = PTE.KANDE_HEAD_ID) AND KV.STATE = 0 AND KV.MADE >= PTE.LAST_MOD))");
}

int TdmPuhkTasuEraldisKonteering::KonteeriEraldised(bool koik, bool uuesti) {
    QString tehLiik;
    if (!m_dokSeaded.GetPuhkTasuEraldTehLiik(tehLiik, true))
        return 0;
    zq::db::QueryDataSet& pais = m_palk.quPuhkTasuErald();
    if (!pais.isActive() || pais.isEmpty())
        return 0;
    int tehtud = 0;
    // The current provision is posted without moving the cursor.
    if (!koik)
        return konteeriJooksev(uuesti) ? 1 : 0;
    // The walk moves the dataset's own cursor, since the overrides read from it, and leaves it at
    // the end. Provisions that were passed over are not counted: of three, one already posted and
    // uuesti false, the result is 2.
    for (pais.first(); !pais.eof(); pais.next())
        if (konteeriJooksev(uuesti))
            ++tehtud;
    return tehtud;
}

bool TdmPuhkTasuEraldisKonteering::konteeriJooksev(bool uuesti) {
    zq::db::QueryDataSet& pais = m_palk.quPuhkTasuErald();
    const QVariant olemas = pais.value(QStringLiteral("KANDE_HEAD_ID"));
    TKontKandeInfo info;
    if (!olemas.isNull() && olemas.toInt() > 0) {
        zq::lookup::TdmOtsija otsija(MainData(), zq::lookup::TdmOtsija::Program::Payroll);
        GetKandeInfo(otsija.FindKandeHeadByID(olemas.toInt()), info);
    }
    // What counts as already posted is the entry that was looked up, not the bare id in the
    // provision.
    if (info.id > 0 && !uuesti)
        return false;
    // The entry is dated at the period's end; an entry posted before keeps
    // its own dates. A lock that cannot be read refuses as a closed period
    // does.
    MainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, GetKonstKuupaev(QString()));
    // The old entry's own dates can lie in other periods than the provision's end, so they are
    // checked as well. All checks come before Konteeri, so that a closed period stops the run
    // before anything is posted.
    if (info.id > 0) {
        MainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, info.kandeKuup);
        MainData().periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, info.dokKuup);
    }
    const int uusId = Konteeri(info);
    // The entry's id is the posting's to write, never the user's: the field
    // is opened for this write only.
    zq::db::Field& kanne = pais.fieldByName(QStringLiteral("KANDE_HEAD_ID"));
    const bool ainultLugemiseks = kanne.isReadOnly();
    kanne.setReadOnly(false);
    // The destructor puts the read-only mark back on every way out, also when edit, setValue or
    // post throws.
    struct Taasta {
        zq::db::Field& f;
        bool ro;
        ~Taasta() { f.setReadOnly(ro); }
    } taasta{kanne, ainultLugemiseks};
    pais.edit();
    kanne.setValue(uusId);
    pais.post();
    return true;
}

} // namespace zq::payroll
