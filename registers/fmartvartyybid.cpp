/*
 * Lists the types of extra item properties and installs the pickers through which other forms
 * choose a type or a value. The list works on a dataset of the property data module, and
 * ArtVarTyybidOpen counts the open lists so that the type picker does not open another over the
 * same dataset. A target item set with SetSihtArt adds a filter that shapes the select and also
 * decides which rows may be chosen. The type picker sets the target, runs the search, shows the
 * list and then reads the Result fields that SetResult filled.
 */
#include "registers/fmartvartyybid.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartvartyypedit.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "registers/register_picker_steps.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <memory>

using namespace zq::util;

namespace zq::registers {

namespace {

// Signs are accepted, so "12" and "-5" pass. "12.5", an empty text and a number beyond 64 bits do
// not, and searchTyped then treats the text as a name.
bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

TfmArtVarTyybid::TfmArtVarTyybid(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_artVar(artVarOf(services, _("artiklite lisaomaduste tüüpe ei saa avada"))) {
    setObjectName(QStringLiteral("fmArtVarTyybid"));
    setWindowTitle(_("Artikli lisaomaduste tüübid"));
    // Raised only once m_artVar is bound and lowered again in the destructor, so a living list
    // counts as one.
    ++m_artVar.ArtVarTyybidOpen;
    m_keeper = std::make_unique<TSharedDataSetKeeper>(m_artVar.quArtVarTyybid());
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("ID:"), 60);
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("&Nimi:"));
    for (QLineEdit* e : {edKood, edNimi})
        zq::ui::connectGuarded(e, &QLineEdit::textChanged, this, &TfmArtVarTyybid::edKoodChange);
    cbSihtArtFilt = new QCheckBox(_("Näita ainult lubatuid"), Panel1);
    cbSihtArtFilt->setObjectName(QStringLiteral("cbSihtArtFilt"));
    cbSihtArtFilt->setVisible(false);
    // The cast is not checked at run time: the layout of Panel1 has to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(cbSihtArtFilt);
    connect(cbSihtArtFilt, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbSihtArtFilt); });
    DataSource1->setDataSet(&m_artVar.quArtVarTyybid());
    resize(640, 400);
}

// The order matters: the grid's source is detached, the keeper is dropped by hand and only then is
// the count lowered. A count back at 0 thus means that this list has finished with the shared
// dataset.
TfmArtVarTyybid::~TfmArtVarTyybid() {
    DataSource1->setDataSet(nullptr);
    m_keeper.reset();
    --m_artVar.ArtVarTyybidOpen;
}

// A blank id takes the target away, which hides and unticks the filter. No query is run here, so
// the caller has to start one afterwards, as the picker does through searchTyped.
void TfmArtVarTyybid::SetSihtArt(const QString& artId) {
    m_sihtArt = artId.trimmed();
    cbSihtArtFilt->setVisible(!m_sihtArt.isEmpty());
    cbSihtArtFilt->setChecked(!m_sihtArt.isEmpty());
}

bool TfmArtVarTyybid::TargetFilterOn() const {
    return !m_sihtArt.isEmpty() && cbSihtArtFilt->isChecked();
}

// Leaves at most one of the two conditions filled: " 15 " searches for id 15 and empties the name,
// "värv" searches by name and empties the id. A blank text empties both.
void TfmArtVarTyybid::searchTyped(const QString& text) {
    const QString t = text.trimmed();
    if (!t.isEmpty() && isWholeNumber(t)) {
        edKood->setText(t);
        edNimi->clear();
    } else {
        edKood->clear();
        edNimi->setText(t);
    }
    RunQuery(false);
}

// Serves both search edits and learns from sender() which one changed. That is known only while a
// signal is being delivered, so this is not to be called directly.
void TfmArtVarTyybid::edKoodChange() {
    MarkSearchChanged(sender());
}

