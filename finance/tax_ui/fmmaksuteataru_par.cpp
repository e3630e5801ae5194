/*
 * Collects the settings of a tax notice report, stores them for later use and turns them into a
 * parameter set. m_save handles most controls directly, while the notice kind, the interest option
 * and the currency pass through the strings m_grKood, m_intrOpt and m_esitusVal, which LoadParams
 * spreads to the controls after reading. On OK, values() takes the raw input,
 * MaksuTeatisParamsFromDialog turns it into parameters or an error text, and only a good result is
 * kept in m_params and saved.
 */
#include "finance/tax_ui/fmmaksuteataru_par.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax_ui/report_period.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::tax {

namespace {

using zq::ui::makeNamedButtonEdit;
using zq::ui::makeNamedEdit;

// The country look-up kind of the program's broker.
constexpr int kRiigiKind = 58;

// Uses the program's short date format, so that preset and picked dates look alike in the edits.
QString dateText(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace

// Builds the controls, fills the lists, registers what is to be stored and connects the signals
// last, so that the setup sets off no handler. otsija may be null; the country button then does
// nothing.
TfmMaksuTeatAruPar::TfmMaksuTeatAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner,
                                       std::function<QString()> iniFileName, zq::ui::KindLookup* otsija)
    : QDialog(owner)
    , m_dm(mainData)
    , m_otsija(otsija) {
    setObjectName(QStringLiteral("fmMaksuTeatAruPar"));
    setWindowTitle(_("Maksuteatised"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    dblMaksuTeatGr = new QComboBox(this);
    dblMaksuTeatGr->setObjectName(QStringLiteral("dblMaksuTeatGr"));
    cbKoikMaksuTeatGr = new QCheckBox(_("kõik liigid"), this);
    cbKoikMaksuTeatGr->setObjectName(QStringLiteral("cbKoikMaksuTeatGr"));
    auto* kind = new QHBoxLayout;
    kind->addWidget(dblMaksuTeatGr, 1);
    kind->addWidget(cbKoikMaksuTeatGr);
    form->addRow(_("Maksuteatise liik:"), kind);
    edRIIGI_KOOD = makeNamedButtonEdit(this, QStringLiteral("edRIIGI_KOOD"));
    form->addRow(_("Riik"), edRIIGI_KOOD);
    cbKuu = makeMonthCombo(this);
    form->addRow(_("Kuu"), cbKuu);
    edAasta = makeNamedEdit(this, QStringLiteral("edAasta"));
    edAasta->setValidator(new QIntValidator(0, 9999, edAasta));
    form->addRow(_("Aasta"), edAasta);
    edMaksuSaldoKuup = makeNamedButtonEdit(this, QStringLiteral("edMaksuSaldoKuup"));
    form->addRow(_("Maksusaldo seisuga"), edMaksuSaldoKuup);
    layout->addLayout(form);

    auto* intress = new QGroupBox(_("Intressiarvutused"), this);
    intress->setObjectName(QStringLiteral("grIntress"));
    auto* il = new QVBoxLayout(intress);
    // The three buttons share intress as parent, which makes Qt treat them as one exclusive group.
    rbIntressEiNaita = new QRadioButton(_("Ei näita"), intress);
    rbIntressEiNaita->setObjectName(QStringLiteral("rbIntressEiNaita"));
    rbIntressEiNaita->setChecked(true);
    rbIntressPerLopp = new QRadioButton(_("Maksuperioodi lõpuga"), intress);
    rbIntressPerLopp->setObjectName(QStringLiteral("rbIntressPerLopp"));
    rbIntressIntrKuup = new QRadioButton(_("Intressikuup.seisuga"), intress);
    rbIntressIntrKuup->setObjectName(QStringLiteral("rbIntressIntrKuup"));
    auto* intrRow = new QHBoxLayout;
    lblIntrSaldoKuup = new QLabel(_("Intressikuup:"), intress);
    lblIntrSaldoKuup->setObjectName(QStringLiteral("lblIntrSaldoKuup"));
    edIntrSaldoKuup = makeNamedButtonEdit(intress, QStringLiteral("edIntrSaldoKuup"));
    intrRow->addWidget(lblIntrSaldoKuup);
    intrRow->addWidget(edIntrSaldoKuup);
    for (QWidget* w : std::initializer_list<QWidget*>{rbIntressEiNaita, rbIntressPerLopp, rbIntressIntrKuup})
        il->addWidget(w);
    il->addLayout(intrRow);
    layout->addWidget(intress);

    auto* form2 = new QFormLayout;
    cbEttemaksuKontoJaak = new QCheckBox(this);
    cbEttemaksuKontoJaak->setObjectName(QStringLiteral("cbEttemaksuKontoJaak"));
    cbEttemaksuKontoJaak->setToolTip(_("Kas arvutada ettemaksukonto jääk"));
    edEttemKontoJaagiKuup = makeNamedButtonEdit(this, QStringLiteral("edEttemKontoJaagiKuup"));
    edEttemKontoJaagiKuup->setToolTip(_("Mis kuupäeva seisuga ettemaksukonto jääk arvutada "));
    auto* ettem = new QHBoxLayout;
    ettem->addWidget(cbEttemaksuKontoJaak);
    ettem->addWidget(edEttemKontoJaagiKuup, 1);
    form2->addRow(_("Ettemaksukonto jääk seisuga"), ettem);
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    cbEsitusValuuta->view()->setMinimumWidth(180);
    form2->addRow(_("Esitusval:"), cbEsitusValuuta);
    layout->addLayout(form2);

    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    layout->addLayout(buttons.layout);

    // Each item carries the trimmed code as its data, which SetEsitusValuuta searches by; the
    // name, where the field exists, is for display only.
    zq::db::MemDataSet& val = m_dm.currency().tamEsitusValuutaLU();
    if (!val.isActive())
        val.open();
    for (val.first(); !val.eof(); val.next()) {
        const QString code = val.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
        const zq::db::Field* nimi = val.findField(QStringLiteral("NIMI"));
        cbEsitusValuuta->addItem(nimi ? code + QStringLiteral(" ") + nimi->asString().trimmed() : code, code);
    }
    fillKinds();
    SetEsitusValuuta(zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));

    // Going back by today's day number lands on the last day of the previous month: 15 March minus
    // 15 days is the end of February, and 10 January gives 31 December of the year before.
    const QDate eelmine = QDate::currentDate().addDays(-QDate::currentDate().day());
    m_save = std::make_unique<zq::ui::TSaveCompList>(std::move(iniFileName));
    m_save->AddComponent(cbKuu, QStringLiteral("KUU"), QString::number(eelmine.month()));
    m_save->AddComponent(edAasta, QStringLiteral("AASTA"), QString::number(eelmine.year()));
    // m_save gets the address of a string here, not the combo box, so the string must be brought
    // in line with the control before a save, and the control with the string after a load.
    m_save->AddParameter(&m_grKood, QStringLiteral("MK_TEATE_GR"), QString());
    m_save->AddComponent(cbKoikMaksuTeatGr, QStringLiteral("MK_TEATE_GR_KOIK"), QString());
    m_save->AddComponent(edMaksuSaldoKuup, QStringLiteral("MAKSUSALDO_KUUP"), QString());
    m_save->AddComponent(edIntrSaldoKuup, QStringLiteral("INTR_KUUP"), QString());
    m_save->AddParameter(&m_intrOpt, QStringLiteral("INTR_OPT"), QStringLiteral("0"));
    m_save->AddComponent(edRIIGI_KOOD, QStringLiteral("RIIGI_KOOD"), QString());
    m_save->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"),
                         zq::maindata::TCurrency::GetBaasValuuta(eelmine));
    m_save->AddComponent(cbEttemaksuKontoJaak, QString(), QString());
    m_save->AddComponent(edEttemKontoJaagiKuup, QString(), QString());
    m_save->SetDefaults();
    // Both strings are set to what the controls show now: no interest, and today's base currency,
    // where the default registered above is that of the previous month's end.
    m_intrOpt = QStringLiteral("0");
    m_esitusVal = GetEsitusValuuta();

    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmMaksuTeatAruPar::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(cbKoikMaksuTeatGr, &QCheckBox::toggled, this,
                           &TfmMaksuTeatAruPar::cbKoikMaksuTeatGrClick);
    zq::ui::connectGuarded(cbEttemaksuKontoJaak, &QCheckBox::toggled, this,
                           &TfmMaksuTeatAruPar::cbEttemaksuKontoJaakClick);
    for (QRadioButton* b : {rbIntressEiNaita, rbIntressPerLopp, rbIntressIntrKuup})
        zq::ui::connectGuarded(b, &QRadioButton::toggled, this, &TfmMaksuTeatAruPar::rbIntressOptionClick);
    // One handler serves the three date edits; e is captured by value because the loop variable is
    // gone by the time a button is clicked.
    for (zq::db::TEditBtn* e : {edMaksuSaldoKuup, edIntrSaldoKuup, edEttemKontoJaagiKuup})
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this,
                               [this, e] { edMaksuSaldoKuupBtnClick(e); });
    zq::ui::connectGuarded(edRIIGI_KOOD, &zq::db::TEditBtn::btnClick, this,
                           &TfmMaksuTeatAruPar::edRIIGI_KOODBtnClick);
    rbIntressOptionClick();
    cbEttemaksuKontoJaakClick();
}

