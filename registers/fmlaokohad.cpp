/*
 * Lists stock locations, edits one of them in a dialog and serves the look-up broker as its
 * stock-location picker. The three search edits feed the select. The rows live in a dataset of the
 * stock data module, which the list, its edit dialog and the picker's result all read. The menu
 * opens the list through showLaoKohad; the picker builds a fresh list per request, presets the
 * warehouse and typed text with SetPickStart, and copies the Result fields back into the request
 * once the list is accepted.
 */
#include "registers/fmlaokohad.h"

#include "core/util/text_parse.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/ladumaindata/ladumaindata_stockloc.h"
#include "registers/fmlaokohad_pickedit.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "registers/register_picker_steps.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

TfmLaoKohad::TfmLaoKohad(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                         bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("laokohti ei saa avada"))) {
    // The edits' object names do not match their contents: edKood searches the location's id and
    // edNimi its code, as the labels and the saved field names show.
    setObjectName(QStringLiteral("fmLaoKohad"));
    setWindowTitle(_("Laokohad"));
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_ladu.quLaoKohad());
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Id:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Kood:"));
    edOmaLadu = addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edOmaLadu"), _("Ladu:"), 8);
    DataSource1->setDataSet(&m_ladu.quLaoKohad());
    resize(520, 400);
}

TfmLaoKohad::~TfmLaoKohad() {
    // The dataset belongs to the stock data module and outlives the list, so the link to it is cut
    // before the base class is taken down.
    DataSource1->setDataSet(nullptr);
}

void TfmLaoKohad::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this,
                              zq::ledger::laoKohadSelect(edKood->text(), edNimi->text(), edOmaLadu->text()));
}

void TfmLaoKohad::AfterQueryOpen() {
    zq::db::DataSet& ds = m_ladu.quLaoKohad();
    // The column is only hidden: SetResult and AfterInsert still read the warehouse id from it. A
    // missing field is passed over.
    if (zq::db::Field* f = ds.findField(QStringLiteral("OMA_LADU_ID"))) {
        f->setVisible(false);
        f->setDisplayLabel(_("Ladu"));
    }
}

void TfmLaoKohad::SetResult() {
    zq::db::DataSet& ds = m_ladu.quLaoKohad();
    // With no row to read, the Result fields keep what they held, which is empty in a list that
    // has not chosen yet.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("LAOKOHT_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("LAOKOHT_KOOD")).toString().trimmed();
    ResultOmaLaduId = ds.value(QStringLiteral("OMA_LADU_ID")).toString().trimmed();
    ResultOmaLaduNimi = ds.value(QStringLiteral("OMA_LADU_NIMI")).toString().trimmed();
}

void TfmLaoKohad::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("LAOKOHT_ID"), QString());
    AddSaveControl(edNimi, QStringLiteral("LAOKOHT_KOOD"), QString());
    AddSaveControl(edOmaLadu, QStringLiteral("OMA_LADU_ID"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

// A new location takes the warehouse the list is filtered by.
void TfmLaoKohad::AfterInsert() {
    zq::db::DataSet& ds = m_ladu.quLaoKohad();
    const QString ladu = edOmaLadu->text().trimmed();
    bool ok = false;
    // The filter text must be a whole number to count as a warehouse. With "12" the new row gets
    // warehouse 12; with an empty text or "12a" ok stays false and the row is left alone, as it is
    // when it already has a warehouse.
    const int id = ladu.toInt(&ok);
    if (!ds.value(QStringLiteral("OMA_LADU_ID")).isNull() || !ok)
        return;
    ds.setValue(QStringLiteral("OMA_LADU_ID"), id);
    // The edit itself holds only the id; the name travels in its tooltip, set by a pick or by
    // SetPickStart. After an id typed by hand the tooltip is empty, and so is the name written
    // here.
    ds.setValue(QStringLiteral("OMA_LADU_NIMI"), edOmaLadu->toolTip());
}

zq::ui::TFormClass TfmLaoKohad::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmLaoKohtEdit(m_ladu, owner, GetDataSet()); };
}

