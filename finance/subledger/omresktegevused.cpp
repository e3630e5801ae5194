// The collection problems of the current problem partner and the actions of
// the current problem: reading them by the window's choices, "Kogu uued",
// finishing a problem, the planner and doer stamps; and the links to the
// two windows the module shows its data in.
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "finance/subledger/omreskmitukontot.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>

namespace zq::subledger {

namespace {

using zq::db::FieldKind;
using zq::db::FieldType;

// The constant runs on past the column list through FROM and WHERE, so users put SELECT in front
// and may append only further AND conditions or an ORDER BY.
const QString kTegevusteVeerud = QStringLiteral(
    "KOMMENT_1, KOMMENT_2, LAEK_PROB_ID, LAEK_TEG_ID, ON_ESMANE, PLANEERIS, PLANEERITUD_AEG, TEOSTAS, "
    "TEOSTATUD_AEG FROM LAEKUMISTE_TEGEVUSED where LAEK_PROB_ID = :LAEK_PROB_ID");

// These two names are not table columns. tegevusedCalcFields fills them from the codes in
// PLANEERIS and TEOSTAS, and they stay out of the update column list.
void setupTegevused(zq::db::QueryDataSet& ds) {
    ds.addField(QStringLiteral("PLANEERIS_NIMI"), FieldType::VarChar, 110, FieldKind::Calculated);
    ds.addField(QStringLiteral("TEOSTAS_NIMI"), FieldType::VarChar, 110, FieldKind::Calculated);
}

void tegevusedAfterOpen(zq::db::DataSet& ds) {
    zq::db::setDisplayLabels(ds, {{"PLANEERITUD_AEG", "Planeeritud"},
                                  {"TEOSTATUD_AEG", "Tehtud"},
                                  {"PLANEERIS_NIMI", "Planeeris"},
                                  {"TEOSTAS_NIMI", "Tegi"}});
    // Hidden columns are still fetched, because the code needs them: the keys for posting and
    // locating, the two user codes for the calculated names.
    for (const char* hidden :
         {"LAEK_TEG_ID", "LAEK_PROB_ID", "PLANEERIS", "TEOSTAS", "KOMMENT_2", "ON_ESMANE"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(hidden)))
            f->setVisible(false);
    if (zq::db::Field* f = ds.findField(QStringLiteral("LAEK_PROB_ID")))
        f->setRequired(true);
}

// The action rows by the choice: done, undone, all, or the newest one.
QString tegevusteSql(int valik) {
    QStringList s;
    // Choice 3 starts with "SELECT FIRST 1 KOMMENT_1, ..."; the other choices leave the prefix
    // empty and read every action of the problem that passes the condition below.
    s << QStringLiteral("SELECT ") + (valik == 3 ? QStringLiteral("FIRST 1") : QString()) + QLatin1Char(' ') +
             kTegevusteVeerud;
    switch (valik) {
    case 0:
        s << QStringLiteral(" AND TEOSTATUD_AEG IS NOT NULL");
        break;
    case 1:
        s << QStringLiteral(" AND TEOSTATUD_AEG IS NULL");
        break;
    case 2:
        break;
    case 3:
        // FIRST 1 is applied after the sort, so descending ids make it the action with the highest
        // LAEK_TEG_ID: of 4, 7 and 9 only 9 is read.
        s << QStringLiteral("ORDER BY LAEK_TEG_ID DESC");
        break;
    default:
        throw zq::util::EZQError(QStringLiteral("Ootamatu TegevuseValik väärtus"));
    }
    return s.join(QLatin1Char('\n'));
}

} // namespace

// The datasets are wired here but not opened. quProbleemid and quUuedProbleemid start with no
// statement: BuildProbleemidSql and KoguUuedProbleemid supply theirs before opening.
// m_dsProbleemid has to exist before the action datasets, which take it as their master.
void TdmOMReskMitukontot::createProblemDataSets() {
    zq::db::Transaction& tr = *m_trAruanne;
    m_quProbleemid = std::make_unique<zq::db::QueryDataSet>(tr, QString());
    m_quProbleemid->setObjectName(QStringLiteral("quProbleemid"));
    // Every column but the direction, which only "Kogu uued" writes.
    m_quProbleemid->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("LAEKUMISE_PROBLEEMID"),
        QStringLiteral("LAEK_PROB_ID;KONTO_NR;ALLKONTO_NR;PROJEKT_ID;LEPING_ID;ALGATATUD;LOPETATUD;VAL_KOOD;"
                       "KAS_KOOD;KOMMENT;KOOSTOO_PART_ID"),
        QStringLiteral("LAEK_PROB_ID")));
    // A new problem gets its key from the generator at posting, so LAEK_PROB_ID is not to be
    // relied on while the new row is still being edited.
    m_quProbleemid->setGeneratorField({QStringLiteral("LAEK_PROB_ID"),
                                       QStringLiteral("GEN_LAEKUMISE_PROBLEEMID_ID"), 1,
                                       zq::db::GeneratorApply::OnPost});
    m_quProbleemid->afterOpen = [this](zq::db::DataSet& ds) { quProbleemidAfterOpen(ds); };
    // A problem edited in a window is stored at once, as its actions are:
    // left in the open transaction it would be lost with the module.
    m_quProbleemid->afterPost = [this](zq::db::DataSet&) { m_trAruanne->commitRetaining(); };
    m_dsProbleemid = std::make_unique<zq::db::DataSource>(m_quProbleemid.get());

    // This list shows all actions of the problem whatever the window's choice is. It is read-only,
    // so a change posted through quValitudTegevused reaches it only by reopening, which
    // reopenKoikTegevused does.
    m_quKoikTegevused = std::make_unique<zq::db::QueryDataSet>(
        tr, QStringLiteral("SELECT ") + kTegevusteVeerud + QStringLiteral("\nORDER BY LAEK_TEG_ID"));
    m_quKoikTegevused->setObjectName(QStringLiteral("quKoikTegevused"));
    m_quKoikTegevused->setReadOnly(true);
    // Choice 2 adds no condition, so the dataset has a usable statement even before a window has
    // given its choices.
    m_quValitudTegevused = std::make_unique<zq::db::QueryDataSet>(tr, tegevusteSql(2));
    m_quValitudTegevused->setObjectName(QStringLiteral("quValitudTegevused"));
    m_quValitudTegevused->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("LAEKUMISTE_TEGEVUSED"),
        QStringLiteral("LAEK_TEG_ID;LAEK_PROB_ID;PLANEERITUD_AEG;PLANEERIS;TEOSTATUD_AEG;TEOSTAS;KOMMENT_1;"
                       "KOMMENT_2;ON_ESMANE"),
        QStringLiteral("LAEK_TEG_ID")));
    m_quValitudTegevused->setGeneratorField({QStringLiteral("LAEK_TEG_ID"),
                                             QStringLiteral("GEN_LAEKUMISTE_TEGEVUSED_ID"), 1,
                                             zq::db::GeneratorApply::OnPost});
    for (zq::db::QueryDataSet* ds : {m_quKoikTegevused.get(), m_quValitudTegevused.get()}) {
        setupTegevused(*ds);
        // No setParam fills :LAEK_PROB_ID for these two lists; the value comes from the current
        // row of quProbleemid through the master source.
        ds->setMasterSource(m_dsProbleemid.get());
        // The date handlers are attached after each open, when the result's columns can be looked
        // up by name. Both lists must therefore select PLANEERITUD_AEG and TEOSTATUD_AEG.
        ds->afterOpen = [this](zq::db::DataSet& d) {
            tegevusedAfterOpen(d);
            for (const char* name : {"PLANEERITUD_AEG", "TEOSTATUD_AEG"})
                d.fieldByName(QString::fromLatin1(name)).onSetText =
                    [this](zq::db::Field& f, const QString& t) { OnDateFieldSetText(f, t); };
        };
        ds->onCalcFields = [this](zq::db::DataSet& d) { tegevusedCalcFields(d); };
    }
    // LAEK_PROB_ID is required but hidden from the user, so a new action must get it here from the
    // current problem.
    m_quValitudTegevused->onNewRecord = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("LAEK_PROB_ID"), m_quProbleemid->value(QStringLiteral("LAEK_PROB_ID")));
    };
    m_quValitudTegevused->afterPost = [this](zq::db::DataSet&) { quValitudTegevusedAfterPost(); };
    // The handler is copied, so afterPost has to be assigned before this line, and a later change
    // to afterPost would not reach afterDelete.
    m_quValitudTegevused->afterDelete = m_quValitudTegevused->afterPost;
    m_dsKoikTegevused = std::make_unique<zq::db::DataSource>(m_quKoikTegevused.get());
    m_dsValitudTegevused = std::make_unique<zq::db::DataSource>(m_quValitudTegevused.get());
    // Three signals lead to one handler. Only recordChanged names a field and can lead to a stamp;
    // the other two pass nullptr and just refresh the window's button. The data source is also the
    // context object, so the connections end with it.
    QObject::connect(m_dsValitudTegevused.get(), &zq::db::DataSource::recordChanged,
                     m_dsValitudTegevused.get(),
                     [this](zq::db::Field* field) { dsValitudTegevusedDataChange(field); });
    QObject::connect(m_dsValitudTegevused.get(), &zq::db::DataSource::scrolled, m_dsValitudTegevused.get(),
                     [this] { dsValitudTegevusedDataChange(nullptr); });
    QObject::connect(m_dsValitudTegevused.get(), &zq::db::DataSource::dataChanged, m_dsValitudTegevused.get(),
                     [this] { dsValitudTegevusedDataChange(nullptr); });

    m_quUuedProbleemid = std::make_unique<zq::db::QueryDataSet>(tr, QString());
    m_quUuedProbleemid->setObjectName(QStringLiteral("quUuedProbleemid"));
    m_quUuedProbleemid->setReadOnly(true);
    m_quUuedProbleemid->addField(QStringLiteral("VAL_KOOD"), FieldType::VarChar, 3, FieldKind::Calculated);
    // The gathered sums are all expressed in the base currency, so the currency column is filled
    // from m_baasValuuta instead of being read from the entries.
    m_quUuedProbleemid->onCalcFields = [this](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("VAL_KOOD"), m_baasValuuta);
    };
    m_dsUuedProbleemid = std::make_unique<zq::db::DataSource>(m_quUuedProbleemid.get());
    // The condition LAEK_PROB_ID = 0 is there to give the columns, not rows: KoguUuedProbleemid
    // opens this dataset empty and only appends to it. Unlike quProbleemid it writes SUUND, and it
    // has no afterPost that commits.
    m_quLisaProbleemid = std::make_unique<zq::db::QueryDataSet>(
        tr, QStringLiteral("SELECT ALLKONTO_NR, KAS_KOOD, KONTO_NR, LAEK_PROB_ID, LEPING_ID, PROJEKT_ID, "
                           "VAL_KOOD, SUUND, ALGATATUD FROM LAEKUMISE_PROBLEEMID WHERE LAEK_PROB_ID = 0"));
    m_quLisaProbleemid->setObjectName(QStringLiteral("quLisaProbleemid"));
    m_quLisaProbleemid->setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("LAEKUMISE_PROBLEEMID"),
        QStringLiteral(
            "ALLKONTO_NR;KAS_KOOD;KONTO_NR;LAEK_PROB_ID;LEPING_ID;PROJEKT_ID;VAL_KOOD;SUUND;ALGATATUD"),
        QStringLiteral("LAEK_PROB_ID"), zq::db::RefreshStatement::None));
    m_quLisaProbleemid->setGeneratorField({QStringLiteral("LAEK_PROB_ID"),
                                           QStringLiteral("GEN_LAEKUMISE_PROBLEEMID_ID"), 1,
                                           zq::db::GeneratorApply::OnPost});
}

