/*
 * Builds a list window over the posting problems dataset: search controls above, two extra buttons
 * beside the inherited ones. A changed control only marks the search as changed; BuildSelectSQL
 * then turns the controls into a statement kept in m_select, and BindSearchParams fills the
 * query's parameters from that same object. AfterQueryOpen labels the columns of the opened
 * result. The two button handlers work on the dataset's current row, one writing to it and
 * committing, the other passing its entry to the host window.
 */
#include "finance/desktop_ui/fmkonterproblems.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/kanne_window_host.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/radio_row.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using zq::util::_;

namespace zq::finance {

TfmKonteerProblems::TfmKonteerProblems(zq::ui::TWindowServices& services, QWidget* owner,
                                       TKanneWindowHost* host)
    : zq::ui::TfmListTransBaas(services, owner)
    , m_host(host) {
    setObjectName(QStringLiteral("fmKonteerProblems"));
    setWindowTitle(_("Konteerimise probleemid"));
    // With a main data module of another type no dataset is attached here, which is why the
    // methods below test GetDataSet() before using it.
    if (auto* dm = dynamic_cast<zq::ledger::TdmZQMainData*>(services.dmMainData))
        DataSource1->setDataSet(&dm->quKonteerProblems());
    buildSearchPanel();
    buildButtons();
    resize(900, 480);
}

TfmKonteerProblems::~TfmKonteerProblems() = default;

void TfmKonteerProblems::buildSearchPanel() {
    auto* lbKuupaev = new QLabel(_("Kuupäev:"), Panel1);
    edKuupaev = new QLineEdit(Panel1);
    edKuupaev->setObjectName(QStringLiteral("edKuupaev"));
    lbKuupaev->setBuddy(edKuupaev);
    auto* lbUser = new QLabel(_("Kasutaja: "), Panel1);
    edUser = new QLineEdit(Panel1);
    edUser->setObjectName(QStringLiteral("edUser"));
    lbUser->setBuddy(edUser);
    // The order of the captions carries meaning: search() passes on the position of the checked
    // button, so "Probleemsed" is 0, "Korras" 1 and "Kõik" 2. Reordering them would change what
    // the statement builder receives.
    rgrNaitaOk = zq::ui::radioRow(Panel1, "rgrNaitaOk", _("Näita"),
                                  {_("Probleemsed"), _("Korras"), _("Kõik")}, 0, NaitaOkItems);
    rgrSorteeri = zq::ui::radioRow(Panel1, "rgrSorteeri", _("Sorteeri"), {_("Kuupäev"), _("Dokument")}, 0,
                                   SorteeriItems);
    addSearchControls({lbKuupaev, edKuupaev, lbUser, edUser, rgrNaitaOk, rgrSorteeri});
    // textChanged also fires when code sets the text, so a value put in by the program marks the
    // search as changed too. The radio buttons use clicked, which setChecked does not emit.
    connect(edKuupaev, &QLineEdit::textChanged, this, [this] { edUserChange(); });
    connect(edUser, &QLineEdit::textChanged, this, [this] { edUserChange(); });
    for (QRadioButton* b : NaitaOkItems + SorteeriItems)
        connect(b, &QRadioButton::clicked, this, [this] { edUserChange(); });
}

void TfmKonteerProblems::buildButtons() {
    // The cast is unchecked: Panel2 must have a QHBoxLayout by the time this runs.
    auto* row = static_cast<QHBoxLayout*>(Panel2->layout());
    btMargiOk = new QPushButton(_("Märgi ") + u'"' + _("Korras") + u'"', Panel2);
    btMargiOk->setObjectName(QStringLiteral("btMargiOk"));
    // In a dialog an auto-default button takes the Enter key while it has the focus; turning this
    // off keeps Enter from marking or opening a row by accident.
    btMargiOk->setAutoDefault(false);
    btAvaKanne = new QPushButton(_("Ava kanne"), Panel2);
    btAvaKanne->setObjectName(QStringLiteral("btAvaKanne"));
    btAvaKanne->setAutoDefault(false);
    // The new buttons follow btKustuta directly: if it stands at index 2, they go to 3 and 4. If
    // it is not in the row, indexOf gives -1 and they go to the front, at 0 and 1.
    const int at = row->indexOf(btKustuta);
    row->insertWidget(at + 1, btMargiOk);
    row->insertWidget(at + 2, btAvaKanne);
    zq::ui::connectGuarded(btMargiOk, &QPushButton::clicked, this, &TfmKonteerProblems::btMargiOkClick);
    zq::ui::connectGuarded(btAvaKanne, &QPushButton::clicked, this, &TfmKonteerProblems::btAvaKanneClick);
}

void TfmKonteerProblems::RegisterSaveControls() {
    zq::ui::TfmListTransBaas::RegisterSaveControls();
    // The string is the key of the saved value and the last argument its default, here empty. The
    // keys belong to the section that GetSaveSection names.
    AddSaveControl(rgrNaitaOk, QStringLiteral("IS_OK"), QString());
    AddSaveControl(edKuupaev, QStringLiteral("MADE"), QString());
    AddSaveControl(edUser, QStringLiteral("MADE_BY"), QString());
    AddSaveControl(rgrSorteeri, QStringLiteral("SORT"), QString());
}

void TfmKonteerProblems::SetupEditButtons() {
    // The base goes first, so whatever it sets on the two buttons is overridden below. Problems
    // are recorded by the posting and not typed in here, so adding and changing are both hidden
    // and disabled.
    zq::ui::TfmListTransBaas::SetupEditButtons();
    for (QPushButton* b : {btLias, btMuuda}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    SetButtonByMode(btMargiOk);
}

posting::TKonterProblemsSearch TfmKonteerProblems::search() const {
    posting::TKonterProblemsSearch s;
    s.naitaOk = zq::ui::checkedIndex(NaitaOkItems);
    s.kuupaev = edKuupaev->text();
    s.user = edUser->text();
    s.sorteeri = zq::ui::checkedIndex(SorteeriItems);
    // Without a main data module of the ledger's type, dateSeparators keeps its default and the
    // date text is passed on all the same.
    if (zq::maindata::TdmMainData* dm = Services().dmMainData)
        if (auto* zq = dynamic_cast<zq::ledger::TdmZQMainData*>(dm))
            s.dateSeparators = zq->Preferences().DateSeparators();
    return s;
}

void TfmKonteerProblems::BuildSelectSQL(QStringList& lines) {
    // The select is kept as a member because its parameter values are needed later, in
    // BindSearchParams. Statement and values thus come from one reading of the controls, even if
    // the user types in between.
    m_select = posting::konterProblemsSql(search());
    lines << m_select.lines;
}

void TfmKonteerProblems::BindSearchParams(zq::db::QueryDataSet& query) {
    // Relies on BuildSelectSQL having run for this search; otherwise the values would belong to an
    // earlier statement.
    zq::db::bindSearchParams(query, m_select);
}

void TfmKonteerProblems::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    static const std::pair<const char*, const char*> titles[] = {{"DOK_KLASS", "DokKlass"},
                                                                 {"DOK_NR", "DokNr"},
                                                                 {"DOK_ID", "DokID"},
                                                                 {"KANNE_ID", "KandeID"},
                                                                 {"DOK_TYYP_KOOD", "DokTüüp"},
                                                                 {"TEH_LIIK_KOOD", "TehLiik"},
                                                                 {"ERR_DESC", "VeaKirjeldus"},
                                                                 {"MADE", "Aeg"},
                                                                 {"MADE_BY", "Kasutaja"},
                                                                 {"IS_OK", "Korras"},
                                                                 {"OK_MADE", "KorrasMärkimAeg"},
                                                                 {"OK_MADE_BY", "KorrasMärkija"}};
    // Fields the result lacks are skipped. The titles are decoded as UTF-8 because some hold
    // letters such as "ü"; the field names are plain ASCII.
    for (const auto& [field, title] : titles)
        if (zq::db::Field* f = ds->findField(QLatin1String(field)))
            f->setDisplayLabel(QString::fromUtf8(title));
    // The key column is only hidden from the user and stays in the dataset.
    if (zq::db::Field* key = ds->findField(QStringLiteral("KONTER_PROB_ID")))
        key->setVisible(false);
}

void TfmKonteerProblems::edUserChange() {
    MarkSearchChanged();
}

void TfmKonteerProblems::btMargiOkClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // A row already marked is left alone, so a second click writes nothing. A null IS_OK reads as
    // 0 and counts as unresolved.
    if (ds->value(QStringLiteral("IS_OK")).toInt() != 0)
        return;
    ds->edit();
    ds->setValue(QStringLiteral("IS_OK"), 1);
    ds->post();
    // Committing with retaining makes the mark permanent but keeps the transaction's context, so
    // the open list need not be closed and read again.
    if (zq::db::Transaction* tr = GetTransaction())
        tr->commitRetaining();
}

void TfmKonteerProblems::btAvaKanneClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // A null KANNE_ID reads as 0, so a problem with no entry attached ends in the message below
    // rather than in an attempt to open entry 0.
    const int headId = ds->value(QStringLiteral("KANNE_ID")).toInt();
    if (headId <= 0) {
        zq::util::getUserDialogs().Info(_("Kanne pole teada"));
        return;
    }
    if (m_host)
        m_host->ShowKanne(headId, 0);
}

} // namespace zq::finance