void TfmLaoKohad::SetPickStart(int omaLaduId, const QString& omaLaduNimi, const QString& text) {
    // The warehouse goes in before the text search starts, because BuildSelectSQL reads the filter
    // from this edit. setText does not count as typing, so it does not clear the tooltip.
    if (omaLaduId > 0) {
        edOmaLadu->setText(QString::number(omaLaduId));
        edOmaLadu->setToolTip(omaLaduNimi);
    }
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    // "17" consists of digits and is tried first as the id in edKood; "A-17" goes to the code in
    // edNimi.
    searchCodeThenOther(*this, edKood, edNimi, typed, zq::util::isDigitsOnly(typed));
}

// --- the location ----------------------------------------------------------------------

TfmLaoKohtEdit::TfmLaoKohtEdit(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("fmLaoKohtEdit"));
    setWindowTitle(_("LaoKoht"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    form->addRow(_("Laokoha kood:"), edit("dbedLAOKOHT_KOOD", "LAOKOHT_KOOD"));
    // setReadOnly returns nothing, so the edit cannot be passed straight to addRow; the next line
    // finds it again by its object name under Panel1.
    edit("dbedLAOKOHT_ID", "LAOKOHT_ID")->setReadOnly(true);
    form->addRow(_("ID:"), Panel1->findChild<QLineEdit*>(QStringLiteral("dbedLAOKOHT_ID")));
    auto* row = new QHBoxLayout;
    row->addWidget(edit("dbedOMA_LADU_NIMI", "OMA_LADU_NIMI"), 1);
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QStringLiteral("dbedOMA_LADU_NIMIBtn"));
    button->setText(QStringLiteral("..."));
    row->addWidget(button);
    form->addRow(_("Ladu"), row);
    zq::ui::connectGuarded(button, &QToolButton::clicked, this, &TfmLaoKohtEdit::dbedOMA_LADU_NIMIBtnClick);
}

void TfmLaoKohtEdit::dbedOMA_LADU_NIMIBtnClick() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    // Typed text goes to the row first, so that the look-up works on the current contents of the
    // dialog. A row still being inserted is not in Browse state and needs no edit() call.
    m_controls.updateRecord();
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    m_ladu.LookupField(ds->fieldByName(QStringLiteral("OMA_LADU_NIMI")), QString());
}

void TfmLaoKohtEdit::SaveData() {
    // The bound edits must reach the row before the base class saves it, or the last typed text
    // would be missing.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showLaoKohad(zq::ui::TWindowServices& services, int mode) {
    TfmLaoKohad list(services, nullptr, services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr,
                     true, mode);
    list.AfterConstruction();
    list.exec();
}

void installLaoKohtPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                          std::function<int()> listMode,
                          std::function<QString(const QString& key)> preference) {
    // The picker's callable may be copied; the shared pointers let the copies use the same two
    // functions. The services are held by plain address and must live as long as the picker is
    // installed.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto prefs = std::make_shared<std::function<QString(const QString&)>>(std::move(preference));
    auto* s = &services;
    broker.setPicker(
        QStringLiteral("PickLaoKoht"), [s, mode, prefs](zq::ui::LookupRequest& r, const QString&) {
            TfmLaoKohad list(*s, nullptr, picker_steps::transactionOf(*s, r), false,
                             *mode ? (*mode)() : kModeReadOnly);
            list.AfterConstruction();
            int ladu = r.contextId;
            // Preferences count only when the request names no warehouse. With kind 119, a
            // DEF_HOIULADU that reads as 0 falls through to edLadu; any other kind goes to edLadu
            // directly. If that is 0 too, the list starts without a preset warehouse.
            if (ladu == 0 && *prefs) {
                if (r.kind == 119)
                    ladu = zq::util::TextToInt((*prefs)(QStringLiteral("DEF_HOIULADU")).trimmed());
                if (ladu == 0)
                    ladu = zq::util::TextToInt((*prefs)(QStringLiteral("edLadu")).trimmed());
            }
            list.SetPickStart(ladu, r.extra1, r.searchText);
            // A cancelled list gives an empty key and leaves the request's name, contextId and
            // extra1 as they came.
            if (list.exec() != QDialog::Accepted)
                return QString();
            r.name = list.ResultName;
            r.contextId = list.ResultOmaLaduId.toInt();
            r.extra1 = list.ResultOmaLaduNimi;
            return list.ResultKey;
        });
}

} // namespace zq::registers
