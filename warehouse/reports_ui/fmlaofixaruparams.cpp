/*
 * Parameter dialogs for the fixed warehouse reports: they collect dates, ids and options into a
 * parameter structure for the caller to read. The first three share a base dialog that restores
 * the last input from the company's ini file and saves it on OK. A derived constructor creates its
 * fields, registers them with m_saveList and only then calls loadSaved. On OK the base calls the
 * derived CollectParams, which raises on bad input, then saves and closes. The till dialog stands
 * alone and saves nothing.
 */
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/laofixaru_columns.h"

#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/maindata/date_normalizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::warehouse {

using laofixaru::todayText;
using zq::util::_;

namespace {

// "" gives 0; other text must be a whole number.
int idOf(QLineEdit* edit) {
    return laoAruId(edit->text());
}

} // namespace

// --- shared -----------------------------------------------------------------

TLaoAruParamsDialog::TLaoAruParamsDialog(QWidget* owner, const QString& section,
                                         std::function<QString()> iniFileName,
                                         const TDateNormalizer* normalizer)
    : QDialog(owner)
    , m_section(section)
    , m_iniFileName(std::move(iniFileName))
    , m_dates(normalizer) {
    // Left empty here for the derived constructors to fill. The buttons are placed below it in the
    // outer layout, so rows added later still appear above them.
    m_form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(zq::ui::makeOkCancelButtons(*this, [this] { btOkClick(); }));
    // Made from the member, because the constructor's argument has already been moved from.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>(m_iniFileName);
}

// Defined here, where savecomplist.h is included, because deleting through the unique_ptr needs
// the complete type.
TLaoAruParamsDialog::~TLaoAruParamsDialog() = default;

// Called by the derived constructors after registration; in the base constructor the list would
// still be empty. The function is tested before it is called, since calling an empty std::function
// throws. Without a file name the fields keep their initial values.
void TLaoAruParamsDialog::loadSaved() {
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->LoadFromIni(m_section);
}

void TLaoAruParamsDialog::btOkClick() {
    // A bad text raises before anything is saved; the dialog stays open.
    CollectParams();
    // The same condition as in loadSaved. Saving comes after CollectParams, so the file also gets
    // what that method wrote into the fields, such as a filled-in date.
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->SaveToIni(m_section);
    accept();
}

zq::db::TEditBtn* TLaoAruParamsDialog::dateEdit(const char* name) {
    return zq::ui::makeCalendarDateEdit(*this, QLatin1String(name));
}

// A text field whose button opens a picker through Pick. The picker gets the kind, the trimmed
// text and a group number, and a choice returns the text to show and a name. The name is kept in
// the tooltip, from where CollectParams takes the warehouse name. Without Pick, or without a
// choice, the field stays as it was.
zq::db::TEditBtn* TLaoAruParamsDialog::lookupEdit(const char* name, int kind,
                                                  std::function<int()> groupFilter) {
    auto* e = new zq::db::TEditBtn(this);
    e->setObjectName(QLatin1String(name));
    e->setProperty("lookupKind", kind);
    zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e, kind, groupFilter] {
        if (!Pick)
            return;
        // groupFilter runs at the click and not when the field is created, so it sees the group
        // entered at that moment. Fields without a filter pass 0.
        if (const auto chosen = Pick(kind, e->text().trimmed(), groupFilter ? groupFilter() : 0)) {
            // The text has to be set before the tooltip: setText sends textChanged, and a handler
            // such as edOmaLaduChange clears the tooltip, which would wipe a name set earlier.
            e->setText(chosen->first);
            e->setToolTip(chosen->second);
        }
    });
    // textEdited is sent for typing but not for setText. A typed change therefore drops the name
    // of the old id, while a pick keeps its new one.
    connect(e, &QLineEdit::textEdited, this, [e] { e->setToolTip(QString()); });
    return e;
}

QCheckBox* TLaoAruParamsDialog::checkBox(const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(name));
    return c;
}

QDate TLaoAruParamsDialog::readDate(QLineEdit* edit) const {
    return zq::ui::readParamDate(*edit, dateNormalizing(m_dates), zq::ui::TDateEcho::Keep);
}