TfmMaksuTeatAruPar::~TfmMaksuTeatAruPar() = default;

// Opens the calendar on the date already in the edit, or on today if the text is empty or cannot
// be parsed. If no date is picked, the text stays as it was.
void TfmMaksuTeatAruPar::edMaksuSaldoKuupBtnClick(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    const QDate start =
        (text.isEmpty() ? std::nullopt : zq::util::TryParseDateText(m_dm.NormalizeDateText(text)))
            .value_or(QDate::currentDate());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start.startOfDay()))
        edit->setText(dateText(*date));
}

// Looks the country up by the code typed so far. An empty answer leaves the edit alone, so giving
// up the look-up does not wipe the code.
void TfmMaksuTeatAruPar::edRIIGI_KOODBtnClick() {
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kRiigiKind;
    request.searchText = edRIIGI_KOOD->text().trimmed();
    request.forceList = true;
    const QString chosen = m_otsija->LookupByKind(request).trimmed();
    if (!chosen.isEmpty())
        edRIIGI_KOOD->setText(chosen);
}

// Clears the list first, so a second call doubles no items; the query is opened only when closed,
// not run anew. No kind is selected afterwards, so the caller must set the selection itself, as
// LoadParams does.
void TfmMaksuTeatAruPar::fillKinds() {
    dblMaksuTeatGr->clear();
    zq::db::QueryDataSet& gr = m_dm.taxLists().quMaksuTeateGr();
    if (!gr.isActive())
        gr.open();
    gr.fetchAll();
    for (gr.first(); !gr.eof(); gr.next())
        dblMaksuTeatGr->addItem(gr.value(QStringLiteral("MK_TEATE_GR_NIMI")).toString(),
                                gr.value(QStringLiteral("MK_TEATE_GR_KOOD")).toString().trimmed());
    dblMaksuTeatGr->setCurrentIndex(-1);
}

