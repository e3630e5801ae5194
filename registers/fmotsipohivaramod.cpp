/*
 * Searches the fixed assets by code, name and whether they are still on the books, and hands back
 * the chosen asset with its resource unit. The window owns its query and gives it a full statement
 * and a transaction at construction; each search then builds a new statement from the two edits
 * and the tick box. A caller can fill the edits through the setters before it starts the search.
 */
#include "registers/fmotsipohivaramod.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmOtsiPohiVaraMod::TfmOtsiPohiVaraMod(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                       QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_dm(dm)
    , m_quOtsiPohiVaraMod(std::make_unique<zq::db::QueryDataSet>()) {
    setObjectName(QStringLiteral("fmOtsiPohiVaraMod"));
    setWindowTitle(_("Põhivara otsing"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    cbAinultKehtivad = new QCheckBox(_("Ainult aktiivsed"), Panel1);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    // The box is ticked before the signal is connected, so the default does not count as a changed
    // search.
    cbAinultKehtivad->setChecked(true);
    // The box goes one place before the item ahead of the search button: with the button at index
    // 5 it is inserted at 4. If the button is not in the row, indexOf gives -1 and the maximum
    // turns the resulting -2 into 0, the start of the row.
    if (auto* row = qobject_cast<QBoxLayout*>(Panel1->layout()))
        row->insertWidget(std::max(0, row->indexOf(btOtsi) - 1), cbAinultKehtivad);
    connect(cbAinultKehtivad, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbAinultKehtivad); });
    // The starting statement has no search texts and a null date, the same date that an unticked
    // box gives later on.
    m_quOtsiPohiVaraMod->setSql(pohivaradSelect({}, {}, {}, QDate()).sql());
    // A caller's transaction is preferred, so that the list reads within it; otherwise the main
    // data module's own is used, and that module must then outlive the window.
    m_quOtsiPohiVaraMod->setTransaction(trans ? trans : &dm.trBaasAndmed());
    // The asset id is the code a user types; the depreciation principle stays hidden.
    zq::db::showGridColumnsOnOpen(*m_quOtsiPohiVaraMod, {{"PV_ID", "PvID"},
                                                         {"PV_NIMI", "Põhivara nimi"},
                                                         {"PV_NIMI_2", "Põhivara nimi teises keeles"},
                                                         {"PV_KIRJELDUS", "Kirjeldus"},
                                                         {"PV_GR_KOOD", "Grupp"},
                                                         {"PV_GR_NIMI", "Grupi nimi"},
                                                         {"ARVEL_ALATES", "ArvelAlates"},
                                                         {"ARVEL_KUNI", "ArvelKuni"},
                                                         {"RESURSI_YHIK", "Ressursiühik"},
                                                         {"ESMANE_ARVEL_ALATES", "Esmane arvelevõtt"},
                                                         {"VALINE_VARA", "Väline vara"},
                                                         {"JOON_KOOD", "Ribakood"},
                                                         {"MARK", "Mark"},
                                                         {"MUDEL", "Mudel"},
                                                         {"SEERIANUMBER", "Seerianumber"},
                                                         {"ADDITIONAL_CODE", "Lisakood"},
                                                         {"TOOTMISKUUP", "Tootmiskuupäev"},
                                                         {"OMANIK_PART_NIMI", "Omanik"},
                                                         {"KASUTAJA_PART_NIMI", "Kasutaja"},
                                                         {"KASUTAJA_PART_KOHT_NIMI", "Kasutaja tegevuskoht"},
                                                         {"KASUTAJA_ALGUSKUUP", "Kasutusel alates"},
                                                         {"KASUTAJA_LOPPKUUP", "Kasutusel kuni"},
                                                         {"VAJAB_TAPSUSTUST", "Vajab täpsustust"},
                                                         {"ART_ID", "Artikkel"},
                                                         {"ART_NIMI", "Artikli nimi"},
                                                         {"STORAGE_ADDRESS", "Laokoht"}});
    DataSource1->setDataSet(m_quOtsiPohiVaraMod.get());
}

TfmOtsiPohiVaraMod::~TfmOtsiPohiVaraMod() {
    // The query is destroyed with this class's members, ahead of the base class, so it is detached
    // from the data source here.
    DataSource1->setDataSet(nullptr);
}

void TfmOtsiPohiVaraMod::BuildSelectSQL(QStringList& lines) {
    // Both texts, the company database's collation and the date are read anew for each statement.
    // With the box ticked the date is Today, so a day put into that public member counts from the
    // next search on; unticked, a null QDate is passed and the date does not narrow the list.
    lines << boundSearchLines(*this, pohivaradSelect(edKood->text(), edNimi->text(),
                                                     m_dm.GetDbCollate(m_dm.GetFirmaBaas()),
                                                     cbAinultKehtivad->isChecked() ? Today : QDate()));
}

void TfmOtsiPohiVaraMod::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    // The values are passed on as stored, without trimming, so a caller that compares them with
    // trimmed text has to allow for trailing blanks.
    ResultKey = ds->value(QStringLiteral("PV_ID")).toString();
    ResultName = ds->value(QStringLiteral("PV_NIMI")).toString();
    ResultResursiYhik = ds->value(QStringLiteral("RESURSI_YHIK")).toString();
}

void TfmOtsiPohiVaraMod::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    // The tick is registered beside the two texts, under its own name PV_ON_ARVEL.
    AddSaveControl(cbAinultKehtivad, QStringLiteral("PV_ON_ARVEL"), QString());
}

// Only the texts are emptied. The tick box keeps its state, so a cleared search may still be
// limited to assets on the books.
void TfmOtsiPohiVaraMod::ClearSearch() {
    edKood->clear();
    edNimi->clear();
}

// This setter and the next one only fill in the edit; neither starts the query.
void TfmOtsiPohiVaraMod::setSearchCode(const QString& text) {
    edKood->setText(text);
}

void TfmOtsiPohiVaraMod::setSearchName(const QString& text) {
    edNimi->setText(text);
}

} // namespace zq::registers
