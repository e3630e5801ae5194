/*
 * Runs one of several searches for inconsistent entries and hands back the entry number of the
 * chosen row. SetKind has to come first, since the statement, title and date range depend on the
 * kind. BuildSelectSQL asks for dates where the kind needs them and stores those the query will
 * use, BindSearchParams passes them on, and AfterQueryOpen sets up the columns. The rows live in a
 * dataset of the data module, which the destructor closes. FindHaigedKanded runs the whole
 * sequence, and the installed picker wraps it for look-ups.
 */
#include "finance/desktop_ui/fmhaigedkanded.h"

#include "posting/desktop/haigedkanded_query.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmbaaskuupvahe.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::finance {

TfmHaigedKanded::TfmHaigedKanded(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, bool browse, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, 1)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmHaigedKanded"));
    setWindowTitle(_("Haiged kanded"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (Panel1)
        Panel1->hide();
    DataSource1->setDataSet(&m_dm.quHaigedKanded());
    SetupEditButtons();
}

TfmHaigedKanded::~TfmHaigedKanded() {
    m_dm.quHaigedKanded().close();
    DataSource1->setDataSet(nullptr);
}

void TfmHaigedKanded::SetKind(int kind, QCheckBox* datePreference) {
    // Fetched before any member changes, so a kind that raises leaves the window as it was.
    const posting::TKindInfo& k = posting::haigedKandedKind(kind);
    m_kind = kind;
    setWindowTitle(_(k.title));
    m_kuupKey = QString::fromLatin1(k.kuupKey);
    m_defaultStart = QString::fromLatin1(k.defaultStart);
    m_datePreference = datePreference;
    // m_datePreference has already been repointed, so dropping the previous box leaves no pointer
    // to it.
    m_ownDatePreference.reset();
    // Whether the dates are remembered follows the program's preference
    // when the caller hands in no box of its own.
    if (!datePreference && *k.datePreference) {
        m_ownDatePreference = std::make_unique<QCheckBox>();
        m_ownDatePreference->setChecked(
            m_dm.Preferences().CheckedPreference(QString::fromLatin1(k.datePreference), false));
        m_datePreference = m_ownDatePreference.get();
    }
}

void TfmHaigedKanded::SetupEditButtons() {
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
}

void TfmHaigedKanded::BuildSelectSQL(QStringList& statementLines) {
    // The result is unused; the call serves to raise for a kind that was never set, before a date
    // window opens.
    posting::haigedKandedKind(m_kind);
    QDate algus, lopp;
    // Kind 1 is searched without dates, so both stay invalid going into the query.
    if (m_kind != 1) {
        zq::ui::TfmBaasKuupVahe dates(this, 0, m_datePreference, m_kuupKey, m_defaultStart);
        dates.ShowCancel(true);
        // Cancel does not stop the search: it runs with the dates shown.
        dates.exec();
        algus = dates.GetAlgusKuupaev();
        lopp = dates.GetLopuKuupaev();
    }
    const posting::THaigedKandedQuery q = posting::haigedKandedQuery(m_kind, algus, lopp);
    // The dates are taken from the query's answer and not from the window, so what is bound goes
    // with the statement text.
    m_algus = q.algus;
    m_lopp = q.lopp;
    statementLines << q.sql;
}

void TfmHaigedKanded::BindSearchParams(zq::db::QueryDataSet& query) {
    // A statement may lack either parameter, so each is bound only if it is named. An invalid date
    // is bound as null.
    const QStringList names = query.paramNames();
    if (names.contains(QStringLiteral("ALGUS")))
        query.setParam(QStringLiteral("ALGUS"), m_algus.isValid() ? QVariant(m_algus) : QVariant());
    if (names.contains(QStringLiteral("LOPP")))
        query.setParam(QStringLiteral("LOPP"), m_lopp.isValid() ? QVariant(m_lopp) : QVariant());
}

void TfmHaigedKanded::AfterQueryOpen() {
    zq::db::DataSet& ds = m_dm.quHaigedKanded();
    zq::db::FieldCaptions columns = {
        {"KANDE_NR", "Kande nr"}, {"DOK_TEG_NR", "Dok. nr"}, {"DOK_TEG_NIMI", "Dokument"}};
    if (m_kind == 3 || m_kind == 4)
        columns.push_back({"DOK_KUUP", "Dok. kuupäev"});
    columns.push_back({"DOK_TYYP", "Dok. tüüp"});
    columns.push_back({"TEH_LIIK", "Tehinguliik"});
    if (m_kind == 4) {
        columns.push_back({"STATE", "Dok. seisund"});
        // The entry's state by its name, as the entry window shows it.
        if (zq::db::Field* state = ds.findField(QStringLiteral("STATE")))
            state->onGetText = [](zq::db::Field& f, QString& text, bool) {
                text = f.isNull() ? QString() : zq::journal::TdmKanne::stateText(f.asInteger(), 0);
            };
    }
    zq::db::showGridColumns(ds, columns);
    // Widths go by position, which works because the first three columns are the same for each
    // kind; the optional ones are added after them.
    const int widths[] = {70, 95, 193};
    for (int i = 0; i < 3; ++i)
        DBGrid1->setColumnWidth(i, widths[i]);
}

void TfmHaigedKanded::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultText = ds->value(QStringLiteral("KANDE_NR")).toString().trimmed();
    // A text that is no number gives 0, which FindHaigedKanded treats like no choice.
    Result = ResultText.toInt();
    ResultKey = ResultText;
}

int FindHaigedKanded(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::db::Transaction& trans, int kind) {
    TfmHaigedKanded list(services, dm, nullptr, false, &trans);
    list.SetKind(kind);
    list.AfterConstruction();
    list.RunQuery(false);
    if (list.exec() != QDialog::Accepted || list.Result <= 0)
        return -1;
    return list.Result;
}

// Both otsija and services are captured by reference, so they must live as long as the picker can
// be called.
void installHaigedKandedPicker(zq::lookup::TdmOtsija& otsija, zq::ui::TWindowServices& services) {
    otsija.setPicker(QStringLiteral("FindHaigedKanded"),
                     [&otsija, &services](zq::ui::LookupRequest& request, const QString& argument) {
                         zq::db::Transaction& tr =
                             request.transaction ? *request.transaction : otsija.MainData().trBaasAndmed();
                         // The picker's argument is the kind as text: "3" opens kind 3, while a
                         // text that is no number becomes 0 and makes SetKind raise. No choice
                         // comes back as an empty string.
                         const int nr = FindHaigedKanded(services, otsija.MainData(), tr, argument.toInt());
                         return nr > 0 ? QString::number(nr) : QString();
                     });
}

} // namespace zq::finance