// The target item is passed even while the filter is off; TargetFilterOn() tells the select
// separately whether to apply it. Without main data or a transaction the collation stays empty.
void TfmArtVarTyybid::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& ds = m_artVar.quArtVarTyybid();
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    lines << boundSearchLines(
        *this, zq::ledger::artvar::TdmArtVar::ArtVarTyybidSelect(edKood->text(), edNimi->text(), m_sihtArt,
                                                                 TargetFilterOn(), collate));
}

void TfmArtVarTyybid::AfterQueryOpen() {
    zq::db::DataSet& ds = m_artVar.quArtVarTyybid();
    const zq::db::FieldCaptions captions = {
        {"ART_VAR_TYYP_ID", "ID"},
        {"ART_VAR_TYYP_NIMI", "Nimi"},
        {"ART_VAR_TYPE", "Tüüp"},
        {"ART_VAR_DECIMALS", "Komakohti"},
        {"ART_VAR_REQUIRED", "Kohustuslik"},
        {"ART_VAR_TYYP_SELGITUS", "Selgitus"},
        {"ART_VAR_TYYP_YHIK", "Ühik"},
        {"ART_VAR_TYYP_NIMI_2", "Nimi_Keel_2"},
        {"ART_VAR_TYYP_YHIK_2", "Ühik_Keel_2"},
        {"ART_VAR_TYYP_NIMI_3", "Nimi_Keel_3"},
        {"ART_VAR_TYYP_YHIK_3", "Ühik_Keel_3"},
        {"ART_VAR_IS_SEARCHABLE", "Otsitav"},
        {"ART_VAR_IS_HIGHLIGHT", "Esiletõstetud"},
        {"ART_VAR_TYYP_LUBA_MITU", "LubaMitu"},
        {"EXT_ART_VAR_TYYP_ID", "VälineID"},
    };
    // The web shop's flags stay as the data module set them.
    const bool wshop = ds.fieldByName(QStringLiteral("ART_VAR_IS_SEARCHABLE")).isVisible();
    // The visibility is read before this call and put back after it, because the captions name
    // both web shop columns too. The state of ART_VAR_IS_SEARCHABLE stands for the two of them.
    zq::db::showGridColumns(ds, captions);
    for (const char* name : {"ART_VAR_IS_SEARCHABLE", "ART_VAR_IS_HIGHLIGHT"})
        ds.fieldByName(QString::fromLatin1(name)).setVisible(wshop);
    if (zq::db::Field* required = ds.findField(QStringLiteral("ART_VAR_REQUIRED"))) {
        required->setReadOnly(false);
        required->setUpdatable(false);
        // For display a null shows as empty, a value above 0 as "Jah" and any other as "Ei";
        // outside display the plain value is given. The function captures nothing, so it can stay
        // on the shared dataset's field after this window is gone.
        required->onGetText = [](zq::db::Field& f, QString& text, bool display) {
            if (f.isNull())
                text.clear();
            else
                text = !display ? f.value().toString() : f.value().toInt() > 0 ? _("Jah") : _("Ei");
        };
    }
}

// The key is cleared first, so a row that may not be chosen leaves it empty, which the picker
// reads as no choice. Kind, decimals and unit are not cleared and count only together with a
// filled key.
void TfmArtVarTyybid::SetResult() {
    zq::db::DataSet& ds = m_artVar.quArtVarTyybid();
    ResultKey.clear();
    ResultName.clear();
    if (!zq::ledger::artvar::TdmArtVar::ArtVarTyypChoosable(ds, TargetFilterOn()))
        return;
    ResultKey = ds.value(QStringLiteral("ART_VAR_TYYP_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString().trimmed();
    ResultKind = ds.value(QStringLiteral("ART_VAR_TYPE")).toInt();
    ResultDecimals = ds.value(QStringLiteral("ART_VAR_DECIMALS")).toInt();
    ResultYhik = ds.value(QStringLiteral("ART_VAR_TYYP_YHIK")).toString().trimmed();
}

void TfmArtVarTyybid::AcceptChoice() {
    // A type the item has no use of is silently no choice: the list stays.
    zq::db::DataSet& ds = m_artVar.quArtVarTyybid();
    // Holds back only a settled row. With a closed or empty dataset, or a row still being edited,
    // the base class decides what happens.
    if (ds.isActive() && !ds.isEmpty() && !ds.isEditing() &&
        !zq::ledger::artvar::TdmArtVar::ArtVarTyypChoosable(ds, TargetFilterOn()))
        return;
    TfmListTransBaas::AcceptChoice();
}

void TfmArtVarTyybid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmArtVarTyybid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmArtVarTyypEdit(Services().dmOtsija, m_artVar, owner, GetDataSet());
    };
}

