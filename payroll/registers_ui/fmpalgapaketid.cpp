/*
 * Shows pay packages with their formulas in a second grid, and edits a package through a window
 * that is itself a list of formulas. Both windows use the same two datasets, so the lower grid and
 * the formula list follow the same rows. ShowEditForm switches the browse mode for the time of the
 * edit. In the formula window the package name is bound separately from the rows, and nimiKirjesse
 * carries it into the package row before a formula is added or the window is accepted.
 */
#include "payroll/registers_ui/fmpalgapaketid.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgapvalem.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmPalgaPaketid::TfmPalgaPaketid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quPalgaPaketid(),
                        QStringLiteral("PALGA_PAKETID_ID"), QStringLiteral("PALGA_PAKETID_NIMI"),
                        QSize(640, 520))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmPalgaPaketid"));
    setWindowTitle(_("Palgapaketid"));
    auto* pealkiri = new QLabel(_("  Palga valemid:"), this);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The model is a child of the grid and goes with it; the dataset it reads belongs to palk.
    m_valemid = new zq::db::DataSetModel(&palk.quPalgaValemid(), DBGrid2);
    m_valemid->setReadOnly(true);
    DBGrid2->setModel(m_valemid);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        outer->addWidget(pealkiri);
        outer->addWidget(DBGrid2, 1);
    }
}

TfmPalgaPaketid::~TfmPalgaPaketid() {
    // The child grid and its model are destroyed only after this body, so the model is parted from
    // the dataset while both still exist.
    m_valemid->setDataSet(nullptr);
}

// The number is compared as typed: a text that is no number is refused by
// the database and shown as the search's error.
void TfmPalgaPaketid::BuildSelectSQL(QStringList& statementLines) {
    // The condition that is always true lets each later one start with AND, whichever are present.
    // With "12" as the number and no name, the statement has the :KOOD condition and no :NIMI
    // parameter.
    statementLines << QStringLiteral("SELECT * FROM PALGA_PAKETID WHERE 1 = 1");
    if (!edKood->text().trimmed().isEmpty())
        statementLines << QStringLiteral("AND PALGA_PAKETID_ID = :KOOD");
    // CONTAINING is Firebird's search for a part of the text without regard to case, so no
    // collation clause is added here.
    if (!edNimi->text().trimmed().isEmpty())
        statementLines << QStringLiteral("AND PALGA_PAKETID_NIMI CONTAINING :NIMI");
    statementLines << QStringLiteral("ORDER BY PALGA_PAKETID_ID");
}

void TfmPalgaPaketid::AfterQueryOpen() {
    veeruNimed({{"PALGA_PAKETID_ID", _("PaketiID")}, {"PALGA_PAKETID_NIMI", _("PalgaPaketiNimi")}});
    zq::db::QueryDataSet& valemid = m_palk.quPalgaValemid();
    // The formulas are opened once; a repeated package search finds them active and leaves them
    // open.
    if (!valemid.isActive())
        valemid.open();
}

zq::ui::TFormClass TfmPalgaPaketid::GetEditFormClass() {
    zq::ui::TWindowServices* services = &Services();
    TdmTooPalkFirma* palk = &m_palk;
    return [services, palk](QWidget* owner) -> QDialog* {
        return new TfmPalgaPValemid(*services, *palk, owner);
    };
}

// BrowseMode is a member, so it is changed only around the inherited call and put back on both
// ways out. If the formulas are not open, the mode stays as it was.
int TfmPalgaPaketid::ShowEditForm() {
    const bool browse = BrowseMode;
    if (m_palk.quPalgaValemid().isActive())
        BrowseMode = false;
    try {
        const int result = TfmPalgaKoodiList::ShowEditForm();
        BrowseMode = browse;
        return result;
    } catch (...) {
        // An exception from the form must not leave the list in the changed mode; it is passed on
        // after the restore.
        BrowseMode = browse;
        throw;
    }
}

TfmPalgaPValemid::TfmPalgaPValemid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmListTransBaas(services, owner, &palk.GetTransaction(), false, 0)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmPalgaPValemid"));
    setWindowTitle(_("Palgapakett"));
    // The formulas are chosen by their package, so the inherited panel is hidden and the name
    // panel takes the top place.
    Panel1->hide();
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("panPakett"));
    auto* rows = new QVBoxLayout(head);
    auto* nimi = new QHBoxLayout;
    nimi->addWidget(new QLabel(_("Palgapaketi nimi:"), head));
    dbedPaketiNimi = new QLineEdit(head);
    dbedPaketiNimi->setObjectName(QStringLiteral("dbedPaketiNimi"));
    nimi->addWidget(dbedPaketiNimi, 1);
    rows->addLayout(nimi);
    rows->addWidget(new QLabel(_("Palgapaketi valemid:"), head));
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(0, head);
    // DataSource1 serves the formula rows, so the package name needs a source of its own. It is a
    // child of the window and is freed with it.
    auto* paketid = new zq::db::DataSource(&palk.quPalgaPaketid(), this);
    m_controls.bind(dbedPaketiNimi, paketid, QStringLiteral("PALGA_PAKETID_NIMI"));
    m_controls.reset();
    DataSource1->setDataSet(&palk.quPalgaValemid());
}

TfmPalgaPValemid::~TfmPalgaPValemid() {
    DataSource1->setDataSet(nullptr);
}

void TfmPalgaPValemid::BuildSelectSQL(QStringList& statementLines) {
    statementLines << QStringLiteral("SELECT * FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = :PALGA_PAKETID_ID")
                   << QStringLiteral("ORDER BY PALGA_VALEMID_ID");
}

zq::ui::TFormClass TfmPalgaPValemid::GetEditFormClass() {
    auto* otsija = dynamic_cast<TdmOtsijaPalk*>(Services().dmOtsija);
    TdmTooPalkFirma* palk = &m_palk;
    // The formula form needs this service by reference, so without it an empty form class is
    // returned.
    if (!otsija)
        return {};
    return [otsija, palk](QWidget* owner) -> QDialog* {
        return new TfmPalgaPValem(*otsija, palk->quPalgaValemid(), palk->GetTransaction(), owner);
    };
}

// Writes the name only when there is something to write. In browse, an empty dataset or an
// unchanged name returns early, so closing the window without a change does not put the package in
// edit. A row already in edit or insert takes the text directly.
void TfmPalgaPValemid::nimiKirjesse() {
    zq::db::QueryDataSet& paketid = m_palk.quPalgaPaketid();
    if (!paketid.isActive())
        return;
    const QString nimi = dbedPaketiNimi->text();
    if (paketid.state() == zq::db::DataSetState::Browse) {
        if (paketid.isEmpty() || paketid.value(QStringLiteral("PALGA_PAKETID_NIMI")).toString() == nimi)
            return;
        paketid.edit();
    }
    paketid.setValue(QStringLiteral("PALGA_PAKETID_NIMI"), nimi);
}

// The name typed above goes with the package the formula's insert saves.
void TfmPalgaPValemid::AddRecord() {
    nimiKirjesse();
    TfmListTransBaas::AddRecord();
}

// QDialog leads both accepting and rejecting through done. The name is written only on accepting,
// and before the inherited part closes the window; after a cancel, a name only typed here is not
// carried over by this method.
void TfmPalgaPValemid::done(int result) {
    if (result == QDialog::Accepted)
        nimiKirjesse();
    TfmListTransBaas::done(result);
}

} // namespace zq::payroll