// --- windows ---------------------------------------------------------------------

ReskVorm* ReskVormiTegijad::reskontraVorm(TdmOMReskMitukontot&) {
    throw zq::util::EZQError(QStringLiteral("TdmOMReskMitukontot::InnerTeeReskontraVorm"));
}

// The default maker builds no window; it throws with the name of the step, so a call without a
// proper maker is noticed at once.
ReskVorm* ReskVormiTegijad::probleemiVorm(TdmOMReskMitukontot&) {
    throw zq::util::EZQError(QStringLiteral("TdmOMReskMitukontot::InnerTeeProbleemiVorm"));
}

// Without m_tegijad a temporary default maker takes the call and throws, so a lacking maker ends
// in an EZQError and not in a null window.
ReskVorm* TdmOMReskMitukontot::InnerTeeReskontraVorm() {
    return m_tegijad ? m_tegijad->reskontraVorm(*this) : ReskVormiTegijad().reskontraVorm(*this);
}

ReskVorm* TdmOMReskMitukontot::InnerTeeProbleemiVorm() {
    return m_tegijad ? m_tegijad->probleemiVorm(*this) : ReskVormiTegijad().probleemiVorm(*this);
}

// The window is made at the first call and reused afterwards. A maker that returns null leaves the
// member null, and the result is then false.
bool TdmOMReskMitukontot::ShowReskontraVorm() {
    if (!m_reskontraVorm)
        SetReskontraVorm(InnerTeeReskontraVorm());
    return m_reskontraVorm != nullptr;
}