// Opened without a target item, so the filter box stays hidden. While this window is up it counts
// as an open list, and the type picker returns an empty key.
void showArtVarTyybid(zq::ui::TWindowServices& services, int mode) {
    TfmArtVarTyybid list(services, nullptr,
                         services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

void installArtVarPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                          std::function<int()> listMode) {
    // Shared, so that copies of the picker use one and the same function. The pickers keep only a
    // pointer to the services, which therefore have to outlive them.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    broker.setPicker(QStringLiteral("ChooseArtVarTyyp"), [s, mode](zq::ui::LookupRequest& r, const QString&) {
        // One types list at a time: from an open list the picker answers
        // nothing.
        if (!s->dmArtVar || s->dmArtVar->ArtVarTyybidOpen > 0)
            return QString();
        // The mode is asked anew at each look-up, so a change applies from the next opening;
        // without a function the list is read-only.
        TfmArtVarTyybid list(*s, nullptr, picker_steps::transactionOf(*s, r), false,
                             *mode ? (*mode)() : kModeReadOnly);
        list.AfterConstruction();
        // The row's item comes as the request's detail.
        list.SetSihtArt(r.detail);
        // Comes after SetSihtArt because it runs the query, and the select needs the target and
        // its filter by then.
        list.searchTyped(r.searchText);
        if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
            return QString();
        // The request is filled only once a type is chosen; until then this picker leaves its name
        // and extras as they came. The numbers travel as text.
        r.name = list.ResultName;
        r.extra1 = QString::number(list.ResultKind);
        r.extra2 = QString::number(list.ResultDecimals);
        r.extra3 = list.ResultYhik;
        return list.ResultKey;
    });
    broker.setPicker(QStringLiteral("ChooseArtVarVar"), [s](zq::ui::LookupRequest& r, const QString&) {
        zq::ledger::TdmLaduMainData* ladu = s->dmLaduMainData;
        zq::ledger::artvar::TdmArtVar* artVar = s->dmArtVar;
        zq::db::Transaction* tr = picker_steps::transactionOf(*s, r);
        if (!ladu || !artVar || !tr || !ladu->LihtValikHook)
            return QString();
        // A missing or non-numeric context gives type 0. An item named in the request wins over
        // the data module's current item.
        const int tyyp = r.contextText.value_or(QString()).trimmed().toInt();
        const QString item = r.detail.trimmed().isEmpty() ? artVar->CurrentArtId() : r.detail.trimmed();
        auto values = artVar->MakeArtVarVarChoice(tyyp, item, *tr);
        for (zq::db::Field* f : values->fieldList())
            f->setVisible(f->fieldName() != QLatin1String("ART_VAR_VAR_ID"));
        const std::optional<QVariant> chosen =
            ladu->LihtValikHook(*values, _("Lisaomaduse väärtus"), QStringLiteral("ART_VAR_VAR_ID"),
                                QStringLiteral("ART_VAR_VAR_VALUE_0"), QVariant());
        // A null answer counts as no choice. The locate also moves to the chosen row, from which
        // the name is read next, so it has to come before that reading.
        if (!chosen || chosen->isNull() || !values->locate(QStringLiteral("ART_VAR_VAR_ID"), *chosen))
            return QString();
        r.name = values->value(QStringLiteral("ART_VAR_VAR_VALUE_0")).toString().trimmed();
        return chosen->toString().trimmed();
    });
}

} // namespace zq::registers