// --- minimum stock ------------------------------------------------------------

TfmArtMinKogAruParams::TfmArtMinKogAruParams(QWidget* owner, std::function<QString()> iniFileName,
                                             const TDateNormalizer* normalizer)
    : TLaoAruParamsDialog(owner, QStringLiteral("ART_MIN_KOGUS_ARU"), std::move(iniFileName), normalizer) {
    setObjectName(QStringLiteral("fmArtMinKogAruParams"));
    setWindowTitle(_("Artiklite min.koguste aruande parameetrid"));
    edKuupaev = dateEdit("edKuupaev");
    edArtKood = new QLineEdit(this);
    edArtKood->setObjectName(QStringLiteral("edArtKood"));
    edOmaLadu = lookupEdit("edOmaLadu", 8);
    cbNaitaLadudeKaupa = checkBox("cbNaitaLadudeKaupa", _("Näita laod eraldi"));
    cbNaitaArtikliKoikLaod = checkBox("cbNaitaArtikliKoikLaod", _("Näita artikli kõik laod"));
    cbHankijaKaupa = checkBox("cbHankijaKaupa", _("Näita tarnijate kaupa"));
    edArtGrupp = lookupEdit("edArtGrupp", 10);
    // The subgroup picker is narrowed by the group field: "12" passes 12, while an empty text,
    // "abc" or "-3" passes 0.
    edArtAllGrupp = lookupEdit("edArtAllGrupp", 11, [this] {
        bool ok = false;
        const int g = edArtGrupp->text().trimmed().toInt(&ok);
        return ok && g > 0 ? g : 0;
    });
    edHankija = lookupEdit("edHankija", 14);
    m_form->addRow(_("Kuupäev:"), edKuupaev);
    m_form->addRow(_("Art.kood:"), edArtKood);
    m_form->addRow(_("Ladu:"), edOmaLadu);
    m_form->addRow(cbNaitaLadudeKaupa);
    m_form->addRow(cbNaitaArtikliKoikLaod);
    m_form->addRow(cbHankijaKaupa);
    m_form->addRow(_("Art.grupp:"), edArtGrupp);
    m_form->addRow(_("Art.allgrupp:"), edArtAllGrupp);
    m_form->addRow(_("Tarnija:"), edHankija);
    // clicked is not sent when a restored value sets the box, which is why the handler is also
    // called by hand at the end of the constructor.
    connect(cbNaitaLadudeKaupa, &QCheckBox::clicked, this, &TfmArtMinKogAruParams::cbNaitaLadudeKaupaClick);

    // The names given here are the keys in the ini section. Renaming one would leave the user's
    // saved value behind.
    m_saveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    m_saveList->AddComponent(edArtKood, QStringLiteral("ART_ID"), QString());
    m_saveList->AddComponent(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
    m_saveList->AddComponent(edArtGrupp, QStringLiteral("ART_GRUPP"), QString());
    m_saveList->AddComponent(edArtAllGrupp, QStringLiteral("ART_ALLGRUPP"), QString());
    m_saveList->AddComponent(edHankija, QStringLiteral("HANKIJA"), QString());
    m_saveList->AddComponent(cbNaitaLadudeKaupa, QStringLiteral("NAITA_LADU"), QString());
    m_saveList->AddComponent(cbNaitaArtikliKoikLaod, QStringLiteral("KOIK_LAOD"), QString());
    m_saveList->AddComponent(cbHankijaKaupa, QStringLiteral("HANKIJA_KAUPA"), QString());
    loadSaved();
    // Today is only the fallback; a date restored from the file stays.
    if (edKuupaev->text().trimmed().isEmpty())
        edKuupaev->setText(todayText());
    cbNaitaLadudeKaupaClick();
}

void TfmArtMinKogAruParams::cbNaitaLadudeKaupaClick() {
    // Just the enabled state changes. The tick is kept, so switching the first box off and on
    // again brings it back.
    cbNaitaArtikliKoikLaod->setEnabled(cbNaitaLadudeKaupa->isChecked());
}

void TfmArtMinKogAruParams::CollectParams() {
    // Collected in a local copy, so that an exception on the way leaves Params as it was.
    TArtMinKogusParams p;
    // Today is written into the field itself, so the user sees, and the file keeps, the date that
    // is used.
    if (edKuupaev->text().trimmed().isEmpty())
        edKuupaev->setText(todayText());
    p.kuupaev = readDate(edKuupaev);
    // The ids are passed on as plain text here; the SQL builder called below is what checks them.
    p.artKood = edArtKood->text();
    p.omaLadu = edOmaLadu->text();
    p.artGrupp = edArtGrupp->text();
    p.artAllGrupp = edArtAllGrupp->text();
    p.hankija = edHankija->text();
    p.naitaLadudeKaupa = cbNaitaLadudeKaupa->isChecked();
    p.naitaArtikliKoikLaod = cbNaitaArtikliKoikLaod->isChecked();
    p.hankijaKaupa = cbHankijaKaupa->isChecked();
    // The ids are refused here already, before the dialog closes.
    artMinKogusSql(p);
    // Reached only when the builder has accepted the values. Its SQL is dropped, since the call
    // serves as a check.
    Params = p;
}

// --- packaging -----------------------------------------------------------------

TfmPakKogusAruParams::TfmPakKogusAruParams(QWidget* owner, std::function<QString()> iniFileName,
                                           const TDateNormalizer* normalizer)
    : TLaoAruParamsDialog(owner, QStringLiteral("PAK_KOGUS_ARU"), std::move(iniFileName), normalizer) {
    setObjectName(QStringLiteral("fmPakKogusAruParams"));
    setWindowTitle(_("Pakendiliikide koguste aruanne"));
    edKuupaev = dateEdit("edKuupaev");
    edKuupaevKuni = dateEdit("edKuupaevKuni");
    edOmaLadu = lookupEdit("edOmaLadu", 8);
    cbArvestaSiseKaivet = checkBox("cbArvestaSiseKaivet", _("Arvesta sisekäivet"));
    cbArvestaSiseKaivet->setToolTip(_("Kas arvestada oma ladude vahelisi liikumisi"));
    // Hidden until a warehouse is entered; edOmaLaduChange shows it.
    cbArvestaSiseKaivet->hide();
    cbNaitaDetaile = checkBox("cbNaitaDetaile", _("Detailne aruanne"));
    cbArtiklidEraldi = checkBox("cbArtiklidEraldi", _("Artiklid eraldi"));
    cbAinultSiseriiklikKaive = checkBox("cbAinultSiseriiklikKaive", _("Ainult siseriiklik käive"));
    edDokTyypFilt = lookupEdit("edDokTyypFilt", 80);
    edTehLiikFilt = lookupEdit("edTehLiikFilt", 56);
    rgrGrupeeriPer = new QGroupBox(_("Grupeeri"), this);
    rgrGrupeeriPer->setObjectName(QStringLiteral("rgrGrupeeriPer"));
    auto* gl = new QHBoxLayout(rgrGrupeeriPer);
    const QString names[] = {_("ei"), _("Kuu"), _("Aasta")};
    // The index becomes grupeeriPer in CollectParams: 0 is no grouping, 1 month, 2 year. The order
    // of the names must stay in step with that.
    for (int i = 0; i < 3; ++i) {
        m_grupeeri[i] = new QRadioButton(names[i], rgrGrupeeriPer);
        m_grupeeri[i]->setObjectName(QStringLiteral("rbGrupeeri%1").arg(i));
        gl->addWidget(m_grupeeri[i]);
    }
    // Checked before loadSaved, so no grouping is the choice when nothing is restored.
    m_grupeeri[0]->setChecked(true);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edKuupaev);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(edKuupaevKuni);
    m_form->addRow(_("Periood:"), dates);
    m_form->addRow(_("Ladu:"), edOmaLadu);
    m_form->addRow(cbArvestaSiseKaivet);
    m_form->addRow(cbNaitaDetaile);
    m_form->addRow(cbArtiklidEraldi);
    m_form->addRow(cbAinultSiseriiklikKaive);
    m_form->addRow(_("Dok.tüüp:"), edDokTyypFilt);
    m_form->addRow(_("Dok.teh.liik:"), edTehLiikFilt);
    m_form->addRow(rgrGrupeeriPer);
    // textChanged, unlike textEdited, is also sent by setText, so picked and restored warehouses
    // reach the handler too.
    connect(edOmaLadu, &QLineEdit::textChanged, this, &TfmPakKogusAruParams::edOmaLaduChange);

    m_saveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    m_saveList->AddComponent(edKuupaevKuni, QStringLiteral("KUUPAEV_KUNI"), QString());
    m_saveList->AddComponent(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
    m_saveList->AddComponent(cbArvestaSiseKaivet, QStringLiteral("ARVESTA_SISEKAIVET"), QString());
    m_saveList->AddComponent(cbNaitaDetaile, QStringLiteral("NAITA_DETAILE"), QString());
    m_saveList->AddComponent(cbArtiklidEraldi, QStringLiteral("ARTIKLID_ERALDI"), QString());
    m_saveList->AddComponent(cbAinultSiseriiklikKaive, QStringLiteral("AINULT_SISERIIKLIK_KAIVE"), QString());
    m_saveList->AddComponent(edDokTyypFilt, QStringLiteral("DOK_TYYP"), QString());
    m_saveList->AddComponent(edTehLiikFilt, QStringLiteral("TEH_LIIK"), QString());
    // The three radio buttons are saved through their box, under one key.
    m_saveList->AddComponent(rgrGrupeeriPer, QStringLiteral("GRUPEERI_PER"), QString());
    loadSaved();
    // Restoring an empty text into an empty field sends no signal, so the state is set once
    // directly.
    edOmaLaduChange();
}

void TfmPakKogusAruParams::edOmaLaduChange() {
    // A text typed by hand or restored has no picked name (a pick sets its
    // name after the text).
    edOmaLadu->setToolTip(QString());
    // Spaces alone count as no warehouse, matching the trimmed text.
    cbArvestaSiseKaivet->setVisible(!edOmaLadu->text().trimmed().isEmpty());
}

void TfmPakKogusAruParams::CollectParams() {
    TPakKogusParams p;
    // An empty date is not replaced by today here, unlike in the minimum stock dialog.
    p.alates = readDate(edKuupaev);
    p.kuni = readDate(edKuupaevKuni);
    p.omaLadu = idOf(edOmaLadu);
    // The name is known only after a pick. When "5" is typed the tooltip is empty, and the report
    // gets id 5 without a name.
    p.omaLaduNimi = p.omaLadu > 0 ? edOmaLadu->toolTip() : QString();
    // The box may still be ticked while hidden. If the user ticks it for warehouse 5 and then
    // clears the field, the id is 0 and the option is passed as off.
    p.arvestaSiseKaivet = p.omaLadu != 0 && cbArvestaSiseKaivet->isChecked();
    p.naitaDetaile = cbNaitaDetaile->isChecked();
    p.artiklidEraldi = cbArtiklidEraldi->isChecked();
    p.ainultSiseriiklik = cbAinultSiseriiklikKaive->isChecked();
    p.dokTyypFilt = edDokTyypFilt->text().trimmed();
    p.tehLiikFilt = edTehLiikFilt->text().trimmed();
    // The radio buttons share a parent and so exclude each other; at most one index is taken.
    for (int i = 0; i < 3; ++i)
        if (m_grupeeri[i]->isChecked())
            p.grupeeriPer = i;
    // A malformed filter is told now, with the dialog still open.
    pakKogusSql(p, QString());
    // The check above passes an empty country and drops its result; the report window builds the
    // SQL again from Params with the country it finds.
    Params = p;
}

// --- sales summary by agent ----------------------------------------------------

TfmYldKuludAruParams::TfmYldKuludAruParams(QWidget* owner, std::function<QString()> iniFileName,
                                           const QList<std::pair<QString, QString>>& currencies,
                                           const QString& baseCurrency, const TDateNormalizer* normalizer)
    : TLaoAruParamsDialog(owner, QStringLiteral("YLD_KULUD_ARU"), std::move(iniFileName), normalizer) {
    setObjectName(QStringLiteral("fmYldKuludAruParams"));
    setWindowTitle(_("Müügiarvete koond (üldkulud)"));
    edKuupaev = dateEdit("edKuupaev");
    edKuupaevKuni = dateEdit("edKuupaevKuni");
    edOmaLadu = lookupEdit("edOmaLadu", 8);
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    // The row shows code and name, as in "EUR  Euro", or the code alone when there is no name. The
    // code is also stored as the row's data, which the lookups below and GetEsitusValuuta rely on.
    for (const auto& [code, name] : currencies)
        cbEsitusValuuta->addItem(name.isEmpty() ? code : code + QStringLiteral("  ") + name, code);
    // A base currency that is not in the list gets its own row, so that it can still be selected
    // as the default.
    if (!baseCurrency.isEmpty() && cbEsitusValuuta->findData(baseCurrency) < 0)
        cbEsitusValuuta->addItem(baseCurrency, baseCurrency);
    auto* dates = new QHBoxLayout;
    dates->addWidget(edKuupaev);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(edKuupaevKuni);
    m_form->addRow(_("Periood:"), dates);
    m_form->addRow(_("Ladu:"), edOmaLadu);
    m_form->addRow(_("Esitusval:"), cbEsitusValuuta);
    m_saveList->AddComponent(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    m_saveList->AddComponent(edKuupaevKuni, QStringLiteral("KUUPAEV_KUNI"), QString());
    m_saveList->AddComponent(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
    // The currency is kept as its code, not as the combo's row.
    m_esitusVal = baseCurrency;
    // The list works through the address of m_esitusVal, so the member must hold the base currency
    // before loadSaved and the chosen code before saving.
    m_saveList->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), baseCurrency);
    loadSaved();
    // A saved code that is no longer in the list gives -1, and the combo keeps its current row.
    if (const int i = cbEsitusValuuta->findData(m_esitusVal.trimmed()); i >= 0)
        cbEsitusValuuta->setCurrentIndex(i);
}

QString TfmYldKuludAruParams::GetEsitusValuuta() const {
    // A combo without rows has no current data, which gives an empty string.
    return cbEsitusValuuta->currentData().toString();
}

void TfmYldKuludAruParams::CollectParams() {
    // There is no trial build of the SQL here; bad input is caught by the date and id readers.
    TYldKuludParams p;
    p.alates = readDate(edKuupaev);
    p.kuni = readDate(edKuupaevKuni);
    p.omaLadu = idOf(edOmaLadu);
    p.omaLaduNimi = p.omaLadu > 0 ? edOmaLadu->toolTip() : QString();
    p.esitusValuuta = GetEsitusValuuta();
    // The combo is not registered itself, so its code is copied to the saved member here. Without
    // this the save after CollectParams would write the old currency again.
    m_esitusVal = p.esitusValuuta;
    Params = p;
}

// --- tills --------------------------------------------------------------------

TfmArtKassastPuuduParam::TfmArtKassastPuuduParam(QWidget* owner,
                                                 const QList<std::pair<QString, QString>>& tills)
    : QDialog(owner) {
    // Derives directly from QDialog: it has no ini section, and each opening starts with the empty
    // row.
    setObjectName(QStringLiteral("fmArtKassastPuuduParam"));
    setWindowTitle(_("Päringu parameetrid"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // No row chosen: every till.
    DBLookupComboBox1->addItem(QString(), QString());
    // The name is shown and the code travels as the row's data.
    for (const auto& [code, name] : tills)
        DBLookupComboBox1->addItem(name, code);
    auto* form = new QFormLayout;
    form->addRow(_("Kassa:"), DBLookupComboBox1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(zq::ui::makeOkCancelButtons(*this, [this] { btOkClick(); }));
}

void TfmArtKassastPuuduParam::btOkClick() {
    // The first row has no text and gives an empty code; a named till gives the code stored with
    // its row.
    KassaApKood =
        DBLookupComboBox1->currentText().isEmpty() ? QString() : DBLookupComboBox1->currentData().toString();
    accept();
}

} // namespace zq::warehouse