bool TdmOMReskMitukontot::ShowProbleemiVorm() {
    if (!m_probleemiVorm)
        SetProbleemiVorm(InnerTeeProbleemiVorm());
    if (!m_probleemiVorm)
        return false;
    // The data are read again at each successful call, also when the window was already there.
    // Without a window nothing is opened.
    OpenProbleemid(0);
    return true;
}

void TdmOMReskMitukontot::SetReskontraVorm(ReskVorm* w) {
    if (w == m_reskontraVorm)
        return;
    // The window let go may hold the last reference to this module.
    const std::shared_ptr<TdmOMReskMitukontot> self = weak_from_this().lock();
    ReskVorm* old = m_reskontraVorm;
    // The member changes before either window is told, so a call back into the module during
    // BindDataModule already sees the new window, and setting that same window again returns at
    // once.
    m_reskontraVorm = w;
    if (old)
        old->BindDataModule(nullptr);
    if (w)
        w->BindDataModule(this);
    windowsChanged();
}

void TdmOMReskMitukontot::SetProbleemiVorm(ReskVorm* w) {
    if (w == m_probleemiVorm)
        return;
    // Held until the method returns, because windowsChanged still uses the members after the old
    // window has let go. If no shared_ptr owns the module, lock() gives null and does not throw.
    const std::shared_ptr<TdmOMReskMitukontot> self = weak_from_this().lock();
    ReskVorm* old = m_probleemiVorm;
    m_probleemiVorm = w;
    if (old)
        old->BindDataModule(nullptr);
    if (w)
        w->BindDataModule(this);
    windowsChanged();
}