// Reads the settings from the list, or from the ini section when list is null. A stored kind that
// is not among the items gives -1 from findData, which leaves nothing selected.
void TfmMaksuTeatAruPar::LoadParams(const QStringList* list) {
    if (list)
        m_save->LoadFromStrings(list);
    else
        m_save->LoadFromIni(SectionName);
    fillKinds();
    dblMaksuTeatGr->setCurrentIndex(dblMaksuTeatGr->findData(m_grKood.trimmed()));
    SetEsitusValuuta(m_esitusVal);
    // This must come before the interest date below, which may borrow it: with both empty on 15
    // March and option 2, both become 14 March.
    if (edMaksuSaldoKuup->text().trimmed().isEmpty())
        edMaksuSaldoKuup->setText(dateText(QDate::currentDate().addDays(-1)));
    const int option = m_intrOpt.trimmed().toInt();
    if (option == 2) {
        if (edIntrSaldoKuup->text().trimmed().isEmpty())
            edIntrSaldoKuup->setText(edMaksuSaldoKuup->text());
        rbIntressIntrKuup->setChecked(true);
    } else {
        edIntrSaldoKuup->clear();
        (option == 1 ? rbIntressPerLopp : rbIntressEiNaita)->setChecked(true);
    }
    // setChecked emits toggled only on a real change, so the enabled states are refreshed here
    // whatever was loaded.
    cbKoikMaksuTeatGrClick();
    cbEttemaksuKontoJaakClick();
    rbIntressOptionClick();
}

