/*
 * Shows the discounts of one partner, with their contract and validity dates, and edits a single
 * row of them. The list reads through the terms module's shared dataset, whose master dataset also
 * supplies the partner name in the header. The editor works on that same dataset, so a contract
 * picked there lands directly in the row being edited. The entry function at the end opens the
 * list modally with its rows already read.
 */
#include "registers/fmpartlepsoodustlist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/terms/tingimused.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

TfmPartLepSoodustList::TfmPartLepSoodustList(TWindowServices& services, QWidget* owner,
                                             zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(*services.dmLaduMainData)
    , m_tingimused(tingimusedOf(services, _("partneri soodustusi ei saa avada"))) {
    setObjectName(QStringLiteral("fmPartLepSoodustList"));
    setWindowTitle(_("Partneri soodustuse %"));
    DataSource1->setDataSet(&m_tingimused.quPartLepSoodust());
    // The select has no search conditions, so the search and clear buttons would have nothing to
    // act on; Panel1 stays visible to carry the partner's name.
    btOtsi->hide();
    btPuhasta->hide();
    auto* row = static_cast<QHBoxLayout*>(Panel1->layout());
    row->insertWidget(0, new QLabel(_("Partner:"), Panel1));
    lblPartNimi = new QLabel(Panel1);
    lblPartNimi->setObjectName(QStringLiteral("lblPartNimi"));
    QFont larger = font();
    // The name is drawn 1.3 times the window's font size, so 10 points become 13.
    larger.setPointSizeF(larger.pointSizeF() * 1.3);
    larger.setBold(true);
    lblPartNimi->setFont(larger);
    row->insertWidget(1, lblPartNimi, 1);
}

// The name is read on showing rather than in the constructor, so it is that of the master's row at
// that moment. With no master, or a closed one, the label keeps its text, which is empty at first.
void TfmPartLepSoodustList::showEvent(QShowEvent* event) {
    TfmListTransBaas::showEvent(event);
    if (zq::db::DataSet* master = m_tingimused.quPartLepSoodust().masterDataSet();
        master && master->isActive())
        lblPartNimi->setText(master->value(QStringLiteral("NIMI")).toString());
}

void TfmPartLepSoodustList::BuildSelectSQL(QStringList& lines) {
    // The condition relies on the shared select using the alias S for the table that holds
    // PART_ID. The partner is a parameter, not text in the statement.
    lines << zq::ledger::terms::TdmTingimused::PartLepSoodustSelect()
          << QStringLiteral("WHERE S.PART_ID = :PART_ID");
}

void TfmPartLepSoodustList::AfterQueryOpen() {
    zq::db::showGridColumns(m_tingimused.quPartLepSoodust(), {{"SOODUSTUS", "Soodustus %"},
                                                              {"KEHTIV_ALATES", "KehtivAlates"},
                                                              {"KEHTIV_KUNI", "KehtivKuni"},
                                                              {"LEPING_ID", "LepingID"},
                                                              {"LEPING_NIMI", "LepingNimi"}});
}

TFormClass TfmPartLepSoodustList::GetEditFormClass() {
    // The factory captures the module and the dataset rather than this list, so it depends on
    // their lifetime and not on the window's.
    zq::ledger::TdmLaduMainData* ladu = &m_ladu;
    zq::db::DataSet* rows = &m_tingimused.quPartLepSoodust();
    return [ladu, rows](QWidget* owner) -> QDialog* { return new TfmPartLepSoodustEdit(owner, *ladu, rows); };
}

// The dataset pointer is turned into a reference at once, so it must not be null. It has to be the
// same dataset as the one the base class edits, or a looked-up contract would go into another row
// than the one on screen.
TfmPartLepSoodustEdit::TfmPartLepSoodustEdit(QWidget* owner, zq::ledger::TdmLaduMainData& ladu,
                                             zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet)
    , m_ladu(ladu)
    , m_rows(*dataSet) {
    setObjectName(QStringLiteral("fmPartLepSoodustEdit"));
    setWindowTitle(_("Partneri soodustuse %"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edLepingId = edit("edLepingId");
    form->addRow(_("LepingID"), edLepingId);
    // The name box and its button share a holder widget, as a form layout row takes one field;
    // with zero margins the box lines up with the edits above and below.
    auto* nameRow = new QWidget(Panel1);
    auto* box = new QHBoxLayout(nameRow);
    box->setContentsMargins(0, 0, 0, 0);
    edLepingNimi = new QLineEdit(nameRow);
    edLepingNimi->setObjectName(QStringLiteral("edLepingNimi"));
    btLeping = new QPushButton(QStringLiteral("..."), nameRow);
    btLeping->setObjectName(QStringLiteral("btLeping"));
    box->addWidget(edLepingNimi, 1);
    box->addWidget(btLeping);
    form->addRow(_("LepingNimi"), nameRow);
    edKehtivAlates = edit("edKehtivAlates");
    form->addRow(_("KehtivAlatesKuup"), edKehtivAlates);
    edKehtivKuni = edit("edKehtivKuni");
    form->addRow(_("KehtivKuniKuup"), edKehtivKuni);
    edSoodustus = edit("edSoodustus");
    form->addRow(_("Soodustuse %"), edSoodustus);
    Controls.bind(edLepingId, MainDataSource, QStringLiteral("LEPING_ID"));
    Controls.bind(edLepingNimi, MainDataSource, QStringLiteral("LEPING_NIMI"));
    // The two validity limits are bound as dates, unlike the plain bindings of the other fields.
    Controls.bindDate(edKehtivAlates, MainDataSource, QStringLiteral("KEHTIV_ALATES"));
    Controls.bindDate(edKehtivKuni, MainDataSource, QStringLiteral("KEHTIV_KUNI"));
    Controls.bind(edSoodustus, MainDataSource, QStringLiteral("SOODUSTUS"));
    connectGuarded(btLeping, &QPushButton::clicked, this, &TfmPartLepSoodustEdit::btLepingClick);
}

void TfmPartLepSoodustEdit::btLepingClick() {
    // Whatever has been typed goes into the row first. The lookup then works on an up-to-date
    // record, and edits waiting in the controls can't later overwrite what it fills in.
    Controls.updateRecord();
    m_ladu.LookupField(m_rows.fieldByName(QStringLiteral("LEPING_NIMI")), edLepingNimi->text());
}

// exec returns when the window closes, so the list can live on the stack. The query runs before
// that, so the rows are there when the window first appears.
void showPartLepSoodustList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans) {
    TfmPartLepSoodustList list(services, owner, trans, true, 0);
    list.RunQuery(false);
    list.exec();
}

} // namespace zq::registers