// Both setters end here. Once the choices are dropped, GetTegevuseValik throws, while
// BuildProbleemidSql leaves the action statement as it was.
void TdmOMReskMitukontot::windowsChanged() {
    if (!m_probleemiVorm) {
        // Without the credit-control window nothing reads its choices.
        m_valikud.reset();
    }
}

// --- problems and actions ----------------------------------------------------------

int TdmOMReskMitukontot::GetTegevuseValik() const {
    if (!m_valikud)
        throw zq::util::EZQError(QStringLiteral("Krediidikontrolli aken puudub"));
    const int valik = m_valikud->TegevuseValik;
    // The range is the same as the cases in tegevusteSql, so a wrong choice fails before any
    // statement is replaced. A new choice has to be added in both places.
    if (valik < 0 || valik > 3)
        throw zq::util::EZQError(QStringLiteral("Ootamatu TegevuseValik väärtus"));
    return valik;
}

// Mode 0 renews the partner block and the action statement, mode 1 only the partner block, mode 2
// only the action statement. The problem statement is built in any mode as long as its flag is not
// set.
void TdmOMReskMitukontot::BuildProbleemidSql(int mode) {
    if (mode == 0 || mode == 1)
        buildPartnerBlock();
    // One text serves all partners, because the partner enters through :ALLKONTO_NR. Moving to
    // another partner needs a new parameter value and a reopening, not a new statement.
    if (!m_probleemidBuilt) {
        m_quProbleemid->setSql(
            QStringLiteral(
                "SELECT ALGATATUD, ALLKONTO_NR, KAS_KOOD, KOMMENT, KONTO_NR, LAEK_PROB_ID, LEPING_ID, "
                "LOPETATUD, PROJEKT_ID, VAL_KOOD, KOOSTOO_PART_ID\n FROM LAEKUMISE_PROBLEEMID\n WHERE ") +
            ProbleemiKontodSql(QStringLiteral("LAEKUMISE_PROBLEEMID.KONTO_NR")) +
            QStringLiteral(" AND LAEKUMISE_PROBLEEMID.ALLKONTO_NR = :ALLKONTO_NR\nORDER BY LAEK_PROB_ID"));
        m_probleemidBuilt = true;
    }
    // The action choice is the window's; without one the list keeps the
    // statement it had.
    if ((mode == 0 || mode == 2) && m_valikud)
        m_quValitudTegevused->setSql(tegevusteSql(GetTegevuseValik()));
}

