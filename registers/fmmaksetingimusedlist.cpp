/*
 * Builds the payment terms window and the picker around it. Both constructors go through
 * buildWindow, which creates the search controls and a query that the window itself owns and shows
 * through DataSource1. BuildSelectSQL turns the controls and PartId into the select, and SetResult
 * copies the current row into ResultKey and ResultName. ChooseMakseTingimus drives the window in a
 * fixed order: AfterConstruction, partner and typed name, RunQuery, the jump to the current term,
 * then the dialog.
 */
#include "registers/fmmaksetingimusedlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/terms/tingimused.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmMakseTingimusedList::TfmMakseTingimusedList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner) {
    buildWindow();
}

TfmMakseTingimusedList::TfmMakseTingimusedList(zq::ui::TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    buildWindow();
}

TfmMakseTingimusedList::~TfmMakseTingimusedList() {
    // The query is a member here and is destroyed before the base class part, so the data source
    // must let go of it first or it would point at a freed data set.
    DataSource1->setDataSet(nullptr);
}

void TfmMakseTingimusedList::buildWindow() {
    setObjectName(QStringLiteral("fmMakseTingimusedList"));
    setWindowTitle(_("Maksetingimused"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    edMakseAeg = addSearchEdit(*this, QStringLiteral("edMakseAeg"), _("Makseaeg:"));
    cbMakseViis = new QComboBox(Panel1);
    cbMakseViis->setObjectName(QStringLiteral("cbMakseViis"));
    // An item's position is the searched payment method number plus one: the blank item gives -1,
    // "Muud" 0, "Sulas" 1, and the last one 4. An item put in between would shift the numbers of
    // those after it.
    cbMakseViis->addItems({QString(), _("Muud"), _("Sulas"), _("Kaardiga"), _("Pangalink"),
                           _("COD (tasumine kauba kättesaamisel)")});
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout())) {
        // Puts the pair ahead of the item just before the search button: with the button at 5, the
        // label lands at 4 and the combo at 5. A button that is first or not in the layout
        // (indexOf gives -1) falls back to 0.
        const int at = std::max(0, layout->indexOf(static_cast<QWidget*>(btOtsi)) - 1);
        auto* caption = new QLabel(_("Makseviis:"), Panel1);
        caption->setBuddy(cbMakseViis);
        layout->insertWidget(at, caption);
        layout->insertWidget(at + 1, cbMakseViis);
    }
    // Connected after the items are in, because adding them to an empty combo already changes the
    // index and would mark the search as changed.
    connect(cbMakseViis, &QComboBox::currentIndexChanged, this, [this] { MarkSearchChanged(cbMakseViis); });
    m_quMakseT = std::make_unique<zq::db::QueryDataSet>();
    m_quMakseT->setSql(makseTingimusedSelect({}).sql());
    if (Services().dmLaduMainData && Services().dmTingimused)
        followPickList(*m_quMakseT, *Services().dmLaduMainData, Services().dmTingimused->quluMakseTingimus());
    DataSource1->setDataSet(m_quMakseT.get());
    resize(620, 380);
}

void TfmMakseTingimusedList::BuildSelectSQL(QStringList& lines) {
    TMakseTingimusSearch search;
    search.nimi = edNimi->text();
    search.makseAeg = edMakseAeg->text();
    search.makseViis = cbMakseViis->currentIndex() - 1;
    search.partId = PartId;
    // The collation is asked for through the query, so without the main data module or a
    // transaction it keeps its default.
    if (Services().dmMainData && m_quMakseT->transaction())
        search.collate = Services().dmMainData->GetDbCollate(*m_quMakseT);
    lines << boundSearchLines(*this, makseTingimusedSelect(search));
}

void TfmMakseTingimusedList::SetResult() {
    zq::db::DataSet& ds = *m_quMakseT;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("MAKSE_T_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmMakseTingimusedList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edMakseAeg, QStringLiteral("AEG"), QString());
    AddSaveControl(cbMakseViis, QStringLiteral("MAKSE_VIIS"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

void TfmMakseTingimusedList::AfterQueryOpen() {
    zq::db::DataSet& ds = *m_quMakseT;
    const std::pair<const char*, QString> labels[] = {
        {"MAKSE_T_ID", _("ID")},
        {"NIMI", _("Maksetingimuse nimi")},
        {"AEG", _("Makseaeg (päeva)")},
        {"ALE_ETTE", _("Soodustus õigeaegsel tasumisel (%)")},
        {"VIIVIS", _("Viivis (% päevas)")},
        {"ETTEMAKSU_PROTSENT", _("Ettemaksu %")},
        {"KASUTA_VAIKIMISI", _("Kasuta vaikimisi")},
        {"TRYKI_DOKUMENDIL", _("Trüki dokumendil")},
        {"MAKSE_VIIS", _("Makseviis")},
        {"PANGA_NIMI", _("Pank")},
    };
    // A column the select does not return is passed over, so the labels need not match its column
    // list exactly.
    for (const auto& [field, label] : labels)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
    if (zq::db::Field* f = ds.findField(QStringLiteral("ON_PART")))
        f->setVisible(false);
}

void TfmMakseTingimusedList::searchName(const QString& text) {
    edNimi->setText(text);
    edNimi->setFocus();
}

QString ChooseMakseTingimus(zq::ui::TWindowServices& services, zq::ui::LookupRequest& request,
                            const QString& partner, int mode) {
    zq::db::Transaction* tr = request.transaction;
    if (!tr && services.dmMainData)
        tr = &services.dmMainData->trBaasAndmed();
    TfmMakseTingimusedList list(services, nullptr, tr, false, mode);
    list.AfterConstruction();
    // PartId has to be set before RunQuery, as the select depends on it; text that is not a number
    // becomes 0, the same as no partner.
    if (!partner.trimmed().isEmpty())
        list.PartId = partner.trimmed().toInt();
    const int currentId = request.contextId;
    // A current term wins over the typed text: with id 12 and text "30" no name filter is set, so
    // the row with id 12 is not filtered out before locate looks for it.
    if (currentId <= 0 && !request.searchText.trimmed().isEmpty()) {
        list.searchName(request.searchText.trimmed());
    }
    list.RunQuery(false);
    if (currentId > 0)
        if (zq::db::DataSet* ds = list.GetDataSet(); ds && ds->isActive())
            ds->locate(QStringLiteral("MAKSE_T_ID"), currentId);
    // On cancel the key is empty and request.name keeps what the caller had in it.
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

} // namespace zq::registers