// Takes kind and currency from the combo boxes first, since m_save writes the bound strings and
// not those controls. The interest option is not read from the radio buttons here; btOkClick sets
// m_intrOpt beforehand.
void TfmMaksuTeatAruPar::SaveParams(QStringList* list) {
    m_grKood = GetMaksuTeatGr();
    m_esitusVal = GetEsitusValuuta();
    if (list)
        m_save->SaveToStrings(list, false);
    else
        m_save->SaveToIni(SectionName);
}

int TfmMaksuTeatAruPar::GetKuu() const {
    return monthOf(*cbKuu);
}

int TfmMaksuTeatAruPar::GetAasta() const {
    return edAasta->text().trimmed().toInt();
}

// Gives the code, or an empty text when nothing is selected. A selection remains while
// cbKoikMaksuTeatGr disables the box, so the code alone does not tell whether all kinds were asked
// for.
QString TfmMaksuTeatAruPar::GetMaksuTeatGr() const {
    return dblMaksuTeatGr->currentIndex() < 0 ? QString() : dblMaksuTeatGr->currentData().toString();
}

QString TfmMaksuTeatAruPar::GetMaksuTeatGrNimi() const {
    return dblMaksuTeatGr->currentText();
}

QString TfmMaksuTeatAruPar::GetEsitusValuuta() const {
    return cbEsitusValuuta->currentData().toString();
}

// Selects by code and appends a non-empty code the list lacks, so that a stored currency is not
// lost: with 3 items, an unknown code becomes the item at index 3.
void TfmMaksuTeatAruPar::SetEsitusValuuta(const QString& code) {
    const QString wanted = code.trimmed();
    int i = cbEsitusValuuta->findData(wanted);
    if (i < 0 && !wanted.isEmpty()) {
        cbEsitusValuuta->addItem(wanted, wanted);
        i = cbEsitusValuuta->count() - 1;
    }
    cbEsitusValuuta->setCurrentIndex(i);
}

void TfmMaksuTeatAruPar::cbKoikMaksuTeatGrClick() {
    dblMaksuTeatGr->setEnabled(!cbKoikMaksuTeatGr->isChecked());
}

void TfmMaksuTeatAruPar::rbIntressOptionClick() {
    const bool on = rbIntressIntrKuup->isChecked();
    edIntrSaldoKuup->setEnabled(on);
    lblIntrSaldoKuup->setEnabled(on);
}

void TfmMaksuTeatAruPar::cbEttemaksuKontoJaakClick() {
    edEttemKontoJaagiKuup->setEnabled(cbEttemaksuKontoJaak->isChecked());
}

// Passes the texts on as typed, including dates in disabled edits. intressiValik is 2 for the
// interest date, 1 for the period end and 0 for none, the same numbers LoadParams looks for in
// m_intrOpt.
TMaksuTeatAruParValues TfmMaksuTeatAruPar::values() const {
    TMaksuTeatAruParValues v;
    v.koikLiigid = cbKoikMaksuTeatGr->isChecked();
    v.mkTeateGrKood = GetMaksuTeatGr();
    v.kuu = GetKuu();
    v.aasta = edAasta->text();
    v.maksuSaldoKuup = edMaksuSaldoKuup->text();
    v.intressiValik = rbIntressIntrKuup->isChecked() ? 2 : (rbIntressPerLopp->isChecked() ? 1 : 0);
    v.intressiKuup = edIntrSaldoKuup->text();
    v.riigiKood = edRIIGI_KOOD->text();
    v.ettemKontoJaak = cbEttemaksuKontoJaak->isChecked();
    v.ettemKontoJaagiKuup = edEttemKontoJaagiKuup->text();
    v.esitusValuuta = GetEsitusValuuta();
    return v;
}

// An error is shown and the method returns before anything is kept, so the dialog stays open with
// its input, and m_params and the stored settings do not change.
void TfmMaksuTeatAruPar::btOkClick() {
    const TMaksuTeatAruParResult r =
        MaksuTeatisParamsFromDialog(values(), [this](const QString& t) { return m_dm.NormalizeDateText(t); });
    if (!r.params) {
        zq::util::getUserDialogs().Error(r.error);
        return;
    }
    m_params = *r.params;
    // m_save stores the edit itself, so the code from the finished parameters goes back into it
    // before SaveParams.
    if (edRIIGI_KOOD->text() != m_params.RiigiKood)
        edRIIGI_KOOD->setText(m_params.RiigiKood);
    m_intrOpt = QString::number(static_cast<int>(m_params.IntressiValik));
    SaveParams();
    accept();
}

} // namespace zq::tax