// Modes 0 and 1 read the partners, problems and actions again. Mode 2, once the problem statement
// is built, leaves the problem list open with its cursor in place and reads only the two action
// lists again, as a changed action choice requires.
void TdmOMReskMitukontot::OpenProbleemid(int mode) {
    if (mode < 2 || !m_probleemidBuilt) {
        m_partneridOpen = false;
        m_quProbleemid->close();
    }
    m_quKoikTegevused->close();
    m_quValitudTegevused->close();
    BuildProbleemidSql(mode);
    // The partners must be read before the problems, since setProblemsPartner takes the
    // sub-account number from m_partnerid.
    if (!m_partneridOpen)
        OpenProbleemsedPartnerid();
    if (!m_quProbleemid->isActive()) {
        setProblemsPartner();
        m_quProbleemid->open();
    }
    // The actions are opened last, because their problem id comes from the row on which
    // quProbleemid then stands.
    m_quKoikTegevused->open();
    m_quValitudTegevused->open();
}

// The problems follow the partner under the cursor; none: a number no
// sub-account has.
void TdmOMReskMitukontot::setProblemsPartner() {
    // With no partner under the cursor the parameter is null. In SQL a comparison with null is
    // never true, so the problem list comes out empty.
    const QVariant nr = m_partnerIndex >= 0 && m_partnerIndex < int(m_partnerid.size())
                            ? QVariant(m_partnerid[std::size_t(m_partnerIndex)].ALLKONTO_NR)
                            : QVariant();
    m_quProbleemid->setParam(QStringLiteral("ALLKONTO_NR"), nr);
}

void TdmOMReskMitukontot::quProbleemidAfterOpen(zq::db::DataSet& ds) {
    for (const char* name : {"ALGATATUD", "LOPETATUD"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->onSetText = [this](zq::db::Field& field, const QString& t) { OnDateFieldSetText(field, t); };
    if (zq::db::Field* f = ds.findField(QStringLiteral("KONTO_NR")))
        f->setRequired(true);
    if (zq::db::Field* f = ds.findField(QStringLiteral("ALLKONTO_NR")))
        f->setRequired(true);
}

// The problem and the action dates share this handler. Without main data, blank text such as "  "
// becomes null and other text is handed to the field as typed, leaving the conversion to the
// field.
void TdmOMReskMitukontot::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    if (m_mainData) {
        m_mainData->OnDateFieldSetText(field, text);
        return;
    }
    field.setValue(text.trimmed().isEmpty() ? QVariant() : QVariant(text));
}

// An empty code, or no main data to ask, gives an empty name; the code itself is not shown in its
// place.
void TdmOMReskMitukontot::tegevusedCalcFields(zq::db::DataSet& ds) {
    const auto nimi = [this, &ds](const char* kood) {
        const QString k = ds.value(QString::fromLatin1(kood)).toString().trimmed();
        return k.isEmpty() || !m_mainData ? QString() : m_mainData->GetKasutajaNimi(k);
    };
    ds.setValue(QStringLiteral("PLANEERIS_NIMI"), nimi("PLANEERIS"));
    ds.setValue(QStringLiteral("TEOSTAS_NIMI"), nimi("TEOSTAS"));
}

// A planned or done date stamps the user who set it; an emptied one
// empties the stamp.
void TdmOMReskMitukontot::dsValitudTegevusedDataChange(zq::db::Field* field) {
    zq::db::QueryDataSet& ds = *m_quValitudTegevused;
    // Stamps are set only during an edit, so moving the cursor never writes. Writing the stamp may
    // bring the handler back with PLANEERIS or TEOSTAS as the field; neither is a date field, so
    // no further stamp follows.
    if (field && ds.isEditing()) {
        const QString name = field->fieldName().toUpper();
        const QString stamp = name == QStringLiteral("PLANEERITUD_AEG") ? QStringLiteral("PLANEERIS")
                              : name == QStringLiteral("TEOSTATUD_AEG") ? QStringLiteral("TEOSTAS")
                                                                        : QString();
        if (!stamp.isEmpty()) {
            const QString kood = m_mainData ? m_mainData->GetKasKood() : QString();
            // When TEOSTATUD_AEG gets a date, TEOSTAS takes the current user's code; when the date
            // is cleared, TEOSTAS becomes null. Without a known user code the stamp is null even
            // with a date.
            ds.setValue(stamp, field->isNull() || kood.isEmpty() ? QVariant() : QVariant(kood));
        }
    }
    // While the application is shutting down the window is left alone, though data signals may
    // still arrive.
    if (m_probleemiVorm && !QCoreApplication::closingDown())
        m_probleemiVorm->UpdateTehtudButton();
}

// This runs after deletions too. The commit comes first, so the change is kept even if reading the
// full list again fails.
void TdmOMReskMitukontot::quValitudTegevusedAfterPost() {
    m_trAruanne->commitRetaining();
    reopenKoikTegevused();
}

void TdmOMReskMitukontot::reopenKoikTegevused() {
    zq::db::QueryDataSet& all = *m_quKoikTegevused;
    if (!all.isActive())
        return;
    // The place is kept by key and not by row number, because a posted or deleted action can shift
    // the rows. An empty list gives a null id, and no search follows.
    const QVariant current = all.isEmpty() ? QVariant() : all.value(QStringLiteral("LAEK_TEG_ID"));
    all.close();
    all.open();
    if (!current.isNull())
        all.locate(QStringLiteral("LAEK_TEG_ID"), current);
}

void TdmOMReskMitukontot::LopetaProbleem() {
    zq::db::QueryDataSet& p = *m_quProbleemid;
    if (!p.isActive() || p.isEmpty())
        return;
    // The deletion below goes by a separate query and not through these lists, so they are closed
    // first and read again at the end.
    m_quKoikTegevused->close();
    m_quValitudTegevused->close();
    const QVariant id = p.value(QStringLiteral("LAEK_PROB_ID"));
    try {
        p.edit();
        p.setValue(QStringLiteral("LOPETATUD"), QDate::currentDate());
        p.post();
        // Only actions without TEOSTATUD_AEG are removed; those already done stay with the problem
        // as its record.
        zq::db::Query del(*m_trAruanne,
                          QStringLiteral("delete   FROM LAEKUMISTE_TEGEVUSED where LAEK_PROB_ID = "
                                         ":LAEK_PROB_ID\nand TEOSTATUD_AEG IS NULL"));
        del.setParam(QStringLiteral("LAEK_PROB_ID"), id);
        del.execute();
        m_trAruanne->commitRetaining();
    } catch (...) {
        // Finished with its undone actions, or not at all.
        if (p.isEditing())
            p.cancel();
        m_trAruanne->rollbackRetaining();
        if (p.isActive()) {
            p.requery();
            p.locate(QStringLiteral("LAEK_PROB_ID"), id);
        }
        throw;
    }
    m_quKoikTegevused->open();
    m_quValitudTegevused->open();
}

void TdmOMReskMitukontot::KoguUuedProbleemid() {
    zq::db::QueryDataSet& uued = *m_quUuedProbleemid;
    zq::db::QueryDataSet& lisa = *m_quLisaProbleemid;
    uued.close();
    // The gathering is one operation: what was pending before is kept first,
    // so that a failure undoes only the gathering.
    zq::db::RetainingScope gathering(*m_trAruanne);
    m_trAruanne->commitRetaining();
    try {
        // The currency is looked up once and then reused. It must be known before uued opens, as
        // both the :BAAS_VAL parameter and the calculated VAL_KOOD use it.
        if (m_baasValuuta.isEmpty())
            m_baasValuuta = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
        // Every amount in the national currency of today, rounded to cents.
        const QString x = QStringLiteral("CURRENT_DATE");
        const QString d = zq::ledger::TdmZQMainData::EsitusSumSql(
            x, QStringLiteral("PVAL_KOOD"), QStringLiteral(":BAAS_VAL"), QStringLiteral("D_SUM"), true);
        const QString k = zq::ledger::TdmZQMainData::EsitusSumSql(
            x, QStringLiteral("PVAL_KOOD"), QStringLiteral(":BAAS_VAL"), QStringLiteral("K_SUM"), true);
        // Entries due before today are summed per account group and sub-account; one due today is
        // not yet counted. A pair is left out while it has an unfinished problem on any account of
        // the same group, so a second gathering does not open the same problem twice. A finished
        // problem does not hinder a new one.
        uued.setSql(
            QStringLiteral("SELECT KP1.AKG_ID, KANDE_READ.ALLKONTO_NR, ") + d + QStringLiteral(" AS D, ") +
            k +
            QStringLiteral(" AS K FROM KANDE_READ JOIN KONTOPLAAN KP1 ON KP1.KONTO_NR = KANDE_READ.KONTO_NR "
                           "WHERE ") +
            ProbleemiKontodSql(QStringLiteral("KANDE_READ.KONTO_NR")) +
            QStringLiteral(
                " AND KANDE_READ.STATE = 0  AND KANDE_READ.RES_KUUP<CURRENT_DATE AND NOT EXISTS(SELECT * "
                "FROM "
                "LAEKUMISE_PROBLEEMID JOIN KONTOPLAAN KP2 ON KP2.KONTO_NR = LAEKUMISE_PROBLEEMID.KONTO_NR "
                "WHERE "
                "LAEKUMISE_PROBLEEMID.ALLKONTO_NR = KANDE_READ.ALLKONTO_NR AND KP2.AKG_ID = KP1.AKG_ID AND "
                "LAEKUMISE_PROBLEEMID.LOPETATUD IS NULL) GROUP BY  KP1.AKG_ID, KANDE_READ.ALLKONTO_NR"));
        uued.setParam(QStringLiteral("BAAS_VAL"), m_baasValuuta);
        // The sums are per account group, but a problem is stored on one account. This query finds
        // an account of the group that has the sub-account; it is made once and run again for each
        // row.
        zq::db::Query konto(
            *m_trAruanne,
            QStringLiteral(
                " select ALLKONTOD.KONTO_NR from ALLKONTOD join KONTOPLAAN on KONTOPLAAN.KONTO_NR = "
                "ALLKONTOD.KONTO_NR where KONTOPLAAN.AKG_ID = :AKG_ID and ALLKONTOD.ALLKONTO_NR = "
                ":ALLKONTO_NR and ") +
                ProbleemiKontodSql(QStringLiteral("ALLKONTOD.KONTO_NR")));
        uued.open();
        lisa.openEmpty();
        const zq::Decimal piir = zq::Decimal::fromString(u"0.1");
        const QString kasKood = m_mainData ? m_mainData->GetKasKood() : QString();
        for (uued.first(); !uued.eof(); uued.next()) {
            // A side that yields no number counts as zero, so a pair with entries on one side only
            // is still compared.
            const zq::Decimal deebet =
                zq::Decimal::fromVariant(uued.value(QStringLiteral("D"))).value_or(zq::Decimal());
            const zq::Decimal kreedit =
                zq::Decimal::fromVariant(uued.value(QStringLiteral("K"))).value_or(zq::Decimal());
            const zq::Decimal vahe = deebet - kreedit;
            // The difference counts in either direction. Debit 100.05 against credit 100.00 leaves
            // 0.05 and is skipped; exactly 0.10 is kept, and so is 50 against 80, whose -30 is
            // compared as 30.
            if ((vahe.isNegative() ? -vahe : vahe) < piir)
                continue;
            const QVariant allkonto = uued.value(QStringLiteral("ALLKONTO_NR"));
            konto.close();
            konto.setParam(QStringLiteral("AKG_ID"), uued.value(QStringLiteral("AKG_ID")));
            konto.setParam(QStringLiteral("ALLKONTO_NR"), allkonto);
            konto.open();
            const QString kontoNr = konto.next() ? konto.value(0).toString().trimmed() : QString();
            // A sub-account without a matching account is reported and passed over; the remaining
            // rows are still gathered.
            if (kontoNr.isEmpty()) {
                zq::util::getUserDialogs().ShowMessage(
                    zq::util::MessageKind::Error,
                    QStringLiteral("Viga: Ei leia allkontot nr ") + allkonto.toString(), QString());
                continue;
            }
            // LOPETATUD is not among the columns written here, and the key comes from the
            // generator at posting.
            lisa.append();
            lisa.setValue(QStringLiteral("ALLKONTO_NR"), allkonto);
            lisa.setValue(QStringLiteral("KAS_KOOD"), kasKood.isEmpty() ? QVariant() : QVariant(kasKood));
            lisa.setValue(QStringLiteral("KONTO_NR"), kontoNr);
            lisa.setValue(QStringLiteral("VAL_KOOD"), m_baasValuuta);
            lisa.setValue(QStringLiteral("SUUND"), m_suund);
            // A problem opened now starts now.
            lisa.setValue(QStringLiteral("ALGATATUD"), QDate::currentDate());
            lisa.post();
        }
        // Posting to quLisaProbleemid does not commit by itself, so the new problems are kept
        // together at this point, after the last row.
        gathering.commit();
    } catch (...) {
        // The scope object stands outside the try block, so the unfinished row is cancelled and
        // both datasets are closed before it ends.
        if (lisa.isEditing())
            lisa.cancel();
        uued.close();
        lisa.close();
        throw;
    }
    // quProbleemid is not read again here; the new problems appear in it after OpenProbleemid with
    // mode 0 or 1.
    uued.close();
    lisa.close();
}

} // namespace zq::subledger
